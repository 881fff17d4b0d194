/*
 * These tests cover the previous-hand window. A test fills module g with a deal, calls
 * w_previousHands::keepShow(), changes the globals, and then checks that a window built afterwards
 * still shows the kept hands, crib, starter and target. ColourStore gives every picture one solid
 * colour chosen by its id, so a single pixel tells which card was drawn. cardAt samples a card
 * where the next card in its row does not cover it, and colourOfCard gives the colour expected for
 * an index. Other tests check the labels, the target digits, that activation does not redraw, that
 * the window closes, and that long names are cut short.
 */
#include <QImage>
#include <QLabel>
#include <QPointer>

#include <gtest/gtest.h>

#include <memory>

#include "app/Catalog.h"
#include "app/g.h"
#include "cards/Hand.h"
#include "table/digitCanvas.h"
#include "table/w_previousHands.h"
#include "tests/support/MaskPictures.h"
#include "tests/table/PlainWindow.h"

namespace {

// Every picture an opaque block of a colour of its own, cards large enough to fan.
class ColourStore : public ResourceStore {
public:
    // A new image is made on each call. Mask pictures are white, and every other id gets the
    // colour (id, 60, 200); for example, id 7 gives (7, 60, 200).
    Picture picture(int id) override
    {
        auto made = std::make_shared<QImage>(70, 96, QImage::Format_ARGB32_Premultiplied);
        made->fill(testenv::isMaskPicture(id) ? QColor(Qt::white) : QColor::fromRgb(id, 60, 200));
        return made;
    }
};

CardPtr card(int index)
{
    // The card's pic is read straight after setCard in colourOfCard, so setCard must leave it set.
    auto c = std::make_shared<CribbageCard>();
    c->setCard(index);
    return c;
}

std::shared_ptr<Hand> hand(std::initializer_list<int> indexes)
{
    auto h = std::make_shared<Hand>();
    // Resize(0) empties the new hand first, so it holds exactly the given cards in the given
    // order.
    h->Resize(0);
    for (int index : indexes)
        h->appendCard(card(index));
    return h;
}

QRgb colourOfCard(int index)
{
    // Any pixel of the picture will do, because ColourStore fills it with one colour; (0, 0) is
    // used.
    return card(index)->pic->pixel(0, 0);
}

class PreviousHandTest : public gametest::PlainWindow {
protected:
    void SetUp() override
    {
        // The base SetUp resets module g, so the profiles, hands and target must be set after it.
        PlainWindow::SetUp();
        g::opponentProfile = "God";
        g::playerProfile = "Ann";
        g::opponentHand = hand({1, 2, 3, 4});
        g::playerHand = hand({14, 15, 16, 17});
        g::crib = hand({27, 28, 40, 41});
        g::crib->isCrib = true;
        g::crib->cutCard = card(52);
        // Seven, not the standard 15, so the previous-hand window has a target to draw in its
        // digits.
        g::sumDesired15 = 7;
    }
    void TearDown() override
    {
        // previousHands is a QPointer and is null if the window has already been destroyed.
        if (previousHands)
            previousHands->close();
        PlainWindow::TearDown();
    }
    std::shared_ptr<ResourceStore> store() override { return std::make_shared<ColourStore>(); }

    // grab() renders the canvas with its child widgets, so the card and digit pixels can be read
    // from the image.
    QImage shown() const { return previousHands->c_previous->grab().toImage(); }

    // The card drawn k-th (1 to 4) in the row at y, where it is not covered by the next.
    QRgb cardAt(const QImage& image, int k, int y) const
    {
        // Cards start at x = 10 and step 25 apart, and +12 lands in the strip the next card leaves
        // uncovered. For k = 3 and the crib row (y = 140), this samples (72, 190).
        return image.pixel(10 + 25 * (k - 1) + 12, y + 50);
    }

    // A QPointer, so it becomes null once the widget is deleted; CloseClosesTheWindow depends on
    // this.
    QPointer<w_previousHands> previousHands;
};

} // namespace

