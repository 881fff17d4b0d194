// The achievements file, "Zandrel" + profile + "Achievements.xml": under root, one
// element per achievement holding "True" or "False". Its check value covers the
// document's text followed by the profile name.

#include "extras/Achievements.h"

#include "app/CheckValue.h"
#include "app/HashFile.h"
#include "app/Logger.h"
#include "app/g.h"
#include "platform/Exceptions.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/MsgBox.h"
#include "platform/Xml.h"

#include <optional>

namespace {

struct Entry {
    const char* id;
    bool Achievements::*flag;
};

// File order.
const Entry entries[] = {
    {"prof6", &Achievements::ib_prof6},         {"god", &Achievements::ib_god},
    {"cribFlush", &Achievements::ib_cribFlush}, {"run7", &Achievements::ib_run7},
    {"flush7", &Achievements::ib_flush7},       {"peg4", &Achievements::ib_peg4},
    {"score28", &Achievements::ib_score28},     {"score37", &Achievements::ib_score37},
    {"easterEgg", &Achievements::ib_easterEgg}, {"score24", &Achievements::ib_score24},
    {"score19", &Achievements::ib_score19},
};

const QString checkKey = QStringLiteral("achievements");

QString achievementsPath(const QString& profile)
{
    return Folders::dataFilePath(Folders::achievementsFile, profile);
}

// The achievements file as it was before the save under way. It stays until the new
// check value is stored, so that should the save never end (a crash, a full disk), the
// stored value still describes a file on disk.
QString previousPath(const QString& profile)
{
    return achievementsPath(profile) + QStringLiteral(".prev");
}

qint32 documentCheckValue(const QDomDocument& doc, const QString& profile)
{
    return checkValue(Xml::toText(doc) + profile);
}

bool matchesCheckValue(const QDomDocument& doc, const QString& profile)
{
    const qint32 stored = g::LoadHash(checkKey, profile);
    const qint32 computed = documentCheckValue(doc, profile);
    if (stored == computed)
        return true;
    mainLog(QStringLiteral("Hash for achievement for ") + profile
            + QStringLiteral(" is not valid.  Can't load achievements."));
    mainLog(QStringLiteral("Hash in the hash file is ") + QString::number(stored)
            + QStringLiteral(".  Computed hash of the Achievement xml file is ") + QString::number(computed));
    return false;
}

// The file's document when the file is there and holds one of the stored check value. A
// damaged file does not match; one that cannot be read raises NilObjectException, since
// what it holds is not known.
std::optional<QDomDocument> matchingDocument(const QString& path, const QString& profile, qint32 stored)
{
    if (!Files::exists(path))
        return std::nullopt;
    try {
        QDomDocument doc = Xml::load(path);
        if (documentCheckValue(doc, profile) == stored)
            return doc;
    } catch (const XmlException&) {
    }
    return std::nullopt;
}

// The previous file of a save that did not get as far as storing its check value.
std::optional<QDomDocument> keptByUnfinishedSave(const QString& profile)
{
    const QString path = previousPath(profile);
    if (!Files::exists(path))
        return std::nullopt;
    try {
        std::optional<QDomDocument> doc = matchingDocument(path, profile, g::LoadHash(checkKey, profile));
        if (doc)
            mainLog(QStringLiteral("Loaded the achievements from ") + path + QStringLiteral(", kept by a save that did not finish."));
        return doc;
    } catch (const NilObjectException&) {
    }
    return std::nullopt;
}

// The profile's achievements file when it matches its check value, else the one kept by
// an unfinished save. A file that is not XML is set aside, with its notice.
std::optional<QDomDocument> verifiedDocument(const QString& profile)
{
    const QString path = achievementsPath(profile);
    if (Files::exists(path)) {
        try {
            const QDomDocument doc = Xml::load(path);
            if (matchesCheckValue(doc, profile))
                return doc;
        } catch (const XmlException&) {
            mainLog(QStringLiteral("An XML exception occured in LoadAvchievements(), path ") + path);
            MsgBox::notice(QStringLiteral("Unable to load achievement.  It appears that the achievement's file for ")
                           + profile
                           + QStringLiteral(" is corrupt and had to be deleted (after backup).  Please contact developer."));
            Files::backUpAndDelete(path);
        }
    }
    return keptByUnfinishedSave(profile);
}

// An achievements file that does not match its check value counts for nothing, but it
// may hold what the player earned before the check-value file was damaged: it is set
// aside, never written over, and the player is told where it went.
void setAsideUnverified(const QString& path)
{
    if (!Files::exists(path))
        return;
    const QString backup = Files::backUpAndDelete(path);
    if (backup.isEmpty())
        throw NilObjectException("cannot set aside " + path.toStdString());
    mainLog(QStringLiteral("The achievements in ") + path
            + QStringLiteral(" do not match their check value; set aside as ") + backup);
    MsgBox::notice(QStringLiteral("Your achievements in ") + path
                   + QStringLiteral(" could not be verified, so they no longer count.  The file has been kept as ")
                   + backup + QStringLiteral("."));
}

// Readies the disk for a new achievements file: the current file, when it matches the
// stored check value, becomes the previous file. True when the previous file then
// matches the stored value, so that the save can be undone by putting it back.
bool keepMatchingFile(const QString& profile)
{
    const QString path = achievementsPath(profile);
    const QString previous = previousPath(profile);
    const std::optional<qint32> stored = g::ReadHash(checkKey, profile);
    if (!stored)
        throw NilObjectException("the check value of " + path.toStdString() + " cannot be read");
    if (matchingDocument(path, profile, *stored)) {
        if (!Files::moveOver(path, previous))
            throw NilObjectException("cannot keep " + path.toStdString());
        return true;
    }
    // A current file that does not match beside a previous one that does is the new
    // file of a save that did not finish: the previous file is what counts.
    if (matchingDocument(previous, profile, *stored))
        return true;
    setAsideUnverified(path);
    setAsideUnverified(previous);
    return false;
}

// Stores the check value of the new file and reads it back.
void storeCheckValue(qint32 value, const QString& path)
{
    g::SaveHash(checkKey, value);
    if (g::ReadHash(checkKey, g::playerProfile) != value)
        throw NilObjectException("the check value of " + path.toStdString() + " was not stored");
}

} // namespace

