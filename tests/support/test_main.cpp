#include <QApplication>

#include <gtest/gtest.h>

#include "tests/support/TestEnv.h"

int main(int argc, char** argv)
{
    testenv::isolate();
    QApplication app(argc, argv);
    QApplication::setApplicationName("Zandrel");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
