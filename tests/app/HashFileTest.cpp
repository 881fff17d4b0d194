/*
 * Tests the per-profile check-value file, read and written through g::LoadHash and g::SaveHash.
 * Each value is stored as an empty key element followed by a text node inside root. A missing key
 * reads 0, and saving keeps the order of the pairs. A corrupt file is set aside to a backup with
 * logging, and a message box is shown when the corruption is found while saving. Each profile gets
 * its own file. Every test resets the globals, clears the data files and sets the profile to Ann.
 */
#include "app/HashFile.h"
#include "app/g.h"

#include "platform/Folders.h"
#include "platform/MsgBox.h"
#include "tests/support/DataFiles.h"
#include "tests/support/FreshGlobals.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <limits>

namespace {

// Every save writes this declaration at the front of the file.
const QString declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

QString hashPath(const QString& profile)
{
    return Folders::profileFilePath(profile, "hashs.xml");
}

// The default argument is evaluated at each call, so these helpers follow whatever
// g::playerProfile is at the time.
QString fileText(const QString& profile = g::playerProfile)
{
    return QString::fromUtf8(testenv::readBytes(hashPath(profile)));
}

void writeHashFile(const QString& content, const QString& profile = g::playerProfile)
{
    testenv::writeBytes(hashPath(profile), content.toUtf8());
}

class CheckValueFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        testenv::resetGlobals();
        testenv::clearDataFiles();
        g::playerProfile = "Ann";
    }
};

} // namespace

TEST_F(CheckValueFile, WithoutAFileEveryKeyIsZeroAndTheFirstSaveCreatesOnePair)
{
    for (const char* key : {"records", "averages", "achievements"})
        EXPECT_EQ(g::LoadHash(key), 0) << key;
    g::SaveHash("records", -5);
    // The first save writes one pair: an empty records element, then the value -5 as the text
    // after it.
    EXPECT_EQ(fileText(), declaration + "<root><hash><records/>-5</hash></root>");
    EXPECT_EQ(g::LoadHash("records"), -5);
    EXPECT_TRUE(testenv::logMessages().isEmpty());
}

TEST_F(CheckValueFile, NewKeysGoAtTheEndAndKnownKeysChangeInPlace)
{
    g::SaveHash("records", 1);
    g::SaveHash("averages", 2);
    g::SaveHash("records", 3);
    // records keeps its first place with the new value 3, while averages, a new key, goes at the
    // end.
    EXPECT_EQ(fileText(), declaration + "<root><hash><records/>3<averages/>2</hash></root>");
}

TEST_F(CheckValueFile, EveryInt32ReadsBackAsWritten)
{
    // Includes both Int32 extremes, so no value is cut or wrapped on the way through the text.
    for (qint32 value : {0, 1, -1, 123456789, std::numeric_limits<qint32>::max(),
                         std::numeric_limits<qint32>::min()}) {
        g::SaveHash("achievements", value);
        EXPECT_EQ(g::LoadHash("achievements"), value);
    }
}

TEST_F(CheckValueFile, HandEditedFilesKeepTheirPairs)
{
    writeHashFile("<root><hash><records/>7<records/>8<stray/></hash>"
                  "<more><averages/>9<x/>not a number</more>top</root>");
    // When reading, the first pair for a key wins, pairs are found in any container, a value that
    // is not a number reads 0, and a last child with no text after it forms no pair.
    EXPECT_EQ(g::LoadHash("records"), 7) << "the first pair wins";
    EXPECT_EQ(g::LoadHash("averages"), 9) << "found in a second container";
    EXPECT_EQ(g::LoadHash("x"), 0);
    EXPECT_EQ(g::LoadHash("stray"), 0) << "a lone last child is no pair";

    g::SaveHash("records", 4);
    // On saving, every pair moves into one hash element, and each records pair takes the new
    // value. The stray element and the top-level text are dropped.
    EXPECT_EQ(fileText(), declaration + "<root><hash><records/>4<records/>4<averages/>9<x/>not a number"
                                        "</hash></root>");
}

TEST_F(CheckValueFile, AMisplacedTextNodeIsNotCopiedAsAnElement)
{
    writeHashFile("<root><hash>stray<x/><records/>5</hash></root>");
    g::SaveHash("averages", 6);
    // Children are read two at a time, as key then value. Here the text stray takes a key slot, so
    // x falls into its value slot, and the pair is left out.
    EXPECT_EQ(fileText(), declaration + "<root><hash><records/>5<averages/>6</hash></root>");
    EXPECT_EQ(g::LoadHash("records"), 5);
}

