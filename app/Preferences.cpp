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

#include <algorithm>

namespace {

enum class Kind { Int, Bool, Profile, Profiles };

// How a number of the file is taken. Almost every number is taken as it stands, also one
// that no window could have stored (an older or hand-edited file): whatever reads it has
// its own rule for such a value. Two would do harm: a strength outside 0-2 leaves the opponent
// nameless, its choices at no strength and the game unrecorded, and a pegging target
// below the lowest leaves cards that fit no count, so that a count ends in a Go point
// with no card played, again and again, until the game is won on Go points alone.
int asStored(int number)
{
    return number;
}

int knownStrength(int strength)
{
    return strength >= g::strengthNovice && strength <= g::strengthGod ? strength : g::standardStrength;
}

// As the preferences window's Save floors the field.
int playablePeggingTarget(int target)
{
    return std::max(target, g::lowestPeggingTarget);
}

struct Setting {
    const char* element;
    Kind kind;
    int& (*intValue)() = nullptr;
    bool& (*boolValue)() = nullptr;
    int (*readAs)(int) = asStored;
};

QueuedSound& queue()
{
    if (!g::q)
        throw NilObjectException("no sound queue");
    return *g::q;
}

// Every setting of the file, in the order written.
const Setting settings[] = {
    {"sub15", Kind::Int, []() -> int& { return g::sumDesired15; }},
    {"sub31", Kind::Int, []() -> int& { return g::sumDesired31; }, nullptr, playablePeggingTarget},
    {"sub15lower", Kind::Int, []() -> int& { return g::sumDesired15lower; }},
    {"sub31lower", Kind::Int, []() -> int& { return g::sumDesired31lower; }, nullptr, playablePeggingTarget},
    {"sub15upper", Kind::Int, []() -> int& { return g::sumDesired15upper; }},
    {"sub31upper", Kind::Int, []() -> int& { return g::sumDesired31upper; }, nullptr, playablePeggingTarget},
    {"random15", Kind::Bool, nullptr, []() -> bool& { return g::random15; }},
    {"random31", Kind::Bool, nullptr, []() -> bool& { return g::random31; }},
    {"swap", Kind::Bool, nullptr, []() -> bool& { return g::cardSwap; }},
    {"difficulty", Kind::Int, []() -> int& { return g::computerAbility; }, nullptr, knownStrength},
    {"soundStatus", Kind::Int, []() -> int& { return queue().soundStatus; }},
    {"soundVolume", Kind::Int, []() -> int& { return queue().volume; }},
    {"profile", Kind::Profile},
    {"profiles", Kind::Profiles},
    {"progressWidth", Kind::Int, []() -> int& { return g::progressWidth; }},
    {"progressHeight", Kind::Int, []() -> int& { return g::progressHeight; }},
    {"progressTop", Kind::Int, []() -> int& { return g::progressTop; }},
    {"progressLeft", Kind::Int, []() -> int& { return g::progressLeft; }},
    {"progressFontSize", Kind::Int, []() -> int& { return g::progressFontSize; }},
    {"pegFlushes", Kind::Bool, nullptr, []() -> bool& { return g::pegFlushes; }},
    {"tableBackdrop", Kind::Int, []() -> int& { return g::tableBackdrop; }},
    {"sequence", Kind::Bool, nullptr, []() -> bool& { return g::sequence; }},
    {"showSuggest", Kind::Bool, nullptr, []() -> bool& { return g::showSuggest; }},
    {"showProgress", Kind::Bool, nullptr, []() -> bool& { return g::showProgress; }},
};

// The play-by-play window's place and size, with the value that stands in for a zero.
struct WindowDefault {
    int* value;
    int fallback;
};

const WindowDefault windowDefaults[] = {
    {&g::progressWidth, 300}, {&g::progressHeight, 300}, {&g::progressTop, g::defaultProgressTop},
    {&g::progressLeft, g::defaultProgressLeft}, {&g::progressFontSize, 14},
};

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

void readSetting(const Setting& setting, const QDomNode& node)
{
    const QString value = Xml::firstChildValue(node);
    switch (setting.kind) {
    case Kind::Int:
        setting.intValue() = setting.readAs(Text::toInt32(value));
        break;
    case Kind::Bool:
        setting.boolValue() = value.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
        break;
    case Kind::Profile:
        if (const QString name = ProfileName::kept(value); !name.isEmpty())
            g::playerProfile = name;
        break;
    case Kind::Profiles:
        readProfiles(node);
        break;
    }
}

void readFile(const QString& path)
{
    const QDomDocument doc = Xml::load(path);
    const QDomNodeList children = doc.documentElement().childNodes();
    for (int i = 0; i < children.size(); ++i) {
        const QDomNode child = children.at(i);
        for (const Setting& setting : settings) {
            if (child.nodeName() == QLatin1String(setting.element))
                readSetting(setting, child);
        }
    }
    // Names that this file system takes for one are one profile.
    const ProfileName::Profiles kept = ProfileName::keptApart({g::playerProfiles, g::playerProfile});
    g::playerProfiles = kept.names;
    g::playerProfile = kept.current;
}

void setWindowDefaults(bool onlyZeros)
{
    for (const WindowDefault& d : windowDefaults) {
        if (!onlyZeros || *d.value == 0)
            *d.value = d.fallback;
    }
}

void setOpponentProfile()
{
    if (g::computerAbility >= g::strengthNovice && g::computerAbility <= g::strengthGod)
        g::opponentProfile = QString::fromLatin1(g::opponentNames[g::computerAbility]);
}

QString settingText(const Setting& setting)
{
    if (setting.kind == Kind::Int)
        return QString::number(setting.intValue());
    if (setting.kind == Kind::Bool)
        return setting.boolValue() ? QStringLiteral("True") : QStringLiteral("False");
    return g::playerProfile;
}

void writeProfiles(QDomDocument& doc, QDomElement& profiles)
{
    for (int i = 0; i < g::playerProfiles.size(); ++i) {
        profiles.appendChild(doc.createElement(QStringLiteral("profile") + QString::number(i)));
        profiles.appendChild(Xml::textNode(doc, g::playerProfiles[i]));
    }
}

void writeFile(const QString& path)
{
    QDomDocument doc = Xml::newDocument();
    QDomElement root = doc.documentElement();
    for (const Setting& setting : settings) {
        if (setting.kind == Kind::Profiles) {
            QDomElement profiles = doc.createElement(QLatin1String(setting.element));
            writeProfiles(doc, profiles);
            root.appendChild(profiles);
        } else {
            Xml::appendTextElement(doc, root, QLatin1String(setting.element), settingText(setting));
        }
    }
    Xml::save(doc, path);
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
        queue().volume = QueuedSound::defaultVolume;
        queue().soundStatus = QueuedSound::defaultSoundStatus;
        if (Files::exists(path))
            readFile(path);
        if (progressWidth == 0 && progressHeight == 0)
            showProgress = true;
        setWindowDefaults(true);
    } catch (const XmlException&) {
        setWindowDefaults(false);
        mainLog(QStringLiteral("An XML exception occured in g.LoadPreferences(), path ") + path);
        mainLog(QStringLiteral("The preferences file is corrupt and had to be deleted.  "));
        setAsideDamaged(path, QStringLiteral(
            "It seems the preferences is corrupt and had to be deleted (after being backed up).  "
            "Your profiles' records still exist, so if you reenter them with the exact names, "
            "the data should be intact."));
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
