#pragma once

#include <functional>

class QWidget;

// Another X client may destroy a window of the program (`xdotool windowclose` does, with
// XDestroyWindow). The window is then gone from the screen, while Qt, which does not
// follow such a destruction, goes on holding it as shown: a program whose last window
// went so would run on unseen. The server tells the destruction (DestroyNotify) on Qt's
// own connection, where this hears it.
namespace WindowLoss {

// From now on, while the window lives, `lost` runs once its native window has been
// destroyed by another client, from the event loop that is running then, after the X
// event is handled. A native window that the program itself destroys (as it deletes
// the window, or makes it anew) runs nothing. Off X11 nothing ever runs.
void watch(QWidget* window, std::function<void()> lost);

// Watches a window so that, once lost, it closes as its own code closes it
// (QWidget::close: a dialog rejects, a message box takes its escape button, a floating
// window tells its owner it is closed, each as by its close box), and what follows its
// close follows: the windows a modal one blocked take input again, and the command that
// opens a floating window opens a new one. Held open, a lost modal window would block the
// others for the rest of the run, and a lost floating window would still count as open,
// so that its command showed nothing. It closes at once, as the X event is handled,
// before the window manager can answer the destruction: the window manager then gives
// the focus to a window the lost one blocked, and Qt, while it still holds that window
// blocked, passes the focus on to the lost window, so that no window of the program
// would be active again.
void closeWhenLost(QWidget* window);

} // namespace WindowLoss
