// A window of the game destroyed by another X client, as `xdotool windowclose` destroys
// one (XDestroyWindow; the test destroys it so over its own connection). The table's
// destruction ends the game as its Quit ends it, in each state of a game and of its
// start, and the next start opens as usual; any other window's closes it as its close
// box does, and the game plays on.

#include <functional>

#include "tests/main/UnderAWindowManager.h"

namespace {

using testenv::Copy;

// The table destroyed: the game ends with status 0 and stores what its Quit stores (the
// log, open at the start, closed with the table, in its place), and a first start left
// unanswered stores nothing. Each copy starts where the one before it had its table
// destroyed: no copy is refused as a second one.
TEST_F(UnderAWindowManager, TheTableDestroyedByAnotherClientEndsTheGameAsItsQuit)
{
    const auto framedWindow = [this](const QString& title) {
        return [this, title] {
            Window window = 0;
            return session->framedWindow(title, window);
        };
    };
    const struct {
        const char* name;
        bool firstStart;
        std::function<::testing::AssertionResult()> bring;
    } states[] = {
        {"the first-run name dialog up", true, framedWindow("Welcome to Zandrel!")},
        {"the table just shown", false, [] { return ::testing::AssertionSuccess(); }},
        {"in the middle of a hand", false,
         [this] {
             if (auto typed = typeAtTheTable("Return"); !typed)
                 return typed;
             return session->type("1") && session->type("2") ? ::testing::AssertionSuccess()
                                                              : ::testing::AssertionFailure() << "keys not taken";
         }},
        {"the Game menu open", false, [this] { return typeAtTheTable("alt+g"); }},
        {"the preferences open", false,
         [&] {
             auto typed = typeAtTheTable("ctrl+,");
             return typed ? framedWindow("Zandrel Preferences")() : typed;
         }},
        {"the new-game question up", false,
         [&] {
             auto typed = typeAtTheTable("ctrl+n");
             return typed ? framedWindow("New Game")() : typed;
         }},
    };
    const QString place = "<progressWidth>300</progressWidth><progressHeight>300</progressHeight>"
                          "<progressTop>300</progressTop><progressLeft>700</progressLeft>";
    ASSERT_NO_FATAL_FAILURE(startSession());
    for (const auto& state : states) {
        SCOPED_TRACE(state.name);
        QFile::remove(settingsPath());
        if (!state.firstStart)
            writeSettings(place);
        Copy copy(environment, {"--boxes"});
        Window table = 0;
        ASSERT_TRUE(session->waitFor("the table is shown", [&] {
            table = session->windowTitled(tableTitle).value_or(0);
            return table != 0;
        })) << copy.lines().join(u'\n').toStdString();
        ASSERT_TRUE(state.bring());
        const auto atTheState = testenv::filesBelow(home.path());
        ASSERT_TRUE(session->destroyWindow(table));
        ASSERT_TRUE(copy.ends()) << "still running";
        EXPECT_EQ(copy.process.exitStatus(), QProcess::NormalExit) << "ended by signal " << copy.process.exitCode();
        EXPECT_EQ(copy.process.exitCode(), 0);
        if (state.firstStart) {
            EXPECT_EQ(testenv::filesBelow(home.path()), atTheState);
            continue;
        }
        const QString stored = QString::fromUtf8(testenv::readBytes(settingsPath()));
        EXPECT_TRUE(stored.contains("<profile>Ann</profile>")) << stored.toStdString();
        EXPECT_TRUE(stored.contains("<showProgress>False</showProgress>")) << stored.toStdString();
        EXPECT_EQ(storedPlace(), QRect(700, 300, 300, 300));
    }
    Copy next(environment, {"--boxes"});
    Window table = 0;
    ASSERT_TRUE(session->framedWindow(tableTitle, table)) << next.lines().join(u'\n').toStdString();
    EXPECT_TRUE(next.quits());
}

// The log and the records window destroyed close as their close boxes close them, and the
// game plays on: one Ctrl+W opens the log again and one Ctrl+R a new records window, and
// the game's Quit, with the log so closed, ends it with status 0 and leaves the log as the
// next start finds it (showProgress as it was: open).
TEST_F(UnderAWindowManager, AnotherWindowDestroyedClosesAsItsCloseBoxAndTheGamePlaysOn)
{
    const struct {
        const char* name;
        std::function<::testing::AssertionResult(Window)> close;
    } ways[] = {
        {"by its close box",
         [this](Window window) {
             auto pointed = pointAtTheTitleBarBox(window, closeBox);
             return pointed ? session->click() : pointed;
         }},
        {"destroyed by another client", [this](Window window) { return session->destroyWindow(window); }},
    };
    const QString recordsTitle = "Cribbage Record";
    ASSERT_NO_FATAL_FAILURE(startSession());
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        writeSettings({});
        Copy copy(environment, {"--boxes"});
        Window log = 0;
        ASSERT_TRUE(session->framedWindow(logTitle, log)) << copy.lines().join(u'\n').toStdString();
        ASSERT_TRUE(way.close(log));
        ASSERT_TRUE(session->noWindowTitled(logTitle));
        ASSERT_TRUE(openTheLog(log));
        for (int opening = 0; opening < 2; ++opening) {
            ASSERT_TRUE(typeAtTheTable("ctrl+r"));
            Window records = 0;
            ASSERT_TRUE(session->framedWindow(recordsTitle, records)) << "opening " << opening;
            ASSERT_TRUE(way.close(records));
            ASSERT_TRUE(session->noWindowTitled(recordsTitle));
        }
        ASSERT_TRUE(way.close(log));
        ASSERT_TRUE(session->noWindowTitled(logTitle));
        ASSERT_TRUE(typeAtTheTable("ctrl+q"));
        ASSERT_TRUE(copy.ends()) << "still running";
        EXPECT_EQ(copy.process.exitStatus(), QProcess::NormalExit) << "ended by signal " << copy.process.exitCode();
        EXPECT_EQ(copy.process.exitCode(), 0);
        const QString stored = QString::fromUtf8(testenv::readBytes(settingsPath()));
        EXPECT_TRUE(stored.contains("<showProgress>True</showProgress>")) << stored.toStdString();
    }
}

