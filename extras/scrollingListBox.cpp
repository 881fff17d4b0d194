#include "extras/scrollingListBox.h"

scrollingListBox::scrollingListBox(QWidget* parent) : QListWidget(parent)
{
}

void scrollingListBox::AddRow(const QString& text)
{
    addItem(text);
    scrollToBottom();
}
