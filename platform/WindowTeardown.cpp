/*
 * Removes each connection from any descendant of the window, not only its direct children, to the
 * window.
 */
#include "platform/WindowTeardown.h"

#include <QObject>

namespace WindowTeardown {

void detachHandlers(QObject* window)
{
    for (QObject* child : window->findChildren<QObject*>())
        QObject::disconnect(child, nullptr, window, nullptr);
}

} // namespace WindowTeardown
