#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include "app/Catalog.h"
#include "app/Cribbage.h"
#include "app/HashFile.h"
#include "app/Preferences.h"
#include "app/QueuedSound.h"
#include "app/g.h"
#include "cards/Deck.h"
#include "extras/Achievements.h"
#include "extras/progressMonitor.h"
#include "extras/w_progress.h"
#include "extras/w_updates.h"
#include "main/Startup.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/MsgBox.h"
#include "platform/NameProbe.h"
#include "platform/StaticText.h"
#include "platform/SystemInfo.h"
#include "prefs/w_newUser.h"
#include "records/StandingsConnection.h"
#include "table/w_main.h"
#include "tests/main/GameCopy.h"
#include "tests/support/DataFiles.h"
#include "tests/support/FolderChanges.h"
#include "tests/support/FreshGlobals.h"
#include "tests/support/ReadDenied.h"
#include "tests/support/TestEnv.h"

#include <QDir>
#include <QFileInfo>

#include <functional>
#include <map>

namespace {

TEST(CheckVersion, SupportedWhenTheSecondFieldIsAboveFour)
{
    const std::pair<const char*, bool> cases[] = {
        {"10.5.8", true}, {"10.4.11", false}, {"10.10", true}, {"10.6", true},
        {"10", false}, {"", false}, {"10.", false}, {"10.x5", false},
        {"10.5beta", true}, {"10.4beta", false}, {"11.0", false}, {"10.99999999999", true},
    };
    for (const auto& [text, supported] : cases)
        EXPECT_EQ(Cribbage::checkVersion(QString::fromLatin1(text)), supported) << text;
}

TEST(CheckVersion, ThisSystemCountsAsSupportedUnlessToldOtherwise)
{
    EXPECT_TRUE(App()->checkVersion());
    SystemInfo::setOsVersionText(QStringLiteral("10.4.11"));
    EXPECT_FALSE(App()->checkVersion());
    SystemInfo::resetOsVersionText();
    EXPECT_TRUE(App()->checkVersion());
}

TEST(Application, OneObjectUntilReleased)
{
    Cribbage* app = App();
    EXPECT_EQ(App(), app);
    EXPECT_FALSE(app->gb_doNotOpen);
    EXPECT_FALSE(app->LongVersion().isEmpty());
    releaseApp();
}

} // namespace

namespace {

// Start-up against a fresh module g, as at the program's entry.
class StartupOrderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MsgBox::automate();
        testenv::resetGlobals();
        QFile::remove(Folders::preferencesFolder() + QStringLiteral("/Zandrel.xml"));
    }

    // Writes a settings file as an earlier run would have left it.
    static void saveSettings()
    {
        g::q = std::make_shared<QueuedSound>();
        g::SavePreferences();
        g::releaseGlobals();
    }
    void TearDown() override
    {
        w_main::release();
        SystemInfo::resetOsVersionText();
        testenv::resetGlobals();
        releaseApp();
    }
};

TEST_F(StartupOrderTest, OpenCreatesTheSharedObjectsBeforeLoadingTheSettings)
{
    // A saved sound setting can only land in a sound queue that already exists.
    g::q = std::make_shared<QueuedSound>();
    g::playerProfile = QStringLiteral("Ann");
    g::q->settings.soundStatus = 1;
    g::q->settings.volume = 80;
    g::SavePreferences();
    g::releaseGlobals();
    ASSERT_TRUE(MsgBox::shown().empty());

    Event_Open(*App());
    ASSERT_NE(g::r, nullptr);
    ASSERT_NE(g::mainDeck, nullptr);
    EXPECT_EQ(g::mainDeck->getSize(), 52);
    EXPECT_NE(g::mainLogger, nullptr);
    for (const auto& hand : {g::board, g::playerHand, g::opponentHand, g::crib})
        ASSERT_NE(hand, nullptr);
    ASSERT_NE(g::q, nullptr);
    EXPECT_EQ(g::q->settings.soundStatus, 1);
    EXPECT_EQ(g::q->settings.volume, 80);
    ASSERT_NE(g::progressionControl, nullptr);
    EXPECT_FALSE(g::progressionControl->isOpen);
    EXPECT_EQ(g::playerProfile, QStringLiteral("Ann"));
    EXPECT_TRUE(g::runningLeopard);
    EXPECT_FALSE(App()->gb_doNotOpen);
    EXPECT_TRUE(QApplication::quitOnLastWindowClosed());
}

