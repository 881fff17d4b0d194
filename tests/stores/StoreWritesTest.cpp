// Every store against a full disk and against a file it could not read: whatever the
// store tried, each file of the preferences folder keeps its bytes, and the player gets
// the store's own notice.

#include "app/QueuedSound.h"
#include "app/g.h"
#include "extras/Achievements.h"
#include "platform/Folders.h"
#include "platform/MsgBox.h"
#include "records/StandingsConnection.h"
#include "tests/support/DataFiles.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/FreshGlobals.h"
#include "tests/support/ReadDenied.h"

#include <QDir>

#include <functional>
#include <map>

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

const QString settingsNotice =
    "Unable to save preferences due to an nil object exception.  Please contact developer.";
const QString achievementLoadNotice =
    "Unable to load achievement due to an nil object exception.  Please contact developer.";
const QString achievementSaveNotice =
    "Unable to save achievement due to an nil object exception.  Please contact developer.";

QString resultsNotice()
{
    return "Your game results could not be saved in the folder " + Folders::preferencesFolder()
        + ".  You can play on, but results are not kept while the folder cannot be written.";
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
        g::playerProfile = "Ann";
        g::playerProfiles = {"Ann", "Bo"};
        g::q = std::make_shared<QueuedSound>();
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
};

TEST_F(StoreWrites, AFullDiskLeavesEveryFileAsItWas)
{
    const std::map<QString, QStringList> notices = {
        {"settings", {settingsNotice}},
        {"check values", {}},
        {"records", {resultsNotice()}},
        {"averages", {resultsNotice()}},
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
        {"settings", {settingsNotice}},
        {"check values", {}},
        {"records", {resultsNotice()}},
        {"averages", {}},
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

} // namespace
