// Every store against a full disk and against a file it could not read: whatever the
// store tried, each file of the preferences folder keeps its bytes, and the player gets
// the store's own notice.

#include "app/HashFile.h"
#include "app/Preferences.h"
#include "app/QueuedSound.h"
#include "app/g.h"
#include "extras/Achievements.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/MsgBox.h"
#include "platform/Xml.h"
#include "records/StandingsConnection.h"
#include "records/StandingsFiles.h"
#include "tests/support/DataFiles.h"
#include "tests/support/Fifo.h"
#include "tests/support/TestEnv.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/FolderChanges.h"
#include "tests/support/FreshGlobals.h"
#include "tests/support/ReadDenied.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <map>
#include <memory>

#include <gtest/gtest.h>

namespace {

// Each file's bytes, one character per byte so that a difference reads plainly.
using Snapshot = std::map<QString, QString>;

Snapshot preferencesFolder()
{
    Snapshot files;
    const QDir folder(Folders::preferencesFolder());
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden))
        files[name] = QString::fromLatin1(testenv::readBytes(folder.filePath(name)));
    return files;
}

// Puts the folder back as the snapshot had it.
void restore(const Snapshot& snapshot)
{
    const QDir folder(Folders::preferencesFolder());
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(folder.filePath(name));
    for (const auto& [name, bytes] : snapshot)
        testenv::writeBytes(folder.filePath(name), bytes.toLatin1());
}

const QString settingsNotice =
    "Unable to save preferences due to an nil object exception.  Please contact developer.";
QString settingsLoadNotice(const QString& reason)
{
    return "Your settings could not be read from the file " + Folders::preferencesFolder() + "/Zandrel.xml ("
        + reason + ").  You can play on, but settings are not kept while the file cannot be read.";
}
const QString achievementLoadNotice =
    "Unable to load achievement due to an nil object exception.  Please contact developer.";
const QString achievementSaveNotice =
    "Unable to save achievement due to an nil object exception.  Please contact developer.";

QString resultsNotice(const QString& file, const QString& reason)
{
    return "Your game results could not be saved in the file " + Folders::profileFilePath("Ann", file)
        + " (" + reason + ").  You can play on, but results are not kept while the file cannot be written.";
}

void saveSettings()
{
    g::computerAbility = (g::computerAbility + 1) % 3;
    g::SavePreferences();
}

void playGame()
{
    StandingsConnection store;
    store.loadRecords();
    store.writeRecord(1);
}

void addAverage()
{
    StandingsConnection store;
    store.loadAverages();
    store.average("dnph") += 12;
    store.average("dnphCount") += 1;
    store.writeAverages();
}

void fire(const char* id)
{
    Achievements store;
    store.triggerAchievement(id);
}

// One store: the file it keeps, a save that changes it, and how to read it back in a
// new run.
struct Store {
    const char* name;
    QString file;
    std::function<void()> save;
    std::function<void()> load;
};

std::vector<Store> stores()
{
    return {
        {"settings", Folders::preferencesFolder() + "/Zandrel.xml", saveSettings, g::LoadPreferences},
        {"check values", Folders::profileFilePath("Ann", "hashs.xml"), [] { g::SaveHash("records", 7); },
         [] { g::LoadHash("records"); }},
        {"records", Folders::profileFilePath("Ann", "Record.xml"), playGame, [] {}},
        {"averages", Folders::profileFilePath("Ann", "Averages.xml"), addAverage, [] {}},
        {"achievements", Folders::profileFilePath("Ann", "Achievements.xml"), [] { fire("run7"); }, [] {}},
    };
}

class StoreWrites : public ::testing::Test {
protected:
    void SetUp() override
    {
        testenv::resetGlobals();
        testenv::clearDataFiles();
        playAsAnn();
        // Every file as a player who has played a while has it.
        g::SavePreferences();
        for (int game = 0; game < 25; ++game)
            playGame();
        addAverage();
        fire("god");
        fire("peg4");
        MsgBox::clearShown();
    }
    void TearDown() override { testenv::resetGlobals(); }

