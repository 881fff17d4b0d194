#pragma once

#include <QString>

// The operating system's version text, in the dotted form that the start-up version
// test reads ("10.5.8"). The systems this build runs on have no older generation than
// the one the game supports, so by default it reports the first supported version.
// Tests put another text in place to walk the older-system path.
namespace SystemInfo {

QString osVersionText();
void setOsVersionText(const QString& text);
void resetOsVersionText();

} // namespace SystemInfo
