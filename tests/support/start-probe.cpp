// A copy of the game as a process of its own, for the tests of copies running at once.
// It runs as the program runs (runProgram, under the same application object), except
// that its message boxes are answered at once and written to standard output, as
// "notice: " and the text, when it ends; it writes "started" once its event loop runs,
// and it quits as the program quits when its standard input closes. Started with
// --tell-player, it then writes what the game holds of its player, as the records window
// and the tablecloths read it: "player: [" the current profile "]", "record: " his games
// won and played over all rules and strengths, "averages: " the number of scores in his
// averages and "achievements: " the number he has earned. Started with --boxes, it shows
// its message boxes as the program does, and writes "shown: " and the text of each modal
// window as it opens (a message box's text, another window's title); "started" then
// comes with the first event loop, which may be a box's own.

#include <QApplication>
#include <QMessageBox>
#include <QSocketNotifier>
#include <QTimer>

#include <unistd.h>

#include <cstdio>

#include "app/g.h"
#include "extras/Achievements.h"
#include "main/Startup.h"
#include "platform/MsgBox.h"
#include "records/StandingsConnection.h"

namespace {

void say(const QString& line)
{
    std::puts(qPrintable(line));
    std::fflush(stdout);
}

void tellPlayer()
{
    StandingsConnection standings;
    standings.loadRecords();
    standings.loadAverages();
    qint32 scores = 0;
    for (const QString& key : StandingsConnection::averageKeys())
        scores += standings.averageCount(key);
    Achievements achievements;
    achievements.loadAchievements();
    say(QStringLiteral("player: [") + g::playerProfile + u']');
    say(QStringLiteral("record: ") + standings.getRecordString(2, 3));
    say(QStringLiteral("averages: ") + QString::number(scores));
    say(QStringLiteral("achievements: ") + QString::number(achievements.ii_achievementCount));
}

// Tells each modal window as it opens.
class ModalWatch : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show && window && window->isWindow() && window->isModal()) {
            const auto* box = qobject_cast<QMessageBox*>(window);
            say(QStringLiteral("shown: ") + (box ? box->text() : window->windowTitle()));
        }
        return false;
    }
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zandrel"));
    ModalWatch modalWatch;
    if (QApplication::arguments().contains(QStringLiteral("--boxes")))
        app.installEventFilter(&modalWatch);
    else
        MsgBox::automate();
    const bool tellsPlayer = QApplication::arguments().contains(QStringLiteral("--tell-player"));
    QTimer::singleShot(0, [tellsPlayer] {
        say(QStringLiteral("started"));
        if (tellsPlayer)
            tellPlayer();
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
