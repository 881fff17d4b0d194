#pragma once

#include <QAbstractItemView>
#include <QStringList>

#include <vector>

// A list that keeps its newest row in view and shows every row whole, wrapped to its
// width. Rows are only ever appended. A row costs the same however long the list is:
// only the rows on screen and those of the last page are laid out, each once for the
// list's width and font, and the list scrolls by whole rows, so its scroll position is
// the row at its top.
class scrollingListBox : public QAbstractItemView {
    Q_OBJECT
public:
    explicit scrollingListBox(QWidget* parent = nullptr);

    // Appends a row and scrolls the list to its end.
    void AddRow(const QString& text);
    // Appends the rows in order, as AddRow would one by one, scrolling once.
    void AddRows(const QStringList& texts);

    int rowCount() const;
    QString rowText(int row) const;

    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex& index) const override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void initViewItemOption(QStyleOptionViewItem* option) const override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    void updateGeometries() override;

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int rowsBack) override;

private:
    int topRow() const;
    int rowHeight(int row) const;
    // The first row of the page that ends with `row` shown whole (`row` itself when
    // even it is taller than the list).
    int pageStartingRowFor(int row) const;
    // The row at the viewport's height `y`, -1 when no row is there.
    int rowAtY(int y) const;
    void scrollToEnd();
    bool showsEnd() const;
    void forgetHeights() const;

    class Rows;
    Rows* rows;
    // Each row's laid-out height for measuredWidth, 0 while not laid out yet.
    mutable std::vector<int> heights;
    mutable int measuredWidth = -1;
};
