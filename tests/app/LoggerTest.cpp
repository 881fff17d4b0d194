/*
 * Tests Logger and parser. Logger appends each message to a log file with a bracketed date frame,
 * and the test support also records each message line. When the log file cannot be opened, or
 * would block on a FIFO, the line is lost quietly. parser splits parsee at its delimiter,
 * numbering items from 1.
 */
#include "app/Logger.h"
#include "app/parser.h"

#include "platform/Text.h"
#include "tests/support/DataFiles.h"
#include "tests/support/Fifo.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

TEST(Logger, AppendsOneFramedLinePerCall)
{
    testenv::clearDataFiles();
    const QDateTime before = QDateTime::currentDateTime();
    Logger log;
    log.Log("first");
    log.Log("");
    log.Log("two\nlines");

    // Splitting at '\n' leaves an empty last item after the final line feed.
    const QStringList lines = QString::fromUtf8(testenv::readBytes(Logger::path())).split('\n');
    ASSERT_EQ(lines.size(), 5) << "four lines and the end after the last line feed";
    const QString frame = "[" + Text::shortDate(before) + " - ";
    EXPECT_TRUE(lines[0].startsWith(frame)) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].endsWith("] first"));
    EXPECT_TRUE(lines[1].endsWith("] ")) << "an empty message leaves the frame alone";
    EXPECT_TRUE(lines[2].endsWith("] two"));
    // Only a message's first line gets the frame; the following lines are written as they stand.
    EXPECT_EQ(lines[3], "lines");
    EXPECT_EQ(lines[4], "");
    EXPECT_EQ(testenv::logMessages(), QStringList({"first", "", "two", "lines"}));
}

TEST(Logger, ALogThatCannotBeOpenedLosesTheLineQuietly)
{
    testenv::clearDataFiles();
    // A folder at the log's path, so the file cannot be opened.
    QDir().mkpath(Logger::path());  // a folder where the file should be
    Logger().Log("lost");
    EXPECT_TRUE(QFileInfo(Logger::path()).isDir());
    QDir(Logger::path()).removeRecursively();
}

// Opening a FIFO to write waits until something reads it, which would stop the program
// at its first log line.
TEST(Logger, AFifoInPlaceOfTheLogLosesTheLineWithoutWaiting)
{
    testenv::clearDataFiles();
    QFile::remove(Logger::path());
    {
        const testenv::Fifo fifo(Logger::path());
        Logger().Log("lost");
        // The FIFO was never opened in the way that would have waited for a reader.
        EXPECT_FALSE(fifo.released()) << "opened the way that waits for a reader";
        EXPECT_TRUE(testenv::isFifo(Logger::path()));
    }
    Logger().Log("kept");
    // Once the FIFO is gone, logging works again, and the lost line never reached the recorded
    // messages.
    EXPECT_EQ(testenv::logMessages(), QStringList({"kept"}));
}

TEST(parser, SplitsAtTheDelimiterCountingFromOne)
{
    const struct {
        const char* text;
        int count;
        QStringList items;  // items 1, 2, 3
    } cases[] = {
        {"12.5", 2, {"12", "5", ""}},
        {"12", 1, {"12", "", ""}},
        {"", 1, {"", "", ""}},
        {"1.", 2, {"1", "", ""}},
        {".5", 2, {"", "5", ""}},
        {"a..b", 3, {"a", "", "b"}},
    };
    for (const auto& c : cases) {
        parser p;
        p.delimiter = ".";
        p.parsee = c.text;
        EXPECT_EQ(p.itemCount(), c.count) << c.text;
        for (int n = 1; n <= 3; ++n)
            EXPECT_EQ(p.getItem(n), c.items[n - 1]) << c.text << " item " << n;
    }
}

TEST(parser, BelowOneGivesTheLastItemAndRunsOfDelimitersCollapse)
{
    parser p;
    p.delimiter = ".";
    p.parsee = "a..b...c";
    // Item 0, or any index below 1, gives the last item.
    EXPECT_EQ(p.getItem(0), "c");
    EXPECT_EQ(p.getItem(-3), "c");
    p.removeConsecutiveDelimiters();
    // Runs of the delimiter shrink to one, and the delimiter itself is left unchanged.
    EXPECT_EQ(p.parsee, "a.b.c");
    EXPECT_EQ(p.delimiter, ".");
}
