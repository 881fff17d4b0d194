/*
 * Checks the text helpers the record window uses: win fractions to a fixed number of decimals,
 * win-loss records summed by rules and strength, streaks with a W or L letter, and the tally of a
 * last-ten list. The static helpers are called directly. The record and streak helpers read
 * figures set straight on a default-built store, so no file is involved.
 */
#include "records/StandingsConnection.h"

#include <gtest/gtest.h>

#include <limits>

TEST(RecordText, QuotientsHaveExactlyTheDecimalsAsked)
{
    // A zero denominator gives "N/A". A zero numerator over a negative denominator gives "0.000"
    // with no minus sign. With zero decimals the point stays, so 7/2 = 3.5 rounds to "4.".
    const struct {
        qint32 numerator, denominator, decimals;
        const char* text;
    } cases[] = {
        {2, 3, 3, "0.667"}, {1, 3, 3, "0.333"}, {1, 2, 3, "0.500"}, {0, 4, 3, "0.000"},
        {5, 5, 3, "1.000"}, {7, 0, 3, "N/A"},   {123, 10, 2, "12.30"}, {47, 6, 2, "7.83"},
        {200, 8, 2, "25.00"}, {3, 4, 3, "0.750"}, {37, 3, 2, "12.33"}, {0, -4, 3, "0.000"},
        {-1, 3, 2, "-0.33"}, {7, 2, 0, "4."},
        {std::numeric_limits<qint32>::max(), 1, 2, "2147483647.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StandingsConnection::getQuotientString(c.numerator, c.denominator, c.decimals).toStdString(),
                  c.text)
            << c.numerator << "/" << c.denominator;
}

TEST(RecordText, RecordsAddUpByRulesAndStrength)
{
    StandingsConnection s;
    EXPECT_EQ(s.getRecordString(2, 3), "0 for 0:  N/A");
    s.ii_defaultNoviceWins = 2;
    s.ii_defaultNoviceTotal = 3;
    s.ii_customGodlikeWins = 1;
    s.ii_customGodlikeTotal = 2;
    s.ii_defaultExpertWins = 3;
    s.ii_defaultExpertTotal = 4;
    EXPECT_EQ(s.getRecordString(0, 1), "3 for 4:  0.750");
    EXPECT_EQ(s.getRecordString(1, 2), "1 for 2:  0.500");
    EXPECT_EQ(s.getRecordString(2, 0), "2 for 3:  0.667");
    // Rules 2 adds both rule sets and strength 3 adds all strengths: 2+1+3 wins over 3+2+4 games
    // gives "6 for 9", and 6/9 rounds to 0.667.
    EXPECT_EQ(s.getRecordString(2, 3), "6 for 9:  0.667");
    EXPECT_EQ(s.getRecordString(1, 1), "0 for 0:  N/A");
    // Strength 3 is accepted only with rules 2, so (0,3) and (1,3) give an empty string like the
    // plainly out-of-range pairs.
    for (auto [rules, strength] : {std::pair{0, 3}, {1, 3}, {3, 0}, {-1, 1}, {2, 4}, {0, -1}})
        EXPECT_EQ(s.getRecordString(rules, strength), "") << rules << "," << strength;
}

TEST(RecordText, TotalsBeyondTheInt32RangeDoNotWrap)
{
    StandingsConnection s;
    s.ii_defaultNoviceWins = s.ii_customNoviceWins = std::numeric_limits<qint32>::max();
    s.ii_defaultNoviceTotal = s.ii_customNoviceTotal = std::numeric_limits<qint32>::max();
    // Two maximum qint32 counts add to 4294967294, so the sums cannot be held in 32 bits when they
    // are formatted.
    EXPECT_EQ(s.getRecordString(2, 0), "4294967294 for 4294967294:  1.000");
}

TEST(RecordText, StreaksShowTheirLetterAndLength)
{
    StandingsConnection s;
    s.ii_noviceCurrentStreak = 3;
    s.ii_noviceMaxLosingStreak = -5;
    s.ii_expertCurrentStreak = -4;
    s.ii_expertMaxWinningStreak = 1;
    s.ii_godlikeMaxLosingStreak = 2;
    s.ii_godlikeCurrentStreak = std::numeric_limits<qint32>::min();
    // Kind 1 is the current streak, 2 the longest winning and 3 the longest losing. The letter
    // comes from the sign alone, so a positive longest-losing figure shows "W2", zero shows "0"
    // and the most negative qint32 shows its full magnitude.
    const struct {
        qint32 strength, kind;
        const char* text;
    } cases[] = {
        {0, 1, "W3"}, {0, 2, "0"}, {0, 3, "L5"}, {1, 1, "L4"}, {1, 2, "W1"}, {1, 3, "0"},
        {2, 3, "W2"}, {2, 1, "L2147483648"}, {0, 0, ""}, {0, 4, ""}, {3, 1, ""}, {-1, 1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(s.getStreakString(c.strength, c.kind).toStdString(), c.text) << c.strength << "," << c.kind;
}

TEST(RecordText, LastTenCountsWinsAndLosses)
{
    // Positive results count as wins and anything else as a loss, so 0 adds a loss. The list is
    // counted whole, so twelve entries give "12-0".
    EXPECT_EQ(StandingsConnection::getLast10String({}), "0-0");
    EXPECT_EQ(StandingsConnection::getLast10String({1, -1, 2, -2, 1}), "3-2");
    EXPECT_EQ(StandingsConnection::getLast10String(std::vector<qint32>(10, 1)), "10-0");
    EXPECT_EQ(StandingsConnection::getLast10String(std::vector<qint32>(10, -2)), "0-10");
    EXPECT_EQ(StandingsConnection::getLast10String({0, 1}), "1-1");
    EXPECT_EQ(StandingsConnection::getLast10String(std::vector<qint32>(12, 2)), "12-0");
}
