// A settings file that is not XML, met as the game starts, copies of the game each a
// process of its own: its notice comes back at each start until the player answers it,
// whichever way the run ended while it was up (an end request, a kill, the X server
// gone), and the damaged bytes stay in one copy all along.

#include <QDir>
#include <QTemporaryDir>

#include <unistd.h>

#include <csignal>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

#include "tests/main/GameCopy.h"
#include "tests/support/FileBytes.h"
#include "tools/Patience.h"
#include "tools/XSession.h"

namespace {

using testenv::Copy;
using testenv::XSession;

const QByteArray damaged = "<root><profile>Ann</profile><profiles>";
const QString noticeShown = "shown: It seems the preferences is corrupt and had to be deleted (after being backed up).  "
                            "Your profiles' records still exist, so if you reenter them with the exact names, "
                            "the data should be intact.";
const QString nameAsked = "shown: Welcome to Zandrel!";

void endNow(Copy& copy, int signal)
{
    ::kill(pid_t(copy.process.processId()), signal);
}

// The first box among the lines a copy wrote; the empty text before it shows one.
QString firstBoxIn(const QStringList& lines)
{
    const auto box =
        std::find_if(lines.begin(), lines.end(), [](const QString& line) { return line.startsWith("shown: "); });
    return box == lines.end() ? QString() : *box;
}

// A player who played before, whose settings file is damaged, in a home of the case's own.
class DamagedSettings : public ::testing::Test {
protected:
    void SetUp() override
    {
        environment = testenv::environmentIn(home.path());
        damageSettings();
    }

    // The preferences folder holds the damaged settings file alone.
    void damageSettings() const
    {
        QDir(preferences()).removeRecursively();
        QDir().mkpath(preferences());
        testenv::writeBytes(preferences() + "/Zandrel.xml", damaged);
    }

    QString preferences() const { return home.path() + "/.config/Zandrel"; }

    // A copy that shows its boxes as the player sees them, in that environment: on a
    // display, or on none.
    static std::unique_ptr<Copy> start(const QProcessEnvironment& in)
    {
        return std::make_unique<Copy>(in, QStringList{"--boxes"});
    }

    // The first box the copy shows, once it shows one; the empty text when it shows none.
    static QString firstBox(Copy& copy)
    {
        const auto end = testenv::deadline();
        QString box = firstBoxIn(copy.lines());
        while (box.isEmpty() && testenv::msUntil(end) > 0 && copy.process.waitForReadyRead(testenv::msUntil(end)))
            box = firstBoxIn(copy.lines());
        return box.isEmpty() ? firstBoxIn(copy.lines()) : box;
    }

    // The copy asked to end, which it does with status 0.
    static void endAsked(Copy& copy)
    {
        endNow(copy, SIGTERM);
        ASSERT_TRUE(copy.ends()) << "still running";
        EXPECT_EQ(copy.process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(copy.process.exitCode(), 0);
    }

    // The copies of the settings file, by name, with their bytes.
    std::map<QString, QByteArray> copiesKept() const
    {
        std::map<QString, QByteArray> copies;
        for (const auto& [name, bytes] : testenv::filesBelow(preferences())) {
            if (name.startsWith("Zandrel.xml.backup"))
                copies[name] = bytes;
        }
        return copies;
    }

    const std::map<QString, QByteArray> damagedBytesKept{{"Zandrel.xml.backup", damaged}};
    QTemporaryDir home;
    QProcessEnvironment environment;
};

// Each end while the notice is up on the player's screen, at the start that sets the file
// aside and again at the start that tells it once more: the next start opens with the
// notice again, not with the first start's question of the player's name.
TEST_F(DamagedSettings, EachEndWhileTheNoticeIsUpLeavesItToTheNextStart)
{
    const auto signal = [](int number) { return [number](Copy& copy, XSession&) { endNow(copy, number); }; };
    const struct {
        const char* name;
        std::function<void(Copy&, XSession&)> end;
        bool stopsTheServer;
    } ends[] = {
        {"SIGTERM", signal(SIGTERM), false},
        {"SIGHUP", signal(SIGHUP), false},
        {"SIGINT", signal(SIGINT), false},
        {"SIGKILL", signal(SIGKILL), false},
        {"the X server stopped", [](Copy&, XSession& x) { x.stopServer(); }, true},
    };
    std::unique_ptr<XSession> session;
    for (const auto& end : ends) {
        SCOPED_TRACE(end.name);
        damageSettings();
        for (const char* at : {"the start that sets the file aside", "the start after it"}) {
            SCOPED_TRACE(at);
            if (!session)
                session = std::make_unique<XSession>();
            ASSERT_TRUE(session->ready()) << session->why().toStdString();
            const auto copy = start(session->environmentFor(environment));
            ASSERT_EQ(firstBox(*copy), noticeShown) << copy->lines().join("\n").toStdString();
            XSession::Window notice = 0;
            ASSERT_TRUE(session->framedWindow("Zandrel", notice));
            end.end(*copy, *session);
            ASSERT_TRUE(copy->ends()) << "still running";
            if (end.stopsTheServer)
                session.reset();
            EXPECT_EQ(copiesKept(), damagedBytesKept);
        }
        const auto next = start(environment);
        EXPECT_EQ(firstBox(*next), noticeShown);
        endAsked(*next);
        EXPECT_EQ(copiesKept(), damagedBytesKept);
    }
}

// The notice answered with Return, as it first comes up or once it comes back: the player
// is asked his name as on a first start, the next start asks it again without the notice,
// and the damaged bytes stay in their one copy.
TEST_F(DamagedSettings, OnceAnsweredTheNoticeIsGoneAndTheDamagedBytesStayKept)
{
    XSession session;
    ASSERT_TRUE(session.ready()) << session.why().toStdString();
    for (const bool comesBack : {false, true}) {
        SCOPED_TRACE(comesBack ? "answered when it comes back" : "answered as it first comes up");
        damageSettings();
        if (comesBack) {
            const auto ended = start(environment);
            ASSERT_EQ(firstBox(*ended), noticeShown);
            endAsked(*ended);
        }
        const auto copy = start(session.environmentFor(environment));
        ASSERT_EQ(firstBox(*copy), noticeShown) << copy->lines().join("\n").toStdString();
        XSession::Window notice = 0;
        ASSERT_TRUE(session.framedWindow("Zandrel", notice));
        ASSERT_TRUE(session.activate(notice));
        ASSERT_TRUE(session.type("Return"));
        EXPECT_TRUE(copy->says(nameAsked)) << copy->lines().join("\n").toStdString();
        endAsked(*copy);
        const auto next = start(environment);
        EXPECT_EQ(firstBox(*next), nameAsked);
        endAsked(*next);
        EXPECT_EQ(testenv::filesBelow(preferences()), damagedBytesKept);
    }
}

} // namespace
