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
