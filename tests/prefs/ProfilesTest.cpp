#include <QDir>
#include <QPushButton>

#include "app/Preferences.h"
#include "extras/Achievements.h"
#include "platform/Folders.h"
#include "platform/PopupMenu.h"
#include "app/ProfileName.h"
#include "platform/StaticText.h"
#include "records/StandingsConnection.h"
#include "records/w_record.h"
#include "prefs/w_newUser.h"
#include "tests/prefs/PrefsFixture.h"
#include "tests/support/FatFolder.h"
#include "tests/support/FolderChanges.h"
#include "tests/support/TestEnv.h"

#include <QRegularExpression>

#include <cstring>
#include <map>

namespace {

class ProfilesTest : public PrefsTest {
protected:
    // Gives the profile its first n achievements, as the game would have recorded them.
    static void earn(const QString& profile, int n) { earn(profile, Achievements::ids().mid(0, n)); }

    static void earn(const QString& profile, const QStringList& ids)
    {
        const QString current = g::playerProfile;
        g::playerProfile = profile;
        Achievements store;
        for (const QString& id : ids)
            *store.flag(id) = true;
        store.saveAchievements();
        g::playerProfile = current;
    }

    // The profile's achievements as a load verifies them; none when it finds them
    // unverifiable.
    static QStringList earned(const QString& profile)
    {
        Achievements store;
        QStringList ids;
        if (!store.loadAchievements(profile))
            return ids;
        for (const QString& id : Achievements::ids()) {
            if (*store.flag(id))
                ids.append(id);
        }
        return ids;
    }

    // Records one win against the chosen opponent for the current profile.
    static void winOnce()
    {
        StandingsConnection store;
        store.loadRecords();
        store.writeRecord(1);
    }

    static int wins()
    {
        StandingsConnection store;
        store.loadRecords();
        return store.ii_defaultExpertWins;
    }

    static int winsOf(const QString& profile)
    {
        const QString current = g::playerProfile;
        g::playerProfile = profile;
        const int count = wins();
        g::playerProfile = current;
        return count;
    }

    static QStringList rows(const PopupMenu* menu)
    {
        QStringList texts;
        for (int i = 0; i < menu->rowCount(); ++i)
            texts.append(menu->rowText(i));
        return texts;
    }

    // The bytes of each of the profile's own files.
    static std::map<QString, QByteArray> filesOf(const QString& profile)
    {
        std::map<QString, QByteArray> files;
        for (const Folders::DataFile& file : Folders::dataFiles) {
            if (file.ofProfile)
                files[file.ending] = testenv::readBytes(Folders::dataFilePath(file, profile));
        }
        return files;
    }

    // The current profile plays a game: it earns an achievement and wins.
    static void play()
    {
        Achievements game;
        game.loadAchievements();
        *game.flag("score19") = true;
        game.saveAchievements();
        winOnce();
    }

    void addProfile(const QString& typed)
    {
        prefs->ef_profile->setText(typed);
        click(prefs->bb_newProfile);
    }

