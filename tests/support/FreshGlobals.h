#pragma once

#include "app/g.h"

namespace testenv {

// Module g as the program starts: every value of the run at its start value (module g's
// and each RunValue of the layers) and no shared object made, so that no test sees what
// an earlier one left behind. Every fixture starts from
// here and then sets only what its cases need.
inline void resetGlobals()
{
    g::releaseGlobals();
    g::restoreStartValues();
}

} // namespace testenv
