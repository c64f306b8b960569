#pragma once
// A small HTTP server on the loopback address for tests. Each request's path goes to the
// handler; its reply is sent as is, or nothing at all when the handler returns nothing (a server
// that never answers). It runs on the test's own thread: the test lets the event loop run.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>
#include <optional>

namespace testing_support {

class LocalHttpServer : public QObject {
public:
    using Handler = std::function<std::optional<QByteArray>(const QString& path)>;

    explicit LocalHttpServer(Handler handler);

    // "http://127.0.0.1:port"
    QString address() const;
    quint16 port() const { return server_.serverPort(); }
    QStringList paths;  // the path of every request, in order
    int connections = 0;

    // A complete reply with this status and body.
    static QByteArray reply(int status, const QByteArray& body);

private:
    void serve(QTcpSocket* socket);

    Handler handler_;
    QTcpServer server_;
    QList<QPointer<QTcpSocket>> sockets_;
    QHash<QTcpSocket*, QByteArray> requests_;
};

}  // namespace testing_support
