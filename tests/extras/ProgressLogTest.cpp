#include <QFile>
#include <QMoveEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <ostream>
#include <string>

#include "app/Preferences.h"
#include "app/QueuedSound.h"
#include "app/TableView.h"
#include "app/g.h"
#include "extras/progressMonitor.h"
#include "extras/scrollingListBox.h"
#include "extras/w_progress.h"
#include "platform/Folders.h"
#include "platform/MsgBox.h"
#include "platform/OnScreen.h"
#include "platform/UpDownArrows.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FreshGlobals.h"

// Readable places in failure messages.
static void PrintTo(const QPoint& point, std::ostream* out)
{
    *out << '(' << point.x() << ", " << point.y() << ')';
}

static void PrintTo(const QSize& size, std::ostream* out)
{
    *out << size.width() << 'x' << size.height();
}

static void PrintTo(const QRect& rect, std::ostream* out)
{
    *out << rect.width() << 'x' << rect.height() << " at (" << rect.x() << ", " << rect.y() << ')';
}

namespace {

QString settingsFile()
{
    return Folders::preferencesFolder() + QStringLiteral("/Zandrel.xml");
}

QStringList rows(const scrollingListBox* list)
{
    QStringList shown;
    for (int i = 0; i < list->rowCount(); ++i)
        shown.append(list->rowText(i));
    return shown;
}

class ProgressLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testenv::resetGlobals();
        QFile::remove(settingsFile());
        g::progressWidth = 300;
        g::progressHeight = 300;
        g::progressTop = 100;
        g::progressLeft = 900;
        g::progressFontSize = 14;
        MsgBox::automate();
        g::q = std::make_shared<QueuedSound>();
        g::progressionControl = std::make_shared<progressMonitor>();
        log = g::progressionControl.get();
    }
    void TearDown() override
    {
        OnScreen::assumeFrame({});
        testenv::resetGlobals();
    }

    w_progress* window() const { return log->iw_progress.get(); }
    scrollingListBox* list() const { return window()->lb_gameProgress; }

    progressMonitor* log = nullptr;
};

TEST_F(ProgressLogTest, CreatedClosedAndEmpty)
{
    EXPECT_FALSE(log->isOpen);
    EXPECT_EQ(log->iw_progress, nullptr);
    EXPECT_TRUE(log->is_progression.isEmpty());
}

TEST_F(ProgressLogTest, LinesKeptWhileClosedFillTheWindowWhenItOpens)
{
    log->AddProgression(QStringLiteral("*** GAME 1 ***"));
    log->AddProgression(QStringLiteral("Ann: 15 for 2"));
    log->ToggleProgressWindow();
    ASSERT_TRUE(log->isOpen);
    EXPECT_TRUE(window()->isVisible());
    EXPECT_EQ(window()->windowTitle(), QStringLiteral("Game Progress"));
    EXPECT_EQ(rows(list()), QStringList({"*** GAME 1 ***", "Ann: 15 for 2"}));

    log->AddProgression(QStringLiteral("Ann: Go for 1"));
    EXPECT_EQ(list()->rowCount(), 3);
    EXPECT_EQ(list()->rowText(2), QStringLiteral("Ann: Go for 1"));
    EXPECT_EQ(log->is_progression.size(), 3);
}

TEST_F(ProgressLogTest, OpeningBeforeAnyLineShowsAnEmptyList)
{
    log->ToggleProgressWindow();
    EXPECT_EQ(list()->rowCount(), 0);
}

TEST_F(ProgressLogTest, ToggleStoresTheChoiceAndSavesTheSettings)
{
    log->ToggleProgressWindow();
    EXPECT_TRUE(g::showProgress);
    ASSERT_TRUE(QFile::exists(settingsFile()));
    QFile::remove(settingsFile());

    w_progress* opened = window();
    log->ToggleProgressWindow();
    EXPECT_FALSE(log->isOpen);
    EXPECT_FALSE(g::showProgress);
    EXPECT_FALSE(opened->isVisible());
    EXPECT_TRUE(QFile::exists(settingsFile()));
    g::showProgress = true;
    g::LoadPreferences();
    EXPECT_FALSE(g::showProgress);
}

