#pragma once

// The program's start up to its event loop: the application object with its menu bar,
// the main window, the application's Open, then the main window's Open. False when the
// program is to end at once, without entering the loop: a loop entered with no window
// left would never end.
bool startProgram();
