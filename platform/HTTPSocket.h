#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QSaveFile;

// The game's HTTP client: a small synchronous GET with a time limit, and a download into a
// file that reports its progress and its end through two overridable events. Redirects
// are never followed: a 3xx reply is the answer, with its own status.
class HTTPSocket : public QObject {
    Q_OBJECT

public:
    explicit HTTPSocket(QObject* parent = nullptr);
    ~HTTPSocket() override;

    // Waits for the whole reply at most timeoutSeconds, the event loop running meanwhile
    // (user input is held back until the reply is in, so no menu command can start
    // something new in between). Gives the body; HTTPStatusCode() tells whether a reply
    // came. A body longer than maxTextSize is cut there: a small text was asked for.
    QByteArray Get(const QUrl& url, int timeoutSeconds);

    // Starts a download into the file at path and returns at once. Event_DownloadComplete
    // follows exactly once, however the download ends. The file is written only for a 200
    // reply whose body arrived whole, or, after Disconnect, with the bytes received so
    // far; any other outcome leaves the path as it was.
    void Get(const QUrl& url, const QString& path);

    // Ends a download under way; its completion event still follows.
    void Disconnect();

    // The status code of the last reply, 0 when none came (refused, unreachable, timed out).
    int HTTPStatusCode() const { return status_; }

    static constexpr qint64 maxTextSize = 64 * 1024;

protected:
    virtual void Event_ReceiveProgress(qint64 bytesReceived, qint64 bytesAnnounced);
    // whole: the body arrived without error, as long as the server announced, and all of
    // it is in the file.
    virtual void Event_DownloadComplete(const QUrl& url, int httpStatus, bool whole, const QString& path);

private:
    void receive();
    void finishDownload();
    void endDownload(bool whole);

    std::unique_ptr<QNetworkAccessManager> manager_;
    std::unique_ptr<QSaveFile> file_;
    QPointer<QNetworkReply> reply_;
    QUrl url_;
    QString path_;
    qint64 received_ = 0;
    int status_ = 0;
    bool disconnected_ = false;
    bool writeFailed_ = false;
};
