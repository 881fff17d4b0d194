/*
 * Builds every path the game keeps files under: the preferences and logs folders, which are
 * created on each call, and the data file names. A data file name runs "Zandrel", the escaped
 * profile name and an ending together. encodeProfileName is the one way a profile name enters a
 * file name, and profilesWithFiles undoes it by percent-decoding. isDataFileName,
 * profilesWithFiles and dataFileFolders all match folder entries against the same dataFiles list.
 */
#include "platform/Folders.h"

#include "platform/Files.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace Folders {

namespace {

const QString appFolderName = QStringLiteral("Zandrel");

QString created(const QString& path)
{
    // The result of mkpath is ignored, so a folder that cannot be made still yields its path. The
    // failure only shows when a file in that folder is opened.
    QDir().mkpath(path);
    return path;
}

bool needsEscape(QChar c)
{
    // "%" is escaped too, so that percent-decoding in profilesWithFiles gives the exact name back:
    // "50%" is stored as "50%25" and decodes to "50%".
    return c == u'%' || c == u'/' || c == u'\\' || c.category() == QChar::Other_Control;
}

} // namespace

QString preferencesFolder()
{
    // Named explicitly rather than through the running program's name, so the game,
    // its tools and its tests all agree on the folder.
    return created(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                   + u'/' + appFolderName);
}

QString logsFolder()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    // An empty or relative XDG_STATE_HOME falls back to ~/.local/state, so the logs folder never
    // depends on the working directory.
    if (state.isEmpty() || QDir::isRelativePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return created(state + u'/' + appFolderName);
}

QString encodeProfileName(const QString& profile)
{
    QString out;
    out.reserve(profile.size());
    for (QChar c : profile) {
        if (!needsEscape(c)) {
            out += c;
            continue;
        }
        // Each UTF-8 byte of the character becomes "%" and two upper-case hex digits, so "/" gives
        // "%2F" and a tab gives "%09".
        for (unsigned char byte : QString(c).toUtf8())
            out += u'%' + QString::number(byte, 16).toUpper().rightJustified(2, u'0');
    }
    return out;
}

QString profileFilePath(const QString& profile, const QString& fileName)
{
    // No separator goes between the parts. Profile "Ann" with "Record.xml" gives
    // ".../Zandrel/ZandrelAnnRecord.xml". An empty profile gives "Zandrel.xml", which is how
    // dataFilePath reaches the settings file.
    return preferencesFolder() + u'/' + appFolderName + encodeProfileName(profile) + fileName;
}

QString longestProfileFileName(const QString& profile)
{
    return appFolderName + encodeProfileName(profile) + QLatin1String(achievementsFile.ending)
           + QLatin1String(Files::backupEnding);
}

bool profileNameFits(const QString& profile)
{
    return Files::nameFits(longestProfileFileName(profile));
}

QString dataFilePath(const DataFile& file, const QString& profile)
{
    return profileFilePath(file.ofProfile ? profile : QString(), QLatin1String(file.ending));
}

QStringList profilesWithFiles()
{
    QStringList achievements;
    QStringList others;
    for (const QString& entry : QDir(preferencesFolder()).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        for (const DataFile& file : dataFiles) {
            const QLatin1String ending(file.ending);
            // The settings file is skipped because it names no profile. No profile ending is a
            // suffix of another, so an entry matches at most one profile file.
            if (!file.ofProfile || !entry.startsWith(appFolderName) || !entry.endsWith(ending))
                continue;
            // The slice keeps what lies between prefix and ending. For "ZandrelAnnRecord.xml" that
            // is 20 − 7 − 10 = 3 characters, "Ann".
            const QString encoded = entry.sliced(appFolderName.size(), entry.size() - appFolderName.size() - ending.size());
            (&file == &achievementsFile ? achievements : others)
                .append(QString::fromUtf8(QByteArray::fromPercentEncoding(encoded.toUtf8())));
        }
    }
    // Names are not de-duplicated: a profile with several files appears once per file, with its
    // achievements entry first.
    return achievements + others;
}

bool isDataFileName(const QString& fileName)
{
    for (const DataFile& file : dataFiles) {
        const QString ending = QLatin1String(file.ending);
        // A profile file matches by prefix and ending, whatever lies between. The settings file
        // matches only the exact name "Zandrel.xml".
        if (file.ofProfile ? fileName.startsWith(appFolderName) && fileName.endsWith(ending)
                           : fileName == appFolderName + ending)
            return true;
    }
    return false;
}

QStringList dataFileFolders()
{
    const QDir preferences(preferencesFolder());
    QStringList folders = {preferences.absolutePath()};
    for (const QFileInfo& entry : preferences.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        if (!entry.isSymLink() || !isDataFileName(entry.fileName()))
            continue;
        // A save writes through a link only to a regular file, or to nothing yet.
        const QFileInfo target(Files::linkedFile(entry.filePath()));
        if (target.exists() && !target.isFile())
            continue;
        // Each folder is listed once: several links into one folder, or links back into the
        // preferences folder, add nothing new.
        if (!folders.contains(target.absolutePath()))
            folders.append(target.absolutePath());
    }
    return folders;
}

} // namespace Folders
