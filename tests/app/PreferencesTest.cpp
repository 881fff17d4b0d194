/*
 * Tests the settings file through g::LoadPreferences and g::SavePreferences. With no file,
 * defaults are used. Every setting survives a save and a load, in a fixed element order.
 * Hand-edited files are read by element name, and stored numbers are kept except an unknown
 * strength and a pegging target below 10. Names from the file are filtered as typed names are, and
 * corrupt or unreadable files are set aside or reported. A notice owed by an earlier start is told
 * again. Each test resets the globals, clears the data files and zeroes the sound settings, so
 * every loaded value comes from the file or the defaults.
 */
#include "app/Preferences.h"
#include "app/g.h"

#include "app/QueuedSound.h"
#include "platform/Folders.h"
#include "platform/MsgBox.h"
#include "platform/Xml.h"
#include "tests/support/DataFiles.h"
#include "tests/support/FreshGlobals.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

void resetSettings()
{
    g::restoreStartValues();
    // A new QueuedSound, with status and volume 0 rather than the loaded defaults of 2 and 50, so
    // a test can see that loading set them.
    g::q = std::make_shared<QueuedSound>();
    g::q->settings.soundStatus = 0;
    g::q->settings.volume = 0;
}

QString settingsPath()
{
    return Folders::preferencesFolder() + "/Zandrel.xml";
}

void writeSettings(const QString& children)
{
    // The given child elements are wrapped in a root element.
    testenv::writeBytes(settingsPath(), ("<root>" + children + "</root>").toUtf8());
}

// The names of the node's direct children, in document order.
QStringList childNames(const QDomNode& node)
{
    QStringList names;
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling())
        names.append(child.nodeName());
    return names;
}

class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        testenv::resetGlobals();
        testenv::clearDataFiles();
        resetSettings();
    }
};

} // namespace

TEST_F(SettingsFile, FirstStartWithoutAFileGivesTheDefaults)
{
    g::LoadPreferences();
    EXPECT_EQ(g::sumDesired15, 15);
    EXPECT_EQ(g::sumDesired31, 31);
    EXPECT_EQ(g::sumDesired15lower, 13);
    EXPECT_EQ(g::sumDesired31upper, 36);
    EXPECT_TRUE(g::isDefaultGame());
    EXPECT_EQ(g::computerAbility, g::strengthProfessor);
    EXPECT_EQ(g::opponentProfile, "The Professor");
    EXPECT_EQ(g::q->settings.soundStatus, 2);
    EXPECT_EQ(g::q->settings.volume, 50);
    EXPECT_TRUE(g::playerProfile.isEmpty());
    EXPECT_TRUE(g::playerProfiles.isEmpty());
    EXPECT_EQ(g::tableBackdrop, 0);
    // restoreStartValues left progressWidth at 0, so 300 here shows the load filled in the
    // first-start size.
    EXPECT_EQ(g::progressWidth, 300);
    EXPECT_EQ(g::progressHeight, 300);
    EXPECT_EQ(g::progressTop, 100);
    EXPECT_EQ(g::progressLeft, 900);
    EXPECT_EQ(g::progressFontSize, 14);
    EXPECT_TRUE(g::showProgress);
    // A first start writes no file, logs nothing and shows no message.
    EXPECT_FALSE(QFile::exists(settingsPath()));
    EXPECT_TRUE(testenv::logMessages().isEmpty());
    EXPECT_TRUE(MsgBox::shown().empty());
}

