/*
 * Makes the Qt application object, names it, and hands the whole run to runProgram.
 */
#include <QApplication>

#include "main/Startup.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zandrel"));
    return runProgram();
}
