/*
 * Tests the updates window against a local HTTP server that serves, redirects or withholds the
 * version file and the build. Each test points the window at that server in SetUp, opens it the
 * way the game does, and reads the result from the message label and from the four controls that
 * stateOf sums up in one line. Save dialogs and message boxes are automated, so a click on
 * Download takes the next scripted file name. TearDown fails the test if any message box was
 * shown. Downloads run on the event loop, so tests wait for the message to leave "Downloading..."
 * before they look at the file.
 */
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <ostream>

#include "app/Cribbage.h"
#include "app/g.h"
#include "extras/myHTTPSocket.h"
#include "extras/w_updates.h"
#include "platform/MsgBox.h"
#include "platform/SaveAsDialog.h"
#include "tests/extras/TestHttpServer.h"
#include "tests/support/FreshGlobals.h"
#include "tests/support/WindowSystem.h"

// Readable texts in failure messages.
static void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

using Mode = TestHttpServer::Mode;

// These are compared word for word with st_message, so a change to the window's wording must be
// made here too.
const QString upToDate = "You are up to date!";
const QString noConnection = "Unable to connect to host.";
const QString checkProblem = "There was a problem checking for updates.  Please check again later.";
const QString downloadFailed = "The download failed.  Please try again later.";

// The parts of the window that tell its state, in one line.
QString stateOf(const w_updates* w)
{
    // isHidden reads what the window set on the control itself, whatever the visibility of the
    // window around it, so the summary stays the same after the window closes.
    auto shown = [](const QWidget* c) { return c->isHidden() ? "hidden" : "shown"; };
    auto enabled = [](const QWidget* c) { return c->isEnabled() ? "enabled" : "disabled"; };
    // For example, a window offering a build gives "bar hidden | download shown enabled | close
    // enabled Close | cancel hidden". The Close caption is part of the line so that the older
    // system's "No" shows up in it.
    return QString("bar %1 | download %2 %3 | close %4 %5 | cancel %6")
        .arg(shown(w->pb_1), shown(w->pb_download), enabled(w->pb_download), enabled(w->pb_close),
             w->pb_close->text(), shown(w->pb_disconnect));
}

// The four states the window moves through: checked (no offer), offering, downloading (Close and
// Download disabled, Cancel shown), and ended. In ended, Download stays shown but disabled, so the
// same window cannot start a second download.
const QString checked = "bar hidden | download hidden enabled | close enabled Close | cancel hidden";
const QString offering = "bar hidden | download shown enabled | close enabled Close | cancel hidden";
const QString downloading = "bar shown | download shown disabled | close disabled Close | cancel shown";
const QString ended = "bar hidden | download shown disabled | close enabled Close | cancel hidden";

class UpdatesTest : public ::testing::Test {
protected:
    // resetGlobals runs first so that nothing set by an earlier test carries over. runningLeopard
    // set to true sends the window down the version-check path rather than the older system's
    // offer.
    void SetUp() override
    {
        testenv::resetGlobals();
        g::runningLeopard = true;
        w_updates::setUpdateServer(server.base());
        SaveAsDialog::automate();
        // Clearing the record of shown dialogs lets each test count only its own.
        SaveAsDialog::clearShown();
        MsgBox::automate();
        MsgBox::clearShown();
    }

    void TearDown() override
    {
        // g::gw_updates is null when a test has already deleted its window, and deleting null does
        // nothing.
        delete g::gw_updates.data();
        // Clearing the server here stops a later test from reaching this fixture's server once it
        // is gone.
        w_updates::setUpdateServer({});
        EXPECT_TRUE(MsgBox::shown().empty());
    }

    // Opens the window as its creators do: create and keep in g::gw_updates.
    w_updates* open()
    {
        // Tests read the check's answer straight after this line, so building the window must show
        // it and finish the version check before it returns.
        g::gw_updates = new w_updates;
        EXPECT_TRUE(g::gw_updates->isVisible());
        return g::gw_updates;
    }

