/*
 * Tests how StandingsConnection loads and writes the averages file, which holds 36 keys built from
 * rules, strength, side and kind letters, each with a value element and a Count element, giving 72
 * children under the root in a fixed order. Each test prepares the fixture's data folder and loads
 * through loaded(). It then changes fields, calls writeAverages, and checks the written elements,
 * the check value stored under "averages", the log and any message box. The load must come first,
 * since it decides okToWriteAverages, and a wrongly sized or broken file is only set aside by the
 * write that follows.
 */
#include "app/HashFile.h"
#include "records/StandingsConnection.h"

#include "app/CheckValue.h"
#include "platform/MsgBox.h"
#include "tests/records/RecordsFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The 72 element names in file order, built from the ordering rule.
QStringList fileOrder()
{
    QStringList names;
    // Nested loops give 2*3*2*3 = 36 keys with the kind letter varying fastest, so the list starts
    // dnph, dnphCount, dnpp and ends cgoc, cgocCount.
    for (QChar rules : QString("dc"))
        for (QChar strength : QString("neg"))
            for (QChar side : QString("po"))
                for (QChar kind : QString("hpc")) {
                    const QString key = QString(rules) + strength + side + kind;
                    names << key << key + "Count";
                }
    return names;
}

// Every average element with the value i + 1 at position i, in the given order.
QString numberedElements(const QStringList& names)
{
    QString text;
    for (const QString& name : names)
        text += QString("<%1>%2</%1>").arg(name).arg(fileOrder().indexOf(name) + 1);
    return text;
}

// The fields and okToWriteAverages reflect whatever lies at the averages path when this is called.
StandingsConnection loaded()
{
    StandingsConnection s;
    s.loadAverages();
    return s;
}

} // namespace

TEST_F(RecordsTest, AFirstUpdateWritesAllSeventyTwoFigures)
{
    StandingsConnection s = loaded();
    // Before any file has been written, the load already allows writing.
    EXPECT_TRUE(s.okToWriteAverages);
    s.ii_deph += 17;
    s.ii_dephCount += 1;
    s.writeAverages();

    QStringList expected;
    for (const QString& name : fileOrder())
        expected.append(name + "=" + (name == "deph" ? "17" : name == "dephCount" ? "1" : "0"));
    EXPECT_EQ(elements("Averages.xml"), expected);
    // The stored check value must match checkValue of the exact text written.
    EXPECT_EQ(g::LoadHash("averages"), checkValue(QString::fromUtf8(testenv::readBytes(path("Averages.xml")))));
    EXPECT_TRUE(testenv::logMessages().isEmpty());
}

TEST_F(RecordsTest, EveryAverageFieldHasItsElement)
{
    EXPECT_EQ(StandingsConnection::averageKeys().size(), 36);
    StandingsConnection s;
    for (const QString& name : fileOrder())
        s.average(name) = fileOrder().indexOf(name) + 1;
    s.okToWriteAverages = true;
    s.writeAverages();
    // cgocCount is the last of the 72 names and dnopCount the tenth, so they hold 72 and 10.
    EXPECT_EQ(s.ii_cgocCount, 72);
    EXPECT_EQ(s.ii_dnopCount, 10);
    // A key that breaks the ordering rule, here with kind x, throws instead of reaching a field.
    EXPECT_THROW(s.average("dnpx"), std::invalid_argument);
    const StandingsConnection back = loaded();
    for (const QString& name : fileOrder())
        EXPECT_EQ(StandingsConnection(back).average(name), fileOrder().indexOf(name) + 1) << name.toStdString();
}

