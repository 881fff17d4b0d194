/*
 * Runs the update window's check and download. Creating the window builds its controls, shows it,
 * and at once makes a blocking version request with a short timeout. The request's status and body
 * choose the message and whether Download appears; on an older system no request is made and the
 * older build is offered instead. Download asks for a file name, then gives the build's address
 * and that file to a fresh socket, whose progress and end come back through showReceived and
 * showDownloadEnd. The server's base address is the build's setting unless setUpdateServer
 * replaced it.
 */
#include "extras/w_updates.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>

#include "app/Cribbage.h"
#include "app/g.h"
#include "extras/myHTTPSocket.h"
#include "platform/HTTPSocket.h"
#include "platform/OnScreen.h"
#include "platform/SaveAsDialog.h"
#include "platform/WindowTeardown.h"

namespace {

const QString versionPath = QStringLiteral("/files/zrversion.txt");
const QString buildPath = QStringLiteral("/files/Zandrel.dmg");
const QString olderBuildPath = QStringLiteral("/files/old/ZandrelForTiger.dmg");

// A body longer than this is a page, not a version text.
constexpr int longestVersionText = 10;

// The version named by the file's text: a text file ends in a line end, and blanks after
// the version mean nothing either.
QString versionIn(const QString& body)
{
    // Walks back from the end past every trailing blank: a body of "1.2" followed by a line end
    // gives "1.2", and a body of blanks only gives an empty text.
    qsizetype end = body.size();
    while (end > 0 && body[end - 1].isSpace())
        --end;
    return body.left(end);
}

// A function-local static, so every window shares one override; empty means none is set.
QUrl& serverOverride()
{
    static QUrl base;
    return base;
}

QUrl addressOf(const QString& path)
{
    // Trailing slashes are cut so that joining a path that starts with its own slash never doubles
    // it: a base ending in two slashes joined with "/files/x" still gives one slash before
    // "files".
    QString base = w_updates::updateServer().toString();
    while (base.endsWith('/'))
        base.chop(1);
    return QUrl(base + path);
}

} // namespace

w_updates::w_updates(QWidget* parent)
    : ModalDialog(parent)
{
    CreateControls();
    // Shown before the check so that the player sees it connecting rather than nothing.
    OnScreen::place(this);
    // Shown before Event_Open because the check blocks on the network, so the connecting message
    // is up while it waits.
    show();
    Event_Open();
}

w_updates::~w_updates()
{
    WindowTeardown::detachHandlers(this);
}

QUrl w_updates::updateServer()
{
    return serverOverride().isEmpty() ? QUrl(QStringLiteral(ZANDREL_UPDATE_BASE_URL)) : serverOverride();
}

void w_updates::setUpdateServer(const QUrl& base)
{
    serverOverride() = base;
}

void w_updates::CreateControls()
{
    setWindowTitle("Checking For Updates");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);
    setFixedSize(374, 102);

    st_message = new QLabel("Connecting to host...", this);
    st_message->setGeometry(20, 5, 334, 52);
    st_message->setTextFormat(Qt::PlainText); // the server's text is shown, never interpreted
    st_message->setWordWrap(true);
    st_message->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont bold = st_message->font();
    bold.setBold(true);
    st_message->setFont(bold);

    pb_1 = new QProgressBar(this);
    pb_1->setGeometry(18, 37, 336, 20);
    pb_1->setRange(0, 100);
    pb_1->setValue(0);
    pb_1->setTextVisible(false);

    // Cancel lies over Download. No button is the default, so Return presses none.
    pb_download = addButton("Download", QRect(274, 68, 80, 20));
    pb_close = addButton("Close", QRect(20, 68, 80, 20));
    // Created after Download, so where the two overlap Cancel is drawn above it.
    pb_disconnect = addButton("Cancel", QRect(271, 68, 80, 20));
    pb_download->hide();
    pb_disconnect->hide();
    // Close stays disabled until the check or the older-system offer has an answer to show.
    pb_close->setEnabled(false);

    connect(pb_download, &QPushButton::clicked, this, &w_updates::pb_download_Action);
    connect(pb_close, &QPushButton::clicked, this, &w_updates::pb_close_Action);
    connect(pb_disconnect, &QPushButton::clicked, this, &w_updates::pb_disconnect_Action);
}

