#include "tools/fuzz/FuzzChecks.h"

#include "app/CheckValue.h"
#include "app/QueuedSound.h"
#include "app/g.h"
#include "extras/Achievements.h"
#include "platform/Exceptions.h"
#include "platform/Folders.h"
#include "platform/MsgBox.h"
#include "platform/Xml.h"
#include "records/StandingsConnection.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStandardPaths>

namespace FuzzChecks {

namespace {

const QString profile = QStringLiteral("Ann");

QString settingsPath()
{
    return Folders::preferencesFolder() + QStringLiteral("/Zandrel.xml");
}

QString profilePath(const char* fileName)
{
    return Folders::profileFilePath(profile, QLatin1String(fileName));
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
    g::playerProfile = profile;
    g::playerProfiles.clear();
    g::computerAbility = g::strengthProfessor;
    g::sumDesired15 = 15;
    g::sumDesired31 = 31;
    g::random15 = g::random31 = g::cardSwap = g::pegFlushes = false;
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
    g::SaveHash(QStringLiteral("records"), 1);
    const QStringList outside = filesOutsidePreferences();
    return outside.isEmpty() ? QString() : QStringLiteral("written outside the preferences folder: ") + outside.join(u' ');
}

// A value stored reads back, the rewritten file keeps every other pair, and a second
// store of the same value writes the same file.
QString checkValues(const QByteArray& input)
{
    resetGame();
    put(profilePath("hashs.xml"), input);
    g::SaveHash(QStringLiteral("averages"), 12345);
    const QByteArray first = contents(profilePath("hashs.xml"));
    if (g::LoadHash(QStringLiteral("averages")) != 12345)
        return QStringLiteral("a stored value does not read back:\n") + QString::fromUtf8(first);
    g::SaveHash(QStringLiteral("averages"), 12345);
    return sameBytes("the check-value file", first, contents(profilePath("hashs.xml")));
}

// A records file written after loading the input loads into the same figures: one more
// game counted on each store writes the same file.
QString records(const QByteArray& input)
{
    resetGame();
    put(profilePath("Record.xml"), input);
    StandingsConnection loaded;
    loaded.loadRecords();
    loaded.writeRecord(1);
    StandingsConnection reloaded;
    reloaded.loadRecords();
    reloaded.writeRecord(-2);
    const QByteArray fromReloaded = contents(profilePath("Record.xml"));
    loaded.writeRecord(-2);
    return sameBytes("the records file", fromReloaded, contents(profilePath("Record.xml")));
}

// An averages file the store may write, written with one more score, reloads into a
// store that may write it again, and writes the same file.
QString averages(const QByteArray& input)
{
    resetGame();
    put(profilePath("Averages.xml"), input);
    StandingsConnection loaded;
    loaded.loadAverages();
    if (!loaded.okToWriteAverages)
        return QString();
    loaded.ii_dnph += 7;
    loaded.ii_dnphCount += 1;
    loaded.writeAverages();
    const QByteArray first = contents(profilePath("Averages.xml"));
    StandingsConnection reloaded;
    reloaded.loadAverages();
    if (!reloaded.okToWriteAverages)
        return QStringLiteral("the written averages file may not be written again:\n") + QString::fromUtf8(first);
    reloaded.writeAverages();
    return sameBytes("the averages file", first, contents(profilePath("Averages.xml")));
}

// The input gets its true check value, so the flags are read; the file written from them
// then loads as matching, into the same flags.
QString achievements(const QByteArray& input)
{
    resetGame();
    put(profilePath("Achievements.xml"), input);
    try {
        g::SaveHash(QStringLiteral("achievements"), checkValue(Xml::toText(Xml::parse(input)) + profile));
    } catch (const XmlException&) {
    }
    Achievements loaded;
    loaded.loadAchievements();
    loaded.saveAchievements();
    const QByteArray first = contents(profilePath("Achievements.xml"));
    Achievements reloaded;
    if (!reloaded.loadAchievements())
        return QStringLiteral("the written achievements file does not load:\n") + QString::fromUtf8(first);
    for (const QString& id : Achievements::ids()) {
        if (*loaded.flag(id) != *reloaded.flag(id))
            return QStringLiteral("achievement %1 reads back changed").arg(id);
    }
    reloaded.saveAchievements();
    return sameBytes("the achievements file", first, contents(profilePath("Achievements.xml")));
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
