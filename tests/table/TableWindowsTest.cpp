// The windows the table opens. Those that float beside it are windows of the table: the
// window system keeps them above it and minimises them with it, and the play-by-play
// window's default place stands beside the table. Whatever the player does with a
// floating window, the keys stay with the table. Return and Escape do in each window of
// the Game menu what its buttons say. Each window has the boxes of its kind, and a box
// that the window manager draws beyond them does nothing.

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QMoveEvent>
#include <QScreen>
#include <QTest>
#include <QUrl>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QWheelEvent>
#include <QWindow>

#include <functional>

#include "app/g.h"
#include "cards/Hand.h"
#include "extras/Achievements.h"
#include "extras/progressMonitor.h"
#include "extras/scrollingListBox.h"
#include "extras/w_achievements.h"
#include "extras/w_progress.h"
#include "extras/w_updates.h"
#include "platform/UpDownArrows.h"
#include "prefs/w_newUser.h"
#include "records/w_record.h"
#include "table/w_main.h"
#include "table/w_previousHands.h"
#include "tests/support/WindowSystem.h"
#include "tests/table/GameTable.h"

using namespace gametest;

namespace {

class TableWindows : public GameTable {
protected:
    void SetUp() override
    {
        GameTable::SetUp();
        g::progressWidth = g::progressHeight = 300;
        g::progressFontSize = 14;
        table->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(table.get()));
    }

    void TearDown() override
    {
        w_updates::setUpdateServer({});
        if (g::progressionControl->isOpen)
            g::progressionControl->ToggleProgressWindow();
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window != table.get() && window->isVisible())
                window->close();
        }
        GameTable::TearDown();
    }

    // A show to look back on.
    static void keepAShow()
    {
        fill(g::playerHand, {"as", "2h", "3d", "4c"});
        fill(g::opponentHand, {"7d", "8c", "9s", "th"});
        fill(g::crib, {"2s", "3s", "4s", "5s"});
        g::crib->isCrib = true;
        g::crib->cutCard = std::make_shared<CribbageCard>();
        g::crib->cutCard->setCard(indexOf("kd"));
        w_previousHands::keepShow();
    }

    w_progress* openLog() const
    {
        table->m_toggleProgress()->trigger();
        return g::progressionControl->iw_progress.get();
    }

    // The window that a command of the Game menu opens.
    static QWidget* openedBy(QAction* command)
    {
        const QWidgetList before = QApplication::topLevelWidgets();
        command->trigger();
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible() && !before.contains(window))
                return window;
        }
        return nullptr;
    }

    // A table that holds the keys in the crib choice, with the log long enough to scroll.
    void playWithBothFloatingWindows()
    {
        g::state = g::stateCribChoice;
        dealSix();
        for (int line = 0; line < 100; ++line)
            g::progressionControl->AddProgression(QString::number(line));
        table->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == table.get(); }));
        table->m_records()->trigger();
        ASSERT_TRUE(openLog());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(g::statsWindow));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(g::progressionControl->iw_progress.get()));
    }
};

// The player drags a window by its title bar: the window manager's frame takes the press.
void dragByTitleBar(QWidget* window)
{
    windowsystem::focusOnPress(window->windowHandle());
    window->windowHandle()->setPosition(window->windowHandle()->position() + QPoint(40, 30));
}

void turnTheWheel(QWidget* widget)
{
    const QPointF at = widget->rect().center();
    QWheelEvent wheel(at, widget->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    QCoreApplication::sendEvent(widget, &wheel);
}

// The button that closes a window that has no close box.
QPushButton* closeButtonOf(QWidget* window)
{
    if (auto* achievements = qobject_cast<w_achievements*>(window))
        return achievements->pb_close;
    if (auto* updates = qobject_cast<w_updates*>(window))
        return updates->pb_close;
    return nullptr;
}

// The states a window went through, as the window system reported them.
class StatesSeen : public QObject {
public:
    explicit StatesSeen(QWidget* window) : window(window) { window->installEventFilter(this); }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::WindowStateChange)
            seen |= window->windowState();
        return false;
    }

    QWidget* window;
    Qt::WindowStates seen;
};

QWidget* announcementOf(const QString& id)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* window = qobject_cast<w_achievements*>(widget);
        if (window && window->announced == id)
            return window;
    }
    return nullptr;
}

