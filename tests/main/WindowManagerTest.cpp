// The game as a player runs it on a real X server under a window manager whose frame has a
// title bar and borders (openbox): the log stands where it stood however often it is
// closed and opened, and its maximise box never leaves it maximised nor stores a
// maximised size. Each case runs copies of the game as processes of their own and drives
// them with real keys and clicks (XTest); the ends of the session are in EndRequestTest.

#include "tests/main/UnderAWindowManager.h"

namespace {

using testenv::Copy;

// Closed and opened by its key again and again, and over restarts, the log stands where
// it stood and the stored place stays as it was: the place stored is the corner of the
// frame, and the window opens with its frame there. The default place, beside the table,
// holds as well.
TEST_F(UnderAWindowManager, TheLogStandsWhereItStood)
{
    const struct {
        const char* name;
        QString settings;
        bool besideTheTable;
    } cases[] = {
        {"a place of the player's", "<progressWidth>300</progressWidth><progressHeight>280</progressHeight>"
                                    "<progressTop>312</progressTop><progressLeft>1433</progressLeft>", false},
        {"the default place", "", true},
    };
    ASSERT_NO_FATAL_FAILURE(startSession());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeSettings(c.settings);
        std::optional<QRect> first;
        for (int run = 0; run < 4; ++run) {
            SCOPED_TRACE(run == 0 ? "first start" : "after a restart");
            Copy copy(environment);
            ASSERT_TRUE(copy.says("started"));
            Window log = 0;
            ASSERT_TRUE(session->framedWindow(logTitle, log));
            Window table = 0;
            ASSERT_TRUE(session->framedWindow(tableTitle, table));
            const QPoint corner = c.besideTheTable ? framedNow(table)->frame.topLeft() + QPoint(900, 100)
                                                   : QPoint(stored("progressLeft"), stored("progressTop"));
            if (!first)
                first = storedPlace();
            ASSERT_TRUE(standsAt(log, corner));
            for (int toggle = 0; toggle < (run == 0 ? 8 : 2); ++toggle) {
                ASSERT_TRUE(closeTheLog());
                EXPECT_EQ(storedPlace(), *first);
                ASSERT_TRUE(openTheLog(log));
                ASSERT_TRUE(standsAt(log, corner)) << "opening " << toggle + 1;
                EXPECT_EQ(storedPlace(), *first);
            }
            // Closed by its close box, the log opens with the table at the next start.
            ASSERT_TRUE(pointAtTheTitleBarBox(log, closeBox));
            ASSERT_TRUE(session->click());
            ASSERT_TRUE(session->noWindowTitled(logTitle));
            ASSERT_TRUE(copy.quits());
            EXPECT_EQ(storedPlace(), *first);
        }
    }
}

// A stored size that the log's frame would take to the whole screen is never kept, at a
// start, before any window is framed, nor at an opening by its key: the log ends at its
// design size, its frame on the screen. The log's own frame (a bottom border of 5 px under
// openbox) is known only once it is shown, and is larger than the table's (1 px). A size a
// pixel short of it opens as stored.
TEST_F(UnderAWindowManager, AStoredSizeThatWouldFillTheScreenIsNeverKept)
{
    const struct {
        const char* name;
        QSize stored;
        QSize opened;
    } cases[] = {
        {"a maximised log's size", {1920, 1060}, {300, 300}},
        {"filling the screen with the log's own frame", {1918, 1055}, {300, 300}},
        {"a pixel short of it", {1918, 1054}, {1918, 1054}},
    };
    ASSERT_NO_FATAL_FAILURE(startSession());
    const QRect screen(0, 0, 1920, 1080);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeSettings(QString("<progressWidth>%1</progressWidth><progressHeight>%2</progressHeight>")
                          .arg(c.stored.width())
                          .arg(c.stored.height()));
        Copy copy(environment);
        ASSERT_TRUE(copy.says("started"));
        Window log = 0;
        ASSERT_TRUE(session->framedWindow(logTitle, log));
        for (const char* opening : {"at the start", "by its key"}) {
            SCOPED_TRACE(opening);
            std::optional<testenv::XSession::Framed> framed;
            EXPECT_TRUE(session->waitFor("the log stands at its size", [&] {
                framed = framedNow(log);
                return framed && framed->content.size() == c.opened;
            })) << (framed ? framed->content.width() : 0) << "x" << (framed ? framed->content.height() : 0);
            if (c.opened != c.stored && framed) {
                EXPECT_TRUE(screen.contains(framed->frame));
            }
            ASSERT_TRUE(closeTheLog());
            ASSERT_TRUE(openTheLog(log));
        }
        EXPECT_TRUE(copy.quits());
    }
}

