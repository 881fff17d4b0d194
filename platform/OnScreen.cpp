#include "platform/OnScreen.h"

#include "platform/RunValue.h"
#include "platform/WindowRecord.h"
#include "platform/X11.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace {

std::optional<QMargins>& assumedFrame()
{
    static RunValue<std::optional<QMargins>> frame;
    return *frame;
}

// Under X11, notes in a window's record when the window manager tells the window's frame
// (sets its _NET_FRAME_EXTENTS). Qt reads the frame again at that change; before it, Qt
// works the frame out from the windows around the window, and while the window manager
// is framing the window that reading is a guess (the window inside the frame at its
// corner before it is moved below the title bar: 0, 0, 2, 25 for the log under openbox),
// which put the window a title bar higher.
class FramesTold : public QObject, public QAbstractNativeEventFilter {
public:
    explicit FramesTold(xcb_connection_t* x11)
        : QObject(qApp), extents(X11::atom(x11, X11::Atom::NetFrameExtents))
    {
        qApp->installNativeEventFilter(this);
    }

    // Listens from now on, for as long as the application lasts.
    static void listen()
    {
        static QPointer<FramesTold> listening;
        xcb_connection_t* x11 = X11::connection();
        if (x11 && !listening)
            listening = new FramesTold(x11);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if (eventType != "xcb_generic_event_t" || (event->response_type & ~0x80) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if (change->atom != extents || change->state != XCB_PROPERTY_NEW_VALUE)
            return false;
        if (const QWidget* window = QWidget::find(WId(change->window)))
            WindowRecord::of(window).frameTold = true;
        return false;
    }

private:
    xcb_atom_t extents;
};

bool sensible(const QMargins& frame)
{
    return !frame.isNull() && frame.left() >= 0 && frame.top() >= 0 && frame.right() >= 0 && frame.bottom() >= 0;
}

QRect availableAreaAt(const QWidget* window, const QPoint& corner)
{
    const QScreen* screen = QGuiApplication::screenAt(corner);
    return (screen ? screen : window->screen())->availableGeometry();
}

// A frame in the server's pixels, in the window's own.
QMargins inOwnPixels(const QWidget* window, const QMargins& frame)
{
    const qreal scale = window->devicePixelRatio();
    return QMargins(qRound(frame.left() / scale), qRound(frame.top() / scale), qRound(frame.right() / scale),
                    qRound(frame.bottom() / scale));
}

// Under X11, the frame told around the window, in the window's own pixels, while the
// server holds the window at a size and under a frame of its own (X11::WindowNow); none
// while it does not.
std::optional<QMargins> ownFrameNow(const QWidget* window)
{
    // Qt reads the frame as well once it is told, for the window's frame position: asked
    // behind the server's answers, its read shares their round trip.
    const auto now = X11::windowNow(X11::connection(), xcb_window_t(window->winId()),
                                    [window] { window->windowHandle()->frameMargins(); });
    const QSize area = availableAreaAt(window, window->geometry().center()).size() * window->devicePixelRatio();
    if (!now || !now->standsAtItsOwn(area, window->minimumSize() != window->maximumSize()))
        return std::nullopt;
    return inOwnPixels(window, *now->frame);
}

// The frame that the window system has put around a shown window, in the window's own
// pixels at any scale. A frame told is kept in the window's record: the window system may
// report no frame for a window framed a moment before, or one of no sense (negative
// margins), and a window placed by that would lose the frame's corner; only a frame of
// margins none of which is negative counts as told. Under X11 a frame counts only once the
// window manager has told it (FramesTold), and the first one told while the window stands
// at its own size under its own frame is kept for good: the state, the frame and the size
// are asked of the server together (ownFrameNow), since the window manager gives a
// maximised window another frame (without borders under openbox) before Qt hears of the
// maximised size, and as it takes the maximise back its state says so before the frame
// and size follow; a place worked out from a maximised window's frame is a border off (a
// log maximised as it opened stood a pixel up and left of its place for good). Elsewhere
// the frame is asked of the window (`QWindow`, which knows it before the widget does), and
// the last one told is kept.
QMargins marginsOf(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    if (!window->isVisible() || !handle)
        return {};
    if (assumedFrame())
        return handle->isExposed() ? *assumedFrame() : QMargins();
    const WindowRecord* record = WindowRecord::find(window);
    const std::optional<QMargins> kept = record ? record->frame : std::nullopt;
    std::optional<QMargins> told;
    if (X11::connection()) {
        if (kept)
            return *kept;
        if (!record || !record->frameTold || record->maximised.value_or(false))
            return {};
        told = ownFrameNow(window);
    } else {
        told = handle->frameMargins();
    }
    if (!told || !sensible(*told))
        return kept.value_or(QMargins());
    WindowRecord::of(window).frame = *told;
    return *told;
}

bool framed(const QWidget* window)
{
    return !marginsOf(window).isNull();
}

// Under X11, the frame the window manager tells now around a shown window that has none
// kept as its own (marginsOf), while it is not held maximised: also the frame of a window
// that stands across the available area at a size it can change, which is never kept. A
// log opened at a stored size that fills the screen has its own frame known only so.
std::optional<QMargins> frameToldNow(const QWidget* window)
{
    const WindowRecord* record = WindowRecord::find(window);
    if (assumedFrame() || !X11::connection() || !window->isVisible() || !record || !record->frameTold
        || record->frame)
        return std::nullopt;
    const auto now = X11::windowNow(X11::connection(), xcb_window_t(window->winId()), [] {});
    if (!now || now->maximised || !now->frame || !sensible(*now->frame))
        return std::nullopt;
    return inOwnPixels(window, *now->frame);
}

// The frame of a window once framed; until then the frame of a window already framed, the
// parent's first, tells how much the window system will add.
QMargins frameMargins(const QWidget* window)
{
    if (framed(window))
        return marginsOf(window);
    const QWidget* parent = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    if (parent && framed(parent))
        return marginsOf(parent);
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other->isWindow() && framed(other))
            return marginsOf(other);
    }
    return {};
}

