#pragma once

#include "platform/Files.h"

#include <QString>

// Sets a damaged data file aside (Files::backUpAndDelete) and, once it is set aside,
// shows the store's own notice. When it stays where it was (no copy could be made, or
// the copy made could not be followed by its deletion) it is not written, and what was
// done is logged; the store's notice would claim a deletion that did not happen, so
// with tellFailure one notice naming the file, any copy and the reason takes its place,
// once a run for each file, and without it the player hears of the file from the save
// it then refuses.
Files::SetAside setAsideDamaged(const QString& path, const QString& notice, bool tellFailure = true);

// As setAsideDamaged, for a file met as the game starts, whose notice must reach the
// player even when the run ends while it is up (a logout, a signal, the X server gone,
// a kill): from before the file is set aside until he answers the notice, a file beside
// it, path + ".notice-owed", says the notice is owed, and tellOwedNotice shows it at the
// next start. A file that stays where it was is met again at the next start, and owes
// nothing.
void setAsideDamagedOwingNotice(const QString& path, const QString& notice);

// True when an earlier start set the file at path aside and the player has not answered
// its notice since: the notice is shown again, and stays owed until he answers it. A file
// back at path is read afresh, so nothing is owed for it any more.
bool tellOwedNotice(const QString& path, const QString& notice);
