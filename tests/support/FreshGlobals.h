#pragma once

#include "app/g.h"

namespace testenv {

// Module g as the program starts: every value of the run at its start value (module g's
// and each RunValue of the layers) and no shared object made, so that no test sees what
// an earlier one left behind. The shared test main starts every case from here
// (TestMain.h); a case or fixture calls it again to start afresh within a case, or to drop
// what it made at its end.
inline void resetGlobals()
{
    g::releaseGlobals();
    g::restoreStartValues();
}

} // namespace testenv
