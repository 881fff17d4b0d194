/*
 * `w_main::getKeyCodeCardIndex` maps rank then suit to 1–52: spades 1–13, then hearts, diamonds
 * and clubs. Any other text, the empty one included, gives 0.
 */
#include <gtest/gtest.h>

#include "table/w_main.h"

TEST(CardCode, NamesTheCardInIndexOrderAndNothingElse)
{
    const std::pair<const char*, int> cases[] = { { "as", 1 }, { "ks", 13 }, { "ah", 14 },
        { "th", 23 }, { "9d", 35 }, { "jd", 37 }, { "2c", 41 }, { "qc", 51 }, { "kc", 52 },
        { "", 0 }, { "a", 0 }, { "ash", 0 }, { "zz", 0 }, { "1s", 0 }, { "ax", 0 },
        { "sa", 0 }, { "10", 0 } };
    for (const auto& [code, index] : cases)
        EXPECT_EQ(w_main::getKeyCodeCardIndex(QString::fromLatin1(code)), index) << code;
}
