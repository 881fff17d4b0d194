// The table's texts stand out on every tablecloth: each line's colour against the cloth
// under its letters reaches the usual accessibility contrast of 4.5 to 1.

#include <QPainter>

#include <algorithm>

#include "app/Catalog.h"
#include "app/g.h"
#include "platform/BackdropPane.h"
#include "platform/StaticText.h"
#include "table/DigitText.h"
#include "table/bevelButtonImageWell.h"
#include "table/w_main.h"
#include "tests/support/Luminance.h"
#include "tests/table/GameTable.h"

using namespace gametest;
using testenv::relativeLuminance;

namespace {

// The contrast of a line's letters with the picture under them, in the colour of the
// line's first label: the picture's pixels are weighed by how much each is covered by the
// letters as the labels draw them. picture holds what lies under the labels, placed at
// origin in the same coordinates as the labels' positions.
double contrastOnPicture(const std::vector<StaticText*>& line, const QImage& picture, QPoint origin)
{
    double weighted = 0;
    double cover = 0;
    for (StaticText* label : line) {
        QImage letters(label->size(), QImage::Format_ARGB32_Premultiplied);
        letters.fill(Qt::transparent);
        label->render(&letters, QPoint(), QRegion(), QWidget::DrawChildren);
        for (int y = 0; y < letters.height(); ++y) {
            for (int x = 0; x < letters.width(); ++x) {
                const int alpha = qAlpha(letters.pixel(x, y));
                const QPoint at = label->pos() - origin + QPoint(x, y);
                if (alpha == 0 || !picture.rect().contains(at))
                    continue;
                weighted += alpha * relativeLuminance(picture.pixel(at));
                cover += alpha;
            }
        }
    }
    EXPECT_GT(cover, 0) << line.front()->objectName().toStdString() << " draws no letters";
    const double below = cover > 0 ? weighted / cover : 0;
    const double text = relativeLuminance(line.front()->palette().color(QPalette::WindowText).rgb());
    return (std::max(below, text) + 0.05) / (std::min(below, text) + 0.05);
}

double contrastOnPicture(StaticText& label, const QImage& picture, QPoint origin)
{
    return contrastOnPicture(std::vector<StaticText*>{&label}, picture, origin);
}

class ClothTexts : public GameTable {
protected:
    // Every text the table letters on the cloth, shown, with the widest numbers.
    void showEveryText(const QString& message)
    {
        table->st_crib->setText(message);
        for (DigitText* digits : {table->st_15sumDesired, table->st_31sumDesired, table->st_opponentScore,
                                  table->st_digits, table->st_playerScore})
            digits->SetDisplay(88);
        for (const std::vector<StaticText*>& line : clothLines()) {
            for (StaticText* label : line)
                label->show();
        }
    }

    // The texts lettered on the cloth, line by line: a target's caption and its number
    // read as one.
    std::vector<std::vector<StaticText*>> clothLines() const
    {
        return {{table->st_crib}, {table->st_15, table->st_15sumDesired}, {table->st_31, table->st_31sumDesired},
                {table->st_cheater}, {table->st_opponentScore}, {table->st_digits}, {table->st_playerScore}};
    }
};

} // namespace

TEST_F(ClothTexts, EveryTextStandsOutOnEveryCloth)
{
    const QString messages[] = {
        "Welcome Tess!  Cut for the crib on the new game.",
        "Select cards for your crib.",
        "Tess gets a skunk!\rCut for the crib on the new game.",
    };
    for (int cloth = 0; cloth < 8; ++cloth) {
        table->setBackdrop(cloth);
        const QImage picture = *w_main::backdropPicture(cloth);
        for (const QString& message : messages) {
            showEveryText(message);
            for (const std::vector<StaticText*>& line : clothLines())
                EXPECT_GE(contrastOnPicture(line, picture, QPoint()), 4.5)
                    << line.front()->objectName().toStdString() << " on cloth " << cloth << ": "
                    << line.front()->QLabel::text().toStdString();
        }
        // During pegging the indicators of played cards and of the crib's places are
        // hidden, and their numbers stand on the cloth.
        for (int i = 0; i < 6; ++i) {
            table->bb_player(i)->hide();
            EXPECT_GE(contrastOnPicture(*table->indicatorNumbers[std::size_t(i)], picture, QPoint()), 4.5)
                << "number " << i + 1 << " on cloth " << cloth;
            table->bb_player(i)->show();
        }
    }
}

// "2 Points for 17" reads as one line in one colour, whatever the target, and the line as
// a whole stands out on every cloth.
TEST_F(ClothTexts, EachTargetLineIsLetteredInOneColour)
{
    for (int cloth = 0; cloth < 8; ++cloth) {
        table->setBackdrop(cloth);
        const QImage picture = *w_main::backdropPicture(cloth);
        showEveryText(QStringLiteral("Select cards for your crib."));
        for (int n = 0; n < 100; ++n) {
            for (DigitText* digits : {table->st_15sumDesired, table->st_31sumDesired})
                digits->SetDisplay(n);
            for (const std::vector<StaticText*>& line : {std::vector<StaticText*>{table->st_15, table->st_15sumDesired},
                                                         std::vector<StaticText*>{table->st_31, table->st_31sumDesired}}) {
                SCOPED_TRACE(line.front()->text().toStdString() + " " + std::to_string(n) + " on cloth "
                             + std::to_string(cloth));
                ASSERT_EQ(line[0]->palette().color(QPalette::WindowText), line[1]->palette().color(QPalette::WindowText));
                EXPECT_GE(contrastOnPicture(line, picture, QPoint()), 4.5);
            }
        }
    }
}

TEST_F(ClothTexts, ATextSetAfterTheClothChangedTakesItsColour)
{
    table->setBackdrop(5);
    table->st_digits->SetDisplay(27);
    EXPECT_EQ(table->st_digits->palette().color(QPalette::WindowText), QColor(Qt::white)) << "on the night sky";
    table->setBackdrop(4);
    EXPECT_EQ(table->st_digits->palette().color(QPalette::WindowText), QColor(Qt::black)) << "on the pale watercolour";
}

// The indicators are drawn for their numbers: every pixel mostly covered by a number's
// letters lies on a part of the indicator it stands out on.
TEST_F(ClothTexts, TheIndicatorNumbersStandOutOnTheIndicatorsLitOrNot)
{
    table->setBackdrop(5);
    for (const bool lit : {false, true}) {
        for (int i = 0; i < 6; ++i) {
            bevelButtonImageWell* indicator = table->bb_player(i);
            indicator->hide();
            indicator->show();
            indicator->setValue(lit);
            StaticText* number = table->indicatorNumbers[std::size_t(i)];
            const double text = relativeLuminance(number->palette().color(QPalette::WindowText).rgb());
            QImage letters(number->size(), QImage::Format_ARGB32_Premultiplied);
            letters.fill(Qt::transparent);
            number->render(&letters, QPoint(), QRegion(), QWidget::DrawChildren);
            double worst = 21;
            for (int y = 0; y < letters.height(); ++y) {
                for (int x = 0; x < letters.width(); ++x) {
                    if (qAlpha(letters.pixel(x, y)) < 128)
                        continue;
                    const double below = relativeLuminance(
                        indicator->image()->pixel(number->pos() - indicator->pos() + QPoint(x, y)));
                    worst = std::min(worst, (std::max(below, text) + 0.05) / (std::min(below, text) + 0.05));
                }
            }
            EXPECT_GE(worst, 4.5) << "number " << i + 1 << (lit ? " lit" : " unlit");
        }
    }
}
