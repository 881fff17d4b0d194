#include "platform/Folders.h"

#include "platform/Files.h"
#include "platform/Text.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace Folders {

namespace {

const QString appFolderName = QStringLiteral("Zandrel");

QString created(const QString& path)
{
    QDir().mkpath(path);
    return path;
}

bool needsEscape(QChar c)
{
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
        for (unsigned char byte : QString(c).toUtf8())
            out += u'%' + QString::number(byte, 16).toUpper().rightJustified(2, u'0');
    }
    return out;
}

QString profileFilePath(const QString& profile, const QString& fileName)
{
    return preferencesFolder() + u'/' + appFolderName + encodeProfileName(profile) + fileName;
}

bool profileNameFits(const QString& profile)
{
    return Files::nameFits(appFolderName + encodeProfileName(profile) + QLatin1String(achievementsFile.ending)
                           + QLatin1String(Files::backupEnding));
}

QString dataFilePath(const DataFile& file, const QString& profile)
{
    return profileFilePath(file.ofProfile ? profile : QString(), QLatin1String(file.ending));
}

FolderFiles preferencesFiles()
{
    FolderFiles files;
    for (const QString& name : QDir(preferencesFolder()).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        files.names.insert(name);
        files.caseless.insert(Text::caseless(name));
    }
    return files;
}

ProfileFiles profileFiles(const QString& profile, const FolderFiles& files)
{
    ProfileFiles found;
    const QString start = appFolderName + encodeProfileName(profile);
    // The endings are ASCII and begin with a letter: the caseless form of a name is that
    // of its start followed by that of its ending.
    const QString caselessStart = Text::caseless(start);
    for (const DataFile& file : dataFiles) {
        if (!file.ofProfile)
            continue;
        const QString ending = QLatin1String(file.ending);
        if (files.names.contains(start + ending))
            found.own = true;
        else if (files.caseless.contains(caselessStart + Text::caseless(ending))
                 && QFileInfo::exists(profileFilePath(profile, ending)))
            found.underOtherNames = true;
    }
    return found;
}

bool isDataFileName(const QString& fileName)
{
    for (const DataFile& file : dataFiles) {
        const QString ending = QLatin1String(file.ending);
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
        if (!folders.contains(target.absolutePath()))
            folders.append(target.absolutePath());
    }
    return folders;
}

} // namespace Folders
