/*
 * Tests `cardImageWell` and `bevelButtonImageWell` standing alone, without a table. `setCard`
 * makes a new card for each call and hides the well for index -1. `setValue` keeps an indicator's
 * picture in step with its value. A click only emits `clicked` with the control's index and
 * changes no game state. `RecordedSounds` captures any sound requests.
 */
#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "app/Catalog.h"
#include "app/g.h"
#include "cards/CribbageCard.h"
#include "table/bevelButtonImageWell.h"
#include "table/cardImageWell.h"
#include "table/w_main.h"
#include "tests/support/FreshGlobals.h"
#include "tests/table/SoundRecorder.h"

TEST(CardWell, ShowsANewCardOfTheIndexAndHidesForMinusOne)
{
    RecordedSounds store;
    // The constructor argument is the index that `index()` and the `clicked` signal report.
    cardImageWell well(2);
    EXPECT_TRUE(well.isHidden());
    EXPECT_EQ(well.card, nullptr);

    struct Case {
        int index;
        bool shown;
        bool picture;
    };
    // Index 60 shows the well with no picture, while -1 both hides the well and gives no picture.
    for (const Case c : { Case { 0, true, true }, Case { 14, true, true }, Case { 52, true, true },
             Case { -1, false, false }, Case { 1, true, true }, Case { 60, true, false } }) {
        SCOPED_TRACE(c.index);
        const auto before = well.card;
        well.setCard(c.index);
        ASSERT_NE(well.card, nullptr);
        EXPECT_NE(well.card, before) << "a new card each time";
        EXPECT_EQ(well.card->GetIndex(), c.index);
        EXPECT_EQ(!well.isHidden(), c.shown);
        EXPECT_EQ(well.image() != nullptr, c.picture);
        // The well always shows exactly its card's picture, even when that picture is null.
        EXPECT_EQ(well.image(), well.card->pic);
    }
    EXPECT_EQ(well.index(), 2);
    EXPECT_FALSE(well.playerCard);
}

TEST(Indicator, StartsOffAndSetValueKeepsThePictureInStep)
{
    RecordedSounds store;
    bevelButtonImageWell indicator(4);
    EXPECT_FALSE(indicator.value);
    EXPECT_EQ(indicator.image(), BB_false());

    indicator.setValue(true);
    EXPECT_TRUE(indicator.value);
    EXPECT_EQ(indicator.image(), bb_true());
    indicator.value = false; // a direct write leaves the picture
    EXPECT_EQ(indicator.image(), bb_true());
    indicator.setValue(false);
    EXPECT_EQ(indicator.image(), BB_false());
    // Changing an indicator's value makes no sound.
    EXPECT_TRUE(store->requests.empty());
}

// A well or an indicator only reports a click, with its index: the choice is the table's,
// so one that stands alone chooses nothing, makes no sound and reaches no main window.
TEST(CardWellAndIndicator, ReportAClickByIndexAndChooseNothingThemselves)
{
    // Globals start from known values, because this test changes `g::state`.
    testenv::resetGlobals();
    RecordedSounds store;
    for (int state : {g::stateSwapChoice, g::stateCribChoice, g::statePegging, g::stateShow}) {
        SCOPED_TRACE(state);
        g::state = state;
        g::playerCardToSwap = 0;
        cardImageWell well(2);
        // Marking the well as the player's card still makes a lone click choose nothing.
        well.playerCard = true;
        well.setCard(5);
        bevelButtonImageWell indicator(3);
        // The indicator is shown so that the simulated click reaches it.
        indicator.show();
        QSignalSpy wellClicks(&well, &cardImageWell::clicked);
        QSignalSpy indicatorClicks(&indicator, &bevelButtonImageWell::clicked);

        QTest::mouseClick(&well, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseClick(&indicator, Qt::LeftButton, {}, QPoint(5, 5));

        ASSERT_EQ(wellClicks.size(), 1);
        EXPECT_EQ(wellClicks.at(0).at(0).toInt(), 2);
        ASSERT_EQ(indicatorClicks.size(), 1);
        EXPECT_EQ(indicatorClicks.at(0).at(0).toInt(), 3);
        EXPECT_FALSE(indicator.value);
        EXPECT_EQ(well.card->GetIndex(), 5);
        EXPECT_EQ(g::playerCardToSwap, 0);
        EXPECT_TRUE(store->requests.empty());
        // No `w_main` window may exist, so the click reached no table.
        for (QWidget* window : QApplication::topLevelWidgets())
            EXPECT_FALSE(qobject_cast<w_main*>(window));
    }
    // Puts back the globals this test changed, so later tests start as usual.
    g::restoreStartValues();
}