    static void playAsAnn()
    {
        g::playerProfile = "Ann";
        g::playerProfiles = {"Ann", "Bo"};
        g::q = std::make_shared<QueuedSound>();
    }
};

TEST_F(StoreWrites, AFullDiskLeavesEveryFileAsItWas)
{
    const std::map<QString, QStringList> notices = {
        {"settings", {settingsNotice}},
        {"check values", {}},
        {"records", {resultsNotice("Record.xml", "File too large")}},
        {"averages", {resultsNotice("Averages.xml", "File too large")}},
        {"achievements", {achievementSaveNotice}},
    };
    for (const Store& store : stores()) {
        SCOPED_TRACE(store.name);
        MsgBox::clearShown();
        g::toldResultsUnsaved = false;
        const Snapshot before = preferencesFolder();
        {
            const testenv::FileSizeLimit full(16);
            store.save();
        }
        EXPECT_EQ(preferencesFolder(), before);
        EXPECT_EQ(testenv::noticesShown(), notices.at(store.name));
    }
}

TEST_F(StoreWrites, AFileThatCannotBeReadIsNeverWrittenOver)
{
    const std::map<QString, QStringList> notices = {
        {"settings", {settingsLoadNotice("Permission denied")}},
        {"check values", {}},
        {"records", {resultsNotice("Record.xml", "it could not be read: Permission denied")}},
        {"averages", {resultsNotice("Averages.xml", "Permission denied")}},
        {"achievements", {achievementLoadNotice, achievementSaveNotice}},
    };
    for (const Store& store : stores()) {
        SCOPED_TRACE(store.name);
        MsgBox::clearShown();
        g::toldResultsUnsaved = false;
        const Snapshot before = preferencesFolder();
        {
            const testenv::ReadDenied unreadable(store.file);
            store.load();
            store.save();
        }
        EXPECT_EQ(preferencesFolder(), before);
        EXPECT_EQ(testenv::noticesShown(), notices.at(store.name));
    }
}

// What a run found and told belongs to that run: in a run started afresh within the
// process, a file the last run could not read is written again once it can be, and a
// failure it told once is told again.
TEST_F(StoreWrites, ARunStartedAfreshKeepsNothingTheLastFoundOrTold)
{
    const QString settings = stores().front().file;
    const QString achievements = Folders::profileFilePath("Ann", "Achievements.xml");
    {
        const testenv::ReadDenied unreadableSettings(settings);
        const testenv::ReadDenied unreadableAchievements(achievements);
        g::LoadPreferences();
        fire("run7");
    }
    ASSERT_EQ(testenv::noticesShown(),
              QStringList({settingsLoadNotice("Permission denied"), achievementLoadNotice, achievementSaveNotice}));

    testenv::resetGlobals();
    EXPECT_TRUE(testenv::noticesShown().isEmpty());
    g::playerProfile = "Ann";
    g::q = std::make_shared<QueuedSound>();
    g::computerAbility = g::strengthGod;
    g::SavePreferences();
    EXPECT_TRUE(QString::fromUtf8(testenv::readBytes(settings)).contains("<difficulty>2</difficulty>"));
    {
        const testenv::ReadDenied unreadableAchievements(achievements);
        fire("run7");
    }
    EXPECT_EQ(testenv::noticesShown(), QStringList({achievementLoadNotice, achievementSaveNotice}));
}

// Runs save in a child, which run starts, and returns the notices the child showed.
QStringList noticesOfChild(const std::function<void()>& save,
                           const std::function<void(const std::function<void()>&)>& run)
{
    const QString told = testenv::home() + "/notices";
    QFile::remove(told);
    run([&] {
        save();
        testenv::writeBytes(told, testenv::noticesShown().join(u'\n').toUtf8());
    });
    return QString::fromUtf8(testenv::readBytes(told)).split(u'\n', Qt::SkipEmptyParts);
}

// Runs save in a child whose sync-th sync of a file or folder to the disk fails with EIO,
// and returns the notices it showed.
QStringList noticesWithSyncFailed(const std::function<void()>& save, int sync, bool& stopped)
{
    return noticesOfChild(save, [&](const std::function<void()>& child) {
        stopped = testenv::runStoppedAt(child, sync, testenv::Stop::Fail, EIO, testenv::Calls::Syncs).stopped;
    });
}

