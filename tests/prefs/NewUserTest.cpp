#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include "app/g.h"
#include "platform/Folders.h"
#include "platform/StaticText.h"
#include "prefs/w_newUser.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FreshGlobals.h"
#include "tools/Patience.h"

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>

namespace {

// The names of the entries made in folder while work runs, in the order the system made
// them: a marker file made once work has run ends the list, since the system reports a
// folder's changes in order.
QStringList entriesMadeIn(const QString& folder, const std::function<void()>& work)
{
    const int changes = ::inotify_init1(IN_CLOEXEC);
    if (changes < 0 || ::inotify_add_watch(changes, QFile::encodeName(folder).constData(), IN_CREATE) < 0) {
        ADD_FAILURE() << "the folder cannot be watched: " << std::strerror(errno);
        if (changes >= 0)
            ::close(changes);
        return {};
    }
    work();
    const QString marker = QStringLiteral("work-done");
    testenv::writeBytes(folder + u'/' + marker, "");
    QStringList made;
    for (bool done = false; !done;) {
        pollfd ready{changes, POLLIN, 0};
        if (::poll(&ready, 1, testenv::patienceMs) != 1) {
            ADD_FAILURE() << "the marker's creation was not reported";
            break;
        }
        alignas(inotify_event) char events[4096];
        const ssize_t length = ::read(changes, events, sizeof events);
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(events + at);
            const QString name = QFile::decodeName(event->name);
            done = done || name == marker;
            if (!done)
                made.append(name);
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
    ::close(changes);
    QFile::remove(folder + u'/' + marker);
    return made;
}

class NewUserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testenv::resetGlobals();
        dialog.show();
    }
    void TearDown() override { testenv::resetGlobals(); }
    w_newUser dialog;
};

TEST_F(NewUserTest, Layout)
{
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Welcome to Zandrel!"));
    EXPECT_EQ(dialog.size(), QSize(300, 86));
    EXPECT_EQ(dialog.StaticText1->text(), QStringLiteral("Welcome!  What is your name please?"));
    EXPECT_EQ(dialog.StaticText1->geometry(), QRect(10, 12, 280, 20));
    EXPECT_EQ(dialog.ef_name->geometry(), QRect(20, 44, 168, 22));
    EXPECT_EQ(dialog.pb_enter->geometry(), QRect(210, 44, 80, 20));
    EXPECT_EQ(dialog.pb_enter->text(), QStringLiteral("Enter"));
    EXPECT_TRUE(dialog.ef_name->text().isEmpty());
    EXPECT_FALSE(dialog.pb_enter->isEnabled());
    EXPECT_TRUE(dialog.pb_enter->isDefault());
}

