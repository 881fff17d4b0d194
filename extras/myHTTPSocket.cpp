#include "extras/myHTTPSocket.h"

#include "app/g.h"
#include "extras/w_updates.h"

void myHTTPSocket::Event_ReceiveProgress(qint64 bytesReceived, qint64)
{
    if (g::gw_updates)
        g::gw_updates->showReceived(bytesReceived);
}

// Only a 200 reply that arrived whole is a build; the client has already left the chosen
// file untouched otherwise.
void myHTTPSocket::Event_DownloadComplete(const QUrl&, int httpStatus, bool whole, const QString&)
{
    if (g::gw_updates)
        g::gw_updates->showDownloadEnd(httpStatus == 200 && whole);
}
