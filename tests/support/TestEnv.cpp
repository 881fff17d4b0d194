#include "tests/support/TestEnv.h"

#include <memory>

#include "tools/ScratchHome.h"

namespace testenv {

namespace {
std::unique_ptr<ScratchHome> tempHome;
}

void isolate()
{
    tempHome = std::make_unique<ScratchHome>("test");
    qputenv("QT_QPA_PLATFORM", "offscreen");
}

QString home()
{
    return tempHome ? tempHome->path() : QString();
}

} // namespace testenv