QStringList Achievements::ids()
{
    QStringList all;
    for (const Entry& e : entries)
        all.append(QLatin1String(e.id));
    return all;
}

bool* Achievements::flag(const QString& id)
{
    for (const Entry& e : entries) {
        if (id == QLatin1String(e.id))
            return &(this->*e.flag);
    }
    return nullptr;
}

bool Achievements::loadAchievements(const QString& profile)
{
    const QString path = achievementsPath(profile);
    ii_achievementCount = 0;
    try {
        const std::optional<QDomDocument> doc = verifiedDocument(profile);
        if (!doc)
            return false;
        const QDomNodeList children = doc->documentElement().childNodes();
        for (int i = 0; i < children.size(); ++i) {
            bool* earned = flag(children.at(i).nodeName());
            if (!earned)
                continue;
            if (!children.at(i).hasChildNodes())
                throw NilObjectException("achievement without a value");
            *earned = Xml::firstChildValue(children.at(i)) == QLatin1String("True");
            ii_achievementCount += *earned ? 1 : 0;
        }
        return true;
    } catch (const NilObjectException&) {
        mainLog(QStringLiteral("A Nil object exception occurred in LoadAvchievements(), path ") + path);
        MsgBox::notice(QStringLiteral("Unable to load achievement due to an nil object exception.  Please contact developer."));
    }
    return false;
}

bool Achievements::loadAchievements()
{
    return loadAchievements(g::playerProfile);
}

// The pair of the achievements file and its check value matches at every moment: the
// file that matched stays as the previous file until the new value is stored, and a
// save that fails puts it back. With no file that matched, nothing earned is on disk to
// keep, so the value goes first: a save stopped between the two then leaves no file,
// rather than one that fails its check and would be set aside as unverified.
void Achievements::saveAchievements()
{
    const QString path = achievementsPath(g::playerProfile);
    try {
        QDomDocument doc = Xml::newDocument();
        for (const Entry& e : entries) {
            Xml::appendTextElement(doc, doc.documentElement(), QLatin1String(e.id),
                                   this->*e.flag ? QStringLiteral("True") : QStringLiteral("False"));
        }
        const qint32 value = documentCheckValue(doc, g::playerProfile);
        const bool previousMatches = keepMatchingFile(g::playerProfile);
        try {
            if (previousMatches) {
                Xml::save(doc, path);
                storeCheckValue(value, path);
            } else {
                storeCheckValue(value, path);
                Xml::save(doc, path);
            }
        } catch (const NilObjectException&) {
            if (previousMatches)
                Files::moveOver(previousPath(g::playerProfile), path);
            else
                Files::remove(path);
            throw;
        }
        Files::remove(previousPath(g::playerProfile));
    } catch (const XmlException&) {
        mainLog(QStringLiteral("An XML exception occured in SaveAvchievements(), path ") + path);
        MsgBox::notice(QStringLiteral("Unable to save achievement due to an XML exception.  Please contact developer."));
    } catch (const NilObjectException&) {
        mainLog(QStringLiteral("A Nil object exception occurred in SaveAvchievements(), path ") + path);
        MsgBox::notice(QStringLiteral("Unable to save achievement due to an nil object exception.  Please contact developer."));
    }
}

void Achievements::triggerAchievement(const QString& id)
{
    loadAchievements();
    bool* earned = flag(id);
    const bool isNew = earned && !*earned;
    if (isNew)
        *earned = true;
    saveAchievements();
    if (isNew)
        ++ii_achievementCount;
    if ((id != QLatin1String("score24") || isNew) && announcer)
        announcer(id, *this, isNew);
}