TEST_F(SettingsFile, EverySettingSurvivesASaveAndALoad)
{
    g::sumDesired15 = 14;
    g::sumDesired31 = 29;
    g::sumDesired15lower = 11;
    g::sumDesired31lower = 22;
    g::sumDesired15upper = 19;
    g::sumDesired31upper = 40;
    // The chained assignment sets all four flags to true.
    g::random15 = g::random31 = g::cardSwap = g::pegFlushes = true;
    g::computerAbility = g::strengthGod;
    g::q->settings.soundStatus = 1;
    g::q->settings.volume = 73;
    g::playerProfile = "Ann & <Bo>";
    // These names hold XML special characters, path parts, an accented letter and bare blanks, to
    // check that each is escaped and kept rather than dropped.
    g::playerProfiles = {"Ann & <Bo>", "../x/y", "Zoë", "  "};
    g::progressWidth = 410;
    g::progressHeight = 520;
    // A negative window position is kept as it is.
    g::progressTop = -30;
    g::progressLeft = 15;
    g::progressFontSize = 18;
    g::tableBackdrop = 6;
    g::sequence = g::showSuggest = true;
    g::showProgress = false;
    g::SavePreferences();

    const QDomDocument doc = Xml::load(settingsPath());
    // Twenty-four elements, always written in this order.
    EXPECT_EQ(childNames(doc.documentElement()),
              QStringList({"sub15", "sub31", "sub15lower", "sub31lower", "sub15upper", "sub31upper",
                           "random15", "random31", "swap", "difficulty", "soundStatus", "soundVolume",
                           "profile", "profiles", "progressWidth", "progressHeight", "progressTop",
                           "progressLeft", "progressFontSize", "pegFlushes", "tableBackdrop", "sequence",
                           "showSuggest", "showProgress"}));
    const QString text = QString::fromUtf8(testenv::readBytes(settingsPath()));
    // Flags are written as True or False.
    EXPECT_TRUE(text.contains("<random15>True</random15>"));
    EXPECT_TRUE(text.contains("<showProgress>False</showProgress>"));
    // The list uses the same pair form as the check-value file: an empty numbered element, then
    // the name as text. & and < are escaped; > is not.
    EXPECT_TRUE(text.contains("<profiles><profile0/>Ann &amp; &lt;Bo><profile1/>../x/y<profile2/>Zoë"
                              "<profile3/>  </profiles>"));

    // Settings are reset before loading, so every value below comes from the file.
    resetSettings();
    g::LoadPreferences();
    EXPECT_EQ(g::sumDesired15, 14);
    EXPECT_EQ(g::sumDesired31, 29);
    EXPECT_EQ(g::sumDesired15lower, 11);
    EXPECT_EQ(g::sumDesired31lower, 22);
    EXPECT_EQ(g::sumDesired15upper, 19);
    EXPECT_EQ(g::sumDesired31upper, 40);
    EXPECT_TRUE(g::random15 && g::random31 && g::cardSwap && g::pegFlushes);
    EXPECT_EQ(g::computerAbility, g::strengthGod);
    // The opponent's name follows the loaded difficulty.
    EXPECT_EQ(g::opponentProfile, "God");
    EXPECT_EQ(g::q->settings.soundStatus, 1);
    EXPECT_EQ(g::q->settings.volume, 73);
    EXPECT_EQ(g::playerProfile, "Ann & <Bo>");
    EXPECT_EQ(g::playerProfiles, QStringList({"Ann & <Bo>", "../x/y", "Zoë", "  "}));
    EXPECT_EQ(g::progressWidth, 410);
    EXPECT_EQ(g::progressHeight, 520);
    EXPECT_EQ(g::progressTop, -30);
    EXPECT_EQ(g::progressLeft, 15);
    EXPECT_EQ(g::progressFontSize, 18);
    EXPECT_EQ(g::tableBackdrop, 6);
    EXPECT_TRUE(g::sequence && g::showSuggest);
    EXPECT_FALSE(g::showProgress);
}

TEST_F(SettingsFile, EveryProfileNameIsSavedHoweverManyThereAre)
{
    for (int i = 0; i < 300; ++i)
        g::playerProfiles.append(QString("player %1").arg(i));
    const QStringList all = g::playerProfiles;
    g::SavePreferences();
    resetSettings();
    g::LoadPreferences();
    EXPECT_EQ(g::playerProfiles, all);
    // The list has no size limit; the last of 300 names is saved and read back.
    EXPECT_TRUE(QString::fromUtf8(testenv::readBytes(settingsPath())).contains("<profile299/>player 299"));
}

