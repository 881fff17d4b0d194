/*
 * Checks the main window that the fixture opens. Each row of the layout table is looked up by name
 * and array index, and the control's parent, geometry, hidden flag and caption are compared with
 * that row. Further cases cover the sizes and ordering of the control arrays, which wells count as
 * the player's cards, the window's title, fixed size and pictures, resizing on request, label
 * fonts, how the message label converts its text, and the single-window accessor. Only the last
 * case runs without the fixture and creates the window through the accessor itself.
 */
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

#include "app/Catalog.h"
#include "app/g.h"
#include "platform/BackdropPane.h"
#include "platform/ControlArray.h"
#include "platform/StaticText.h"
#include "table/BoardCanvas.h"
#include "table/DigitText.h"
#include "table/bevelButtonImageWell.h"
#include "table/cardImageWell.h"
#include "table/w_main.h"
#include "tests/table/PlainWindow.h"

namespace {

// One expected control. Rows for controls that are not array elements carry -1 as the index, which
// is passed unchanged to Controls::find.
struct ControlRow {
    const char* name;
    int index;
    QRect geometry;
    const char* text; // nullptr: a control without a caption
    // Compared with !isHidden(), so it means the control's own hidden flag. The window is never
    // shown in the layout case, so isVisible() would be false for every control.
    bool visible;
};

// The table as a player sees it before anything is dealt.
const ControlRow layout[] = {
    {"ciw_opponent", 0, {61, 119, 72, 96}, nullptr, false},
    {"ciw_opponent", 5, {436, 119, 72, 96}, nullptr, false},
    {"ciw_opponent", 6, {578, 471, 72, 96}, nullptr, false},
    {"ciw_player", 0, {61, 471, 72, 96}, nullptr, false},
    {"ciw_player", 5, {436, 471, 72, 96}, nullptr, false},
    {"ciw_public", 0, {61, 293, 72, 96}, nullptr, false},
    {"ciw_public", 7, {586, 293, 72, 96}, nullptr, false},
    {"pb_crib", -1, {264, 604, 80, 20}, "Crib", false},
    {"iw_playerCrib", -1, {375, 471, 96, 110}, nullptr, false},
    {"iw_opponentCrib", -1, {375, 119, 96, 110}, nullptr, false},
    {"pb_cut", -1, {255, 443, 98, 20}, "Cut For Deal", true},
    {"st_crib", -1, {64, 392, 481, 51}, "", false},
    {"cribbageBoard", -1, {666, 35, 200, 580}, nullptr, true},
    {"pb_help", -1, {358, 604, 104, 20}, "Suggest Play", false},
    {"st_15", -1, {9, 14, 149, 29}, "2 Points for", false},
    {"st_31", -1, {9, 70, 149, 29}, "Pegging to", false},
    {"st_cheater", -1, {530, 12, 55, 20}, "Cheater!", false},
    {"iw_sheep", -1, {358, 4, 168, 103}, nullptr, false},
    {"st_15sumDesired", -1, {166, 14, 54, 29}, "", true},
    {"st_31sumDesired", -1, {166, 70, 54, 29}, "", true},
    {"st_opponentScore", -1, {12, 156, 37, 29}, "", true},
    {"st_digits", -1, {12, 327, 37, 29}, "", true},
    {"st_playerScore", -1, {12, 505, 37, 29}, "", true},
    {"ef_keyCode", -1, {764, 4, 80, 22}, "", false},
    {"pb_continue", -1, {264, 604, 80, 20}, "Continue", false},
    {"bb_cut", -1, {261, 443, 87, 22}, "Cut For Deal", false},
    {"bb_crib", -1, {271, 604, 67, 22}, "Crib", false},
    {"bb_continue", -1, {271, 603, 67, 22}, "Continue", false},
    {"bb_help", -1, {367, 603, 87, 22}, "Suggest Play", false},
    {"bb_player", 0, {61, 572, 72, 22}, nullptr, true},
    {"bb_player", 5, {436, 572, 72, 22}, nullptr, true},
    {"StaticText1", -1, {93, 573, 14, 20}, "1", true},
    {"StaticText2", -1, {168, 575, 14, 16}, "2", true},
    {"StaticText6", -1, {468, 573, 14, 20}, "6", true},
};

// Reads the caption from the first matching type: button, StaticText, then line edit. For a
// StaticText it uses that class's own text(), which keeps carriage returns as set. Any other
// control yields an empty string.
QString caption(QWidget* control)
{
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return button->text();
    if (auto* label = qobject_cast<StaticText*>(control))
        return label->text();
    if (auto* field = qobject_cast<QLineEdit*>(control))
        return field->text();
    return QString();
}

class MainWindowTest : public gametest::PlainWindow {
protected:
    void SetUp() override
    {
        // The base setup runs first. The flag is set before openTable() so that the window is
        // built with it already set.
        PlainWindow::SetUp();
        g::runningLeopard = true;
        openTable();
    }
};

TEST_F(MainWindowTest, ControlsStandAtTheirPlacesWithTheirCaptionsAndVisibility)
{
    for (const ControlRow& row : layout) {
        // A failure then names its row, e.g. "ciw_opponent 5".
        SCOPED_TRACE(std::string(row.name) + " " + std::to_string(row.index));
        QWidget* control = Controls::find(window.get(), QString::fromLatin1(row.name), row.index);
        // A fatal assertion, because the checks that follow dereference the control.
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->parentWidget(), window->table());
        EXPECT_EQ(control->geometry(), row.geometry);
        EXPECT_EQ(!control->isHidden(), row.visible);
        // Rows with a null caption skip the text check. An empty caption is still compared.
        if (row.text) {
            EXPECT_EQ(caption(control), QString::fromLatin1(row.text));
        }
    }
}

