#pragma once

#include <vector>

// One ordering, as a list of positions counted from 0.
class Permutation {
public:
    virtual ~Permutation() = default;
    // k entries, each -1.
    virtual void Initialize(int k);

    std::vector<int> value;
};
