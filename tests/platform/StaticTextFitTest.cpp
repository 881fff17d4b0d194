// The size a label's font is fitted to: the largest pixel size, up to the font's own, at
// which each of its texts shows whole, the size that lowering the font one pixel at a
// time until every text shows whole gives.

#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>

#include <algorithm>
#include <functional>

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

// A label hidden as it is given its text shows it in its own font, and fits it as it
// shows, whether its window is on screen already or not yet.
TEST(StaticTextFit, AHiddenLabelFitsItsTextAsItShows)
{
    const Shape header{193, 20, 21, true, false};
    for (const bool windowShown : {false, true}) {
        SCOPED_TRACE(windowShown ? "its window on screen" : "its window not yet shown");
        QWidget window;
        if (windowShown)
            window.show();
        StaticText label(&window);
        shape(label, header);
        label.hide();
        label.setText(QStringLiteral("Bartholomew Montgomery"));
        ASSERT_EQ(label.font().pixelSize(), header.pixels) << "measured while hidden";
        label.show();
        EXPECT_LT(label.font().pixelSize(), header.pixels);
        EXPECT_TRUE(label.showsWholeText());
    }
}

// A text that does not fit is shown smaller, down to the smallest legible size (the
// label's own where that is smaller); past that the name in it gives way, keeping the
// longest beginning with which the rest of the text shows whole, "…" marking the cut.
TEST(StaticTextFit, ANameGivesWayOnlyBelowTheSmallestLegibleSize)
{
    const struct {
        const char* label;
        Shape shape;
        QString before;
        QString after;
    } cases[] = {
        {"one line, as the records header", {193, 20, 21, true, false}, "", ""},
        {"wrapped, as the welcome line", {481, 51, 20, true, true}, "Welcome ", "!  Cut for the crib on the new game."},
        {"wrapped, as a win", {481, 51, 20, true, true}, "", " wins!\rCut for the crib on the new game."},
        {"its own size below the smallest legible", {193, 20, 9, false, false}, "", " wins!"},
    };
    const QString words = QStringLiteral("Bartholomew Montgomery-Smythe, the Elder ").repeated(6);
    QWidget window;
    window.show();
    for (const auto& c : cases) {
        StaticText label(&window);
        shape(label, c.shape);
        label.show();
        const int smallest = std::min(StaticText::smallestLegible, c.shape.pixels);
        // A label out of sight shows what it is given, in its own font: what would fit.
        const auto wouldFit = [&](const QString& text, int pixels) {
            StaticText probe;
            shape(probe, c.shape);
            probe.setPixelSize(pixels);
            probe.setText(text);
            return probe.showsWholeText();
        };
        for (const QString& letters : {words, QString(225, u'W')}) {
            for (int length = 1; length <= 225; length += length < 30 ? 1 : 13) {
                const QString name = letters.left(length);
                const QString whole = QString(c.before + name + c.after).replace('\r', '\n');
                SCOPED_TRACE(QString("%1, a name of %2: %3").arg(c.label).arg(length).arg(name).toStdString());
                label.setText(c.before + name + c.after, name);
                const int pixels = QFontInfo(label.font()).pixelSize();
                ASSERT_GE(pixels, smallest);
                ASSERT_TRUE(label.showsWholeText());
                const QString shown = label.QLabel::text();
                if (shown == whole) {
                    if (pixels < c.shape.pixels) {
                        EXPECT_FALSE(wouldFit(whole, pixels + 1)) << "a larger size fits";
                    }
                    continue;
                }
                EXPECT_EQ(pixels, smallest);
                EXPECT_FALSE(wouldFit(whole, smallest)) << "cut although it fits";
                const qsizetype kept = shown.indexOf(QChar(0x2026)) - c.before.size();
                ASSERT_GE(kept, 0) << shown.toStdString();
                EXPECT_EQ(shown, QString(c.before + name.left(kept) + QChar(0x2026) + c.after).replace('\r', '\n'));
                const QString longer = c.before + name.left(kept + 1) + QChar(0x2026) + c.after;
                EXPECT_FALSE(wouldFit(QString(longer).replace('\r', '\n'), smallest)) << "cut more than it needs";
            }
        }
    }
}

// A label's measures are kept for the run, but never given to another font: a font that
// differs from one measured before only in an attribute that widens the text is measured
// as itself, and its text shown smaller where it no longer fits.
TEST(StaticTextFit, EachFontIsMeasuredAsItself)
{
    const QString text = QStringLiteral("Montgomery Smythe the Elder");
    QFont base;
    base.setPixelSize(20);
    const struct {
        const char* change;
        std::function<void(QFont&)> apply;
    } changes[] = {
        {"bold", [](QFont& f) { f.setBold(true); }},
        {"another family", [](QFont& f) { f.setFamilies({QStringLiteral("Monospace")}); }},
        {"letter spacing", [](QFont& f) { f.setLetterSpacing(QFont::AbsoluteSpacing, 2); }},
        {"letter spacing in percent", [](QFont& f) { f.setLetterSpacing(QFont::PercentageSpacing, 120); }},
        {"word spacing", [](QFont& f) { f.setWordSpacing(12); }},
        {"capitals", [](QFont& f) { f.setCapitalization(QFont::AllUppercase); }},
    };
    QWidget window;
    for (const auto& c : changes) {
        SCOPED_TRACE(c.change);
        StaticText label(&window);
        label.setFont(base);
        const int room = QFontMetrics(base, &label).horizontalAdvance(text) + 4;
        label.resize(room, 40);
        label.setText(text);
        ASSERT_EQ(label.font().pixelSize(), base.pixelSize()) << "the text fits its own font";
        QFont changed = base;
        c.apply(changed);
        ASSERT_GT(QFontMetrics(changed, &label).horizontalAdvance(text), room) << "the change widens the text";
        label.setFont(changed);
        EXPECT_LT(label.font().pixelSize(), base.pixelSize());
    }
}

namespace {

// A label on a screen of its own dots per inch, as a second monitor may have.
class OnAScreen : public StaticText {
public:
    OnAScreen(QWidget* parent, int dpi) : StaticText(parent), dpi(dpi) { }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        const bool perInch = metric == PdmDpiX || metric == PdmDpiY || metric == PdmPhysicalDpiX
            || metric == PdmPhysicalDpiY;
        return perInch ? dpi : StaticText::metric(metric);
    }

private:
    int dpi;
};

} // namespace

// A font sized in points takes more pixels on a screen of more dots per inch: the same text
// in the same font and room that fits on one screen is measured anew on the other.
TEST(StaticTextFit, EachScreenIsMeasuredAsItself)
{
    const QString text = QStringLiteral("Montgomery Smythe the Elder");
    QFont inPoints;
    inPoints.setPointSize(15);
    QWidget window;
    OnAScreen ordinary(&window, 96);
    OnAScreen dense(&window, 192);
    const int room = QFontMetrics(inPoints, &ordinary).horizontalAdvance(text) + 4;
    for (OnAScreen* label : {&ordinary, &dense}) {
        label->resize(room, 80);
        label->setFont(inPoints);
        label->setText(text);
    }
    EXPECT_EQ(ordinary.font(), inPoints) << "the text fits its own font";
    EXPECT_NE(dense.font(), inPoints) << "the text does not fit its own font there";
    EXPECT_LE(QFontMetrics(dense.font(), &dense).horizontalAdvance(text), room);
}
