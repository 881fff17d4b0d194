#include "platform/WindowLoss.h"

#include "platform/X11.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QWidget>

#include <utility>

namespace {

// Lives as the window's child, so it stops listening as the window goes.
class LossWatch : public QObject, public QAbstractNativeEventFilter {
public:
    LossWatch(QWidget* window, std::function<void()> lost, bool atOnce)
        : QObject(window), window(window), lost(std::move(lost)), atOnce(atOnce)
    {
        qApp->installNativeEventFilter(this);
    }

    // The program's own destruction of the native window (as Qt deletes the window or
    // makes it anew) first takes the window's id from it, so the destruction told later
    // is not of the id the window holds.
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if (eventType != "xcb_generic_event_t" || (event->response_type & ~0x80) != XCB_DESTROY_NOTIFY)
            return false;
        const auto* destroyed = reinterpret_cast<const xcb_destroy_notify_event_t*>(event);
        if (destroyed->window != xcb_window_t(window->internalWinId()))
            return false;
        // The server may tell it once more, to a listener on the window's parent.
        qApp->removeNativeEventFilter(this);
        if (atOnce)
            lost();
        else
            QMetaObject::invokeMethod(this, lost, Qt::QueuedConnection);
        return false;
    }

private:
    QWidget* window;
    std::function<void()> lost;
    bool atOnce;
};

} // namespace

void WindowLoss::watch(QWidget* window, std::function<void()> lost)
{
    if (X11::connection())
        new LossWatch(window, std::move(lost), false);
}

void WindowLoss::closeWhenLost(QWidget* window)
{
    if (X11::connection())
        new LossWatch(window, [window] { window->close(); }, true);
}