// Runs save in a child on a file system that refuses the calls that testenv::runRefused
// is given, and returns the notices it showed; refused counts the calls it refused.
QStringList noticesWithCallsRefused(const std::function<void()>& save, testenv::Calls calls, int error,
                                    const std::function<bool(const std::string&)>& refuse, int& refused)
{
    return noticesOfChild(save, [&](const std::function<void()>& child) {
        refused = testenv::runRefused(child, calls, error, refuse);
    });
}

// The notices of a save that failed for reason, by store.
std::map<QString, QStringList> failedSaveNotices(const QString& reason)
{
    return {
        {"settings", {settingsNotice}},
        {"check values", {}},
        {"records", {resultsNotice("Record.xml", reason)}},
        {"averages", {resultsNotice("Averages.xml", reason)}},
        {"achievements", {achievementSaveNotice}},
    };
}

// A disk that cannot sync the new file's data has not saved it: the file never takes the
// old one's place, and the player is told as for a full disk.
TEST_F(StoreWrites, AFailedSyncIsAFailedSaveThatLeavesEveryFileAsItWas)
{
    if (const std::string why = testenv::whyNoTracing(); !why.empty())
        GTEST_SKIP() << why;
    const std::map<QString, QStringList> notices = failedSaveNotices("Input/output error");
    for (const Store& store : stores()) {
        SCOPED_TRACE(store.name);
        store.load();
        const Snapshot before = preferencesFolder();
        bool stopped = false;
        EXPECT_EQ(noticesWithSyncFailed(store.save, 1, stopped), notices.at(store.name));
        EXPECT_TRUE(stopped);
        EXPECT_EQ(preferencesFolder(), before);
    }
}

// The folder is synced once the new file is in place, last of the save, and a save whose
// folder could not be synced has failed too, although the new file is there to read.
TEST_F(StoreWrites, AFailedSyncOfTheFolderIsAFailedSave)
{
    if (const std::string why = testenv::whyNoTracing(); !why.empty())
        GTEST_SKIP() << why;
    g::LoadPreferences();
    const Snapshot before = preferencesFolder();
    const int syncs = testenv::countFolderChanges(saveSettings, testenv::Calls::Syncs);
    bool stopped = false;
    EXPECT_EQ(noticesWithSyncFailed(saveSettings, syncs, stopped), QStringList({settingsNotice}));
    EXPECT_TRUE(stopped);
    EXPECT_NE(preferencesFolder().at("Zandrel.xml"), before.at("Zandrel.xml"));
}

// A file system that keeps no permissions (FAT through FUSE refuses every chmod with
// ENOSYS) or refuses to change them (FUSE and network mounts give EPERM or EOPNOTSUPP),
// or one that cannot sync a folder (in any of its words: EINVAL, EOPNOTSUPP, ENOSYS),
// saves every store all the same, without a word; a disk that fails them (EIO) still
// fails the save, which keeps the old file.
TEST_F(StoreWrites, AFileSystemThatKeepsNoPermissionsOrCannotSyncAFolderStillSaves)
{
    if (const std::string why = testenv::whyNoTracing(); !why.empty())
        GTEST_SKIP() << why;
    const auto folder = [](const std::string& path) { return QFileInfo(QString::fromStdString(path)).isDir(); };
    const struct {
        const char* name;
        testenv::Calls calls;
        int error;
        std::function<bool(const std::string&)> refuse;
    } cases[] = {
        {"chmod, ENOSYS", testenv::Calls::ModeChanges, ENOSYS, {}},
        {"chmod, EPERM", testenv::Calls::ModeChanges, EPERM, {}},
        {"chmod, EOPNOTSUPP", testenv::Calls::ModeChanges, EOPNOTSUPP, {}},
        {"chmod, ENOTSUP", testenv::Calls::ModeChanges, ENOTSUP, {}},
        {"folder sync, EINVAL", testenv::Calls::Syncs, EINVAL, folder},
        {"folder sync, EOPNOTSUPP", testenv::Calls::Syncs, EOPNOTSUPP, folder},
        {"folder sync, ENOSYS", testenv::Calls::Syncs, ENOSYS, folder},
        {"chmod, EIO", testenv::Calls::ModeChanges, EIO, {}},
    };
    const Snapshot played = preferencesFolder();
    for (const auto& c : cases) {
        for (const Store& store : stores()) {
            SCOPED_TRACE(std::string(c.name) + ", " + store.name);
            restore(played);
            store.load();
            int refused = 0;
            const QStringList told = noticesWithCallsRefused(store.save, c.calls, c.error, c.refuse, refused);
            EXPECT_GT(refused, 0);
            if (c.error == EIO) {
                EXPECT_EQ(told, failedSaveNotices("Input/output error").at(store.name));
                EXPECT_EQ(preferencesFolder(), played);
            } else {
                EXPECT_EQ(told, QStringList());
                EXPECT_NE(testenv::readBytes(store.file), played.at(QFileInfo(store.file).fileName()).toLatin1());
            }
        }
    }
}

