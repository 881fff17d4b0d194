// The log's place under a real window manager (openbox) where it is weakest: a resize
// alone of a log held in from the edge of a narrow screen, and a screen at twice the
// scale, whose window manager tells its frame in the server's pixels. The log opens
// again, by its key and at the next start, with its frame where the player left it.

#include <QPoint>
#include <QRect>
#include <QSize>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/main/UnderAWindowManager.h"

namespace {

using testenv::Copy;

TEST_F(UnderAWindowManager, AResizeAloneLeavesTheLogWhereItStood)
{
    const struct {
        const char* name;
        QSize screen;
        double scale;
    } cases[] = {
        {"1024 x 768", {1024, 768}, 1},
        {"1366 x 768", {1366, 768}, 1},
        {"1920 x 1080 at twice the scale", {1920, 1080}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(startSession(c.screen));
        if (c.scale != 1)
            environment.insert("QT_SCALE_FACTOR", QString::number(c.scale));
        // A first start: the log beside the table, held in from the screen's edge.
        writeSettings("");
        QRect left;
        {
            Copy copy(environment);
            ASSERT_TRUE(copy.says("started"));
            Window log = 0;
            ASSERT_TRUE(session->framedWindow(logTitle, log));
            Window table = 0;
            ASSERT_TRUE(session->framedWindow(tableTitle, table));
            QRect before;
            // Once it stands where the game puts it, to a pixel of the server at that scale:
            // 100 below the table's top as it stands then, against the screen's right edge.
            // Both frames on the screen: until the window manager tells a window's frame,
            // the game places it as if it had none, so the table's title bar stands above
            // the screen's top for a moment, the log 100 below that, and each is placed
            // again once its frame is told.
            ASSERT_TRUE(session->waitFor("the log stands beside the table, held in from the screen's edge", [&] {
                const auto framed = framedNow(log);
                const auto tableFramed = framedNow(table);
                if (!framed || !tableFramed)
                    return false;
                before = framed->frame;
                const QRect tableFrame = tableFramed->frame;
                return tableFrame.top() >= 0 && std::abs(c.screen.width() - 1 - before.right()) < c.scale
                       && std::abs(tableFrame.top() + 100 * c.scale - before.top()) < c.scale;
            })) << "it stands at " << before.x() << "," << before.y() << " in a frame " << before.width() << " wide";
            ASSERT_TRUE(session->pointAt(before.bottomRight() - QPoint(0, 2)));
            ASSERT_TRUE(session->press());
            ASSERT_TRUE(session->moveBy({-30, -20}, 100));
            ASSERT_TRUE(session->moveBy({-30, -20}, 100));
            ASSERT_TRUE(session->release(1, 100));
            ASSERT_TRUE(session->waitFor("the log is resized and its size stored", [&] {
                const auto framed = framedNow(log);
                left = framed ? framed->frame : QRect();
                return framed && left.size() != before.size()
                       && std::lround(storedPlace().width() * c.scale) == framed->content.width();
            }));
            ASSERT_EQ(left.topLeft(), before.topLeft()) << "openbox moved the log as it resized it";
            // The place stored is the frame's, to a pixel of the server at that scale.
            EXPECT_LT(std::abs(storedPlace().x() * c.scale - left.x()), c.scale);
            EXPECT_LT(std::abs(storedPlace().y() * c.scale - left.y()), c.scale);
            ASSERT_TRUE(closeTheLog());
            ASSERT_TRUE(openTheLog(log));
            EXPECT_TRUE(standsAt(log, left.topLeft())) << "opened by its key";
            EXPECT_EQ(framedNow(log)->frame.size(), left.size());
            // Closed by its close box, the log opens with the table at the next start.
            ASSERT_TRUE(pointAtTheTitleBarBox(log, closeBox));
            ASSERT_TRUE(session->click());
            ASSERT_TRUE(session->noWindowTitled(logTitle));
            ASSERT_TRUE(copy.quits());
        }
        Copy again(environment);
        ASSERT_TRUE(again.says("started"));
        Window log = 0;
        ASSERT_TRUE(session->framedWindow(logTitle, log));
        EXPECT_TRUE(standsAt(log, left.topLeft())) << "at the next start";
        EXPECT_EQ(framedNow(log)->frame.size(), left.size());
        EXPECT_TRUE(again.quits());
    }
}

} // namespace
