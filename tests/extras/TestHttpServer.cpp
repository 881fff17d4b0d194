/*
 * Serves canned HTTP/1.0 answers on a localhost port for the update tests. Each accepted socket is
 * parented to the server and answered on readyRead. answer gathers bytes until the blank line that
 * ends the request head, records the request, then writes the route's reply as its mode says. A
 * trickled body is held in trickle_ and goes out one piece each time clientHas reports that the
 * client has caught up.
 */
#include "tests/extras/TestHttpServer.h"

#include <QTcpSocket>
#include <QTimer>

namespace {

QByteArray headOf(int status, qint64 length, const QByteArray& location)
{
    // Only paths set up by redirect have a location; serve drops it again.
    const QByteArray moved = location.isEmpty() ? QByteArray() : "Location: " + location + "\r\n";
    // Content-Length always gives the full body length, even in the modes that send only half of
    // it.
    return "HTTP/1.0 " + QByteArray::number(status) + " X\r\nContent-Type: application/octet-stream\r\n"
        + moved + "Content-Length: " + QByteArray::number(length) + "\r\nConnection: close\r\n\r\n";
}

} // namespace

TestHttpServer::TestHttpServer()
{
    server_.listen(QHostAddress::LocalHost);
    connect(&server_, &QTcpServer::newConnection, this, &TestHttpServer::accept);
}

void TestHttpServer::serve(const QString& path, Route route)
{
    routes_[path] = route;
    locations_.remove(path);
}

void TestHttpServer::redirect(const QString& path, int status, const QByteArray& location)
{
    routes_[path] = Route{status, {}, Mode::Whole};
    locations_[path] = location;
}

QUrl TestHttpServer::base() const
{
    return QUrl("http://127.0.0.1:" + QString::number(server_.serverPort()));
}

// Asks the system for a free port, then closes it so nothing listens there.
QUrl TestHttpServer::deadAddress()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return QUrl("http://127.0.0.1:" + QString::number(port));
}

void TestHttpServer::accept()
{
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
    }
}

void TestHttpServer::answer(QTcpSocket* socket)
{
    // A request head can arrive over several reads, so the bytes build up on the socket itself.
    QByteArray received = socket->property("received").toByteArray() + socket->readAll();
    socket->setProperty("received", received);
    const qsizetype end = received.indexOf("\r\n\r\n");
    // Each socket is answered once; bytes that arrive after the head are only stored.
    if (end < 0 || socket->property("answered").toBool())
        return;
    socket->setProperty("answered", true);

    const QList<QByteArray> lines = received.left(end).split('\n');
    Request request;
    // The path is the second word of the request line: "GET /a HTTP/1.1" gives "/a".
    request.path = QString::fromLatin1(lines.first().split(' ').value(1));
    for (const QByteArray& line : lines.mid(1)) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            request.headers[line.left(colon).trimmed().toLower()] = line.mid(colon + 1).trimmed();
    }
    requests_.append(request);

    // Unknown paths answer 404 with the body "Not here".
    const Route route = routes_.value(request.path, Route{404, "Not here", Mode::Whole});
    const QByteArray half = route.body.left(route.body.size() / 2);
    const auto head = [&](int status, qint64 length) { return headOf(status, length, locations_.value(request.path)); };
    switch (route.mode) {
    case Mode::Whole:
        socket->write(head(route.status, route.body.size()) + route.body);
        socket->disconnectFromHost();
        break;
    case Mode::Trickle:
        socket->write(head(route.status, route.body.size()));
        // Only one body trickles at a time; a new trickle replaces the last.
        trickle_ = {socket, route.body, 0};
        sendPiece();
        break;
    case Mode::Short:
        socket->write(head(route.status, route.body.size()) + half);
        socket->disconnectFromHost();
        break;
    case Mode::Cut:
        socket->write(head(route.status, route.body.size()) + half);
        socket->flush();
        // The delay lets the half body leave before the connection is reset.
        QTimer::singleShot(50, socket, [socket] { socket->abort(); });
        break;
    case Mode::Hold:
        socket->write(head(route.status, route.body.size()) + half);
        break;
    case Mode::Silent:
        break;
    }
}

void TestHttpServer::clientHas(qint64 bytes)
{
    // Sends the next piece only once the client holds everything sent so far. The QPointer is null
    // once the socket is gone.
    if (trickle_.socket && bytes >= trickle_.sent)
        sendPiece();
}

void TestHttpServer::sendPiece()
{
    // A 40 KiB body goes out as pieces of 16, 16 and 8 KiB.
    const QByteArray piece = trickle_.rest.left(trickleBytes);
    trickle_.rest.remove(0, piece.size());
    trickle_.sent += piece.size();
    trickle_.socket->write(piece);
    if (trickle_.rest.isEmpty()) {
        trickle_.socket->disconnectFromHost();
        trickle_.socket = nullptr;
    }
}
