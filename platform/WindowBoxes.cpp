#include "platform/WindowBoxes.h"

#include <QEvent>
#include <QWidget>

namespace {

class BoxHolder : public QObject {
public:
    explicit BoxHolder(QWidget* window) : QObject(window), window(window)
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != window)
            return false;
        // The window system's request comes as a spontaneous event; closing by code does not.
        if (event->type() == QEvent::Close && event->spontaneous() && !has(Qt::WindowCloseButtonHint)) {
            event->ignore();
            return true;
        }
        if (event->type() == QEvent::WindowStateChange && maximisedWithoutABox())
            QMetaObject::invokeMethod(this, &BoxHolder::goBack, Qt::QueuedConnection);
        return false;
    }

private:
    bool has(Qt::WindowType box) const { return window->windowFlags().testFlag(box); }

    bool maximisedWithoutABox() const { return window->isMaximized() && !has(Qt::WindowMaximizeButtonHint); }

    // Asked once the window system's change has been taken in, as a change of its own.
    void goBack()
    {
        if (maximisedWithoutABox())
            window->setWindowState(window->windowState() & ~Qt::WindowMaximized);
    }

    QWidget* window;
};

} // namespace

void WindowBoxes::hold(QWidget* window)
{
    new BoxHolder(window);
}
