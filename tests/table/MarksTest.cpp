// What the indicators under the player's cards show during pegging. Choosing a card puts
// the four marks out as values, leaving their pictures, so a hint's mark stays in view
// until the next deal; a hint marks its card and touches no other mark.

#include <QAction>
#include <QPushButton>
#include <QTest>

#include "app/Catalog.h"
#include "app/g.h"
#include "cards/Hand.h"
#include "platform/BackdropPane.h"
#include "platform/MsgBox.h"
#include "table/bevelButtonImageWell.h"
#include "table/cardImageWell.h"
#include "table/w_main.h"
#include "tests/table/GameTable.h"

using namespace gametest;

namespace {

// The player leads at a count of 28 holding a king, a two, a five and a three: only the
// two and the three fit, and the three makes 31, which the hint marks. The indicators
// stand under the four cards, as the crib choice left them.
struct MarkCase {
    const char* name;
    void (*act)(w_main& table);
    std::vector<int> lit; // the indicators in view that show the lit picture
    std::vector<int> on;  // the indicators whose value is on
};

std::ostream& operator<<(std::ostream& out, const MarkCase& c)
{
    return out << c.name;
}

void click(QWidget* control)
{
    QTest::mouseClick(control, Qt::LeftButton);
}

void hint(w_main& table)
{
    table.m_help()->trigger();
}

// The two makes 30, where nothing else fits: the player takes the point for a Go.
void playTheTwoToPause(w_main& table)
{
    QTest::keyClick(&table, Qt::Key_2);
}

const MarkCase markCases[] = {
    {"tooMuchByIndicator", [](w_main& t) { click(t.bb_player(0)); }, {0}, {}},
    {"tooMuchByCardAfterAHint", [](w_main& t) {
         hint(t);
         click(t.ciw_player(2));
     }, {3}, {}},
    {"tooMuchByKeyAfterAHint", [](w_main& t) {
         hint(t);
         QTest::keyClick(&t, Qt::Key_1);
     }, {3}, {}},
    {"playedAfterAHint", [](w_main& t) {
         hint(t);
         playTheTwoToPause(t);
     }, {3}, {}},
    {"indicatorClickDuringAPause", [](w_main& t) {
         playTheTwoToPause(t);
         click(t.bb_player(3));
     }, {3}, {}},
    {"cardClickDuringAPause", [](w_main& t) {
         playTheTwoToPause(t);
         click(t.ciw_player(0));
     }, {}, {}},
    {"aHintMarksItsCard", [](w_main& t) { hint(t); }, {3}, {3}},
    {"theSameHintTwiceKeepsOneMark", [](w_main& t) {
         hint(t);
         hint(t);
     }, {3}, {3}},
};

class Marks : public GameTable, public ::testing::WithParamInterface<MarkCase> {
protected:
    void leadAt28()
    {
        startPegging({"kh", "2d", "5c", "3h"}, {"kc", "qc", "jc", "tc"}, "5s", false);
        fill(g::board, {"ks", "qd", "8d"});
        for (int i = 0; i < 4; ++i)
            table->bb_player(i)->show();
        table->UpdateBoard();
        sounds->clear();
    }

    std::vector<int> lit() const
    {
        std::vector<int> shown;
        for (const bevelButtonImageWell* indicator : table->bb_player) {
            if (!indicator->isHidden() && indicator->image() == bb_true())
                shown.push_back(indicator->index());
        }
        return shown;
    }

    std::vector<int> on() const
    {
        std::vector<int> values;
        for (const bevelButtonImageWell* indicator : table->bb_player) {
            if (indicator->value)
                values.push_back(indicator->index());
        }
        return values;
    }
};

} // namespace

TEST_P(Marks, AChosenCardPutsTheValuesOutAndLeavesThePictures)
{
    leadAt28();
    GetParam().act(*table);
    EXPECT_EQ(lit(), GetParam().lit);
    EXPECT_EQ(on(), GetParam().on);
}

// A hint's mark that was not clicked stays beside the marks of later hints; the next deal
// puts them all out.
TEST_F(Marks, AHintLeavesTheMarksOfEarlierHints)
{
    leadAt28();
    hint(*table);
    playTheTwoToPause(*table);
    ASSERT_FALSE(table->pb_continue->isHidden());
    click(table->pb_continue);
    ASSERT_EQ(g::board->cardValueSum(), 10) << "the computer led the next count";
    const int hinted = g::playerHand->OptimalPeggingCard(Side::player);
    ASSERT_EQ(hinted, 3) << "the five makes 15";

    hint(*table);
    EXPECT_EQ(lit(), (std::vector<int>{2, 3}));
    EXPECT_EQ(on(), std::vector<int>{2});

    fill(g::playerHand, {"as", "2h", "3d", "4c", "5s", "6h"});
    fill(g::opponentHand, {"7d", "8c", "9s", "th", "jd", "qc"});
    g::state = g::stateCribChoice;
    table->UpdateBoard();
    EXPECT_TRUE(lit().empty());
    EXPECT_TRUE(on().empty());
}

INSTANTIATE_TEST_SUITE_P(Pegging, Marks, ::testing::ValuesIn(markCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Marks, CheatModeSwitchedDuringAPauseKeepsSuggestPlayHidden)
{
    g::showSuggest = true;
    leadAt28();
    playTheTwoToPause(*table);
    ASSERT_FALSE(table->pb_continue->isHidden());
    for (const char* key : {"g", "r", "a", "v", "e", "l"})
        table->keyDownCode(key);
    ASSERT_TRUE(g::cheat);
    EXPECT_FALSE(table->pb_continue->isHidden());
    EXPECT_FALSE(table->m_help()->isVisible()) << "Suggest Play and its menu item stay hidden";

    // Outside a pause the redraw shows Suggest Play as the settings say.
    table->pbContinueAction();
    for (const char* key : {"g", "r", "a", "v", "e", "l"})
        table->keyDownCode(key);
    EXPECT_TRUE(table->pb_continue->isHidden());
    EXPECT_TRUE(table->m_help()->isVisible());
}

TEST_F(Marks, NewGameGivesTheTableBackItsFixedSize)
{
    table->show();
    const QSize fixed = table->size();
    for (const char* key : {"g", "r", "a", "v", "e", "l"})
        table->keyDownCode(key);
    ASSERT_NE(table->minimumSize(), table->maximumSize());
    table->resize(fixed + QSize(120, 80));

    MsgBox::automate({true});
    table->m_newGame()->trigger();
    EXPECT_FALSE(g::cheat);
    EXPECT_EQ(table->minimumSize(), table->maximumSize());
    EXPECT_EQ(table->size(), fixed);
    EXPECT_EQ(table->table()->size(), QSize(853, 635));
}
