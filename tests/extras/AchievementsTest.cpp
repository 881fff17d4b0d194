/*
 * Tests the per-profile achievement store. A trigger loads the profile's XML file, sets one flag,
 * writes every flag back and reports through the static announcer hook. A load succeeds only when
 * the check value stored under "achievements" matches the file text followed by the profile name.
 * The fixture resets globals and data files, sets a profile, and records each announcement with
 * the store's count at that moment. Later cases break the file, the check value or the folder at
 * each step of a save, through helpers that stop or fail calls. They require that earned flags
 * survive and that notices appear exactly as listed.
 */
#include "app/HashFile.h"
#include "extras/Achievements.h"

#include "app/CheckValue.h"
#include "app/g.h"
#include "platform/Folders.h"
#include "platform/MsgBox.h"
#include "platform/Xml.h"
#include "tests/support/DataFiles.h"
#include "tests/support/Fifo.h"
#include "tests/support/FolderChanges.h"
#include "tests/support/FreshGlobals.h"
#include "tests/support/ReadDenied.h"
#include "tests/support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <functional>
#include <map>
#include <memory>

#include <gtest/gtest.h>

namespace {

// One announcer call: the id, the store's achievement count at that call, and whether the id was
// new to the store.
struct Announcement {
    QString id;
    qint32 count;
    bool isNew;
};

// XML declaration that every saved file starts with, before its single root element.
QString declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

class AchievementsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Fresh globals and an empty data folder mean each test starts with no achievements file
        // and no check values.
        testenv::resetGlobals();
        testenv::clearDataFiles();
        g::playerProfile = "Ann";
        announced.clear();
        // The announcer is a static hook that captures this fixture. TearDown clears it so later
        // code cannot write into a destroyed fixture.
        Achievements::announcer = [this](const QString& id, Achievements& store, bool isNew) {
            announced.push_back({id, store.ii_achievementCount, isNew});
        };
    }
    void TearDown() override { Achievements::announcer = nullptr; }

    // The default argument is evaluated at each call, so it follows later changes to
    // g::playerProfile.
    static QString path(const QString& profile = g::playerProfile)
    {
        return Folders::profileFilePath(profile, "Achievements.xml");
    }

    // A file of the given root children with a matching check value, as the game would
    // have written it had it written those elements.
    static void writeValidFile(const QString& children, const QString& profile = g::playerProfile)
    {
        const QString text = declaration + "<root>" + children + "</root>";
        testenv::writeBytes(path(profile), text.toUtf8());
        // The check value is saved with the global profile switched to the target profile, then
        // the previous profile is put back.
        const QString saved = g::playerProfile;
        g::playerProfile = profile;
        // The check value covers the file text followed by the profile name, so the same bytes
        // fail under another profile.
        g::SaveHash("achievements", checkValue(text + profile));
        g::playerProfile = saved;
    }

    static QString fileText() { return QString::fromUtf8(testenv::readBytes(path())); }

    std::vector<Announcement> announced;
};

// The files of the preferences folder, by name, and putting them back.
std::map<QString, QByteArray> preferencesFiles()
{
    // Snapshot of every regular and hidden file in the preferences folder, keyed by name, so each
    // injected fault starts from the same state.
    std::map<QString, QByteArray> files;
    const QDir folder(Folders::preferencesFolder());
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden))
        files[name] = testenv::readBytes(folder.filePath(name));
    return files;
}

void restorePreferencesFiles(const std::map<QString, QByteArray>& files)
{
    // Clearing first removes anything a stopped save created, such as copies, before the snapshot
    // is written back.
    testenv::clearDataFiles();
    for (const auto& [name, bytes] : files)
        testenv::writeBytes(Folders::preferencesFolder() + "/" + name, bytes);
}

QString allFlags(const QString& earned)
{
    QString text;
    // One element per id in ids() order, with "True" only for the given id. An empty string
    // therefore yields all "False".
    for (const QString& id : Achievements::ids())
        text += "<" + id + ">" + (id == earned ? "True" : "False") + "</" + id + ">";
    return text;
}

} // namespace

