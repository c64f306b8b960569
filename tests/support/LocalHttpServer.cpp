#include "support/LocalHttpServer.h"

#include <QHostAddress>

namespace testing_support {

LocalHttpServer::LocalHttpServer(Handler handler) : handler_(std::move(handler))
{
    // Port 0 lets the system choose a port; port() and address() report it.
    server_.listen(QHostAddress::LocalHost, 0);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            ++connections;
            sockets_ << socket;
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
        }
    });
}

QString LocalHttpServer::address() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort());
}

QByteArray LocalHttpServer::reply(int status, const QByteArray& body)
{
    return "HTTP/1.1 " + QByteArray::number(status) + (status == 200 ? " OK" : " Not Found")
        + "\r\nContent-Type: text/plain\r\nContent-Length: " + QByteArray::number(body.size())
        + "\r\nConnection: close\r\n\r\n" + body;
}

void LocalHttpServer::serve(QTcpSocket* socket)
{
    QByteArray& request = requests_[socket];
    request += socket->readAll();
    if (!request.contains("\r\n\r\n"))
        return;
    // The path is the second word of the request line; words.value gives an empty path when the
    // line has fewer words.
    const QList<QByteArray> words = request.left(request.indexOf("\r\n")).split(' ');
    // Cleared, so a later request on the same socket starts from empty.
    request = QByteArray();  // served
    const QString path = QString::fromLatin1(words.value(1));
    paths << path;
    if (const std::optional<QByteArray> answer = handler_(path)) {
        socket->write(*answer);
        // Closes once the reply is written, in line with the Connection: close header that reply
        // puts in.
        socket->disconnectFromHost();
    }
}

}  // namespace testing_support
