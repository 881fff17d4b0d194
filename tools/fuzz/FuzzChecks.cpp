#include "tools/fuzz/FuzzChecks.h"

#include "app/CheckValue.h"
#include "app/HashFile.h"
#include "app/Preferences.h"
#include "app/QueuedSound.h"
#include "app/g.h"
#include "extras/Achievements.h"
#include "platform/Exceptions.h"
#include "platform/Folders.h"
#include "platform/MsgBox.h"
#include "platform/Text.h"
#include "platform/Xml.h"
#include "records/StandingsConnection.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStandardPaths>

#include <map>

namespace FuzzChecks {

namespace {

const QString profile = QStringLiteral("Ann");

QString settingsPath()
{
    return Folders::dataFilePath(Folders::settingsFile);
}

QString profilePath(const Folders::DataFile& file)
{
    return Folders::dataFilePath(file, profile);
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void put(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// Every file below the home folder that is neither in the preferences folder nor the log.
QStringList filesOutsidePreferences()
{
    const QString home = QDir::homePath();
    const QString preferences = Folders::preferencesFolder() + u'/';
    QStringList outside;
    QDirIterator it(home, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!path.startsWith(preferences) && !path.startsWith(Folders::logsFolder() + u'/')
            && !path.startsWith(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)))
            outside.append(path);
    }
    return outside;
}

void resetGame()
{
    for (const QString& name : QDir(Folders::preferencesFolder()).entryList(QDir::Files | QDir::Hidden))
        QFile::remove(Folders::preferencesFolder() + u'/' + name);
    MsgBox::clearShown();
    g::restoreStartValues();
    g::playerProfile = profile;
}

bool heldInFolder(const QByteArray& bytes)
{
    const QDir folder(Folders::preferencesFolder());
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden)) {
        if (contents(folder.filePath(name)) == bytes)
            return true;
    }
    return false;
}

QString sameBytes(const char* what, const QByteArray& first, const QByteArray& second)
{
    if (first == second)
        return QString();
    return QStringLiteral("%1 differs when written again:\n%2\n%3")
        .arg(QLatin1String(what), QString::fromUtf8(first), QString::fromUtf8(second));
}

QString xml(const QByteArray& input)
{
    QString text;
    try {
        text = Xml::toText(Xml::parse(input));
    } catch (const XmlException&) {
        return QString();
    }
    try {
        return sameBytes("the document", text.toUtf8(), Xml::toText(Xml::parse(text.toUtf8())).toUtf8());
    } catch (const XmlException& e) {
        return QStringLiteral("its own text is not well-formed: ") + QString::fromStdString(e.what()) + u'\n' + text;
    }
}

// Loaded and saved twice, the settings file comes out the same; the profile it names
// gets its files in the preferences folder and nowhere else.
QString settings(const QByteArray& input)
{
    resetGame();
    put(settingsPath(), input);
    g::LoadPreferences();
    g::SavePreferences();
    const QByteArray first = contents(settingsPath());
    g::LoadPreferences();
    g::SavePreferences();
    const QString problem = sameBytes("the settings file", first, contents(settingsPath()));
    if (!problem.isEmpty())
        return problem;
    g::SaveHash(StandingsConnection::recordsCheckKey, 1);
    const QStringList outside = filesOutsidePreferences();
    return outside.isEmpty() ? QString() : QStringLiteral("written outside the preferences folder: ") + outside.join(u' ');
}

// A value stored reads back, the rewritten file keeps every other pair, and a second
// store of the same value writes the same file.
QString checkValues(const QByteArray& input)
{
    resetGame();
    put(profilePath(Folders::checkValuesFile), input);
    g::SaveHash(StandingsConnection::averagesCheckKey, 12345);
    const QByteArray first = contents(profilePath(Folders::checkValuesFile));
    if (g::LoadHash(StandingsConnection::averagesCheckKey) != 12345)
        return QStringLiteral("a stored value does not read back:\n") + QString::fromUtf8(first);
    g::SaveHash(StandingsConnection::averagesCheckKey, 12345);
    return sameBytes("the check-value file", first, contents(profilePath(Folders::checkValuesFile)));
}

// A records file written after loading the input loads into the same figures: one more
// game counted on each store writes the same file.
QString records(const QByteArray& input)
{
    resetGame();
    put(profilePath(Folders::recordsFile), input);
    StandingsConnection loaded;
    loaded.loadRecords();
    loaded.writeRecord(1);
    StandingsConnection reloaded;
    reloaded.loadRecords();
    reloaded.writeRecord(-2);
    const QByteArray fromReloaded = contents(profilePath(Folders::recordsFile));
    loaded.writeRecord(-2);
    return sameBytes("the records file", fromReloaded, contents(profilePath(Folders::recordsFile)));
}

// An update of the averages (one more score, added as the table adds one, held at the
// largest number) keeps a file that the store may not write back in the folder, set
// aside; the file it writes reloads into a store that may write it again, and writes
// the same file.
QString averages(const QByteArray& input)
{
    resetGame();
    put(profilePath(Folders::averagesFile), input);
    StandingsConnection loaded;
    loaded.loadAverages();
    const bool mayWrite = loaded.okToWriteAverages;
    loaded.ii_dnph = Text::addClamped(loaded.ii_dnph, 7);
    loaded.ii_dnphCount = Text::addClamped(loaded.ii_dnphCount, 1);
    loaded.writeAverages();
    if (!mayWrite && !heldInFolder(input))
        return QStringLiteral("an averages file that may not be written back is gone");
    if (!QFile::exists(profilePath(Folders::averagesFile)))
        return QString();
    const QByteArray first = contents(profilePath(Folders::averagesFile));
    StandingsConnection reloaded;
    reloaded.loadAverages();
    if (!reloaded.okToWriteAverages)
        return QStringLiteral("the written averages file may not be written again:\n") + QString::fromUtf8(first);
    reloaded.writeAverages();
    return sameBytes("the averages file", first, contents(profilePath(Folders::averagesFile)));
}