// The games the records hold, at every strength and both rules.
int gamesRecorded()
{
    StandingsConnection store;
    store.loadRecords();
    return store.ii_defaultNoviceTotal + store.ii_defaultExpertTotal + store.ii_defaultGodlikeTotal
        + store.ii_customNoviceTotal + store.ii_customExpertTotal + store.ii_customGodlikeTotal;
}

// The end of a game (its record and an achievement, their folder syncs gathered) on a
// file system that cannot sync a folder, whichever word it has for it, is saved without
// a word, and a later run finds both; a disk that fails the folder's sync (EIO) tells.
TEST_F(StoreWrites, AGameEndIsSavedWhereNoFolderCanBeSynced)
{
    if (const std::string why = testenv::whyNoTracing(); !why.empty())
        GTEST_SKIP() << why;
    const auto folder = [](const std::string& path) { return QFileInfo(QString::fromStdString(path)).isDir(); };
    const auto gameEnd = [] {
        const Files::GatheredFolderSyncs gathered(standings::resultsNotSaved);
        playGame();
        fire("run7");
    };
    const Snapshot played = preferencesFolder();
    for (const int error : {EINVAL, EOPNOTSUPP, ENOSYS, EIO}) {
        SCOPED_TRACE(std::strerror(error));
        restore(played);
        const int games = gamesRecorded();
        int refused = 0;
        const QStringList told =
            noticesWithCallsRefused(gameEnd, testenv::Calls::Syncs, error, folder, refused);
        EXPECT_GT(refused, 0);
        testenv::resetGlobals();
        playAsAnn();
        Achievements afterwards;
        EXPECT_TRUE(afterwards.loadAchievements());
        EXPECT_TRUE(afterwards.ib_god && afterwards.ib_peg4);
        if (error == EIO) {
            EXPECT_EQ(told, QStringList({achievementSaveNotice, resultsNotice("hashs.xml", "Input/output error")}));
            EXPECT_FALSE(afterwards.ib_run7);
        } else {
            EXPECT_EQ(told, QStringList());
            EXPECT_TRUE(afterwards.ib_run7);
            EXPECT_EQ(gamesRecorded(), games + 1);
        }
    }
}

