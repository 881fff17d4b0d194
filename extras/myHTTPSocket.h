#pragma once

#include "platform/HTTPSocket.h"

// The update download's client: hands its progress and its end to the update window held
// in g::gw_updates.
class myHTTPSocket : public HTTPSocket {
    Q_OBJECT

public:
    using HTTPSocket::HTTPSocket;

protected:
    void Event_ReceiveProgress(qint64 bytesReceived, qint64 bytesAnnounced) override;
    void Event_DownloadComplete(const QUrl& url, int httpStatus, bool whole, const QString& path) override;
};
