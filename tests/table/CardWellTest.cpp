#include <gtest/gtest.h>

#include "cards/CribbageCard.h"
#include "table/bevelButtonImageWell.h"
#include "table/cardImageWell.h"
#include "app/Catalog.h"
#include "tests/table/SoundRecorder.h"

TEST(CardWell, ShowsANewCardOfTheIndexAndHidesForMinusOne)
{
    RecordedSounds store;
    cardImageWell well(2);
    EXPECT_TRUE(well.isHidden());
    EXPECT_EQ(well.card, nullptr);

    struct Case {
        int index;
        bool shown;
        bool picture;
    };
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
    EXPECT_EQ(indicator.buttonType, 0);
    EXPECT_EQ(indicator.image(), BB_false());

    indicator.setValue(true);
    EXPECT_TRUE(indicator.value);
    EXPECT_EQ(indicator.image(), bb_true());
    indicator.value = false; // a direct write leaves the picture
    EXPECT_EQ(indicator.image(), bb_true());
    indicator.setValue(false);
    EXPECT_EQ(indicator.image(), BB_false());
    EXPECT_TRUE(store->requests.empty());
}