QPoint topLeftOf(const QMargins& frame)
{
    return {frame.left(), frame.top()};
}

// Places a window once more when the window system first tells its frame, which some do
// only once the window is framed and exposed, with no move: at the corner and size its
// record asks for, since the window's content was placed by a frame only expected; else
// held to the screen where it stands. Under X11 a frame told around a window across the
// available area counts too, so that a size asked again (the log's) is asked with the
// window's own frame. A window never framed stays as put.
class HoldWhenFramed : public QObject {
public:
    explicit HoldWhenFramed(QWidget* window) : QObject(window), held(window) { window->installEventFilter(this); }

    bool eventFilter(QObject*, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::Show && held->windowHandle())
            held->windowHandle()->installEventFilter(this);
        const bool mayBeFramed = type == QEvent::Show || type == QEvent::Move
                                 || type == QEvent::Resize || type == QEvent::Expose;
        if (mayBeFramed && (framed(held) || frameToldNow(held))) {
            held->removeEventFilter(this);
            if (held->windowHandle())
                held->windowHandle()->removeEventFilter(this);
            deleteLater();
            WindowRecord& record = WindowRecord::of(held);
            const WindowRecord::Place again = (*std::exchange(record.placeOnceFramed, std::nullopt))();
            OnScreen::place(held, again.corner, again.size);
        }
        return false;
    }

private:
    QWidget* held;
};

QPoint centredCorner(const QWidget* window, const QSize& outer)
{
    const QWidget* parent = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    const QRect over = parent && parent->isVisible()
                           ? QRect(OnScreen::frameCorner(parent), parent->size().grownBy(frameMargins(parent)))
                           : window->screen()->availableGeometry();
    return over.center() - QPoint(outer.width() / 2, outer.height() / 2);
}

QSize boundedSize(const QWidget* window, const QSize& wanted)
{
    return wanted.boundedTo(window->maximumSize()).expandedTo(window->minimumSize());
}

// The corner that a placement asks for, before it is held to the screen.
QPoint askedCorner(const QWidget* window, std::optional<QPoint> topLeft, const QSize& outer)
{
    if (topLeft)
        return *topLeft;
    const bool standing = window->isVisible() || window->testAttribute(Qt::WA_Moved);
    return standing ? OnScreen::frameCorner(window) : centredCorner(window, outer);
}

} // namespace

QRect OnScreen::held(const QPoint& corner, const QSize& size, const QRect& area)
{
    const QSize fits = size.boundedTo(area.size());
    const int left = std::max(area.left(), std::min(corner.x(), area.left() + area.width() - fits.width()));
    const int top = std::max(area.top(), std::min(corner.y(), area.top() + area.height() - fits.height()));
    return {left, top, fits.width(), fits.height()};
}

namespace {

void placeAndHold(QWidget* window, std::optional<QPoint> topLeft, std::optional<QSize> size,
                  const WindowRecord::Placing& again)
{
    FramesTold::listen();
    const QMargins frame = frameMargins(window);
    const QRect target = OnScreen::placeFor(window, topLeft, size);
    window->setGeometry(QRect(target.topLeft() + topLeftOf(frame), target.size()));
    if (framed(window))
        return;
    WindowRecord& record = WindowRecord::of(window);
    if (!record.placeOnceFramed)
        new HoldWhenFramed(window);
    if (!record.placeOnceFramed || topLeft)
        record.placeOnceFramed = again;
}

} // namespace

void OnScreen::place(QWidget* window, std::optional<QPoint> topLeft, std::optional<QSize> size)
{
    placeAndHold(window, topLeft, size, [topLeft, size] { return WindowRecord::Place{topLeft, size}; });
}

void OnScreen::place(QWidget* window, const std::function<QPoint()>& topLeft, const std::function<QSize()>& size)
{
    placeAndHold(window, topLeft(), size(), [topLeft, size] { return WindowRecord::Place{topLeft(), size()}; });
}

QRect OnScreen::placeFor(const QWidget* window, std::optional<QPoint> topLeft, std::optional<QSize> size)
{
    const QMargins frame = frameMargins(window);
    const QSize outer = boundedSize(window, size.value_or(window->size())).grownBy(frame);
    const QPoint corner = askedCorner(window, topLeft, outer);
    const QRect area = availableAreaAt(window, corner);
    const QRect fitted = held(corner, outer, area);
    const QSize content = boundedSize(window, fitted.size().shrunkBy(frame));
    // A window that cannot shrink to the area keeps its top-left corner on it.
    return {held(fitted.topLeft(), content.grownBy(frame), area).topLeft(), content};
}

QPoint OnScreen::frameCorner(const QWidget* window)
{
    return window->geometry().topLeft() - topLeftOf(frameMargins(window));
}

bool OnScreen::fillsTheArea(const QWidget* window, const QRect& placed)
{
    const std::optional<QMargins> told = frameToldNow(window);
    const QRect outer(placed.topLeft(), placed.size().grownBy(told ? *told : frameMargins(window)));
    const QSize area = availableAreaAt(window, outer.center()).size();
    return outer.width() >= area.width() && outer.height() >= area.height();
}

void OnScreen::assumeFrame(std::optional<QMargins> frame)
{
    assumedFrame() = frame;
}
