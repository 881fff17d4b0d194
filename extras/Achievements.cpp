// The achievements file, "Zandrel" + profile + "Achievements.xml": under root, one
// element per achievement holding "True" or "False". Its check value covers the
// document's text followed by the profile name.

#include "extras/Achievements.h"

#include "app/CheckValue.h"
#include "app/DamagedFile.h"
#include "app/HashFile.h"
#include "app/Logger.h"
#include "app/g.h"
#include "platform/Exceptions.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/MsgBox.h"
#include "platform/RunValue.h"
#include "platform/Xml.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <cerrno>
#include <cstring>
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

// A link in place of the achievements file names the file that is read and written, and
// the files a save keeps beside it lie beside that file.
QString achievementsPath(const QString& profile)
{
    return Files::linkedFile(Folders::dataFilePath(Folders::achievementsFile, profile));
}

// The achievements file as it was before the save under way. It stays until the new
// check value is stored, so that should the save never end (a crash, a full disk), the
// stored value still describes a file on disk.
QString previousPath(const QString& profile)
{
    return achievementsPath(profile) + Achievements::previousEnding;
}

// Failures the player has been told of in this run, by their text. A load that meets
// one again (a file that cannot be read stays so) only logs it: the trigger and then its
// window load the file, and each trigger loads it anew. A save that fails is told every
// time, since its achievement is then not kept. A save that succeeds forgets them.
QSet<QString>& toldFailures()
{
    static RunValue<QSet<QString>> told;
    return *told;
}

QString failureText(const NilObjectException& failure)
{
    return QString::fromStdString(failure.what());
}

void tellOnce(const NilObjectException& failure, const QString& notice)
{
    if (toldFailures().contains(failureText(failure)))
        return;
    toldFailures().insert(failureText(failure));
    MsgBox::notice(notice);
}

NilObjectException notStored(const QString& path)
{
    return NilObjectException("the check value of " + path.toStdString() + " was not stored");
}

qint32 documentCheckValue(const QDomDocument& doc, const QString& profile)
{
    return checkValue(Xml::toText(doc) + profile);
}

// The stored check value, 0 when there is none. A check-value file that cannot be read
// raises NilObjectException: every file would otherwise look unverified.
qint32 storedCheckValue(const QString& profile)
{
    const std::optional<qint32> stored = g::ReadHash(Achievements::checkKey, profile);
    if (!stored)
        throw NilObjectException("cannot read the check value of the achievements of " + profile.toStdString());
    return *stored;
}