TEST_F(StartupOrderTest, FirstStartAsksTheNameThenOpensTheTableAndTheLog)
{
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<w_newUser*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        QTest::keyClicks(dialog->ef_name, QStringLiteral("Ann"));
        QTest::keyClick(dialog->ef_name, Qt::Key_Return);
    });
    ASSERT_TRUE(startProgram());
    EXPECT_TRUE(w_main::instance()->isVisible());
    EXPECT_EQ(g::playerProfile, QStringLiteral("Ann"));
    EXPECT_EQ(g::playerProfiles, QStringList({QStringLiteral("Ann")}));
    ASSERT_TRUE(g::progressionControl->isOpen);
    EXPECT_TRUE(g::progressionControl->iw_progress->isVisible());
}

TEST_F(StartupOrderTest, SecondStartRemembersThePlayerAndTheLogWindow)
{
    g::playerProfile = QStringLiteral("Bo");
    g::playerProfiles = {QStringLiteral("Bo")};
    g::showProgress = true;
    saveSettings();

    ASSERT_TRUE(startProgram());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(g::playerProfile, QStringLiteral("Bo"));
    EXPECT_EQ(g::playerProfiles, QStringList({QStringLiteral("Bo")}));
    EXPECT_TRUE(g::progressionControl->isOpen);
}

// No face shows before the cut: the table's first picture leaves every face unread.
TEST_F(StartupOrderTest, TheFirstPictureOfTheTableReadsNoCardFace)
{
    g::playerProfile = QStringLiteral("Bo");
    g::playerProfiles = {QStringLiteral("Bo")};
    saveSettings();
    Catalog::releaseAll();

    ASSERT_TRUE(startProgram());
    w_main::instance()->grab();
    for (int position = 1; position <= 52; ++position) {
        const Picture face = g::mainDeck->getCard(position)->pic;
        ASSERT_NE(face, nullptr);
        EXPECT_FALSE(face.isRead()) << position;
    }
}

// A settings file that is there but cannot be read is no first start: the player is told
// which file and why before he is asked his name, and no save of the run writes over the
// profile list it holds.
TEST_F(StartupOrderTest, AnUnreadableSettingsFileIsToldAndNeverWrittenOver)
{
    g::playerProfile = QStringLiteral("Bo");
    g::playerProfiles = {QStringLiteral("Ann"), QStringLiteral("Bo")};
    saveSettings();
    const QString settings = Folders::preferencesFolder() + QStringLiteral("/Zandrel.xml");
    const QByteArray saved = testenv::readBytes(settings);
    const QString told = "Your settings could not be read from the file " + settings
        + " (Permission denied).  You can play on, but settings are not kept while the file cannot be read.";
    QStringList toldBeforeTheName;
    QTimer::singleShot(0, [&] {
        toldBeforeTheName = testenv::noticesShown();
        auto* dialog = qobject_cast<w_newUser*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        QTest::keyClicks(dialog->ef_name, QStringLiteral("Bo"));
        QTest::keyClick(dialog->ef_name, Qt::Key_Return);
    });
    {
        const testenv::ReadDenied unreadable(settings);
        ASSERT_TRUE(startProgram());
        g::progressionControl->ToggleProgressWindow();
        g::SavePreferences();
    }
    EXPECT_EQ(toldBeforeTheName, QStringList({told}));
    EXPECT_EQ(testenv::noticesShown(), QStringList({told}));
    EXPECT_EQ(testenv::readBytes(settings), saved);
}

