/*
 * Parameterised tests of clicks on the table's controls. Each `Click` row names a game state and a
 * control by row and index. It gives the indicator marks before and after, the expected Crib
 * button state, the expected `g::playerCardToSwap`, and whether one click sound is expected. Every
 * row runs by handler and by mouse. When a row expects a Crib setting, it starts from the opposite
 * one, so the change is visible.
 */
#include <QPushButton>
#include <QTest>

#include <bitset>

#include "app/Catalog.h"
#include "app/g.h"
#include "cards/Deck.h"
#include "cards/Hand.h"
#include "table/bevelButtonImageWell.h"
#include "table/cardImageWell.h"
#include "table/w_main.h"
#include "tests/table/GameTable.h"

namespace {

using gametest::control;
using gametest::Row;

// One case of the table below; -1 and 0 mean that field must be left unchanged.
struct Click {
    const char* name;
    int state;
    Row row;
    int index;
    unsigned marksBefore; // indicators on, bit i for indicator i
    unsigned marksAfter;
    int crib;             // 1 enabled, 0 disabled, -1 left as it was
    int swap;             // g::playerCardToSwap afterwards; 0 left as it was
    // Whether exactly one click sound is expected, as opposed to none.
    bool clickSound;
};

// Lets gtest print a failing case by its name.
std::ostream& operator<<(std::ostream& out, const Click& click)
{
    return out << click.name;
}

class CardWellClicks : public gametest::GameTable, public ::testing::WithParamInterface<Click> {};

} // namespace

// Every case runs twice: by calling the handler and by clicking the control.
TEST_P(CardWellClicks, DoWhatTheGameStateAsks)
{
    const Click c = GetParam();
    for (bool byMouse : { false, true }) {
        SCOPED_TRACE(byMouse ? "mouse" : "handler");
        for (bool cribBefore : { false, true }) {
            if (c.crib != -1 && cribBefore == bool(c.crib))
                continue; // start from the other setting, so a change shows
            // `SetUp` runs again, so each round starts on its own table with a new deal and no
            // carried-over marks or sounds.
            SetUp();
            dealSix();
            g::state = c.state;
            g::playerCardToSwap = 0;
            setMarks(c.marksBefore);
            table->setPBCribEnabled(cribBefore);
            sounds->clear();

            ImageWell* target = control(*table, c.row, c.index);
            if (byMouse)
                QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(5, 5));
            else
                EXPECT_FALSE(target->Event_MouseDown(5, 5));

            // Shown as six binary digits on failure; for example, 0b000100 marks index 2, the
            // third card.
            EXPECT_EQ(std::bitset<6>(marks()), std::bitset<6>(c.marksAfter));
            EXPECT_TRUE(picturesMatchMarks());
            EXPECT_EQ(table->pb_crib->isEnabled(), c.crib == -1 ? cribBefore : bool(c.crib));
            EXPECT_EQ(g::playerCardToSwap, c.swap);
            EXPECT_EQ(sounds->requests, clicks(c.clickSound ? 1 : 0));
            // No click during these choices marks a dealt card as used.
            for (int i = 0; i < 6; ++i)
                EXPECT_FALSE(g::playerHand->getCard(i + 1)->getIsUsed());
        }
    }
}

// For example, "swapMovesTheMark" starts with bit 2 set and clicks well 4. The mark moves to bit 4
// (0b010000), and the swap value becomes 5, which is the well index plus one. "cribRefusesThird"
// keeps 0b001001 but still plays the click sound.
INSTANTIATE_TEST_SUITE_P(Table, CardWellClicks,
    ::testing::Values(
        // The swap choice: one card at most, and Swap only while one is marked.
        Click { "swapMarksThirdCard", g::stateSwapChoice, Row::player, 2, 0b000000, 0b000100, 1, 3, true },
        Click { "swapUnmarksItAgain", g::stateSwapChoice, Row::player, 2, 0b000100, 0b000000, 0, 3, true },
        Click { "swapMovesTheMark", g::stateSwapChoice, Row::player, 4, 0b000100, 0b010000, 1, 5, true },
        Click { "swapIndicatorMarks", g::stateSwapChoice, Row::indicator, 2, 0b000000, 0b000100, 1, 3, true },
        Click { "swapIndicatorUnmarks", g::stateSwapChoice, Row::indicator, 2, 0b000100, 0b000000, 0, 3, true },
        Click { "swapIndicatorMovesTheMark", g::stateSwapChoice, Row::indicator, 0, 0b100000, 0b000001, 1, 1, true },
        Click { "swapIgnoresComputersCard", g::stateSwapChoice, Row::opponent, 1, 0b000100, 0b000100, -1, 0, false },
        Click { "swapIgnoresDeck", g::stateSwapChoice, Row::deck, 6, 0b000000, 0b000000, -1, 0, false },
        Click { "swapIgnoresPlayedRow", g::stateSwapChoice, Row::pub, 0, 0b000100, 0b000100, -1, 0, false },
        // The crib choice: two cards at most, and Crib only at exactly two.
        Click { "cribMarksFirst", g::stateCribChoice, Row::player, 0, 0b000000, 0b000001, 0, 0, true },
        Click { "cribMarksSecond", g::stateCribChoice, Row::player, 3, 0b000001, 0b001001, 1, 0, true },
        Click { "cribRefusesThird", g::stateCribChoice, Row::player, 4, 0b001001, 0b001001, 1, 0, true },
        Click { "cribUnmarks", g::stateCribChoice, Row::player, 3, 0b001001, 0b000001, 0, 0, true },
        Click { "cribIndicatorMarksSecond", g::stateCribChoice, Row::indicator, 3, 0b000001, 0b001001, 1, 0, true },
        Click { "cribIndicatorRefusesThird", g::stateCribChoice, Row::indicator, 4, 0b001001, 0b001001, 1, 0, true },
        Click { "cribIndicatorUnmarks", g::stateCribChoice, Row::indicator, 3, 0b001001, 0b000001, 0, 0, true },
        Click { "cribIgnoresComputersCard", g::stateCribChoice, Row::opponent, 2, 0b000001, 0b000001, -1, 0, false },
        Click { "cribIgnoresDeck", g::stateCribChoice, Row::deck, 6, 0b000001, 0b000001, -1, 0, false },
        // Between choices a well does nothing and an indicator only turns over.
        Click { "showIgnoresWell", g::stateShow, Row::player, 1, 0b000010, 0b000010, -1, 0, false },
        Click { "showIndicatorTurnsOver", g::stateShow, Row::indicator, 1, 0b000010, 0b000000, -1, 0, false },
        Click { "cutIndicatorTurnsOver", g::stateCut, Row::indicator, 5, 0b000000, 0b100000, -1, 0, false }),
    [](const auto& info) { return std::string(info.param.name); });