// Where a key the player presses goes.
QWidget* keyTarget()
{
    QWidget* focused = QApplication::focusWidget();
    return focused ? focused : QApplication::activeWindow();
}

} // namespace

TEST_F(TableWindows, EachIsAWindowOfTheTable)
{
    keepAShow();
    table->m_records()->trigger();
    table->m_previous()->trigger();
    table->m_achievements()->trigger();
    Achievements().triggerAchievement("god");
    const std::pair<const char*, QWidget*> windows[] = {
        {"play-by-play", openLog()},
        {"records", g::statsWindow.data()},
        {"previous hand", table->findChild<w_previousHands*>()},
        {"achievements", table->findChild<w_achievements*>()},
        {"an achievement announced", announcementOf("god")},
    };
    for (const auto& [name, window] : windows) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(window);
        EXPECT_TRUE(window->isVisible());
        ASSERT_TRUE(window->windowHandle());
        EXPECT_EQ(window->windowHandle()->transientParent(), table->windowHandle());
    }
}

// The default place is beside the right edge of a table at the screen's top-left corner;
// it follows the table's frame and is held to the screen. A place the player chose stays.
TEST_F(TableWindows, ThePlayByPlayWindowOpensBesideTheTableUnlessAPlaceIsStored)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const struct Case {
        const char* name;
        QPoint table;
        QPoint stored;
        bool besideTheTable; // else held to the screen or at the stored place
    } cases[] = {
        {"room to the table's right", {screen.left() - 500, screen.top() + 40}, {900, 100}, true},
        {"no room to the table's right", screen.topLeft(), {900, 100}, false},
        {"a place the player chose", {screen.left() - 500, screen.top() + 40}, {40, 120}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        table->move(c.table);
        // The table stands where the window system put it before the log opens beside it:
        // its answer to the move (which may shift the frame) is taken first.
        QCoreApplication::processEvents();
        g::progressLeft = c.stored.x();
        g::progressTop = c.stored.y();
        w_progress* log = openLog();
        const QRect tableFrame = table->frameGeometry();
        const QRect logFrame = log->frameGeometry();

        EXPECT_TRUE(screen.contains(logFrame));
        if (c.stored != QPoint(900, 100)) {
            EXPECT_EQ(log->pos(), c.stored);
        } else {
            EXPECT_EQ(logFrame.top(), tableFrame.top() + 100);
            EXPECT_EQ(logFrame.left() == tableFrame.left() + 900, c.besideTheTable);
            EXPECT_EQ(logFrame.intersects(tableFrame), !c.besideTheTable);
        }

        // Where the window opened is not a place the player chose. The window system tells
        // where it placed the window in view, as a window manager does once it has framed
        // it; closing stores that move before it settles.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(log));
        QMoveEvent placed(log->pos(), log->pos());
        QCoreApplication::sendEvent(log, &placed);
        table->m_toggleProgress()->trigger();
        EXPECT_EQ(QPoint(g::progressLeft, g::progressTop), c.stored);
    }
}

// The records window floats beside the table while the game goes on: opened by its
// command, it leaves the keys with the table.
TEST_F(TableWindows, TheRecordsWindowLeavesTheKeysWithTheTable)
{
    g::state = g::stateCribChoice;
    dealSix();
    table->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == table.get(); }));
    QTest::keyClick(keyTarget(), Qt::Key_R, Qt::ControlModifier);
    ASSERT_TRUE(g::statsWindowOpen);
    ASSERT_TRUE(g::statsWindow);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(g::statsWindow));

    EXPECT_EQ(QApplication::activeWindow(), table.get());
    QTest::keyClick(keyTarget(), '3');
    QTest::keyClick(keyTarget(), '5');
    EXPECT_EQ(marks(), 0b10100u);
    EXPECT_TRUE(table->pb_crib->isEnabled());
}

