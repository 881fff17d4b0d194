#include "app/g.h"

#include <gtest/gtest.h>

// A run that starts afresh puts every setting back to its start value (the table of
// settings), the profile settings to nothing.
TEST(ModuleG, ARunStartsWithEverySettingAtItsStartValue)
{
    g::sumDesired15 = 20;
    g::sumDesired31lower = 12;
    g::random31 = true;
    g::computerAbility = g::strengthGod;
    g::progressWidth = 400;
    g::playerProfiles = {"Ann"};
    g::restoreStartValues();
    EXPECT_EQ(g::sumDesired15, 15);
    EXPECT_EQ(g::sumDesired31lower, 25);
    EXPECT_FALSE(g::random31);
    EXPECT_EQ(g::computerAbility, g::strengthProfessor);
    EXPECT_EQ(g::progressWidth, 0) << "0 until the settings load: a first start is told by it";
    EXPECT_TRUE(g::playerProfiles.isEmpty());
    EXPECT_TRUE(g::isDefaultGame());
}
