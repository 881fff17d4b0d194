/*
 * Drives the record window w_record against files written into a clean preferences folder and
 * checks the text of its named labels. Constructing the window reads the current profile's records
 * and averages files. Figures written afterwards, or a change of profile, show only after
 * RefreshStats reads them again. Averages files are generated from StandingsConnection's own key
 * list, so their layout follows the store. TearDown closes any window still alive and clears the
 * shared open flag before the next test.
 */
#include "records/w_record.h"

#include "app/HashFile.h"
#include "platform/MsgBox.h"
#include "platform/StaticText.h"
#include "records/StandingsConnection.h"
#include "tests/records/RecordsFixture.h"
#include "tests/support/WholeText.h"

#include <QDir>
#include <QPointer>
#include <QTest>

namespace {

class RecordWindowTest : public RecordsTest {
protected:
    void TearDown() override
    {
        // The QPointer is null once the window has been deleted, so only a window that still
        // exists is closed.
        if (window)
            window->close();
        g::statsWindowOpen = false;
    }

    QString text(const QString& name) const
    {
        StaticText* label = window->label(name);
        // A missing label is recorded as a failure but yields an empty string, so the rest of the
        // test still runs.
        EXPECT_NE(label, nullptr) << name.toStdString();
        return label ? label->text() : QString();
    }

    QPointer<w_record> window;
};

// A records file as a profile with a history would have it: default games against
// Novice Nelly, custom ones against God, a skunk each way and last-ten lists (each
// result stands after an empty element that numbers it, as the store writes them).
const char* recordsFile =
    "<defaultNoviceTotal>4</defaultNoviceTotal><defaultNoviceWins>3</defaultNoviceWins>"
    "<customNoviceTotal>1</customNoviceTotal><customNoviceWins>0</customNoviceWins>"
    "<defaultExpertTotal>1</defaultExpertTotal><defaultExpertWins>1</defaultExpertWins>"
    "<customGodlikeTotal>3</customGodlikeTotal><customGodlikeWins>1</customGodlikeWins>"
    "<noviceCurrentStreak>-1</noviceCurrentStreak><noviceMaxWinningStreak>3</noviceMaxWinningStreak>"
    "<noviceMaxLosingStreak>-1</noviceMaxLosingStreak><expertCurrentStreak>1</expertCurrentStreak>"
    "<expertMaxWinningStreak>1</expertMaxWinningStreak><godlikeCurrentStreak>-2</godlikeCurrentStreak>"
    "<godlikeMaxWinningStreak>1</godlikeMaxWinningStreak><godlikeMaxLosingStreak>-2</godlikeMaxLosingStreak>"
    "<dnSkunked>2</dnSkunked><cnSkunks>1</cnSkunks><cgSkunks>1</cgSkunks><cgSkunked>1</cgSkunked>"
    "<noviceLast10><noviceGame0/>2<noviceGame1/>1<noviceGame2/>2<noviceGame3/>-1"
    "<noviceGame4/>-2</noviceLast10>"
    "<expertLast10><expertGame0/>1</expertLast10>"
    "<godlikeLast10><godlikeGame0/>1<godlikeGame1/>-2<godlikeGame2/>-1</godlikeLast10>";

// Every file of the preferences folder, as its name, "=" and its bytes.
QStringList folderContents()
{
    QStringList files;
    const QDir folder(Folders::preferencesFolder());
    // Hidden files are listed too and names come sorted. Two snapshots compare equal only if no
    // file was added, removed or changed.
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden, QDir::Name))
        files.append(name + "=" + QString::fromUtf8(testenv::readBytes(folder.filePath(name))));
    return files;
}

QString averagesFile(const std::map<QString, std::pair<int, int>>& figures)
{
    QString children;
    // Each key, in the store's order, gets a sum element and a matching Count element; {"dnph",
    // {10, 3}} gives "<dnph>10</dnph><dnphCount>3</dnphCount>". Keys not in figures get 0 and 0,
    // so their average shows as "N/A".
    for (const QString& key : StandingsConnection::averageKeys()) {
        const auto found = figures.find(key);
        const auto [sum, count] = found == figures.end() ? std::pair{0, 0} : found->second;
        children += QString("<%1>%2</%1><%1Count>%3</%1Count>").arg(key).arg(sum).arg(count);
    }
    return children;
}

} // namespace

