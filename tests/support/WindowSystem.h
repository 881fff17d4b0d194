#pragma once

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

namespace windowsystem {

// The window system's request to close a window, as its close box or the window
// manager's own Close command sends it: a spontaneous close event to the native window.
// Closing by code (QWidget::close, QWindow::close) is not such a request.
inline void requestClose(QWidget* window)
{
    QCloseEvent close;
    QSpontaneKeyEvent::setSpontaneous(&close);
    QCoreApplication::sendEvent(window->windowHandle(), &close);
}

// The player's press on a window, as a click-to-focus window manager handles it: the
// window is given the keys first, unless it declines the focus. On X11 a window declines
// it by the input field of its WM_HINTS, which Qt sets from Qt::WindowDoesNotAcceptFocus;
// Qt's own X11 plugin activates a pressed window by the same rule.
inline void focusOnPress(QWindow* window)
{
    if (!window->flags().testFlag(Qt::WindowDoesNotAcceptFocus))
        window->requestActivate();
    QCoreApplication::processEvents(); // the activation the window system reports
}

// Installed on the application, it focuses the window of every widget the player presses
// (QTest's clicks and presses on widgets), as above, before the widget takes the press.
class ClickToFocus : public QObject {
public:
    ClickToFocus() { QCoreApplication::instance()->installEventFilter(this); }
    ~ClickToFocus() override { QCoreApplication::instance()->removeEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && event->type() == QEvent::MouseButtonPress && event->spontaneous()) {
            if (QWindow* window = widget->window()->windowHandle())
                focusOnPress(window);
        }
        return false;
    }
};

} // namespace windowsystem
