// The connection test the update check begins with: made without Qt's network library, answered
// once from the event loop, never after its request was destroyed.

#include "platform/ConnectionTest.h"

#include "support/MediaFixtures.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>
#include <vector>

using testing_support::processEventsFor;
using testing_support::waitUntil;

namespace {

// A TCP socket on 127.0.0.1 that closes with the test.
class LoopbackSocket {
public:
    LoopbackSocket() : fd_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {}
    ~LoopbackSocket()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    LoopbackSocket(const LoopbackSocket&) = delete;
    LoopbackSocket& operator=(const LoopbackSocket&) = delete;

    // Bound to a free port; listening with that backlog unless none is given.
    bool bind(std::optional<int> backlog)
    {
        sockaddr_in address = loopback(0);
        socklen_t length = sizeof address;
        return ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
            && getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0
            && (port_ = ntohs(address.sin_port)) != 0 && (!backlog || listen(fd_, *backlog) == 0);
    }
    // Connects to a port and waits (bounded) until the connection has opened.
    bool connectTo(quint16 port)
    {
        const sockaddr_in address = loopback(port);
        if (::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
            return true;
        pollfd writable{fd_, POLLOUT, 0};
        int error = 0;
        socklen_t length = sizeof error;
        return errno == EINPROGRESS && poll(&writable, 1, 5000) == 1
            && getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
    }
    quint16 port() const { return port_; }

private:
    static sockaddr_in loopback(quint16 port)
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return address;
    }
    int fd_;
    quint16 port_ = 0;
};

TEST(ConnectionTest, AnswersOnceFromTheEventLoopAndNeverAfterItsRequestIsGone)
{
    LoopbackSocket listening, refusing, full, filler;
    ASSERT_TRUE(listening.bind(16));
    ASSERT_TRUE(refusing.bind(std::nullopt));  // holds the port, accepts nothing
    // A listener whose queue is full drops further connection requests unanswered, as a
    // firewall that swallows them would.
    ASSERT_TRUE(full.bind(0));
    ASSERT_TRUE(filler.connectTo(full.port()));

    const struct {
        const char* name;
        QString host;
        quint16 port;
        int timeoutMs;
        bool opens;
    } cases[] = {
        {"listening port", QStringLiteral("127.0.0.1"), listening.port(), 5000, true},
        {"listening port by name", QStringLiteral("localhost"), listening.port(), 5000, true},
        {"closed port", QStringLiteral("127.0.0.1"), refusing.port(), 5000, false},
        {"name that cannot resolve", QStringLiteral("nothing.invalid"), listening.port(), 5000, false},
        {"no host", QString(), listening.port(), 5000, false},
        {"unanswered", QStringLiteral("127.0.0.1"), full.port(), 300, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<bool> answers, answersAfterDestruction;
        std::unique_ptr<platform::HttpRequest> kept = platform::testConnection(
            c.host, c.port, c.timeoutMs, [&](bool opened) { answers.push_back(opened); });
        // The same test, its request destroyed at once: the lookup or the connect is under way.
        platform::testConnection(c.host, c.port, c.timeoutMs,
                                 [&](bool opened) { answersAfterDestruction.push_back(opened); });
        EXPECT_TRUE(answers.empty());  // never from inside the call

        // Within the test's own limit; the wait's bound only catches a hang.
        ASSERT_TRUE(waitUntil([&] { return !answers.empty(); }, 10 * c.timeoutMs));
        processEventsFor(200);  // room for a second answer, or a late one for the destroyed request
        EXPECT_EQ(answers, std::vector<bool>{c.opens});
        EXPECT_TRUE(answersAfterDestruction.empty());
    }
}

}  // namespace
