// A tool ended from outside (Ctrl+C, a closed terminal, a kill) removes the scratch home
// it lives in, on disk and in memory, after ending the children that write in it, and
// still ends of the signal; a signal it was started ignoring stays ignored.

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <csignal>

#include <gtest/gtest.h>

namespace {

// Starts the scratch probe in `place` ("disk" or "memory"), with a writing child when
// `children` is "writer", and gives the home it made. The probe starts with SIGINT and
// SIGHUP ignored where `ignored` is true, else with every signal's own action, whatever
// this program inherited (a background job of a script ignores SIGINT, nohup SIGHUP).
QString startProbe(QProcess& probe, const char* place, const char* children, bool ignored = false)
{
    probe.setChildProcessModifier([ignored] {
        for (int number : {SIGINT, SIGHUP, SIGTERM})
            std::signal(number, ignored && number != SIGTERM ? SIG_IGN : SIG_DFL);
    });
    probe.start(QCoreApplication::applicationDirPath() + QStringLiteral("/zandrel_scratch_probe"),
                {QString::fromLatin1(place), QString::fromLatin1(children)});
    while (!probe.canReadLine()) {
        if (!probe.waitForReadyRead()) {
            ADD_FAILURE() << probe.errorString().toStdString();
            return QString();
        }
    }
    const QString home = QString::fromLocal8Bit(probe.readLine()).trimmed();
    EXPECT_TRUE(QFileInfo(home + QStringLiteral("/config/Zandrel/Zandrel.xml")).isFile()) << home.toStdString();
    return home;
}

struct Case {
    int signal;
    const char* place;
    const char* children;
};

std::string name(const Case& c)
{
    const char* signal = c.signal == SIGINT ? "Sigint" : c.signal == SIGHUP ? "Sighup" : "Sigterm";
    return signal + std::string(c.place[0] == 'm' ? "InMemory" : "OnDisk")
           + (c.children[0] == 'w' ? "WithAWritingChild" : "");
}

void PrintTo(const Case& c, std::ostream* out)
{
    *out << name(c);
}

class InterruptedTool : public ::testing::TestWithParam<Case> {};

TEST_P(InterruptedTool, RemovesItsScratchHome)
{
    QProcess probe;
    const QString home = startProbe(probe, GetParam().place, GetParam().children);
    ASSERT_FALSE(home.isEmpty());

    ASSERT_EQ(::kill(pid_t(probe.processId()), GetParam().signal), 0);
    ASSERT_TRUE(probe.waitForFinished());
    EXPECT_EQ(probe.exitStatus(), QProcess::CrashExit);
    EXPECT_FALSE(QFileInfo::exists(home)) << home.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Signals, InterruptedTool,
                         ::testing::Values(Case{SIGINT, "disk", "none"}, Case{SIGTERM, "disk", "none"},
                                           Case{SIGHUP, "disk", "none"}, Case{SIGINT, "memory", "none"},
                                           Case{SIGTERM, "memory", "none"}, Case{SIGHUP, "memory", "none"},
                                           Case{SIGTERM, "memory", "writer"}, Case{SIGHUP, "memory", "writer"}),
                         [](const ::testing::TestParamInfo<Case>& info) { return name(info.param); });

// The signals the probe ignores and catches, as the kernel tells them (/proc/<pid>/status).
struct Dispositions {
    unsigned long long ignored = 0;
    unsigned long long caught = 0;
};

Dispositions dispositionsOf(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    Dispositions found;
    if (!status.open(QIODevice::ReadOnly))
        return found;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("SigIgn:"))
            found.ignored = line.mid(7).trimmed().toULongLong(nullptr, 16);
        else if (line.startsWith("SigCgt:"))
            found.caught = line.mid(7).trimmed().toULongLong(nullptr, 16);
    }
    return found;
}

constexpr unsigned long long bit(int signal)
{
    return 1ull << (signal - 1);
}

// A tool started with signals ignored, as nohup ignores the hang-up and a script's
// background job Ctrl+C, keeps them ignored and lives on through them; a kill still
// removes its home.
TEST(IgnoredSignals, StayIgnoredAndAKillStillRemovesTheHome)
{
    QProcess probe;
    const QString home = startProbe(probe, "memory", "none", true);
    ASSERT_FALSE(home.isEmpty());

    const Dispositions dispositions = dispositionsOf(probe.processId());
    const unsigned long long ending = bit(SIGINT) | bit(SIGHUP) | bit(SIGTERM);
    EXPECT_EQ(dispositions.ignored & ending, bit(SIGINT) | bit(SIGHUP));
    EXPECT_EQ(dispositions.caught & ending, bit(SIGTERM));

    ASSERT_EQ(::kill(pid_t(probe.processId()), SIGTERM), 0);
    ASSERT_TRUE(probe.waitForFinished());
    EXPECT_EQ(probe.exitStatus(), QProcess::CrashExit);
    EXPECT_FALSE(QFileInfo::exists(home)) << home.toStdString();
}

} // namespace
