// Copies of the game started as real processes on one home folder: the start-up probe
// (tests/support/start-probe.cpp) runs the program's own start, loop and end.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <functional>
#include <map>
#include <memory>

#include "tests/main/GameCopy.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FileSizeLimit.h"

namespace {

using testenv::Copy;

// Each entry of a folder as lstat sees it, links not followed: its kind and bits, its
// owner, what a link names and what a regular file holds. Nothing else is opened, so a
// FIFO or a link to a device is only looked at.
std::map<QString, QString> entriesOf(const QString& folder)
{
    std::map<QString, QString> entries;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const QString path = dir.filePath(name);
        struct stat info {};
        ::lstat(QFile::encodeName(path).constData(), &info);
        QString entry = QString::asprintf("mode %o, owner %u, ", unsigned(info.st_mode), unsigned(info.st_uid));
        if (S_ISLNK(info.st_mode))
            entry += QStringLiteral("link to ") + QFileInfo(path).symLinkTarget();
        else if (S_ISREG(info.st_mode))
            entry += QString::fromLatin1(testenv::readBytes(path).toHex());
        entries[name] = entry;
    }
    return entries;
}

void makeOld(const QString& path, time_t seconds)
{
    const timeval then[2] = {{time(nullptr) - seconds, 0}, {time(nullptr) - seconds, 0}};
    ::lutimes(QFile::encodeName(path).constData(), then);
}

constexpr time_t anHour = 3600;
constexpr time_t threeDays = 3 * 24 * anHour;
constexpr uid_t anotherUser = 65534;
constexpr char oldLock[] = "4242\nzandrel\nanother-host\n";

// A home folder of their own for the copies, holding the settings of a player who has
// played before, so that no copy stops to ask for a name.
class SingleCopy : public ::testing::Test {
protected:
    void SetUp() override
    {
        environment = testenv::environmentIn(home.path());
        QDir().mkpath(preferences());
        testenv::writeBytes(preferences() + "/Zandrel.xml",
                            "<root><profile>Ann</profile><profiles><profile0/>Ann</profiles>"
                            "<progressWidth>300</progressWidth><progressHeight>300</progressHeight></root>");
    }

    QString preferences() const { return home.path() + "/.config/Zandrel"; }
    // Where earlier versions kept a lock file.
    QString oldLockPath() const { return preferences() + "/Zandrel.lock"; }
    QString refusal() const
    {
        return "notice: Zandrel is already running.  Only one copy at a time can keep your records in "
            + preferences() + ", so this one closes.";
    }

    // A copy started with `first` running is refused, says what holds the game, and
    // leaves every entry of the folder as it was; the first then quits as usual.
    void expectRefusedBeside(Copy& first)
    {
        ASSERT_TRUE(first.says("started")) << first.lines().join("\n").toStdString();
        const auto before = entriesOf(preferences());
        Copy second(environment);
        ASSERT_TRUE(second.ends()) << "the second copy is still running";
        EXPECT_EQ(second.process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second.lines(), QStringList({refusal()}));
        EXPECT_EQ(entriesOf(preferences()), before);
        EXPECT_TRUE(first.quits());
    }

    // Whatever lies at the old lock path, a copy starts, a second is refused, and the
    // thing stays as it was.
    void expectTheOldLockPathIgnored()
    {
        const QString left = entriesOf(preferences())["Zandrel.lock"];
        ASSERT_FALSE(left.isEmpty());
        {
            Copy first(environment);
            expectRefusedBeside(first);
        }
        EXPECT_EQ(entriesOf(preferences())["Zandrel.lock"], left);
    }

    QTemporaryDir home;
    QProcessEnvironment environment;
};

} // namespace

// A second copy says so and ends, and every file of the home folder (the settings, the
// log) keeps its bytes; once the first has quit, the next copy starts.
TEST_F(SingleCopy, ASecondCopyIsRefusedAndWritesNothing)
{
    Copy first(environment);
    ASSERT_TRUE(first.says("started"));
    const auto before = testenv::filesBelow(home.path());

    Copy second(environment);
    ASSERT_TRUE(second.ends()) << "the second copy is still running";
    EXPECT_EQ(second.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.lines(), QStringList({refusal()}));
    EXPECT_EQ(testenv::filesBelow(home.path()), before);

    ASSERT_TRUE(first.quits());
    Copy third(environment);
    EXPECT_TRUE(third.says("started"));
    EXPECT_TRUE(third.quits());
}

