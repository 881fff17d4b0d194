#pragma once

#include <gtest/gtest.h>

#include "tests/support/SkipReport.h"
#include "tests/support/TestEnv.h"

// The shared test main, run under the application class that the tested layer needs
// (QApplication for widgets, QGuiApplication below them).
template <class Application>
int runAllTests(int argc, char** argv)
{
    testenv::isolate();
    Application app(argc, argv);
    Application::setApplicationName("Zandrel");
    ::testing::InitGoogleTest(&argc, argv);
    testenv::reportSkips(argv[0]);
    return RUN_ALL_TESTS();
}