    // Opens the window on an offered version and presses Download, saving to file.
    w_updates* startDownload(const QString& file)
    {
        // "9.9" differs from the running version, so the window offers a download.
        server.serve("/files/zrversion.txt", {200, "9.9"});
        w_updates* w = open();
        // The file becomes the answer to the next save dialog, which the click below opens.
        SaveAsDialog::automate({file});
        QTest::mouseClick(w->pb_download, Qt::LeftButton);
        return w;
    }

    static bool waitForEnd(w_updates* w)
    {
        // Returns false after 10 seconds if the message never changes; callers assert on it so
        // that a stuck download fails the test.
        return QTest::qWaitFor([w] { return w->st_message->text() != "Downloading..."; }, 10000);
    }

    QString path(const QString& name) const { return dir.filePath(name); }

    // Byte i is (7i + i/251) mod 256; for example, i = 3 gives 21 and i = 251 gives 1758 mod 256 =
    // 222. The i/251 term shifts the pattern every 251 bytes, so a dropped, repeated or misplaced
    // piece changes the contents.
    static QByteArray build(int size)
    {
        QByteArray data(size, Qt::Uninitialized);
        for (int i = 0; i < size; ++i)
            data[i] = char(i * 7 + i / 251);
        return data;
    }

    static QByteArray contentsOf(const QString& file)
    {
        QFile f(file);
        // "<missing>" keeps an absent file from comparing equal to an expected empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    TestHttpServer server;
    QTemporaryDir dir;
};

TEST_F(UpdatesTest, CheckTellsTheAnswerOfTheVersionFile)
{
    struct Case {
        const char* name;
        int status;
        QByteArray body;
        Mode mode;
        QString message;
        bool offered;
    };
    const QByteArray current = App()->LongVersion().toUtf8();
    // Only trailing blanks and line ends are trimmed: a leading blank stays in the offered
    // version. After trimming, ten characters are accepted and eleven are reported as a problem.
    // An empty body is offered as a version with no name. Any status other than 200, and any short
    // or cut answer, reads as no connection.
    const Case cases[] = {
        {"same version", 200, current, Mode::Whole, upToDate, false},
        {"newer version", 200, "1.2.0", Mode::Whole, "Version 1.2.0 is now available for download.", true},
        {"ten characters", 200, "2.0.0-beta", Mode::Whole, "Version 2.0.0-beta is now available for download.", true},
        {"eleven characters", 200, "2.0.0-beta1", Mode::Whole, checkProblem, false},
        {"version and line end", 200, current + "\n", Mode::Whole, upToDate, false},
        {"version, blanks and CRLF", 200, current + " \t\r\n", Mode::Whole, upToDate, false},
        {"newer version and line end", 200, "1.2.0\r\n", Mode::Whole,
         "Version 1.2.0 is now available for download.", true},
        {"ten characters and line end", 200, "2.0.0-beta\n", Mode::Whole,
         "Version 2.0.0-beta is now available for download.", true},
        {"blank before the version", 200, " " + current, Mode::Whole,
         "Version  " + current + " is now available for download.", true},
        {"empty body", 200, "", Mode::Whole, "Version  is now available for download.", true},
        {"markup shown as text", 200, "<b>3</b>", Mode::Whole, "Version <b>3</b> is now available for download.", true},
        {"a page", 200, QByteArray(1 << 20, 'x'), Mode::Whole, checkProblem, false},
        {"not found", 404, current, Mode::Whole, noConnection, false},
        {"server error", 500, "1.2.0", Mode::Whole, noConnection, false},
        {"short body", 200, "1.2.0-rc", Mode::Short, noConnection, false},
        {"cut connection", 200, "1.2.0-rc", Mode::Cut, noConnection, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.serve("/files/zrversion.txt", {c.status, c.body, c.mode});
        w_updates* w = open();
        EXPECT_EQ(w->st_message->text(), c.message);
        EXPECT_EQ(w->st_message->textFormat(), Qt::PlainText);
        EXPECT_EQ(stateOf(w), c.offered ? offering : checked);
        // is_newVersion holds the body as received, line ends included, even when the check
        // reports a problem with it. Long bodies are left out of this comparison.
        if (c.status == 200 && c.mode == Mode::Whole && c.body.size() < 100) {
            EXPECT_EQ(w->is_newVersion, QString::fromUtf8(c.body));
        }
        // The request headers are checked as well as the answer the window shows.
        const TestHttpServer::Request asked = server.requests().last();
        EXPECT_EQ(asked.path, "/files/zrversion.txt");
        EXPECT_EQ(asked.headers.value("accept"), "*/*");
        EXPECT_EQ(asked.headers.value("accept-language"), "en");
        delete w;
    }
}

// A redirect is answered as a failure and never followed, so nothing is fetched from
// another host.
TEST_F(UpdatesTest, RedirectIsAFailureForTheCheckAndTheDownload)
{
    // A second server at another address, so that any request that followed a redirect would show
    // up in its list.
    TestHttpServer elsewhere;
    elsewhere.serve("/zrversion.txt", {200, App()->LongVersion().toUtf8()});
    elsewhere.serve("/Zandrel.dmg", {200, build(4096)});
    const QByteArray away = elsewhere.base().toString().toUtf8();
    for (const int status : {301, 302, 303, 307, 308}) {
        SCOPED_TRACE(status);
        server.redirect("/files/zrversion.txt", status, away + "/zrversion.txt");
        w_updates* w = open();
        EXPECT_EQ(w->st_message->text(), noConnection);
        EXPECT_EQ(stateOf(w), checked);
        delete w;

        // Each status writes to a file of its own, so a file left behind by one case cannot
        // satisfy another.
        const QString file = path(QString::number(status) + ".dmg");
        server.redirect("/files/Zandrel.dmg", status, away + "/Zandrel.dmg");
        w = startDownload(file);
        ASSERT_TRUE(waitForEnd(w));
        EXPECT_EQ(w->st_message->text(), downloadFailed);
        // A failed download must not leave a file at the chosen path.
        EXPECT_FALSE(QFile::exists(file));
        delete w;
    }
    // Neither the check nor the download reached the redirect's target for any of the five
    // statuses.
    EXPECT_TRUE(elsewhere.requests().isEmpty());
}

TEST_F(UpdatesTest, ServerDownOrSilentGivesNoConnectionOnceTheTimeLimitPasses)
{
    // The route is set once and is used only by the second pass. The first pass meets an address
    // with no server at all, and both must end in noConnection within the window's time limit.
    server.serve("/files/zrversion.txt", {200, "1.2.0", Mode::Silent});
    for (const QUrl& base : {TestHttpServer::deadAddress(), server.base()}) {
        SCOPED_TRACE(base.toString().toStdString());
        w_updates::setUpdateServer(base);
        w_updates* w = open();
        EXPECT_EQ(w->st_message->text(), noConnection);
        EXPECT_EQ(stateOf(w), checked);
        EXPECT_TRUE(w->is_newVersion.isEmpty());
        delete w;
    }
}

TEST_F(UpdatesTest, DownloadShowsProgressAndCompletes)
{
    const QByteArray body = build(200 * 1024);
    // In Trickle mode the server sends the next piece only after clientHas reports that the bar
    // shows the one before.
    server.serve("/files/Zandrel.dmg", {200, body, Mode::Trickle});
    const QString file = path("Zandrel.dmg");
    QList<int> progress;
    server.serve("/files/zrversion.txt", {200, "9.9"});
    w_updates* w = open();
    // The server is the context object, so the connection goes when the server goes. Each new bar
    // value releases the next piece.
    QObject::connect(w->pb_1, &QProgressBar::valueChanged, &server, [&](int v) {
        progress.append(v);
        server.clientHas(v);
    });
    SaveAsDialog::automate({file});
    QTest::mouseClick(w->pb_download, Qt::LeftButton);

    ASSERT_EQ(SaveAsDialog::shown().size(), 1u);
    const SaveAsDialog& asked = SaveAsDialog::shown().front();
    EXPECT_EQ(asked.ActionButtonCaption, "Save As");
    EXPECT_EQ(asked.Title, "Save");
    EXPECT_EQ(asked.SuggestedFileName, "Zandrel.dmg");
    EXPECT_EQ(w->st_message->text(), "Downloading...");
    EXPECT_EQ(stateOf(w), downloading);
    EXPECT_EQ(w->pb_1->maximum(), w_updates::downloadBarMaximum);
    // The point (300, 78) lies inside both Download (274 to 354) and Cancel (271 to 351), so
    // childAt returning Cancel shows that Cancel is on top.
    EXPECT_EQ(w->childAt(300, 78), w->pb_disconnect); // Cancel lies over Download

    // No way out of the window while the download runs: it has no close box.
    windowsystem::requestClose(w);
    QTest::keyClick(w, Qt::Key_Escape);
    QTest::keyClick(w, Qt::Key_Return);
    EXPECT_TRUE(w->isVisible());

    ASSERT_TRUE(waitForEnd(w));
    EXPECT_EQ(w->st_message->text(), "Download complete! ");
    EXPECT_EQ(stateOf(w), ended);
    EXPECT_EQ(contentsOf(file), body);
    EXPECT_EQ(server.requests().last().path, "/files/Zandrel.dmg");
    // The server sends each piece once the bar shows the one before, so every piece's
    // end is shown, in order.
    ASSERT_GT(progress.size(), 2);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    // With pieces of trickleBytes, every multiple of it below the body's size must have been
    // shown, and the last value must be the whole size.
    for (qsizetype end = TestHttpServer::trickleBytes; end < body.size(); end += TestHttpServer::trickleBytes)
        EXPECT_TRUE(progress.contains(int(end))) << end;
    EXPECT_EQ(progress.last(), body.size());

    QTest::mouseClick(w->pb_close, Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());
}

TEST_F(UpdatesTest, FailedDownloadClaimsNothingAndLeavesNoFile)
{
    struct Case {
        const char* name;
        TestHttpServer::Route route;
        bool serverDown;
        bool unwritable;
        // When this is set, the file holds these bytes before the download, and a failure must
        // leave them unchanged.
        QByteArray existing; // what the chosen file held before, if anything
    };
    const QByteArray body = build(64 * 1024);
    const Case cases[] = {
        {"not found", {404, "<html>Not here</html>"}, false, false, {}},
        {"server error", {500, body}, false, false, "the build saved last week"},
        {"short body", {200, body, Mode::Short}, false, false, {}},
        {"cut connection", {200, body, Mode::Cut}, false, false, "the build saved last week"},
        {"server down", {}, true, false, {}},
        {"file cannot be created", {200, body}, false, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // "no such folder" is never created, so the file cannot be opened for writing.
        const QString file = c.unwritable ? path("no such folder/Zandrel.dmg") : path(QString(c.name) + ".dmg");
        if (!c.existing.isEmpty()) {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.existing);
        }
        server.serve("/files/Zandrel.dmg", c.route);
        server.serve("/files/zrversion.txt", {200, "9.9"});
        w_updates* w = open();
        // The address changes after open, so the check succeeds and only the download meets a dead
        // server.
        if (c.serverDown)
            w_updates::setUpdateServer(TestHttpServer::deadAddress());
        SaveAsDialog::automate({file});
        QTest::mouseClick(w->pb_download, Qt::LeftButton);

        ASSERT_TRUE(waitForEnd(w));
        EXPECT_EQ(w->st_message->text(), downloadFailed);
        EXPECT_EQ(stateOf(w), ended);
        if (c.existing.isEmpty()) {
            EXPECT_FALSE(QFile::exists(file));
        } else {
            EXPECT_EQ(contentsOf(file), c.existing);
        }
        QTest::mouseClick(w->pb_close, Qt::LeftButton);
        EXPECT_FALSE(w->isVisible());
        // The real server is restored for the next case, which the dead-address case would
        // otherwise inherit.
        w_updates::setUpdateServer(server.base());
    }
}

TEST_F(UpdatesTest, CancelKeepsTheBytesReceivedSoFar)
{
    const QByteArray body = build(100 * 1024);
    // In Hold mode the server sends half the body and then waits, so the bar stops at exactly
    // half.
    server.serve("/files/Zandrel.dmg", {200, body, Mode::Hold});
    const QString file = path("Zandrel.dmg");
    w_updates* w = startDownload(file);
    ASSERT_TRUE(QTest::qWaitFor([w, &body] { return w->pb_1->value() == body.size() / 2; }, 10000));
    EXPECT_EQ(w->st_message->text(), "Downloading...");

    QTest::mouseClick(w->pb_disconnect, Qt::LeftButton);
    ASSERT_TRUE(waitForEnd(w));
    EXPECT_TRUE(w->cancelled);
    EXPECT_EQ(w->st_message->text(), "Download cancelled.");
    EXPECT_EQ(stateOf(w), ended);
    // After a cancel, the file keeps exactly the bytes that had arrived: here 51200 of 102400.
    EXPECT_EQ(contentsOf(file), body.left(body.size() / 2));
}

TEST_F(UpdatesTest, CancelledSaveDialogChangesNothing)
{
    server.serve("/files/Zandrel.dmg", {200, "build"});
    server.serve("/files/zrversion.txt", {200, "9.9"});
    w_updates* w = open();
    // The first dialog answers with an empty name, which counts as cancelled; the second answers
    // with the path.
    SaveAsDialog::automate({QString(), path("Zandrel.dmg")});
    const QString before = w->st_message->text();

    QTest::mouseClick(w->pb_download, Qt::LeftButton);
    EXPECT_EQ(w->st_message->text(), before);
    EXPECT_EQ(stateOf(w), offering);
    // After the cancelled dialog the only request is still the version check, so no download
    // began.
    EXPECT_EQ(server.requests().size(), 1);

    QTest::mouseClick(w->pb_download, Qt::LeftButton);
    EXPECT_EQ(SaveAsDialog::shown().size(), 2u);
    ASSERT_TRUE(waitForEnd(w));
    EXPECT_EQ(w->st_message->text(), "Download complete! ");
    EXPECT_EQ(contentsOf(path("Zandrel.dmg")), "build");
}

// The buttons stand where the window's layout puts them, Cancel over Download. No button
// is the default or the cancel button: Return and Escape press none and close nothing.
TEST_F(UpdatesTest, ButtonsStandAtTheirPlacesAndNoKeyPressesThem)
{
    const struct Case {
        const char* name;
        bool olderSystem;
        QByteArray version;
    } cases[] = {
        {"a new version", false, "9.9"},
        {"the older system's offer", true, ""},
        {"up to date", false, App()->LongVersion().toUtf8()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // olderSystem clears runningLeopard, which makes the window show the older system's offer
        // instead of a check.
        g::runningLeopard = !c.olderSystem;
        server.serve("/files/zrversion.txt", {200, c.version});
        SaveAsDialog::clearShown();
        QPointer<w_updates> w = open();
        // Download and Cancel overlap in the same row, and Cancel lies three pixels further left.
        EXPECT_EQ(w->pb_download->geometry(), QRect(274, 68, 80, 20));
        EXPECT_EQ(w->pb_close->geometry(), QRect(20, 68, 80, 20));
        EXPECT_EQ(w->pb_disconnect->geometry(), QRect(271, 68, 80, 20));
        w->activateWindow();
        // Keys go to the focus widget of the active window, so the test waits for activation
        // before typing.
        ASSERT_TRUE(QTest::qWaitFor([&w] { return QApplication::activeWindow() == w; }));
        for (QPushButton* focused : {w->pb_download, w->pb_close}) {
            // Download is hidden when the version is up to date, so there is nothing to focus.
            if (focused->isHidden())
                continue;
            focused->setFocus();
            for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
                QTest::keyClick(QApplication::focusWidget(), key);
        }
        EXPECT_TRUE(SaveAsDialog::shown().empty());
        // The QPointer becomes null if a key deleted the window.
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->isVisible());
        delete w.data();
    }
}

TEST_F(UpdatesTest, OlderSystemOffersItsBuildWithoutAsking)
{
    g::runningLeopard = false;
    const QByteArray body = build(32 * 1024);
    server.serve("/files/old/ZandrelForTiger.dmg", {200, body});
    w_updates* w = open();
    EXPECT_EQ(w->st_message->text(),
              "This version of Zandrel is only confirmed to work on MacOS 10.5 or later.  "
              "Would you like to download a version that will run on 10.4.x?");
    // In this offer, Close reads "No".
    EXPECT_EQ(stateOf(w), "bar hidden | download shown enabled | close enabled No | cancel hidden");
    // No request is made: the offer is shown without checking the version file.
    EXPECT_TRUE(server.requests().isEmpty());

    const QString file = path("old.dmg");
    SaveAsDialog::automate({file});
    QTest::mouseClick(w->pb_download, Qt::LeftButton);
    EXPECT_EQ(SaveAsDialog::shown().front().SuggestedFileName, "ZandrelForTiger.dmg");
    ASSERT_TRUE(waitForEnd(w));
    EXPECT_EQ(w->st_message->text(), "Download complete! ");
    EXPECT_EQ(server.requests().last().path, "/files/old/ZandrelForTiger.dmg");
    EXPECT_EQ(contentsOf(file), body);
    delete w;

    // A fresh window is opened to show that "No" closes the offer without downloading.
    w = open();
    QTest::mouseClick(w->pb_close, Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());
}

// The start shows the older system's offer modally (tests/main); the download's events
// must reach the window inside that modal run.
TEST_F(UpdatesTest, OlderSystemOfferDownloadsWhileShownModally)
{
    g::runningLeopard = false;
    const QByteArray body = build(48 * 1024);
    server.serve("/files/old/ZandrelForTiger.dmg", {200, body, Mode::Trickle});
    const QString file = path("old.dmg");
    SaveAsDialog::automate({file});
    bool modal = false;
    QString offer;
    QString end;
    // A zero-delay timer fires only once exec below has started its modal loop, so it drives the
    // window from inside that loop.
    QTimer::singleShot(0, [&] {
        w_updates* w = g::gw_updates;
        if (!w)
            return;
        modal = QApplication::activeModalWidget() == w;
        offer = w->st_message->text();
        QTest::mouseClick(w->pb_download, Qt::LeftButton);
        // If the download never ends, it is cancelled so that the modal loop can still finish.
        if (!waitForEnd(w))
            w->pb_disconnect_Action();
        end = w->st_message->text();
        // Closing ends exec. The check below expects the close to have deleted the window, which
        // clears g::gw_updates.
        QTest::mouseClick(w->pb_close, Qt::LeftButton);
    });

    g::gw_updates = new w_updates;
    // The trickle is fed from the bar as in DownloadShowsProgressAndCompletes; here it must reach
    // the window inside exec's loop.
    QObject::connect(g::gw_updates->pb_1, &QProgressBar::valueChanged, &server,
                     [this](int v) { server.clientHas(v); });
    g::gw_updates->exec();
    EXPECT_TRUE(modal);
    EXPECT_TRUE(offer.startsWith("This version of Zandrel is only confirmed"));
    EXPECT_EQ(end, "Download complete! ");
    EXPECT_EQ(contentsOf(file), body);
    EXPECT_EQ(server.requests().size(), 1);
    EXPECT_TRUE(g::gw_updates.isNull());
}

} // namespace
