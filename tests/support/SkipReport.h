#pragma once

// ctest counts a program whose cases skipped as one that passed, so the test run lists
// the skipped cases itself. When ZANDREL_SKIPPED names a folder, each case this program
// skips is added to a file there named after the program, one line each:
// "<program> <Suite.Case>: <reason>".
namespace testenv {

void reportSkips(const char* program);

} // namespace testenv