// Answers the first-run dialog with the player's keys once it is up: the name typed and
// Return, or, for no name, the window system's close request. A dialog still up after
// Return (the name was refused) is closed the same way, so the start goes on. Whether the
// dialog came up is kept in `asked`; `during` ends the answer with the test.
void answerTheNameDialog(const QObject& during, const QString& name, bool& asked)
{
    asked = false;
    QTimer::singleShot(0, &during, [name, &asked] {
        const QPointer<w_newUser> dialog = qobject_cast<w_newUser*>(QApplication::activeModalWidget());
        asked = dialog;
        if (!dialog)
            return;
        if (!name.isEmpty()) {
            QTest::keyClicks(dialog->ef_name, name);
            QTest::keyClick(dialog->ef_name, Qt::Key_Return);
        }
        if (dialog && dialog->isVisible())
            dialog->windowHandle()->close();
    });
}

// A name kept as typed, blanks and all, names the same files after a restart: a first
// start asks it, a game against God saves a pegging score, the win and the achievement,
// the player quits, and a second copy of the game, a process of its own, starts as his
// player with all three.
TEST_F(StartupOrderTest, ANameOfBlanksKeepsItsRecordsAveragesAndAchievementsAcrossARestart)
{
    for (const QString& name : {QStringLiteral("  Alice "), QStringLiteral("   ")}) {
        SCOPED_TRACE(QStringLiteral("[%1]").arg(name).toStdString());
        testenv::clearDataFiles();
        g::computerAbility = g::strengthGod;
        saveSettings();
        {
            const QObject test;
            bool asked = false;
            answerTheNameDialog(test, name, asked);
            ASSERT_TRUE(startProgram());
            ASSERT_TRUE(asked);
        }
        w_main* table = w_main::instance();
        table->ii_playerPeggingTotal = 7;
        table->playerUpdatePeggingAverage();
        table->playerWins();
        table->close();
        endProgram();

        testenv::Copy restarted(QProcessEnvironment::systemEnvironment(), {QStringLiteral("--tell-player")});
        ASSERT_TRUE(restarted.says("achievements: 1")) << restarted.lines().join("\n").toStdString();
        EXPECT_EQ(restarted.lines(), QStringList({"started", "player: [" + name + "]", "record: 1 for 1:  1.000",
                                                  "averages: 1", "achievements: 1"}));
        EXPECT_TRUE(restarted.quits());
    }
}

// Closed by its close box, the first-run dialog leaves the profile empty: the table
// greets no name, the game's results go to the files of the empty name, which no other
// profile's files can be, and the next start asks again.
TEST_F(StartupOrderTest, NoNameGivenIsAskedAgainAtTheNextStart)
{
    testenv::clearDataFiles();
    bool asked = false;
    {
        const QObject test;
        answerTheNameDialog(test, QString(), asked);
        ASSERT_TRUE(startProgram());
    }
    ASSERT_TRUE(asked);
    EXPECT_TRUE(g::playerProfile.isEmpty());
    EXPECT_EQ(g::playerProfiles, QStringList({QString()}));
    EXPECT_EQ(w_main::instance()->st_crib->text(), QStringLiteral("Welcome !  Cut for the crib on the new game."));
    w_main::instance()->playerWins();
    w_main::instance()->close();
    endProgram();
    EXPECT_TRUE(QFile::exists(Folders::preferencesFolder() + QStringLiteral("/ZandrelRecord.xml")));

    {
        const QObject test;
        answerTheNameDialog(test, QStringLiteral("Bo"), asked);
        ASSERT_TRUE(startProgram());
    }
    EXPECT_TRUE(asked);
    EXPECT_EQ(g::playerProfile, QStringLiteral("Bo"));
    EXPECT_EQ(g::playerProfiles, QStringList({QStringLiteral("Bo")})) << "an empty name does not load back";
    StandingsConnection bo;
    bo.loadRecords();
    EXPECT_EQ(bo.getRecordString(2, 3), QStringLiteral("0 for 0:  N/A"));
    g::playerProfile.clear();
    StandingsConnection nameless;
    nameless.loadRecords();
    EXPECT_EQ(nameless.getRecordString(2, 3), QStringLiteral("1 for 1:  1.000"));
}