TEST_F(AchievementsTest, TheFirstAchievementCreatesTheFileWithItsCheckValue)
{
    Achievements empty;
    // With no file present, loading fails and the count stays zero.
    EXPECT_FALSE(empty.loadAchievements());
    EXPECT_EQ(empty.ii_achievementCount, 0);

    Achievements store;
    store.triggerAchievement("run7");
    EXPECT_EQ(Achievements::ids(), QStringList({"prof6", "god", "cribFlush", "run7", "flush7", "peg4",
                                                "score28", "score37", "easterEgg", "score24", "score19"}));
    // The saved file lists every known id in ids() order, earned or not.
    EXPECT_EQ(fileText(), declaration + "<root>" + allFlags("run7") + "</root>");
    EXPECT_EQ(g::LoadHash("achievements"), checkValue(fileText() + "Ann"));
    EXPECT_TRUE(store.ib_run7);
    EXPECT_EQ(store.ii_achievementCount, 1);
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0].id, "run7");
    EXPECT_EQ(announced[0].count, 1);
    EXPECT_TRUE(announced[0].isNew);
    EXPECT_TRUE(testenv::logMessages().isEmpty());
    EXPECT_TRUE(MsgBox::shown().empty());
}

TEST_F(AchievementsTest, EarnedAchievementsSurviveAReloadAndCountOnce)
{
    // A profile name with non-ASCII, XML-special and path characters must still round-trip through
    // the file path and the check value.
    g::playerProfile = "Zoë & <Bo>/..";
    for (const char* id : {"god", "peg4", "score19"})
        Achievements().triggerAchievement(id);
    Achievements store;
    EXPECT_TRUE(store.loadAchievements());
    // Loading the same store twice does not double the count.
    EXPECT_TRUE(store.loadAchievements());
    EXPECT_EQ(store.ii_achievementCount, 3);
    EXPECT_TRUE(store.ib_god && store.ib_peg4 && store.ib_score19);
    EXPECT_FALSE(store.ib_prof6 || store.ib_run7 || store.ib_score24);
    // Each trigger uses a fresh store that loads the earlier flags from the file, so the third one
    // reports a count of 3.
    EXPECT_EQ(announced.back().count, 3);
}

TEST_F(AchievementsTest, ARepeatIsSavedAgainButNotCounted)
{
    Achievements().triggerAchievement("god");
    // Without the hash file, the next load fails its check, so the repeat starts from an empty
    // store.
    QFile::remove(Folders::profileFilePath("Ann", "hashs.xml"));
    Achievements repeat;
    repeat.triggerAchievement("god");
    EXPECT_EQ(repeat.ii_achievementCount, 1) << "the load failed its check, so god counts as new";
    Achievements again;
    again.triggerAchievement("god");
    EXPECT_EQ(again.ii_achievementCount, 1);
    ASSERT_EQ(announced.size(), 3u);
    EXPECT_TRUE(announced[1].isNew);
    EXPECT_FALSE(announced[2].isNew);
    // The third trigger loads god from a valid file, so god is not new and the count stays at 1.
    EXPECT_EQ(announced[2].count, 1);
    EXPECT_TRUE(Achievements().loadAchievements());
}

TEST_F(AchievementsTest, ARepeatedScore24IsSavedButNotAnnounced)
{
    Achievements().triggerAchievement("score24");
    // The file is rewritten with a valid check value, so the second trigger loads score24 as
    // already earned and makes no second announcement.
    QFile::remove(path());
    writeValidFile(allFlags("score24"));
    Achievements().triggerAchievement("score24");
    EXPECT_EQ(announced.size(), 1u);
    EXPECT_EQ(g::LoadHash("achievements"), checkValue(fileText() + "Ann"));
}

TEST_F(AchievementsTest, AnUnknownIdSetsNothingButIsSavedAndAnnouncedAsARepeat)
{
    Achievements store;
    // An id that matches no flag still leads to a save of all-False flags and an announcement
    // marked not new.
    store.triggerAchievement("score99");
    EXPECT_EQ(store.ii_achievementCount, 0);
    EXPECT_EQ(fileText(), declaration + "<root>" + allFlags("") + "</root>");
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_FALSE(announced[0].isNew);
}