// A modal window destroyed closes as its close box closes it: the game withdraws it, the
// table it blocked takes its own close box again, which ends the game with status 0 as
// Quit does, storing what it stores after that close (the name dialog's sets no name; the question's is
// Cancel; the preferences' keep the settings they were opened with) with the log closed
// with the table.
TEST_F(UnderAWindowManager, AModalWindowDestroyedClosesAsItsCloseBoxAndTheGamePlaysOn)
{
    const struct {
        const char* name;
        bool firstStart;
        QString keys;
        QString title;
        QString stored;
    } modals[] = {
        {"the first-run name dialog", true, {}, "Welcome to Zandrel!", "<profile></profile>"},
        {"the new-game question", false, "ctrl+n", "New Game", "<profile>Ann</profile>"},
        {"the preferences", false, "ctrl+,", "Zandrel Preferences", "<profile>Ann</profile>"},
    };
    ASSERT_NO_FATAL_FAILURE(startSession());
    for (const auto& modal : modals) {
        SCOPED_TRACE(modal.name);
        QFile::remove(settingsPath());
        if (!modal.firstStart)
            writeSettings({});
        Copy copy(environment, {"--boxes"});
        Window table = 0;
        ASSERT_TRUE(session->framedWindow(tableTitle, table)) << copy.lines().join(u'\n').toStdString();
        if (!modal.keys.isEmpty()) {
            ASSERT_TRUE(typeAtTheTable(modal.keys));
        }
        Window window = 0;
        ASSERT_TRUE(session->framedWindow(modal.title, window));
        ASSERT_TRUE(session->destroyWindow(window));
        ASSERT_TRUE(session->withdrawn(window)) << "the game holds the window open";
        // The first start goes on after its name dialog, and opens the log last.
        Window log = 0;
        ASSERT_TRUE(session->framedWindow(logTitle, log));
        // Qt drops the close request of a window that a modal one blocks, so the table's
        // close box ends the game only once the lost window no longer blocks it.
        ASSERT_TRUE(pointAtTheTitleBarBox(table, closeBox));
        ASSERT_TRUE(session->click());
        ASSERT_TRUE(copy.ends()) << "still running";
        EXPECT_EQ(copy.process.exitStatus(), QProcess::NormalExit) << "ended by signal " << copy.process.exitCode();
        EXPECT_EQ(copy.process.exitCode(), 0);
        const QString stored = QString::fromUtf8(testenv::readBytes(settingsPath()));
        EXPECT_TRUE(stored.contains(modal.stored)) << stored.toStdString();
        EXPECT_TRUE(stored.contains("<showProgress>False</showProgress>")) << stored.toStdString();
    }
}

} // namespace
