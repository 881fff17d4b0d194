#pragma once

class QWidget;

// A window's close and maximise boxes are those its flags give it
// (Qt::WindowCloseButtonHint, Qt::WindowMaximizeButtonHint). Some window managers draw
// boxes that a window does not ask for (a close box on every window, a maximise box on
// any window that can be resized), so the window itself sees to it that such a box does
// nothing.
namespace WindowBoxes {

// From now on the window refuses the window system's request to close it when it has no
// close box, and goes back to its normal size when the window system maximises it and it
// has no maximise box. Its own code still closes it.
void hold(QWidget* window);

// Whether the window's present size and place are those the window system gave it
// maximised, or is about to, so not the window's own to keep: under X11 the window
// manager's own last word on a held window, which Qt's state may not follow when
// maximising and restoring cross; and for a window without a maximise box, any frame
// as large as the whole available area, wherever it stands and whatever the window
// manager has told: a state
// read is the window manager's state at the time of the read, which may already be the
// window's return while the maximised size is still on its way to the window.
bool maximised(const QWidget* window);

} // namespace WindowBoxes
