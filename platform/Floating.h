#pragma once

class QWidget;

// Floating windows stand beside the game's window while play goes on there.
namespace Floating {

// Shows the window without taking the keys from the window that is active: that one stays
// active, also on a window system that activates every window it shows.
void show(QWidget* window);

} // namespace Floating
