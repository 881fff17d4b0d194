// A copy of the game as a process of its own, for the tests of copies running at once.
// It runs as the program runs (runProgram, under the same application object), except
// that its message boxes are answered at once and written to standard output, as
// "notice: " and the text, when it ends; it writes "started" once its event loop runs,
// and it quits as the program quits when its standard input closes.

#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <unistd.h>

#include <cstdio>

#include "main/Startup.h"
#include "platform/MsgBox.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zandrel"));
    MsgBox::automate();
    QTimer::singleShot(0, [] {
        std::puts("started");
        std::fflush(stdout);
    });
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&input] {
        char byte;
        if (::read(STDIN_FILENO, &byte, 1) <= 0) {
            input.setEnabled(false);
            QApplication::quit();
        }
    });
    const int status = runProgram();
    for (const MsgBox::Shown& box : MsgBox::shown())
        std::printf("notice: %s\n", qPrintable(box.text));
    return status;
}
