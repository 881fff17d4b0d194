#pragma once

#include <QString>

// Where the game keeps its files. Both folders are created when missing.
namespace Folders {

// ~/.config/Zandrel (Qt's AppConfigLocation for the application "Zandrel").
QString preferencesFolder();

// $XDG_STATE_HOME/Zandrel, or ~/.local/state/Zandrel when that is unset.
QString logsFolder();

// The one way a profile name enters a file name: "%", "/", "\", NUL and control
// characters become %XX (UTF-8 bytes, upper-case hex); every other name is unchanged.
// A name can then never climb out of the preferences folder or reach another
// profile's file.
QString encodeProfileName(const QString& profile);

// The preferences folder, then "Zandrel", the encoded profile name and fileName run
// together ("Record.xml", "Averages.xml", "Achievements.xml", "hashs.xml").
QString profileFilePath(const QString& profile, const QString& fileName);

// Whether every file of the profile can be made: its longest names, a copy of a
// damaged achievements file ("Achievements.xml.backup") and a save's temporary file
// ("Achievements.xml.XXXXXX"), stay within Files::fileNameMax bytes. Every other file
// of the profile is shorter: the file an achievements save keeps (".prev") and the
// numbered copies of a damaged file, which take ".backup" where they would not fit.
bool profileNameFits(const QString& profile);

// Whether a file name of the preferences folder is one of the game's data files: the
// settings file, or a profile's records, averages, achievements or check-value file.
bool isDataFileName(const QString& fileName);

} // namespace Folders