// An achievements save puts its new pair in place before it lets the old one go, and
// each step that relies on the last one being on the disk comes after the sync of the
// folder that holds it, also within a show's or a game's gathered syncs, and when the
// achievements file is a link into another folder: the previous file is removed only
// once the folders of the new file and of its check value are synced, and a first file
// is written only once its check value is.
TEST_F(StoreWrites, AnAchievementsSaveTakesEachStepOnlyOnceTheLastIsOnTheDisk)
{
    if (const std::string why = testenv::whyNoTracing(); !why.empty())
        GTEST_SKIP() << why;
    const QString achievements = Folders::profileFilePath("Ann", "Achievements.xml");
    const QString checkValues = Folders::profileFilePath("Ann", "hashs.xml");
    const QString elsewhere = testenv::home() + "/kept elsewhere";
    // A path as the system gives it for an open file: its folder's links resolved.
    const auto canonical = [](const QString& path) {
        const QFileInfo info(path);
        return QFileInfo(info.absolutePath()).canonicalFilePath() + u'/' + info.fileName();
    };
    const Snapshot played = preferencesFolder();
    for (const bool linked : {false, true}) {
        for (const bool first : {false, true}) {
            SCOPED_TRACE(std::string(linked ? "linked" : "in place") + (first ? ", first file" : ", replacing"));
            restore(played);
            QDir(elsewhere).removeRecursively();
            QDir().mkpath(elsewhere);
            const QString written = linked ? elsewhere + "/ZandrelAnnAchievements.xml" : achievements;
            if (linked) {
                QFile::rename(achievements, written);
                ASSERT_TRUE(QFile::link(written, achievements));
            }
            if (first)
                QFile::remove(written);
            const std::vector<testenv::CallMade> calls = testenv::callsMade(
                [] {
                    const Files::GatheredFolderSyncs gathered(standings::resultsNotSaved);
                    addAverage();
                    fire("run7");
                    playGame();
                },
                {testenv::Calls::Syncs, testenv::Calls::FolderChanges});
            // The index of the last call named name on path (its last path: where a
            // rename puts a file) at or before the call at index before; -1 when none.
            const auto lastOn = [&](const std::string& name, const QString& path, std::ptrdiff_t before) {
                for (std::ptrdiff_t i = std::min<std::ptrdiff_t>(before, std::ssize(calls) - 1); i >= 0; --i) {
                    const testenv::CallMade& call = calls[std::size_t(i)];
                    if (call.name.starts_with(name) && !call.paths.empty()
                        && canonical(QString::fromStdString(call.paths.back())) == canonical(path))
                        return i;
                }
                return std::ptrdiff_t(-1);
            };
            const auto folderOf = [](const QString& path) { return QFileInfo(path).absolutePath(); };
            const std::ptrdiff_t end = std::ssize(calls) - 1;
            if (first) {
                const std::ptrdiff_t fileInPlace = lastOn("rename", written, end);
                const std::ptrdiff_t valueInPlace = lastOn("rename", checkValues, fileInPlace);
                ASSERT_GE(valueInPlace, 0);
                EXPECT_GT(lastOn("fsync", folderOf(checkValues), fileInPlace), valueInPlace)
                    << "the file is written before its check value is on the disk";
            } else {
                const std::ptrdiff_t oldPairGone = lastOn("unlink", written + ".prev", end);
                const std::ptrdiff_t fileInPlace = lastOn("rename", written, oldPairGone);
                const std::ptrdiff_t valueInPlace = lastOn("rename", checkValues, oldPairGone);
                ASSERT_GE(std::min(fileInPlace, valueInPlace), 0);
                EXPECT_GT(lastOn("fsync", folderOf(written), oldPairGone), fileInPlace)
                    << "the previous file goes before the new file is on the disk";
                EXPECT_GT(lastOn("fsync", folderOf(checkValues), oldPairGone), valueInPlace)
                    << "the previous file goes before the new check value is on the disk";
            }
            Achievements afterwards;
            EXPECT_TRUE(afterwards.loadAchievements());
            EXPECT_TRUE(afterwards.ib_run7);
            QFile::remove(achievements);
        }
    }
}

// A first file takes the usual permissions (0666 less the umask) from the system, and no
// save changes the process's umask, even for a moment.
TEST_F(StoreWrites, NoSaveChangesTheProcessMask)
{
    if (const std::string why = testenv::whyNoTracing(); !why.empty())
        GTEST_SKIP() << why;
    testenv::clearDataFiles();
    g::playerProfile = "Ann";
    g::q = std::make_shared<QueuedSound>();
    for (const Store& store : stores()) {
        SCOPED_TRACE(store.name);
        EXPECT_EQ(testenv::countFolderChanges(store.save, testenv::Calls::MaskChanges), 0);
    }
}

