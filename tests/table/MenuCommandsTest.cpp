/*
 * Tests the table's menu commands that open other windows: how many windows each opens when
 * triggered repeatedly, which global the game keeps pointing at, and where the windows land when
 * the table sits in the screen's corner. Each test starts from cleared data files, a set profile
 * and an open table. TearDown closes every other visible top-level widget, so one test's windows
 * are not counted by the next. openWindows finds the windows of one class among the visible
 * top-level widgets.
 */
#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QTcpServer>

#include <gtest/gtest.h>

#include <memory>

#include "app/g.h"
#include "app/m_main.h"
#include "cards/Hand.h"
#include "extras/w_about.h"
#include "extras/w_achievements.h"
#include "extras/w_updates.h"
#include "records/w_record.h"
#include "table/w_main.h"
#include "table/w_previousHands.h"
#include "tests/support/DataFiles.h"
#include "tests/table/PlainWindow.h"

namespace {

// Only visible widgets count, so a window that was closed but still exists is not counted.
template <class Window>
QList<Window*> openWindows()
{
    QList<Window*> open;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* w = qobject_cast<Window*>(widget); w && w->isVisible())
            open.append(w);
    }
    return open;
}

// An address where nothing answers, so the update check gives up at once.
QUrl deadServer()
{
    // Port 0 lets the system pick a free port; the server closes when this function returns, so
    // nothing listens on the returned address.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return QUrl("http://127.0.0.1:" + QString::number(probe.serverPort()));
}

class MenuCommandsTest : public gametest::PlainWindow {
protected:
    void SetUp() override
    {
        PlainWindow::SetUp();
        // Data files are cleared before the table opens, so it starts without saved records.
        testenv::clearDataFiles();
        g::playerProfile = "Ann";
        openTable();
    }
    void TearDown() override
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget != window.get() && widget->isVisible())
                widget->close();
        }
        PlainWindow::TearDown();
    }
};

TEST_F(MenuCommandsTest, CribbageRecordOpensOneWindowAtATime)
{
    window->m_records()->trigger();
    window->m_records()->trigger();
    ASSERT_EQ(openWindows<w_record>().size(), 1);
    // QPointer follows the first window, so the check after reopening can show that a new window
    // took its place.
    QPointer<w_record> first = g::statsWindow;
    EXPECT_EQ(openWindows<w_record>()[0], first.data());
    EXPECT_TRUE(g::statsWindowOpen);

    first->close();
    EXPECT_FALSE(g::statsWindowOpen);
    window->m_records()->trigger();
    ASSERT_EQ(openWindows<w_record>().size(), 1);
    EXPECT_NE(openWindows<w_record>()[0], first.data());
    EXPECT_EQ(openWindows<w_record>()[0], g::statsWindow.data());
    EXPECT_TRUE(g::statsWindowOpen);
}

TEST_F(MenuCommandsTest, PreviousHandOpensNothingBeforeTheFirstShowThenAWindowEachTime)
{
    window->m_previous()->trigger();
    EXPECT_TRUE(openWindows<w_previousHands>().isEmpty());

    // All three hands share one empty hand. Before this the command opens nothing; afterwards each
    // trigger opens another window, so two triggers give two.
    g::playerHand = g::opponentHand = g::crib = std::make_shared<Hand>();
    g::crib->Resize(0);
    w_previousHands::keepShow();
    window->m_previous()->trigger();
    window->m_previous()->trigger();
    EXPECT_EQ(openWindows<w_previousHands>().size(), 2);
}

TEST_F(MenuCommandsTest, AboutOpensANewBoxEachTime)
{
    window->m_aboutCribbage()->trigger();
    window->m_aboutCribbage()->trigger();
    EXPECT_EQ(openWindows<w_about>().size(), 2);
}

TEST_F(MenuCommandsTest, CheckAchievementsOpensTheListOfTheProfile)
{
    window->m_achievements()->trigger();
    const QList<w_achievements*> open = openWindows<w_achievements>();
    ASSERT_EQ(open.size(), 1);
    EXPECT_TRUE(open[0]->announced.isEmpty());
}

TEST_F(MenuCommandsTest, CheckForUpdatesKeepsTheNewestWindow)
{
    // The server is set back to an empty URL at the end, so later tests do not use the dead
    // address.
    w_updates::setUpdateServer(deadServer());
    window->m_checkForUpdates()->trigger();
    QPointer<w_updates> first = g::gw_updates;
    window->m_checkForUpdates()->trigger();
    ASSERT_TRUE(first && g::gw_updates);
    EXPECT_NE(g::gw_updates.data(), first.data());
    w_updates::setUpdateServer(QUrl());
}

} // namespace

namespace {

// Wholly on the area, or, for a window larger than the area, from its top-left corner.
bool lies(const QRect& frame, const QRect& area)
{
    // For example, a 400-pixel-wide frame on a 1000-pixel area must lie between its edges, while a
    // 1200-pixel frame must start at the area's left edge.
    const bool across = frame.width() <= area.width()
        ? frame.left() >= area.left() && frame.right() <= area.right()
        : frame.left() == area.left();
    const bool down = frame.height() <= area.height()
        ? frame.top() >= area.top() && frame.bottom() <= area.bottom()
        : frame.top() == area.top();
    return across && down;
}

} // namespace

// With the table pushed against the bottom-right corner of the screen, every window that
// its commands open still opens on the screen.
TEST_F(MenuCommandsTest, WindowsOpenedFromATableInTheCornerOpenOnTheScreen)
{
    const QRect area = window->screen()->availableGeometry();
    window->show();
    // Puts the table's top-left corner 100 pixels in from the bottom-right corner of the available
    // area.
    window->move(area.right() - 100, area.bottom() - 100);
    // Previous hands must exist, or m_previous opens no window to check.
    g::previousCrib = g::previousPlayerHand = g::previousOpponentHand = std::make_shared<Hand>();
    const char* const commands[] = {"m_records", "m_aboutCribbage", "m_achievements", "m_previous"};
    for (const char* name : commands) {
        SCOPED_TRACE(name);
        // The command is looked up by its object name.
        m_main::instance()->item(QString::fromLatin1(name))->trigger();
        for (QWidget* other : QApplication::topLevelWidgets()) {
            if (other == window.get() || !other->isVisible())
                continue;
            EXPECT_TRUE(lies(other->frameGeometry(), area)) << other->metaObject()->className();
            // Each window is closed once checked, so the next command's scan sees only what that
            // command opened.
            other->close();
        }
    }
}
