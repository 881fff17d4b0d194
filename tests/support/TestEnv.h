#pragma once

#include <QString>
#include <QStringList>

namespace testenv {

// Points HOME, the XDG folders and Qt's platform at a fresh temporary folder, removed
// when the program ends. Called by the shared test main before anything else.
void isolate();

// The temporary folder that stands in for the user's home.
QString home();

// Empties the home and makes its XDG folders anew, as isolate() left them, whatever a
// case left there: links are removed and never followed, a folder a case made read-only
// is given back to its owner first, and a file system mounted inside (a case's FAT
// folder) is never entered. Returns what could not be removed, for the case to fail on.
QStringList emptyHome();

} // namespace testenv
