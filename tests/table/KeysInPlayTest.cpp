// Keys and cheat mode in a game under way, through the same window the player uses.
#include <QPushButton>
#include <QTest>

#include "app/g.h"
#include "cards/Hand.h"
#include "table/bevelButtonImageWell.h"
#include "table/cardImageWell.h"
#include "table/w_main.h"
#include "tests/table/GameTable.h"

using namespace gametest;

namespace {

class KeysInPlay : public GameTable {
protected:
    void type(const QString& keys) { QTest::keyClicks(table.get(), keys); }

    int shownOpponentCard(int i) const
    {
        const cardImageWell* well = table->ciw_opponent(i);
        return well->card ? well->card->GetIndex() : -1;
    }
};

} // namespace

TEST_F(KeysInPlay, NumberKeysPlayTheirCardDuringPegging)
{
    startPegging({"2h", "3d", "4c", "5s"}, {"kh", "qd", "jc", "ts"}, "9h", true);
    ASSERT_EQ(g::state, g::statePegging);
    const int before = g::board->getSize();
    type("56");
    EXPECT_EQ(g::board->getSize(), before) << "5 and 6 name no pegging card";
    type("3");
    EXPECT_TRUE(g::playerHand->getCard(3)->getIsUsed());
    EXPECT_FALSE(g::playerHand->getCard(1)->getIsUsed());
}

TEST_F(KeysInPlay, SwitchingCheatModeDuringTheCribChoiceTurnsTheComputersCards)
{
    stackDeck({"9s", "2d", "kc", "4h", "5s", "7c", "3c", "8d", "ts", "ah", "6h", "qd", "jh"});
    table->pbContinueAction();
    ASSERT_EQ(g::state, g::stateCribChoice);
    type("12");
    ASSERT_TRUE(table->pb_crib->isEnabled());

    type("gravel");
    EXPECT_TRUE(g::cheat);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(shownOpponentCard(i), g::opponentHand->getCard(i + 1)->GetIndex()) << i;
    EXPECT_EQ(shownOpponentCard(6), indexOf("jh")) << "the coming starter, face up";
    for (const bevelButtonImageWell* indicator : table->bb_player)
        EXPECT_FALSE(indicator->value) << "the redraw un-chooses the cards";
    EXPECT_FALSE(table->pb_crib->isEnabled());

    // A card code, then a click on a well, puts that card there.
    type("#as");
    QTest::mouseClick(table->ciw_player(3), Qt::LeftButton);
    EXPECT_EQ(g::playerHand->getCard(4)->GetIndex(), indexOf("as"));

    // The key after a whole card code only spoils it; the cheat code starts after that.
    type("gravel");
    EXPECT_TRUE(g::cheat);
    type("gravel");
    EXPECT_FALSE(g::cheat);
    EXPECT_TRUE(g::cheated);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(shownOpponentCard(i), 0) << "face down again";
}
