#pragma once

// How long the tests wait, and the session-end stress tool on their X session. A test
// waits only for an event that should come at once, and every wait ends at a deadline
// that fails its case: far beyond an event's time on a loaded machine, so that a case
// fails only when what it waits for never comes.

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>

namespace testenv {

using Clock = std::chrono::steady_clock;

// The longest any one wait lasts.
inline constexpr std::chrono::seconds patience{60};
inline constexpr int patienceMs = int(std::chrono::milliseconds(patience).count());

// While one lives, no wait lasts beyond its end, so that a case of many waits fails with
// a message of its own well before ctest's limit for the whole program
// (tests/CMakeLists.txt) kills the program with every case after it.
class CaseBound {
public:
    explicit CaseBound(std::chrono::seconds length) : length_(length) { current() = this; }
    ~CaseBound() { current() = nullptr; }
    CaseBound(const CaseBound&) = delete;
    CaseBound& operator=(const CaseBound&) = delete;

    static CaseBound*& current()
    {
        static CaseBound* bound = nullptr;
        return bound;
    }

    std::chrono::seconds length() const { return length_; }
    Clock::time_point end() const { return end_; }

private:
    std::chrono::seconds length_;
    Clock::time_point end_ = Clock::now() + length_;
};

// The deadline of a wait that starts now.
inline Clock::time_point deadline()
{
    const Clock::time_point patient = Clock::now() + patience;
    const CaseBound* bound = CaseBound::current();
    return bound ? std::min(patient, bound->end()) : patient;
}

// What a wait that reached `end` says of it: which of the two limits ran out.
inline std::string limitReached(Clock::time_point end)
{
    const CaseBound* bound = CaseBound::current();
    if (bound && end == bound->end())
        return "before the case's bound of " + std::to_string(bound->length().count()) + " s ran out";
    return "within " + std::to_string(patience.count()) + " s";
}

// The milliseconds left until a deadline, as Qt's waits take them.
inline int msUntil(Clock::time_point end)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
    return int(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

} // namespace testenv