// The input gets its true check value, so the flags are read; the file written from them
// then loads as matching, into the same flags.
QString achievementsRead(const QByteArray& input)
{
    resetGame();
    put(profilePath(Folders::achievementsFile), input);
    try {
        g::SaveHash(Achievements::checkKey, checkValue(Xml::toText(Xml::parse(input)) + profile));
    } catch (const XmlException&) {
    }
    Achievements loaded;
    loaded.loadAchievements();
    loaded.saveAchievements();
    const QByteArray first = contents(profilePath(Folders::achievementsFile));
    Achievements reloaded;
    if (!reloaded.loadAchievements())
        return QStringLiteral("the written achievements file does not load:\n") + QString::fromUtf8(first);
    for (const QString& id : Achievements::ids()) {
        if (*loaded.flag(id) != *reloaded.flag(id))
            return QStringLiteral("achievement %1 reads back changed").arg(id);
    }
    reloaded.saveAchievements();
    return sameBytes("the achievements file", first, contents(profilePath(Folders::achievementsFile)));
}

// The ids that a document read as the store reads it holds as earned.
QStringList earnedIn(const QByteArray& bytes)
{
    Achievements flags;
    const QDomNodeList children = Xml::parse(bytes).documentElement().childNodes();
    for (int i = 0; i < children.size(); ++i) {
        if (bool* earned = flags.flag(children.at(i).nodeName()); earned && children.at(i).hasChildNodes())
            *earned = Xml::firstChildValue(children.at(i)) == QLatin1String("True");
    }
    QStringList ids;
    for (const QString& id : Achievements::ids()) {
        if (*flags.flag(id))
            ids.append(id);
    }
    return ids;
}

// An achievements file as it stood before the next achievement: its bytes, and the ids it
// holds when it matched the stored check value (none when it did not).
struct Before {
    bool exists = false;
    QByteArray bytes;
    bool matched = false;
    QStringList earned;
};

Before before(const QString& path, qint32 stored)
{
    Before file;
    file.exists = QFile::exists(path);
    if (!file.exists)
        return file;
    file.bytes = contents(path);
    try {
        file.matched = checkValue(Xml::toText(Xml::parse(file.bytes)) + profile) == stored;
        file.earned = file.matched ? earnedIn(file.bytes) : QStringList();
    } catch (const XmlException&) {
    }
    return file;
}

// A pair that the store saved, or a save of it stopped before its new check value was
// stored (bit 4 of the first byte), is damaged on one side: the rest of the input
// replaces the achievements file (0 in the low bits), the check-value file (1) or the
// file kept by the unfinished save (2); 3 damages nothing. The next achievement must be
// saved as a pair that loads, carrying every achievement of the file that matched; when
// none matched, each achievements file must still be kept byte for byte.
QString achievementsPair(const QByteArray& input)
{
    const QString path = profilePath(Folders::achievementsFile);
    const QString previous = path + Achievements::previousEnding;
    // The pair as the store saves it, made once: the same for every input.
    static const std::map<QString, QByteArray> pair = [] {
        resetGame();
        Achievements().triggerAchievement(QStringLiteral("god"));
        Achievements().triggerAchievement(QStringLiteral("peg4"));
        std::map<QString, QByteArray> files;
        for (const Folders::DataFile* file : {&Folders::achievementsFile, &Folders::checkValuesFile})
            files[profilePath(*file)] = contents(profilePath(*file));
        return files;
    }();
    resetGame();
    for (const auto& [file, bytes] : pair)
        put(file, bytes);
    const char how = input.isEmpty() ? 3 : input[0];
    if (how & 4) {
        QFile::copy(path, previous);
        put(path, contents(path).replace("<score28>False", "<score28>True"));
    }
    const QString damaged[] = {path, profilePath(Folders::checkValuesFile), previous};
    if ((how & 3) != 3)
        put(damaged[how & 3], input.mid(1));

    const qint32 stored = g::LoadHash(Achievements::checkKey);
    const Before current = before(path, stored);
    const Before kept = before(previous, stored);
    Achievements().triggerAchievement(QStringLiteral("run7"));
    Achievements reloaded;
    if (!reloaded.loadAchievements() || !reloaded.ib_run7)
        return QStringLiteral("the next achievement was not saved as a pair that loads");
    const Before& counted = current.matched ? current : kept;
    if (counted.matched) {
        for (const QString& id : counted.earned) {
            if (!*reloaded.flag(id))
                return QStringLiteral("achievement %1, verified before, is lost").arg(id);
        }
        return QString();
    }
    for (const Before* file : {&current, &kept}) {
        if (file->exists && !heldInFolder(file->bytes))
            return QStringLiteral("an achievements file that could not be verified is gone:\n") + QString::fromUtf8(file->bytes);
    }
    return QString();
}

// Both properties, on every input.
QString achievements(const QByteArray& input)
{
    const QString problem = achievementsRead(input);
    return problem.isEmpty() ? achievementsPair(input) : problem;
}

} // namespace

const std::vector<Target>& targets()
{
    static const std::vector<Target> all = {
        {"xml", xml},           {"settings", settings}, {"checkvalues", checkValues},
        {"records", records},   {"averages", averages}, {"achievements", achievements},
    };
    return all;
}

void prepare()
{
    MsgBox::automate();
    Achievements::announcer = nullptr;
    g::q = std::make_shared<QueuedSound>();
}

} // namespace FuzzChecks