// The saves of a show sync their folder once, at its end, and a failure of that sync is
// told as a results file that could not be saved: the last one written in the folder.
TEST_F(StoreWrites, GatheredSavesSyncTheirFolderOnceAndTellItsFailure)
{
    if (const std::string why = testenv::whyNoTracing(); !why.empty())
        GTEST_SKIP() << why;
    const auto show = [] {
        const Files::GatheredFolderSyncs gathered(standings::resultsNotSaved);
        addAverage();
        playGame();
    };
    const auto syncs = [](const std::function<void()>& work) {
        return testenv::countFolderChanges(work, testenv::Calls::Syncs);
    };
    const int gathered = syncs(show);
    EXPECT_EQ(gathered, syncs(addAverage) + syncs(playGame) - 3) << "one folder sync for four files";
    bool stopped = false;
    EXPECT_EQ(noticesWithSyncFailed(show, gathered, stopped),
              QStringList({resultsNotice("hashs.xml", "Input/output error")}));
    EXPECT_TRUE(stopped);
}

// Whichever sync of an achievements save fails, the player is told that the save failed,
// and the file and its check value still match, with everything earned before: also
// when a power cut then brings back the check-value file as it was, its new entry in the
// folder not being on the disk.
TEST_F(StoreWrites, AchievementsStayVerifiedWhicheverSyncFailsAndTheFailureIsTold)
{
    if (const std::string why = testenv::whyNoTracing(); !why.empty())
        GTEST_SKIP() << why;
    const QDir folder(Folders::preferencesFolder());
    const Snapshot before = preferencesFolder();
    const auto restore = [&](const Snapshot& files) {
        for (const auto& [name, bytes] : files)
            testenv::writeBytes(folder.filePath(name), bytes.toLatin1());
    };
    for (int sync = 1;; ++sync) {
        SCOPED_TRACE("failed sync " + std::to_string(sync));
        for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden))
            QFile::remove(folder.filePath(name));
        restore(before);
        bool stopped = false;
        const QStringList told = noticesWithSyncFailed([] { fire("run7"); }, sync, stopped);
        Achievements afterwards;
        EXPECT_TRUE(afterwards.loadAchievements());
        EXPECT_TRUE(afterwards.ib_god && afterwards.ib_peg4);
        if (!stopped) {
            EXPECT_TRUE(told.isEmpty());
            EXPECT_TRUE(afterwards.ib_run7);
            EXPECT_GE(sync, 5) << "the file's data and folder, then the check value's";
            break;
        }
        EXPECT_EQ(told, QStringList({achievementSaveNotice}));
        restore({{"ZandrelAnnhashs.xml", before.at("ZandrelAnnhashs.xml")}});
        Achievements afterPowerCut;
        EXPECT_TRUE(afterPowerCut.loadAchievements());
        EXPECT_TRUE(afterPowerCut.ib_god && afterPowerCut.ib_peg4);
    }
}

// A FIFO (or a link to one) in place of a file: opening it the ordinary way would wait
// for a writer for ever, at start-up when it is the settings file. It is unreadable at
// once, stays as it is, and every other file keeps its bytes.
TEST_F(StoreWrites, AFifoInPlaceOfAFileIsNeverOpenedNorWrittenOver)
{
    const std::map<QString, QStringList> notices = {
        {"settings", {settingsLoadNotice("not a regular file")}},
        {"check values", {}},
        {"records", {resultsNotice("Record.xml", "it could not be read: not a regular file")}},
        {"averages", {resultsNotice("Averages.xml", "not a regular file")}},
        {"achievements", {achievementLoadNotice, achievementSaveNotice}},
    };
    const QString elsewhere = testenv::home() + "/fifos";
    QDir().mkpath(elsewhere);
    for (const bool linked : {false, true}) {
        for (const Store& store : stores()) {
            SCOPED_TRACE(std::string(store.name) + (linked ? ", linked" : ""));
            MsgBox::clearShown();
            g::toldResultsUnsaved = false;
            const QByteArray kept = testenv::readBytes(store.file);
            QFile::remove(store.file);
            const Snapshot before = preferencesFolder();
            const QString fifoPath = linked ? elsewhere + "/" + store.name : store.file;
            {
                const testenv::Fifo fifo(fifoPath);
                if (linked)
                    QFile::link(fifoPath, store.file);
                store.load();
                store.save();
                EXPECT_FALSE(fifo.released()) << "opened the way that waits for a writer";
                EXPECT_TRUE(testenv::isFifo(fifoPath));
                EXPECT_EQ(QFileInfo(store.file).isSymLink(), linked);
            }
            EXPECT_EQ(preferencesFolder(), before);
            EXPECT_EQ(testenv::noticesShown(), notices.at(store.name));
            QFile::remove(store.file);
            testenv::writeBytes(store.file, kept);
        }
    }
}

