// The ends of the game from outside. The requests to end it (SIGTERM of a logout or a
// shutdown, SIGHUP of a closed terminal, SIGINT of Ctrl+C) sent to a copy of the game, a
// process of its own, in each box of its start: each ends it with status 0 and a box
// still up stores nothing; the other signals stay as the system makes them. At the table,
// under a window manager, one table of every end: each request, which is the game's
// Quit, its table killed, and the X session ended under it in each state of the table
// (tools/session-end-stress repeats these by the hundred beside a CPU load): it never
// dies by a signal.

#include <QDir>
#include <QFile>
#include <QPoint>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "tests/main/GameCopy.h"
#include "tests/main/UnderAWindowManager.h"
#include "tests/support/FileBytes.h"

namespace {

using testenv::Copy;

const QString settingsOfAnn = QStringLiteral("<root><profile>Ann</profile><profiles><profile0/>Ann</profiles>"
                                             "<progressWidth>300</progressWidth><progressHeight>300</progressHeight>"
                                             "</root>");

const struct {
    const char* name;
    int number;
} endRequests[] = {{"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP}, {"SIGINT", SIGINT}};

// The signals a running process ignores or catches, from /proc (the SigIgn and SigCgt
// masks); bit n - 1 stands for signal n.
struct Dispositions {
    quint64 ignored = 0;
    quint64 caught = 0;
};

Dispositions dispositionsOf(qint64 pid)
{
    const QString status = QString::fromLatin1(testenv::readBytes(QStringLiteral("/proc/%1/status").arg(pid)));
    const auto mask = [&](const char* name) {
        const QRegularExpression line(QLatin1String(name) + QStringLiteral(":\\s*([0-9a-f]+)"));
        return line.match(status).captured(1).toULongLong(nullptr, 16);
    };
    return {mask("SigIgn"), mask("SigCgt")};
}

constexpr quint64 bit(int signal)
{
    return quint64(1) << (signal - 1);
}

// No core file for a copy that a signal kills with one.
class NoCoreFiles {
public:
    NoCoreFiles()
    {
        ::getrlimit(RLIMIT_CORE, &before);
        const rlimit none{0, before.rlim_max};
        ::setrlimit(RLIMIT_CORE, &none);
    }
    ~NoCoreFiles() { ::setrlimit(RLIMIT_CORE, &before); }
    NoCoreFiles(const NoCoreFiles&) = delete;
    NoCoreFiles& operator=(const NoCoreFiles&) = delete;

private:
    rlimit before{};
};

// A home folder of their own for the copies, with no settings in it.
class EndRequest : public ::testing::Test {
protected:
    void SetUp() override
    {
        environment = testenv::environmentIn(home.path());
        QDir().mkpath(preferences());
    }

    QString preferences() const { return home.path() + "/.config/Zandrel"; }
    QString settingsPath() const { return preferences() + "/Zandrel.xml"; }

    // A copy that shows its boxes as the player sees them.
    std::unique_ptr<Copy> start() const { return std::make_unique<Copy>(environment, QStringList{"--boxes"}); }

    QTemporaryDir home;
    QProcessEnvironment environment;
};

// A box of the start still up when the request comes closes, and the game ends at once
// with status 0: nothing is written after the box came up, so a first start leaves no
// settings (no nameless profile) and the table never stores the log's, and a second copy
// leaves the first running.
TEST_F(EndRequest, EachBoxOfTheStartEndsTheGameAndStoresNothing)
{
    const QString damaged = "It seems the preferences is corrupt and had to be deleted (after being backed up).  "
                            "Your profiles' records still exist, so if you reenter them with the exact names, "
                            "the data should be intact.";
    const QString refused = "Zandrel is already running.  Only one copy at a time can keep your records in "
        + preferences() + ", so this one closes.";
    const struct {
        const char* name;
        QByteArray settings;
        bool secondCopy;
        QString shown;
    } boxes[] = {
        {"the first-run name dialog", {}, false, "Welcome to Zandrel!"},
        {"the damaged-settings notice", "<root><profile>Ann</profile><profiles>", false, damaged},
        {"the second-copy notice", settingsOfAnn.toUtf8(), true, refused},
    };
    for (const auto& box : boxes) {
        for (const auto& request : endRequests) {
            SCOPED_TRACE(std::string(box.name) + ", " + request.name);
            QDir(preferences()).removeRecursively();
            QDir().mkpath(preferences());
            if (!box.settings.isEmpty())
                testenv::writeBytes(settingsPath(), box.settings);
            std::unique_ptr<Copy> first;
            if (box.secondCopy) {
                first = std::make_unique<Copy>(environment);
                ASSERT_TRUE(first->says("started")) << first->lines().join("\n").toStdString();
            }
            const auto copy = start();
            ASSERT_TRUE(copy->says("shown: " + box.shown)) << copy->lines().join("\n").toStdString();
            const auto atTheBox = testenv::filesBelow(home.path());
            ::kill(pid_t(copy->process.processId()), request.number);
            ASSERT_TRUE(copy->ends()) << "still running";
            EXPECT_EQ(copy->process.exitStatus(), QProcess::NormalExit) << "ended by signal " << copy->process.exitCode();
            EXPECT_EQ(copy->process.exitCode(), 0);
            EXPECT_EQ(testenv::filesBelow(home.path()), atTheBox);
            if (first) {
                EXPECT_TRUE(first->quits());
            }
        }
    }
}

// SIGQUIT (Ctrl+\) ends the game with a core dump, and SIGKILL at once, as the system
// makes them; a request the game was started ignoring (nohup, a script's background
// job) stays ignored, and the others are still taken. SIGPIPE is ignored.
TEST_F(EndRequest, OtherSignalsAndIgnoredOnesStayAsTheSystemMakesThem)
{
    testenv::writeBytes(settingsPath(), settingsOfAnn.toUtf8());
    const NoCoreFiles noCores;
    for (const int number : {SIGQUIT, SIGKILL}) {
        SCOPED_TRACE(number);
        const auto copy = start();
        ASSERT_TRUE(copy->says("started")) << copy->lines().join("\n").toStdString();
        ::kill(pid_t(copy->process.processId()), number);
        ASSERT_TRUE(copy->ends()) << "still running";
        EXPECT_EQ(copy->process.exitStatus(), QProcess::CrashExit);
        EXPECT_EQ(copy->process.exitCode(), number);
    }
    std::unique_ptr<Copy> copy;
    {
        const testenv::IgnoringEndRequests nohup({SIGHUP, SIGINT});
        copy = start();
    }
    ASSERT_TRUE(copy->says("started")) << copy->lines().join("\n").toStdString();
    const Dispositions taken = dispositionsOf(copy->process.processId());
    EXPECT_EQ(taken.ignored & (bit(SIGHUP) | bit(SIGINT)), bit(SIGHUP) | bit(SIGINT));
    EXPECT_EQ(taken.caught & (bit(SIGHUP) | bit(SIGINT) | bit(SIGQUIT)), 0u);
    EXPECT_NE(taken.caught & bit(SIGTERM), 0u);
    // A write to an X server gone under the game fails rather than killing it.
    EXPECT_NE(taken.ignored & bit(SIGPIPE), 0u);
    ::kill(pid_t(copy->process.processId()), SIGTERM);
    ASSERT_TRUE(copy->ends()) << "still running";
    EXPECT_EQ(copy->process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(copy->process.exitCode(), 0);
}

// However the session ends, the game ends without dying by a signal, which a desktop's
// crash reporter would tell the player as a crash, and the settings keep the player and
// the log's place (its size alone once the log was dragged). The ends: the X server
// stopped under the game in each state of the table (tools/session-end-stress repeats
// these by the hundred beside a CPU load), its table killed as xkill and a window
// manager's Kill do, and each end request, which ends it with status 0 as its Quit does:
// the log that was open closed with the table, which stores the settings anew.
TEST_F(UnderAWindowManager, TheGameNeverDiesByASignal)
{
    using Result = ::testing::AssertionResult;
    // What the settings hold after the end: the player and the log's place as they were,
    // the log's size alone, or what the game's Quit stores.
    enum class Stored { asTheyWere, theLogsSize, atQuit };
    Window table = 0;
    Window log = 0;
    const auto logOpen = [] { return ::testing::AssertionSuccess(); };
    const auto stopTheServer = [this](Copy&) {
        session->stopServer();
        session.reset();
    };
    const struct End {
        const char* name;
        std::function<Result()> before;
        std::function<void(Copy&)> end;
        Stored stored = Stored::asTheyWere;
    } otherEnds[] = {
        {"the table killed by the window system", logOpen, [&](Copy&) { EXPECT_TRUE(session->killClient(table)); }},
        {"the X server stopped with the log open", logOpen, stopTheServer},
        {"the X server stopped after Ctrl+W three times",
         [&] {
             Result done = closeTheLog();
             if (done)
                 done = openTheLog(log);
             if (done)
                 done = closeTheLog();
             return done;
         },
         stopTheServer},
        {"the X server stopped with the Game menu open", [this] { return typeAtTheTable("alt+g"); }, stopTheServer},
        {"the X server stopped with the preferences open",
         [this] {
             Window preferences = 0;
             Result done = typeAtTheTable("ctrl+,");
             if (done)
                 done = session->framedWindow("Zandrel Preferences", preferences);
             return done;
         },
         stopTheServer},
        {"the X server stopped just after the log was dragged by its title bar",
         [&] { return session->dragByTitleBar(log, {25, 15}); },
         stopTheServer, Stored::theLogsSize},
    };
    std::vector<End> ends;
    for (const auto& request : endRequests)
        ends.push_back({request.name, logOpen,
                        [number = request.number](Copy& copy) { ::kill(pid_t(copy.process.processId()), number); },
                        Stored::atQuit});
    ends.insert(ends.end(), std::begin(otherEnds), std::end(otherEnds));
    for (const auto& end : ends) {
        SCOPED_TRACE(end.name);
        if (!session) {
            ASSERT_NO_FATAL_FAILURE(startSession());
        }
        writeSettings("<progressWidth>300</progressWidth><progressHeight>300</progressHeight>"
                      "<progressTop>300</progressTop><progressLeft>700</progressLeft>");
        Copy copy(environment);
        ASSERT_TRUE(copy.says("started")) << copy.lines().join(u'\n').toStdString();
        ASSERT_TRUE(session->framedWindow(tableTitle, table));
        ASSERT_TRUE(session->framedWindow(logTitle, log));
        ASSERT_TRUE(end.before());
        if (end.stored == Stored::atQuit)
            QFile::remove(settingsPath());
        end.end(copy);
        ASSERT_TRUE(copy.ends()) << "still running";
        EXPECT_EQ(copy.process.exitStatus(), QProcess::NormalExit) << "ended by signal " << copy.process.exitCode();
        const QString stored = QString::fromUtf8(testenv::readBytes(settingsPath()));
        EXPECT_TRUE(stored.contains("<profile>Ann</profile>")) << stored.toStdString();
        if (end.stored == Stored::theLogsSize)
            EXPECT_EQ(storedPlace().size(), QSize(300, 300));
        else
            EXPECT_EQ(storedPlace(), QRect(700, 300, 300, 300));
        if (end.stored == Stored::atQuit) {
            EXPECT_EQ(copy.process.exitCode(), 0);
            EXPECT_TRUE(stored.contains("<showProgress>False</showProgress>")) << stored.toStdString();
        }
    }
}

} // namespace
