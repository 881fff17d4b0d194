// The achievements window: the boxes of what the profile has earned, the announcement
// of a new or repeated achievement, and the tablecloth that a new one unlocks.

#include "tests/table/GameTable.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

#include "app/TableView.h"
#include "app/g.h"
#include "extras/Achievements.h"
#include "extras/achievementCheckBox.h"
#include "extras/w_achievements.h"
#include "platform/BackdropPane.h"
#include "platform/Folders.h"
#include "table/w_main.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ReadDenied.h"

using namespace gametest;

namespace {

class AchievementsWindow : public GameTable {
protected:
    // A store that has just recorded its n-th distinct achievement.
    static Achievements storeWith(int count)
    {
        Achievements store;
        store.ii_achievementCount = count;
        return store;
    }

    // Opens a window, as the store does when an achievement fires.
    w_achievements* announce(const QString& id, int count, bool isNew)
    {
        auto* window = new w_achievements;
        window->newAchievement(id, storeWith(count), isNew);
        return window;
    }

    // Fires an achievement as the table does: through a new store, which opens its window.
    static void fire(const QString& id)
    {
        Achievements store;
        store.loadAchievements();
        store.triggerAchievement(id);
    }
};

} // namespace

TEST_F(AchievementsWindow, FromTheMenuItShowsWhatIsEarnedAndClicksChangeNothing)
{
    Achievements earned;
    earned.triggerAchievement("god");
    closeAchievementWindows();

    auto* window = new w_achievements;
    EXPECT_EQ(window->windowTitle(), "Achievements");
    EXPECT_EQ(window->height(), 334);
    EXPECT_TRUE(window->box("god")->isChecked());
    EXPECT_FALSE(window->box("prof6")->isChecked());
    EXPECT_FALSE(window->st_message->isVisibleTo(window));
    QTest::mouseClick(window->box("prof6"), Qt::LeftButton);
    QTest::mouseClick(window->box("god"), Qt::LeftButton);
    EXPECT_FALSE(window->box("prof6")->isChecked());
    EXPECT_TRUE(window->box("god")->isChecked());
    EXPECT_TRUE(window->box("god")->isEnabled());
}

TEST_F(AchievementsWindow, ANewAchievementUnlocksTheNextTableclothUpToTheLast)
{
    struct Case {
        int count;
        int tablecloth;   // 0: none unlocked
    };
    for (const Case c : {Case{1, 2}, Case{6, 7}, Case{7, 0}, Case{11, 0}}) {
        SCOPED_TRACE(c.count);
        g::tableBackdrop = 1;
        table->setBackdrop(1);
        sounds->clear();
        auto* window = announce("peg4", c.count, true);
        EXPECT_EQ(window->height(), 429);
        EXPECT_EQ(window->pb_close->y(), 400);
        EXPECT_TRUE(window->st_message->isVisibleTo(window));
        EXPECT_TRUE(window->box("peg4")->font().bold());
        EXPECT_FALSE(window->box("god")->font().bold());
        EXPECT_EQ(sounds->queued(), QStringList{"sound_Tovikhurry"});
        const QString start = "Congratulations on a new achievement!  4 of a kind is always nice to see....if you "
                              "are on the winning end of it.  ";
        if (c.tablecloth) {
            EXPECT_EQ(window->st_message->text(), start + "Another tablecloth is now unlocked.  ");
            EXPECT_EQ(g::tableBackdrop, c.tablecloth);
            EXPECT_EQ(table->table()->backdrop(), w_main::backdropPicture(c.tablecloth));
        } else {
            EXPECT_EQ(window->st_message->text(),
                      start + "Sorry, all out of tablecloths to give you.  Pride must be your reward this time!  ");
            EXPECT_EQ(g::tableBackdrop, 1);
        }
        closeAchievementWindows();
    }
}

TEST_F(AchievementsWindow, ARepeatIsGreetedAsSuchWithoutSoundOrTablecloth)
{
    g::tableBackdrop = 3;
    auto* window = announce("score19", 4, false);
    EXPECT_EQ(window->st_message->text(),
              "Congratulations on a repeat performance of this achievement!  Whomever said you couldn't get a 19 "
              "hand in Cribbage hasn't played Zandrel!  ");
    EXPECT_TRUE(sounds->queued().isEmpty());
    EXPECT_EQ(g::tableBackdrop, 3);

    auto* unknown = announce("nothing", 4, false);
    EXPECT_EQ(unknown->st_message->text(), "Congratulations on a repeat performance of this achievement!  ");
}

