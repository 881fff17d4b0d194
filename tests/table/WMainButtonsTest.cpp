/*
 * Tests the table window's controls one at a time: the cloth drawn for each backdrop index, the
 * Suggest Play button shown together with its menu item or its bevel twin, the crib button keeping
 * what it was given while hidden, and which button Return or Enter presses. It also tests that
 * countBooleans counts true entries. The fixture opens the table with the newer-system flag set
 * and shows it, so visibility checks reflect a shown window. Tests that change a shared global set
 * it again at the end.
 */
#include <QAction>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

#include "app/Catalog.h"
#include "app/g.h"
#include "platform/BackdropPane.h"
#include "table/w_main.h"
#include "tests/table/PlainWindow.h"

namespace {

class TableButtonsTest : public gametest::PlainWindow {
protected:
    void SetUp() override
    {
        PlainWindow::SetUp();
        // Set before the table opens, so the plain Suggest button is the one shown rather than its
        // bevel twin.
        g::runningLeopard = true;
        openTable();
        window->show();
    }
};

TEST_F(TableButtonsTest, TableclothByIndexAndGreenOutsideTheRange)
{
    // Indices 0 to 7 each pick a cloth. The indices 8, -1 and 1000 lie outside that range and all
    // fall back to green.
    const std::pair<int, Picture (*)()> cases[] = {
        {0, PIC_GreenBack}, {1, PIC_RedBack}, {2, PIC_GoldBack}, {3, PIC_tovik},
        {4, PIC_watercolor}, {5, PIC_Stars}, {6, PIC_tovik3}, {7, PIC_perspective},
        {8, PIC_GreenBack}, {-1, PIC_GreenBack}, {1000, PIC_GreenBack}};
    for (const auto& [index, picture] : cases) {
        SCOPED_TRACE(index);
        window->setBackdrop(index);
        // A null picture would let the comparison below pass with no cloth at all.
        ASSERT_NE(picture(), nullptr);
        EXPECT_EQ(window->table()->backdrop(), picture());
    }
}

TEST_F(TableButtonsTest, TableclothDoesNotTouchTheSavedIndex)
{
    g::tableBackdrop = 2;
    window->setBackdrop(5);
    EXPECT_EQ(g::tableBackdrop, 2);
    // The saved index is global, so it is set to 0 for the tests that follow.
    g::tableBackdrop = 0;
}

TEST_F(TableButtonsTest, SuggestPlayButtonAndMenuItemGoTogether)
{
    window->setPBHelpVisible(true);
    EXPECT_TRUE(window->pb_help->isVisible());
    EXPECT_TRUE(window->m_help()->isVisible());
    EXPECT_TRUE(window->bb_help->isHidden());
    window->setPBHelpVisible(false);
    EXPECT_FALSE(window->pb_help->isVisible());
    EXPECT_FALSE(window->m_help()->isVisible());
}

TEST_F(TableButtonsTest, OnAnOlderSystemTheBevelTwinSuggests)
{
    g::runningLeopard = false;
    window->setPBHelpVisible(true);
    EXPECT_TRUE(window->bb_help->isVisible());
    EXPECT_TRUE(window->pb_help->isHidden());
    EXPECT_TRUE(window->m_help()->isVisible());
    // The shared flag is set again for later tests.
    g::runningLeopard = true;
}

TEST_F(TableButtonsTest, CribKeepsCaptionAndStateGivenWhileHidden)
{
    // While hidden, the button takes a caption and an enabled state, and the bevel twin follows
    // the enabled state too.
    window->setPBCribVisible(false);
    window->setPBCribCaption(QStringLiteral("Swap"));
    window->setPBCribEnabled(true);
    window->setPBCribVisible(true);
    EXPECT_TRUE(window->pb_crib->isVisible());
    EXPECT_EQ(window->pb_crib->text(), QStringLiteral("Swap"));
    EXPECT_TRUE(window->pb_crib->isEnabled());
    EXPECT_TRUE(window->bb_crib->isEnabled());
    window->setPBCribEnabled(false);
    EXPECT_FALSE(window->pb_crib->isEnabled());
    EXPECT_FALSE(window->bb_crib->isEnabled());
}

TEST_F(TableButtonsTest, ReturnPressesTheShownEnabledDefaultButton)
{
    // The spies watch the clicked signals directly, so they still count presses after the buttons
    // are cut from the window's slots below.
    QSignalSpy cut(window->pb_cut, &QPushButton::clicked);
    QSignalSpy crib(window->pb_crib, &QPushButton::clicked);
    QSignalSpy carryOn(window->pb_continue, &QPushButton::clicked);
    // Which button Return presses is the point here, not the game action behind it.
    for (QPushButton* button : {window->pb_cut, window->pb_crib, window->pb_continue})
        button->disconnect(window.get());

    window->setPBCutDefault(true);
    QTest::keyClick(window.get(), Qt::Key_Return);
    EXPECT_EQ(cut.count(), 1);

    // Once Cut is no longer the default, Return presses nothing and the count stays at 1.
    window->setPBCutDefault(false);
    QTest::keyClick(window.get(), Qt::Key_Return);
    EXPECT_EQ(cut.count(), 1);

    // Crib is default from the layout but pressed only while shown and enabled.
    window->setPBCribVisible(true);
    // Enter works as Return here. Crib is shown but still disabled, so it is not pressed.
    QTest::keyClick(window.get(), Qt::Key_Enter);
    EXPECT_EQ(crib.count(), 0);
    window->setPBCribEnabled(true);
    QTest::keyClick(window.get(), Qt::Key_Enter);
    EXPECT_EQ(crib.count(), 1);

    window->setPBCribVisible(false);
    window->setPBContinueVisible(true);
    QTest::keyClick(window.get(), Qt::Key_Return);
    EXPECT_EQ(carryOn.count(), 1);
    EXPECT_EQ(crib.count(), 1);
}

// Counts the true entries of a list of any length; an empty list gives 0.
TEST(CountBooleans, CountsEveryTrueEntry)
{
    EXPECT_EQ(w_main::countBooleans({}), 0);
    EXPECT_EQ(w_main::countBooleans({false, false, false, false, false, false}), 0);
    EXPECT_EQ(w_main::countBooleans({true, false, true, false, false, true}), 3);
    EXPECT_EQ(w_main::countBooleans({false, false, false, false, false, true}), 1);
    EXPECT_EQ(w_main::countBooleans({true, false, true, true}), 3) << "any length";
}

} // namespace
