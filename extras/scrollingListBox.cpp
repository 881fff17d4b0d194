#include "extras/scrollingListBox.h"

// A row longer than the list wraps onto further lines rather than ending in "…", and the
// rows are laid out again whenever the list's width changes (a scroll bar showing, the
// window resized).
scrollingListBox::scrollingListBox(QWidget* parent) : QListWidget(parent)
{
    setWordWrap(true);
    setTextElideMode(Qt::ElideNone);
    setResizeMode(QListView::Adjust);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void scrollingListBox::AddRow(const QString& text)
{
    addItem(text);
    scrollToBottom();
}
