#pragma once

// Every developer tool answers --help (or -h) with its usage and nothing else: called
// first in main, before the tool makes its scratch home or starts a run.

#include <cstdio>
#include <cstdlib>
#include <cstring>

inline void answerHelp(int argc, char* argv[], const char* usage)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(usage, stdout);
            std::exit(0);
        }
    }
}
