/*
 * Checks that range draws reach both bounds in either argument order, and that scripted values
 * come first, held to the range.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/Random.h"

TEST(Random, RangeDrawIncludesBothBoundsEitherWayRound)
{
    Random r(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        seen.insert(r.InRange(3, 6));
        seen.insert(r.InRange(6, 3));
    }
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6}));
}

TEST(Random, ScriptedDrawsComeFirstAndStayInRange)
{
    Random r(1);
    r.script({2, 99, -5});
    EXPECT_EQ(r.InRange(1, 5), 2);
    // 99 is held to 5, and -5 to 1.
    EXPECT_EQ(r.InRange(1, 5), 5);
    EXPECT_EQ(r.InRange(1, 5), 1);
}
