// The game as a player runs it on a real X server under a window manager whose frame has a
// title bar and borders (openbox): the log stands where it stood however often it is
// closed and opened, its maximise box never leaves it maximised nor stores a maximised
// size, and however the session ends the game ends without dying by a signal. Each case
// runs copies of the game as processes of their own and drives them with real keys and
// clicks (xdotool).

#include <QDir>
#include <QFile>
#include <QPoint>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <csignal>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "tests/main/GameCopy.h"
#include "tests/support/FileBytes.h"
#include "tests/support/XSession.h"

namespace {

using testenv::Copy;
using testenv::XSession;

const QString logTitle = QStringLiteral("Game Progress");
const QString tableTitle = QStringLiteral("Zandrel!");

class UnderAWindowManager : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir().mkpath(preferences());
        startSession();
    }

    // A session of its own, the one before ended.
    void startSession()
    {
        session.reset();
        session = std::make_unique<XSession>();
        ASSERT_TRUE(session->ready()) << session->why().toStdString();
        environment = session->environmentFor(QProcessEnvironment::systemEnvironment());
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            environment.remove(name);
        environment.insert("HOME", home.path());
    }

    // A player who has played before, with the log open and these settings of it.
    void writeSettings(const QString& log) const
    {
        testenv::writeBytes(settingsPath(), ("<root><profile>Ann</profile><profiles><profile0/>Ann</profiles>"
                                             "<showProgress>True</showProgress>"
                                             + log + "</root>").toUtf8());
    }

    QString preferences() const { return home.path() + "/.config/Zandrel"; }
    QString settingsPath() const { return preferences() + "/Zandrel.xml"; }

    int stored(const char* element) const
    {
        const QString text = QString::fromUtf8(testenv::readBytes(settingsPath()));
        const QRegularExpression value(QStringLiteral("<%1>(-?\\d+)</%1>").arg(QLatin1String(element)));
        return value.match(text).captured(1).toInt();
    }

    QRect storedPlace() const
    {
        return {stored("progressLeft"), stored("progressTop"), stored("progressWidth"), stored("progressHeight")};
    }

    // The window of that title once it is shown and framed.
    std::optional<QString> framedWindow(const QString& title) const
    {
        std::optional<QString> window;
        XSession::waitFor([&] {
            window = session->windowTitled(title);
            return window && session->framed(*window);
        });
        return window;
    }

    std::optional<XSession::Framed> framedNow(const QString& window) const { return session->framed(window); }

    // Keys as the player types them at the table, which takes them once clicked.
    bool typeAtTheTable(const QString& keys) const
    {
        const auto table = framedWindow(tableTitle);
        return table
            && session->run("xdotool", {"windowactivate", "--sync", *table, "key", "--clearmodifiers", keys});
    }

    // Ctrl+W, the toggle's key, closing the log: true once it is gone.
    bool closeTheLog() const
    {
        return typeAtTheTable("ctrl+w") && XSession::waitFor([this] { return session->noWindowTitled(logTitle); });
    }

    // Ctrl+W opening the log: its window once it is framed.
    std::optional<QString> openTheLog() const
    {
        if (!typeAtTheTable("ctrl+w"))
            return std::nullopt;
        return framedWindow(logTitle);
    }

    // Whether the window's frame comes to stand with its top-left corner there; if not,
    // where it stood at the deadline.
    ::testing::AssertionResult standsAt(const QString& window, const QPoint& corner) const
    {
        std::optional<XSession::Framed> framed;
        if (XSession::waitFor([&] {
                framed = framedNow(window);
                return framed && framed->frame.topLeft() == corner;
            }))
            return ::testing::AssertionSuccess();
        auto failure = ::testing::AssertionFailure() << "its frame should stand at " << corner.x() << "," << corner.y();
        if (!framed)
            return failure << " but the window is not framed";
        return failure << " but stands at " << framed->frame.x() << "," << framed->frame.y() << " (frame "
                       << framed->frame.width() << "x" << framed->frame.height() << ", content at "
                       << framed->content.x() << "," << framed->content.y() << " "
                       << framed->content.width() << "x" << framed->content.height() << ")";
    }

    // Clicks a box of openbox's title bar on the log (its place from the frame's right
    // edge), then does what follows on xdotool's line.
    bool clickTheLogsBox(const QString& log, int fromTheRight, const QStringList& after) const
    {
        const auto framed = framedNow(log);
        if (!framed)
            return false;
        const QPoint box(framed->frame.right() - fromTheRight, framed->frame.top() + 10);
        return bool(session->run("xdotool", QStringList{"mousemove", QString::number(box.x()), QString::number(box.y()),
                                                         "click", "1"} + after));
    }
    static constexpr int maximiseBox = 27;
    static constexpr int closeBox = 11;

    std::unique_ptr<XSession> session;
    QTemporaryDir home;
    QProcessEnvironment environment;
};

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
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeSettings(c.settings);
        std::optional<QRect> first;
        for (int run = 0; run < 4; ++run) {
            SCOPED_TRACE(run == 0 ? "first start" : "after a restart");
            Copy copy(environment);
            ASSERT_TRUE(copy.says("started"));
            auto log = framedWindow(logTitle);
            ASSERT_TRUE(log);
            const auto table = framedWindow(tableTitle);
            ASSERT_TRUE(table);
            const QPoint corner = c.besideTheTable ? framedNow(*table)->frame.topLeft() + QPoint(900, 100)
                                                   : QPoint(stored("progressLeft"), stored("progressTop"));
            if (!first)
                first = storedPlace();
            ASSERT_TRUE(standsAt(*log, corner));
            for (int toggle = 0; toggle < (run == 0 ? 8 : 2); ++toggle) {
                ASSERT_TRUE(closeTheLog());
                EXPECT_EQ(storedPlace(), *first);
                log = openTheLog();
                ASSERT_TRUE(log);
                ASSERT_TRUE(standsAt(*log, corner)) << "opening " << toggle + 1;
                EXPECT_EQ(storedPlace(), *first);
            }
            // Closed by its close box, the log opens with the table at the next start.
            ASSERT_TRUE(clickTheLogsBox(*log, closeBox, {}));
            ASSERT_TRUE(XSession::waitFor([this] { return session->noWindowTitled(logTitle); }));
            ASSERT_TRUE(copy.quits());
            EXPECT_EQ(storedPlace(), *first);
        }
    }
}

