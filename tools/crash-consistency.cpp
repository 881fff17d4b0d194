// Developer tool: does anything a player saved survive the program being killed, and a
// disk that fails a read or a sync now and then?
// Its options are in `usage`, by main, which --help prints.
//
// Plays in a scratch home of its own, in child processes that start as main() starts
// the program, and drives whole games with the auto-player, earning achievements and
// results. Each child is killed with SIGKILL at a random moment of its play, up to M ms
// after its start is done (600 by default), N times in all (300 by default), and the
// next child reports, before and after its own start, what it found. Every three
// children the play goes on with a new profile, so that achievements keep being new (a
// repeat writes the same file and the same check value) and the saves that follow a kill
// are played too. Each child runs under a tracer of its own that, once the child's
// checks are done, fails with EIO one read and one sync (fsync, fdatasync) of the
// preferences folder's files, each at a step drawn at random (--fail keeps to one kind,
// or to kills alone, to tell which one a loss comes from). Counted:
//   - data files that fail to parse, read before the start touches them;
//   - achievements whose save had ended before the kill and that a load no longer finds;
//   - games whose records save had ended before the kill that the records no longer hold.
// A save that told the player it failed is not one that ended: what it held is not
// looked for. Exits 1 when any count is not 0. Not a test: it takes minutes.

#include <QApplication>
#include <QDir>
#include <QFile>

#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstddef>

#include <chrono>
#include <cstdio>
#include <deque>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>

#include "app/Preferences.h"
#include "app/QueuedSound.h"
#include "app/g.h"
#include "extras/Achievements.h"
#include "extras/w_achievements.h"
#include "main/Startup.h"
#include "platform/Exceptions.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/MsgBox.h"
#include "platform/Xml.h"
#include "records/StandingsConnection.h"
#include "table/w_main.h"
#include "tools/AutoPlayer.h"
#include "tools/ScratchHome.h"
#include "tools/Usage.h"

#if !defined(__x86_64__)
#error "crash-consistency reads the system call from the x86-64 registers"
#endif

namespace {

// The profiles played are this and a number.
const QString profile = QStringLiteral("Crash");

// The highest step, counted in the reads and in the syncs of the preferences folder's
// files, at which a child's read or sync fails. A child reaches about a hundred of each
// before it is killed.
constexpr int latestFailedStep = 150;

// One line to the parent, written at once: a line written before a kill is never lost.
void report(const QString& line)
{
    const QByteArray bytes = (line + u'\n').toUtf8();
    if (::write(STDOUT_FILENO, bytes.constData(), size_t(bytes.size())) < 0)
        _exit(3);
}

// From here on every read and sync of the child stops for its tracer (see traceChild).
void stopAtReadsAndSyncs()
{
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_read, 3, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_fsync, 2, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_fdatasync, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_TRACE),
    };
    const sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
        _exit(3);
}

// Which read and which sync of the preferences folder's files fail, counted from 1.
struct FailedSteps {
    int read = 0;
    int sync = 0;
};

// The file or folder that a thread's descriptor stands for ("... (deleted)" for a new
// file not yet in place).
std::string openedPath(pid_t thread, unsigned long long descriptor)
{
    const std::string link = "/proc/" + std::to_string(thread) + "/fd/" + std::to_string(descriptor);
    char path[PATH_MAX];
    const ssize_t length = readlink(link.c_str(), path, sizeof path);
    return length > 0 ? std::string(path, size_t(length)) : std::string();
}

