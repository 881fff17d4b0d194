/*
 * Checks how StandingsConnection keeps the profile's Record.xml. The tests cover which figures a
 * game result changes under the rules and strength in force, how streaks and last-ten lists
 * evolve, and how hand-edited, corrupt or extreme files are read and written back. Each game goes
 * through a fresh store that loads the file and then writes one result. Figures are checked either
 * as element strings through the fixture or by loading again. The written file holds the figures
 * in a fixed order, followed by the three last-ten lists.
 */
#include "app/HashFile.h"
#include "records/StandingsConnection.h"

#include "app/CheckValue.h"
#include "platform/MsgBox.h"
#include "tests/records/RecordsFixture.h"

#include <QDir>
#include <QFile>

namespace {

// The order of the 33 figures as written in Record.xml, before the novice, expert and godlike
// last-ten lists.
const QStringList figureNames = {
    "defaultNoviceTotal", "defaultExpertTotal", "defaultGodlikeTotal", "customNoviceTotal",
    "customExpertTotal", "customGodlikeTotal", "defaultNoviceWins", "defaultExpertWins",
    "defaultGodlikeWins", "customNoviceWins", "customExpertWins", "customGodlikeWins",
    "noviceCurrentStreak", "noviceMaxWinningStreak", "noviceMaxLosingStreak", "expertCurrentStreak",
    "expertMaxWinningStreak", "expertMaxLosingStreak", "godlikeCurrentStreak",
    "godlikeMaxWinningStreak", "godlikeMaxLosingStreak", "dnSkunked", "deSkunked", "dgSkunked",
    "cnSkunked", "ceSkunked", "cgSkunked", "dnSkunks", "deSkunks", "dgSkunks", "cnSkunks",
    "ceSkunks", "cgSkunks"};

// One game through a fresh store, as a game end records it.
StandingsConnection play(qint32 result)
{
    // loadRecords comes before writeRecord so the result adds to the figures already on file.
    StandingsConnection s;
    s.loadRecords();
    s.writeRecord(result);
    return s;
}

StandingsConnection loaded()
{
    StandingsConnection s;
    s.loadRecords();
    return s;
}

} // namespace

TEST_F(RecordsTest, AFirstGameLostByASkunkStartsTheFile)
{
    // At the fixture's strength and standard rules, a loss by a skunk (-2) counts one default
    // expert game with no win and one deSkunks. It starts the expert losing streak at -1, kept
    // negative. The list holds an empty expertGame0 element followed by the result as text.
    play(-2);
    QStringList expected;
    for (const QString& name : figureNames) {
        const bool one = name == "defaultExpertTotal" || name == "deSkunks";
        const bool minusOne = name == "expertCurrentStreak" || name == "expertMaxLosingStreak";
        expected.append(name + "=" + (one ? "1" : minusOne ? "-1" : "0"));
    }
    expected << "noviceLast10=" << "expertLast10=<expertGame0>-2" << "godlikeLast10=";
    EXPECT_EQ(elements("Record.xml"), expected);
    // The stored "records" hash must equal the check value of the file's full text as written.
    EXPECT_EQ(g::LoadHash("records"), checkValue(QString::fromUtf8(testenv::readBytes(path("Record.xml")))));
    EXPECT_TRUE(testenv::logMessages().isEmpty());
    EXPECT_TRUE(MsgBox::shown().empty());
}

TEST_F(RecordsTest, StreaksFollowTheRunsOfResults)
{
    // Streaks ignore the size of a result, so ±2 counts like ±1. In the first case, three losses
    // make the longest losing run -3, and the final win sets the current streak to 1, which is
    // also the longest winning run.
    const struct {
        std::vector<qint32> results;
        qint32 current, longestWinning, longestLosing;
    } cases[] = {
        {{-1, -2, -1, 1}, 1, 1, -3},
        {{1, 1, 2, 1, 1, -1}, -1, 5, -1},
        {{1, 1, -1, 1, 1, 1}, 3, 3, -1},
        {{-1, 1, -1, -1}, -2, 1, -2},
    };
    for (const auto& c : cases) {
        // Files are cleared between cases so each sequence starts from nothing.
        testenv::clearDataFiles();
        for (qint32 r : c.results)
            play(r);
        const StandingsConnection s = loaded();
        EXPECT_EQ(s.ii_expertCurrentStreak, c.current);
        EXPECT_EQ(s.ii_expertMaxWinningStreak, c.longestWinning);
        EXPECT_EQ(s.ii_expertMaxLosingStreak, c.longestLosing);
        EXPECT_EQ(s.ii_noviceCurrentStreak, 0);
    }
}

