// The size a label's font is fitted to: the largest pixel size, up to the font's own, at
// which each of its texts shows whole, the size that lowering the font one pixel at a
// time until every text shows whole gives.

#include <gtest/gtest.h>

#include <QFont>

#include <algorithm>

#include "platform/StaticText.h"

namespace {

struct Shape {
    int width;
    int height;
    int pixels;
    bool bold;
    bool wrap;
};

void shape(StaticText& label, const Shape& s)
{
    label.resize(s.width, s.height);
    label.setWordWrap(s.wrap);
    QFont font = label.font();
    font.setBold(s.bold);
    font.setPixelSize(s.pixels);
    label.setFont(font);
}

// Lowering one pixel at a time, as the label shows its texts.
int steppedDown(const Shape& s, const QStringList& texts)
{
    StaticText label;
    shape(label, s);
    for (int pixels = s.pixels; pixels > 1; --pixels) {
        label.setPixelSize(pixels);
        const bool allWhole = std::all_of(texts.cbegin(), texts.cend(), [&](const QString& text) {
            label.setText(text);
            return label.showsWholeText();
        });
        if (allWhole)
            return pixels;
    }
    return 1;
}

int fitted(const Shape& s, const QStringList& texts)
{
    StaticText label;
    shape(label, s);
    return label.fittingPixelSize(texts);
}

QStringList numbersTo99()
{
    QStringList numbers;
    for (int n = 0; n < 100; ++n)
        numbers << QString::number(n);
    return numbers;
}

} // namespace

TEST(StaticTextFit, TheTableLabelsTakeTheSizeOfLoweringOnePixelAtATime)
{
    const struct {
        const char* label;
        Shape shape;
        QStringList texts;
    } cases[] = {
        {"a target's caption", {149, 29, 24, true, false}, {"2 Points for"}},
        {"the other caption", {149, 29, 24, true, false}, {"Pegging to"}},
        {"a target", {54, 29, 24, true, true}, numbersTo99()},
        {"a score", {37, 29, 30, true, true}, numbersTo99()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fitted(c.shape, c.texts), steppedDown(c.shape, c.texts)) << c.label;
}

TEST(StaticTextFit, AnyWidthTakesTheSizeOfLoweringOnePixelAtATime)
{
    const QStringList texts[] = {
        {"2 Points for"},
        {"Cheater!", "Pegging to"},
        {"Two lines\rof text", "a somewhat longer line that wraps"},
        {"88", "0", "W"},
        {""},
    };
    for (const QStringList& set : texts) {
        for (const bool wrap : {false, true}) {
            for (const int height : {12, 29, 60}) {
                for (const int pixels : {1, 9, 24, 40}) {
                    for (int width = 0; width <= 240; width += 3) {
                        const Shape s{width, height, pixels, pixels > 20, wrap};
                        ASSERT_EQ(fitted(s, set), steppedDown(s, set))
                            << set.join('|').toStdString() << " in " << width << "x" << height << " from "
                            << pixels << " px" << (wrap ? ", wrapped" : "");
                    }
                }
            }
        }
    }
}

// A label hidden or empty loads no font of another size: its fitting waits until it is to
// show letters, and then gives the size of a fitting at once. Labels fitted together are
// fitted once, by whichever letters first.
TEST(StaticTextFit, WaitsUntilTheLabelShowsLetters)
{
    const Shape score{37, 29, 30, true, true};
    const QStringList numbers = numbersTo99();
    const int atOnce = fitted(score, numbers);
    ASSERT_LT(atOnce, score.pixels) << "the shape must need a smaller size";

    QWidget window;
    StaticText hidden(&window);
    StaticText empty(&window);
    shape(hidden, score);
    shape(empty, score);
    hidden.setText(QStringLiteral("7"));
    hidden.hide();
    for (StaticText* label : {&hidden, &empty}) {
        label->fitFontTo(numbers);
        EXPECT_EQ(label->font().pixelSize(), score.pixels) << "fitted before showing letters";
    }
    hidden.setText(QStringLiteral("88"));
    EXPECT_EQ(hidden.font().pixelSize(), score.pixels) << "a hidden label fitted on a new text";
    hidden.show();
    empty.setText(QStringLiteral("7"));
    EXPECT_EQ(hidden.font().pixelSize(), atOnce) << "when shown";
    EXPECT_EQ(empty.font().pixelSize(), atOnce) << "when given a text";

    StaticText caption(&window);
    StaticText number(&window);
    int runs = 0;
    StaticText::fitBeforeLettering({&caption, &number}, [&] {
        ++runs;
        caption.setPixelSize(9);
        number.setPixelSize(9);
    });
    EXPECT_EQ(runs, 0);
    number.setText(QStringLiteral("15"));
    caption.setText(QStringLiteral("2 Points for"));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(caption.font().pixelSize(), 9);

    StaticText lettered(&window);
    shape(lettered, score);
    lettered.setText(QStringLiteral("88"));
    lettered.fitFontTo(numbers);
    EXPECT_EQ(lettered.font().pixelSize(), atOnce) << "a label already showing letters is fitted at once";
}