// Clicks, drags and scrolls on the floating windows leave the keys with the table, under a
// window manager that gives a pressed window the keys unless the window declines them:
// after each, the window system sends the key 3 where the keys are, and it marks or
// unmarks the third card. The clicks still reach the windows' controls.
TEST_F(TableWindows, TouchingAFloatingWindowLeavesTheKeysWithTheTable)
{
    playWithBothFloatingWindows();
    w_record* records = g::statsWindow;
    w_progress* log = g::progressionControl->iw_progress.get();
    QScrollBar* bar = log->lb_gameProgress->verticalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    const int scrolledTo = bar->value();
    const windowsystem::ClickToFocus clickToFocus;
    const struct {
        const char* name;
        std::function<void()> act;
    } actions[] = {
        {"a click on the records window", [&] { QTest::mouseClick(records, Qt::LeftButton, {}, {440, 250}); }},
        {"the records window dragged aside", [&] { dragByTitleBar(records); }},
        {"a click on the log's up arrow", [&] { QTest::mouseClick(log->upa_fontsize->upArrow(), Qt::LeftButton); }},
        {"a click on a line of the log",
         [&] { QTest::mouseClick(log->lb_gameProgress->viewport(), Qt::LeftButton, {}, {20, 5}); }},
        {"a click on the log's scroll bar", [&] { QTest::mouseClick(bar, Qt::LeftButton, {}, {5, 10}); }},
        {"the log scrolled by the wheel", [&] { turnTheWheel(log->lb_gameProgress->viewport()); }},
        {"the log dragged aside", [&] { dragByTitleBar(log); }},
    };
    bool marked = false;
    for (const auto& action : actions) {
        SCOPED_TRACE(action.name);
        action.act();
        ASSERT_TRUE(QGuiApplication::focusWindow());
        QTest::keyClick(QGuiApplication::focusWindow(), '3');
        marked = !marked;
        EXPECT_EQ(marks(), marked ? 0b100u : 0u);
    }
    EXPECT_EQ(QApplication::activeWindow(), table.get());
    EXPECT_EQ(g::progressFontSize, 15);
    EXPECT_NE(bar->value(), scrolledTo);
}

// Return presses a window's default button and nothing where it has none; Escape closes none
// of the windows of the Game menu, Preferences with its Cancel button among them, as no
// window marks a button as the one Escape presses. (The records window never has the keys.)
TEST_F(TableWindows, ReturnPressesTheDefaultButtonAndEscapeClosesNothing)
{
    keepAShow();
    w_updates::setUpdateServer(QUrl(QStringLiteral("http://127.0.0.1:9"))); // nobody answers
    const struct {
        const char* name;
        QAction* command;
        bool returnCloses;
    } commands[] = {
        {"Preferences", table->FilePreferences(), true},
        {"Previous Hand", table->m_previous(), true},
        {"Check Achievements", table->m_achievements(), true},
        {"About", table->m_aboutCribbage(), true},
        {"Check For Updates", table->m_checkForUpdates(), false},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.name);
        const QWidgetList before = QApplication::topLevelWidgets();
        c.command->trigger();
        QPointer<QWidget> opened;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible() && !before.contains(window))
                opened = window;
        }
        ASSERT_TRUE(opened);
        opened->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&opened] { return QApplication::activeWindow() == opened; }));

        QTest::keyClick(keyTarget(), Qt::Key_Escape);
        ASSERT_TRUE(opened);
        EXPECT_TRUE(opened->isVisible());
        QTest::keyClick(keyTarget(), Qt::Key_Return);
        EXPECT_EQ(!opened || !opened->isVisible(), c.returnCloses);
        if (opened)
            opened->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The window system's request to close a window (its close box, the window manager's Close)
