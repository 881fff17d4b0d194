/*
 * Registers each RunValue as it is built and drops it as it dies, so restartRunValues resets every
 * live one.
 */
#include "platform/RunValue.h"

#include <vector>

namespace {
std::vector<RunValueBase*>& made()
{
    static std::vector<RunValueBase*> values;
    return values;
}
} // namespace

RunValueBase::RunValueBase()
{
    made().push_back(this);
}

RunValueBase::~RunValueBase()
{
    std::erase(made(), this);
}

void restartRunValues()
{
    for (RunValueBase* value : made())
        value->restart();
}