    void deleteProfile(bool answer)
    {
        MsgBox::automate({answer});
        click(prefs->bb_deleteProfile);
    }
};

const QStringList allTablecloths = {
    "Green Linear Gradient", "Red Linear Gradient", "Gold Linear Gradient", "Wooden Tovik",
    "Watercolor", "Stars", "Tovik 3", "Tovik Perspective"};

TEST_F(ProfilesTest, EachAchievementEarnedOffersOneMoreTablecloth)
{
    for (const int earned : {0, 1, 3, 6, 7, 11}) {
        SCOPED_TRACE(earned);
        const QString name = QString("Earned%1").arg(earned);
        earn(name, earned);
        g::playerProfile = name;
        g::playerProfiles = {name};
        open();
        EXPECT_EQ(rows(prefs->ppm_background), allTablecloths.mid(0, std::min(earned + 2, 8)));
        delete prefs;
    }
}

TEST_F(ProfilesTest, ASavedTableclothTheProfileLacksPreviewsGreenAndStaysSaved)
{
    earn("Ann", 2);
    g::tableBackdrop = 5;
    open();
    EXPECT_EQ(prefs->ppm_background->listIndex(), 0);
    EXPECT_EQ(shownTablecloth(), 0);
    EXPECT_EQ(g::tableBackdrop, 5);
}

TEST_F(ProfilesTest, ChoosingAProfileListsAndShowsItsTablecloths)
{
    earn("Ann", 6);
    g::tableBackdrop = 4;
    g::playerProfiles = {"Ann", "Bo"};
    open();
    EXPECT_EQ(shownTablecloth(), 4);
    prefs->ppm_profile->setListIndex(1);
    EXPECT_EQ(prefs->ppm_background->rowCount(), 2);
    EXPECT_EQ(shownTablecloth(), 0);
    prefs->ppm_profile->setListIndex(0);
    EXPECT_EQ(shownTablecloth(), 4);
    EXPECT_EQ(g::playerProfile, "Ann") << "only Save changes the profile";
}

TEST_F(ProfilesTest, NewProfileIgnoresEmptyKnownAndOverlongNames)
{
    g::playerProfiles = {"Ann", "Bo"};
    open();
    // Names too long for the profile's file names: no file of theirs could be written.
    for (const QString& typed : {QString(""), QString("\t\n"), QString("Bo"), QString("Bo\t"),
                                 QString(226, u'x'), QString(5000, u'x')}) {
        addProfile(typed);
        EXPECT_EQ(rows(prefs->ppm_profile), QStringList({"Ann", "Bo"}));
        EXPECT_EQ(prefs->ppm_profile->text(), "Ann");
    }
    EXPECT_TRUE(MsgBox::shown().empty());
    // Blanks make a name of their own, alone or around another.
    addProfile("   ");
    addProfile(" Bo");
    EXPECT_EQ(rows(prefs->ppm_profile), QStringList({"Ann", "Bo", "   ", " Bo"}));
}

// This folder keeps letter case and the encoding of accents apart (ext4, tmpfs): a
// profile removed from the list comes back with its own records while a name that differs
// from it only so is listed, and the listed name itself is still refused.
TEST_F(ProfilesTest, ASpellingThisFolderKeepsApartComesBackWithItsOwnRecords)
{
    const struct {
        QString listed;
        QString back;
    } cases[] = {
        {"Ann", "ann"},
        {"Bea", "BEA"},
        {QString::fromUtf8("Zo\u00eb"), QString::fromUtf8("Zoe\u0308")},
        {QString::fromUtf8("Stra\u00dfe"), "Strasse"},
        {QString::fromUtf8("Gro\u00df"), "GROSS"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.back.toStdString());
        g::playerProfiles = {c.listed};
        g::playerProfile = c.back;
        winOnce();
        winOnce();
        g::playerProfile = c.listed;
        winOnce();

        open();
        addProfile(c.listed);
        EXPECT_EQ(rows(prefs->ppm_profile), QStringList({c.listed}));
        addProfile(c.back);
        EXPECT_EQ(rows(prefs->ppm_profile), QStringList({c.listed, c.back}));
        EXPECT_EQ(prefs->ppm_profile->text(), c.back);
        click(prefs->pb_save);
        EXPECT_EQ(g::playerProfile, c.back);
        EXPECT_EQ(wins(), 2);
        EXPECT_EQ(winsOf(c.listed), 1);
    }
    EXPECT_TRUE(MsgBox::shown().empty());
}

// On a FAT stick "Alice" and "ALICE" are the same four files, so one profile: the second
// name never joins the list beside the first by any road (New Profile, the first-run
// dialog, a settings file that lists both), and once Alice was removed from the list,
// "ALICE" brings her back under the spelling of her files. Alice's achievements stay
// verified and her games her own after the one who typed ALICE has played, while a name
// the rule lets in keeps files of its own. A stored name FAT cannot hold leaves the list.
TEST_F(ProfilesTest, OnAFatStickNoTwoProfilesShareAFile)
{
    const testenv::FatFolder fat(Folders::preferencesFolder());
    if (!fat.mounted())
        GTEST_SKIP() << fat.why().toStdString();
    g::playerProfile = "Alice";
    g::playerProfiles = {"Alice"};
    earn("Alice", QStringList{"run7", "peg4"});
    winOnce();
    winOnce();

    open();
    for (const char* typed : {"ALICE", "alice", "Alice"})
        addProfile(typed);
    EXPECT_EQ(rows(prefs->ppm_profile), QStringList({"Alice"}));
    addProfile("Bob");
    click(prefs->pb_save);
    ASSERT_EQ(g::playerProfile, "Bob");
    earn("Bob", QStringList{"god"});
    winOnce();

    // The one who types ALICE at a first start then plays under whatever name he got.
    g::playerProfile.clear();
    {
        w_newUser asked;
        asked.show();
        QTest::keyClicks(asked.ef_name, "ALICE");
        QTest::keyClick(asked.ef_name, Qt::Key_Return);
        EXPECT_FALSE(asked.pb_enter->isEnabled());
    }
    EXPECT_EQ(g::playerProfile, "");
    Achievements game;
    game.loadAchievements();
    *game.flag("score19") = true;
    game.saveAchievements();
    winOnce();
    g::playerProfile = "Bob";

    open();
    prefs->ppm_profile->setListIndex(0);
    deleteProfile(true);
    addProfile("ALICE");
    EXPECT_EQ(rows(prefs->ppm_profile), QStringList({"Bob", "Alice"})) << "ALICE finds Alice's files";
    EXPECT_EQ(prefs->ppm_background->rowCount(), 4) << "two achievements, verified";
    click(prefs->pb_cancel);

    // fusefat keeps the old end of a file written over in place, so the file goes first.
    QFile::remove(Folders::dataFilePath(Folders::settingsFile));
    testenv::writeBytes(Folders::dataFilePath(Folders::settingsFile),
                        "<root><profile>ALICE</profile><profiles><profile0/>Alice<profile1/>ALICE"
                        "<profile2/>Bob<profile3/>Who?</profiles></root>");
    g::LoadPreferences();
    EXPECT_EQ(g::playerProfiles, QStringList({"Alice", "Bob"}));
    EXPECT_EQ(g::playerProfile, "Alice");

    EXPECT_EQ(earned("Alice"), QStringList({"run7", "peg4"}));
    EXPECT_EQ(winsOf("Alice"), 2);
    EXPECT_EQ(earned("Bob"), QStringList({"god"}));
    EXPECT_EQ(winsOf("Bob"), 1);
    EXPECT_EQ(testenv::noticesShown(), QStringList({"Are you sure you wish to delete Alice's profile?"}));
    EXPECT_EQ(QDir(Folders::preferencesFolder()).entryList({"*.backup*", "*.prev"}, QDir::Files), QStringList());
}

// Where the settings file is gone, a name whose files a FAT stick holds in another
// spelling finds them, even when they differ in letter case among themselves (a file
// keeps the spelling it was last written under): it takes the spelling of the
// achievements file, whose check value holds the name. A name with a character FAT does
// not hold is refused at entry, as a name too long is: none of its files could be written.
TEST_F(ProfilesTest, OnAFatStickANameFindsItsFilesInTheSpellingTheyHave)
{
    const testenv::FatFolder fat(Folders::preferencesFolder());
    if (!fat.mounted())
        GTEST_SKIP() << fat.why().toStdString();
    g::playerProfile = "Bob";
    earn("Bob", QStringList{"god"});
    winOnce();
    g::playerProfile = "BOB";
    winOnce();
    const QStringList files = QDir(Folders::preferencesFolder()).entryList({"Zandrel*"}, QDir::Files);
    ASSERT_TRUE(files.contains("ZandrelBOBRecord.xml") && files.contains("ZandrelBobAchievements.xml")) << files.join(' ').toStdString();

    g::playerProfile.clear();
    g::playerProfiles.clear();
    for (const char* typed : {"Who?", "A:B", "bob"}) {
        SCOPED_TRACE(typed);
        w_newUser asked;
        asked.show();
        QTest::keyClicks(asked.ef_name, typed);
        QTest::keyClick(asked.ef_name, Qt::Key_Return);
        EXPECT_EQ(asked.pb_enter->isEnabled(), typed == std::string("bob"));
    }
    EXPECT_EQ(g::playerProfile, "Bob");
    EXPECT_EQ(earned("Bob"), QStringList({"god"}));
    EXPECT_EQ(wins(), 2);

    g::playerProfile = "Ann";
    g::playerProfiles = {"Ann"};
    open();
    for (const char* typed : {"Who?", "A:B", "a*b", "<Cy>", "Di|", "\"Ed\"", "BOB"})
        addProfile(typed);
    EXPECT_EQ(rows(prefs->ppm_profile), QStringList({"Ann", "Bob"}));
    EXPECT_EQ(prefs->ppm_background->rowCount(), 3) << "Bob's achievement, verified";
    EXPECT_TRUE(testenv::noticesShown().isEmpty());
}

// A disk that cannot be asked what it makes of names (NameProbe::Made::Unknown) may set
// letter case and the encoding of accents aside, as FAT does: until it can be asked, a name
// joins only where no listed name, nor one whose files are in the preferences folder (Dee,
// removed from the list), differs from it only so. Where a name joins, it joins as typed.
// Alice, Zoë, Groß and Bob are listed; a name joined is listed after it, and the last one
// joined is chosen, so that ALICE, typed last, would play were she let in.
struct Typed {
    QString name;
    bool joins;
};

const QStringList listedBeforehand = {"Alice", QString::fromUtf8("Zo\u00eb"), QString::fromUtf8("Gro\u00df"), "Bob"};

const Typed typedWhileUnasked[] = {
    {"alice", false},
    {QString::fromUtf8("ZO\u00cb"), false},
    {QString::fromUtf8("Zoe\u0308"), false},
    {QString::fromUtf8("zOE\u0308"), false},
    {"Zoe", true},
    {"GROSS", false},
    {"DEE", false},
    {"Dee", true},
    {"Bob", false},
    {"Cy", true},
    {"CY", false},
    {"ALICE", false},
};

QStringList listedAfter()
{
    QStringList rows = listedBeforehand;
    for (const Typed& typed : typedWhileUnasked) {
        if (typed.joins)
            rows.append(typed.name);
    }
    return rows;
}

class UnaskedDiskTest : public ProfilesTest {
protected:
    // Alice's achievements and games, Dee's achievement, and Bob the current profile,
    // once the folder is the disk of the case.
    void playBeforehand()
    {
        g::playerProfiles = listedBeforehand;
        g::playerProfile = "Alice";
        earn("Alice", QStringList{"run7", "peg4"});
        winOnce();
        winOnce();
        earn("Dee", QStringList{"god"});
        g::playerProfile = "Bob";
        alicesFiles = filesOf("Alice");
    }