// The tracer of one child (game, stopped at its start): it lets each call that the child's
// filter stops go on, but fails with EIO the read and the sync of steps, and tells the
// parent which file each was. Threads the child starts are traced as well, since they
// share its filter. Returns once the child has ended; killed, it takes the child along.
void traceChild(pid_t game, FailedSteps steps, const std::string& folder)
{
    int status = 0;
    waitpid(game, &status, __WALL);
    ptrace(PTRACE_SETOPTIONS, game, nullptr,
           PTRACE_O_TRACESECCOMP | PTRACE_O_TRACEEXEC | PTRACE_O_TRACECLONE | PTRACE_O_EXITKILL);
    ptrace(PTRACE_CONT, game, nullptr, nullptr);
    int reads = 0;
    int syncs = 0;
    for (;;) {
        const pid_t thread = waitpid(-1, &status, __WALL);
        if (thread < 0)
            return;
        if (WIFEXITED(status) || WIFSIGNALED(status))
            continue;
        long signal = 0;
        if (status >> 16 == PTRACE_EVENT_SECCOMP) {
            user_regs_struct regs{};
            ptrace(PTRACE_GETREGS, thread, nullptr, &regs);
            const std::string path = openedPath(thread, regs.rdi);
            const bool read = long(regs.orig_rax) == SYS_read;
            if (path.compare(0, folder.size() + 1, folder + '/') == 0 || path == folder) {
                if (read ? ++reads == steps.read : ++syncs == steps.sync) {
                    regs.orig_rax = static_cast<unsigned long long>(-1); // skipped, returning rax
                    regs.rax = static_cast<unsigned long long>(-EIO);
                    ptrace(PTRACE_SETREGS, thread, nullptr, &regs);
                    const std::string line = (read ? "failed read " : "failed sync ") + path + '\n';
                    if (::write(STDOUT_FILENO, line.data(), line.size()) < 0)
                        _exit(3);
                }
            }
        } else if (status >> 16 == 0 && WSTOPSIG(status) != SIGSTOP) {
            // A signal for the child, handed on; the stop of a new thread or of the start is not.
            signal = WSTOPSIG(status);
        }
        ptrace(PTRACE_CONT, thread, nullptr, reinterpret_cast<void*>(signal));
    }
}

// Tells the parent what the last steps showed the player, and forgets it. True when
// anything was shown: a save failed and said so.
bool reportNotices()
{
    const bool any = !MsgBox::shown().empty();
    for (const MsgBox::Shown& notice : MsgBox::shown())
        report(QStringLiteral("notice ") + notice.text);
    MsgBox::clearShown();
    // Each failure of the results is told, not only the run's first.
    g::toldResultsUnsaved = false;
    return any;
}

// The files the program reads back, as the start finds them; copies of damaged files
// are damaged by nature and not counted.
int unparsableDataFiles()
{
    int unparsable = 0;
    const QDir folder(Folders::preferencesFolder());
    for (const QString& name : folder.entryList(QDir::Files)) {
        if (!Folders::isDataFileName(name) && !name.endsWith(QLatin1String(".prev")))
            continue;
        try {
            Xml::parse(Files::read(folder.filePath(name), Xml::maxFileBytes));
        } catch (const XmlException&) {
            ++unparsable;
            report(QStringLiteral("unparsable ") + name);
        } catch (const NilObjectException&) {
            ++unparsable;
            report(QStringLiteral("unreadable ") + name);
        }
    }
    return unparsable;
}

int gamesRecorded(const QString& name)
{
    g::playerProfile = name;
    StandingsConnection records;
    records.loadRecords();
    return records.ii_customExpertTotal + records.ii_customGodlikeTotal + records.ii_customNoviceTotal
        + records.ii_defaultNoviceTotal + records.ii_defaultExpertTotal + records.ii_defaultGodlikeTotal;
}

void closeAnnouncements()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<w_achievements*>(widget))
            delete widget;
    }
}

