#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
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
        Trickle, // the body in pieces over several turns of the event loop, then close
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
    const QList<Request>& requests() const { return requests_; }

    // A base address on which nothing listens.
    static QUrl deadAddress();

private:
    void accept();
    void answer(QTcpSocket* socket);
    void trickle(QTcpSocket* socket, QByteArray rest);

    QTcpServer server_;
    QHash<QString, Route> routes_;
    QHash<QString, QByteArray> locations_;
    QList<Request> requests_;
};
