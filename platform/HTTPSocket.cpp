/*
 * Implements HTTPSocket on a QNetworkAccessManager it owns, with redirects turned off. The
 * blocking Get runs a local event loop until the reply finishes or a single-shot timer aborts it,
 * and it caps the body at maxTextSize. The file Get writes through a QSaveFile: receive appends
 * each chunk, finishDownload drains the rest and judges whether the body is whole, and endDownload
 * commits or cancels the file before raising Event_DownloadComplete. The members reply_, file_,
 * received_, disconnected_ and writeFailed_ hold the state of the current download.
 */
#include "platform/HTTPSocket.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTimer>

namespace {

QNetworkRequest requestFor(const QUrl& url)
{
    QNetworkRequest request(url);
    request.setRawHeader("Accept", "*/*");
    request.setRawHeader("Accept-Language", "en");
    return request;
}

// A reply whose connection failed carries no status; an HTTP error status still counts.
int statusOf(QNetworkReply* reply)
{
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    return status.isValid() ? status.toInt() : 0;
}

qint64 announcedLength(QNetworkReply* reply)
{
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    // This gives -1 when there is no Content-Length header, and the completeness checks then
    // accept any length.
    return length.isValid() ? length.toLongLong() : -1;
}

} // namespace

HTTPSocket::HTTPSocket(QObject* parent)
    : QObject(parent)
    , manager_(std::make_unique<QNetworkAccessManager>())
{
    // A redirect is an answer like any other than 200: following it would fetch a build
    // from a host other than the one configured.
    manager_->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

HTTPSocket::~HTTPSocket()
{
    if (reply_) {
        // The reply is disconnected before the abort, so that the finished signal from abort
        // cannot reach finishDownload while this object is being destroyed.
        reply_->disconnect(this);
        reply_->abort();
        delete reply_;
    }
}

QByteArray HTTPSocket::Get(const QUrl& url, int timeoutSeconds)
{
    status_ = 0;
    std::unique_ptr<QNetworkReply> reply(manager_->get(requestFor(url)));
    QByteArray body;
    bool cutShort = false;
    bool timedOut = false;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
    });
    connect(reply.get(), &QNetworkReply::readyRead, &loop, [&] {
        // Asking for up to maxTextSize + 1 bytes in total leaves one byte of headroom, and
        // receiving that extra byte is what detects an oversized body. With 65536 bytes already
        // read, the next read asks for just 1.
        body += reply->read(maxTextSize + 1 - body.size());
        if (body.size() > maxTextSize) {
            cutShort = true;
            body.truncate(maxTextSize);
            reply->abort();
        }
    });
    connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(timeoutSeconds * 1000);
    // A reply that has already finished never emits finished again, so the loop is skipped rather
    // than left waiting for the timer.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // A timeout gives an empty body and leaves status_ at the 0 set at the start.
    if (timedOut)
        return {};
    if (!cutShort)
        body += reply->read(maxTextSize - body.size());
    status_ = statusOf(reply.get());
    // A success status counts only when its body arrived whole; an error status stands.
    // A connection reset can end a body early without Qt reporting an error.
    const qint64 announced = announcedLength(reply.get());
    const bool whole = reply->error() == QNetworkReply::NoError && (announced < 0 || announced == body.size());
    // For example, Content-Length 1000 with only 600 bytes and status 200 turns status_ into 0. A
    // 404 keeps its status and body, and a cut 2xx body keeps its status.
    if (status_ / 100 == 2 && !whole && !cutShort)
        status_ = 0;
    return status_ ? body : QByteArray();
}

void HTTPSocket::Get(const QUrl& url, const QString& path)
{
    url_ = url;
    path_ = path;
    received_ = 0;
    status_ = 0;
    disconnected_ = false;
    writeFailed_ = false;
    file_ = std::make_unique<QSaveFile>(path);
    if (!file_->open(QIODevice::WriteOnly)) {
        // The failure is deferred so that the completion event still comes after Get returns, as
        // it does for every other outcome. In that case status_ is 0 and nothing is written.
        QTimer::singleShot(0, this, [this] { endDownload(false); });
        return;
    }
    reply_ = manager_->get(requestFor(url));
    connect(reply_, &QNetworkReply::readyRead, this, &HTTPSocket::receive);
    connect(reply_, &QNetworkReply::finished, this, &HTTPSocket::finishDownload);
}

void HTTPSocket::Disconnect()
{
    if (!reply_ || reply_->isFinished())
        return;
    disconnected_ = true;
    reply_->abort();
}

void HTTPSocket::Event_ReceiveProgress(qint64, qint64) {}

void HTTPSocket::Event_DownloadComplete(const QUrl&, int, bool, const QString&) {}

void HTTPSocket::receive()
{
    const QByteArray data = reply_->readAll();
    if (data.isEmpty())
        return;
    // On a short write the reply is aborted; its finished signal then reaches finishDownload,
    // which sees writeFailed_ and reports the body as not whole.
    if (file_->write(data) != data.size()) {
        writeFailed_ = true;
        reply_->abort();
        return;
    }
    received_ += data.size();
    Event_ReceiveProgress(received_, announcedLength(reply_));
}

void HTTPSocket::finishDownload()
{
    // After a write failure or Disconnect, the remaining bytes are not read; otherwise the last
    // chunk is written before the body is judged.
    if (!writeFailed_ && !disconnected_)
        receive();
    status_ = statusOf(reply_);
    const qint64 announced = announcedLength(reply_);
    const bool whole = reply_->error() == QNetworkReply::NoError && !writeFailed_
        && (announced < 0 || announced == received_);
    // deleteLater is used because this runs inside the reply's own finished signal.
    reply_->deleteLater();
    reply_ = nullptr;
    endDownload(whole);
}

void HTTPSocket::endDownload(bool whole)
{
    // Only a whole 200 body, or the partial bytes after Disconnect, is committed; 206, 3xx and
    // errors are cancelled. The event reports whole only when the commit also succeeded.
    const bool keep = (whole && status_ == 200) || disconnected_;
    const bool written = keep && file_->commit();
    if (!keep)
        file_->cancelWriting();
    file_.reset();
    Event_DownloadComplete(url_, status_, whole && written, path_);
}