    // Alice's files are as they were, her achievements verified and her games her own,
    // and Dee's achievement verified, after the player has played as the last name joined.
    void expectAliceUntouched(const QString& player)
    {
        EXPECT_EQ(player, listedAfter().last());
        EXPECT_EQ(filesOf("Alice"), alicesFiles);
        EXPECT_EQ(earned("Alice"), QStringList({"run7", "peg4"}));
        EXPECT_EQ(winsOf("Alice"), 2);
        EXPECT_EQ(earned("Dee"), QStringList({"god"}));
        EXPECT_EQ(earned(player), QStringList({"score19"}));
    }

    // Only the probe's own files cannot be made (ENOSPC, as a disk with room for the
    // probe's folder and none for a file in it): New Profile's question asked of each name
    // in turn, and the last one joined plays. Then a stored list read at such a moment
    // keeps its names as they are, since they were taken when the disk could be asked,
    // while a current profile that is not listed but could be a listed one's is none.
    // Returns the player.
    QString joinWhereTheProbesFilesCannotBeMade()
    {
        static const QRegularExpression inAProbe("/\\.name-probe-[^/]+/.");
        const QString told = testenv::home() + "/told";
        const auto joinAndPlay = [&] {
            QStringList listed = g::playerProfiles;
            for (const Typed& typed : typedWhileUnasked) {
                if (const QString joined = ProfileName::admitted(typed.name, listed); !joined.isEmpty())
                    listed.append(joined);
            }
            g::playerProfile = listed.last();
            play();

            const QString settings = Folders::dataFilePath(Folders::settingsFile);
            QFile::remove(settings);
            testenv::writeBytes(settings, "<root><profile>alice</profile><profiles><profile0/>Alice"
                                          "<profile1/>ALICE<profile2/>Bob</profiles></root>");
            g::LoadPreferences();
            testenv::writeBytes(told, (listed.join(u'|') + u'\n' + g::playerProfiles.join(u'|') + u'\n'
                                       + g::playerProfile).toUtf8());
        };
        const int refused = testenv::runRefused(joinAndPlay, testenv::Calls::Opens, ENOSPC, [](const std::string& path) {
            return inAProbe.match(QString::fromStdString(path)).hasMatch();
        });
        EXPECT_EQ(refused, int(std::size(typedWhileUnasked)) + 4) << "each name typed, then the three stored and the current one";
        const QStringList answers = QString::fromUtf8(testenv::readBytes(told)).split(u'\n');
        EXPECT_EQ(answers.size(), 3);
        EXPECT_EQ(answers.value(0).split(u'|'), listedAfter());
        EXPECT_EQ(answers.value(1).split(u'|'), QStringList({"Alice", "ALICE", "Bob"}));
        EXPECT_EQ(answers.value(2), "");
        return listedAfter().last();
    }