// A settings file may hold a name that can name no file of a profile (here 900,000
// letters): it is refused as the same name typed would be, so the start asks for a name,
// and the name given then names files that saves can write.
TEST_F(StartupOrderTest, AStoredNameThatCannotNameItsFilesIsAskedAgain)
{
    testenv::writeBytes(Folders::preferencesFolder() + QStringLiteral("/Zandrel.xml"),
                        "<root><profile>" + QByteArray(900000, 'n') + "</profile><profiles><profile0/>Ann</profiles>"
                        "<progressWidth>300</progressWidth><progressHeight>300</progressHeight></root>");
    bool asked = false;
    {
        const QObject test;
        answerTheNameDialog(test, QStringLiteral("Bo"), asked);
        ASSERT_TRUE(startProgram());
    }
    EXPECT_TRUE(asked);
    EXPECT_EQ(g::playerProfile, QStringLiteral("Bo"));
    EXPECT_EQ(g::playerProfiles, QStringList({QStringLiteral("Ann"), QStringLiteral("Bo")}));
    EXPECT_TRUE(StandingsConnection().writeRecord(1));
    EXPECT_TRUE(testenv::noticesShown().isEmpty());
}

TEST_F(StartupOrderTest, OlderSystemShowsTheUpdateOfferThenEndsWithoutTheTable)
{
    SystemInfo::setOsVersionText(QStringLiteral("10.4.11"));
    QPointer<QWidget> offered;
    bool heldInG = false;
    QTimer::singleShot(0, [&] {
        offered = QApplication::activeModalWidget();
        heldInG = offered && g::gw_updates.data() == offered;
        if (offered)
            offered->close();
    });
    EXPECT_FALSE(startProgram());
    EXPECT_TRUE(heldInG);
    EXPECT_FALSE(g::runningLeopard);
    EXPECT_TRUE(App()->gb_doNotOpen);
    EXPECT_FALSE(w_main::instance()->isVisible());
    EXPECT_TRUE(g::playerProfiles.isEmpty());
}

