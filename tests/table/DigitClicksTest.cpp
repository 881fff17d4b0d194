// A player aims at the number lettered on an indicator. A click there, through whatever
// control the window finds at that point, makes the indicator's choice in each state that
// reads clicks.

#include <QPushButton>
#include <QTest>

#include <bitset>

#include "app/g.h"
#include "cards/Hand.h"
#include "platform/StaticText.h"
#include "table/bevelButtonImageWell.h"
#include "table/w_main.h"
#include "tests/table/GameTable.h"

namespace {

class DigitClicks : public gametest::GameTable {
protected:
    // Clicks the middle of the number n (1 to 6) where the window finds it.
    void clickNumber(int n)
    {
        table->show();
        const QByteArray name = "StaticText" + QByteArray::number(n);
        const auto* number = table->findChild<StaticText*>(QString::fromLatin1(name));
        ASSERT_TRUE(number);
        ASSERT_EQ(number->text(), QString::number(n));
        const QPoint aim = number->mapTo(table.get(), number->rect().center());
        QWidget* hit = table->childAt(aim);
        ASSERT_TRUE(hit);
        QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(table.get(), aim));
    }
};

} // namespace

TEST_F(DigitClicks, MarkACribCard)
{
    dealSix();
    g::state = g::stateCribChoice;
    setMarks(0b000001);
    clickNumber(2);
    EXPECT_EQ(std::bitset<6>(marks()), std::bitset<6>(0b000011));
    EXPECT_TRUE(table->pb_crib->isEnabled());
    EXPECT_TRUE(picturesMatchMarks());
}

TEST_F(DigitClicks, ChooseTheCardToSwap)
{
    dealSix();
    g::state = g::stateSwapChoice;
    g::playerCardToSwap = 0;
    setMarks(0b010000);
    clickNumber(3);
    EXPECT_EQ(std::bitset<6>(marks()), std::bitset<6>(0b000100));
    EXPECT_EQ(g::playerCardToSwap, 3);
    EXPECT_TRUE(table->pb_crib->isEnabled());
}

TEST_F(DigitClicks, PlayThatCardInThePegging)
{
    dealSix(); // the crib choice shows the indicators, and the pegging keeps four
    startPegging({"as", "2h", "3d", "4c"}, {"7d", "8c", "9s", "th"}, "kd", false);
    ASSERT_EQ(g::board->getSize(), 0) << "the player leads";
    const CardPtr fourth = g::playerHand->getCard(4);
    clickNumber(4);
    ASSERT_GE(g::board->getSize(), 1);
    EXPECT_EQ(g::board->getCard(1), fourth);
    EXPECT_TRUE(fourth->getIsUsed());
}
