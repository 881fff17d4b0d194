// The windows the table opens. Those that float beside it are windows of the table: the
// window system keeps them above it and minimises them with it, and the play-by-play
// window's default place stands beside the table. Return and Escape do in each window of
// the Game menu what its buttons say.

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QMoveEvent>
#include <QScreen>
#include <QTest>
#include <QUrl>
#include <QPointer>
#include <QPushButton>
#include <QWindow>

#include "app/g.h"
#include "cards/Hand.h"
#include "extras/Achievements.h"
#include "extras/progressMonitor.h"
#include "extras/w_achievements.h"
#include "extras/w_progress.h"
#include "extras/w_updates.h"
#include "records/w_record.h"
#include "table/w_main.h"
#include "table/w_previousHands.h"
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

// Return presses a window's default button and nothing where it has none; no window of the
// Game menu has a cancel button, so Escape closes none of them.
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
        {"Cribbage Record", table->m_records(), false},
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
