/*
 * Tests the two number displays: DigitText, a label that shows a number as text, and digitCanvas,
 * which draws digit pictures. SetUp installs DigitStore, which fills each digit picture with one
 * solid colour taken from its id and each mask picture with white. Grabbing the canvas and reading
 * one pixel then shows which digit stands there, read at x=1 for the left digit and x=40 for the
 * right. blank() gives the colour of an unpainted widget of the same size, so a match with it
 * means nothing was drawn at that point.
 */
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "app/Catalog.h"
#include "tests/support/MaskPictures.h"
#include "table/DigitText.h"
#include "table/digitCanvas.h"

namespace {

// Each digit is an opaque square of its own colour, so a grab shows which digit is where.
class DigitStore : public ResourceStore {
public:
    // Every id gets a 36x40 image. Its top-left pixel is what colourOf reads back, so each digit
    // can be compared with the pixel grabbed from the canvas.
    Picture picture(int id) override
    {
        auto made = std::make_shared<QImage>(36, 40, QImage::Format_ARGB32_Premultiplied);
        made->fill(testenv::isMaskPicture(id) ? QColor(Qt::white) : QColor::fromRgb(id, 0, 0));
        return made;
    }
};

// Takes a picture getter such as PIC_9 and returns the colour DigitStore filled it with.
QRgb colourOf(Picture (*digit)())
{
    return digit()->pixel(0, 0);
}

TEST(DigitText, ShowsTheNumberOrNothing)
{
    DigitText label;
    // The non-negative values are shown as plain decimals, and both negative values are expected
    // to show empty text.
    const std::pair<int, const char*> cases[] = {{0, "0"}, {7, "7"}, {121, "121"}, {-1, ""}, {-30, ""}};
    for (const auto& [n, text] : cases) {
        label.SetDisplay(n);
        EXPECT_EQ(label.text(), QString::fromLatin1(text)) << n;
    }
}

class DigitCanvasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The pictures kept so far are dropped first, so the next PIC_ call asks DigitStore and
        // not the store that was in place before.
        Catalog::releaseAll();
        previous = ResourceStore::install(std::make_shared<DigitStore>());
        canvas.resize(72, 40);
    }
    // The earlier store goes back first and the pictures are released after it, so no DigitStore
    // picture outlives this test.
    void TearDown() override { ResourceStore::install(previous);
        Catalog::releaseAll(); }

    QRgb shownAt(int x) { return canvas.grab().toImage().pixel(x, 10); }
    QRgb blank()
    {
        QWidget plain;
        plain.resize(72, 40);
        return plain.grab().toImage().pixel(1, 10);
    }

    std::shared_ptr<ResourceStore> previous;
    digitCanvas canvas;
};

TEST_F(DigitCanvasTest, OneDigitStandsOnTheRightWithoutALeadingZero)
{
    canvas.SetDisplay(9);
    EXPECT_EQ(shownAt(1), blank());
    EXPECT_EQ(shownAt(40), colourOf(PIC_9));
}

TEST_F(DigitCanvasTest, TwoDigitsAndTheNextNumberReplacesThePrevious)
{
    // For 10, the left slot shows 1 and the right slot shows 0. Setting 0 afterwards must clear
    // the left slot, so the 1 does not linger.
    canvas.SetDisplay(10);
    EXPECT_EQ(shownAt(1), colourOf(PIC_1));
    EXPECT_EQ(shownAt(40), colourOf(PIC_0));
    canvas.SetDisplay(0);
    EXPECT_EQ(shownAt(1), blank());
    EXPECT_EQ(shownAt(40), colourOf(PIC_0));
}

TEST_F(DigitCanvasTest, DigitPicturesByValue)
{
    EXPECT_EQ(digitCanvas::getDigitPic(0), PIC_0());
    EXPECT_EQ(digitCanvas::getDigitPic(4), PIC_4());
    EXPECT_EQ(digitCanvas::getDigitPic(9), PIC_9());
    EXPECT_EQ(digitCanvas::getDigitPic(10), nullptr);
    EXPECT_EQ(digitCanvas::getDigitPic(-1), nullptr);
}

// For 123 the expected result is a blank left slot and only the units digit 3 on the right.
TEST_F(DigitCanvasTest, ANumberPastTwoDigitsDrawsNoMissingPicture)
{
    canvas.SetDisplay(123);
    EXPECT_EQ(shownAt(1), blank());
    EXPECT_EQ(shownAt(40), colourOf(PIC_3));
}

} // namespace