TEST_F(SettingsFile, HandEditedFilesReadByNameInAnyOrder)
{
    writeSettings("<showSuggest>TRUE</showSuggest><junk>9</junk><sequence>yes</sequence>"
                  "<difficulty>0</difficulty><sub15>abc</sub15><sub31>99999999999</sub31>"
                  "<profiles><profile0/>Ann<profile1/><profile2/>Bob</profiles><profile/>"
                  "<profiles><profile0/>Cy</profiles><progressHeight>250</progressHeight>"
                  "<tableBackdrop>3</tableBackdrop><tableBackdrop>4</tableBackdrop>");
    g::LoadPreferences();
    // TRUE reads as true, but yes reads as false.
    EXPECT_TRUE(g::showSuggest);
    EXPECT_FALSE(g::sequence);
    // Difficulty 0 gives the novice strength and its name.
    EXPECT_EQ(g::computerAbility, g::strengthNovice);
    EXPECT_EQ(g::opponentProfile, "Novice Nelly");
    EXPECT_EQ(g::sumDesired15, 0);
    // A number that is not a number reads 0, while one too large for Int32 reads as Int32's
    // largest value.
    EXPECT_EQ(g::sumDesired31, 2147483647) << "the largest Int32";
    // Both profiles lists are read in order, and a numbered slot with no text adds no name.
    EXPECT_EQ(g::playerProfiles, QStringList({"Ann", "Bob", "Cy"}));
    // The empty profile element leaves the current profile unnamed.
    EXPECT_TRUE(g::playerProfile.isEmpty());
    EXPECT_EQ(g::progressWidth, 300);
    EXPECT_EQ(g::progressHeight, 250);
    // The width, missing from the file, keeps its default of 300, but the saved height is enough
    // to turn the log window off.
    EXPECT_FALSE(g::showProgress) << "a saved height means this is no first start";
    // When an element repeats, the last one wins.
    EXPECT_EQ(g::tableBackdrop, 4);
}

