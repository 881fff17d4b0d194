/*
 * Runs all test cases under a QGuiApplication rather than a QApplication.
 */
#include <QGuiApplication>

#include "tests/support/TestMain.h"

int main(int argc, char** argv)
{
    return runAllTests<QGuiApplication>(argc, argv);
}