QPushButton* w_updates::addButton(const QString& caption, const QRect& place)
{
    auto* button = new QPushButton(caption, this);
    button->setGeometry(place);
    return button;
}

void w_updates::Event_Open()
{
    if (!g::runningLeopard) {
        showOlderSystemOffer();
        return;
    }
    HTTPSocket check;
    // A maximum of zero makes the bar a busy indicator while the blocking request runs, since no
    // progress is known.
    pb_1->setMaximum(0);
    // Get waits at most checkTimeoutSeconds; the body is kept raw and trimmed only when it is
    // compared.
    is_newVersion = QString::fromUtf8(check.Get(addressOf(versionPath), checkTimeoutSeconds));
    pb_1->hide();
    pb_close->setEnabled(true);
    st_message->setText(checkOutcome(check.HTTPStatusCode()));
}

void w_updates::showOlderSystemOffer()
{
    st_message->setText("This version of Zandrel is only confirmed to work on MacOS 10.5 or later.  "
                        "Would you like to download a version that will run on 10.4.x?");
    pb_download->show();
    pb_close->setEnabled(true);
    pb_close->setText("No");
    pb_1->hide();
}

QString w_updates::checkOutcome(int httpStatus)
{
    // Any status other than 200 is reported as no connection, whatever the body holds.
    if (httpStatus != 200)
        return "Unable to connect to host.";
    const QString version = versionIn(is_newVersion);
    // Equality is tested before length, so a matching version is reported as up to date whatever
    // its length.
    if (version == App()->LongVersion())
        return "You are up to date!";
    // A longer text, such as a page served with status 200, is never shown as a version.
    if (version.size() > longestVersionText)
        return "There was a problem checking for updates.  Please check again later.";
    // Any other short text counts as newer: versions are compared only for difference, not by
    // order.
    pb_download->show();
    return "Version " + version + " is now available for download.";
}

void w_updates::pb_download_Action()
{
    downloadNewVersion(is_newVersion);
}

void w_updates::pb_close_Action()
{
    close();
}

void w_updates::pb_disconnect_Action()
{
    cancelled = true;
    // The flag is set first, so showDownloadEnd, whenever it comes, reports a cancel rather than a
    // failure.
    socket->Disconnect();
}

// The build fetched depends on the system alone, never on the version text received.
void w_updates::downloadNewVersion(const QString&)
{
    socket = std::make_unique<myHTTPSocket>();
    SaveAsDialog dialog;
    dialog.ActionButtonCaption = "Save As";
    dialog.Title = "Save";
    dialog.SuggestedFileName = g::runningLeopard ? "Zandrel.dmg" : "ZandrelForTiger.dmg";
    const QString file = dialog.ShowModal();
    // An empty name leaves the window as it was, with Download still enabled.
    if (file.isEmpty())
        return;

    st_message->setText("Downloading...");
    pb_download->setEnabled(false);
    pb_disconnect->show();
    // showReceived clamps each count to this fixed maximum.
    pb_1->setRange(0, downloadBarMaximum);
    pb_1->setValue(0);
    pb_close->setEnabled(false);
    pb_1->show();
    pb_close->setText("Close");
    socket->Get(addressOf(g::runningLeopard ? buildPath : olderBuildPath), file);
}

// The bar stops at its fixed maximum when a build is larger than expected.
void w_updates::showReceived(qint64 bytes)
{
    // Clamped before the cast to int, so a count past the maximum neither overflows nor pushes the
    // bar past its end.
    pb_1->setValue(int(std::min<qint64>(bytes, pb_1->maximum())));
}

void w_updates::showDownloadEnd(bool succeeded)
{
    // A cancel outranks the success flag, so a cancelled download is never reported as complete or
    // failed.
    if (cancelled)
        st_message->setText("Download cancelled.");
    else if (succeeded)
        st_message->setText("Download complete! ");
    else
        st_message->setText("The download failed.  Please try again later.");
    pb_1->hide();
    // Close becomes the way out again only here, once the download has ended.
    pb_close->setEnabled(true);
    pb_disconnect->hide();
}
