#pragma once

#include <QString>
#include <QUrl>

#include <memory>

#include "platform/ModalDialog.h"

class QLabel;
class QProgressBar;
class QPushButton;
class myHTTPSocket;

// The update window: asks the update server for the newest version, tells the player
// whether this build is current, and downloads a newer build into a file the player
// picks. On an older system it asks nothing and offers the build made for that system.
// The window shows itself and runs the check while it is created; the creator keeps it
// in g::gw_updates, through which the download reports its progress and its end.
// It has no close box, and neither Escape nor Return closes it: Close is the only way
// out, so a download runs until it ends.
class w_updates : public ModalDialog {
    Q_OBJECT

public:
    explicit w_updates(QWidget* parent = nullptr);
    ~w_updates() override;

    // What the version request gave back, exactly as it came.
    QString is_newVersion;
    // The download's client; a new one at each press of Download.
    std::unique_ptr<myHTTPSocket> socket;
    // Set by Cancel during a download, never cleared.
    bool cancelled = false;

    QLabel* st_message = nullptr;
    QProgressBar* pb_1 = nullptr;
    QPushButton* pb_download = nullptr;
    QPushButton* pb_close = nullptr;
    QPushButton* pb_disconnect = nullptr;

    void pb_download_Action();
    void pb_close_Action();
    void pb_disconnect_Action();
    void downloadNewVersion(const QString& version);

    // The download's reports.
    void showReceived(qint64 bytes);
    void showDownloadEnd(bool succeeded);

    // The server's base address: the build's setting unless set here.
    static QUrl updateServer();
    static void setUpdateServer(const QUrl& base);

    static constexpr int checkTimeoutSeconds = 3;
    static constexpr int downloadBarMaximum = 12430934;

private:
    void CreateControls();
    void Event_Open();
    void showOlderSystemOffer();
    QPushButton* addButton(const QString& caption, const QRect& place);
    QString checkOutcome(int httpStatus);
};
