#include <QApplication>

#include "app/Catalog.h"
#include "app/Cribbage.h"
#include "app/g.h"
#include "app/m_main.h"
#include "main/Startup.h"
#include "table/w_main.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zandrel"));
    const int status = startProgram() ? QApplication::exec() : 0;
    w_main::release();
    Catalog::releaseAll();
    g::releaseGlobals();
    releaseApp();
    m_main::release();
    return status;
}
