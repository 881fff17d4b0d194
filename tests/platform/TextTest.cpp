/*
 * Checks the text helpers against fixed cases: whole-decimal parsing and sums held to 32 bits,
 * control characters dropped from names, and the FNV-1a text hash. The file tests cover numbered
 * backups of damaged files, writes that replace a file whole or leave it as it was, and a file
 * kept from writing until it has been read.
 */
#include "platform/Exceptions.h"
#include "platform/Files.h"
#include "platform/Hash.h"
#include "platform/Text.h"

#include "tests/support/FileBytes.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ReadDenied.h"
#include "tests/support/TestEnv.h"

#include <QDir>

#include <gtest/gtest.h>

TEST(Text, NumbersFromFilesAreDecimalInt32OrZero)
{
    // Text that is not wholly a signed decimal, apart from spaces at either end, gives 0; a value
    // past the 32-bit range gives its nearest bound, as 2147483648 gives 2147483647.
    const struct {
        const char* text;
        qint32 value;
    } cases[] = {
        {"42", 42}, {"-7", -7}, {"+3", 3}, {" 12 ", 12}, {"0", 0},
        {"", 0}, {"-", 0}, {"abc", 0}, {"12abc", 0}, {"1.5", 0}, {"0x10", 0},
        {"2147483647", 2147483647}, {"2147483648", 2147483647},
        {"-2147483648", -2147483647 - 1}, {"-99999999999999999999", -2147483647 - 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Text::toInt32(c.text), c.value) << c.text;
}

TEST(Text, SumsStayInsideTheInt32Range)
{
    // 2147483647 + 1 would overflow, so it stays at the largest value; the smallest minus 1 stays
    // at the smallest.
    EXPECT_EQ(Text::addClamped(2147483647, 1), 2147483647);
    EXPECT_EQ(Text::addClamped(-2147483647 - 1, -1), -2147483647 - 1);
    EXPECT_EQ(Text::addClamped(5, -7), -2);
}

TEST(Text, ControlCharactersLeaveNames)
{
    // Tab, NUL, DEL and the C1 character 0x9b are dropped, and the accented é is kept.
    EXPECT_EQ(Text::withoutControlCharacters(QString("A\tn") + QChar(0) + "n\x7f" + QChar(0x9b) + "é"), "Anné");
}

TEST(Hash, IsFnv1aOverUtf8AsSignedInt32)
{
    EXPECT_EQ(hashText(""), qint32(0x811c9dc5u));
    EXPECT_EQ(hashText("a"), qint32(0xe40c292cu));
    EXPECT_EQ(hashText("foobar"), qint32(0xbf9cf968u));
    // é is hashed as its UTF-8 bytes, so it differs from e.
    EXPECT_NE(hashText("é"), hashText("e"));
}

TEST(Files, EachDamagedFileTakesTheNextFreeBackupAndOnlyTheLastIsReplaced)
{
    const QString folder = testenv::home() + "/filestest";
    QDir().mkpath(folder);
    const QString path = folder + "/data.xml";
    // Five backup names are used in turn; the sixth and seventh damaged files both replace the
    // last one, .backup5.
    const QString names[] = {".backup", ".backup2", ".backup3", ".backup4", ".backup5", ".backup5", ".backup5"};
    for (int damage = 0; damage < 7; ++damage) {
        testenv::writeBytes(path, QByteArray::number(damage));
        EXPECT_EQ(Files::backUpAndDelete(path).backup, path + names[damage]);
        EXPECT_FALSE(Files::exists(path));
    }
    for (int kept = 0; kept < 4; ++kept)
        EXPECT_EQ(testenv::readBytes(path + names[kept]), QByteArray::number(kept));
    EXPECT_EQ(testenv::readBytes(path + ".backup5"), "6");

    // With .backup3 removed, the next backup takes that free slot rather than the last.
    QFile::remove(path + ".backup3");
    testenv::writeBytes(path, "7");
    EXPECT_EQ(Files::backUpAndDelete(path).backup, path + ".backup3");
    EXPECT_EQ(Files::backUpAndDelete(path).backup, QString()) << "no file, no copy";
    QDir(folder).removeRecursively();
}

TEST(Files, WritingReplacesTheWholeFile)
{
    const QString path = testenv::home() + "/filestest-write.txt";
    Files::writeAtomically(path, "a long first text");
    Files::writeAtomically(path, "short");
    EXPECT_EQ(testenv::readBytes(path), "short");
}

TEST(Files, AWriteThatFailsLeavesTheOldFileAndSaysSo)
{
    const QString folder = testenv::home() + "/filestest-full";
    QDir().mkpath(folder);
    const QString path = folder + "/data.xml";
    testenv::writeBytes(path, "the old contents");
    try {
        // While full lives, files are held to 8 bytes, so the longer write fails with "File too
        // large".
        const testenv::FileSizeLimit full(8);
        Files::writeAtomically(path, "contents longer than the disk has room for");
        ADD_FAILURE() << "written";
    } catch (const Files::Failure& failure) {
        EXPECT_EQ(failure.reason(), "File too large");
    }
    EXPECT_EQ(testenv::readBytes(path), "the old contents");
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"data.xml"});
}

TEST(Files, AFileThatCouldNotBeReadIsNotWrittenUntilItIsRead)
{
    const QString path = testenv::home() + "/filestest-unread.xml";
    testenv::writeBytes(path, "kept");
    {
        const testenv::ReadDenied denied(path);
        EXPECT_THROW(Files::read(path, 64), NilObjectException);
        EXPECT_THROW(Files::writeAtomically(path, "lost"), NilObjectException);
    }
    // Once the denial ends, writing is still refused, because no read of the file has succeeded
    // yet.
    EXPECT_THROW(Files::writeAtomically(path, "lost"), NilObjectException);
    EXPECT_EQ(testenv::readBytes(path), "kept");
    EXPECT_EQ(Files::read(path, 64), "kept");
    // The successful read just above lets the file be written again.
    Files::writeAtomically(path, "replaced");
    EXPECT_EQ(testenv::readBytes(path), "replaced");
}
