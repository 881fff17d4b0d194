#pragma once

#include <gtest/gtest.h>

#include "tests/support/FreshGlobals.h"
#include "tests/support/SkipReport.h"
#include "tests/support/TestEnv.h"

namespace testenv {

// Starts every case from module g as the program starts and from an empty home, whatever
// ran before it in this process (an earlier case, or the same one in an earlier repeat),
// before its fixture is built: a case needs no fixture of its own to find the start values
// or a home without files. What an earlier case made goes first, then its files.
class FreshStart : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override
    {
        resetGlobals();
        const QStringList left = emptyHome();
        if (!left.isEmpty())
            ADD_FAILURE() << "An earlier case left in the home what cannot be removed: "
                          << left.join(QStringLiteral(", ")).toStdString();
    }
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
    ::testing::UnitTest::GetInstance()->listeners().Append(new testenv::FreshStart);
    testenv::reportSkips(argv[0]);
    return RUN_ALL_TESTS();
}