// A damaged file in a folder that takes no new name cannot be set aside: it stays as it
// is, nothing is written over it, and no notice claims a copy that was not made. The
// records and averages tell of it through the save it refuses; the achievements' load
// tells of the file, and the save it refuses that the achievement was not kept.
TEST_F(StoreWrites, ADamagedFileThatCannotBeSetAsideIsKeptAndNoCopyIsClaimed)
{
    const QString folder = Folders::preferencesFolder();
    const QString reason = "it could not be set aside: Permission denied";
    const QString notSetAside = " seems to be damaged, but it could not be set aside (Permission denied), so it is "
                                "left as it is and nothing is saved in it.  Please contact developer.";
    const std::map<QString, QStringList> notices = {
        {"settings", {"The file " + folder + "/Zandrel.xml" + notSetAside}},
        {"check values", {"The file " + Folders::profileFilePath("Ann", "hashs.xml") + notSetAside}},
        {"records", {resultsNotice("Record.xml", reason)}},
        {"averages", {resultsNotice("Averages.xml", reason)}},
        {"achievements",
         {"The file " + Folders::profileFilePath("Ann", "Achievements.xml") + notSetAside, achievementSaveNotice}},
    };
    for (const Store& store : stores()) {
        SCOPED_TRACE(store.name);
        MsgBox::clearShown();
        g::toldResultsUnsaved = false;
        const QByteArray kept = testenv::readBytes(store.file);
        testenv::writeBytes(store.file, "<root><damaged");
        const Snapshot before = preferencesFolder();
        {
            const testenv::PermissionsDenied noNewNames(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner
                                                                    | QFileDevice::ReadUser | QFileDevice::ExeUser);
            store.load();
            store.save();
        }
        EXPECT_EQ(preferencesFolder(), before);
        EXPECT_EQ(testenv::noticesShown(), notices.at(store.name));
        testenv::writeBytes(store.file, kept);
    }
}

// A damaged file on a file system that refuses to drop it (its rename and its unlink fail
// with EPERM, as for a file made immutable) can be copied but not set aside: it stays as
// it is and nothing is written over it; the player hears once that it was copied but not
// deleted, or, for the results, once that they could not be saved in it. Each
// achievement whose save it stops is told as not saved.
TEST_F(StoreWrites, ADamagedFileThatCannotBeDeletedIsCopiedKeptAndToldOnce)
{
    if (const std::string why = testenv::whyNoTracing(); !why.empty())
        GTEST_SKIP() << why;
    const QString kept = ", but it could not be deleted (Operation not permitted), so it is left as it is and "
                         "nothing is saved in it.  Please contact developer.";
    const auto copied = [&](const QString& file) {
        return "The file " + file + " seems to be damaged.  It was copied to " + file + ".backup" + kept;
    };
    const QString reason = "it could not be set aside: Operation not permitted";
    const std::map<QString, QStringList> notices = {
        {"settings", {copied(Folders::preferencesFolder() + "/Zandrel.xml")}},
        {"check values", {copied(Folders::profileFilePath("Ann", "hashs.xml"))}},
        {"records", {resultsNotice("Record.xml", reason)}},
        {"averages", {resultsNotice("Averages.xml", reason)}},
        {"achievements",
         {copied(Folders::profileFilePath("Ann", "Achievements.xml")), achievementSaveNotice, achievementSaveNotice,
          achievementSaveNotice}},
    };
    const Snapshot played = preferencesFolder();
    for (const Store& store : stores()) {
        SCOPED_TRACE(store.name);
        restore(played);
        testenv::writeBytes(store.file, "<root><damaged");
        Snapshot expected = preferencesFolder();
        expected[QFileInfo(store.file).fileName() + ".backup"] = "<root><damaged";
        const std::string name = QFile::encodeName(QFileInfo(store.file).fileName()).toStdString();
        const auto damaged = [&](const std::string& path) {
            return path == name || (path.size() > name.size() && path.ends_with("/" + name));
        };
        const auto playOn = [&] {
            for (int round = 0; round < 3; ++round) {
                store.load();
                store.save();
            }
        };
        int refused = 0;
        EXPECT_EQ(noticesWithCallsRefused(playOn, testenv::Calls::FolderChanges, EPERM, damaged, refused),
                  notices.at(store.name));
        EXPECT_GT(refused, 0);
        EXPECT_EQ(preferencesFolder(), expected);
    }
}