TEST_F(ProgressLogTest, CloseBoxClosesWithoutTouchingTheSettings)
{
    log->AddProgression(QStringLiteral("one"));
    log->ToggleProgressWindow();
    QFile::remove(settingsFile());
    window()->close();
    EXPECT_FALSE(log->isOpen);
    EXPECT_TRUE(g::showProgress);
    EXPECT_FALSE(QFile::exists(settingsFile()));

    // Reopened, it shows every line again in a fresh list, each once.
    log->AddProgression(QStringLiteral("two"));
    log->ToggleProgressWindow();
    EXPECT_EQ(rows(list()), QStringList({"one", "two"}));
}

TEST_F(ProgressLogTest, OpensWithTheStoredSizePlaceAndTextSize)
{
    g::progressWidth = 420;
    g::progressHeight = 350;
    g::progressTop = 120;
    g::progressLeft = 40;
    g::progressFontSize = 200;
    log->ToggleProgressWindow();
    EXPECT_EQ(window()->size(), QSize(420, 350));
    EXPECT_EQ(window()->pos(), QPoint(40, 120));
    EXPECT_EQ(list()->font().pixelSize(), 200);
    EXPECT_EQ(list()->geometry(), QRect(10, 10, 390, 330));
    EXPECT_EQ(window()->upa_fontsize->geometry(), QRect(403, 10, 13, 23));
    // Showing the window stored nothing new over what it was given.
    EXPECT_EQ(g::progressWidth, 420);
    EXPECT_EQ(g::progressTop, 120);
}

// A drag moves and resizes the window many times; its place is stored once it rests.
TEST_F(ProgressLogTest, MovesAndResizesAreStoredOnceTheySettle)
{
    log->ToggleProgressWindow();
    QFile::remove(settingsFile());
    for (int step = 1; step <= 5; ++step)
        window()->move(20 + step, 30 + step);
    window()->resize(64, 64);
    EXPECT_EQ(list()->geometry(), QRect(10, 10, 34, 44));
    EXPECT_EQ(window()->upa_fontsize->x(), 47);
    EXPECT_FALSE(QFile::exists(settingsFile()));
    EXPECT_EQ(g::progressLeft, 900);

    ASSERT_TRUE(QTest::qWaitFor([] { return QFile::exists(settingsFile()); }));
    EXPECT_EQ(g::progressLeft, 25);
    EXPECT_EQ(g::progressTop, 35);
    EXPECT_EQ(g::progressWidth, 64);
    EXPECT_EQ(g::progressHeight, 64);
    g::progressLeft = 0;
    g::LoadPreferences();
    EXPECT_EQ(g::progressLeft, 25);
    EXPECT_EQ(g::progressWidth, 64);
    // Written once: nothing is left to store for the same drag. A move still waiting would
    // be stored as the window closes, over a place set since.
    QFile::remove(settingsFile());
    g::progressLeft = 26;
    window()->close();
    EXPECT_FALSE(QFile::exists(settingsFile()));
    EXPECT_EQ(g::progressLeft, 26);
}

// The window system may report a move of the log after it closed (a window manager
// taking back a maximise it had begun): the place it passes through is not stored, then or
// at a later close.
TEST_F(ProgressLogTest, AMoveReportedAfterTheCloseIsNeverStored)
{
    log->ToggleProgressWindow();
    window()->close();
    g::progressLeft = 26;
    window()->move(40, 50);
    QMoveEvent late(QPoint(40, 50), QPoint(26, 30));
    QCoreApplication::sendEvent(window(), &late);
    QCloseEvent again;
    QCoreApplication::sendEvent(window(), &again);
    EXPECT_EQ(g::progressLeft, 26);
}