// closes a window that has a close box, as its Close button does, and leaves one that has
// none, which its Close button still closes.
TEST_F(TableWindows, ACloseRequestClosesOnlyAWindowWithACloseBox)
{
    keepAShow();
    w_updates::setUpdateServer(QUrl(QStringLiteral("http://127.0.0.1:9"))); // nobody answers
    const struct {
        const char* name;
        std::function<QWidget*()> open;
        bool closes;
        std::function<bool()> closedAsItsButtonDoes;
    } cases[] = {
        {"Cribbage Record", [this] { return openedBy(table->m_records()); }, true,
         [] { return !g::statsWindowOpen; }},
        {"Game Progress", [this] { return static_cast<QWidget*>(openLog()); }, true,
         [] { return !g::progressionControl->isOpen && g::showProgress; }},
        {"Previous Hand", [this] { return openedBy(table->m_previous()); }, true, {}},
        {"Preferences", [this] { return openedBy(table->FilePreferences()); }, true, {}},
        {"About", [this] { return openedBy(table->m_aboutCribbage()); }, true, {}},
        {"Check Achievements", [this] { return openedBy(table->m_achievements()); }, false, {}},
        {"an achievement announced", [] { Achievements().triggerAchievement("god"); return announcementOf("god"); },
         false, {}},
        {"Check For Updates", [this] { return openedBy(table->m_checkForUpdates()); }, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g::showProgress = true;
        const QPointer<QWidget> window = c.open();
        ASSERT_TRUE(window);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));

        windowsystem::requestClose(window);
        EXPECT_EQ(!window || !window->isVisible(), c.closes);
        if (c.closedAsItsButtonDoes) {
            EXPECT_TRUE(c.closedAsItsButtonDoes());
        }
        if (window && window->isVisible()) {
            QPushButton* close = closeButtonOf(window);
            ASSERT_TRUE(close);
            ASSERT_TRUE(close->isEnabled());
            QTest::mouseClick(close, Qt::LeftButton);
            EXPECT_TRUE(!window || !window->isVisible());
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Each window has the boxes of its kind; a window that the player cannot size has one size.
TEST_F(TableWindows, EachWindowHasTheBoxesOfItsKind)
{
    keepAShow();
    w_updates::setUpdateServer(QUrl(QStringLiteral("http://127.0.0.1:9"))); // nobody answers
    w_newUser welcome;
    const struct {
        const char* name;
        std::function<QWidget*()> open;
        bool close, minimise, maximise, resizable;
    } windows[] = {
        {"Zandrel!", [this] { return table.get(); }, true, true, false, false},
        {"Zandrel! in cheat mode", [this] { table->toggleCheatMode(); return table.get(); }, true, true, false, true},
        {"Welcome to Zandrel!", [&welcome] { return &welcome; }, true, true, false, false},
        {"Cribbage Record", [this] { return openedBy(table->m_records()); }, true, true, false, false},
        {"Game Progress", [this] { return static_cast<QWidget*>(openLog()); }, true, true, false, true},
        {"Previous Hand", [this] { return openedBy(table->m_previous()); }, true, true, false, false},
        {"Zandrel Preferences", [this] { return openedBy(table->FilePreferences()); }, true, false, false, false},
        {"Achievements", [this] { return openedBy(table->m_achievements()); }, false, false, false, false},
        {"Checking For Updates", [this] { return openedBy(table->m_checkForUpdates()); }, false, true, false, false},
        {"About Zandrel!", [this] { return openedBy(table->m_aboutCribbage()); }, true, true, false, false},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.name);
        const QPointer<QWidget> window = w.open();
        ASSERT_TRUE(window);
        EXPECT_EQ(window->windowTitle(), QString(w.name).section(" in ", 0, 0));
        EXPECT_EQ(window->windowFlags().testFlag(Qt::WindowCloseButtonHint), w.close);
        EXPECT_EQ(window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint), w.minimise);
        EXPECT_EQ(window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint), w.maximise);
        EXPECT_EQ(window->minimumSize() != window->maximumSize(), w.resizable);
        if (window != table.get() && window != &welcome)
            window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A window manager may draw a maximise box on a window that can be resized but has none:
// the window goes back to its normal size, and the log stores nothing of it. Minimised,
// it stays so.
TEST_F(TableWindows, AWindowWithoutAMaximiseBoxIsNeverMaximised)
{
    g::progressLeft = 40;
    g::progressTop = 120;
    w_progress* log = openLog();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(log));
    table->toggleCheatMode(); // the table can be resized
    const struct {
        const char* name;
        std::function<QWidget*()> window;
        Qt::WindowState state;
        bool stays;
    } cases[] = {
        {"the log maximised", [log] { return log; }, Qt::WindowMaximized, false},
        {"the table maximised in cheat mode", [this] { return table.get(); }, Qt::WindowMaximized, false},
        {"the log minimised", [log] { return log; }, Qt::WindowMinimized, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* window = c.window();
        ASSERT_TRUE(window);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        const QRect normal = window->geometry();
        const StatesSeen states(window);

        window->windowHandle()->setWindowStates(c.state);
        ASSERT_TRUE(QTest::qWaitFor([&] { return states.seen.testFlag(c.state); }));
        QCoreApplication::sendPostedEvents();
        if (c.stays) {
            EXPECT_TRUE(window->windowState().testFlag(c.state));
        } else {
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return window->windowState() == Qt::WindowNoState && window->geometry() == normal; }));
        }
        window->setWindowState(Qt::WindowNoState);
    }
    table->m_toggleProgress()->trigger(); // closing stores a place or size not stored yet
    EXPECT_EQ(QRect(g::progressLeft, g::progressTop, g::progressWidth, g::progressHeight), QRect(40, 120, 300, 300));
}
