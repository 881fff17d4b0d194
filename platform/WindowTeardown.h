#pragma once

class QObject;

// While Qt tears a window down it still delivers events to the window's controls (the
// focus leaves a field as the window is deactivated), and a control's signal would then
// run a handler of a window whose own part is already gone. Each window calls this
// first thing in its destructor, so no handler of it runs from then on.
namespace WindowTeardown {

// Disconnects every signal of the window's descendants from the window.
void detachHandlers(QObject* window);

} // namespace WindowTeardown