TEST_F(ProgressLogTest, AMoveNotYetStoredIsStoredAsTheWindowCloses)
{
    log->ToggleProgressWindow();
    window()->move(40, 50);
    window()->close();
    EXPECT_EQ(g::progressLeft, 40);
    EXPECT_EQ(g::progressTop, 50);
    g::progressLeft = 0;
    g::LoadPreferences();
    EXPECT_EQ(g::progressLeft, 40);
}

// Under a window manager the frame (here a title bar of 20 and borders of 1) is known only
// once the window is mapped and exposed. The place stored is the corner of the frame, and
// the window opens with its frame at that corner, start after start: whether a framed
// window tells the frame to expect or the window is placed again once framed.
TEST_F(ProgressLogTest, TheFrameOpensWhereItsPlaceWasStored)
{
    OnScreen::assumeFrame(QMargins(1, 20, 1, 1));
    const QPoint stored(300, 231);
    const QPoint dragged(120, 140);
    const auto open = [this] {
        log->ToggleProgressWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
    };
    for (const bool otherWindowFramed : {false, true}) {
        SCOPED_TRACE(otherWindowFramed ? "beside a framed window" : "no window framed yet");
        QWidget other;
        if (otherWindowFramed) {
            other.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
        }
        g::progressLeft = stored.x();
        g::progressTop = stored.y();
        for (int start = 1; start <= 3; ++start) {
            SCOPED_TRACE(start);
            open();
            EXPECT_EQ(OnScreen::frameCorner(window()), stored);
            EXPECT_EQ(window()->geometry().topLeft(), stored + QPoint(1, 20));
            log->ToggleProgressWindow();
            EXPECT_EQ(QPoint(g::progressLeft, g::progressTop), stored);
        }

        open();
        window()->setGeometry(QRect(dragged + QPoint(1, 20), window()->size()));
        log->ToggleProgressWindow();
        EXPECT_EQ(QPoint(g::progressLeft, g::progressTop), dragged);
        open();
        EXPECT_EQ(OnScreen::frameCorner(window()), dragged);
        log->ToggleProgressWindow();
    }
}

// The default place stands beside the table's frame, which the window system may not have
// told yet as the log opens with the table at start-up.
TEST_F(ProgressLogTest, TheDefaultPlaceFollowsTheTablesFrameOnceItIsKnown)
{
    OnScreen::assumeFrame(QMargins(1, 20, 1, 1));
    static QWidget* table = nullptr;
    QWidget tableWindow;
    table = &tableWindow;
    TableView::reachWindow = [] { return table; };
    tableWindow.resize(400, 300);
    tableWindow.move(-600, 40);
    tableWindow.show();
    log->ToggleProgressWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
    EXPECT_EQ(OnScreen::frameCorner(window()), OnScreen::frameCorner(&tableWindow) + QPoint(900, 100));
    log->ToggleProgressWindow();
    EXPECT_EQ(QPoint(g::progressLeft, g::progressTop), QPoint(900, 100));
    TableView::reachWindow = nullptr;
}

// A stored place off the screen or a size larger than it opens the window wholly on the
// screen; the settings keep what was written until the player moves the window.
TEST_F(ProgressLogTest, StoredPlaceOrSizeOffTheScreenOpensOnItAndStaysStored)
{
    constexpr int most = std::numeric_limits<int>::max();
    constexpr int least = std::numeric_limits<int>::min();
    const struct Case {
        const char* name;
        int left, top, width, height;
    } cases[] = {
        {"below and left of the screen", -5000, 9000, 300, 300},
        {"farthest corners", most, least, 300, 300},
        {"largest size", 100, 100, most, most},
        {"negative size", 100, 100, -40, -40},
        {"partly off the right edge", 700, 500, 300, 300},
    };
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g::progressLeft = c.left;
        g::progressTop = c.top;
        g::progressWidth = c.width;
        g::progressHeight = c.height;
        log->ToggleProgressWindow();
        EXPECT_TRUE(screen.contains(window()->frameGeometry()));
        EXPECT_GE(window()->width(), 64);
        EXPECT_EQ(list()->width(), window()->width() - 30);
        // The window system tells where it placed the window in view, as a window manager
        // does once it has framed it; closing stores that move before it settles.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
        QMoveEvent placed(window()->pos(), window()->pos());
        QCoreApplication::sendEvent(window(), &placed);
        log->ToggleProgressWindow();
        g::LoadPreferences();
        EXPECT_EQ(g::progressLeft, c.left);
        EXPECT_EQ(g::progressTop, c.top);
        EXPECT_EQ(g::progressWidth, c.width);
        EXPECT_EQ(g::progressHeight, c.height);
    }
}

