#include "platform/OnScreen.h"

#include "platform/RunValue.h"
#include "platform/X11.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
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

// The frame a window was last told, kept with the window. Qt asks the window system again
// after some of its events, and meanwhile may report no frame for a window framed a
// moment before, or one of no sense (negative margins): a window placed by that would
// lose the frame's corner. Only a frame of margins none of which is negative counts as
// told.
class KnownFrame : public QObject {
public:
    explicit KnownFrame(QWidget* window) : QObject(window) { setObjectName(name()); }
    static QString name() { return QStringLiteral("OnScreen frame"); }

    static const KnownFrame* of(const QWidget* window)
    {
        return static_cast<KnownFrame*>(window->findChild<QObject*>(name(), Qt::FindDirectChildrenOnly));
    }

    static QMargins told(const QWidget* window, const QMargins& frame)
    {
        auto* known = const_cast<KnownFrame*>(of(window));
        const bool sense = frame.left() >= 0 && frame.top() >= 0 && frame.right() >= 0 && frame.bottom() >= 0;
        if (frame.isNull() || !sense)
            return known ? known->frame : QMargins();
        if (!known)
            known = new KnownFrame(const_cast<QWidget*>(window));
        known->frame = frame;
        return frame;
    }

    QMargins frame;
};

// The frame that the window system has put around a shown window, asked of the window
// system itself: a widget learns of it only with its next move. Under X11 it is the window
// manager's own word on the frame, not Qt's: until the window manager tells it, Qt works
// the frame out from the windows around the window, and while the window manager is
// framing the window that reading is a guess (the window inside the frame at its corner
// before it is moved below the title bar: 0, 0, 2, 25 for the log under openbox), which
// put the window a title bar higher. The frame first told is kept: it is the frame of
// the window at its own size, while the window manager gives a maximised window another
// frame (without borders under openbox) before Qt hears of the maximised size, and a
// place worked out from that frame and the size before it is a border off.
QMargins marginsOf(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    if (!window->isVisible() || !handle)
        return {};
    if (assumedFrame())
        return handle->isExposed() ? *assumedFrame() : QMargins();
    if (const KnownFrame* known = KnownFrame::of(window); known && X11::connection())
        return known->frame;
    const std::optional<QMargins> told = X11::frameExtents(handle);
    return KnownFrame::told(window, told ? *told : handle->frameMargins());
}

bool framed(const QWidget* window)
{
    return !marginsOf(window).isNull();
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
// only once the window is framed and exposed, with no move. A window asked to stand at a
// corner is put there, since its content was placed by a frame only expected; any other
// is held to the screen where it stands. A window never framed stays as put.
class HoldWhenFramed : public QObject {
public:
    using Corner = std::function<std::optional<QPoint>()>;

    HoldWhenFramed(QWidget* window, Corner corner)
        : QObject(window), corner(std::move(corner)), held(window)
    {
        setObjectName(name());
        window->installEventFilter(this);
    }

    static QString name() { return QStringLiteral("OnScreen hold"); }

    Corner corner;

    bool eventFilter(QObject*, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::Show && held->windowHandle())
            held->windowHandle()->installEventFilter(this);
        const bool mayBeFramed = type == QEvent::Show || type == QEvent::Move
                                 || type == QEvent::Resize || type == QEvent::Expose;
        if (mayBeFramed && framed(held)) {
            held->removeEventFilter(this);
            if (held->windowHandle())
                held->windowHandle()->removeEventFilter(this);
            deleteLater();
            OnScreen::place(held, corner());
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

QRect availableAreaAt(const QWidget* window, const QPoint& corner)
{
    const QScreen* screen = QGuiApplication::screenAt(corner);
    return (screen ? screen : window->screen())->availableGeometry();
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
                  const HoldWhenFramed::Corner& corner)
{
    const QMargins frame = frameMargins(window);
    const QRect target = OnScreen::placeFor(window, topLeft, size);
    window->setGeometry(QRect(target.topLeft() + topLeftOf(frame), target.size()));
    if (framed(window))
        return;
    if (QObject* hold = window->findChild<QObject*>(HoldWhenFramed::name(), Qt::FindDirectChildrenOnly)) {
        if (topLeft)
            static_cast<HoldWhenFramed*>(hold)->corner = corner;
    } else {
        new HoldWhenFramed(window, corner);
    }
}

} // namespace

void OnScreen::place(QWidget* window, std::optional<QPoint> topLeft, std::optional<QSize> size)
{
    placeAndHold(window, topLeft, size, [topLeft] { return topLeft; });
}

void OnScreen::place(QWidget* window, const std::function<QPoint()>& topLeft, std::optional<QSize> size)
{
    placeAndHold(window, topLeft(), size, [topLeft]() -> std::optional<QPoint> { return topLeft(); });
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

void OnScreen::assumeFrame(std::optional<QMargins> frame)
{
    assumedFrame() = frame;
}