TEST_F(RecordsTest, GamesCountUnderTheRulesAndStrengthInForce)
{
    g::computerAbility = g::strengthNovice;
    play(2);
    play(1);
    // cardSwap moves the later games to custom rules, and with God strength they land in the
    // customGodlike figures. A result of 2 adds to the Skunked figure of its rules and strength
    // and -2 to the Skunks figure, as dnSkunked and cgSkunks show.
    g::cardSwap = true;
    g::computerAbility = g::strengthGod;
    play(-2);
    play(-1);
    const StandingsConnection s = loaded();
    EXPECT_EQ(s.ii_defaultNoviceTotal, 2);
    EXPECT_EQ(s.ii_defaultNoviceWins, 2);
    EXPECT_EQ(s.ii_dnSkunked, 1);
    EXPECT_EQ(s.ii_dnSkunks, 0);
    EXPECT_EQ(s.ii_customGodlikeTotal, 2);
    EXPECT_EQ(s.ii_customGodlikeWins, 0);
    EXPECT_EQ(s.ii_cgSkunks, 1);
    EXPECT_EQ(s.ii_cgSkunked, 0);
    EXPECT_EQ(s.ii_noviceLast10, (std::vector<qint32>{2, 1}));
    EXPECT_EQ(s.ii_godlikeLast10, (std::vector<qint32>{-2, -1}));
    EXPECT_EQ(s.ii_godlikeMaxLosingStreak, -2);
}

TEST_F(RecordsTest, AnUnknownStrengthChangesNoFigureButStillWritesTheFile)
{
    // 3 is none of the named strengths. Every figure stays 0 and every list empty, yet the file is
    // still written.
    g::computerAbility = 3;
    play(1);
    for (const QString& e : elements("Record.xml"))
        EXPECT_TRUE(e.endsWith("=0") || e.endsWith("=")) << e.toStdString();
}

TEST_F(RecordsTest, TheEleventhGameDropsTheOldestOfItsStrengthOnly)
{
    g::computerAbility = g::strengthNovice;
    play(2);
    g::computerAbility = g::strengthProfessor;
    // Eleven expert results are played. The list keeps the last ten, so the first 2 is dropped,
    // while the novice list keeps its lone entry.
    for (qint32 r : {2, -1, 1, 1, 1, 1, 1, 1, 1, 1, -2})
        play(r);
    const StandingsConnection s = loaded();
    EXPECT_EQ(s.ii_expertLast10, (std::vector<qint32>{-1, 1, 1, 1, 1, 1, 1, 1, 1, -2}));
    EXPECT_EQ(s.ii_noviceLast10, (std::vector<qint32>{2}));
}

TEST_F(RecordsTest, LongListsFromAHandEditedFileKeepTheirLengthAndNumbering)
{
    QString entries;
    for (int k = 0; k < 200; ++k)
        entries += QString("<godlikeGame%1/>1").arg(k);
    // Two hundred entries from a hand edit stay two hundred after a game. The new result stands
    // last, numbered godlikeGame199.
    writeFile("Record.xml", "<godlikeLast10>" + entries + "</godlikeLast10>");
    g::computerAbility = g::strengthGod;
    play(-1);
    const StandingsConnection s = loaded();
    ASSERT_EQ(s.ii_godlikeLast10.size(), 200u);
    EXPECT_EQ(s.ii_godlikeLast10.back(), -1);
    EXPECT_TRUE(elements("Record.xml").last().endsWith("<godlikeGame199>-1"));
}

TEST_F(RecordsTest, AReadAndWriteKeepsEveryFigureAndAddsTheGame)
{
    for (qint32 r : {1, -2, 2, 2, -1})
        play(r);
    g::computerAbility = g::strengthNovice;
    g::pegFlushes = true;
    play(2);
    const QStringList before = elements("Record.xml");
    StandingsConnection s = loaded();
    g::computerAbility = g::strengthProfessor;
    g::pegFlushes = false;
    // Writing one more expert win after a load changes four elements. The total goes from 5 to 6
    // and the wins from 3 to 4 (the earlier 1, 2, 2). The current streak goes from -1 to 1, and
    // the expert list grows to six entries.
    s.writeRecord(1);
    QStringList after = elements("Record.xml");
    ASSERT_EQ(after.size(), 36);
    QStringList changed;
    for (int i = 0; i < 36; ++i) {
        if (after[i] != before[i])
            changed.append(after[i]);
    }
    EXPECT_EQ(changed, QStringList({"defaultExpertTotal=6", "defaultExpertWins=4", "expertCurrentStreak=1",
                                    "expertLast10=<expertGame0>1<expertGame1>-2<expertGame2>2<expertGame3>2"
                                    "<expertGame4>-1<expertGame5>1"}));
}