// A number that no window could have stored (an older or hand-edited file) is read as it
// stands, and saved so, unless it would do harm: a strength outside 0-2 reads as the
// standard strength, so that the opponent has a name, and a pegging target below 10 reads
// as 10, so that every card fits an empty count.
TEST_F(SettingsFile, NumbersAreReadAsStoredButAnUnknownStrengthAndAPeggingTargetBelowTen)
{
    // value is a function returning a reference. resetSettings replaces g::q in every case, so a
    // pointer taken into the old settings object would no longer point at the live one.
    struct Case {
        const char* element;
        const char* stored;
        int read;
        int& (*value)();
    };
    // These lambdas capture nothing, so each converts to the function pointer that Case holds.
    const auto strength = []() -> int& { return g::computerAbility; };
    const auto target = []() -> int& { return g::sumDesired31; };
    const auto lower = []() -> int& { return g::sumDesired31lower; };
    const auto upper = []() -> int& { return g::sumDesired31upper; };
    // Difficulty 3 and -1 both read as the standard strength. For sub31 and its lower and upper
    // bounds, anything below 10, or not a number, reads as 10, while 10 itself stays 10.
    const Case cases[] = {
        {"soundStatus", "-1", -1, []() -> int& { return g::q->settings.soundStatus; }},
        {"soundStatus", "3", 3, []() -> int& { return g::q->settings.soundStatus; }},
        {"soundVolume", "-1", -1, []() -> int& { return g::q->settings.volume; }},
        {"soundVolume", "101", 101, []() -> int& { return g::q->settings.volume; }},
        {"tableBackdrop", "8", 8, []() -> int& { return g::tableBackdrop; }},
        {"tableBackdrop", "-1", -1, []() -> int& { return g::tableBackdrop; }},
        {"progressFontSize", "200", 200, []() -> int& { return g::progressFontSize; }},
        {"progressFontSize", "5", 5, []() -> int& { return g::progressFontSize; }},
        {"progressFontSize", "-14", -14, []() -> int& { return g::progressFontSize; }},
        {"sub15", "-1", -1, []() -> int& { return g::sumDesired15; }},
        {"sub15lower", "100", 100, []() -> int& { return g::sumDesired15lower; }},
        {"sub15upper", "-5", -5, []() -> int& { return g::sumDesired15upper; }},
        {"sub31", "100", 100, target},
        {"sub31upper", "2147483647", 2147483647, upper},
        {"difficulty", "0", g::strengthNovice, strength},
        {"difficulty", "2", g::strengthGod, strength},
        {"difficulty", "3", g::strengthProfessor, strength},
        {"difficulty", "-1", g::strengthProfessor, strength},
        {"sub31", "10", 10, target},
        {"sub31", "5", 10, target},
        {"sub31", "abc", 10, target},
        {"sub31lower", "3", 10, lower},
        {"sub31upper", "-36", 10, upper},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 %2").arg(c.element, c.stored).toStdString());
        // Each file holds only the element under test, so everything else takes its default.
        writeSettings(QString("<%1>%2</%1>").arg(c.element, c.stored));
        resetSettings();
        g::LoadPreferences();
        EXPECT_EQ(c.value(), c.read);
        g::SavePreferences();
        EXPECT_TRUE(QString::fromUtf8(testenv::readBytes(settingsPath()))
                        .contains(QString("<%1>%2</%1>").arg(c.element).arg(c.read)));
    }
    writeSettings("<difficulty>3</difficulty>");
    g::LoadPreferences();
    // Difficulty 3 also gives the standard opponent's name, and no case logs anything.
    EXPECT_EQ(g::opponentProfile, "The Professor");
    EXPECT_TRUE(testenv::logMessages().isEmpty());
}

// A name in the file is taken as the same name typed would be: blanks and letter case
// kept, control characters left out, and a name that can name no file of its profile
// refused, so that the current profile stays unnamed and the list leaves it out.
TEST_F(SettingsFile, NamesAreTakenFromTheFileAsTypedOnesAre)
{
    const struct {
        QString stored;
        QString taken;
    } cases[] = {
        {"  Alice ", "  Alice "},
        {"   ", "   "},
        {"aLiCe", "aLiCe"},
        {"An&#x9;n", "Ann"},
        {"&#x9;", ""},
        {QString(225, u'n'), QString(225, u'n')},
        {QString(226, u'n'), ""},
        {QString(400000, u'n'), ""},
    };
    // A tab written as a character reference is removed. A name that becomes empty is refused, and
    // so is one longer than 225 characters.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.left(20).toStdString());
        resetSettings();
        // The same name is used as the current profile and as the middle entry of the list, so
        // both readings are checked. A refused name leaves the list as Ann and Bo.
        writeSettings("<profile>" + c.stored + "</profile><profiles><profile0/>Ann<profile1/>" + c.stored
                      + "<profile2/>Bo</profiles>");
        g::LoadPreferences();
        EXPECT_EQ(g::playerProfile, c.taken);
        EXPECT_EQ(g::playerProfiles, c.taken.isEmpty() ? QStringList({"Ann", "Bo"}) : QStringList({"Ann", c.taken, "Bo"}));
    }
}

