// Prints the score census of every four-card hand with every starter at the standard
// targets: a "hand" line and a "crib" line with the number of cases for each score 0 to
// 29, then the seconds it took.

#include <chrono>
#include <cstdio>

#include "tools/ScoreCensus.h"
#include "tools/Usage.h"

namespace {

void print(const char* kind, const ScoreCensus::Counts& counts)
{
    std::printf("%s", kind);
    for (long long count : counts)
        std::printf(" %lld", count);
    std::printf("\n");
}

} // namespace

// What --help prints.
const char usage[] = "usage: score-census\n";

int main(int argc, char* argv[])
{
    answerHelp(argc, argv, usage);
    const auto start = std::chrono::steady_clock::now();
    const ScoreCensus census = ScoreCensus::take();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    print("hand", census.hand);
    print("crib", census.crib);
    std::printf("%.2f seconds\n", took.count());
    return 0;
}