    std::map<QString, QByteArray> alicesFiles;
};

// The stick filled to its last cluster: the probe's folder cannot be made. New Profile and
// the first-run dialog refuse without a word; once there is room again, the profile chosen
// plays into its own files.
TEST_F(UnaskedDiskTest, OnAFullFatStickNoNameJoinsBesideOneItCouldBe)
{
    testenv::FatFolder fat(Folders::preferencesFolder());
    if (!fat.mounted())
        GTEST_SKIP() << fat.why().toStdString();
    playBeforehand();
    fat.fill();

    g::playerProfile.clear();
    {
        w_newUser asked;
        asked.show();
        QTest::keyClicks(asked.ef_name, "ALICE");
        QTest::keyClick(asked.ef_name, Qt::Key_Return);
        EXPECT_TRUE(asked.isVisible());
        EXPECT_FALSE(asked.pb_enter->isEnabled());
        EXPECT_EQ(g::playerProfile, "");
        asked.ef_name->selectAll();
        QTest::keyClicks(asked.ef_name, "Eve");
        QTest::keyClick(asked.ef_name, Qt::Key_Return);
        EXPECT_FALSE(asked.isVisible());
        EXPECT_EQ(g::playerProfile, "Eve");
    }
    g::playerProfile = "Bob";

    open();
    EXPECT_EQ(prefs->ppm_profile->text(), "Bob");
    QStringList listed = listedBeforehand;
    for (const Typed& typed : typedWhileUnasked) {
        SCOPED_TRACE(typed.name.toStdString());
        const QString chosen = prefs->ppm_profile->text();
        addProfile(typed.name);
        if (typed.joins)
            listed.append(typed.name);
        EXPECT_EQ(rows(prefs->ppm_profile), listed);
        EXPECT_EQ(prefs->ppm_profile->text(), typed.joins ? typed.name : chosen);
    }
    fat.makeRoom();
    click(prefs->pb_save);
    play();
    expectAliceUntouched(g::playerProfile);
    EXPECT_TRUE(testenv::noticesShown().isEmpty());
}

// This folder keeps spellings apart, and is taken as one that may not while it cannot be
// asked: "alice" is refused beside "Alice" only then.
TEST_F(UnaskedDiskTest, WhereTheProbesFilesCannotBeMadeNoNameJoinsBesideOneItCouldBe)
{
    if (const std::string why = testenv::whyNoTracing(); !why.empty())
        GTEST_SKIP() << why;
    playBeforehand();
    expectAliceUntouched(joinWhereTheProbesFilesCannotBeMade());
}

TEST_F(UnaskedDiskTest, OnAFatStickWhereTheProbesFilesCannotBeMadeNoNameJoinsBesideOneItCouldBe)
{
    if (const std::string why = testenv::whyNoTracing(); !why.empty())
        GTEST_SKIP() << why;
    const testenv::FatFolder fat(Folders::preferencesFolder());
    if (!fat.mounted())
        GTEST_SKIP() << fat.why().toStdString();
    playBeforehand();
    expectAliceUntouched(joinWhereTheProbesFilesCannotBeMade());
}

// A stored name whose files are in the preferences folder is one the disk holds, so no
// error of the probe's open of its file drops it: not one of the disk's own (a failing
// disk's EIO, a network home's ESTALE or ETIMEDOUT, an interrupted call's EINTR), nor one
// that would speak of a name the disk took for files (EPERM, which an sshfs home or an
// on-access scanner gives for one open, ENOENT). Read at the start and saved again, the
// list keeps both players and Bob stays current, whether Alice's probe fails, or Bob's as
// the list is read, or as the current player is placed, once or always; a start after it
// shows both with their records.
TEST_F(ProfilesTest, AStoredNameWithItsFilesStaysWhateverErrorItsProbeMeets)
{
    if (const std::string why = testenv::whyNoTracing(); !why.empty())
        GTEST_SKIP() << why;
    for (const char* profile : {"Alice", "Bob"}) {
        g::playerProfile = profile;
        play();
    }
    const QString settings = Folders::dataFilePath(Folders::settingsFile);
    const QString listed = "<profiles><profile0/>Alice<profile1/>Bob</profiles>";
    // Which opens of the probe file fail: from the first, the count given (0 for all).
    const struct {
        const char* name;
        const char* failing;
        int first;
        int count;
    } probes[] = {
        {"Alice's, once", "Alice", 1, 1},
        {"Alice's, always", "Alice", 1, 0},
        {"Bob's as the list is read, once", "Bob", 1, 1},
        {"Bob's as the current player is placed, once", "Bob", 2, 1},
        {"Bob's, always", "Bob", 1, 0},
    };
    for (const int error : {EPERM, ENOENT, EIO, ESTALE, ETIMEDOUT, EINTR}) {
        for (const auto& probe : probes) {
            SCOPED_TRACE(std::string(probe.name) + " probe failing with " + std::strerror(error));
            const QRegularExpression ofTheName("/\\.name-probe-[^/]+/"
                                               + QRegularExpression::escape(Folders::longestProfileFileName(probe.failing)) + "$");
            QFile::remove(settings);
            testenv::writeBytes(settings, ("<root><profile>Bob</profile>" + listed + "</root>").toUtf8());
            int opens = 0;
            const int refused = testenv::runRefused(
                [] {
                    g::LoadPreferences();
                    g::SavePreferences();
                },
                testenv::Calls::Opens, error,
                [&](const std::string& path) {
                    if (!ofTheName.match(QString::fromStdString(path)).hasMatch())
                        return false;
                    ++opens;
                    return opens >= probe.first && (probe.count == 0 || opens < probe.first + probe.count);
                });
            EXPECT_GE(refused, 1);
            const QString stored = QString::fromUtf8(testenv::readBytes(settings));
            EXPECT_TRUE(stored.contains("<profile>Bob</profile>")) << stored.toStdString();
            EXPECT_TRUE(stored.contains(listed)) << stored.toStdString();

            g::LoadPreferences();
            open();
            EXPECT_EQ(rows(prefs->ppm_profile), QStringList({"Alice", "Bob"}));
            EXPECT_EQ(prefs->ppm_profile->text(), "Bob");
            delete prefs;
            for (const char* profile : {"Alice", "Bob"}) {
                EXPECT_EQ(winsOf(profile), 1) << profile;
                EXPECT_EQ(earned(profile), QStringList{"score19"}) << profile;
            }
        }
    }
}

// A FAT stick with one free cluster: the probe's folder takes it, and once its entries
// fill it, fusefat refuses the next long name with EPERM, as it refuses a name it cannot
// hold, while a short one still fits. Every stored player has games saved there, so each
// stays listed and the last one current.
TEST_F(ProfilesTest, OnANearlyFullFatStickEveryStoredPlayerStays)
{
    testenv::FatFolder fat(Folders::preferencesFolder());
    if (!fat.mounted())
        GTEST_SKIP() << fat.why().toStdString();
    QStringList names;
    QString stored = "<root><profile>Player13LongerName</profile><profiles>";
    for (int i = 0; i < 14; ++i) {
        names.append(QString("Player%1LongerName").arg(i));
        stored += QString("<profile%1/>").arg(i) + names.last();
        g::playerProfile = names.last();
        play();
    }
    testenv::writeBytes(Folders::dataFilePath(Folders::settingsFile), (stored + "</profiles></root>").toUtf8());
    const QString spare = Folders::preferencesFolder() + "/spare";
    testenv::writeBytes(spare, "x");
    fat.fill();
    QFile::remove(spare);
    g::LoadPreferences();
    EXPECT_EQ(g::playerProfiles, names);
    EXPECT_EQ(g::playerProfile, names.last());
}

TEST_F(ProfilesTest, NewProfileIsAddedLastChosenAndShowsItsTablecloths)
{
    earn("Ann", 6);
    g::tableBackdrop = 1;
    open();
    prefs->ppm_background->setListIndex(5);
    addProfile("  Cy\x01 ");
    EXPECT_EQ(rows(prefs->ppm_profile), QStringList({"Ann", "  Cy "}));
    EXPECT_EQ(prefs->ppm_profile->listIndex(), 1);
    EXPECT_EQ(rows(prefs->ppm_background), allTablecloths.mid(0, 2));
    EXPECT_EQ(shownTablecloth(), 1) << "the saved tablecloth, which the new name has";
    EXPECT_EQ(prefs->ef_profile->text(), "  Cy\x01 ");
    EXPECT_FALSE(QFile::exists(Folders::profileFilePath("  Cy ", "Achievements.xml")));
}

TEST_F(ProfilesTest, DeleteAsksThenSelectsTheLastRow)
{
    g::playerProfiles = {"Ann", "Bo", "Cy"};
    open();
    deleteProfile(false);
    EXPECT_EQ(rows(prefs->ppm_profile), QStringList({"Ann", "Bo", "Cy"}));
    ASSERT_EQ(MsgBox::shown().size(), 1u);
    EXPECT_EQ(MsgBox::shown()[0].text, "Are you sure you wish to delete Ann's profile?");
    EXPECT_EQ(MsgBox::shown()[0].title, "");
    EXPECT_EQ(MsgBox::shown()[0].icon, MsgBox::Icon::Caution);
    EXPECT_TRUE(MsgBox::shown()[0].question);

    deleteProfile(true);
    EXPECT_EQ(rows(prefs->ppm_profile), QStringList({"Bo", "Cy"}));
    EXPECT_EQ(prefs->ppm_profile->text(), "Cy");
}

TEST_F(ProfilesTest, DeletingTheOnlyProfileLeavesPlayer)
{
    earn("Ann", 6);
    g::tableBackdrop = 3;
    open();
    deleteProfile(true);
    EXPECT_EQ(rows(prefs->ppm_profile), QStringList({"Player"}));
    EXPECT_EQ(prefs->ppm_profile->listIndex(), 0);
    EXPECT_EQ(shownTablecloth(), 0) << "Player has not unlocked tablecloth 3";
}

TEST_F(ProfilesTest, DeleteWithNoProfileChosenDoesNothing)
{
    g::playerProfile = "Zed";
    g::playerProfiles = {"Ann", "Bo"};
    open();
    deleteProfile(true);
    EXPECT_EQ(rows(prefs->ppm_profile), QStringList({"Ann", "Bo"}));
    EXPECT_TRUE(MsgBox::shown().empty());
}

TEST_F(ProfilesTest, SaveWithNoProfileChosenKeepsTheCurrentOne)
{
    g::playerProfile = "Zed";
    g::playerProfiles = {"Ann", "Bo"};
    g::tableBackdrop = 3;
    open();
    click(prefs->pb_save);
    EXPECT_EQ(g::playerProfile, "Zed");
    EXPECT_EQ(g::playerProfiles, QStringList({"Ann", "Bo"}));
    EXPECT_EQ(g::tableBackdrop, 3) << "no tablecloth listed, so the saved one stays";
}

TEST_F(ProfilesTest, SaveRefreshesAnOpenRecordsWindowForTheNewProfile)
{
    g::playerProfiles = {"Ann", "Bo"};
    open().ppm_profile->setListIndex(1);
    click(prefs->pb_save);
    EXPECT_TRUE(g::statsWindow.isNull()) << "a closed records window stays closed";

    auto records = std::make_unique<w_record>();
    g::statsWindow = records.get();
    g::statsWindowOpen = true;
    open().ppm_profile->setListIndex(0);
    click(prefs->pb_save);
    EXPECT_EQ(records->label("st_playerHeader")->text(), "Ann");
    g::statsWindowOpen = false;
}

TEST_F(ProfilesTest, CancelDropsTheWorkingList)
{
    g::playerProfiles = {"Ann", "Bo"};
    open();
    deleteProfile(true);
    addProfile("Cy");
    click(prefs->pb_cancel);
    EXPECT_EQ(g::playerProfile, "Ann");
    EXPECT_EQ(g::playerProfiles, QStringList({"Ann", "Bo"}));
}

TEST_F(ProfilesTest, SaveWritesTheListInOrderAndTheChosenProfile)
{
    QStringList many;
    for (int i = 0; i < 130; ++i)
        many.append(QString("P%1").arg(i));
    g::playerProfiles = many;
    g::playerProfile = "P0";
    open();
    prefs->ppm_profile->setListIndex(128);
    click(prefs->pb_save);
    g::playerProfile.clear();
    g::playerProfiles.clear();
    g::LoadPreferences();
    EXPECT_EQ(g::playerProfile, "P128");
    EXPECT_EQ(g::playerProfiles, many);
}

// Names that are awkward in a file name keep their own records and achievements, inside
// the preferences folder; removing one keeps its files, and adding it again finds them.
TEST_F(ProfilesTest, RemovedProfileComesBackWithItsFiles)
{
    const QString names[] = {"a/b", "..", "../x", "O'Neil \"Nell\"", "Zoë Łukasz", "日本"};
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        resetSettings();
        g::playerProfile = name;
        g::playerProfiles = {"Ann", name};
        earn(name, 3);
        winOnce();

        open();
        EXPECT_EQ(prefs->ppm_background->rowCount(), 5);
        deleteProfile(true);
        EXPECT_EQ(prefs->ppm_profile->text(), "Ann");
        click(prefs->pb_save);
        EXPECT_EQ(g::playerProfile, "Ann");
        EXPECT_EQ(wins(), 0);

        open();
        addProfile(name);
        EXPECT_EQ(prefs->ppm_background->rowCount(), 5);
        click(prefs->pb_save);
        EXPECT_EQ(g::playerProfile, name);
        EXPECT_EQ(g::playerProfiles, QStringList({"Ann", name}));
        EXPECT_EQ(wins(), 1);
    }
    const QDir folder(Folders::preferencesFolder());
    EXPECT_TRUE(folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_TRUE(QDir(folder.filePath("..")).entryList({"Zandrel*"}, QDir::Files).isEmpty())
        << "no file left the preferences folder";
}

// A name is kept as the settings file can hold it: every name New Profile accepts comes
// back at the next start as it was saved, and so names the same files.
TEST_F(ProfilesTest, EveryAcceptedNameReadsBackFromTheSettingsFile)
{
    const QString pair = QString::fromUcs4(U"\U0001F600");
    const struct {
        QString typed;
        QString kept;
    } cases[] = {
        {QString("Al") + QChar(0xFFFE), "Al"},
        {QChar(0xFFFF) + QString("Bo"), "Bo"},
        {QString("Cy") + QChar(0xD800), "Cy"},
        {QChar(0xDC00) + QString("Di") + QChar(0xDC00) + QChar(0xD800), "Di"},
        {"Fay" + pair, "Fay" + pair},
        {QString("Gil") + QChar(0x85) + QChar(0x9F), "Gil"},
        {QString("Hal") + QChar(0x2028) + QChar(0xFDD0) + QChar(0xFEFF) + QString::fromUcs4(U"\U0001FFFE"),
         QString("Hal") + QChar(0x2028) + QChar(0xFDD0) + QChar(0xFEFF) + QString::fromUcs4(U"\U0001FFFE")},
        {"]]>&<'\"", "]]>&<'\""},
        {QString(QChar(0xFFFE)) + QChar(0xD801) + " " + QChar(0xFFFF), " "},
        {QString(QChar(0xFFFE)) + QChar(0xD801) + QChar(0xFFFF), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kept.toStdString());
        resetSettings();
        open();
        addProfile(c.typed);
        if (c.kept.isEmpty()) {
            EXPECT_EQ(rows(prefs->ppm_profile), QStringList({"Ann"}));
            continue;
        }
        EXPECT_EQ(prefs->ppm_profile->text(), c.kept);
        click(prefs->pb_save);
        winOnce();

        resetSettings();
        g::LoadPreferences();
        EXPECT_EQ(g::playerProfile, c.kept);
        EXPECT_EQ(g::playerProfiles, QStringList({"Ann", c.kept}));
        EXPECT_EQ(wins(), 1) << "the name read back finds the records saved under it";
    }
}

// Every UTF-16 code unit, singly and in the runs that make pairs, through the cleaning
// of a typed name and then the settings file.
TEST_F(ProfilesTest, NoCharacterTheCleaningKeepsIsLostInTheSettingsFile)
{
    QStringList names;
    for (char32_t first = 1; first <= 0xFFFF; first += 64) {
        QString typed = "n";
        for (char32_t c = first; c < first + 64 && c <= 0xFFFF; ++c)
            typed += QChar(char16_t(c));
        names.append(ProfileName::kept(typed + "n"));
    }
    g::playerProfiles = names;
    g::SavePreferences();
    resetSettings();
    g::LoadPreferences();
    ASSERT_EQ(g::playerProfiles.size(), names.size());
    for (qsizetype i = 0; i < names.size(); ++i)
        EXPECT_EQ(g::playerProfiles[i], names[i]) << "names from U+" << QString::number(i * 64 + 1, 16).toStdString();
}

} // namespace
