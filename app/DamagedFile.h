#pragma once

#include "platform/Files.h"

#include <QString>

// Sets a damaged data file aside (Files::backUpAndDelete) and, once a copy was made,
// shows the store's own notice. When none could be made the file stays as it is and is
// not written, and the reason is logged; the store's notice would claim a copy that was
// not made, so with tellFailure one notice naming the file and the reason takes its
// place, and without it the player hears of the file from the save it then refuses.
Files::SetAside setAsideDamaged(const QString& path, const QString& notice, bool tellFailure = true);