// The child: start, tell what the start found, then play until killed, its reads and
// syncs stopping for its tracer from then on. Each run plays
// against another strength and, every other run, with pegging flushes and random targets,
// so that more of the achievements can be earned. Earned in play they are rare, so after
// each action one of them, drawn at random, also fires as the table fires one (a new
// store, a load, the trigger): a good share of the kills then falls inside an
// achievement save that changes the file.
int play(int argc, char* argv[], std::uint32_t seed, const QString& checked, const QString& played)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zandrel"));
    MsgBox::automate();
    report(QStringLiteral("unparsable %1").arg(unparsableDataFiles()));
    if (!startProgram())
        return 2;
    Achievements earned;
    earned.loadAchievements(checked);
    QStringList ids;
    for (const QString& id : Achievements::ids()) {
        if (*earned.flag(id))
            ids.append(id);
    }
    report(QStringLiteral("achievements ") + ids.join(u','));
    report(QStringLiteral("games %1").arg(gamesRecorded(checked)));
    MsgBox::clearShown();
    stopAtReadsAndSyncs();

    g::playerProfile = played;
    if (!g::playerProfiles.contains(played))
        g::playerProfiles.append(played);

    g::r = std::make_shared<Random>(seed);
    g::computerAbility = int(seed % 3);
    g::pegFlushes = g::random15 = g::random31 = (seed / 3) % 2 == 1;
    const Achievements::Announcer announce = Achievements::announcer;
    // An achievement whose save showed a notice (or followed one in the same step) may
    // not be on disk, and the player knows it.
    Achievements::announcer = [announce](const QString& id, Achievements& store, bool isNew) {
        report((MsgBox::shown().empty() ? QStringLiteral("earned ") : QStringLiteral("told ")) + id);
        if (announce)
            announce(id, store, isNew);
    };
    std::mt19937 choices(seed);
    w_main& table = *w_main::instance();
    AutoPlayer player(table, &choices);
    table.Reset();
    for (;;) {
        const int game = g::gameCount;
        if (!player.act()) {
            report(QStringLiteral("stuck %1").arg(g::state));
            return 2;
        }
        const bool told = reportNotices();
        if (g::gameCount != game)
            report(told ? QStringLiteral("game told") : QStringLiteral("game"));
        Achievements store;
        store.loadAchievements();
        const QStringList every = Achievements::ids();
        store.triggerAchievement(every[qsizetype(choices() % every.size())]);
        report(QStringLiteral("saved"));
        reportNotices();
        closeAnnouncements();
    }
}

// The lines of a child's last steps kept, to be printed when the next child finds
// something lost: where the saves before the kill stood.
constexpr std::size_t transcriptLines = 60;

// The parent's knowledge of what the children saved to the profile being played, and what
// it has counted. A new profile starts with nothing known.
struct Tally {
    std::set<QString> achievements;
    int games = 0;

    void newProfile()
    {
        achievements.clear();
        games = 0;
    }

    // The last lines of the child running and of the one killed before it.
    std::deque<QString> transcript;
    std::deque<QString> previousTranscript;

    void newChild() { previousTranscript = std::exchange(transcript, {}); }

    void printPreviousTranscript() const
    {
        std::printf("the killed child's last lines:\n");
        for (const QString& line : previousTranscript)
            std::printf("  %s\n", qPrintable(line));
    }

    int unparsable = 0;
    int achievementsLost = 0;
    int gamesLost = 0;
    int achievementSaves = 0;
    int gameSaves = 0;
    int achievementsTold = 0;
    int gamesTold = 0;
    int failedReads = 0;
    int failedSyncs = 0;
    std::map<QString, int> notices;
    bool stuck = false;

