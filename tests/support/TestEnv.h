#pragma once

#include <QString>

namespace testenv {

// Points HOME, the XDG folders and Qt's platform at a fresh temporary folder, removed
// when the program ends. Called by the shared test main before anything else.
void isolate();

// The temporary folder that stands in for the user's home.
QString home();

} // namespace testenv
