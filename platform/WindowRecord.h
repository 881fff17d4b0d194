#pragma once

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QSize>

#include <functional>
#include <optional>

class QWidget;

// What the platform keeps about one window, in one record that the window owns (a child
// object of it), found by its type: the frame that the window system told and the corner
// the window waits to be placed at once it is framed (OnScreen), and the window manager's
// own word on whether it holds the window maximised (WindowBoxes).
class WindowRecord : public QObject {
    Q_OBJECT
public:
    // The window's record, made at its first use.
    static WindowRecord& of(const QWidget* window);
    // The window's record, none while nothing has been kept of it.
    static const WindowRecord* find(const QWidget* window);

    // The frame told, once one has been.
    std::optional<QMargins> frame;
    // Under X11, whether the window manager has told the window's frame.
    bool frameTold = false;

    // A window placed before its frame was told is placed once more when it is, at the
    // corner and size this gives (held where it stands, at its size, for what it gives
    // none); none while the window waits for nothing.
    struct Place {
        std::optional<QPoint> corner;
        std::optional<QSize> size;
    };
    using Placing = std::function<Place()>;
    std::optional<Placing> placeOnceFramed;

    // Under X11, whether the window manager held the window maximised at its last word on
    // it; none on other window systems, where Qt's state tells.
    std::optional<bool> maximised;

private:
    explicit WindowRecord(QWidget* window);
};
