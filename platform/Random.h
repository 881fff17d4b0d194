#pragma once

#include <cstdint>
#include <deque>
#include <random>
#include <vector>

// The program's random generator: a 32-bit Mersenne Twister seeded once from
// std::random_device. Tests seed it, or script the exact draws it gives.
class Random {
public:
    Random();
    explicit Random(std::uint32_t seed);

    // A whole number from lower to upper, both included. Bounds given the wrong way
    // round (the preferences store what the player typed) draw between the smaller
    // and the larger.
    int InRange(int lower, int upper);

    // The next draws return these values (clamped into the asked range) before the
    // generator is used again.
    void script(std::initializer_list<int> values);
    void script(const std::vector<int>& values);

private:
    std::mt19937 engine;
    std::deque<int> scripted;
};