bool matchesCheckValue(const QDomDocument& doc, const QString& profile)
{
    const qint32 stored = storedCheckValue(profile);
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
// Anything but a regular file there is none of the game's and is passed over.
std::optional<QDomDocument> keptDocument(const QString& profile, qint32 stored)
{
    const QString path = previousPath(profile);
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    return matchingDocument(path, profile, stored);
}

std::optional<QDomDocument> keptByUnfinishedSave(const QString& profile)
{
    if (!Files::exists(previousPath(profile)))
        return std::nullopt;
    const qint32 stored = storedCheckValue(profile);
    try {
        std::optional<QDomDocument> doc = keptDocument(profile, stored);
        if (doc)
            mainLog(QStringLiteral("Loaded the achievements from ") + previousPath(profile)
                    + QStringLiteral(", kept by a save that did not finish."));
        return doc;
    } catch (const NilObjectException&) {
        // The next save reads it again, and stops when it still cannot.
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
            setAsideDamaged(path, QStringLiteral("Unable to load achievement.  It appears that the achievement's file for ")
                                      + profile
                                      + QStringLiteral(" is corrupt and had to be deleted (after backup).  Please contact developer."));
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
    const Files::SetAside setAside = Files::backUpAndDelete(path);
    if (setAside.backup.isEmpty())
        throw Files::notSetAside(path, setAside.reason);
    mainLog(QStringLiteral("The achievements in ") + path
            + QStringLiteral(" do not match their check value; set aside as ") + setAside.backup);
    MsgBox::notice(QStringLiteral("Your achievements in ") + path
                   + QStringLiteral(" could not be verified, so they no longer count.  The file has been kept as ")
                   + setAside.backup + QStringLiteral("."));
}

// Whatever is at the previous file's path and is not a save's own previous file (a
// leftover that does not match, a folder) is set aside among the copies of the
// achievements file, without a word: the player never made it. An empty folder holds
// nothing and is only removed.
void setAsideLeftover(const QString& profile)
{
    const QString previous = previousPath(profile);
    if (!QFileInfo::exists(previous) || QDir().rmdir(previous))
        return;
    const Files::SetAside setAside = Files::backUpAndDelete(previous, achievementsPath(profile));
    if (setAside.backup.isEmpty())
        throw Files::notSetAside(previous, setAside.reason);
    mainLog(QStringLiteral("Set aside ") + previous + QStringLiteral(", left by an earlier save, as ") + setAside.backup);
}

// Readies the disk for a new achievements file and returns the document that the
// stored check value describes, which the new file must keep: the current file, moved
// to the previous file's place, or the previous file of a save that did not finish. No
// document when neither matches; both are then set aside. A file that cannot be read,
// or that may not be replaced, stops the save.
std::optional<QDomDocument> keepMatchingFile(const QString& profile)
{
    const QString path = achievementsPath(profile);
    const qint32 stored = storedCheckValue(profile);
    std::optional<QDomDocument> current = matchingDocument(path, profile, stored);
    Files::checkReplaceable(path);
    if (current) {
        if (!QFileInfo(previousPath(profile)).isFile())
            setAsideLeftover(profile);
        if (!Files::moveOver(path, previousPath(profile)))
            throw Files::Failure(QStringLiteral("cannot keep"), path, QString::fromLocal8Bit(std::strerror(errno)));
        return current;
    }
    // A current file that does not match beside a previous one that does is the new
    // file of a save that did not finish: the previous file is what counts.
    if (std::optional<QDomDocument> kept = keptDocument(profile, stored))
        return kept;
    // The player's own file goes last: where the names leave one copy, it is his.
    setAsideLeftover(profile);
    setAsideUnverified(path);
    return std::nullopt;
}

// How far a save whose previous file matched got: the new file in place, and its check
// value stored and on the disk.
enum class Reached { nothing, file, pair };

// Ends a save whose previous file matched so that, whatever step failed, the pair left
// checks. With the new pair in place, the previous file goes; with no new file, or the
// old value still stored, the previous file comes back. The new value in place but not
// known to be on the disk (its folder's sync failed: a power cut may bring back the old
// one), or a value that cannot be read, leaves both files, and the next load or save
// takes the one that matches. True when the new pair stands.
bool settleSave(const QString& profile, qint32 value, Reached reached)
{
    const QString previous = previousPath(profile);
    if (reached == Reached::pair) {
        Files::remove(previous);
        return true;
    }
    if (reached == Reached::file) {
        const std::optional<qint32> stored = g::ReadHash(Achievements::checkKey, profile);
        if (!stored || *stored == value)
            return false;
    }
    Files::moveOver(previous, achievementsPath(profile));
    return false;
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

void Achievements::keepEarned(const QDomDocument& replaced)
{
    heldByReplacedFile.clear();
    const QDomNodeList children = replaced.documentElement().childNodes();
    for (int i = 0; i < children.size(); ++i) {
        bool* earned = flag(children.at(i).nodeName());
        if (!earned || Xml::firstChildValue(children.at(i)) != QLatin1String("True"))
            continue;
        heldByReplacedFile.append(children.at(i).nodeName());
        if (!*earned)
            ++ii_achievementCount;
        *earned = true;
    }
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
                throw NilObjectException("achievement without a value in " + path.toStdString());
            *earned = Xml::firstChildValue(children.at(i)) == QLatin1String("True");
            ii_achievementCount += *earned ? 1 : 0;
        }
        return true;
    } catch (const NilObjectException& failure) {
        mainLog(QStringLiteral("A Nil object exception occurred in LoadAvchievements(), path ") + path);
        tellOnce(failure, QStringLiteral("Unable to load achievement due to an nil object exception.  Please contact developer."));
    }
    return false;
}

bool Achievements::loadAchievements()
{
    return loadAchievements(g::playerProfile);
}

// The pair of the achievements file and its check value matches at every moment: the
// file that matched stays as the previous file until the new value is stored, and a
// save that fails leaves the pair that the stored value describes. With no file that
// matched, nothing earned is on disk to keep, so the value goes first: a save stopped
// between the two then leaves no file, rather than one that fails its check and would
// be set aside as unverified. Each step relies on the one before being on the disk, so
// the folders are synced at once, also within a show's or a game's gathered syncs.
void Achievements::saveAchievements()
{
    const QString& profile = g::playerProfile;
    const QString path = achievementsPath(profile);
    heldByReplacedFile.clear();
    saveFailed = false;
    const Files::FolderSyncsAtOnce synced;
    try {
        const std::optional<QDomDocument> replaced = keepMatchingFile(profile);
        if (replaced)
            keepEarned(*replaced);
        QDomDocument doc = Xml::newDocument();
        for (const Entry& e : entries) {
            Xml::appendTextElement(doc, doc.documentElement(), QLatin1String(e.id),
                                   this->*e.flag ? QStringLiteral("True") : QStringLiteral("False"));
        }
        const qint32 value = documentCheckValue(doc, profile);
        if (replaced) {
            Reached reached = Reached::nothing;
            try {
                Xml::save(doc, path);
                reached = Reached::file;
                if (g::SaveHash(Achievements::checkKey, value))
                    reached = Reached::pair;
            } catch (const NilObjectException&) {
                settleSave(profile, value, reached);
                throw;
            }
            if (!settleSave(profile, value, reached))
                throw notStored(path);
        } else {
            if (!g::SaveHash(Achievements::checkKey, value))
                throw notStored(path);
            try {
                Xml::save(doc, path);
            } catch (const NilObjectException&) {
                Files::remove(path);
                throw;
            }
        }
        toldFailures().clear();
        return;
    } catch (const XmlException&) {
        mainLog(QStringLiteral("An XML exception occured in SaveAvchievements(), path ") + path);
        MsgBox::notice(QStringLiteral("Unable to save achievement due to an XML exception.  Please contact developer."));
    } catch (const NilObjectException& failure) {
        mainLog(QStringLiteral("A Nil object exception occurred in SaveAvchievements(), path ") + path);
        toldFailures().insert(failureText(failure));
        MsgBox::notice(QStringLiteral("Unable to save achievement due to an nil object exception.  Please contact developer."));
    }
    saveFailed = true;
}

void Achievements::triggerAchievement(const QString& id)
{
    loadAchievements();
    bool* earned = flag(id);
    const bool counted = earned && *earned;
    if (earned)
        *earned = true;
    saveAchievements();
    // A load that failed counted nothing: the flag is new to this store's count, and new
    // to the player only when the file the save replaced did not hold it either.
    const bool isNew = earned && !counted && !heldByReplacedFile.contains(id);
    if (earned && !counted)
        ++ii_achievementCount;
    if ((id != QLatin1String("score24") || isNew) && announcer)
        announcer(id, *this, isNew);
}
