#include <QApplication>

#include "tests/support/TestMain.h"

int main(int argc, char** argv)
{
    return runAllTests<QApplication>(argc, argv);
}
