// What the indicators under the player's cards show during pegging: a lit mark stands
// only under the card it means.

#include <QAction>
#include <QPushButton>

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

// The player leads at a count of 28 holding a king, a two, a nine and a three: only the
// two and the three fit, and the three makes 31.
struct MarkCase {
    const char* name;
    void (*act)(w_main& table);
    std::vector<int> lit; // the indicators left lit
};

std::ostream& operator<<(std::ostream& out, const MarkCase& c)
{
    return out << c.name;
}

void playTheTwoToPause(w_main& table)
{
    table.bb_player(1)->setValue(true);
    table.playerPlay(2);
}

const MarkCase markCases[] = {
    {"tooMuchByIndicator", [](w_main& t) { t.bb_player(0)->Event_MouseDown(1, 1); }, {}},
    {"tooMuchByCard", [](w_main& t) {
         t.bb_player(2)->setValue(true);
         t.ciw_player(2)->Event_MouseDown(1, 1);
     }, {}},
    {"tooMuchByKeyAfterAHint", [](w_main& t) {
         t.helpAction();
         t.keyDownCode("1");
     }, {}},
    {"indicatorClickDuringAPause", [](w_main& t) {
         playTheTwoToPause(t);
         t.bb_player(3)->Event_MouseDown(1, 1);
     }, {}},
    {"cardClickDuringAPause", [](w_main& t) {
         playTheTwoToPause(t);
         t.ciw_player(0)->Event_MouseDown(1, 1);
     }, {}},
    {"aHintMarksItsCard", [](w_main& t) { t.helpAction(); }, {3}},
    {"aNewHintPutsOutTheEarlierMark", [](w_main& t) {
         t.bb_player(1)->setValue(true);
         t.helpAction();
     }, {3}},
    {"theSameHintTwiceKeepsOneMark", [](w_main& t) {
         t.helpAction();
         t.helpAction();
     }, {3}},
};

class Marks : public GameTable, public ::testing::WithParamInterface<MarkCase> {
protected:
    void leadAt28()
    {
        startPegging({"kh", "2d", "9c", "3h"}, {"kc", "qc", "jc", "tc"}, "5s", false);
        fill(g::board, {"ks", "qd", "8d"});
        table->UpdateBoard();
        sounds->clear();
    }

    std::vector<int> lit() const
    {
        std::vector<int> on;
        for (const bevelButtonImageWell* indicator : table->bb_player) {
            EXPECT_EQ(indicator->image() == bb_true(), indicator->value) << "picture and mark agree";
            if (indicator->image() == bb_true())
                on.push_back(indicator->index());
        }
        return on;
    }
};

} // namespace

TEST_P(Marks, ALitIndicatorStandsOnlyUnderTheCardItMeans)
{
    leadAt28();
    GetParam().act(*table);
    EXPECT_EQ(lit(), GetParam().lit);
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