TEST_F(RecordWindowTest, AProfileWithoutFilesShowsItsNameAndZeroFigures)
{
    // Markup in the name must show as typed, so the header text equals the raw string.
    g::playerProfile = "Bea <b>";
    window = new w_record;
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Cribbage Record");
    EXPECT_EQ(window->size(), QSize(881, 406));
    EXPECT_EQ(window->findChildren<QLabel*>().size(), 101);
    EXPECT_EQ(text("st_playerHeader"), "Bea <b>");
    EXPECT_EQ(text("st_opponentHeader"), "Opponent");
    for (const char* name : {"st_defaultnovice", "st_customgodlike", "st_expert", "st_all"})
        EXPECT_EQ(text(name), "0 for 0:  N/A") << name;
    // With no averages file every count is zero, so every average label reads "N/A".
    for (const QString& key : StandingsConnection::averageKeys())
        EXPECT_EQ(text("st_" + key), "N/A") << key.toStdString();
    for (const char* name : {"st_dnSkunked", "st_cgSkunks", "st_eSkunked", "st_Skunks",
                             "st_noviceCurrentStreak", "st_godlikeMaxLosingStreak"})
        EXPECT_EQ(text(name), "0") << name;
    for (const char* name : {"st_noviceLast10", "st_expertLast10", "st_godlikeLast10"})
        EXPECT_EQ(text(name), "0-0") << name;
    EXPECT_TRUE(MsgBox::shown().empty());
}

TEST_F(RecordWindowTest, EveryFigureComesFromTheProfilesFiles)
{
    writeFile("Record.xml", recordsFile);
    writeFile("Averages.xml", averagesFile({{"dnph", {10, 3}}, {"cgoc", {12, 4}},
                                             {"depp", {25, 4}}, {"cnop", {47, 6}}}));
    window = new w_record;

    // Combined labels add the files' figures. Novice is 3+0 wins over 4+1 games, "3 for 5", and
    // all is 5 wins over 9 games, 0.556. An average is sum over count, so dnph 10/3 shows 3.33.
    // Skunked sums dnSkunked 2 and cgSkunked 1 to 3. A figure absent from the file, such as
    // expertMaxLosingStreak, shows "0".
    const std::pair<const char*, const char*> expected[] = {
        {"st_playerHeader", "Ann"},
        {"st_defaultnovice", "3 for 4:  0.750"},
        {"st_customnovice", "0 for 1:  0.000"},
        {"st_defaultexpert", "1 for 1:  1.000"},
        {"st_customexpert", "0 for 0:  N/A"},
        {"st_defaultgodlike", "0 for 0:  N/A"},
        {"st_customgodlike", "1 for 3:  0.333"},
        {"st_novice", "3 for 5:  0.600"},
        {"st_expert", "1 for 1:  1.000"},
        {"st_godlike", "1 for 3:  0.333"},
        {"st_all", "5 for 9:  0.556"},
        {"st_dnph", "3.33"},
        {"st_cgoc", "3.00"},
        {"st_depp", "6.25"},
        {"st_cnop", "7.83"},
        {"st_dnoh", "N/A"},
        {"st_dnSkunked", "2"},
        {"st_dnSkunks", "0"},
        {"st_cnSkunks", "1"},
        {"st_cgSkunks", "1"},
        {"st_cgSkunked", "1"},
        {"st_nSkunked", "2"},
        {"st_nSkunks", "1"},
        {"st_eSkunked", "0"},
        {"st_gSkunked", "1"},
        {"st_gSkunks", "1"},
        {"st_Skunked", "3"},
        {"st_Skunks", "2"},
        {"st_noviceCurrentStreak", "L1"},
        {"st_noviceMaxWinningStreak", "W3"},
        {"st_noviceMaxLosingStreak", "L1"},
        {"st_expertCurrentStreak", "W1"},
        {"st_expertMaxLosingStreak", "0"},
        {"st_godlikeCurrentStreak", "L2"},
        {"st_godlikeMaxWinningStreak", "W1"},
        {"st_noviceLast10", "3-2"},
        {"st_expertLast10", "1-0"},
        {"st_godlikeLast10", "1-2"},
    };
    for (const auto& [name, value] : expected)
        EXPECT_EQ(text(name), value) << name;
}

TEST_F(RecordWindowTest, RefreshReadsTheCurrentProfileAgain)
{
    window = new w_record;
    EXPECT_EQ(text("st_defaultexpert"), "0 for 0:  N/A");

    // A game recorded meanwhile shows only after a refresh.
    StandingsConnection store;
    // The store is loaded first so writeRecord adds to the file's figures. At the fixture's
    // strength and rules, the win counts as a default expert game.
    store.loadRecords();
    store.writeRecord(1);
    EXPECT_EQ(text("st_defaultexpert"), "0 for 0:  N/A");
    window->RefreshStats();
    EXPECT_EQ(text("st_defaultexpert"), "1 for 1:  1.000");
    EXPECT_EQ(text("st_expertMaxWinningStreak"), "W1");

    // Another profile: its own name and figures.
    g::playerProfile = "Cy";
    // Changing the profile alone changes nothing on screen. The refresh reads the new profile's
    // files, which do not exist, so its figures start at zero.
    window->RefreshStats();
    EXPECT_EQ(text("st_playerHeader"), "Cy");
    EXPECT_EQ(text("st_defaultexpert"), "0 for 0:  N/A");
}

