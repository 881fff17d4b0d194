// Copies of the game started as real processes on one home folder: the start-up probe
// (tests/support/start-probe.cpp) runs the program's own start, loop and end.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/time.h>

#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <map>
#include <memory>

#include "tests/support/FileBytes.h"

namespace {

constexpr int patienceMs = 60000;

const QString refusal =
    "notice: Zandrel is already running.  Only one copy at a time can keep your records, so this one closes.";

// One copy of the game, with what it has written to its standard output so far.
class Copy {
public:
    explicit Copy(const QProcessEnvironment& environment)
    {
        process.setProcessEnvironment(environment);
        process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/zandrel_start_probe"), {});
    }

    ~Copy()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(patienceMs);
        }
    }

    // Whether the copy writes line before it ends, within the patience of the test.
    bool says(const QString& line)
    {
        const QDeadlineTimer deadline(patienceMs);
        while (!lines().contains(line)) {
            if (deadline.hasExpired() || !process.waitForReadyRead(int(deadline.remainingTime())))
                return lines().contains(line);
        }
        return true;
    }

    // Waits for the end; false when the copy is still running at the end of the patience.
    bool ends()
    {
        const bool ended = process.waitForFinished(patienceMs);
        output += process.readAllStandardOutput();
        return ended;
    }

    // Closing its input is how the probe's player quits.
    bool quits()
    {
        process.closeWriteChannel();
        return ends() && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }

    void killNow()
    {
        process.kill();
        process.waitForFinished(patienceMs);
    }

    QStringList lines()
    {
        output += process.readAllStandardOutput();
        return QString::fromUtf8(output).split(u'\n', Qt::SkipEmptyParts);
    }

    QProcess process;

private:
    QByteArray output;
};

// Every file below a folder, by its path there, with its bytes.
std::map<QString, QByteArray> filesBelow(const QString& folder)
{
    std::map<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files[QDir(folder).relativeFilePath(path)] = testenv::readBytes(path);
    }
    return files;
}

void makeOld(const QString& path)
{
    const timeval anHourAgo[2] = {{time(nullptr) - 3600, 0}, {time(nullptr) - 3600, 0}};
    ::utimes(QFile::encodeName(path).constData(), anHourAgo);
}

// A home folder of their own for the copies, holding the settings of a player who has
// played before, so that no copy stops to ask for a name.
class SingleCopy : public ::testing::Test {
protected:
    void SetUp() override
    {
        environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            environment.remove(name);
        environment.insert("HOME", home.path());
        QDir().mkpath(preferences());
        testenv::writeBytes(preferences() + "/Zandrel.xml",
                            "<root><profile>Ann</profile><profiles><profile0/>Ann</profiles>"
                            "<progressWidth>300</progressWidth><progressHeight>300</progressHeight></root>");
    }

    QString preferences() const { return home.path() + "/.config/Zandrel"; }
    QString lockFile() const { return preferences() + "/Zandrel.lock"; }

    QTemporaryDir home;
    QProcessEnvironment environment;
};

} // namespace

// However long the first copy has run, a second one says so and ends, and every file of
// the home folder (the lock, the settings, the log) keeps its bytes.
TEST_F(SingleCopy, ASecondCopyIsRefusedAndWritesNothing)
{
    Copy first(environment);
    ASSERT_TRUE(first.says("started"));
    ASSERT_TRUE(QFile::exists(lockFile()));
    makeOld(lockFile());
    const auto before = filesBelow(home.path());

    Copy second(environment);
    ASSERT_TRUE(second.ends()) << "the second copy is still running";
    EXPECT_EQ(second.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.lines(), QStringList({refusal}));
    EXPECT_EQ(filesBelow(home.path()), before);

    ASSERT_TRUE(first.quits());
    EXPECT_FALSE(QFile::exists(lockFile()));
    Copy third(environment);
    EXPECT_TRUE(third.says("started"));
    EXPECT_TRUE(third.quits());
}

// A copy that ended abnormally leaves its lock behind; the next start takes it over.
TEST_F(SingleCopy, ALockLeftByACopyThatEndedAbnormallyNeverBlocks)
{
    const struct {
        const char* name;
        std::function<void()> leaveLock;
    } cases[] = {
        {"killed while it ran",
         [&] {
             Copy killed(environment);
             ASSERT_TRUE(killed.says("started"));
             killed.killNow();
         }},
        {"killed while it took the lock, leaving it empty",
         [&] {
             testenv::writeBytes(lockFile(), "");
             makeOld(lockFile());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.leaveLock();
        ASSERT_TRUE(QFile::exists(lockFile()));
        Copy next(environment);
        EXPECT_TRUE(next.says("started")) << next.lines().join("\n").toStdString();
        EXPECT_TRUE(next.quits());
    }
}
