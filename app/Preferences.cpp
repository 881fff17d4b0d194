// The settings file, "Zandrel.xml" in the preferences folder: one element per setting
// under root, read once at start-up and rewritten whole on every change.

#include "app/Preferences.h"

#include "app/DamagedFile.h"
#include "app/Logger.h"
#include "app/ProfileName.h"
#include "app/QueuedSound.h"
#include "app/g.h"
#include "platform/Exceptions.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/MsgBox.h"
#include "platform/Text.h"
#include "platform/Xml.h"

#include <variant>

namespace {

// The lambdas of a visit of a setting's place, one for each kind of place.
template <class... Lambdas>
struct Overloaded : Lambdas... {
    using Lambdas::operator()...;
};
// Spelled out for compilers that deduce no aggregate's arguments (clang 14).
template <class... Lambdas>
Overloaded(Lambdas...) -> Overloaded<Lambdas...>;

QueuedSound& queue()
{
    if (!g::q)
        throw NilObjectException("no sound queue");
    return *g::q;
}

// The value a setting's place names: a member of module g's values or of the sound queue.
template <class T>
T& valueAt(T g::Values::*place)
{
    return g::values.*place;
}

int& valueAt(int g::SoundSettings::*place)
{
    return queue().settings.*place;
}

QString settingsPath()
{
    return Folders::dataFilePath(Folders::settingsFile);
}

// A marker element of the list gives nothing; a name is the text node after it. A
// name is taken as a typed one is: one that cannot name the profile's files (a
// hand-edited file may hold any text) gives nothing either.
QString profileName(const QDomNode& node)
{
    return ProfileName::kept(node.isText() ? node.nodeValue() : Xml::firstChildValue(node));
}

void readProfiles(const QDomNode& profiles)
{
    const QDomNodeList children = profiles.childNodes();
    for (int i = 0; i < children.size(); ++i) {
        const QString name = profileName(children.at(i));
        if (!name.isEmpty())
            g::playerProfiles.append(name);
    }
}

void readValue(const g::Setting& setting, int& number, const QDomNode& node)
{
    number = setting.range(Text::toInt32(Xml::firstChildValue(node)));
}

void readValue(const g::Setting&, bool& flag, const QDomNode& node)
{
    flag = Xml::firstChildValue(node).compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
}

void readSetting(const g::Setting& setting, const QDomNode& node)
{
    std::visit(Overloaded{
                   [&](g::CurrentProfile) {
                       if (const QString name = ProfileName::kept(Xml::firstChildValue(node)); !name.isEmpty())
                           g::playerProfile = name;
                   },
                   [&](g::ProfileList) { readProfiles(node); },
                   [&](auto place) { readValue(setting, valueAt(place), node); },
               },
               setting.place);
}

void readFile(const QString& path)
{
    const QDomDocument doc = Xml::load(path);
    const QDomNodeList children = doc.documentElement().childNodes();
    for (int i = 0; i < children.size(); ++i) {
        const QDomNode child = children.at(i);
        for (const g::Setting& setting : g::settings) {
            if (child.nodeName() == QLatin1String(setting.element))
                readSetting(setting, child);
        }
    }
    // Names that this file system takes for one are one profile.
    const ProfileName::Profiles kept = ProfileName::keptApart({g::playerProfiles, g::playerProfile});
    g::playerProfiles = kept.names;
    g::playerProfile = kept.current;
}

// The log window's place, size and text size, each 0 (none stored) or, with onlyZeros
// false, each whatever it holds, become the values that stand in for 0.
void setWindowDefaults(bool onlyZeros)
{
    for (const g::Setting& setting : g::settings) {
        if (setting.zeroStandsFor == 0)
            continue;
        int& value = valueAt(std::get<int g::Values::*>(setting.place));
        if (!onlyZeros || value == 0)
            value = setting.zeroStandsFor;
    }
}

void setOpponentProfile()
{
    if (g::computerAbility >= g::strengthNovice && g::computerAbility <= g::strengthGod)
        g::opponentProfile = QString::fromLatin1(g::opponentNames[g::computerAbility]);
}

QString valueText(int number)
{
    return QString::number(number);
}

QString valueText(bool flag)
{
    return flag ? QStringLiteral("True") : QStringLiteral("False");
}

void writeProfiles(QDomDocument& doc, QDomElement& profiles)
{
    for (int i = 0; i < g::playerProfiles.size(); ++i) {
        profiles.appendChild(doc.createElement(QStringLiteral("profile") + QString::number(i)));
        profiles.appendChild(Xml::textNode(doc, g::playerProfiles[i]));
    }
}

void writeSetting(QDomDocument& doc, QDomElement& root, const g::Setting& setting)
{
    const QString element = QLatin1String(setting.element);
    std::visit(Overloaded{
                   [&](g::CurrentProfile) { Xml::appendTextElement(doc, root, element, g::playerProfile); },
                   [&](g::ProfileList) {
                       QDomElement profiles = doc.createElement(element);
                       writeProfiles(doc, profiles);
                       root.appendChild(profiles);
                   },
                   [&](auto place) { Xml::appendTextElement(doc, root, element, valueText(valueAt(place))); },
               },
               setting.place);
}

void writeFile(const QString& path)
{
    QDomDocument doc = Xml::newDocument();
    QDomElement root = doc.documentElement();
    for (const g::Setting& setting : g::settings)
        writeSetting(doc, root, setting);
    Xml::save(doc, path);
}

// The notice of a settings file that is not XML, which is set aside: it tells the player
// why his settings are gone, at each start until he answers it.
QString damagedNotice()
{
    return QStringLiteral("It seems the preferences is corrupt and had to be deleted (after being backed up).  "
                          "Your profiles' records still exist, so if you reenter them with the exact names, "
                          "the data should be intact.");
}

// The settings read from the file at path, or, where it is missing, the first start's.
void readStored(const QString& path)
{
    if (Files::exists(path))
        readFile(path);
    if (g::progressWidth == 0 && g::progressHeight == 0)
        g::showProgress = true;
    setWindowDefaults(true);
}

// A settings file that is there but cannot be read would otherwise pass for a first
// start: the player is asked his name again and never learns why. The file is not
// written while this run lasts (Files keeps it unread), since it holds his profile list.
void tellSettingsUnread(const Files::Failure& failure)
{
    MsgBox::notice(QStringLiteral("Your settings could not be read from the file ") + failure.path()
                   + QStringLiteral(" (") + failure.reason()
                   + QStringLiteral(").  You can play on, but settings are not kept while the file cannot be read."));
}

} // namespace

