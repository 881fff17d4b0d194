/*
 * Scores hands and picks cards by rule from plain card indices, as a yardstick for the engine.
 * value, suit and count decode an index (1–52 per pack). show scores a hand at the show by
 * enumerating subsets. discardChoice tries the fifteen ways of laying two of six away and keeps
 * the first best one. pegCount, pegPoints and peggingChoice score the play and pick a card for the
 * two strength levels. Ties are resolved by the order of laidAway and of the hand.
 */
#pragma once

// The computer's choices restated from their rules, straight from card indices and by
// brute force, so that tests can hold the engine's choices against them.

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

namespace model {

// % 52 first, so a second pack maps like the first; a remainder of 0 is the king: 13 and 26 give
// 13, 14 gives 1.
inline int value(int index) { return index % 52 % 13 == 0 ? 13 : index % 52 % 13; }
// 1–13 give suit 1, 14–26 suit 2, 40–52 suit 4.
inline int suit(int index) { return (index - 1) % 52 / 13 + 1; }
inline int count(int index) { return std::min(value(index), 10); }

// The show: every set of cards on the target, every pair, every run of three or more
// distinct values times the cards of each value, knobs, and the flush with the last card
// standing as the starter when none is turned.
inline int show(const std::vector<int>& cards, int starter, bool crib, int target)
{
    std::vector<int> all = cards;
    if (starter)
        all.push_back(starter);
    const int n = static_cast<int>(all.size());
    int points = 0;
    // Each bitmask is one subset of the n cards; every subset summing to target scores 2. With
    // five cards that is 31 subsets.
    for (int set = 1; set < (1 << n); ++set) {
        int sum = 0;
        for (int i = 0; i < n; ++i)
            if (set & (1 << i))
                sum += count(all[static_cast<std::size_t>(i)]);
        if (sum == target)
            points += 2;
    }
    std::map<int, int> byValue;
    for (int card : all)
        ++byValue[value(card)];
    // k cards of one value score k(k-1): a pair 2, three 6, four 12.
    for (const auto& [v, k] : byValue)
        points += k * (k - 1);
    // Only a value whose predecessor is absent starts a run, so each longest run counts once. ways
    // multiplies the cards per value: 3,4,4,5 gives length 4 and ways 2, so 8 points.
    for (int low = 1; low <= 13; ++low) {
        if (!byValue.count(low) || byValue.count(low - 1))
            continue;
        int length = 0;
        int ways = 1;
        while (byValue.count(low + length)) {
            ways *= byValue[low + length];
            ++length;
        }
        if (length >= 3)
            points += length * ways;
    }
    // Knobs: a jack among the hand cards, not the starter, matching the starter's suit.
    for (int card : cards)
        if (starter && value(card) == 11 && suit(card) == suit(starter))
            ++points;
    // all.back() is the starter when one is given, else the last hand card. If the cards before it
    // share one suit, a matching last card scores n; otherwise a hand scores n-1 and a crib 0.
    if (n >= 5) {
        const int first = suit(all[0]);
        const bool handSuited = std::all_of(all.begin(), all.end() - 1, [&](int c) { return suit(c) == first; });
        if (handSuited)
            points += suit(all.back()) == first ? n : (crib ? 0 : n - 1);
    }
    return points;
}

// Laid-away positions of the fifteen splits, in the order they are tried.
inline const std::array<std::array<int, 2>, 15> laidAway = {{{4, 5}, {3, 5}, {3, 4}, {2, 5}, {2, 4}, {2, 3},
    {1, 5}, {1, 4}, {1, 3}, {1, 2}, {0, 5}, {0, 4}, {0, 3}, {0, 2}, {0, 1}}};

struct Discard {
    std::vector<int> hand; // six indices
    bool mine;
    int mode;
    std::vector<int> otherDiscards; // mode 2
    int starter;                    // mode 2
    int target;
};

inline std::array<int, 2> discardChoice(const Discard& d)
{
    // The crib counts for the chooser's side when mine, and against it otherwise.
    const int sign = d.mine ? 1 : -1;
    double best = -std::numeric_limits<double>::infinity();
    std::array<int, 2> chosen{};
    for (const auto& laid : laidAway) {
        std::vector<int> keep, crib;
        for (int p = 0; p < 6; ++p)
            (p == laid[0] || p == laid[1] ? crib : keep).push_back(d.hand[static_cast<std::size_t>(p)]);
        double v = 0;
        // Mode 0 ignores the starter, mode 1 sums over every starter not in the six (the same
        // order as the mean), and mode 2 adds the other side's discards and uses the known
        // starter.
        if (d.mode == 0) {
            v = show(keep, 0, false, d.target) + sign * show(crib, 0, true, d.target);
        } else if (d.mode == 1) {
            for (int u = 1; u <= 52; ++u)
                if (std::find(d.hand.begin(), d.hand.end(), u) == d.hand.end())
                    v += show(keep, u, false, d.target) + sign * show(crib, u, true, d.target);
        } else {
            crib.insert(crib.end(), d.otherDiscards.begin(), d.otherDiscards.end());
            v = show(keep, d.starter, false, d.target) + sign * show(crib, d.starter, true, d.target);
        }
        // The strict > keeps the first split in laidAway order among equal values.
        if (v > best) {
            best = v;
            chosen = laid;
        }
    }
    return chosen;
}

struct Rules {
    int target15 = 15;
    int target31 = 31;
    bool flushes = false;
};

inline int pegCount(const std::vector<int>& row)
{
    int sum = 0;
    for (int card : row)
        sum += count(card);
    return sum;
}

// What the last card of the row scored.
inline int pegPoints(const std::vector<int>& row, const Rules& rules)
{
    const int n = static_cast<int>(row.size());
    int points = 0;
    const int c = pegCount(row);
    // 2 points when this card brings the count to either target.
    if (c == rules.target15 || c == rules.target31)
        points += 2;
    if (n == 0)
        return points;
    // same counts the trailing cards sharing the last card's value; they score like pairs at the
    // show.
    int same = 1;
    while (same < n && value(row[static_cast<std::size_t>(n - 1 - same)]) == value(row.back()))
        ++same;
    points += same * (same - 1);
    int run = 0;
    // Longer tails are tried in turn; a tail with a repeated value ends the search. run is the
    // longest tail of consecutive values: 4,6,5 sorts to 4,5,6, so 3.
    for (int m = 3; m <= n; ++m) {
        std::vector<int> values;
        for (int i = n - m; i < n; ++i)
            values.push_back(value(row[static_cast<std::size_t>(i)]));
        std::sort(values.begin(), values.end());
        if (std::adjacent_find(values.begin(), values.end()) != values.end())
            break;
        if (values.back() - values.front() == m - 1)
            run = m;
    }
    points += run;
    // With flushes on, three or more trailing cards of one suit score their number.
    if (rules.flushes) {
        int suited = 1;
        while (suited < n && suit(row[static_cast<std::size_t>(n - 1 - suited)]) == suit(row.back()))
            ++suited;
        if (suited >= 3)
            points += suited;
    }
    return points;
}

struct Pegging {
    std::array<int, 4> own;
    std::array<bool, 4> used;
    std::vector<int> board;
    std::vector<int> replies; // strength 1: every unseen card; strength 2: the other side's unplayed
    int strength;
    Rules rules;
};

inline int peggingChoice(const Pegging& s)
{
    auto fits = [&](const std::vector<int>& row) { return pegCount(row) <= s.rules.target31; };
    auto with = [](std::vector<int> row, int card) {
        row.push_back(card);
        return row;
    };
    // The best points the chooser's side could take by laying another unused card, not p, on row;
    // 0 when none fits.
    auto answer = [&](const std::vector<int>& row, int except) {
        int best = 0;
        for (int q = 0; q < 4; ++q)
            if (q != except && !s.used[static_cast<std::size_t>(q)] && fits(with(row, s.own[static_cast<std::size_t>(q)])))
                best = std::max(best, pegPoints(with(row, s.own[static_cast<std::size_t>(q)]), s.rules));
        return best;
    };
    double best = -999.0;
    int chosen = 0;
    for (int p = 0; p < 4; ++p) {
        const std::vector<int> row = with(s.board, s.own[static_cast<std::size_t>(p)]);
        if (s.used[static_cast<std::size_t>(p)] || !fits(row))
            continue;
        double score = pegPoints(row, s.rules);
        // The mean, over replies, of the other side's points minus this side's best answer is
        // subtracted; a reply that does not fit costs only this side's answer on row. A near tie
        // moves the choice to the higher-valued card.
        if (s.strength == g::strengthProfessor) {
            double sum = 0;
            for (int u : s.replies) {
                const std::vector<int> replied = with(row, u);
                if (fits(replied)) {
                    sum += pegPoints(replied, s.rules);
                    sum -= answer(replied, p);
                } else {
                    sum -= answer(row, p);
                }
            }
            score -= sum / static_cast<double>(s.replies.size());
            if (std::fabs(score - best) < 1e-6 && chosen != 0
                && value(s.own[static_cast<std::size_t>(chosen - 1)]) < value(s.own[static_cast<std::size_t>(p)]))
                chosen = p + 1;
        } else if (s.strength == g::strengthGod) {
            // The other side is taken to play its highest-scoring fitting reply. If none fits,
            // reply stays -1, so the score rises by 1, which is taken back when the card reaches
            // exactly 31.
            int reply = -1;
            std::vector<int> afterReply = row;
            for (int u : s.replies) {
                const std::vector<int> replied = with(row, u);
                if (fits(replied) && pegPoints(replied, s.rules) > reply) {
                    reply = pegPoints(replied, s.rules);
                    afterReply = replied;
                }
            }
            score = score - reply + answer(afterReply, p);
            if (reply == -1 && pegCount(row) == s.rules.target31)
                score -= 1.0;
        }
        if (score > best) {
            best = score;
            chosen = p + 1;
        }
    }
    // A 1-based position in own; 0 when no unused card fits.
    return chosen;
}

} // namespace model
