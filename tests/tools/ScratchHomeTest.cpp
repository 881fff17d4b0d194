// A tool interrupted from outside (Ctrl+C, a kill) removes the scratch home it lives in,
// on disk and in memory, and still ends of the signal.

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

#include <csignal>

#include <gtest/gtest.h>

namespace {

struct Case {
    int signal;
    const char* place;
};

std::string name(const Case& c)
{
    return std::string(c.signal == SIGINT ? "Sigint" : "Sigterm") + (c.place[0] == 'm' ? "InMemory" : "OnDisk");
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
                {QString::fromLatin1(GetParam().place)});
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
                         ::testing::Values(Case{SIGINT, "disk"}, Case{SIGTERM, "disk"}, Case{SIGINT, "memory"},
                                           Case{SIGTERM, "memory"}),
                         [](const ::testing::TestParamInfo<Case>& info) { return name(info.param); });

} // namespace