// Openbox draws a maximise box on the log although it has none. Quick double clicks on it,
// after a resize by hand, and Ctrl+W right after a click on it, never leave the log
// maximised nor store the maximised size: the log ends at its size, stored as it was.
TEST_F(UnderAWindowManager, TheMaximiseBoxNeverLeavesTheLogMaximised)
{
    writeSettings("<progressWidth>300</progressWidth><progressHeight>300</progressHeight>"
                  "<progressTop>300</progressTop><progressLeft>700</progressLeft>");
    Copy copy(environment);
    ASSERT_TRUE(copy.says("started"));
    auto log = framedWindow(logTitle);
    ASSERT_TRUE(log);
    ASSERT_TRUE(standsAt(*log, {700, 300}));
    // Resized by hand: dragged at its bottom-right corner.
    const QRect before = framedNow(*log)->frame;
    const QPoint grip = before.bottomRight() - QPoint(0, 2);
    ASSERT_TRUE(session->run("xdotool", {"mousemove", QString::number(grip.x()), QString::number(grip.y()), "mousedown", "1",
                                  "sleep", "0.1", "mousemove_relative", "--", "-20", "-15", "sleep", "0.1",
                                  "mousemove_relative", "--", "-20", "-15", "sleep", "0.1", "mouseup", "1"}));
    QRect normal;
    ASSERT_TRUE(XSession::waitFor([&] {
        normal = framedNow(*log)->content;
        return normal.size() != QSize(300, 300) && storedPlace().size() == normal.size();
    }));
    const auto clickTheBox = [&](const QStringList& after) { return clickTheLogsBox(*log, maximiseBox, after); };
    // With the first click, a double click and another 0.3 s later.
    const QStringList twoDoubleClicks = {"sleep", "0.1", "click", "1", "sleep", "0.3",
                                         "click", "--repeat", "2", "--delay", "100", "1"};
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(clickTheBox(twoDoubleClicks));
        EXPECT_TRUE(XSession::waitFor([&] { return !session->maximised(*log) && framedNow(*log)->content == normal; }));
        // One click, and the key at once.
        ASSERT_TRUE(clickTheBox({"key", "--clearmodifiers", "ctrl+w"}));
        ASSERT_TRUE(XSession::waitFor([this] { return session->noWindowTitled(logTitle); }));
        EXPECT_EQ(storedPlace(), QRect(normal.topLeft() - QPoint(1, 20), normal.size()));
        log = openTheLog();
        ASSERT_TRUE(log);
        EXPECT_TRUE(XSession::waitFor([&] { return !session->maximised(*log) && framedNow(*log)->content == normal; }));
    }
    EXPECT_TRUE(copy.quits());
}

// However the session ends, the game ends without dying by a signal, which a desktop's
// crash reporter would tell the player as a crash: the X server stopped under it (with the
// log open, the log closed again), its table killed as xkill
// and a window manager's Kill do, and SIGTERM and SIGHUP, after which it ends as its Quit
// ends it. The settings keep the player and the log's place.
TEST_F(UnderAWindowManager, TheGameNeverDiesByASignal)
{
    const auto nothing = [] { return true; };
    const auto stopTheServer = [this](Copy&) { session->stopServer(); };
    const auto sendSignal = [](int number) { return [number](Copy& copy) { ::kill(pid_t(copy.process.processId()), number); }; };
    const struct {
        const char* name;
        std::function<bool()> before;
        std::function<void(Copy&)> end;
    } cases[] = {
        {"the X server stopped with the log open", nothing, stopTheServer},
        {"the X server stopped after Ctrl+W three times",
         [this] { return closeTheLog() && openTheLog() && closeTheLog(); }, stopTheServer},
        {"the table killed by the window system", nothing,
         [this](Copy&) { session->run("xdotool", {"windowkill", framedWindow(tableTitle).value_or("")}); }},
        {"SIGTERM", nothing, sendSignal(SIGTERM)},
        {"SIGHUP", nothing, sendSignal(SIGHUP)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startSession();
        writeSettings("<progressWidth>300</progressWidth><progressHeight>300</progressHeight>"
                      "<progressTop>300</progressTop><progressLeft>700</progressLeft>");
        Copy copy(environment);
        ASSERT_TRUE(copy.says("started")) << copy.lines().join(u'\n').toStdString();
        ASSERT_TRUE(framedWindow(logTitle));
        ASSERT_TRUE(c.before());
        c.end(copy);
        ASSERT_TRUE(copy.ends());
        EXPECT_EQ(copy.process.exitStatus(), QProcess::NormalExit) << "ended by a signal";
        EXPECT_EQ(QString::fromUtf8(testenv::readBytes(settingsPath())).contains("<profile>Ann</profile>"), true);
        EXPECT_EQ(storedPlace(), QRect(700, 300, 300, 300));
    }
}

} // namespace