TEST_F(AchievementsTest, AFileChangedOutsideTheGameFailsItsCheck)
{
    Achievements().triggerAchievement("god");
    // Flipping one value changes the text without updating the stored check value.
    testenv::writeBytes(path(), fileText().replace("<peg4>False", "<peg4>True").toUtf8());
    const qint32 stored = g::LoadHash("achievements");
    const qint32 computed = checkValue(fileText() + "Ann");
    Achievements store;
    EXPECT_FALSE(store.loadAchievements());
    EXPECT_FALSE(store.ib_god || store.ib_peg4);
    EXPECT_EQ(store.ii_achievementCount, 0);
    // The log gives both the stored and the recomputed values, and no message box is shown for a
    // failed check.
    EXPECT_EQ(testenv::logMessages(),
              QStringList({"Hash for achievement for Ann is not valid.  Can't load achievements.",
                           QString("Hash in the hash file is %1.  Computed hash of the Achievement xml file is %2")
                               .arg(stored)
                               .arg(computed)}));
    EXPECT_TRUE(MsgBox::shown().empty());

    // After the failed load, the next trigger starts from nothing, so the file is rewritten with
    // run7 alone and god is gone.
    store.triggerAchievement("run7");
    EXPECT_EQ(announced.back().count, 1);
    EXPECT_TRUE(announced.back().isNew);
    EXPECT_EQ(fileText(), declaration + "<root>" + allFlags("run7") + "</root>");
}

TEST_F(AchievementsTest, AMissingCheckValueReadsAsZero)
{
    writeValidFile(allFlags("god"));
    // With the hash file gone, the stored value reads as 0, and the log reports that.
    QFile::remove(Folders::profileFilePath("Ann", "hashs.xml"));
    EXPECT_FALSE(Achievements().loadAchievements());
    ASSERT_EQ(testenv::logMessages().size(), 2);
    EXPECT_TRUE(testenv::logMessages()[1].startsWith("Hash in the hash file is 0.  Computed hash"));
}

TEST_F(AchievementsTest, ElementsAreReadByNameAndOnlyTrueCounts)
{
    // Unknown elements are skipped, only an exact "True" sets a flag ("true" does not), and a
    // repeated element is read again.
    writeValidFile("<score19>True</score19><junk>True</junk><god>True</god><peg4>true</peg4>"
                   "<run7>False</run7><god>True</god>");
    Achievements store;
    EXPECT_TRUE(store.loadAchievements());
    EXPECT_TRUE(store.ib_score19 && store.ib_god);
    EXPECT_FALSE(store.ib_peg4);
    EXPECT_EQ(store.ii_achievementCount, 3) << "an element read twice counts twice, as the file says";
}

TEST_F(AchievementsTest, AnotherProfileIsCheckedAgainstItsOwnCheckValue)
{
    writeValidFile(allFlags("prof6"), "Bob");
    writeValidFile(allFlags("god"), "Ann");
    Achievements bob;
    EXPECT_TRUE(bob.loadAchievements("Bob"));
    EXPECT_TRUE(bob.ib_prof6);
    EXPECT_FALSE(bob.ib_god);
    // A valid file copied to another profile fails, because the profile name is part of the
    // checked text.
    testenv::writeBytes(path("Cy"), testenv::readBytes(path("Ann")));
    EXPECT_FALSE(Achievements().loadAchievements("Cy")) << "a file copied from another profile fails";
}

