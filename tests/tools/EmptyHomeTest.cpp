// Every case starts from an empty home: what an earlier case left there goes, however it
// left it, and nothing outside the home is touched on the way.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/support/FatFolder.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ReadDenied.h"
#include "tests/support/TestEnv.h"

namespace {

QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Links out of the home, to a folder and to a file, are removed and never followed; a
// folder where a data file goes, a folder its owner may not write, one he may not even
// list and a name that is no UTF-8 all go, as a case that ran as root or as an ordinary
// user leaves them.
TEST(EmptyHome, RemovesWhatACaseLeftAndNothingOutsideIt)
{
    const QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    QDir().mkpath(outside.filePath(QStringLiteral("folder")));
    testenv::writeBytes(outside.filePath(QStringLiteral("folder/kept.txt")), "kept");
    testenv::writeBytes(outside.filePath(QStringLiteral("kept.txt")), "kept");

    const QString home = testenv::home();
    const QString preferences = home + QStringLiteral("/config/Zandrel");
    QDir().mkpath(preferences + QStringLiteral("/ZandrelBoRecord.xml/inner"));
    ASSERT_TRUE(QFile::link(outside.filePath(QStringLiteral("folder")), preferences + QStringLiteral("/away")));
    ASSERT_TRUE(QFile::link(outside.filePath(QStringLiteral("kept.txt")), preferences + QStringLiteral("/Zandrel.xml")));
    const QString locked = home + QStringLiteral("/state/locked");
    QDir().mkpath(locked + QStringLiteral("/unlistable"));
    testenv::writeBytes(locked + QStringLiteral("/unlistable/log.txt"), "line");
    testenv::writeBytes(locked + QStringLiteral("/unreadable.txt"), "line");
    QFile::setPermissions(locked + QStringLiteral("/unreadable.txt"), {});
    const int notUtf8 = open(QFile::encodeName(locked).append("/\xff\xfe.xml").constData(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(notUtf8, 0);
    close(notUtf8);
    QFile::setPermissions(locked + QStringLiteral("/unlistable"), {});
    qputenv("XDG_CONFIG_HOME", outside.path().toUtf8());
    {
        const testenv::PermissionsDenied readOnly(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        EXPECT_EQ(testenv::emptyHome(), QStringList());
    }

    EXPECT_EQ(entriesOf(home), QStringList({QStringLiteral("runtime")}));
    EXPECT_EQ(QFile::permissions(home + QStringLiteral("/runtime")),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadUser
                  | QFileDevice::WriteUser | QFileDevice::ExeUser);
    EXPECT_EQ(qEnvironmentVariable("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    EXPECT_EQ(testenv::readBytes(outside.filePath(QStringLiteral("folder/kept.txt"))), "kept");
    EXPECT_EQ(testenv::readBytes(outside.filePath(QStringLiteral("kept.txt"))), "kept");
}

// A file system mounted in the home (the FAT folder of a case whose fixture failed to
// unmount it) is neither entered nor removed: it is named, for the case to fail on.
TEST(EmptyHome, NamesAMountInsideAndLeavesItWhole)
{
    const QString preferences = testenv::home() + QStringLiteral("/config/Zandrel");
    QDir().mkpath(preferences);
    const testenv::FatFolder fat(preferences);
    if (!fat.mounted())
        GTEST_SKIP() << fat.why().toStdString();
    testenv::writeBytes(preferences + QStringLiteral("/ZANDREL.XML"), "kept");
    testenv::writeBytes(testenv::home() + QStringLiteral("/data/other.txt"), "gone");

    EXPECT_EQ(testenv::emptyHome(), QStringList({preferences + QStringLiteral(" (a file system mounted there)")}));
    EXPECT_EQ(testenv::readBytes(preferences + QStringLiteral("/ZANDREL.XML")), "kept");
    EXPECT_FALSE(QFile::exists(testenv::home() + QStringLiteral("/data")));
}

} // namespace
