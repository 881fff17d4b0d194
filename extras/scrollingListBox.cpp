#include "extras/scrollingListBox.h"

#include <QAbstractListModel>
#include <QCoreApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>

// The list's rows, appended in batches: one insertion however many rows come at once.
class scrollingListBox::Rows : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(texts.size()); }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!checkIndex(index, CheckIndexOption::IndexIsValid) || role != Qt::DisplayRole)
            return {};
        return texts[index.row()];
    }

    void append(const QStringList& more)
    {
        if (more.isEmpty())
            return;
        const int first = int(texts.size());
        beginInsertRows({}, first, first + int(more.size()) - 1);
        texts += more;
        endInsertRows();
    }

    QStringList texts;
};

// A row longer than the list wraps onto further lines rather than ending in "…", and the
// rows are laid out again whenever the list's width or font changes (a scroll bar
// showing, the window resized, the text size changed).
scrollingListBox::scrollingListBox(QWidget* parent) : QAbstractItemView(parent), rows(new Rows(this))
{
    setModel(rows);
    setEditTriggers(NoEditTriggers);
    setSelectionBehavior(SelectRows);
    setTextElideMode(Qt::ElideNone);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setSingleStep(1);
}

void scrollingListBox::AddRow(const QString& text)
{
    AddRows({text});
}

void scrollingListBox::AddRows(const QStringList& texts)
{
    const int first = rowCount();
    rows->append(texts);
    scrollToEnd();
    // The rows already in view were shifted with their pixels by the scroll; only the new
    // rows need drawing.
    const QRect firstShown = visualRect(rows->index(std::max(first, topRow()), 0));
    if (!firstShown.isEmpty())
        viewport()->update(0, firstShown.top(), viewport()->width(), viewport()->height() - firstShown.top());
}

int scrollingListBox::rowCount() const
{
    return rows->rowCount();
}

QString scrollingListBox::rowText(int row) const
{
    return rows->texts.value(row);
}

void scrollingListBox::scrollToEnd()
{
    updateGeometries();
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

int scrollingListBox::topRow() const
{
    return verticalScrollBar()->value();
}

bool scrollingListBox::showsEnd() const
{
    return verticalScrollBar()->value() == verticalScrollBar()->maximum();
}

void scrollingListBox::forgetHeights() const
{
    std::fill(heights.begin(), heights.end(), 0);
}

int scrollingListBox::rowHeight(int row) const
{
    const int width = viewport()->width();
    if (width != measuredWidth) {
        measuredWidth = width;
        forgetHeights();
    }
    int& height = heights[std::size_t(row)];
    if (height == 0) {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        // The delegate wraps the text to the width of a valid rectangle.
        option.rect = QRect(0, 0, width, std::max(1, viewport()->height()));
        height = std::max(1, itemDelegate()->sizeHint(option, rows->index(row, 0)).height());
    }
    return height;
}

int scrollingListBox::pageStartingRowFor(int row) const
{
    int first = row;
    for (int used = rowHeight(row); first > 0; --first) {
        used += rowHeight(first - 1);
        if (used > viewport()->height())
            break;
    }
    return first;
}

int scrollingListBox::rowAtY(int y) const
{
    if (y < 0)
        return -1;
    for (int row = topRow(), top = 0; row < rowCount() && top < viewport()->height(); ++row) {
        top += rowHeight(row);
        if (y < top)
            return row;
    }
    return -1;
}

QRect scrollingListBox::visualRect(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != rows)
        return {};
    // Only rows from the top one down to the viewport's bottom have a place.
    int top = 0;
    for (int row = topRow(); row < rowCount() && top < viewport()->height(); ++row) {
        const int height = rowHeight(row);
        if (row == index.row())
            return QRect(0, top, viewport()->width(), height);
        top += height;
    }
    return {};
}

void scrollingListBox::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (!index.isValid() || index.model() != rows)
        return;
    const int row = index.row();
    int top = topRow();
    switch (hint) {
    case PositionAtTop:
        top = row;
        break;
    case PositionAtBottom:
        top = pageStartingRowFor(row);
        break;
    case PositionAtCenter: {
        top = row;
        for (int used = rowHeight(row) / 2; top > 0; --top) {
            used += rowHeight(top - 1);
            if (used > viewport()->height() / 2)
                break;
        }
        break;
    }
    case EnsureVisible:
        if (row < top)
            top = row;
        else if (!viewport()->rect().contains(visualRect(index)))
            top = pageStartingRowFor(row);
        break;
    }
    verticalScrollBar()->setValue(top);
}

QModelIndex scrollingListBox::indexAt(const QPoint& point) const
{
    if (point.x() < 0 || point.x() >= viewport()->width())
        return {};
    const int row = rowAtY(point.y());
    return row < 0 ? QModelIndex() : rows->index(row, 0);
}