// This folder keeps letter case and the encoding of accents apart (ext4, tmpfs): each
// spelling is a profile of its own, with files or none yet. None leaves the stored list,
// and the current profile keeps its spelling ("bob" stays "bob", never "Bob"); each keeps
// its own records.
TEST_F(SettingsFile, StoredSpellingsThisFolderKeepsApartAreProfilesOfTheirOwn)
{
    // Each pair differs only in letter case, in the sharp s against SS, or in Zoë written
    // precomposed against e plus a combining mark.
    const QStringList names = {"Bob", "bob", "Alice", "ALICE", QString::fromUtf8("Stra\u00dfe"), "STRASSE",
                               QString::fromUtf8("Zo\u00eb"), QString::fromUtf8("Zoe\u0308")};
    QString list;
    for (qsizetype i = 0; i < names.size(); ++i)
        list += QString("<profile%1/>").arg(i) + names[i];
    // The current profile is taken in turn as bob, ALICE and the decomposed Zoë.
    for (const QString& current : {names[1], names[3], names[7]}) {
        SCOPED_TRACE(current.toStdString());
        resetSettings();
        writeSettings("<profile>" + current + "</profile><profiles>" + list + "</profiles>");
        g::LoadPreferences();
        // No spellings are merged: the list reads back as all eight names, and the current profile
        // keeps its exact spelling.
        EXPECT_EQ(g::playerProfiles, names);
        EXPECT_EQ(g::playerProfile, current);
        for (const QString name : {"Alice", "ALICE"}) {
            testenv::writeBytes(Folders::dataFilePath(Folders::recordsFile, name),
                                ("<root><name>" + name + "</name></root>").toUtf8());
        }
    }
    for (const QString name : {"Alice", "ALICE"}) {
        EXPECT_EQ(testenv::readBytes(Folders::dataFilePath(Folders::recordsFile, name)),
                  ("<root><name>" + name + "</name></root>").toUtf8());
    }
}

TEST_F(SettingsFile, ACorruptFileIsSetAsideAndTheDefaultsTakeOver)
{
    testenv::writeBytes(settingsPath(), "<root><sub15>20</sub15>");
    testenv::writeBytes(settingsPath() + ".backup", "older");
    // Difficulty and width are set before loading to see which values the defaults replace.
    g::computerAbility = g::strengthNovice;
    g::progressWidth = 999;
    g::LoadPreferences();

    EXPECT_FALSE(QFile::exists(settingsPath()));
    EXPECT_EQ(testenv::readBytes(settingsPath() + ".backup"), "older");
    // The existing .backup is kept, and the truncated file goes to .backup2.
    EXPECT_EQ(testenv::readBytes(settingsPath() + ".backup2"), "<root><sub15>20</sub15>");
    // No owed-notice marker is left, because the test's message box counts as answered.
    EXPECT_FALSE(QFile::exists(settingsPath() + ".notice-owed")) << "the notice was answered";
    EXPECT_EQ(testenv::logMessages(),
              QStringList({"An XML exception occured in g.LoadPreferences(), path " + settingsPath(),
                           "The preferences file is corrupt and had to be deleted.  "}));
    ASSERT_EQ(MsgBox::shown().size(), 1u);
    EXPECT_EQ(MsgBox::shown()[0].text,
              "It seems the preferences is corrupt and had to be deleted (after being backed up).  "
              "Your profiles' records still exist, so if you reenter them with the exact names, "
              "the data should be intact.");
    // The notice is shown as a plain message, not a question.
    EXPECT_FALSE(MsgBox::shown()[0].question);
    EXPECT_EQ(g::sumDesired15, 15);
    EXPECT_EQ(g::progressWidth, 300);
    EXPECT_EQ(g::progressHeight, 300);
    EXPECT_EQ(g::progressTop, 100);
    EXPECT_EQ(g::progressLeft, 900);
    EXPECT_EQ(g::progressFontSize, 14);
    // After a corrupt file the log window stays off, while the window sizes take their defaults.
    EXPECT_FALSE(g::showProgress);
    // The difficulty set before loading is kept, so the opponent is still Novice Nelly.
    EXPECT_EQ(g::opponentProfile, "Novice Nelly");
}