TEST_F(StartupOrderTest, TheStartRemovesWhatKilledSavesLeftAndNothingElse)
{
    if (const std::string why = testenv::whyNoTracing(); !why.empty())
        GTEST_SKIP() << why;
    testenv::clearDataFiles();
    g::playerProfile = QStringLiteral("Ann");
    g::playerProfiles = {QStringLiteral("Ann")};
    g::SaveHash(QStringLiteral("records"), 7);
    const QDir folder(Folders::preferencesFolder());
    // The player's own copies stay, whatever he named them, also those that differ from a
    // save's new file only by a line feed at the end, or by being a link.
    const QString start = Files::temporaryStart;
    const QStringList copies = {
        "ZandrelAnnRecord.xml.backup", "ZandrelAnnRecord.xml.backup2", "ZandrelAnnAchievements.xml.prev",
        "ZandrelAnnAchievements.xml.mine22", "ZandrelAnnRecord.xml.copy01", "ZandrelBoAchievements.xml.Zx9Q0a",
        "notes.xml.a1B2c3", "ZandrelAnn.txt.a1B2c3", start + "a1B2c", start.mid(1) + "a1B2c3", start + "ABCDEF\n",
        start + "ABCDE\n", "\n" + start + "ABCDEF", start + "ABCDEF\r", start + "ABCDEF ", start + "ABCDE\u00e9",
    };
    const QString link = start + "Lnk123";
    QStringList kept = QStringList({"Zandrel.xml", "ZandrelAnnhashs.xml", link}) + copies;
    for (const QString& name : copies)
        testenv::writeBytes(folder.filePath(name), "kept");
    ASSERT_TRUE(QFile::link(folder.filePath("ZandrelAnnRecord.xml.backup"), folder.filePath(link)));
    testenv::writeBytes(folder.filePath(start + "Zx9Q0a"), "left");
    // Folders of the player's own, also those named nearly as a name check's, and a link
    // named as one, stay.
    const QString probe = ".name-probe-";
    QStringList keptFolders = {probe + "Ab12C", probe + "Ab12Cde", probe.mid(1) + "Ab12Cd", probe + "Ab12Cé",
                               probe + "Lnk123"};
    for (const QString& name : keptFolders.mid(0, keptFolders.size() - 1))
        ASSERT_TRUE(folder.mkpath(name + "/inside"));
    ASSERT_TRUE(QFile::link(folder.filePath(probe + "Ab12C"), folder.filePath(probe + "Lnk123")));
    // Each save and a name check killed at each of their steps in turn: some of them leave
    // a temporary file or a name check's folder.
    g::q = std::make_shared<QueuedSound>();
    g::SavePreferences();
    for (const auto& save : std::vector<std::function<void()>>{
             [] { g::SavePreferences(); }, [] { g::SaveHash(QStringLiteral("records"), 8); },
             [] { NameProbe(Folders::preferencesFolder()).make(QStringLiteral("ZandrelBoRecord.xml")); }}) {
        for (int step = 1; testenv::runStoppedAt(save, step, testenv::Stop::Kill).stopped; ++step) {
        }
    }
    g::releaseGlobals();
    ASSERT_GT(folder.entryList(QDir::Files | QDir::Hidden).size(), kept.size() + 1);
    ASSERT_GT(folder.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot).size(), keptFolders.size());

    Event_Open(*App());
    QStringList found = folder.entryList(QDir::Files | QDir::Hidden);
    found.sort();
    kept.sort();
    EXPECT_EQ(found, kept);
    QStringList foundFolders = folder.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    foundFolders.sort();
    keptFolders.sort();
    EXPECT_EQ(foundFolders, keptFolders);
}

// The new files that killed saves left in folder.
QStringList temporaries(const QString& folder)
{
    return QDir(folder).entryList({QString(Files::temporaryStart) + "??????"}, QDir::Files | QDir::Hidden);
}

QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Makes each data file of Ann (and the settings file) a link to a link in links, which
// names the file of the same name in files, where every save then writes.
void linkEveryDataFile(const QString& links, const QString& files)
{
    QDir().mkpath(links);
    QDir().mkpath(files);
    for (const Folders::DataFile& file : Folders::dataFiles) {
        const QString path = Folders::dataFilePath(file, QStringLiteral("Ann"));
        const QString name = QFileInfo(path).fileName();
        ASSERT_TRUE(QFile::link(files + u'/' + name, links + u'/' + name));
        ASSERT_TRUE(QFile::link(links + u'/' + name, path));
    }
}

