#pragma once

#include <QString>
#include <QStringList>

// Where the game keeps its files. Both folders are created when missing.
namespace Folders {

// $XDG_CONFIG_HOME/Zandrel, or ~/.config/Zandrel when that is unset (Qt's
// GenericConfigLocation and the folder "Zandrel", whatever the running program is named).
QString preferencesFolder();

// $XDG_STATE_HOME/Zandrel, or ~/.local/state/Zandrel when that is unset.
QString logsFolder();

// The one way a profile name enters a file name: "%", "/", "\", NUL and control
// characters become %XX (UTF-8 bytes, upper-case hex); every other name is unchanged.
// A name can then never climb out of the preferences folder or reach another
// profile's file.
QString encodeProfileName(const QString& profile);

// The game's data files in the preferences folder, each named once in this list: every
// store names its file by its entry, and whatever must cover every data file (the crash
// tool's count of unparsable files, the test of what killed saves leave) goes by the
// whole list (isDataFileName), so no store's file can be missed. A profile's
// file is "Zandrel", the encoded profile name and the ending run together; the settings
// file belongs to no profile.
struct DataFile {
    const char* ending;
    bool ofProfile;
};
inline constexpr DataFile dataFiles[] = {
    {".xml", false},            // the settings, "Zandrel.xml"
    {"Record.xml", true},       // a profile's records
    {"Averages.xml", true},     // its averages
    {"Achievements.xml", true}, // its achievements
    {"hashs.xml", true},        // the check values of the three
};
inline constexpr const DataFile& settingsFile = dataFiles[0];
inline constexpr const DataFile& recordsFile = dataFiles[1];
inline constexpr const DataFile& averagesFile = dataFiles[2];
inline constexpr const DataFile& achievementsFile = dataFiles[3];
inline constexpr const DataFile& checkValuesFile = dataFiles[4];

// The path of a data file: of the profile's own when the file is a profile's.
QString dataFilePath(const DataFile& file, const QString& profile = QString());

// The preferences folder, then "Zandrel", the encoded profile name and fileName run
// together: a data file's ending, or one with more after it ("Achievements.xml.prev").
QString profileFilePath(const QString& profile, const QString& fileName);

// The name of the profile's longest file, a copy of a damaged achievements file
// ("Zandrel", the encoded name and "Achievements.xml.backup"): the file a probe of the
// profile's names stands for (NameProbe).
QString longestProfileFileName(const QString& profile);

// Whether every file of the profile can be made: its longest name stays within
// Files::fileNameMax bytes.
// Every other file of the profile is shorter: the file an achievements save keeps
// (".prev"), the numbered copies of a damaged file, which take ".backup" where they
// would not fit, and a save's new file (Files::temporaryStart and six characters).
bool profileNameFits(const QString& profile);

// The profile names that the data files in the preferences folder spell, as their file
// names hold them (encodeProfileName undone): first those of the achievements files,
// whose check values hold the name they were saved under, then those of the others.
QStringList profilesWithFiles();

// Whether a file name of the preferences folder is one of the data files of the list.
bool isDataFileName(const QString& fileName);

// The folders that saves write new files in: the preferences folder, and the folder of
// each regular file (or nothing yet) that a data file there is a link to, followed from
// link to link as a save follows it; each once.
QStringList dataFileFolders();

} // namespace Folders
