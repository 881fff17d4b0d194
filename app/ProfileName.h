#pragma once

#include <QString>

// A profile's name, as the player typed it (the first-run dialog, New Profile) or as the
// settings file holds it: the same rule for both, so a name from the file is taken or
// refused exactly as it would be typed.
namespace ProfileName {

// The name as it is kept: exactly as given, blanks and letter case included, less its
// control characters and the other characters that the settings file cannot hold (a
// name that lost them there would name another profile at the next start). The empty
// text when it can be no profile's name: nothing is left, or it is too long for the
// names of the profile's files, so that none of them could be written.
QString kept(const QString& name);

} // namespace ProfileName
