#pragma once

#include <QString>

#include <cstdint>
#include <vector>

#include "cards/Permutation.h"

// Rows of a 2-D table of whole numbers.
using IntTable = std::vector<std::vector<int>>;

// Combinatorics without state. Valid arguments: 1 <= k <= n, and n at most 20 wherever a
// factorial is formed; outside that range the tables are empty.
class Statistics {
public:
    virtual ~Statistics() = default;

    // Every k-subset of 0..n-1, one per row, members in descending order along the row.
    // Read as ascending lists, the rows come in lexicographic order: row 0 is
    // {0..k-1}, the last {n-k..n-1}. `reverse` only turns the order of the rows round,
    // so row i of Combinations(n, k) and row i of Combinations(n, n - k, true) are
    // complements; the discard choice relies on that.
    virtual IntTable Combinations(int n, int k, bool reverse);
    virtual std::int64_t Factorial(int n);
    // The rows of Combinations(n, k): each value followed by a tab, each row by a
    // carriage return.
    // Nothing in the program calls it yet.
    virtual QString Array2DToText(int n, int k);
    virtual IntTable Combinations(int n, int k);
    // Every ordering of 1..n (n of 2 or less gives the orderings of 1, 2; n = 1 gives 1).
    virtual std::vector<Permutation> Permutations(int n);
    // Every ordering of every k-subset of 0..n-1.
    // Nothing in the program calls it yet.
    virtual std::vector<Permutation> Permutations(int n, int k);
};
