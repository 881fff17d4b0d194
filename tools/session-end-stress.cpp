// Developer tool: does the game ever die by a signal when the X session under it ends,
// and is anything it saved lost then?
// Its options are in `usage`, by main, which --help prints.
//
// Plays in a scratch home of its own. Each round starts an X session as the tests start
// theirs (tools/XSession: Xvfb on a display it picks itself, with openbox), and on it the
// game as main() starts it, for a player known with the log open. Driving the session as
// the tests do (XTest, and the X events of the windows awaited), it brings the game to
// one of these states, in turn: the log open; the Game menu open; a dialog open (the
// preferences, or the About box from the menu); the log dragged by its title bar. It
// waits a random time up to M ms (--longest-ms, 600 by default), so that a drag may have
// settled or not, and ends the session: the server killed (SIGTERM or SIGKILL), the window
// manager stopped first or not. The game has lost its display and ends with some status
// of its own; it must never die by a signal. Beside it all runs a CPU load of L busy
// processes (--load, twice the processors by default). Counted by state: the ends, the
// deaths by a signal (by number), the games still running a minute after the end (then
// killed), and the rounds after which the settings no longer hold the player, his
// profiles and the log's size, or no longer parse. With --cores the games run with core
// files on, each in a folder of its own, and a death names its core. Exits 1 when any
// count but the ends is not 0, and tells the count of failed rounds every 25 ends. Not a
// test: it takes many minutes.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QXmlStreamReader>

#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <csignal>
#include <map>
#include <random>
#include <string>

#include "main/Startup.h"
#include "tools/Patience.h"
#include "tools/ScratchHome.h"
#include "tools/Usage.h"
#include "tools/XSession.h"

namespace {

using testenv::patienceMs;
using testenv::XSession;
const QString logTitle = QStringLiteral("Game Progress");
const QString tableTitle = QStringLiteral("Zandrel!");

enum class State { logOpen, menuOpen, dialogOpen, logMoved };
constexpr std::array<const char*, 4> stateNames = {"log open", "menu open", "dialog open", "log moved"};

struct Options {
    int ends = 300;
    int load = 2 * int(std::max(1L, sysconf(_SC_NPROCESSORS_ONLN)));
    int longestMs = 600;
    std::uint32_t seed = 1;
    bool cores = false;
};

Options readOptions(const QStringList& args)
{
    Options options;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const bool valued = i + 1 < args.size();
        if (args[i] == QLatin1String("--ends") && valued)
            options.ends = std::max(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--load") && valued)
            options.load = std::max(0, args[++i].toInt());
        else if (args[i] == QLatin1String("--longest-ms") && valued)
            options.longestMs = std::max(0, args[++i].toInt());
        else if (args[i] == QLatin1String("--seed") && valued)
            options.seed = args[++i].toUInt();
        else if (args[i] == QLatin1String("--cores"))
            options.cores = true;
    }
    return options;
}

// The games and the load join the group of a keeper that only waits, so that an
// interrupted tool (ScratchHome) kills them all, and so does its own end. The X server and
// the window manager of a round are the session's (tools/XSession): they end with the
// round, or with the tool.
pid_t makeGroup()
{
    const pid_t keeper = fork();
    if (keeper == 0) {
        setpgid(0, 0);
        for (;;)
            pause();
    }
    setpgid(keeper, keeper);
    ScratchHome::endChildrenOnInterrupt(keeper);
    return keeper;
}

void startLoad(pid_t group, int processes)
{
    for (int i = 0; i < processes; ++i) {
        if (fork() == 0) {
            setpgid(0, group);
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            std::atomic<unsigned> spin = 0;
            for (;;)
                spin.fetch_add(1, std::memory_order_relaxed);
        }
    }
}

void endGroup(pid_t group)
{
    kill(-group, SIGKILL);
    while (waitpid(-1, nullptr, 0) > 0) { }
}

// The game as a process of the tool's group, with core files or none; killed at its end
// if it still runs.
class Game : public QProcess {
public:
    Game(pid_t group, const QProcessEnvironment& environment, bool cores)
    {
        setProcessEnvironment(environment);
        setChildProcessModifier([group, cores] {
            setpgid(0, group);
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            const rlimit limit{cores ? RLIM_INFINITY : 0, cores ? RLIM_INFINITY : 0};
            setrlimit(RLIMIT_CORE, &limit);
        });
    }
    ~Game() override { stop(); }