TEST_F(PreviousHandTest, ShowsTheKeptShowEvenAfterTheHandsMoveOn)
{
    // The snapshot is taken here; every change below is to the live globals that the window must
    // not show.
    w_previousHands::keepShow();
    // The next deal: new cards in every hand, a new starter, a new target.
    g::opponentHand->setCard(1, card(30));
    g::crib->cutCard = card(33);
    g::crib->TrimCards();
    g::playerHand = hand({5, 6, 7, 8});
    g::sumDesired15 = 13;

    previousHands = new w_previousHands;
    EXPECT_EQ(previousHands->windowTitle(), "Previous Hand");
    EXPECT_EQ(previousHands->size(), QSize(346, 427));
    EXPECT_TRUE(previousHands->opened);
    const QImage image = shown();
    // Each row's y gives its expected card indexes, from top to bottom: the computer's hand, the
    // crib, then the player's hand.
    const struct {
        int y;
        std::array<int, 4> cards;
    } rows[] = {{20, {1, 2, 3, 4}}, {140, {27, 28, 40, 41}}, {260, {14, 15, 16, 17}}};
    for (const auto& row : rows) {
        for (int k = 1; k <= 4; ++k)
            EXPECT_EQ(cardAt(image, k, row.y), colourOfCard(row.cards[std::size_t(k - 1)]))
                << "row " << row.y << " card " << k;
    }
    // A point inside the starter drawn to the right of the crib row; it must be card 52, not the
    // new starter 33.
    EXPECT_EQ(image.pixel(230, 190), colourOfCard(52)) << "the starter beside the crib";

    // The target 7: a single digit in the right-hand place.
    EXPECT_EQ(previousHands->c_digits->parentWidget(), previousHands->c_previous);
    EXPECT_EQ(previousHands->c_digits->geometry().topLeft(), QPoint(198, 32));
    const QImage digits = previousHands->c_digits->grab().toImage();
    // With the target 7, the right-hand place shows a 7 and the left-hand place shows neither a 0
    // nor a 1.
    EXPECT_EQ(digits.pixel(50, 20), PIC_7()->pixel(0, 0));
    EXPECT_NE(digits.pixel(10, 20), PIC_0()->pixel(0, 0));
    EXPECT_NE(digits.pixel(10, 20), PIC_1()->pixel(0, 0));
}

TEST_F(PreviousHandTest, LabelsAreWrittenLeftOfTheCardsAndAboveTheDigits)
{
    w_previousHands::keepShow();
    previousHands = new w_previousHands;
    const QImage image = previousHands->c_previous->surface().toImage();
    // inkIn is true as soon as any pixel in the rectangle has non-zero alpha. QRect's bottom() and
    // right() are inclusive, so the whole area is searched.
    const auto inkIn = [&](const QRect& area) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (qAlpha(image.pixel(x, y)) > 0)
                    return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(inkIn(QRect(10, 3, 40, 12))) << "the computer's name";
    EXPECT_TRUE(inkIn(QRect(10, 123, 30, 12))) << "Crib:";
    EXPECT_TRUE(inkIn(QRect(10, 243, 30, 12))) << "the player's name";
    EXPECT_TRUE(inkIn(QRect(200, 3, 60, 12))) << "2 points for:";
    // The gap between the computer's name and the "2 points for:" label stays blank.
    EXPECT_FALSE(inkIn(QRect(120, 3, 70, 12)));
}

TEST_F(PreviousHandTest, LaterActivationsLeaveTheDrawingAsItWas)
{
    w_previousHands::keepShow();
    previousHands = new w_previousHands;
    const QImage first = shown();
    // New previous values are set before the activation; the expected image shows none of them.
    g::previousCrib = hand({5, 6, 7, 8});
    g::previousSumDesired15 = 12;
    previousHands->Event_Activate();
    EXPECT_EQ(shown(), first);
}

TEST_F(PreviousHandTest, ATargetBeyondTwoDigitsDrawsOnlyThePicturesItHas)
{
    // A three-digit target: the expected image has a 3 in the right-hand place and neither a 1 nor
    // a 2 in the left-hand place.
    g::sumDesired15 = 123;
    w_previousHands::keepShow();
    previousHands = new w_previousHands;
    const QImage digits = previousHands->c_digits->grab().toImage();
    EXPECT_EQ(digits.pixel(50, 20), PIC_3()->pixel(0, 0));
    for (Picture (*digit)() : {PIC_1, PIC_2})
        EXPECT_NE(digits.pixel(10, 20), digit()->pixel(0, 0));
}

TEST_F(PreviousHandTest, CloseClosesTheWindow)
{
    previousHands = new w_previousHands;
    previousHands->PushButton1_Action();
    // The window counts as closed whether it was deleted (the QPointer is null) or only hidden.
    EXPECT_FALSE(previousHands && previousHands->isVisible());
}

// A name too long for the canvas is cut short with "…" inside it, not mid-letter at its
// edge: nothing is inked at the right edge of the name's line, as with a short name.
TEST_F(PreviousHandTest, ALongNameStaysInsideTheCanvas)
{
    // Each call builds a fresh window for the given player name and returns the 6-by-20 strip at
    // the canvas's right edge around the name's line, starting at y = 240. It closes the window
    // before returning.
    const auto nameLineEdge = [this](const QString& name) {
        g::playerProfile = name;
        previousHands = new w_previousHands;
        const QImage image = shown();
        QImage edge = image.copy(image.width() - 6, 240, 6, 20);
        previousHands->close();
        return edge;
    };
    const QImage clear = nameLineEdge("Ann");
    // Two long names: 225 wide letters, and a long phrase repeated three times.
    for (const QString& name : {QString(225, u'W'), QStringLiteral("Bartholomew Montgomery-Smythe, the Elder ").repeated(3)})
        EXPECT_EQ(nameLineEdge(name), clear) << name.toStdString();
}
