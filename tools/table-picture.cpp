// Developer tool: a picture of the table in the middle of a hand, as the README shows it,
// and pictures for looking at the table on each tablecloth and under variant rules.
// Its options are in `usage`, by main, which --help prints.
//
// It starts the program as main() does, with a player already known, on the tablecloth
// N (0-7), deals with a seeded generator and plays the player's side with the hints until
// three cards of a count are on the table, then saves a picture of the main window (and,
// with --log, of the play-by-play window). --variant plays with random target sums and
// pegging flushes. --hold keeps the windows on screen that long before the pictures are
// taken, for a screenshot of the whole display. Run it with QT_QPA_PLATFORM=offscreen, or
// under a display to see the windows.

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <memory>

#include "app/g.h"
#include "cards/Deck.h"
#include "cards/Hand.h"
#include "extras/progressMonitor.h"
#include "extras/w_progress.h"
#include "main/Startup.h"
#include "platform/Random.h"
#include "table/w_main.h"
#include "tools/ScratchHome.h"
#include "tools/AutoPlayer.h"
#include "tools/Usage.h"

namespace {

struct Options {
    int cloth = 0;
    bool variant = false;
    QString name = QStringLiteral("Tess");
    int seed = 11;
    QString logPath;
    int holdMs = 0;
    QString tablePath;
};

Options readOptions(const QStringList& args)
{
    Options options;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const bool valued = i + 1 < args.size();
        if (args[i] == QLatin1String("--cloth") && valued)
            options.cloth = args[++i].toInt();
        else if (args[i] == QLatin1String("--variant"))
            options.variant = true;
        else if (args[i] == QLatin1String("--player") && valued)
            options.name = args[++i];
        else if (args[i] == QLatin1String("--seed") && valued)
            options.seed = args[++i].toInt();
        else if (args[i] == QLatin1String("--log") && valued)
            options.logPath = args[++i];
        else if (args[i] == QLatin1String("--hold") && valued)
            options.holdMs = args[++i].toInt();
        else
            options.tablePath = args[i];
    }
    return options;
}

// Both targets drawn at random, the pegging target from its first-start range.
void useVariantRules()
{
    g::random15 = g::random31 = true;
    g::sumDesired15lower = 12;
    g::sumDesired15upper = 19;
    g::pegFlushes = true;
}

// Plays on until three cards of a count lie on the table; false if the game never got there.
bool playToTheMiddleOfAHand(w_main& table)
{
    AutoPlayer player(table);
    for (int actions = 0; actions < 200; ++actions) {
        if (g::state == g::statePegging && g::board->getSize() >= 3 && table.pb_continue->isHidden())
            return true;
        if (!player.act())
            return false;
    }
    return false;
}

// The picture of a started game; the program's exit status.
int pictureOfTheTable(QApplication& app, const Options& options)
{
    g::playerProfile = options.name;
    g::showProgress = !options.logPath.isEmpty();
    if (!startProgram())
        return 1;
    w_main* table = w_main::instance();
    // The start has already cut for the first crib with an unseeded generator: the pack
    // is laid out afresh and cut again with the seeded one, so the seed alone decides
    // who deals first and every hand after (a shuffle depends on the order before it).
    g::r = std::make_shared<Random>(std::uint32_t(options.seed));
    g::mainDeck->Initialize(1);
    g::yourCrib = table->cutForDeal();
    if (options.variant)
        useVariantRules();
    g::tableBackdrop = options.cloth;
    table->setBackdrop(options.cloth);
    table->show();
    if (!playToTheMiddleOfAHand(*table)) {
        std::fprintf(stderr, "the game did not reach the middle of a hand\n");
        return 1;
    }

    QTimer::singleShot(options.holdMs, &app, [&] {
        table->grab().save(options.tablePath);
        if (!options.logPath.isEmpty() && g::progressionControl->iw_progress)
            g::progressionControl->iw_progress->grab().save(options.logPath);
        QApplication::quit();
    });
    QApplication::exec();
    return 0;
}

} // namespace

// What --help prints.
const char usage[] = "usage: table-picture [--cloth N] [--variant] [--player NAME] [--seed N] [--log log.png]\n"
                     "                       [--hold MS] table.png\n";

int main(int argc, char* argv[])
{
    answerHelp(argc, argv, usage);
    const ScratchHome home("table-picture");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zandrel"));
    const Options options = readOptions(QApplication::arguments());
    if (options.tablePath.isEmpty()) {
        std::fputs(usage, stderr);
        return 2;
    }
    // The program ends, and writes what it keeps at its end, while its scratch home is
    // still there.
    const int status = pictureOfTheTable(app, options);
    endProgram();
    return status;
}