// An achievement whose save failed is announced, but it unlocks no tablecloth and the
// settings keep the one they name: the profile's file holds no achievement that would
// unlock the next one. A file that could not be read lowers nothing either. Once the
// achievement is saved, it unlocks the tablecloth.
TEST_F(AchievementsWindow, AnAchievementThatWasNotSavedUnlocksNoTablecloth)
{
    const QString achievements = Folders::profileFilePath("Tess", "Achievements.xml");
    const QString saveNotice = "Unable to save achievement due to an nil object exception.  Please contact developer.";
    const QString loadNotice = "Unable to load achievement due to an nil object exception.  Please contact developer.";
    const struct {
        const char* condition;
        std::function<std::shared_ptr<void>()> made;
        QStringList notices;
    } cases[] = {
        {"full disk", [] { return std::make_shared<testenv::FileSizeLimit>(16); }, {saveNotice}},
        {"read-only file", [&] { return std::make_shared<testenv::WriteDenied>(achievements); }, {saveNotice}},
        {"unreadable file", [&] { return std::make_shared<testenv::ReadDenied>(achievements); },
         {loadNotice, saveNotice}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.condition);
        SetUp();
        fire("god");
        fire("peg4");
        ASSERT_EQ(g::tableBackdrop, 3);
        closeAchievementWindows();
        const QString settingsFile = Folders::preferencesFolder() + "/Zandrel.xml";
        const QByteArray settings = testenv::readBytes(settingsFile);
        {
            const std::shared_ptr<void> condition = c.made();
            fire("score19");
        }
        EXPECT_EQ(testenv::noticesShown(), c.notices);
        ASSERT_EQ(achievementsAnnounced(), QStringList{"score19"});
        const QString sentence = "Whomever said you couldn't get a 19 hand in Cribbage hasn't played Zandrel!  ";
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* window = qobject_cast<w_achievements*>(widget)) {
                EXPECT_EQ(window->st_message->text(), "Congratulations on a new achievement!  " + sentence);
            }
        }
        EXPECT_EQ(g::tableBackdrop, 3);
        EXPECT_EQ(table->table()->backdrop(), w_main::backdropPicture(3));
        EXPECT_EQ(testenv::readBytes(settingsFile), settings);
        closeAchievementWindows();

        fire("score19");
        EXPECT_EQ(g::tableBackdrop, 4);
        Achievements saved;
        EXPECT_TRUE(saved.loadAchievements());
        EXPECT_EQ(saved.ii_achievementCount, 3);
    }
}

// Past the last tablecloth an achievement unlocks nothing, saved or not: one whose save
// failed still says that none is left.
TEST_F(AchievementsWindow, PastTheLastTableclothAnUnsavedAchievementStillSaysSo)
{
    for (const char* id : {"prof6", "god", "cribFlush", "run7", "flush7", "peg4", "score24"})
        fire(id);
    ASSERT_EQ(g::tableBackdrop, 7);
    closeAchievementWindows();
    {
        const testenv::FileSizeLimit fullDisk(16);
        fire("score28");
    }
    ASSERT_EQ(achievementsAnnounced(), QStringList{"score28"});
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<w_achievements*>(widget)) {
            EXPECT_EQ(window->st_message->text(),
                      "Congratulations on a new achievement!  The only 28 hand I've ever had was when I was 8 years "
                      "old.  You are now at least tied with an 8 year old!  Sorry, all out of tablecloths to give "
                      "you.  Pride must be your reward this time!  ");
        }
    }
    EXPECT_EQ(g::tableBackdrop, 7);
    Achievements saved;
    EXPECT_TRUE(saved.loadAchievements());
    EXPECT_EQ(saved.ii_achievementCount, 7) << "the save failed";
}

// The window may outlive the table (the player quit with it open): closing it then
// redraws no pegs and builds no new main window.
TEST_F(AchievementsWindow, ClosedAfterTheTableItMakesNoNewOne)
{
    QPointer<w_achievements> window = announce("god", 1, true);
    table.reset();
    ASSERT_EQ(TableView::tableWindow(), nullptr);
    QTest::mouseClick(window->pb_close, Qt::LeftButton);
    EXPECT_EQ(TableView::tableWindow(), nullptr);
    EXPECT_EQ(TableView::table(), nullptr);
}

TEST_F(AchievementsWindow, ClosingRedrawsThePegs)
{
    QPointer<w_achievements> window = announce("god", 1, true);
    QTest::mouseClick(window->pb_close, Qt::LeftButton);
    EXPECT_TRUE(!window || window->isHidden());
}