TEST_F(NewUserTest, EnterFollowsTheField)
{
    QTest::keyClicks(dialog.ef_name, QStringLiteral("Al"));
    EXPECT_TRUE(dialog.pb_enter->isEnabled());
    QTest::keyClick(dialog.ef_name, Qt::Key_Backspace);
    QTest::keyClick(dialog.ef_name, Qt::Key_Backspace);
    EXPECT_FALSE(dialog.pb_enter->isEnabled());
    QTest::keyClick(dialog.ef_name, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(g::playerProfile.isEmpty());
}

// Typing asks nothing of the disk, however many keys: no file or folder is made in the
// preferences folder, where the file system is asked what it makes of a name. Enter asks
// it once, for a name that is not listed.
TEST_F(NewUserTest, TypingMakesNothingOnTheDiskAndEnterAsksItOnce)
{
    const QString folder = Folders::preferencesFolder();
    const QStringList typing = entriesMadeIn(folder, [&] {
        QTest::keyClicks(dialog.ef_name, QStringLiteral("Alice Bee"));
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(dialog.ef_name, Qt::Key_Backspace);
    });
    EXPECT_EQ(typing, QStringList());
    EXPECT_TRUE(dialog.pb_enter->isEnabled());
    const QStringList entering = entriesMadeIn(folder, [&] { QTest::keyClick(dialog.ef_name, Qt::Key_Return); });
    EXPECT_EQ(entering.size(), 1) << entering.join(u' ').toStdString();
    EXPECT_EQ(g::playerProfile, QStringLiteral("Alice"));
}

// The name is kept exactly as typed: blanks, around it or alone, and letter case.
TEST_F(NewUserTest, BlanksAndLetterCaseAreKeptAsTyped)
{
    for (const char* typed : {"   ", "  Alice ", "aLICE"}) {
        SCOPED_TRACE(typed);
        w_newUser asked;
        asked.show();
        g::playerProfile.clear();
        QTest::keyClicks(asked.ef_name, QString::fromLatin1(typed));
        EXPECT_TRUE(asked.pb_enter->isEnabled());
        QTest::keyClick(asked.ef_name, Qt::Key_Return);
        EXPECT_FALSE(asked.isVisible());
        EXPECT_EQ(g::playerProfile, QString::fromLatin1(typed));
    }
}

TEST_F(NewUserTest, NamesTooLongForTheProfilesFilesAreNoName)
{
    // The longest file of a profile, "Zandrel" + name + "Achievements.xml.backup", must
    // stay within 255 bytes.
    for (const int length : {226, 242, 5000}) {
        SCOPED_TRACE(length);
        dialog.ef_name->setText(QString(length, u'n'));
        EXPECT_FALSE(dialog.pb_enter->isEnabled());
        QTest::keyClick(dialog.ef_name, Qt::Key_Return);
        dialog.pb_enter_Action();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(g::playerProfile.isEmpty());
    }
    dialog.ef_name->setText(QString(225, u'n'));
    QTest::mouseClick(dialog.pb_enter, Qt::LeftButton);
    EXPECT_EQ(g::playerProfile, QString(225, u'n'));
}

TEST_F(NewUserTest, NameLosesOnlyItsControlCharacters)
{
    dialog.ef_name->setText(QStringLiteral("  Ann\tMarie\x01 "));
    QTest::mouseClick(dialog.pb_enter, Qt::LeftButton);
    EXPECT_EQ(g::playerProfile, QStringLiteral("  AnnMarie "));
}

// This folder keeps letter case and the encoding of accents apart (ext4, tmpfs): a name
// that differs from a listed one only so is a profile of its own, and Enter takes it as
// typed, as it takes the listed name itself. (On FAT they are one profile: ProfilesTest.)
TEST_F(NewUserTest, ASpellingThisFolderKeepsApartFromAListedNameIsANameOfItsOwn)
{
    g::playerProfiles = {"Alice", QString::fromUtf8("Zo\u00eb")};
    for (const QString& typed : {QString("ALICE"), QString("alice"), QString::fromUtf8("Zoe\u0308"), QString("Alice")}) {
        SCOPED_TRACE(typed.toStdString());
        w_newUser asked;
        asked.show();
        g::playerProfile.clear();
        asked.ef_name->setText(typed);
        EXPECT_TRUE(asked.pb_enter->isEnabled());
        QTest::keyClick(asked.ef_name, Qt::Key_Return);
        EXPECT_FALSE(asked.isVisible());
        EXPECT_EQ(g::playerProfile, typed);
    }
}

TEST_F(NewUserTest, EnterButtonSetsTheProfileAndCloses)
{
    QTest::keyClicks(dialog.ef_name, QStringLiteral("Ann <b>"));
    QTest::mouseClick(dialog.pb_enter, Qt::LeftButton);
    EXPECT_EQ(g::playerProfile, QStringLiteral("Ann <b>"));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// The window system's close request, as the close box sends it, sets no name, whatever
// the field holds.
TEST_F(NewUserTest, TheCloseBoxLeavesTheProfileEmpty)
{
    for (const char* typed : {"", "Bo"}) {
        SCOPED_TRACE(typed);
        w_newUser asked;
        asked.show();
        g::playerProfile.clear();
        QTest::keyClicks(asked.ef_name, QString::fromLatin1(typed));
        ASSERT_TRUE(asked.windowHandle()->close());
        EXPECT_FALSE(asked.isVisible());
        EXPECT_EQ(asked.result(), QDialog::Rejected);
        EXPECT_TRUE(g::playerProfile.isEmpty());
    }
}

// The dialog has no cancel button: Escape leaves the name being typed, and Return enters it.
TEST_F(NewUserTest, EscapeClosesNothingAndReturnEntersTheName)
{
    QTest::keyClicks(dialog.ef_name, QStringLiteral("Bo"));
    QTest::keyClick(dialog.ef_name, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.ef_name->text(), QStringLiteral("Bo"));
    EXPECT_TRUE(g::playerProfile.isEmpty());

    QTest::keyClick(dialog.ef_name, Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(g::playerProfile, QStringLiteral("Bo"));
}

} // namespace