TEST_F(MainWindowTest, ArraysHoldTheirElementsInIndexOrder)
{
    // Expected element counts: 7 opponent wells, 6 player wells and 8 public wells.
    const std::pair<const ControlArray<cardImageWell>*, int> wells[] = {
        {&window->ciw_opponent, 7}, {&window->ciw_player, 6}, {&window->ciw_public, 8}};
    for (const auto& [array, size] : wells) {
        ASSERT_EQ(array->count(), size);
        for (int i = 0; i < size; ++i) {
            // Each element's own index and the index reported by Controls::indexOf must both equal
            // its position.
            EXPECT_EQ((*array)(i)->index(), i);
            EXPECT_EQ(Controls::indexOf((*array)(i)), i);
        }
        // Asking for the element one past the end yields null rather than a control.
        EXPECT_EQ((*array)(size), nullptr);
    }
    ASSERT_EQ(window->bb_player.count(), 6);
    // Every indicator starts off, and its picture must agree with that value.
    for (bevelButtonImageWell* indicator : window->bb_player) {
        EXPECT_FALSE(indicator->value);
        EXPECT_EQ(indicator->image(), BB_false());
    }
}

// Only the player's row has playerCard set; the opponent and public rows do not.
TEST_F(MainWindowTest, OnlyThePlayersWellsActAsThePlayersCards)
{
    for (cardImageWell* well : window->ciw_player)
        EXPECT_TRUE(well->playerCard);
    for (cardImageWell* well : window->ciw_opponent)
        EXPECT_FALSE(well->playerCard);
    for (cardImageWell* well : window->ciw_public)
        EXPECT_FALSE(well->playerCard);
}

TEST_F(MainWindowTest, WindowRecord)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Zandrel!"));
    window->show();
    EXPECT_EQ(window->table()->size(), QSize(853, 635));
    // Equal minimum and maximum sizes mean the window has a fixed size. It has a minimize button
    // but no maximize button.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(window->table()->backdrop(), PIC_GreenBack());
    // Both remembered scores on the board start at -1 before anything is pegged.
    EXPECT_EQ(window->cribbageBoard->lastPlayerScore, -1);
    EXPECT_EQ(window->cribbageBoard->lastOpponentScore, -1);
    EXPECT_EQ(window->cribbageBoard->Backdrop(), PIC_CribbageBoard());
    EXPECT_EQ(window->iw_sheep->image(), PIC_sheep());
    EXPECT_EQ(window->iw_playerCrib->image(), PIC_4cards());
}

