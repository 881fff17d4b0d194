#include "platform/WindowRecord.h"

#include <QWidget>

WindowRecord::WindowRecord(QWidget* window) : QObject(window) { }

WindowRecord& WindowRecord::of(const QWidget* window)
{
    if (const WindowRecord* record = find(window))
        return *const_cast<WindowRecord*>(record);
    // The record is the platform's bookkeeping, not a change of the window.
    return *new WindowRecord(const_cast<QWidget*>(window));
}

const WindowRecord* WindowRecord::find(const QWidget* window)
{
    return window->findChild<WindowRecord*>(QString(), Qt::FindDirectChildrenOnly);
}
