/*
 * Builds combinatoric tables: k-subsets of 0..n-1 as rows of descending members, orderings of 1..n
 * grown one value at a time, and ordered subsets that join the two. Combinations forms its rows
 * through subsetsInOrder, sized by factorials; the ordered-subset list places each subset's
 * members by every ordering from Permutations.
 */
#include "cards/Statistics.h"

#include <cassert>

namespace {

// Runs of rows that differ only in column 0, which climbs to its ceiling n - 1; then the
// lowest column below its ceiling n - 1 - i steps up and the columns under it restart
// just above it.
IntTable subsetsInOrder(int n, int k, std::size_t count)
{
    IntTable rows;
    rows.reserve(count);
    std::vector<int> member(static_cast<std::size_t>(k));
    for (int j = 0; j < k; ++j)
        member[static_cast<std::size_t>(j)] = k - 1 - j;
    for (;;) {
        // With n = 4, k = 2 the rows run {1,0}, {2,0}, {3,0}, then {2,1}, {3,1}, then {3,2}, when
        // every column sits at its ceiling.
        for (int top = member[0]; top <= n - 1; ++top) {
            member[0] = top;
            rows.push_back(member);
        }
        int i = 1;
        while (i < k && member[static_cast<std::size_t>(i)] >= n - 1 - i)
            ++i;
        if (i == k)
            return rows;
        // Restarting the lower columns one apart above the raised one keeps each row strictly
        // descending.
        const int raised = ++member[static_cast<std::size_t>(i)];
        for (int j = i - 1; j >= 0; --j)
            member[static_cast<std::size_t>(j)] = raised + (i - j);
    }
}

} // namespace

IntTable Statistics::Combinations(int n, int k, bool reverse)
{
    assert(k >= 1 && k <= n && n <= 20);
    if (k < 1 || k > n || n > 20)
        return {};
    // With k equal to n there is one subset, written in the same descending order as every other
    // row.
    if (k == n) {
        std::vector<int> all;
        for (int m = n - 1; m >= 0; --m)
            all.push_back(m);
        return {all};
    }
    const double product = static_cast<double>(Factorial(k) * Factorial(n - k));
    // The count only reserves room for the rows; 20! is the largest factorial a std::int64_t
    // holds.
    const auto count = static_cast<std::size_t>(static_cast<double>(Factorial(n)) / product);
    IntTable rows = subsetsInOrder(n, k, count);
    if (reverse)
        return IntTable(rows.rbegin(), rows.rend());
    return rows;
}

IntTable Statistics::Combinations(int n, int k)
{
    return Combinations(n, k, false);
}

std::int64_t Statistics::Factorial(int n)
{
    std::int64_t product = 1;
    for (int factor = 2; factor <= n; ++factor)
        product *= factor;
    return product;
}

QString Statistics::Array2DToText(int n, int k)
{
    QString text;
    for (const auto& row : Combinations(n, k)) {
        for (int member : row)
            text += QString::number(member) + QChar(9);
        text += QChar(13);
    }
    return text;
}

std::vector<Permutation> Statistics::Permutations(int n)
{
    auto ordering = [](std::vector<int> values) {
        Permutation p;
        p.value = std::move(values);
        return p;
    };
    if (n == 1)
        return {ordering({1})};
    std::vector<Permutation> list{ordering({1, 2}), ordering({2, 1})};
    for (int m = 3; m <= n; ++m) {
        // Appending m puts it last in every ordering so far; the passes below then give m each
        // earlier place, so the list grows m-fold.
        for (auto& p : list)
            p.value.push_back(m);
        const std::size_t block = list.size();
        // Each pass copies the block made by the pass before and moves m one place left.
        for (int at = m - 1; at >= 1; --at) {
            const std::size_t first = list.size() - block;
            for (std::size_t b = 0; b < block; ++b) {
                Permutation copy = list[first + b];
                copy.value.erase(copy.value.begin() + at);
                copy.value.insert(copy.value.begin() + at - 1, m);
                list.push_back(std::move(copy));
            }
        }
    }
    return list;
}

std::vector<Permutation> Statistics::Permutations(int n, int k)
{
    const std::vector<Permutation> orders = Permutations(k);
    std::vector<Permutation> result;
    for (const auto& row : Combinations(n, k)) {
        for (const auto& order : orders) {
            Permutation p;
            p.Initialize(k);
            // Row member j lands at position order[j] - 1: row {2,0} with order {2,1} gives {0,2}.
            for (int j = 0; j < k; ++j)
                p.value[static_cast<std::size_t>(order.value[static_cast<std::size_t>(j)] - 1)]
                    = row[static_cast<std::size_t>(j)];
            result.push_back(std::move(p));
        }
    }
    return result;
}