    // One line of a child. A restart's report is compared with what was known, and then
    // becomes what is known, so that a loss is counted once.
    void take(const QString& line)
    {
        transcript.push_back(line);
        if (transcript.size() > transcriptLines)
            transcript.pop_front();
        const QString rest = line.section(u' ', 1);
        if (line.startsWith(QLatin1String("unparsable ")) && !rest.isEmpty() && rest[0].isDigit()) {
            unparsable += rest.toInt();
        } else if (line.startsWith(QLatin1String("achievements"))) {
            std::set<QString> found;
            for (const QString& id : rest.split(u',', Qt::SkipEmptyParts))
                found.insert(id);
            bool lost = false;
            for (const QString& id : achievements) {
                if (!found.count(id)) {
                    ++achievementsLost;
                    lost = true;
                    std::printf("lost achievement %s\n", qPrintable(id));
                }
            }
            if (lost)
                printPreviousTranscript();
            achievements = found;
        } else if (line.startsWith(QLatin1String("games "))) {
            const int found = rest.toInt();
            if (found < games) {
                gamesLost += games - found;
                std::printf("lost %d games\n", games - found);
                printPreviousTranscript();
            }
            games = found;
        } else if (line.startsWith(QLatin1String("earned "))) {
            achievements.insert(rest);
        } else if (line.startsWith(QLatin1String("told "))) {
            ++achievementsTold;
        } else if (line == QLatin1String("game told")) {
            ++gamesTold;
        } else if (line.startsWith(QLatin1String("failed read "))) {
            ++failedReads;
        } else if (line.startsWith(QLatin1String("failed sync "))) {
            ++failedSyncs;
        } else if (line == QLatin1String("saved")) {
            ++achievementSaves;
        } else if (line == QLatin1String("game")) {
            ++games;
            ++gameSaves;
        } else if (line.startsWith(QLatin1String("notice "))) {
            ++notices[rest];
        } else if (line.startsWith(QLatin1String("stuck"))) {
            stuck = true;
            std::printf("%s\n", qPrintable(line));
        } else if (!line.isEmpty()) {
            std::printf("%s\n", qPrintable(line));
        }
    }
};

struct Child {
    pid_t pid = -1;
    int output = -1;
    QByteArray pending;
};

// Starts a child under its tracer, both in a process group of their own whose id is the
// tracer's pid, the one kept: killing the group kills both. Each dies with the process
// that made it, and an interrupted run ends them before it removes its scratch home.
Child start(const char* self, std::uint32_t seed, const QString& checked, const QString& played, FailedSteps steps)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        std::exit(2);
    const std::string seedText = std::to_string(seed);
    const QByteArray checkedName = checked.toUtf8();
    const QByteArray playedName = played.toUtf8();
    const std::string folder = QFile::encodeName(Folders::preferencesFolder()).toStdString();
    Child child;
    child.pid = fork();
    if (child.pid == 0) {
        setpgid(0, 0);
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        const pid_t game = fork();
        if (game == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
            raise(SIGSTOP);
            execl("/proc/self/exe", self, "--play", seedText.c_str(), checkedName.constData(), playedName.constData(),
                  static_cast<char*>(nullptr));
            _exit(2);
        }
        if (game > 0)
            traceChild(game, steps, folder);
        _exit(0);
    }
    close(pipeEnds[1]);
    setpgid(child.pid, child.pid);
    ScratchHome::endChildrenOnInterrupt(child.pid);
    child.output = pipeEnds[0];
    return child;
}

// Reads the child's lines until it ends, the deadline passes, or a line satisfies stop.
// False once the child has closed its end.
template <class Stop>
bool readLines(Child& child, Tally& tally, std::chrono::steady_clock::time_point deadline, Stop stop)
{
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return true;
        pollfd ready{child.output, POLLIN, 0};
        if (poll(&ready, 1, int(left.count())) <= 0)
            continue;
        char buffer[4096];
        const ssize_t got = read(child.output, buffer, sizeof buffer);
        if (got <= 0)
            return false;
        child.pending.append(buffer, got);
        for (qsizetype end = child.pending.indexOf('\n'); end >= 0; end = child.pending.indexOf('\n')) {
            const QString line = QString::fromUtf8(child.pending.left(end));
            child.pending.remove(0, end + 1);
            tally.take(line);
            if (stop(line))
                return true;
        }
    }
}