TEST_F(MainWindowTest, ResizableOnlyWhenAskedAndControlsKeepTheirPlaces)
{
    window->show();
    // Turning resizing on widens the bounds to 64×64 through 32000×32000. Controls keep absolute
    // positions, so shrinking the window to 500×400 moves none of them. Turning it off restores
    // min == max.
    window->setWindowResizable(true);
    EXPECT_EQ(window->minimumSize(), QSize(64, 64));
    EXPECT_EQ(window->maximumSize(), QSize(32000, 32000));
    window->resize(500, 400);
    EXPECT_EQ(window->pb_cut->geometry(), QRect(255, 443, 98, 20));
    EXPECT_EQ(window->cribbageBoard->geometry(), QRect(666, 35, 200, 580));
    window->setWindowResizable(false);
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
}

// The layout's sizes are the largest; a label whose widest text would not fit at its size
// is lettered smaller.
TEST_F(MainWindowTest, LabelFontsArePixelSizes)
{
    // Each label with the largest pixel size it may have. The lower bound is three quarters of
    // that, in integer arithmetic: 20 gives 15, 24 gives 18 and 30 gives 22.
    const std::tuple<StaticText*, int, Qt::Alignment> labels[] = {
        {window->st_crib, 20, Qt::AlignHCenter},
        {window->st_15, 24, Qt::AlignRight},
        {window->st_15sumDesired, 24, Qt::AlignLeft},
        {window->st_playerScore, 30, Qt::AlignRight},
        {window->st_digits, 30, Qt::AlignRight},
    };
    for (const auto& [label, size, alignment] : labels) {
        SCOPED_TRACE(label->objectName().toStdString());
        EXPECT_LE(label->font().pixelSize(), size);
        EXPECT_GE(label->font().pixelSize(), size * 3 / 4);
        EXPECT_TRUE(label->font().bold());
        // Only the listed alignment bit is tested, so other alignment flags may also be set.
        EXPECT_TRUE(label->alignment() & alignment);
    }
    EXPECT_FALSE(window->st_cheater->font().bold());
}

TEST_F(MainWindowTest, MessageLabelShowsPlainTextAndCarriageReturnsAsLineBreaks)
{
    // text() returns the string exactly as set, carriage return included. The underlying QLabel
    // holds a newline in its place, and the plain-text format shows the markup tags literally.
    window->st_crib->setText(QStringLiteral("<b>Ann</b> wins!\rCut for the crib on the new game."));
    EXPECT_EQ(window->st_crib->text(), QStringLiteral("<b>Ann</b> wins!\rCut for the crib on the new game."));
    EXPECT_EQ(window->st_crib->QLabel::text(), QStringLiteral("<b>Ann</b> wins!\nCut for the crib on the new game."));
    EXPECT_EQ(window->st_crib->textFormat(), Qt::PlainText);
}

TEST_F(MainWindowTest, MainWindowIsReachedThroughItsAccessor)
{
    // The accessor must return the fixture's window without building a second top-level main
    // window.
    EXPECT_EQ(w_main::instance(), window.get());
    int tables = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        tables += qobject_cast<w_main*>(widget) ? 1 : 0;
    EXPECT_EQ(tables, 1) << "reaching the window made no other";
}

// Runs without the fixture, so the accessor itself must create the window. A second call must
// return the same object. After the window is deleted, the next call must give a non-null window
// again.
TEST(MainWindowAccessor, CreatesTheWindowWhenNoneExists)
{
    w_main* window = w_main::instance();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(w_main::instance(), window);
    delete window;
    w_main* next = w_main::instance();
    EXPECT_NE(next, nullptr);
    delete next;
}

} // namespace
