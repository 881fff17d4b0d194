#include "table/w_main.h"

// The keys, filled in with their own work.

bool w_main::Event_KeyDown(const QString&)
{
    return false;
}