// A copy killed while it ran holds nothing: the next start goes ahead at once.
TEST_F(SingleCopy, ACopyThatWasKilledNeverBlocks)
{
    Copy killed(environment);
    ASSERT_TRUE(killed.says("started"));
    killed.killNow();
    Copy next(environment);
    EXPECT_TRUE(next.says("started")) << next.lines().join("\n").toStdString();
    EXPECT_TRUE(next.quits());
}

// Whatever an earlier version or anything else left at the path of the old lock file,
// the start neither waits nor spins nor refuses, a second copy is still refused, and the
// thing stays as it was.
TEST_F(SingleCopy, NothingAtTheOldLockPathBlocksOrShutsOut)
{
    const QString elsewhere = home.path() + "/elsewhere";
    QDir().mkpath(elsewhere);
    const QString fifo = elsewhere + "/fifo";
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const struct {
        const char* name;
        std::function<void(const QString& path)> make;
    } cases[] = {
        {"a FIFO", [](const QString& path) { ::mkfifo(QFile::encodeName(path).constData(), 0600); }},
        {"a link to a FIFO", [&](const QString& path) { QFile::link(fifo, path); }},
        {"a link to /dev/zero", [](const QString& path) { QFile::link("/dev/zero", path); }},
        {"a folder", [](const QString& path) { QDir().mkdir(path); }},
        {"a dangling link", [&](const QString& path) { QFile::link(elsewhere + "/gone", path); }},
        {"a lock of mode 000, three days old",
         [&](const QString& path) {
             testenv::writeBytes(path, oldLock);
             QFile::setPermissions(path, {});
             makeOld(path, threeDays);
         }},
        {"an empty lock, left by a copy killed while it took it",
         [](const QString& path) {
             testenv::writeBytes(path, "");
             makeOld(path, anHour);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.make(oldLockPath());
        expectTheOldLockPathIgnored();
        if (!QFile::remove(oldLockPath()))
            QDir().rmdir(oldLockPath());
    }
}

// Another user's lock, left by a copy run with sudo an hour ago, is a file the player
// may not open, nor give other permissions; it too is left alone. Only root can give a
// file to another user, as sudo did.
TEST_F(SingleCopy, AnotherUsersLockAtTheOldLockPathIsLeftAlone)
{
    testenv::writeBytes(oldLockPath(), oldLock);
    if (::chown(QFile::encodeName(oldLockPath()).constData(), anotherUser, anotherUser) != 0) {
        const int error = errno;
        ASSERT_EQ(error, EPERM) << std::strerror(error);
        GTEST_SKIP() << "only root can give a file to another user (chown: " << std::strerror(error) << ")";
    }
    QFile::setPermissions(oldLockPath(), QFile::ReadOwner | QFile::WriteOwner);
    makeOld(oldLockPath(), anHour);
    expectTheOldLockPathIgnored();
}

// Holding the folder takes no room and no right to write: a copy started on a full disk,
// or on a read-only folder, plays, and is the only one.
TEST_F(SingleCopy, AFullDiskOrAReadOnlyFolderStillHoldsTheGame)
{
    {
        SCOPED_TRACE("full disk");
        std::unique_ptr<Copy> first;
        {
            const testenv::FileSizeLimit full(0);
            first = std::make_unique<Copy>(environment);
        }
        expectRefusedBeside(*first);
    }
    {
        SCOPED_TRACE("read-only folder");
        const QFile::Permissions writable = QFile::permissions(preferences());
        QFile::setPermissions(preferences(), QFile::ReadOwner | QFile::ExeOwner);
        Copy first(environment);
        expectRefusedBeside(first);
        QFile::setPermissions(preferences(), writable);
    }
}