TEST_F(RecordsTest, HandEditedFilesReadByName)
{
    writeFile("Record.xml", "<extra>5</extra><expertCurrentStreak>4</expertCurrentStreak>"
                            "<defaultExpertTotal>abc</defaultExpertTotal><defaultExpertWins></defaultExpertWins>"
                            "<expertLast10><a/>1<b/>0<c/>x<d/>-2</expertLast10><expertLast10>2</expertLast10>"
                            "<deSkunked>3</deSkunked><deSkunked>7</deSkunked><godlikeMaxLosingStreak>-9"
                            "</godlikeMaxLosingStreak>");
    const StandingsConnection s = loaded();
    // A non-numeric or empty scalar reads as 0, and a duplicate scalar keeps the last value. List
    // entries are taken from the text after each child, whatever the child's name. Entries of 0 or
    // non-numeric text are dropped, and a second list appends, so 1, 0, x, -2 and then 2 give {1,
    // -2, 2}.
    EXPECT_EQ(s.ii_expertCurrentStreak, 4);
    EXPECT_EQ(s.ii_defaultExpertTotal, 0);
    EXPECT_EQ(s.ii_defaultExpertWins, 0);
    EXPECT_EQ(s.ii_expertLast10, (std::vector<qint32>{1, -2, 2}));
    EXPECT_EQ(s.ii_deSkunked, 7);
    EXPECT_EQ(s.ii_godlikeMaxLosingStreak, -9) << "reading goes on past an element without a value";
    // A single message is logged for the whole file.
    EXPECT_EQ(testenv::logMessages(),
              QStringList({"A Nil object exception occurred in sc.LoadRecords(), path " + path("Record.xml")}));

    // The copy allows writing from a const store. The unknown element is dropped and the full 36
    // elements are written.
    StandingsConnection(s).writeRecord(1);
    const QStringList written = elements("Record.xml");
    EXPECT_EQ(written.size(), 36);
    EXPECT_TRUE(written.contains("godlikeMaxLosingStreak=-9"));
    EXPECT_FALSE(written.join(",").contains("extra"));
}

TEST_F(RecordsTest, ACorruptFileIsSetAsideAndTheNextGameStartsAfresh)
{
    // The root is never closed, so the file cannot be parsed.
    testenv::writeBytes(path("Record.xml"), "<root><defaultExpertTotal>9</defaultExpertTotal>");
    testenv::writeBytes(path("Record.xml") + ".backup", "older");
    StandingsConnection s;
    s.loadRecords();
    EXPECT_FALSE(QFile::exists(path("Record.xml")));
    // With a .backup already present, the corrupt file goes to .backup2 and the older backup is
    // kept. The file itself is removed.
    EXPECT_EQ(testenv::readBytes(path("Record.xml") + ".backup"), "older");
    EXPECT_EQ(testenv::readBytes(path("Record.xml") + ".backup2"),
              "<root><defaultExpertTotal>9</defaultExpertTotal>");
    EXPECT_EQ(testenv::logMessages(),
              QStringList({"An XML exception occured in sc.LoadRecords(), path " + path("Record.xml"),
                           "The records file is corrupt and had to be deleted.  "}));
    ASSERT_EQ(MsgBox::shown().size(), 1u);
    EXPECT_EQ(MsgBox::shown()[0].text,
              "It seems the records file is corrupt and had to be deleted (after being backed up).");
    s.writeRecord(1);
    // The next game starts from no file, so the 9 read before the damage is gone and the total is
    // 1.
    EXPECT_EQ(loaded().ii_defaultExpertTotal, 1);
}

TEST_F(RecordsTest, ProfileNamesStayInsideThePreferencesFolder)
{
    g::playerProfile = "../../escape";
    play(1);
    // The slashes of the profile name are percent-encoded into the file name. The file lands in
    // the preferences folder itself and nothing above it is created.
    EXPECT_TRUE(QFile::exists(Folders::preferencesFolder() + "/Zandrel..%2F..%2FescapeRecord.xml"));
    EXPECT_EQ(loaded().ii_defaultExpertWins, 1);
    EXPECT_FALSE(QFile::exists(Folders::preferencesFolder() + "/../../escapeRecord.xml"));
}

TEST_F(RecordsTest, FiguresAtTheirLimitDoNotWrap)
{
    writeFile("Record.xml", "<defaultExpertTotal>2147483647</defaultExpertTotal>"
                            "<expertCurrentStreak>2147483647</expertCurrentStreak>");
    // A win at the limit leaves the total and current streak at the maximum, and the longest
    // winning streak follows the current one up to it.
    const StandingsConnection s = play(1);
    EXPECT_EQ(s.ii_defaultExpertTotal, 2147483647);
    EXPECT_EQ(s.ii_expertCurrentStreak, 2147483647);
    EXPECT_EQ(s.ii_expertMaxWinningStreak, 2147483647);
}
