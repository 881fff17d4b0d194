#pragma once

class QWidget;

// Floating windows stand beside the game's window while play goes on there: the keys stay
// with the game's window whatever the player does with them.
namespace Floating {

// Shows the window without taking the keys from the window that is active: that one stays
// active, also on a window system that activates every window it shows. The window never
// takes the focus (Qt::WindowDoesNotAcceptFocus), so the window system leaves the keys
// where they are when the player clicks, drags or scrolls it: its controls take the clicks.
void show(QWidget* window);

} // namespace Floating