    void stop()
    {
        if (state() == QProcess::NotRunning)
            return;
        kill();
        waitForFinished(patienceMs);
    }
};

QString settingsPath()
{
    return QDir::homePath() + QStringLiteral("/config/Zandrel/Zandrel.xml");
}

void writeSettings()
{
    QDir().mkpath(QDir::homePath() + QStringLiteral("/config/Zandrel"));
    QFile file(settingsPath());
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write("<root><profile>Ann</profile><profiles><profile0/>Ann</profiles><showProgress>True</showProgress>"
               "<progressWidth>300</progressWidth><progressHeight>300</progressHeight>"
               "<progressTop>300</progressTop><progressLeft>700</progressLeft></root>");
}

// Whether the settings parse and still hold the player, his profiles and the log's size.
bool settingsKept()
{
    QFile file(settingsPath());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    QXmlStreamReader reader(bytes);
    while (!reader.atEnd())
        reader.readNext();
    return !reader.hasError() && bytes.contains("<profile>Ann</profile>") && bytes.contains("<profile0/>Ann")
        && bytes.contains("<progressWidth>300</progressWidth>") && bytes.contains("<progressHeight>300</progressHeight>");
}

// Makes the window the active one and types the keys there, the second 0.2 s after the
// first, as a hand would.
::testing::AssertionResult typeAt(XSession& session, XSession::Window window, const QStringList& keys)
{
    auto done = session.activate(window);
    for (qsizetype i = 0; done && i < keys.size(); ++i)
        done = session.type(keys[i], i == 0 ? 0 : 200);
    return done;
}

// Brings the game to the state; fails with the step that failed.
::testing::AssertionResult bringTo(State state, XSession& session, std::mt19937& random)
{
    XSession::Window table = 0;
    XSession::Window log = 0;
    if (auto shown = session.framedWindow(tableTitle, table); !shown)
        return shown;
    if (auto shown = session.framedWindow(logTitle, log); !shown)
        return shown;
    switch (state) {
    case State::logOpen: return ::testing::AssertionSuccess();
    case State::menuOpen: return typeAt(session, table, {QStringLiteral("alt+g")});
    case State::dialogOpen:
        return random() % 2 ? typeAt(session, table, {QStringLiteral("ctrl+,")})
                            : typeAt(session, table, {QStringLiteral("alt+g"), QStringLiteral("Return")});
    case State::logMoved: {
        const int dx = int(random() % 61) - 30;
        const int dy = int(random() % 41) - 20;
        return session.dragByTitleBar(log, {dx, dy}, 100);
    }
    }
    return ::testing::AssertionFailure() << "no such state";
}

struct Tally {
    int ends = 0;
    int unreached = 0;
    std::map<int, int> bySignal;
    int hung = 0;
    int lost = 0;

    int failures() const
    {
        int deaths = 0;
        for (const auto& [number, times] : bySignal)
            deaths += times;
        return deaths + hung + lost;
    }
};

// One round: a session, the game on it brought to the state, the session ended at a
// random moment; what became of the game goes into the tally.
void playRound(int round, State state, const Options& options, pid_t group, std::mt19937& random, Tally& tally)
{
    XSession session;
    if (!session.ready()) {
        std::printf("round %d: no X session: %s\n", round, qPrintable(session.why()));
        ++tally.unreached;
        return;
    }
    Game game(group, session.environmentFor(QProcessEnvironment::systemEnvironment()), options.cores);
    const QString folder = QDir::homePath() + QStringLiteral("/rounds/") + QString::number(round);
    QDir().mkpath(folder);
    game.setWorkingDirectory(folder);
    game.setStandardOutputFile(folder + QStringLiteral("/output"));
    game.setStandardErrorFile(folder + QStringLiteral("/output"));
    game.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--game")});
    if (const auto brought = bringTo(state, session, random); !brought) {
        std::printf("round %d (%s): the game did not come to its state: %s\n", round, stateNames[size_t(state)],
                    brought.message());
        ++tally.unreached;
    }
    QThread::msleep(std::uniform_int_distribution<unsigned long>(0, unsigned(options.longestMs))(random));
    if (random() % 2)
        session.stopWindowManager();
    session.stopServer(random() % 2 ? SIGTERM : SIGKILL);
    ++tally.ends;
    if (!game.waitForFinished(patienceMs)) {
        std::printf("round %d (%s): still running a minute after the end\n", round, stateNames[size_t(state)]);
        ++tally.hung;
    } else if (game.exitStatus() == QProcess::CrashExit) {
        std::printf("round %d (%s): died by signal %d, its output and any core in %s\n", round,
                    stateNames[size_t(state)], game.exitCode(), qPrintable(folder));
        ++tally.bySignal[game.exitCode()];
    }
    game.stop();
    if (!settingsKept()) {
        std::printf("round %d (%s): the settings lost the player or the log's size\n", round, stateNames[size_t(state)]);
        ++tally.lost;
        writeSettings();
    }
    if (game.exitStatus() == QProcess::NormalExit)
        QDir(folder).removeRecursively();
    std::fflush(stdout);
}

int run(int argc, char* argv[])
{
    const ScratchHome home("session-end-stress");
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    QCoreApplication app(argc, argv);
    const Options options = readOptions(QCoreApplication::arguments());
    const pid_t group = makeGroup();
    startLoad(group, options.load);
    writeSettings();
    std::mt19937 random(options.seed);
    std::array<Tally, stateNames.size()> tallies{};
    for (int round = 0; round < options.ends; ++round) {
        const auto state = State(round % int(stateNames.size()));
        playRound(round, state, options, group, random, tallies[size_t(state)]);
        if ((round + 1) % 25 == 0) {
            int failures = 0;
            for (const Tally& t : tallies)
                failures += t.failures();
            std::printf("%d ends, %d of them failed\n", round + 1, failures);
            std::fflush(stdout);
        }
    }
    endGroup(group);
    int failures = 0;
    std::printf("load %d busy processes, seed %u\n", options.load, options.seed);
    for (size_t s = 0; s < stateNames.size(); ++s) {
        const Tally& t = tallies[s];
        std::printf("%-12s ends %d, not brought to the state %d, deaths by a signal %d, still running %d, "
                    "settings lost %d\n",
                    stateNames[s], t.ends, t.unreached, t.failures() - t.hung - t.lost, t.hung, t.lost);
        for (const auto& [number, times] : t.bySignal)
            std::printf("             signal %d: %d\n", number, times);
        failures += t.failures();
    }
    std::fflush(stdout);
    return failures == 0 ? 0 : 1;
}

// The game, as main() runs it.
int game(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zandrel"));
    return runProgram();
}

} // namespace

// What --help prints.
const char usage[] = "usage: session-end-stress [--ends N] [--load L] [--longest-ms M] [--seed X] [--cores]\n";

int main(int argc, char* argv[])
{
    answerHelp(argc, argv, usage);
    if (argc == 2 && std::string(argv[1]) == "--game")
        return game(argc, argv);
    return run(argc, argv);
}