// The save of each data file of the list, by its own store, killed at each of its steps
// in turn: each leaves temporaries beside the file it writes, in the preferences folder
// or in the folder a link there leads to, and the start removes all of them and nothing
// else, nor anything in a folder that no data file's link leads to. A data file added to
// the list needs a save here.
TEST_F(StartupOrderTest, TheStartRemovesWhatAKilledSaveOfEveryDataFileLeft)
{
    if (const std::string why = testenv::whyNoTracing(); !why.empty())
        GTEST_SKIP() << why;
    const QString links = testenv::home() + QStringLiteral("/links");
    const QString elsewhere = testenv::home() + QStringLiteral("/kept elsewhere");
    const QString preferences = Folders::preferencesFolder();
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "every data file a link" : "every data file in place");
        testenv::resetGlobals();
        testenv::clearDataFiles();
        QDir(links).removeRecursively();
        QDir(elsewhere).removeRecursively();
        if (linked) {
            ASSERT_NO_FATAL_FAILURE(linkEveryDataFile(links, elsewhere));
        }
        // A folder that links pass through holds none of a save's files, nor does the
        // folder holding one that a data file's link names (no save writes a folder): a
        // file there is the player's, whatever its name.
        QDir().mkpath(links + QStringLiteral("/in the way"));
        testenv::writeBytes(links + u'/' + Files::temporaryStart + QStringLiteral("Zx9Q0a"), "kept");
        ASSERT_TRUE(QFile::link(links + QStringLiteral("/in the way"),
                                Folders::dataFilePath(Folders::recordsFile, QStringLiteral("Bo"))));
        g::playerProfile = QStringLiteral("Ann");
        g::playerProfiles = {QStringLiteral("Ann")};
        g::q = std::make_shared<QueuedSound>();
        Achievements::announcer = nullptr;
        const std::map<const Folders::DataFile*, std::function<void()>> saves = {
            {&Folders::settingsFile, [] { g::SavePreferences(); }},
            {&Folders::recordsFile, [] { StandingsConnection().writeRecord(1); }},
            {&Folders::averagesFile, [] {
                 StandingsConnection store;
                 store.loadAverages();
                 store.writeAverages();
             }},
            {&Folders::achievementsFile, [] {
                 Achievements store;
                 store.loadAchievements();
                 // An achievement the file lacks, which a save must write: one it holds is
                 // kept whatever the store says.
                 (store.ib_run7 ? store.ib_god : store.ib_run7) = true;
                 store.saveAchievements();
             }},
            {&Folders::checkValuesFile, [] { g::SaveHash(QStringLiteral("records"), 8); }},
        };
        // Every file as some play leaves it: a save replaces a file through a named temporary.
        for (const auto& [file, save] : saves)
            save();
        const QString written = linked ? elsewhere : preferences;
        for (const Folders::DataFile& file : Folders::dataFiles) {
            SCOPED_TRACE(file.ending);
            ASSERT_EQ(saves.count(&file), 1u) << "no save of this data file";
            const qsizetype before = temporaries(written).size();
            for (int step = 1; testenv::runStoppedAt(saves.at(&file), step, testenv::Stop::Kill).stopped; ++step) {
            }
            EXPECT_GT(temporaries(written).size(), before);
        }
        g::releaseGlobals();
        std::map<QString, QStringList> kept = {{links, entriesOf(links)}};
        for (const QString& folder : {preferences, elsewhere}) {
            kept[folder] = entriesOf(folder);
            for (const QString& name : temporaries(folder))
                kept[folder].removeAll(name);
        }

        Event_Open(*App());
        for (const QString& folder : {preferences, links, elsewhere})
            EXPECT_EQ(entriesOf(folder), kept[folder]) << qPrintable(folder);
    }
}

TEST_F(StartupOrderTest, ReleaseDropsEveryGlobalObjectAndText)
{
    Event_Open(*App());
    g::playerProfile = QStringLiteral("Ann");
    g::playerProfiles = {QStringLiteral("Ann")};
    g::opponentProfile = QStringLiteral("God");
    g::previousCrib = g::crib;
    g::releaseGlobals();
    EXPECT_EQ(g::r, nullptr);
    EXPECT_EQ(g::mainDeck, nullptr);
    EXPECT_EQ(g::crib, nullptr);
    EXPECT_EQ(g::previousCrib, nullptr);
    EXPECT_EQ(g::q, nullptr);
    EXPECT_EQ(g::progressionControl, nullptr);
    EXPECT_TRUE(g::playerProfile.isEmpty());
    EXPECT_TRUE(g::playerProfiles.isEmpty());
    EXPECT_TRUE(g::opponentProfile.isEmpty());
}

} // namespace
