#pragma once

#include "app/g.h"

namespace testenv {

// Module g as the program starts: every value at its start value and no shared object
// made, so that no test sees what an earlier one left behind. Every fixture starts from
// here and then sets only what its cases need.
inline void resetGlobals()
{
    g::releaseGlobals();
    g::restoreStartValues();
}

} // namespace testenv