// Wherever the log opened (a place of the player's, or one held in from the screen's
// edge), after a move, a resize alone or both it opens again where the player left it: a
// resize at the bottom-right corner leaves the frame's corner where it was, though the
// place stored would hold the new size elsewhere.
TEST_F(ProgressLogTest, ItOpensAgainWhereThePlayerLeftIt)
{
    OnScreen::assumeFrame(QMargins(1, 20, 1, 1));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const struct {
        const char* name;
        QPoint stored;
    } places[] = {
        {"held in from the right edge", {screen.right() - 100, 100}},
        {"held in from the bottom", {50, screen.bottom() - 100}},
        {"within the screen", {50, 60}},
    };
    const struct {
        const char* name;
        QPoint moved;
        QSize size;
    } changes[] = {
        {"a resize at the bottom-right corner", {0, 0}, {200, 150}},
        {"a resize to the smallest", {0, 0}, {64, 64}},
        {"a move", {-30, -40}, {300, 300}},
        {"a move and a resize", {-30, -40}, {250, 200}},
    };
    for (const auto& place : places) {
        for (const auto& change : changes) {
            SCOPED_TRACE(std::string(place.name) + ", " + change.name);
            g::progressLeft = place.stored.x();
            g::progressTop = place.stored.y();
            g::progressWidth = 300;
            g::progressHeight = 300;
            log->ToggleProgressWindow();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
            const QPoint corner = OnScreen::frameCorner(window()) + change.moved;
            window()->setGeometry(QRect(corner + QPoint(1, 20), change.size));
            log->ToggleProgressWindow();
            log->ToggleProgressWindow();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
            EXPECT_EQ(OnScreen::frameCorner(window()), corner);
            EXPECT_EQ(window()->size(), change.size);
            log->ToggleProgressWindow();
        }
    }
}

// A window manager resizes a window it maximises to the screen and says so only then;
// the log, which has no maximise box, stores nothing of that size even when it closes
// in between, and a maximised size stored before is never opened again.
TEST_F(ProgressLogTest, AMaximisedSizeIsNeitherStoredNorOpened)
{
    OnScreen::assumeFrame(QMargins(1, 20, 1, 1));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Maximised under openbox: no borders, the title bar alone.
    const QRect maximised = screen.adjusted(0, 19, 0, 0);
    g::progressLeft = 200;
    g::progressTop = 100;
    // Qt may see the maximised size at the place before it, as the window manager tells
    // the size and the place apart.
    for (const QPoint at : {maximised.topLeft(), QPoint(201, 120)}) {
        SCOPED_TRACE(at.x());
        log->ToggleProgressWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
        window()->setGeometry(QRect(at, maximised.size()));
        log->ToggleProgressWindow();
        EXPECT_EQ(QRect(g::progressLeft, g::progressTop, g::progressWidth, g::progressHeight), QRect(200, 100, 300, 300));
    }

    g::progressLeft = maximised.left() - 1;
    g::progressTop = maximised.top() - 20;
    g::progressWidth = maximised.width();
    g::progressHeight = maximised.height();
    log->ToggleProgressWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
    EXPECT_EQ(window()->size(), w_progress::designSize);
    EXPECT_TRUE(screen.contains(window()->frameGeometry()));
}