TEST_F(CheckValueFile, AValueWithoutTextIsRewrittenAsZeroSoEveryLaterPairKeepsItsPlace)
{
    writeHashFile("<root><hash><x/><y/><records/>5<z/><![CDATA[]]><averages/>6</hash></root>");
    g::SaveHash("achievements", 9);
    // y sits where x's value belongs, and the CDATA holds no text, so both values are written as
    // 0. This keeps every later pair in its place.
    EXPECT_EQ(fileText(), declaration + "<root><hash><x/>0<records/>5<z/>0<averages/>6<achievements/>9"
                                        "</hash></root>");
    EXPECT_EQ(g::LoadHash("records"), 5);
    EXPECT_EQ(g::LoadHash("averages"), 6);
    EXPECT_EQ(g::LoadHash("achievements"), 9);
}

TEST_F(CheckValueFile, ACorruptFileFoundOnLoadingIsSetAsideQuietly)
{
    writeHashFile("<root><hash><records/>5");
    testenv::writeBytes(hashPath("Ann") + ".backup", "older");
    EXPECT_EQ(g::LoadHash("records"), 0);
    EXPECT_FALSE(QFile::exists(hashPath("Ann")));
    EXPECT_EQ(testenv::readBytes(hashPath("Ann") + ".backup"), "older");
    // The truncated file is deleted when loading. The existing .backup is left alone, and the
    // corrupt bytes go to .backup2.
    EXPECT_EQ(testenv::readBytes(hashPath("Ann") + ".backup2"), "<root><hash><records/>5");
    EXPECT_EQ(testenv::logMessages(),
              QStringList({"An XML exception occured in g.LoadHash(), path " + hashPath("Ann"),
                           "Backing up the hash file to .backup and deleteing the corrupt file."}));
    // Loading logs the problem but shows no message box.
    EXPECT_TRUE(MsgBox::shown().empty());
}

TEST_F(CheckValueFile, ACorruptFileFoundOnSavingIsReplacedByTheValueBeingSaved)
{
    writeHashFile("not xml");
    g::SaveHash("achievements", 77);
    // When saving, the corrupt file is copied to .backup, one message box is shown, and the new
    // file holds the value being saved.
    EXPECT_EQ(testenv::readBytes(hashPath("Ann") + ".backup"), "not xml");
    EXPECT_EQ(testenv::logMessages(),
              QStringList({"An XML exception occured in g.SaveHash(), path " + hashPath("Ann"),
                           "Copied to " + hashPath("Ann") + ".backup"}));
    ASSERT_EQ(MsgBox::shown().size(), 1u);
    EXPECT_EQ(MsgBox::shown()[0].text,
              "It seems the hash file for Ann is corrupt and had to be deleted (after it as backed up).  "
              "Sadly, this renders all records invalid.  Please contact developer for questions.");
    EXPECT_EQ(g::LoadHash("achievements"), 77) << "the data file just written keeps its check value";
}

TEST_F(CheckValueFile, EachProfileHasItsOwnFile)
{
    g::SaveHash("records", 10);
    // A profile name that contains slashes and dots.
    g::playerProfile = "../Bob/x";
    g::SaveHash("records", 20);
    EXPECT_EQ(g::LoadHash("records"), 20);
    // LoadHash can also take a profile name, so each profile's file can be read whichever profile
    // is current.
    EXPECT_EQ(g::LoadHash("records", "../Bob/x"), 20);
    EXPECT_EQ(g::LoadHash("records", "Ann"), 10);
    // Both files sit in the preferences folder, with each profile's slashes written as %2F in its
    // file name.
    EXPECT_EQ(QDir(Folders::preferencesFolder()).entryList(QDir::Files),
              QStringList({"Zandrel..%2FBob%2Fxhashs.xml", "ZandrelAnnhashs.xml"}));
}

TEST_F(CheckValueFile, AFileThatCannotBeWrittenIsLogged)
{
    // A folder at the file's path makes writing fail. This is logged without a message box, and a
    // load then reads 0. The folder is removed at the end so later tests start clean.
    QDir().mkpath(hashPath("Ann"));
    g::SaveHash("records", 1);
    EXPECT_EQ(testenv::logMessages(),
              QStringList({"A Nil object exception occurred in g.SaveHash(), path " + hashPath("Ann")}));
    EXPECT_EQ(g::LoadHash("records"), 0);
    EXPECT_TRUE(MsgBox::shown().empty());
    QDir(hashPath("Ann")).removeRecursively();
}
