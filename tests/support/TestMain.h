#pragma once

#include <gtest/gtest.h>

#include "tests/support/FreshGlobals.h"
#include "tests/support/SkipReport.h"
#include "tests/support/TestEnv.h"

namespace testenv {

// Starts every case from module g as the program starts, whatever ran before it in this
// process (an earlier case, or the same one in an earlier repeat), before its fixture is
// built: a case needs no fixture of its own to find the start values.
class StartValues : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { resetGlobals(); }
};

} // namespace testenv

// The shared test main, run under the application class that the tested layer needs
// (QApplication for widgets, QGuiApplication below them).
template <class Application>
int runAllTests(int argc, char** argv)
{
    testenv::isolate();
    Application app(argc, argv);
    Application::setApplicationName("Zandrel");
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new testenv::StartValues);
    testenv::reportSkips(argv[0]);
    return RUN_ALL_TESTS();
}