// The size starts as the settings file holds it, also outside the arrows' range.
TEST_F(ProgressLogTest, TextSizeArrowsStepByOneWithinBoundsAndAlwaysSave)
{
    struct Case {
        int start;
        bool up;
        int expected;
    };
    const Case cases[] = {{14, true, 15}, {14, false, 13}, {130, true, 130}, {9, false, 9},
                          {200, true, 200}, {200, false, 199}, {5, false, 5}, {5, true, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        testenv::writeBytes(settingsFile(), QString("<root><progressFontSize>%1</progressFontSize></root>")
                                                .arg(c.start).toUtf8());
        g::LoadPreferences();
        log->ToggleProgressWindow();
        EXPECT_EQ(list()->font().pixelSize(), c.start);
        QFile::remove(settingsFile());
        QToolButton* arrow = c.up ? window()->upa_fontsize->upArrow() : window()->upa_fontsize->downArrow();
        QTest::mouseClick(arrow, Qt::LeftButton);
        EXPECT_EQ(list()->font().pixelSize(), c.expected);
        EXPECT_EQ(g::progressFontSize, c.expected);
        EXPECT_TRUE(QFile::exists(settingsFile()));
        log->ToggleProgressWindow();
    }
}

TEST_F(ProgressLogTest, ClearingKeepsTheOpenListAndEmptiesTheNextOpening)
{
    log->AddProgression(QStringLiteral("old"));
    log->ToggleProgressWindow();
    log->clearProgress();
    EXPECT_EQ(list()->rowCount(), 1);
    log->AddProgression(QStringLiteral("new"));
    log->ToggleProgressWindow();
    log->ToggleProgressWindow();
    EXPECT_EQ(rows(list()), QStringList({"new"}));
}

// The list takes the focus as the window opens; until the player picks a row, none looks
// chosen: each row's edges are the list's own background, where a focus box or a
// selection would draw.
bool rowLooksPlain(scrollingListBox* list, int row)
{
    const QRect rect = list->visualRect(list->model()->index(row, 0));
    const QImage image = list->viewport()->grab().toImage();
    const QRgb base = list->palette().color(QPalette::Base).rgb();
    for (int x = rect.left(); x <= rect.right(); ++x) {
        if (image.pixel(x, rect.top()) != base || image.pixel(x, rect.bottom()) != base)
            return false;
    }
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        if (image.pixel(rect.left(), y) != base || image.pixel(rect.right(), y) != base)
            return false;
    }
    return true;
}

TEST_F(ProgressLogTest, NoRowLooksChosenUntilThePlayerClicksOne)
{
    for (const char* line : {"*** GAME 1 ***", "Ann: 15 for 2", "Ann: Go for 1"})
        log->AddProgression(QLatin1String(line));
    log->ToggleProgressWindow();
    window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
    ASSERT_TRUE(list()->hasFocus());
    EXPECT_FALSE(list()->currentIndex().isValid());
    EXPECT_FALSE(list()->selectionModel()->hasSelection());
    for (int row = 0; row < 3; ++row)
        EXPECT_TRUE(rowLooksPlain(list(), row)) << row;

    const QPoint point = list()->viewport()->mapTo(window(), list()->visualRect(list()->model()->index(1, 0)).center());
    QWidget* target = window()->childAt(point);
    ASSERT_EQ(target, list()->viewport());
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(window(), point));
    EXPECT_EQ(list()->currentIndex().row(), 1);
    EXPECT_TRUE(list()->selectionModel()->isRowSelected(1));
    EXPECT_FALSE(rowLooksPlain(list(), 1));
    EXPECT_TRUE(rowLooksPlain(list(), 0));
}

TEST_F(ProgressLogTest, LinesAreShownAsGivenNeverAsMarkup)
{
    log->ToggleProgressWindow();
    log->AddProgression(QStringLiteral("<b>Ann</b>: 2 for a pair"));
    EXPECT_EQ(list()->rowText(0), QStringLiteral("<b>Ann</b>: 2 for a pair"));
}

} // namespace