TEST_F(AchievementsTest, ACorruptFileIsSetAsideBesideAnOlderBackup)
{
    // With no earlier backup, the broken file becomes .backup. With one present, the old backup
    // stays and the broken file takes .backup2.
    for (bool olderBackup : {false, true}) {
        testenv::clearDataFiles();
        testenv::writeBytes(path(), "<root><god>True");
        if (olderBackup)
            testenv::writeBytes(path() + ".backup", "older");
        Achievements store;
        EXPECT_FALSE(store.loadAchievements());
        EXPECT_FALSE(QFile::exists(path()));
        EXPECT_EQ(testenv::readBytes(path() + ".backup"), olderBackup ? "older" : "<root><god>True");
        if (olderBackup) {
            EXPECT_EQ(testenv::readBytes(path() + ".backup2"), "<root><god>True");
        }
        EXPECT_EQ(testenv::logMessages(),
                  QStringList({"An XML exception occured in LoadAvchievements(), path " + path()}));
        ASSERT_EQ(MsgBox::shown().size(), 1u);
        EXPECT_EQ(MsgBox::shown()[0].text,
                  "Unable to load achievement.  It appears that the achievement's file for Ann is corrupt "
                  "and had to be deleted (after backup).  Please contact developer.");
    }
    // Once the corrupt file has been moved away, a new save produces a file that loads.
    Achievements().triggerAchievement("god");
    EXPECT_TRUE(Achievements().loadAchievements());
}

TEST_F(AchievementsTest, AnAchievementWithoutAValueStopsTheLoad)
{
    // An empty element stops the load there: god before it is set, run7 after it is not, and the
    // file stays in place.
    writeValidFile("<god>True</god><peg4/><run7>True</run7>");
    Achievements store;
    EXPECT_FALSE(store.loadAchievements());
    EXPECT_TRUE(store.ib_god);
    EXPECT_FALSE(store.ib_run7);
    EXPECT_EQ(store.ii_achievementCount, 1);
    EXPECT_EQ(testenv::logMessages(),
              QStringList({"A Nil object exception occurred in LoadAvchievements(), path " + path()}));
    ASSERT_EQ(MsgBox::shown().size(), 1u);
    EXPECT_EQ(MsgBox::shown()[0].text,
              "Unable to load achievement due to an nil object exception.  Please contact developer.");
    EXPECT_TRUE(QFile::exists(path()));

    // The save keeps what the file holds that the load did not reach.
    store.triggerAchievement("run7");
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_FALSE(announced[0].isNew) << "the file held it";
    EXPECT_EQ(announced[0].count, 2);
    // The rewritten file loads cleanly with god and run7, so nothing empty stops it any more.
    Achievements reloaded;
    EXPECT_TRUE(reloaded.loadAchievements());
    EXPECT_TRUE(reloaded.ib_god && reloaded.ib_run7);
    EXPECT_EQ(reloaded.ii_achievementCount, 2);
}

TEST_F(AchievementsTest, ASaveThatFailsKeepsThePreviousCheckValue)
{
    g::SaveHash("achievements", 42);
    // A folder at the file's path makes the write fail.
    QDir().mkpath(path());
    Achievements store;
    store.ib_god = true;
    store.saveAchievements();
    EXPECT_EQ(testenv::logMessages(),
              QStringList({"A Nil object exception occurred in SaveAvchievements(), path " + path()}));
    ASSERT_EQ(MsgBox::shown().size(), 1u);
    EXPECT_EQ(MsgBox::shown()[0].text,
              "Unable to save achievement due to an nil object exception.  Please contact developer.");
    // After the failed write, the earlier value 42 is still stored.
    EXPECT_EQ(g::LoadHash("achievements"), 42);
    // Removes the folder so it cannot affect later tests.
    QDir(path()).removeRecursively();
}