// A damaged file behind a link is set aside as saves write: the file the link names goes
// to a copy beside it, the link stays, and the fresh file is written through it, where
// the player keeps his data.
TEST_F(StoreWrites, ADamagedFileBehindALinkIsSetAsideWhereTheLinkPoints)
{
    const QString elsewhere = testenv::home() + "/kept elsewhere";
    const std::map<QString, QStringList> notices = {
        {"settings",
         {"It seems the preferences is corrupt and had to be deleted (after being backed up).  Your profiles' records "
          "still exist, so if you reenter them with the exact names, the data should be intact."}},
        {"check values", {}},
        {"records", {"It seems the records file is corrupt and had to be deleted (after being backed up)."}},
        {"averages", {"It seems the averages file is corrupt and had to be deleted (after being backed up)."}},
        {"achievements",
         {"Unable to load achievement.  It appears that the achievement's file for Ann is corrupt and had to be "
          "deleted (after backup).  Please contact developer."}},
    };
    for (const Store& store : stores()) {
        SCOPED_TRACE(store.name);
        MsgBox::clearShown();
        QDir(elsewhere).removeRecursively();
        QDir().mkpath(elsewhere);
        const QString target = elsewhere + "/" + QFileInfo(store.file).fileName();
        testenv::writeBytes(target, "<root><damaged");
        QFile::remove(store.file);
        ASSERT_TRUE(QFile::link(target, store.file));
        store.load();
        store.save();
        store.save();
        EXPECT_EQ(QFileInfo(store.file).symLinkTarget(), target);
        EXPECT_EQ(testenv::readBytes(target + ".backup"), "<root><damaged");
        EXPECT_FALSE(QFileInfo(store.file + ".backup").exists() || QFileInfo(store.file + ".backup").isSymLink());
        EXPECT_NO_THROW(Xml::load(target)) << "a fresh file where the link points";
        EXPECT_EQ(testenv::noticesShown(), notices.at(store.name));
    }
}

// The notice that results are not kept names the file and the reason the system gave,
// whatever stopped that one file.
TEST_F(StoreWrites, TheResultsNoticeNamesTheFileAndTheReason)
{
    const QString records = Folders::profileFilePath("Ann", "Record.xml");
    struct Case {
        const char* name;
        std::function<std::shared_ptr<void>()> condition;
        QString reason;
    };
    const Case cases[] = {
        {"full disk", [] { return std::make_shared<testenv::FileSizeLimit>(16); }, "File too large"},
        {"read-only file", [&] { return std::make_shared<testenv::WriteDenied>(records); }, "Permission denied"},
        {"unreadable file", [&] { return std::make_shared<testenv::ReadDenied>(records); },
         "it could not be read: Permission denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MsgBox::clearShown();
        g::toldResultsUnsaved = false;
        const QByteArray before = testenv::readBytes(records);
        {
            const std::shared_ptr<void> condition = c.condition();
            playGame();
            playGame();
        }
        EXPECT_EQ(testenv::readBytes(records), before);
        EXPECT_EQ(testenv::noticesShown(), QStringList({resultsNotice("Record.xml", c.reason)})) << "told once";
    }
}

} // namespace