// The game, orphaned by its tracer's death, comes to this process (its reaper) and is
// waited for too.
void killAndReap(Child& child, Tally& tally)
{
    kill(-child.pid, SIGKILL);
    while (waitpid(-child.pid, nullptr, 0) > 0 || errno == EINTR) {
    }
    // What the child wrote before it died still counts.
    readLines(child, tally, std::chrono::steady_clock::now() + std::chrono::seconds(5), [](const QString&) { return false; });
    close(child.output);
}

// The first start finds a known player, so no name is asked.
void writeFirstSettings()
{
    g::q = std::make_shared<QueuedSound>();
    g::playerProfile = profile + u'0';
    g::playerProfiles = {g::playerProfile};
    g::SavePreferences();
    g::releaseGlobals();
}

int run(int argc, char* argv[])
{
    const ScratchHome home("crash-consistency", ScratchHome::Place::memory);
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zandrel"));
    int kills = 300;
    std::uint32_t seed = 1;
    int longestMs = 600;
    QString failing = QStringLiteral("both");
    const QStringList args = QApplication::arguments();
    for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--kills"))
            kills = std::max(1, args[i + 1].toInt());
        else if (args[i] == QLatin1String("--seed"))
            seed = args[i + 1].toUInt();
        else if (args[i] == QLatin1String("--longest-ms"))
            longestMs = std::max(50, args[i + 1].toInt());
        else if (args[i] == QLatin1String("--fail"))
            failing = args[i + 1];
    }
    writeFirstSettings();
    std::mt19937 random(seed);
    Tally tally;
    for (int k = 0; k <= kills; ++k) {
        const QString checked = profile + QString::number(std::max(0, k - 1) / 3);
        const QString played = profile + QString::number(k / 3);
        std::uniform_int_distribution<int> step(1, latestFailedStep);
        FailedSteps failed{step(random), step(random)};
        // Step 0 never comes.
        if (failing != QLatin1String("both") && failing != QLatin1String("reads"))
            failed.read = 0;
        if (failing != QLatin1String("both") && failing != QLatin1String("syncs"))
            failed.sync = 0;
        tally.newChild();
        Child child = start(argv[0], random(), checked, played, failed);
        // The lines before "games" are the check of the profile played before.
        readLines(child, tally, std::chrono::steady_clock::now() + std::chrono::seconds(30),
                  [](const QString& line) { return line.startsWith(QLatin1String("games ")); });
        if (played != checked)
            tally.newProfile();
        if (k < kills) {
            const auto delay = std::chrono::milliseconds(std::uniform_int_distribution<int>(0, longestMs)(random));
            readLines(child, tally, std::chrono::steady_clock::now() + delay, [](const QString&) { return false; });
        }
        killAndReap(child, tally);
        if (tally.stuck)
            break;
    }
    std::printf("kills %d, games saved %d, achievement saves %d\n", kills, tally.gameSaves, tally.achievementSaves);
    std::printf("failed reads %d, failed syncs %d, saves told failed: achievements %d, games %d\n",
                tally.failedReads, tally.failedSyncs, tally.achievementsTold, tally.gamesTold);
    std::printf("unparsable files %d, achievements lost %d, saved games lost %d\n", tally.unparsable,
                tally.achievementsLost, tally.gamesLost);
    for (const auto& [text, times] : tally.notices)
        std::printf("notice shown %d times: %s\n", times, qPrintable(text));
    std::fflush(stdout);
    return tally.unparsable + tally.achievementsLost + tally.gamesLost == 0 && !tally.stuck ? 0 : 1;
}

} // namespace

// What --help prints.
const char usage[] = "usage: crash-consistency [--kills N] [--seed X] [--longest-ms M] [--fail both|reads|syncs|none]\n";

int main(int argc, char* argv[])
{
    answerHelp(argc, argv, usage);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 5 && std::string(argv[1]) == "--play")
        return play(argc, argv, std::uint32_t(std::stoul(argv[2])), QString::fromUtf8(argv[3]),
                    QString::fromUtf8(argv[4]));
    return run(argc, argv);
}
