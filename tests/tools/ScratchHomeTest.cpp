// A tool interrupted from outside (Ctrl+C, a kill) removes the scratch home it lives in,
// on disk and in memory, after ending the children that write in it, and still ends of
// the signal.

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

#include <csignal>

#include <gtest/gtest.h>

namespace {

struct Case {
    int signal;
    const char* place;
    const char* children;
};

std::string name(const Case& c)
{
    return std::string(c.signal == SIGINT ? "Sigint" : "Sigterm") + (c.place[0] == 'm' ? "InMemory" : "OnDisk")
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
    probe.start(QCoreApplication::applicationDirPath() + QStringLiteral("/zandrel_scratch_probe"),
                {QString::fromLatin1(GetParam().place), QString::fromLatin1(GetParam().children)});
    while (!probe.canReadLine())
        ASSERT_TRUE(probe.waitForReadyRead()) << probe.errorString().toStdString();
    const QString home = QString::fromLocal8Bit(probe.readLine()).trimmed();
    ASSERT_TRUE(QFileInfo(home + QStringLiteral("/config/Zandrel/Zandrel.xml")).isFile()) << home.toStdString();

    ASSERT_EQ(::kill(pid_t(probe.processId()), GetParam().signal), 0);
    ASSERT_TRUE(probe.waitForFinished());
    EXPECT_EQ(probe.exitStatus(), QProcess::CrashExit);
    EXPECT_FALSE(QFileInfo::exists(home)) << home.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Signals, InterruptedTool,
                         ::testing::Values(Case{SIGINT, "disk", "none"}, Case{SIGTERM, "disk", "none"},
                                           Case{SIGINT, "memory", "none"}, Case{SIGTERM, "memory", "none"},
                                           Case{SIGTERM, "memory", "writer"}),
                         [](const ::testing::TestParamInfo<Case>& info) { return name(info.param); });

} // namespace
