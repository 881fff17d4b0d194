/*
 * Tests keyboard input on a plain window. Number keys choose cards in the crib choice and the swap
 * choice. Other characters build a code that codeReceiver holds and ef_keyCode shows. Typing the
 * cheat word toggles cheat mode. SetUp clears the data files, records sounds and opens the table.
 * It then replaces Achievements::announcer with a lambda that records the announced ids, and
 * TearDown resets the announcer only after the window is gone.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "app/Catalog.h"
#include "app/g.h"
#include "cards/Hand.h"
#include "extras/Achievements.h"
#include "platform/ImageWell.h"
#include "platform/StaticText.h"
#include "table/bevelButtonImageWell.h"
#include "table/w_main.h"
#include "tests/support/DataFiles.h"
#include "tests/table/PlainWindow.h"
#include "tests/table/SoundRecorder.h"

namespace {

std::vector<bool> only(std::initializer_list<int> indexes)
{
    // Six booleans with only the given indicators on, for comparison with marks().
    std::vector<bool> on(6, false);
    for (int i : indexes)
        on[std::size_t(i)] = true;
    return on;
}

class KeysTest : public gametest::PlainWindow {
protected:
    void SetUp() override
    {
        PlainWindow::SetUp();
        testenv::clearDataFiles();
        sounds.listen();
        g::playerProfile = "Ann";
        openTable();
        // After the window, which installs the real announcement window.
        Achievements::announcer = [this](const QString& id, Achievements&, bool) {
            announced.append(id);
        };
    }
    void TearDown() override
    {
        window.reset();
        Achievements::announcer = nullptr;
        PlainWindow::TearDown();
    }

    // QTest::keyClicks sends each character as a separate key press to the window.
    void type(const QString& keys) { QTest::keyClicks(window.get(), keys); }

    RecordedSounds sounds;
    QStringList announced;
};

TEST_F(KeysTest, KeySequencesChooseCardsAndCollectCodes)
{
    const struct {
        int state;
        const char* keys;
        std::vector<bool> marks;
        bool cribEnabled;
        const char* codeReceiver;
        int cardToSwap;
        int clicks;
    } cases[] = {
        // The crib choice: a third card is refused, a chosen one is un-chosen.
        {g::stateCribChoice, "13", only({0, 2}), true, "", 0, 2},
        {g::stateCribChoice, "134", only({0, 2}), true, "", 0, 3},
        {g::stateCribChoice, "131", only({2}), false, "", 0, 3},
        {g::stateCribChoice, "7x", only({}), false, "", 0, 0},
        // A card code's characters act as keys too; the next key spoils the code.
        {g::stateCribChoice, "#5h", only({4}), false, "#5h", 0, 1},
        {g::stateCribChoice, "#5h#", only({4}), false, "", 0, 1},
        {g::stateCribChoice, "#as##kc", only({}), false, "#kc", 0, 0},
        // Toward the cheat code: a wrong letter or a doubled first letter empties it.
        {g::stateCribChoice, "grav", only({}), false, "grav", 0, 0},
        {g::stateCribChoice, "grxvel", only({}), false, "", 0, 0},
        {g::stateCribChoice, "ggravel", only({}), false, "", 0, 0},
        // The swap choice: one card at a time, every key clicks.
        {g::stateSwapChoice, "3", only({2}), true, "", 3, 1},
        {g::stateSwapChoice, "33", only({}), false, "", 3, 2},
        {g::stateSwapChoice, "335", only({4}), true, "", 5, 3},
        {g::stateSwapChoice, "35a", only({}), false, "", 5, 3},
        // Number keys mean nothing in the other states.
        {g::stateCut, "123", only({}), false, "", 0, 0},
        {g::stateStarter, "123", only({}), false, "", 0, 0},
        {g::stateShow, "123", only({}), false, "", 0, 0},
        {g::stateClearCount, "123", only({}), false, "", 0, 0},
    };
    for (const auto& c : cases) {
        // Each case opens a fresh table, so no mark, code or enabled button carries over from the
        // case before.
        openTable();
        g::state = c.state;
        g::playerCardToSwap = 0;
        sounds->clear();
        type(c.keys);
        const std::string where = std::to_string(c.state) + " \"" + c.keys + "\"";
        EXPECT_EQ(marks(), c.marks) << where;
        EXPECT_EQ(window->pb_crib->isEnabled(), c.cribEnabled) << where;
        EXPECT_EQ(window->codeReceiver, c.codeReceiver) << where;
        EXPECT_EQ(window->ef_keyCode->text(), c.codeReceiver) << where;
        EXPECT_EQ(g::playerCardToSwap, c.cardToSwap) << where;
        // The expected number of click-sound requests; keys that do nothing request no sound.
        EXPECT_EQ(sounds->requests,
                  SoundRecorder::times(c.clicks, {sound_click(), 1, false})) << where;
        // None of these sequences completes the cheat word.
        EXPECT_FALSE(g::cheat) << where;
    }
}

// The first switch into cheat mode marks the game as cheated and shows the cheater label, the
// sheep and the key-code field. It makes the window resizable, announces "easterEgg" once and ends
// with the sheep sound. Typing in capitals does not toggle, and later switches neither clear
// g::cheated nor announce again.
TEST_F(KeysTest, TheCheatCodeTogglesCheatModeAndMarksTheGame)
{
    g::state = g::stateCut;
    type("gravel");
    EXPECT_TRUE(g::cheat);
    EXPECT_TRUE(g::cheated);
    EXPECT_TRUE(window->codeReceiver.isEmpty());
    EXPECT_FALSE(window->st_cheater->isHidden());
    EXPECT_FALSE(window->iw_sheep->isHidden());
    EXPECT_FALSE(window->ef_keyCode->isHidden());
    EXPECT_GT(window->maximumWidth(), window->minimumWidth()) << "resizable in cheat mode";
    EXPECT_EQ(announced, QStringList{"easterEgg"});
    EXPECT_EQ(sounds->requests.back(), (SoundRecorder::Request{sound_sheep(), 1, false}));

    type("GRAVEL");
    EXPECT_TRUE(g::cheat) << "letter case counts";
    type("gravel");
    EXPECT_FALSE(g::cheat);
    EXPECT_TRUE(g::cheated) << "the game stays cheated";
    EXPECT_FALSE(window->st_cheater->isHidden()) << "and keeps its marks";
    EXPECT_EQ(window->maximumWidth(), window->minimumWidth());
    type("gravel");
    EXPECT_TRUE(g::cheat);
    EXPECT_EQ(announced, QStringList{"easterEgg"}) << "only the first switch in a game";
}

// A game that is already cheated is toggled off and back on, and it announces nothing.
TEST_F(KeysTest, AGameStartedInCheatModeFiresNoEasterEgg)
{
    g::state = g::stateCut;
    g::cheat = g::cheated = true;
    type("gravelgravel");
    EXPECT_TRUE(g::cheat);
    EXPECT_TRUE(announced.isEmpty());
}

} // namespace
