#pragma once

// The cases that run the game as a player runs it, on a real X server under a window
// manager whose frame has a title bar and borders (openbox, tools/XSession): a
// player who has played before, in a home of the case's own, copies of the game started
// there as processes of their own (tests/main/GameCopy.h), and the keys and clicks that
// open and close the game's log. Each case starts the session it plays in
// (startSession(), with the screen's size); one that wants more in the game's environment
// (QT_SCALE_FACTOR, say) inserts it in `environment` before it starts a copy.

#include <QDir>
#include <QPoint>
#include <QRect>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "tests/main/GameCopy.h"
#include "tests/support/FileBytes.h"
#include "tools/Patience.h"
#include "tools/XSession.h"

class UnderAWindowManager : public ::testing::Test {
protected:
    using Window = testenv::XSession::Window;

    inline static const QString logTitle = QStringLiteral("Game Progress");
    inline static const QString tableTitle = QStringLiteral("Zandrel!");

    void SetUp() override { QDir().mkpath(preferences()); }

    // A session of its own, the one before ended; waits wake when the settings change.
    void startSession(QSize screen = {1920, 1080})
    {
        session.reset();
        session = std::make_unique<testenv::XSession>(screen);
        ASSERT_TRUE(session->ready()) << session->why().toStdString();
        session->watch(preferences());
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

    std::optional<testenv::XSession::Framed> framedNow(Window window) const { return session->framed(window); }

    // Keys as the player types them at the table, which takes them once it is active.
    ::testing::AssertionResult typeAtTheTable(const QString& keys) const
    {
        Window table = 0;
        if (auto shown = session->framedWindow(tableTitle, table); !shown)
            return shown;
        if (auto active = session->activate(table); !active)
            return active;
        auto typed = session->type(keys);
        if (!typed)
            typed << " (typing " << keys.toStdString() << ")";
        return typed;
    }

    // Ctrl+W, the toggle's key, closing the log: true once it is gone.
    ::testing::AssertionResult closeTheLog() const
    {
        if (auto typed = typeAtTheTable("ctrl+w"); !typed)
            return typed;
        return session->noWindowTitled(logTitle);
    }

    // Ctrl+W opening the log: its window once it is framed.
    ::testing::AssertionResult openTheLog(Window& log) const
    {
        if (auto typed = typeAtTheTable("ctrl+w"); !typed)
            return typed;
        return session->framedWindow(logTitle, log);
    }

    // Whether the window's frame comes to stand with its top-left corner there; if not,
    // where it stood at the deadline.
    ::testing::AssertionResult standsAt(Window window, const QPoint& corner) const
    {
        std::optional<testenv::XSession::Framed> framed;
        const auto stood = session->waitFor("the frame stands at its place", [&] {
            framed = framedNow(window);
            return framed && framed->frame.topLeft() == corner;
        });
        if (stood)
            return stood;
        auto failure = ::testing::AssertionFailure() << "its frame should stand at " << corner.x() << "," << corner.y();
        if (!framed)
            return failure << " but the window is not framed";
        return failure << " but stands at " << framed->frame.x() << "," << framed->frame.y() << " (frame "
                       << framed->frame.width() << "x" << framed->frame.height() << ", content at "
                       << framed->content.x() << "," << framed->content.y() << " "
                       << framed->content.width() << "x" << framed->content.height() << ") " << stood.message();
    }

    // Points at a box of openbox's title bar on a window (its place from the frame's right
    // edge), for a click on it, as a hand does a tenth of a second after the window stood.
    ::testing::AssertionResult pointAtTheTitleBarBox(Window window, int fromTheRight) const
    {
        const auto framed = framedNow(window);
        if (!framed)
            return ::testing::AssertionFailure() << "the window is not framed";
        return session->pointAt({framed->frame.right() - fromTheRight, framed->frame.top() + 10}, 100);
    }
    static constexpr int maximiseBox = 27;
    static constexpr int closeBox = 11;

    // Each case fails with a message of its own well before ctest's limit for test_main.
    testenv::CaseBound bound{std::chrono::seconds(150)};
    std::unique_ptr<testenv::XSession> session;
    QTemporaryDir home;
    QProcessEnvironment environment;
};
