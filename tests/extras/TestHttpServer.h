#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QUrl>

class QTcpSocket;

// A small HTTP server on 127.0.0.1 for the update tests. Each path answers as set up;
// unknown paths answer 404. It runs on the test's own event loop.
class TestHttpServer : public QObject {
    Q_OBJECT

public:
    enum class Mode {
        Whole,   // the body at once, then close
        Trickle, // the body in pieces of trickleBytes, each once the client has the last (clientHas), then close
        Short,   // announces the body's length but sends half of it, then closes cleanly
        Cut,     // sends half the body, then resets the connection
        Hold,    // sends half the body, then waits without closing
        Silent,  // never answers
    };
    struct Route {
        int status = 200;
        QByteArray body;
        Mode mode = Mode::Whole;
    };
    struct Request {
        QString path;
        QHash<QByteArray, QByteArray> headers; // names in lower case
    };

    TestHttpServer();

    void serve(const QString& path, Route route);
    // The path answers with this redirect status, an empty body and a Location header.
    void redirect(const QString& path, int status, const QByteArray& location);
    QUrl base() const;
    // What the client has received of a trickled body: once that is all it was sent, the
    // next piece goes, so each piece reaches the client on its own, however loaded the
    // machine.
    void clientHas(qint64 bytes);
    static constexpr qsizetype trickleBytes = 16 * 1024;
    const QList<Request>& requests() const { return requests_; }

    // A base address on which nothing listens.
    static QUrl deadAddress();

private:
    void accept();
    void answer(QTcpSocket* socket);
    void sendPiece();

    QTcpServer server_;
    QHash<QString, Route> routes_;
    QHash<QString, QByteArray> locations_;
    QList<Request> requests_;
    // The body being trickled: where it goes, what is still to send and what was sent.
    struct Trickle {
        QPointer<QTcpSocket> socket;
        QByteArray rest;
        qint64 sent = 0;
    };
    Trickle trickle_;
};
