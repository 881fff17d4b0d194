#pragma once

#include <QComboBox>

// A popup menu as the game's windows expect it: it may have no row chosen (adding rows
// never chooses one), and Change fires on every real change of the chosen row, whether
// the player picks it or code sets it, and on nothing else. Removing rows never fires
// Change: removing the chosen row leaves no row chosen. A chosen row too long for the
// closed menu keeps its beginning, cut short with "…".
class PopupMenu : public QComboBox {
    Q_OBJECT
public:
    explicit PopupMenu(QWidget* parent = nullptr);

    void addRow(const QString& text);
    void removeRow(int index);
    void removeAllRows();
    int rowCount() const;
    QString rowText(int index) const;

    // The chosen row, -1 for none.
    int listIndex() const;
    void setListIndex(int index);

    // The chosen row's text, empty when none is chosen.
    QString text() const;

signals:
    void Change();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void followQt(int index);
    void restoreIndex();

    int chosen = -1;
    bool quiet = false;
};
