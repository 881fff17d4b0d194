/*
 * Draws come first from the scripted queue, in order and clamped to the range, and come from the
 * engine once the queue is empty.
 */
#include "platform/Random.h"

#include <algorithm>

Random::Random() : engine(std::random_device{}()) {}

Random::Random(std::uint32_t seed) : engine(seed) {}

int Random::InRange(int lower, int upper)
{
    const int lo = std::min(lower, upper);
    const int hi = std::max(lower, upper);
    if (!scripted.empty()) {
        const int value = scripted.front();
        scripted.pop_front();
        // With 9 scripted, InRange(5, 1) gives lo 1 and hi 5, so it returns 5.
        return std::clamp(value, lo, hi);
    }
    return std::uniform_int_distribution<int>(lo, hi)(engine);
}

void Random::script(std::initializer_list<int> values)
{
    scripted.insert(scripted.end(), values.begin(), values.end());
}

void Random::script(const std::vector<int>& values)
{
    scripted.insert(scripted.end(), values.begin(), values.end());
}
