#include "platform/OnScreen.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

QMargins marginsOf(const QWidget* window)
{
    const QRect frame = window->frameGeometry();
    const QRect content = window->geometry();
    return {content.left() - frame.left(), content.top() - frame.top(),
            frame.right() - content.right(), frame.bottom() - content.bottom()};
}

// The frame that the window system adds around the content is known once the window
// shows; until then the frame of a window already shown, the parent's first, tells how
// much it will add.
QMargins frameMargins(const QWidget* window)
{
    if (window->isVisible())
        return marginsOf(window);
    const QWidget* parent = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    if (parent && parent->isVisible())
        return marginsOf(parent);
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other->isVisible() && other->isWindow())
            return marginsOf(other);
    }
    return {};
}

// Holds a window once more when the window system first tells its frame, which some do
// only after the window has shown and been framed; a window never framed stays as put.
class HoldWhenFramed : public QObject {
public:
    explicit HoldWhenFramed(QWidget* window) : QObject(window)
    {
        setObjectName(name());
        window->installEventFilter(this);
    }

    static QString name() { return QStringLiteral("OnScreen hold"); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        auto* window = static_cast<QWidget*>(watched);
        if ((type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize)
            && window->isVisible() && !marginsOf(window).isNull()) {
            window->removeEventFilter(this);
            deleteLater();
            OnScreen::place(window);
        }
        return false;
    }
};

QPoint centredCorner(const QWidget* window, const QSize& outer)
{
    const QWidget* parent = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    const QRect over = parent && parent->isVisible() ? parent->frameGeometry()
                                                    : window->screen()->availableGeometry();
    return over.center() - QPoint(outer.width() / 2, outer.height() / 2);
}

QRect availableAreaAt(const QWidget* window, const QPoint& corner)
{
    const QScreen* screen = QGuiApplication::screenAt(corner);
    return (screen ? screen : window->screen())->availableGeometry();
}

} // namespace

QRect OnScreen::held(const QPoint& corner, const QSize& size, const QRect& area)
{
    const QSize fits = size.boundedTo(area.size());
    const int left = std::max(area.left(), std::min(corner.x(), area.left() + area.width() - fits.width()));
    const int top = std::max(area.top(), std::min(corner.y(), area.top() + area.height() - fits.height()));
    return {left, top, fits.width(), fits.height()};
}

void OnScreen::place(QWidget* window, std::optional<QPoint> topLeft, std::optional<QSize> size)
{
    const QRect target = placeFor(window, topLeft, size);
    window->resize(target.size());
    window->move(target.topLeft());
    if (marginsOf(window).isNull()
        && !window->findChild<QObject*>(HoldWhenFramed::name(), Qt::FindDirectChildrenOnly))
        new HoldWhenFramed(window);
}

QRect OnScreen::placeFor(const QWidget* window, std::optional<QPoint> topLeft, std::optional<QSize> size)
{
    const QMargins frame = frameMargins(window);
    const bool standing = window->isVisible() || window->testAttribute(Qt::WA_Moved);
    const auto bounded = [window](const QSize& wanted) {
        return wanted.boundedTo(window->maximumSize()).expandedTo(window->minimumSize());
    };
    const QSize outer = bounded(size.value_or(window->size())).grownBy(frame);
    const QPoint corner = topLeft.value_or(standing ? window->pos() : centredCorner(window, outer));
    const QRect area = availableAreaAt(window, corner);
    const QRect fitted = held(corner, outer, area);
    const QSize content = bounded(fitted.size().shrunkBy(frame));
    // A window that cannot shrink to the area keeps its top-left corner on it.
    return {held(fitted.topLeft(), content.grownBy(frame), area).topLeft(), content};
}
