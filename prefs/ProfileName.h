#pragma once

#include <QString>

// A name typed for a new profile, in the first-run dialog or the preferences window.
namespace ProfileName {

// The name as it is kept: without control characters and the other characters that
// the settings file cannot hold (a name that lost them there would name another
// profile at the next start), and without the blanks around it, which nobody sees. The empty text when the
// typed text can be no profile's name: nothing but blanks, or too long for the names
// of the profile's files.
QString fromTyped(const QString& typed);

} // namespace ProfileName