TEST_F(AchievementsTest, ASaveStoppedAtAnyStepLosesNothingEarnedBeforeIt)
{
    // Stopping calls partway needs tracing support; without it the test is skipped and gives the
    // reason.
    if (const std::string why = testenv::whyNoTracing(); !why.empty())
        GTEST_SKIP() << why;
    const struct {
        const char* save;
        QStringList earlier;
    } cases[] = {
        {"the profile's first save", {}},
        {"a later save", {"god", "peg4"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.save);
        testenv::clearDataFiles();
        for (const QString& id : c.earlier)
            Achievements().triggerAchievement(id);
        const auto before = preferencesFiles();
        const auto save = [] { Achievements().triggerAchievement("run7"); };
        // Counts the folder changes one full save makes, so each change can be interrupted in
        // turn.
        const int steps = testenv::countFolderChanges(save);
        EXPECT_GE(steps, c.earlier.isEmpty() ? 2 : 3) << "keep the old file, put the new one in place, store its check value";
        // Every change is both killed at and failed at, each run starting from the same snapshot.
        for (const testenv::Stop how : {testenv::Stop::Kill, testenv::Stop::Fail}) {
            for (int step = 1; step <= steps; ++step) {
                SCOPED_TRACE(QString("%1 at change %2").arg(how == testenv::Stop::Kill ? "killed" : "failed").arg(step).toStdString());
                restorePreferencesFiles(before);
                ASSERT_TRUE(testenv::runStoppedAt(save, step, how).stopped);
                Achievements afterwards;
                const bool loaded = afterwards.loadAchievements();
                // With earlier flags, the load must succeed wherever the save stopped. With none,
                // a failed load is allowed only when run7 is absent.
                EXPECT_EQ(loaded, !c.earlier.isEmpty() || afterwards.ib_run7) << "no file, or one that checks";
                for (const QString& id : c.earlier)
                    EXPECT_TRUE(*afterwards.flag(id)) << id.toStdString();

                // A complete save afterwards must load cleanly and keep everything earned,
                // whatever the interrupted save left behind.
                Achievements().triggerAchievement("score19");
                Achievements next;
                EXPECT_TRUE(next.loadAchievements());
                for (const QString& id : c.earlier + QStringList{"score19"})
                    EXPECT_TRUE(*next.flag(id)) << id.toStdString();
                EXPECT_TRUE(MsgBox::shown().empty()) << "an unfinished save is no damage to tell of";
                // Clears the recorded boxes so the next step starts with none.
                MsgBox::clearShown();
            }
        }
    }
}

TEST_F(AchievementsTest, UnverifiedAchievementsAreSetAsideWithOneNoticeBeforeANewFileIsWritten)
{
    const QString checkValues = Folders::profileFilePath("Ann", "hashs.xml");
    const struct {
        const char* damage;
        // Each case turns the bytes of a valid check-value file into damaged bytes.
        std::function<QByteArray(const QByteArray&)> damaged;
    } cases[] = {
        {"emptied", [](const QByteArray&) { return QByteArray(); }},
        {"cut short", [](const QByteArray& bytes) { return bytes.left(bytes.size() / 2); }},
        {"not XML", [](const QByteArray&) { return QByteArray("\x01\xff<<hash"); }},
        {"no achievements value", [](const QByteArray&) { return QByteArray("<root><hash><records/>5</hash></root>"); }},
        {"value not a number",
         [](const QByteArray& bytes) {
             // "<achievements/>" is 15 characters long, so the cut point lands just past it. The
             // text up to the next '<' is then replaced with a non-number.
             const qsizetype at = bytes.indexOf("<achievements/>") + 15;
             return bytes.left(at) + "many" + bytes.mid(bytes.indexOf('<', at));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damage);
        testenv::clearDataFiles();
        Achievements().triggerAchievement("god");
        const QByteArray stale = testenv::readBytes(path());
        Achievements().triggerAchievement("peg4");
        const QByteArray earned = testenv::readBytes(path());
        // The earlier file is placed where a save keeps the previous file.
        testenv::writeBytes(path() + ".prev", stale); // left by an earlier save
        // Only the check-value file is damaged; the achievements file itself stays valid text.
        testenv::writeBytes(checkValues, c.damaged(testenv::readBytes(checkValues)));

        EXPECT_FALSE(Achievements().loadAchievements()) << "a file that cannot be verified unlocks nothing";
        Achievements().triggerAchievement("run7");
        // The save moves the leftover previous file to .backup and the unverified file to
        // .backup2. It then removes .prev and writes a file holding run7 alone.
        EXPECT_EQ(testenv::readBytes(path() + ".backup"), stale);
        EXPECT_EQ(testenv::readBytes(path() + ".backup2"), earned);
        EXPECT_FALSE(QFile::exists(path() + ".prev"));
        EXPECT_EQ(fileText(), declaration + "<root>" + allFlags("run7") + "</root>");
        EXPECT_TRUE(Achievements().loadAchievements());
        Achievements().triggerAchievement("score19");
        // Across both saves there is exactly one notice, because the second save finds a verified
        // file.
        ASSERT_EQ(MsgBox::shown().size(), 1u);
        EXPECT_EQ(MsgBox::shown()[0].text, "Your achievements in " + path()
                                               + " could not be verified, so they no longer count.  "
                                                 "The file has been kept as "
                                               + path() + ".backup2.");
    }
}

// A read that fails once (EIO) anywhere in a save: in its load, in its look at the file
// it replaces, in the check value's read-back. Whatever it stopped, the next run loads
// every achievement earned before.
TEST_F(AchievementsTest, AReadThatFailsAtAnyStepOfASaveLosesNothingEarnedBeforeIt)
{
    if (const std::string why = testenv::whyNoTracing(); !why.empty())
        GTEST_SKIP() << why;
    Achievements().triggerAchievement("god");
    Achievements().triggerAchievement("peg4");
    const auto before = preferencesFiles();
    const auto save = [] { Achievements().triggerAchievement("run7"); };
    // Counts reads this time, not folder changes.
    const int reads = testenv::countFolderChanges(save, testenv::Calls::Reads);
    EXPECT_GE(reads, 4) << "the file and its check value, in the load and in the save";
    for (int read = 1; read <= reads; ++read) {
        SCOPED_TRACE(QString("read %1 failed").arg(read).toStdString());
        restorePreferencesFiles(before);
        // Each read in turn fails once with EIO.
        ASSERT_TRUE(testenv::runStoppedAt(save, read, testenv::Stop::Fail, EIO, testenv::Calls::Reads).stopped);
        Achievements afterwards;
        // Unlike a stopped change, a failed read must leave a file that loads with both earlier
        // flags every time.
        EXPECT_TRUE(afterwards.loadAchievements());
        EXPECT_TRUE(afterwards.ib_god && afterwards.ib_peg4);

        Achievements().triggerAchievement("score19");
        Achievements next;
        EXPECT_TRUE(next.loadAchievements());
        EXPECT_TRUE(next.ib_god && next.ib_peg4 && next.ib_score19);
        EXPECT_TRUE(MsgBox::shown().empty());
    }
}

// A file the store cannot read, or may not write, stays as it is. Its failure to load is
// told once, however often the triggers and their windows load it; each save it stops
// is told, since that achievement is not kept, even when the load before it failed with
// the same words.
TEST_F(AchievementsTest, AFileThatCannotBeReadOrWrittenIsKeptAndEachSaveItStopsIsTold)
{
    const QString checkValues = Folders::profileFilePath("Ann", "hashs.xml");
    const QString loadNotice = "Unable to load achievement due to an nil object exception.  Please contact developer.";
    const QString saveNotice = "Unable to save achievement due to an nil object exception.  Please contact developer.";
    // Expected notices: unreadable files give one load notice, then a save notice per trigger. A
    // read-only file gives a save notice per trigger.
    const struct {
        const char* condition;
        // Each case makes a guard whose lifetime holds the condition. A shared_ptr<void> lets
        // guards of different types share one table.
        std::function<std::shared_ptr<void>()> made;
        QStringList notices;
    } cases[] = {
        {"unreadable achievements", [] { return std::make_shared<testenv::ReadDenied>(path()); },
         {loadNotice, saveNotice, saveNotice}},
        {"unreadable check values", [&] { return std::make_shared<testenv::ReadDenied>(checkValues); },
         {loadNotice, saveNotice, saveNotice}},
        {"read-only achievements", [] { return std::make_shared<testenv::WriteDenied>(path()); },
         {saveNotice, saveNotice}},
    };
    // The window that announces an achievement loads a store of its own.
    Achievements::announcer = [this](const QString& id, Achievements& store, bool isNew) {
        // The extra load stands in for the announcing window, so a failing load is met more than
        // once per trigger.
        Achievements().loadAchievements();
        announced.push_back({id, store.ii_achievementCount, isNew});
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.condition);
        testenv::clearDataFiles();
        Achievements().triggerAchievement("god");
        Achievements().triggerAchievement("peg4");
        const auto before = preferencesFiles();
        {
            // The condition holds only inside this block, so the checks after it run with normal
            // access.
            const std::shared_ptr<void> condition = c.made();
            Achievements().triggerAchievement("run7");
            Achievements().triggerAchievement("score19");
        }
        // Two triggers under the condition leave every file in the folder byte for byte as before.
        EXPECT_EQ(preferencesFiles(), before);
        EXPECT_EQ(testenv::noticesShown(), c.notices);
        Achievements afterwards;
        EXPECT_TRUE(afterwards.loadAchievements());
        EXPECT_TRUE(afterwards.ib_god && afterwards.ib_peg4);
    }
}

// A save that fails for the same reason as the save before it (its check value not
// stored: a read of the check-value file failed between the new file's rename and the
// value) is told all the same. Once, only the first was told, and the second
// achievement, announced as saved, was gone at the next start. Whichever read of the
// second save fails, an achievement announced without a notice is on the disk, with
// everything earned before.
TEST_F(AchievementsTest, ASaveThatFailsAsTheOneBeforeDidIsToldToo)
{
    if (const std::string why = testenv::whyNoTracing(); !why.empty())
        GTEST_SKIP() << why;
    const QString checkValues = Folders::profileFilePath("Ann", "hashs.xml");
    // Written inside the stopped run, so the outer loop learns whether run7 was announced without
    // any notice.
    const QString report = testenv::home() + "/second-save";
    Achievements().triggerAchievement("god");
    const auto before = preferencesFiles();
    const auto firstFails = [&] {
        // A read-only check-value file makes peg4's save fail, and that shows one notice.
        const testenv::WriteDenied readOnly(checkValues);
        Achievements().triggerAchievement("peg4");
    };
    const auto both = [&] {
        firstFails();
        // The second save runs only after the first save has shown its single notice.
        if (testenv::noticesShown().size() != 1)
            return;
        MsgBox::clearShown();
        announced.clear();
        Achievements().triggerAchievement("run7");
        const bool untold = announced.size() == 1 && testenv::noticesShown().isEmpty();
        testenv::writeBytes(report, untold ? "announced untold" : "told");
    };
    // Reads up to first belong to the first save, so the loop fails only reads after them.
    const int first = testenv::countFolderChanges(firstFails, testenv::Calls::Reads);
    const int all = testenv::countFolderChanges(both, testenv::Calls::Reads);
    EXPECT_GE(all - first, 6) << "the load, the look at the file replaced, the check value's";
    for (int read = first + 1; read <= all; ++read) {
        SCOPED_TRACE(QString("read %1 of the second save failed").arg(read - first).toStdString());
        restorePreferencesFiles(before);
        QFile::remove(report);
        ASSERT_TRUE(testenv::runStoppedAt(both, read, testenv::Stop::Fail, EIO, testenv::Calls::Reads).stopped);
        ASSERT_TRUE(QFile::exists(report));
        Achievements afterwards;
        EXPECT_TRUE(afterwards.loadAchievements());
        EXPECT_TRUE(afterwards.ib_god);
        // peg4's save failed in every run, so peg4 must never be on disk.
        EXPECT_FALSE(afterwards.ib_peg4);
        // run7 is required on disk only when it was announced with no notice.
        if (testenv::readBytes(report) == "announced untold") {
            EXPECT_TRUE(afterwards.ib_run7) << "announced as saved";
        }
    }
}

// A save through a link writes the file the link names, and keeps the link.
TEST_F(AchievementsTest, ASaveThroughALinkWritesTheLinkedFile)
{
    const QString elsewhere = testenv::home() + "/linked-achievements.xml";
    Achievements().triggerAchievement("god");
    QFile::remove(elsewhere);
    // The file is moved elsewhere and replaced by a symbolic link to it.
    ASSERT_TRUE(QFile::rename(path(), elsewhere));
    ASSERT_TRUE(QFile::link(elsewhere, path()));
    Achievements().triggerAchievement("peg4");
    Achievements().triggerAchievement("run7");
    // After two more saves, the path is still a link to the same target, and the target holds the
    // flags.
    EXPECT_TRUE(QFileInfo(path()).isSymLink());
    EXPECT_EQ(QFileInfo(path()).symLinkTarget(), elsewhere);
    EXPECT_TRUE(testenv::readBytes(elsewhere).contains("<god>True</god><cribFlush>False</cribFlush><run7>True</run7>"));
    Achievements store;
    EXPECT_TRUE(store.loadAchievements());
    EXPECT_EQ(store.ii_achievementCount, 3);
    EXPECT_TRUE(MsgBox::shown().empty());
    QFile::remove(path());
    QFile::remove(elsewhere);
}

// A folder or a FIFO where a save keeps the previous file is none of the game's: the save
// goes on, sets it aside among the copies (an empty folder holds nothing and goes), and
// the player hears nothing of it.
TEST_F(AchievementsTest, WhateverStandsWhereASaveKeepsThePreviousFileNeverStopsIt)
{
    // The name at which a save keeps the previous file.
    const QString previous = path() + ".prev";
    const struct {
        const char* what;
        std::function<void()> made;
        std::function<bool()> keptAside;
    } cases[] = {
        {"an empty folder", [&] { QDir().mkpath(previous); }, [] { return !QFile::exists(path() + ".backup"); }},
        {"a folder with a file in it",
         [&] {
             QDir().mkpath(previous);
             testenv::writeBytes(previous + "/note.txt", "mine");
         },
         [] { return testenv::readBytes(path() + ".backup/note.txt") == "mine"; }},
        {"a FIFO", [&] { mkfifo(QFile::encodeName(previous).constData(), 0600); }, [] { return testenv::isFifo(path() + ".backup"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testenv::clearDataFiles();
        Achievements().triggerAchievement("god");
        c.made();
        Achievements().triggerAchievement("run7");
        // Nothing may remain at that name after the save.
        EXPECT_FALSE(QFileInfo::exists(previous));
        EXPECT_TRUE(c.keptAside());
        Achievements store;
        EXPECT_TRUE(store.loadAchievements());
        EXPECT_TRUE(store.ib_god && store.ib_run7);
        EXPECT_TRUE(MsgBox::shown().empty());
    }
}

// A name of 225 bytes fills "Zandrel" + name + "Achievements.xml.backup" to the 255 bytes
// a file name may have: no numbered copy fits, so each copy replaces ".backup", and a
// previous file left beside an unverified one never takes a name of its own.
TEST_F(AchievementsTest, TheLongestProfileNameStillSetsDamagedFilesAsideAndSaves)
{
    // 225 ASCII letters, one byte each.
    g::playerProfile = QString(225, u'a');
    ASSERT_TRUE(Folders::profileNameFits(g::playerProfile));
    Achievements().triggerAchievement("god");
    testenv::writeBytes(path() + ".backup", "older");
    // A broken file replaces the valid one while an older .backup exists.
    testenv::writeBytes(path(), "<root><god>True");
    EXPECT_FALSE(Achievements().loadAchievements());
    // With no room for a numbered name, the broken file takes .backup rather than .backup2.
    EXPECT_EQ(testenv::readBytes(path() + ".backup"), "<root><god>True");

    Achievements().triggerAchievement("peg4");
    const QByteArray earned = testenv::readBytes(path());
    testenv::writeBytes(path() + ".prev", "left by an earlier save");
    // Removing the check values makes the file holding god and peg4 unverifiable.
    QFile::remove(Folders::profileFilePath(g::playerProfile, "hashs.xml"));
    MsgBox::clearShown();
    Achievements().triggerAchievement("run7");
    // The unverified file takes .backup, and the leftover previous file never gets a name of its
    // own.
    EXPECT_EQ(testenv::readBytes(path() + ".backup"), earned);
    EXPECT_EQ(testenv::noticesShown(), QStringList({"Your achievements in " + path()
                                                    + " could not be verified, so they no longer count.  "
                                                      "The file has been kept as "
                                                    + path() + ".backup."}));
    Achievements().triggerAchievement("score19");
    Achievements store;
    EXPECT_TRUE(store.loadAchievements());
    EXPECT_TRUE(store.ib_run7 && store.ib_score19);
    // Only the file, the check values and one copy remain.
    EXPECT_EQ(QDir(Folders::preferencesFolder()).entryList(QDir::Files).size(), 3) << "file, check values, one copy";
}
