#include "platform/ConnectionTest.h"

#include "platform/HttpAnswer.h"
#include "platform/WorkTicket.h"

#include <QSocketNotifier>
#include <QUrl>

#include <cerrno>
#include <mutex>
#include <string>
#include <system_error>

#include <netdb.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {

// What the lookup thread shares with its request. The thread may outlive the request (a slow name
// server) and holds its own reference: the addresses and the wake-up descriptor go when the last
// of the two lets go, so the thread never writes to a descriptor that was closed or reused.
struct Lookup {
    ~Lookup()
    {
        if (addresses)
            freeaddrinfo(addresses);
        if (wake >= 0)
            close(wake);
    }
    const int wake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);  // readable once the lookup is done
    std::mutex mutex;
    addrinfo* addresses = nullptr;  // what the lookup found
};

// Stops watching a descriptor; the notifier goes later, as it may be the one whose signal runs.
void drop(QSocketNotifier*& notifier)
{
    if (!notifier)
        return;
    notifier->setEnabled(false);
    notifier->deleteLater();
    notifier = nullptr;
}

class ConnectRequest : public HttpAnswer<bool> {
public:
    ConnectRequest(const QString& host, quint16 port, int timeoutMs, std::function<void(bool)> done)
        : HttpAnswer(std::move(done))
    {
        QObject::connect(&timer_, &QTimer::timeout, &guard_, [this] { finish(false); });
        timer_.start(timeoutMs);
        // Names go to the resolver in their ASCII form; an address literal has none and goes as is.
        QByteArray name = QUrl::toAce(host);
        if (name.isEmpty())
            name = host.toUtf8();
        if (name.isEmpty() || lookup_->wake < 0 || !startLookup(name.toStdString(), port)) {
            finish(false);
            return;
        }
        lookedUp_ = new QSocketNotifier(lookup_->wake, QSocketNotifier::Read, &guard_);
        QObject::connect(lookedUp_, &QSocketNotifier::activated, &guard_, [this] {
            drop(lookedUp_);
            {
                const std::lock_guard lock(lookup_->mutex);
                next_ = lookup_->addresses;
            }
            tryNext();
        });
    }
    ~ConnectRequest() override { cleanUp(); }

private:
    bool startLookup(std::string name, quint16 port)
    {
        try {
            detachWork([lookup = lookup_, name = std::move(name), service = std::to_string(port)] {
                addrinfo hints{};
                hints.ai_family = AF_UNSPEC;
                hints.ai_socktype = SOCK_STREAM;
                hints.ai_flags = AI_NUMERICSERV;
                addrinfo* found = nullptr;
                if (getaddrinfo(name.c_str(), service.c_str(), &hints, &found) != 0)
                    found = nullptr;
                {
                    const std::lock_guard lock(lookup->mutex);
                    lookup->addresses = found;
                }
                const quint64 one = 1;
                [[maybe_unused]] const ssize_t written = write(lookup->wake, &one, sizeof one);
            });
            return true;
        } catch (const std::system_error&) {
            return false;
        }
    }

    // Connects to the next address found; false once none is left.
    void tryNext()
    {
        closeSocket();
        for (; next_; next_ = next_->ai_next) {
            const int fd = socket(next_->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, next_->ai_protocol);
            if (fd < 0)
                continue;
            if (::connect(fd, next_->ai_addr, next_->ai_addrlen) == 0) {
                close(fd);
                finish(true);
                return;
            }
            if (errno == EINPROGRESS || errno == EINTR) {
                next_ = next_->ai_next;
                socket_ = fd;
                writable_ = new QSocketNotifier(fd, QSocketNotifier::Write, &guard_);
                QObject::connect(writable_, &QSocketNotifier::activated, &guard_, [this] { connectEnded(); });
                return;
            }
            close(fd);
        }
        finish(false);
    }

    void connectEnded()
    {
        int error = 0;
        socklen_t length = sizeof error;
        if (getsockopt(socket_, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0)
            finish(true);
        else
            tryNext();
    }

    void closeSocket()
    {
        drop(writable_);
        if (socket_ >= 0)
            close(socket_);
        socket_ = -1;
    }

    void cleanUp() override
    {
        drop(lookedUp_);
        closeSocket();
    }

    std::shared_ptr<Lookup> lookup_ = std::make_shared<Lookup>();
    QSocketNotifier* lookedUp_ = nullptr;
    const addrinfo* next_ = nullptr;  // the next address to try, in lookup_
    int socket_ = -1;
    QSocketNotifier* writable_ = nullptr;  // watches socket_ while it connects
};

}  // namespace

std::unique_ptr<HttpRequest> testConnection(const QString& host, quint16 port, int timeoutMs,
                                            std::function<void(bool)> done)
{
    return std::make_unique<ConnectRequest>(host, port, timeoutMs, std::move(done));
}

}  // namespace platform