TEST_F(SettingsFile, ASaveThatFailsTellsThePlayerAndKeepsTheSettings)
{
    // A folder at the file's path makes the save fail. The failure is logged and shown, and the
    // settings in memory are unchanged.
    QDir().mkpath(settingsPath());  // a folder where the file should go
    g::sumDesired15 = 12;
    g::SavePreferences();
    EXPECT_EQ(testenv::logMessages(),
              QStringList({"A Nil object exception occurred in g.SavePreferences(), path " + settingsPath()}));
    ASSERT_EQ(MsgBox::shown().size(), 1u);
    EXPECT_EQ(MsgBox::shown()[0].text,
              "Unable to save preferences due to an nil object exception.  Please contact developer.");
    EXPECT_EQ(g::sumDesired15, 12);
    QDir(settingsPath()).removeRecursively();
}

TEST_F(SettingsFile, AnUnreadableFileIsLoggedToldAndKept)
{
    QDir().mkpath(settingsPath());
    g::LoadPreferences();
    EXPECT_EQ(testenv::logMessages(),
              QStringList({"A Nil object exception occurred in g.LoadPreferences(), path " + settingsPath()}));
    // An unreadable file is reported as a notice that includes the system's reason, not as a
    // message box. The folder stays in place, and the defaults apply.
    EXPECT_EQ(testenv::noticesShown(),
              QStringList({"Your settings could not be read from the file " + settingsPath()
                           + " (Is a directory).  You can play on, but settings are not kept while the file "
                             "cannot be read."}));
    EXPECT_TRUE(QFileInfo(settingsPath()).isDir());
    EXPECT_EQ(g::progressWidth, 300);
    QDir(settingsPath()).removeRecursively();
}

// A start that ended before its damaged-settings notice was answered leaves the notice
// owed: the next start tells it again and starts as that start did (no log window), until
// it is answered. A settings file back in place is read afresh, and owes no notice.
TEST_F(SettingsFile, ANoticeOwedByAnEarlierStartIsToldAgainUntilAnswered)
{
    const QString notice = "It seems the preferences is corrupt and had to be deleted (after being backed up).  "
                           "Your profiles' records still exist, so if you reenter them with the exact names, "
                           "the data should be intact.";
    const QString owed = settingsPath() + ".notice-owed";
    const struct {
        const char* name;
        QByteArray settings;
        QStringList notices;
        QStringList logged;
        QString profile;
        bool logShown;
    } cases[] = {
        {"no settings file", {}, {notice},
         {"The notice of " + settingsPath() + ", set aside at an earlier start, is told again."}, "", false},
        {"a settings file back in place", "<root><profile>Ann</profile></root>", {}, {}, "Ann", true},
        {"a damaged settings file", "<root><profile>Ann", {notice},
         {"An XML exception occured in g.LoadPreferences(), path " + settingsPath(),
          "The preferences file is corrupt and had to be deleted.  "}, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testenv::clearDataFiles();
        resetSettings();
        // An empty marker file: its presence alone marks the notice as owed.
        testenv::writeBytes(owed, {});
        if (!c.settings.isEmpty())
            testenv::writeBytes(settingsPath(), c.settings);
        g::LoadPreferences();
        EXPECT_EQ(testenv::noticesShown(), c.notices);
        EXPECT_EQ(testenv::logMessages(), c.logged);
        EXPECT_EQ(g::playerProfile, c.profile);
        EXPECT_EQ(g::showProgress, c.logShown);
        EXPECT_EQ(g::progressWidth, 300);
        // In every case the marker is gone after loading, and the width has its default.
        EXPECT_FALSE(QFile::exists(owed)) << "answered, or owed no more";
    }
    // The last case's damaged file went to .backup, because each case starts with the data files
    // cleared.
    EXPECT_EQ(testenv::readBytes(settingsPath() + ".backup"), "<root><profile>Ann");
}
