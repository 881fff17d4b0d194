// The achievements file, "Zandrel" + profile + "Achievements.xml": under root, one
// element per achievement holding "True" or "False". Its check value covers the
// document's text followed by the profile name.

#include "extras/Achievements.h"

#include "app/CheckValue.h"
#include "app/Logger.h"
#include "app/g.h"
#include "platform/Exceptions.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/MsgBox.h"
#include "platform/Xml.h"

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

QString achievementsPath(const QString& profile)
{
    return Folders::profileFilePath(profile, QStringLiteral("Achievements.xml"));
}

qint32 documentCheckValue(const QDomDocument& doc, const QString& profile)
{
    return checkValue(Xml::toText(doc) + profile);
}

bool matchesCheckValue(const QDomDocument& doc, const QString& profile)
{
    const qint32 stored = g::LoadHash(QStringLiteral("achievements"), profile);
    const qint32 computed = documentCheckValue(doc, profile);
    if (stored == computed)
        return true;
    mainLog(QStringLiteral("Hash for achievement for ") + profile
            + QStringLiteral(" is not valid.  Can't load achievements."));
    mainLog(QStringLiteral("Hash in the hash file is ") + QString::number(stored)
            + QStringLiteral(".  Computed hash of the Achievement xml file is ") + QString::number(computed));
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

bool Achievements::loadAchievements(const QString& profile)
{
    const QString path = achievementsPath(profile);
    ii_achievementCount = 0;
    if (!Files::exists(path))
        return false;
    try {
        const QDomDocument doc = Xml::load(path);
        if (!matchesCheckValue(doc, profile))
            return false;
        const QDomNodeList children = doc.documentElement().childNodes();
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
    } catch (const XmlException&) {
        mainLog(QStringLiteral("An XML exception occured in LoadAvchievements(), path ") + path);
        MsgBox::notice(QStringLiteral("Unable to load achievement.  It appears that the achievement's file for ")
                       + profile
                       + QStringLiteral(" is corrupt and had to be deleted (after backup).  Please contact developer."));
        Files::backUpAndDelete(path, Files::OlderBackup::Keep);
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

void Achievements::saveAchievements()
{
    const QString path = achievementsPath(g::playerProfile);
    try {
        QDomDocument doc = Xml::newDocument();
        for (const Entry& e : entries) {
            Xml::appendTextElement(doc, doc.documentElement(), QLatin1String(e.id),
                                   this->*e.flag ? QStringLiteral("True") : QStringLiteral("False"));
        }
        Xml::save(doc, path);
        g::SaveHash(QStringLiteral("achievements"), documentCheckValue(doc, g::playerProfile));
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
