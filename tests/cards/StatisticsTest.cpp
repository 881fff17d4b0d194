/*
 * Checks the Statistics helpers against fixed tables. Combination rows hold chosen indices from
 * high to low, and a reversed flag walks the same table from its last row. The factorial results
 * cover zero, negatives and the largest signed 64-bit case. A table is also checked as
 * tab-separated text. Permutations come back as Permutation objects, whose value vectors are
 * compared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "cards/Statistics.h"

namespace {

// Reduces each Permutation to its value vector, so a whole list can be compared with one EXPECT_EQ
// against an IntTable literal.
std::vector<std::vector<int>> orderings(const std::vector<Permutation>& list)
{
    std::vector<std::vector<int>> out;
    for (const auto& p : list)
        out.push_back(p.value);
    return out;
}

TEST(StatisticsTest, CombinationsComeInTheirFixedOrder)
{
    Statistics s;
    // The reversed (4,2) table is the plain one read from the bottom up: {3,2} comes first and
    // {1,0} comes last.
    EXPECT_EQ(s.Combinations(4, 2), (IntTable{{1, 0}, {2, 0}, {3, 0}, {2, 1}, {3, 1}, {3, 2}}));
    EXPECT_EQ(s.Combinations(4, 2, true), (IntTable{{3, 2}, {3, 1}, {2, 1}, {3, 0}, {2, 0}, {1, 0}}));
    const IntTable keep = s.Combinations(6, 4);
    // C(6,4) = 720 / (24 * 2) = 15 rows.
    ASSERT_EQ(keep.size(), 15u);
    EXPECT_EQ(IntTable(keep.begin(), keep.begin() + 4),
        (IntTable{{3, 2, 1, 0}, {4, 2, 1, 0}, {5, 2, 1, 0}, {4, 3, 1, 0}}));
    EXPECT_EQ(keep.back(), (std::vector<int>{5, 4, 3, 2}));
    EXPECT_EQ(s.Combinations(3, 1), (IntTable{{0}, {1}, {2}}));
    EXPECT_EQ(s.Combinations(3, 1, true), (IntTable{{2}, {1}, {0}}));
    EXPECT_EQ(s.Combinations(4, 4), (IntTable{{3, 2, 1, 0}}));
    EXPECT_EQ(s.Combinations(4, 4, true), (IntTable{{3, 2, 1, 0}}));
}

// Every subset once, members descending along the row, rows in lexicographic order of
// the rows read as ascending lists; and the complement property the discard choice uses.
TEST(StatisticsTest, EveryTableIsCompleteOrderedAndComplementary)
{
    Statistics s;
    for (int n = 1; n <= 9; ++n) {
        for (int k = 1; k < n; ++k) {
            const IntTable rows = s.Combinations(n, k);
            const IntTable rest = s.Combinations(n, n - k, true);
            // The row count must equal n! / (k! (n-k)!). For example, n=5 and k=2 give 120 / (2 *
            // 6) = 10.
            ASSERT_EQ(static_cast<std::int64_t>(rows.size()),
                s.Factorial(n) / (s.Factorial(k) * s.Factorial(n - k)));
            ASSERT_EQ(rows.size(), rest.size());
            std::vector<int> previous;
            for (std::size_t i = 0; i < rows.size(); ++i) {
                // Rows hold their members from high to low, so reversing a row gives the ascending
                // list that is compared with the previous row.
                std::vector<int> ascending(rows[i].rbegin(), rows[i].rend());
                EXPECT_TRUE(std::is_sorted(ascending.begin(), ascending.end()));
                EXPECT_EQ(std::adjacent_find(ascending.begin(), ascending.end()), ascending.end());
                // The empty starting vector compares less than any non-empty row, so the first row
                // always passes this check.
                EXPECT_LT(previous, ascending);
                previous = ascending;
                std::set<int> all(rows[i].begin(), rows[i].end());
                // Row i of the plain k-table and row i of the reversed (n-k)-table cover all n
                // indices together only when each is the other's complement.
                all.insert(rest[i].begin(), rest[i].end());
                EXPECT_EQ(static_cast<int>(all.size()), n) << n << " " << k << " row " << i;
            }
        }
    }
}

TEST(StatisticsTest, Factorial)
{
    Statistics s;
    EXPECT_EQ(s.Factorial(0), 1);
    // A negative argument yields 1, the same as zero.
    EXPECT_EQ(s.Factorial(-3), 1);
    EXPECT_EQ(s.Factorial(6), 720);
    // 20! is the largest factorial that fits a signed 64-bit integer.
    EXPECT_EQ(s.Factorial(20), 2432902008176640000LL);
}

TEST(StatisticsTest, TableAsText)
{
    // Each member of the (3,2) table is followed by a tab, and each row ends with a carriage
    // return.
    EXPECT_EQ(Statistics().Array2DToText(3, 2), QString("1\t0\t\r2\t0\t\r2\t1\t\r"));
}

TEST(StatisticsTest, Permutations)
{
    Statistics s;
    EXPECT_EQ(orderings(s.Permutations(1)), (IntTable{{1}}));
    EXPECT_EQ(orderings(s.Permutations(2)), (IntTable{{1, 2}, {2, 1}}));
    // An argument of 0 yields the same two orderings as 2.
    EXPECT_EQ(orderings(s.Permutations(0)), (IntTable{{1, 2}, {2, 1}}));
    EXPECT_EQ(orderings(s.Permutations(3)),
        (IntTable{{1, 2, 3}, {2, 1, 3}, {1, 3, 2}, {2, 3, 1}, {3, 1, 2}, {3, 2, 1}}));
    const auto four = orderings(s.Permutations(4));
    EXPECT_EQ(four.size(), 24u);
    EXPECT_EQ(std::set<std::vector<int>>(four.begin(), four.end()).size(), 24u);
    // Fixing an interior entry and the last one pins the order of the 24 orderings, not only their
    // set.
    EXPECT_EQ(four[6], (std::vector<int>{1, 2, 4, 3}));
    EXPECT_EQ(four.back(), (std::vector<int>{4, 3, 2, 1}));

    // With two arguments, the entries are zero-based ordered picks: each pair is followed by its
    // swap. 5 pick 3 gives 5*4*3 = 60.
    EXPECT_EQ(orderings(s.Permutations(3, 2)), (IntTable{{1, 0}, {0, 1}, {2, 0}, {0, 2}, {2, 1}, {1, 2}}));
    EXPECT_EQ(s.Permutations(5, 3).size(), 60u);
}

TEST(StatisticsTest, InitializeFillsWithMinusOne)
{
    Permutation p;
    p.Initialize(3);
    // Initialize(3) sizes value to 3 and marks every slot -1.
    EXPECT_EQ(p.value, (std::vector<int>{-1, -1, -1}));
}

} // namespace
