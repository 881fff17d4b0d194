// "2 Points for 17" and "Pegging to 40" each read as one line, the one above the other:
// both captions and both numbers are lettered in one size, whatever number the deal
// draws and however wide the font, and each line in one colour.

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "app/g.h"
#include "platform/StaticText.h"
#include "table/DigitText.h"
#include "table/w_main.h"
#include "tests/table/GameTable.h"

using namespace gametest;

namespace {

// Each case runs with the application's font, or with wider letters that let the
// captions fit only at smaller sizes, "Pegging to" too.
class TargetLines : public GameTable, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        if (GetParam()) {
            QFont wide(QStringLiteral("DejaVu Serif"));
            wide.setLetterSpacing(QFont::PercentageSpacing, 130);
            QApplication::setFont(wide);
        }
        GameTable::SetUp();
    }

    void TearDown() override
    {
        GameTable::TearDown();
        QApplication::setFont(startFont);
    }

    // A click where the button stands on the window, on whatever widget the player finds there.
    void clickButton(QPushButton* button)
    {
        const QPoint at = button->mapToGlobal(button->rect().center());
        QWidget* found = QApplication::widgetAt(at);
        ASSERT_EQ(found, button) << button->text().toStdString() << " is not what lies at its place";
        QTest::mouseClick(found, Qt::LeftButton, {}, found->mapFromGlobal(at));
    }

    // A new game on the targets given, cut and dealt by the player's clicks.
    void dealWithTargets(int fifteens, int pegging)
    {
        g::sumDesired15 = fifteens;
        g::sumDesired31 = pegging;
        table->Reset();
        table->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(table.get()));
        ASSERT_NO_FATAL_FAILURE(clickButton(table->pb_cut));
        ASSERT_NO_FATAL_FAILURE(clickButton(table->pb_continue));
        ASSERT_EQ(g::state, g::stateCribChoice);
    }

    void expectShownWhole(StaticText* caption, DigitText* number, int shown)
    {
        SCOPED_TRACE(caption->text().toStdString() + " " + std::to_string(shown));
        EXPECT_TRUE(caption->isVisible());
        EXPECT_TRUE(number->isVisible());
        EXPECT_EQ(number->text(), QString::number(shown));
        EXPECT_TRUE(caption->showsWholeText());
        EXPECT_TRUE(number->showsWholeText());
        EXPECT_EQ(caption->palette().color(QPalette::WindowText), number->palette().color(QPalette::WindowText));
    }

    const QFont startFont = QApplication::font();
};

} // namespace

// On the wooden cloth, where a caption's letters and its number's may lie on grain of
// different shades, each line is still lettered in one colour.
TEST_P(TargetLines, BothCaptionsAndBothNumbersShareOneSizeAndEachLineOneColour)
{
    table->setBackdrop(3);
    const std::pair<int, int> targets[] = {{5, 40}, {17, 31}, {15, 99}, {99, 61}, {17, 40}};
    for (const auto& [fifteens, pegging] : targets) {
        ASSERT_NO_FATAL_FAILURE(dealWithTargets(fifteens, pegging));
        if (fifteens != 15)
            expectShownWhole(table->st_15, table->st_15sumDesired, fifteens);
        if (pegging != 31)
            expectShownWhole(table->st_31, table->st_31sumDesired, pegging);
        const int size = table->st_15->font().pixelSize();
        EXPECT_LE(size, 24);
        for (const StaticText* label : {static_cast<StaticText*>(table->st_15sumDesired), table->st_31,
                                        static_cast<StaticText*>(table->st_31sumDesired)})
            EXPECT_EQ(label->font().pixelSize(), size) << label->objectName().toStdString();
    }
    // The largest such size: a pixel more and some text of the two lines would not fit.
    const int size = table->st_15->font().pixelSize();
    const auto fitsAt = [](const StaticText* label, const QString& text, int pixels) {
        QFont font = label->font();
        font.setPixelSize(pixels);
        return QFontMetrics(font).horizontalAdvance(text) <= label->contentsRect().width();
    };
    const bool largerFits = fitsAt(table->st_15, table->st_15->text(), size + 1)
                            && fitsAt(table->st_31, table->st_31->text(), size + 1)
                            && fitsAt(table->st_15sumDesired, QStringLiteral("88"), size + 1);
    EXPECT_TRUE(size == 24 || !largerFits) << size;
}

INSTANTIATE_TEST_SUITE_P(Fonts, TargetLines, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "wideLetters" : "applicationFont"; });