TEST_F(RecordsTest, AFileReadAndWrittenBackUnchangedKeepsItsTextAndCheckValue)
{
    StandingsConnection first = loaded();
    first.ii_cgoc = -7;
    first.ii_cgocCount = 3;
    first.writeAverages();
    const QByteArray text = testenv::readBytes(path("Averages.xml"));
    const qint32 value = g::LoadHash("averages");
    EXPECT_EQ(value, checkValue(QString::fromUtf8(text)));

    // A second connection loads the file and writes it back unchanged; neither the bytes nor the
    // check value may move.
    loaded().writeAverages();
    EXPECT_EQ(testenv::readBytes(path("Averages.xml")), text);
    EXPECT_EQ(g::LoadHash("averages"), value);
}

TEST_F(RecordsTest, ElementsInAnyOrderAreReadAndWrittenBackInFileOrder)
{
    QStringList reversed = fileOrder();
    std::reverse(reversed.begin(), reversed.end());
    // Reversed, the file starts with cgocCount and ends with dnph.
    writeFile("Averages.xml", numberedElements(reversed));
    StandingsConnection s = loaded();
    EXPECT_TRUE(s.okToWriteAverages);
    EXPECT_EQ(s.ii_dnph, 1);
    EXPECT_EQ(s.ii_cgocCount, 72);
    s.writeAverages();
    const QString text = QString::fromUtf8(testenv::readBytes(path("Averages.xml")));
    // Only the text from <root> on is compared, and it must be back in file order.
    EXPECT_TRUE(text.endsWith("<root>" + numberedElements(fileOrder()) + "</root>"));
}

// A file of another size is read as it stands, and loading it changes nothing. The
// update that follows sets it aside as damaged and starts a fresh file with its own
// score, rather than dropping every later score for good.
TEST_F(RecordsTest, AFileOfAnotherSizeIsReadAndItsUpdateStartsAFreshFile)
{
    // The logged itemCount is one less than the child count, so 70 children log 69 and an empty
    // root logs -1; dnph reads 1 wherever the first name is present.
    const struct {
        QStringList names;
        const char* itemCount;
        const char* children;
        qint32 dnph;
    } cases[] = {
        {fileOrder().mid(0, 70), "69", "70", 1},
        {{}, "-1", "0", 0},
        {fileOrder() << "extra", "72", "73", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.itemCount);
        testenv::clearDataFiles();
        writeFile("Averages.xml", numberedElements(c.names));
        // With .backup taken, the damaged copy must go to .backup2.
        testenv::writeBytes(path("Averages.xml") + ".backup", "older");
        const QByteArray damaged = testenv::readBytes(path("Averages.xml"));
        StandingsConnection s = loaded();
        // A wrong size is only logged on load: values are still read, writing is refused and the
        // file is left as it was.
        EXPECT_FALSE(s.okToWriteAverages);
        EXPECT_EQ(s.ii_dnph, c.dnph);
        EXPECT_EQ(testenv::readBytes(path("Averages.xml")), damaged);
        EXPECT_TRUE(MsgBox::shown().empty());
        const QString unexpected = QString("Loading averages....unexpected itemCount = ") + c.itemCount;
        EXPECT_EQ(testenv::logMessages(), QStringList({unexpected}));

        s.ii_deop += 6;
        s.ii_deopCount += 1;
        // This write backs up the damaged file, reports it once and writes a fresh one.
        s.writeAverages();
        EXPECT_EQ(testenv::readBytes(path("Averages.xml") + ".backup"), "older");
        EXPECT_EQ(testenv::readBytes(path("Averages.xml") + ".backup2"), damaged);
        EXPECT_EQ(testenv::logMessages(),
                  QStringList({unexpected,
                               QString("The averages file has ") + c.children
                                   + " children under its root instead of 72, path " + path("Averages.xml"),
                               "The averages file is corrupt and had to be deleted.  "}));
        ASSERT_EQ(MsgBox::shown().size(), 1u);
        EXPECT_EQ(MsgBox::shown()[0].text,
                  "It seems the averages file is corrupt and had to be deleted (after being backed up).");
        // The fresh file holds only this update; figures read from the damaged file, such as deop
        // 21 in the first and third cases, are not carried over.
        QStringList fresh;
        for (const QString& name : fileOrder())
            fresh.append(name + "=" + (name == "deop" ? "6" : name == "deopCount" ? "1" : "0"));
        EXPECT_EQ(elements("Averages.xml"), fresh);
        EXPECT_EQ(g::LoadHash("averages"), checkValue(QString::fromUtf8(testenv::readBytes(path("Averages.xml")))));
        // Once the fresh file exists, the next load allows writing again.
        EXPECT_TRUE(loaded().okToWriteAverages);
    }
}

