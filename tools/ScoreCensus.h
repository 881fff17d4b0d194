#pragma once

#include <array>

// How many of the 52C4 x 48 shows of a four-card hand and its starter give each score
// from 0 to 29, counted through Hand::Evaluate at the current targets, as a hand and as a
// crib. A cross-check of the show scoring against the known distribution.
struct ScoreCensus {
    using Counts = std::array<long long, 30>;
    Counts hand{};
    Counts crib{};

    static ScoreCensus take();
};
