#pragma once

class Cribbage;

// The application's Open handler (the Event_Open of the application object), run before
// the main window's: it makes the shared objects of module g, removes what killed saves
// left behind, loads the settings, tests the system, and on an older system shows the
// update offer and sets app.gb_doNotOpen. It builds objects of every layer up to the table,
// so it belongs to the start-up rather than to the application's class in app/, which
// every layer above the shell reads.
void Event_Open(Cribbage& app);

// The program's start up to its event loop: the lock of the preferences folder, the
// application object with its menu bar, the main window, the application's Open (above),
// then the main window's Open. False when the program is to end at once, without entering
// the loop: a loop entered with no window left would never end. A start refused because
// another copy of the game holds the preferences folder tells the player so and writes
// nothing. From the main window's making on, its destruction by another X client is an
// end request (runProgram, below).
bool startProgram();

// The program's end after its loop: every window, picture, sound and global released,
// the folder's lock last, once nothing more is written.
void endProgram();

// The whole run under an application object made by the caller: the start, the event
// loop when the start allows it, and the end. SIGTERM, SIGHUP and SIGINT end it as Quit
// does, in a start-up box too, and so does the main window destroyed by another X
// client; an exit() made within it ends the process at once. The program's exit status.
int runProgram();