// Where no copy of such a file can be made, the file stays as it is.
TEST_F(RecordsTest, AFileOfAnotherSizeThatCannotBeCopiedStays)
{
    writeFile("Averages.xml", numberedElements(fileOrder().mid(0, 70)));
    const QByteArray kept = testenv::readBytes(path("Averages.xml"));
    for (const char* copy : {".backup", ".backup2", ".backup3", ".backup4"})
        testenv::writeBytes(path("Averages.xml") + copy, "older");
    // With .backup to .backup4 taken and .backup5 a non-empty folder, no backup slot is usable.
    QDir().mkpath(path("Averages.xml") + ".backup5/inside");
    StandingsConnection s = loaded();
    s.ii_dnph += 5;
    s.writeAverages();
    EXPECT_EQ(testenv::readBytes(path("Averages.xml")), kept);
    EXPECT_TRUE(QFileInfo(path("Averages.xml") + ".backup5/inside").isDir());
    // The write is refused with just this log line, so the damaged file stays.
    EXPECT_EQ(testenv::logMessages().last(), "OK not given to write averages.");
}

// A folder is no averages file that could be damaged: whatever put it there keeps it,
// with the older backup, and the player learns that averages are not being kept.
TEST_F(RecordsTest, AFolderInPlaceOfTheAveragesFileStaysAndThePlayerIsToldOnce)
{
    QDir().mkpath(path("Averages.xml") + "/inside");
    testenv::writeBytes(path("Averages.xml") + ".backup", "older");
    // Two rounds of load and write: both are logged, but the message box appears only once.
    for (int update = 0; update < 2; ++update) {
        StandingsConnection s = loaded();
        s.ii_dnph += 5;
        s.writeAverages();
    }
    EXPECT_TRUE(QFileInfo(path("Averages.xml") + "/inside").isDir());
    EXPECT_EQ(testenv::readBytes(path("Averages.xml") + ".backup"), "older");
    ASSERT_EQ(MsgBox::shown().size(), 1u);
    EXPECT_EQ(MsgBox::shown()[0].text,
              "Your game results could not be saved in the file " + path("Averages.xml")
                  + " (Is a directory).  You can play on, but results are not kept while the file "
                    "cannot be written.");
    // Reading a folder fails as a Nil object exception, and each write is then refused.
    EXPECT_EQ(testenv::logMessages(),
              QStringList({"A Nil object exception occurred in sc.LoadAverages(), path " + path("Averages.xml"),
                           "OK not given to write averages.",
                           "A Nil object exception occurred in sc.LoadAverages(), path " + path("Averages.xml"),
                           "OK not given to write averages."}));
}

TEST_F(RecordsTest, SeventyTwoChildrenAllowWritingWhateverTheirNames)
{
    QStringList names = fileOrder();
    // Index 3 held dnppCount and index 10 dnoc, so neither has an element; stray is given 99
    // because numberedElements would give it 0.
    names[3] = "stray";
    names[10] = "dnph";  // a second dnph: the later one wins
    writeFile("Averages.xml", numberedElements(names).replace("<stray>0</stray>", "<stray>99</stray>"));
    StandingsConnection s = loaded();
    EXPECT_TRUE(s.okToWriteAverages);
    EXPECT_EQ(s.ii_dnph, 1);
    // A missing name reads as 0 and an unknown one is ignored, yet 72 children still pass the size
    // check.
    EXPECT_EQ(s.ii_dnppCount, 0);
    s.writeAverages();
    const QStringList written = elements("Averages.xml");
    // Writing follows fileOrder rather than the names read, so position 3 is dnppCount again.
    EXPECT_EQ(written[3], "dnppCount=0");
    EXPECT_EQ(written.size(), 72);
    EXPECT_FALSE(written.join(",").contains("stray"));
}