// Openbox draws a maximise box on the log although it has none. Quick double clicks on it,
// after a resize by hand, and Ctrl+W right after a click on it, never leave the log
// maximised nor store the maximised size: the log ends at its size, stored as it was. The
// rounds are shared among three copies of the case, which run side by side.
class TheMaximiseBox : public UnderAWindowManager, public ::testing::WithParamInterface<int> {
protected:
    static constexpr int rounds = 4;
};

TEST_P(TheMaximiseBox, NeverLeavesTheLogMaximised)
{
    ASSERT_NO_FATAL_FAILURE(startSession());
    writeSettings("<progressWidth>300</progressWidth><progressHeight>300</progressHeight>"
                  "<progressTop>300</progressTop><progressLeft>700</progressLeft>");
    Copy copy(environment);
    ASSERT_TRUE(copy.says("started"));
    Window log = 0;
    ASSERT_TRUE(session->framedWindow(logTitle, log));
    ASSERT_TRUE(standsAt(log, {700, 300}));
    // Resized by hand: dragged at its bottom-right corner, a tenth of a second each step.
    const QRect before = framedNow(log)->frame;
    ASSERT_TRUE(session->pointAt(before.bottomRight() - QPoint(0, 2)));
    ASSERT_TRUE(session->press());
    ASSERT_TRUE(session->moveBy({-20, -15}, 100));
    ASSERT_TRUE(session->moveBy({-20, -15}, 100));
    ASSERT_TRUE(session->release(1, 100));
    QRect normal;
    ASSERT_TRUE(session->waitFor("the log is resized and its size stored", [&] {
        const auto framed = framedNow(log);
        normal = framed ? framed->content : QRect();
        return framed && normal.size() != QSize(300, 300) && storedPlace().size() == normal.size();
    }));
    const QRect stored(normal.topLeft() - QPoint(1, 20), normal.size());
    const auto unmaximisedAtItsSize = [&]() -> ::testing::AssertionResult {
        std::optional<testenv::XSession::Framed> framed;
        bool maximised = false;
        auto stood = session->waitFor("the log stands unmaximised at its size", [&] {
            framed = framedNow(log);
            maximised = session->maximised(log);
            return !maximised && framed && framed->content == normal;
        });
        if (!stood && framed)
            stood << " (it is " << (maximised ? "maximised" : "not maximised") << ", its content "
                  << framed->content.width() << "x" << framed->content.height() << " at " << framed->content.x() << ","
                  << framed->content.y() << ")";
        return stood;
    };
    // Left unmaximised at the maximised size, as openbox sometimes leaves it when clicks
    // and the log's returns cross under load, the log goes back to its own size.
    ASSERT_TRUE(session->askToPlace(log, QRect(normal.topLeft(), framedNow(log)->content.size().expandedTo({1920, 1061}))));
    EXPECT_TRUE(unmaximisedAtItsSize());
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE(round);
        // Clicks 0.2, 0.4 and 0.2 s apart.
        ASSERT_TRUE(pointAtTheTitleBarBox(log, maximiseBox));
        ASSERT_TRUE(session->click());
        ASSERT_TRUE(session->click(1, 200));
        ASSERT_TRUE(session->click(1, 400));
        ASSERT_TRUE(session->click(1, 200));
        EXPECT_TRUE(unmaximisedAtItsSize());
        // One click, and the key 0.1 s later.
        ASSERT_TRUE(pointAtTheTitleBarBox(log, maximiseBox));
        ASSERT_TRUE(session->click());
        ASSERT_TRUE(session->type("ctrl+w", 100));
        ASSERT_TRUE(session->noWindowTitled(logTitle));
        EXPECT_EQ(storedPlace(), stored);
        ASSERT_TRUE(openTheLog(log));
        EXPECT_TRUE(unmaximisedAtItsSize());
    }
    EXPECT_TRUE(copy.quits());
}

INSTANTIATE_TEST_SUITE_P(UnderAWindowManager, TheMaximiseBox, ::testing::Range(0, 3));

} // namespace