TEST_F(RecordWindowTest, ADamagedFileStillFillsEveryLabel)
{
    // An unclosed root makes the file unreadable. Every label still gets its zero text, and
    // exactly one message box is shown.
    testenv::writeBytes(path("Record.xml"), "<root><defaultExpertTotal>2");
    window = new w_record;
    EXPECT_EQ(text("st_defaultexpert"), "0 for 0:  N/A");
    EXPECT_EQ(text("st_expertLast10"), "0-0");
    ASSERT_EQ(MsgBox::shown().size(), 1u);
}

// The window only reads: an averages file of another size is shown as read, and the
// folder keeps every byte.
TEST_F(RecordWindowTest, AnAveragesFileOfAnotherSizeIsShownAsReadAndLeftAlone)
{
    writeFile("Record.xml", recordsFile);
    // Dropping the dnoh pair makes the load log an unexpected item count. The window reads
    // averages both on construction and on RefreshStats, hence the same line twice. The remaining
    // figures are still shown as read.
    writeFile("Averages.xml", averagesFile({{"dnph", {10, 3}}, {"cgoc", {12, 4}}})
                                  .remove("<dnoh>0</dnoh><dnohCount>0</dnohCount>"));
    g::SaveHash("averages", 12345);
    // The snapshot is taken after every file is written, so any write the window makes while
    // loading or refreshing shows as a difference.
    const QStringList before = folderContents();
    window = new w_record;
    window->RefreshStats();
    EXPECT_EQ(folderContents(), before);
    EXPECT_TRUE(MsgBox::shown().empty());
    EXPECT_EQ(testenv::logMessages(), QStringList({"Loading averages....unexpected itemCount = 69",
                                                   "Loading averages....unexpected itemCount = 69"}));
    EXPECT_EQ(text("st_dnph"), "3.33");
    EXPECT_EQ(text("st_cgoc"), "3.00");
    EXPECT_EQ(text("st_dnoh"), "N/A");
    EXPECT_EQ(text("st_defaultnovice"), "3 for 4:  0.750");
}

TEST_F(RecordWindowTest, ClosingClearsTheOpenFlagOnly)
{
    g::statsWindowOpen = true;
    window = new w_record;
    // The window may be deleted on close, so the check accepts either a null pointer or a hidden
    // window.
    window->pb_close_Action();
    EXPECT_FALSE(g::statsWindowOpen);
    EXPECT_FALSE(window && window->isVisible());
}

// The header shows the name in its own size where it fits, smaller where that keeps it
// whole, and cut short with "…" at the smallest legible size past that.
TEST_F(RecordWindowTest, TheHeaderShowsTheNameLegibly)
{
    g::playerProfile = "Ann";
    window = new w_record;
    // The window must be exposed so the header has its real width before the name is fitted.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    StaticText* header = window->label("st_playerHeader");
    const QFont own = header->font();
    const QString ellipsis(QChar(0x2026));
    const struct {
        QString name;
        QString shown; // empty: the name's beginning, as long as the font lets it be
        bool ownSize;
    } cases[] = {
        {"Bartholomew Montgomery", "Bartholomew Montgomery", false},
        {"Bartholomew Montgomery-Smythe, the Elder", "Bartholomew Montgomery" + ellipsis, false},
        {QString(40, u'W'), QString(), false},
        {"Ann", "Ann", true},
    };
    // "Ann" runs last, after the smaller sizes used for longer names, so it also checks that the
    // header returns to its own font.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        g::playerProfile = c.name;
        window->RefreshStats();
        // Reading through QLabel's own text() gets the string actually set on the label, ellipsis
        // included.
        const QString shown = header->QLabel::text();
        // For the 40 W's only the form is checked: some non-empty start of the name followed by
        // the ellipsis.
        if (c.shown.isEmpty()) {
            EXPECT_TRUE(shown.endsWith(ellipsis) && shown.size() > 1 && c.name.startsWith(shown.chopped(1)))
                << shown.toStdString();
        } else {
            EXPECT_EQ(shown, c.shown);
        }
        EXPECT_TRUE(testenv::showsWholeText(*header));
        if (c.ownSize)
            EXPECT_EQ(header->font(), own);
        else
            EXPECT_GE(QFontInfo(header->font()).pixelSize(), StaticText::smallestLegible);
    }
}