TEST_F(RecordsTest, AnAverageWithoutAValueReadsAsZeroAndTheRestIsKept)
{
    // dnpp is third in file order, hence the value 3 it replaces.
    writeFile("Averages.xml", numberedElements(fileOrder()).replace("<dnpp>3</dnpp>", "<dnpp/>"));
    StandingsConnection s = loaded();
    EXPECT_TRUE(s.okToWriteAverages);
    EXPECT_EQ(s.ii_dnpp, 0);
    EXPECT_EQ(s.ii_cgocCount, 72);
    // The empty element logs one Nil object exception but does not block writing.
    EXPECT_EQ(testenv::logMessages(),
              QStringList({"A Nil object exception occurred in sc.LoadAverages(), path " + path("Averages.xml")}));
    s.writeAverages();
    EXPECT_EQ(elements("Averages.xml").last(), "cgocCount=72");
}

TEST_F(RecordsTest, ACorruptAveragesFileIsSetAsideAndStartsAgainFromZero)
{
    // The root is never closed, so the XML parse fails before any size check.
    testenv::writeBytes(path("Averages.xml"), "<root><dnph>3</dnph>");
    testenv::writeBytes(path("Averages.xml") + ".backup", "older");
    StandingsConnection s = loaded();
    EXPECT_FALSE(s.okToWriteAverages);
    s.writeAverages();
    // Unlike a wrongly sized file, broken XML is deleted after its backup, and no new file is
    // written in the same call.
    EXPECT_FALSE(QFile::exists(path("Averages.xml")));
    EXPECT_EQ(testenv::readBytes(path("Averages.xml") + ".backup"), "older");
    EXPECT_EQ(testenv::readBytes(path("Averages.xml") + ".backup2"), "<root><dnph>3</dnph>");
    EXPECT_EQ(testenv::logMessages(),
              QStringList({"An XML exception occured in sc.LoadAverage(), path " + path("Averages.xml"),
                           "The averages file is corrupt and had to be deleted.  ",
                           "OK not given to write averages."}));
    ASSERT_EQ(MsgBox::shown().size(), 1u);
    EXPECT_EQ(MsgBox::shown()[0].text,
              "It seems the averages file is corrupt and had to be deleted (after being backed up).");

    // With the file gone, the next load allows writing and starts from zero.
    StandingsConnection next = loaded();
    EXPECT_TRUE(next.okToWriteAverages);
    next.ii_dnph = 4;
    next.writeAverages();
    EXPECT_EQ(elements("Averages.xml").first(), "dnph=4");
}

TEST(AverageKey, NamesRulesStrengthSideAndKindHoldingTheStrengthInRange)
{
    struct Case { bool defaultRules; int strength; char side, kind; const char* key; };
    // Strength -1 gives n and 7 gives g, so values outside 0 to 2 take the nearest letter; false
    // rules give c and true rules d.
    const Case cases[] = {{true, 0, 'p', 'h', "dnph"}, {false, 2, 'o', 'c', "cgoc"},
                          {true, 1, 'o', 'p', "deop"}, {false, -1, 'p', 'c', "cnpc"}, {true, 7, 'p', 'p', "dgpp"}};
    for (const Case& c : cases) {
        const QString key = StandingsConnection::averageKey(c.defaultRules, c.strength, QChar(c.side), QChar(c.kind));
        EXPECT_EQ(key, c.key);
        StandingsConnection s;
        s.average(key) = 3;
        s.averageCount(key) = 4;
        // averageCount(key) and average(key + "Count") reach the same field.
        EXPECT_EQ(s.average(key + "Count"), 4) << c.key;
    }
}