// Without a current row nothing is next: taking the focus leaves every row unchosen, and
// the arrow keys choose the first row.
QModelIndex scrollingListBox::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers)
{
    const int last = rowCount() - 1;
    if (last < 0)
        return {};
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return cursorAction == MoveNext || cursorAction == MovePrevious ? QModelIndex() : rows->index(0, 0);
    int row = current.row();
    switch (cursorAction) {
    case MoveUp:
    case MovePrevious:
        row = std::max(0, row - 1);
        break;
    case MoveDown:
    case MoveNext:
        row = std::min(last, row + 1);
        break;
    case MovePageUp:
        row = pageStartingRowFor(row);
        break;
    case MovePageDown: {
        int end = row;
        for (int used = rowHeight(row); end < last; ++end) {
            used += rowHeight(end + 1);
            if (used > viewport()->height())
                break;
        }
        row = end;
        break;
    }
    case MoveHome:
        row = 0;
        break;
    case MoveEnd:
        row = last;
        break;
    case MoveLeft:
    case MoveRight:
        break;
    }
    return rows->index(row, 0);
}

// The rows are placed from the top row down, so nothing lies at a pixel offset.
int scrollingListBox::horizontalOffset() const
{
    return 0;
}

int scrollingListBox::verticalOffset() const
{
    return 0;
}

bool scrollingListBox::isIndexHidden(const QModelIndex&) const
{
    return false;
}

void scrollingListBox::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command)
{
    const int first = rowAtY(std::max(0, rect.top()));
    if (first < 0)
        return;
    int last = rowAtY(std::min(rect.bottom(), viewport()->height() - 1));
    if (last < 0)
        last = first;
    selectionModel()->select(QItemSelection(rows->index(first, 0), rows->index(last, 0)), command);
}

QRegion scrollingListBox::visualRegionForSelection(const QItemSelection& selection) const
{
    QRegion region;
    for (const QItemSelectionRange& range : selection) {
        for (int row = std::max(range.top(), topRow()); row <= range.bottom(); ++row) {
            const QRect rect = visualRect(rows->index(row, 0));
            if (rect.isEmpty())
                break;
            region += rect;
        }
    }
    return region;
}

void scrollingListBox::initViewItemOption(QStyleOptionViewItem* option) const
{
    QAbstractItemView::initViewItemOption(option);
    option->features |= QStyleOptionViewItem::WrapText;
}

void scrollingListBox::rowsInserted(const QModelIndex& parent, int start, int end)
{
    heights.insert(heights.begin() + start, std::size_t(end - start + 1), 0);
    QAbstractItemView::rowsInserted(parent, start, end);
}

// The scroll bar counts rows: its end puts the last page of rows in view. Qt would show
// or hide it on the next turn of the event loop; it is done at once, so that the rows
// are laid out for the width that they will have.
void scrollingListBox::updateGeometries()
{
    const int last = rowCount() - 1;
    const int lastTop = last < 0 ? 0 : pageStartingRowFor(last);
    verticalScrollBar()->setRange(0, lastTop);
    verticalScrollBar()->setPageStep(std::max(1, last - lastTop + 1));
    if (verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded && verticalScrollBar()->isVisibleTo(this) != (lastTop > 0)) {
        QEvent request(QEvent::LayoutRequest);
        QCoreApplication::sendEvent(this, &request);
    }
    QAbstractItemView::updateGeometries();
}

void scrollingListBox::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QStyle::State state = option.state;
    const QModelIndex current = currentIndex();
    const QRect dirty = event->rect();
    int top = 0;
    for (int row = topRow(); row < rowCount() && top <= dirty.bottom(); ++row) {
        const QModelIndex index = rows->index(row, 0);
        option.rect = QRect(0, top, viewport()->width(), rowHeight(row));
        top += option.rect.height();
        if (option.rect.bottom() < dirty.top())
            continue;
        option.state = state;
        if (selectionModel()->isSelected(index))
            option.state |= QStyle::State_Selected;
        if (index == current && hasFocus())
            option.state |= QStyle::State_HasFocus;
        itemDelegate()->paint(&painter, option, index);
    }
}

// A list that showed its end goes on showing it when the rows wrap anew.
void scrollingListBox::resizeEvent(QResizeEvent* event)
{
    const bool atEnd = showsEnd();
    QAbstractItemView::resizeEvent(event);
    if (atEnd)
        scrollToEnd();
}

void scrollingListBox::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        const bool atEnd = showsEnd();
        forgetHeights();
        updateGeometries();
        if (atEnd)
            scrollToEnd();
        viewport()->update();
    }
    QAbstractItemView::changeEvent(event);
}

// The top row moved by `rowsBack` rows (the old top row less the new). The rows still in
// view are shifted by the height of those that left it, and only the rows that came into
// view are drawn.
void scrollingListBox::scrollContentsBy(int, int rowsBack)
{
    const int newTop = topRow();
    const int oldTop = newTop + rowsBack;
    int shift = 0;
    for (int row = std::min(oldTop, newTop); row < std::max(oldTop, newTop) && shift < viewport()->height(); ++row)
        shift += rowHeight(row);
    if (shift >= viewport()->height())
        viewport()->update();
    else
        viewport()->scroll(0, rowsBack > 0 ? shift : -shift);
}