namespace g {

void LoadPreferences()
{
    const QString path = settingsPath();
    try {
        playerProfiles.clear();
        queue().settings = startValues<SoundSettings>();
        // The start after one whose notice was not answered starts as that one did.
        if (tellOwedNotice(path, damagedNotice()))
            setWindowDefaults(false);
        else
            readStored(path);
    } catch (const XmlException&) {
        setWindowDefaults(false);
        mainLog(QStringLiteral("An XML exception occured in g.LoadPreferences(), path ") + path);
        mainLog(QStringLiteral("The preferences file is corrupt and had to be deleted.  "));
        setAsideDamagedOwingNotice(path, damagedNotice());
    } catch (const NilObjectException& e) {
        setWindowDefaults(false);
        mainLog(QStringLiteral("A Nil object exception occurred in g.LoadPreferences(), path ") + path);
        if (const auto* failure = dynamic_cast<const Files::Failure*>(&e))
            tellSettingsUnread(*failure);
    }
    setOpponentProfile();
}

void SavePreferences()
{
    const QString path = settingsPath();
    try {
        writeFile(path);
    } catch (const XmlException&) {
        mainLog(QStringLiteral("An XML exception occured in g.SavePreferences(), path ") + path);
        MsgBox::notice(QStringLiteral(
            "Unable to save preferences due to an XML exception.  Please contact developer."));
    } catch (const NilObjectException&) {
        mainLog(QStringLiteral("A Nil object exception occurred in g.SavePreferences(), path ") + path);
        // A file the load could not read is never written, and the player heard so then.
        if (!Files::unread(path))
            MsgBox::notice(QStringLiteral(
                "Unable to save preferences due to an nil object exception.  Please contact developer."));
    }
}

} // namespace g
