#pragma once

class QWidget;

// Floating windows stand beside the game's window while play goes on there: the keys stay
// with the game's window whatever the player does with them.
namespace Floating {

// Makes the window one that never takes the focus (Qt::WindowDoesNotAcceptFocus), so the
// window system leaves the keys where they are when the player clicks, drags or scrolls
// it: its controls take the clicks. Called as the window is built, once its flags are
// set and before it is placed: a change of flags once the window exists makes Qt build
// its native window anew and put it back by its frame's corner at the place of its
// content, a frame lower and further right under a window manager.
void make(QWidget* window);

// Shows the window without taking the keys from the window that is active: that one stays
// active, also on a window system that activates every window it shows.
void show(QWidget* window);

} // namespace Floating
