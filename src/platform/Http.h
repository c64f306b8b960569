#pragma once
// Small HTTP(S) fetches with bounded time and size, answered asynchronously on the UI thread.

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace platform {

// One request under way. Destroying it aborts the request; its answer then never comes.
class HttpRequest {
public:
    virtual ~HttpRequest() = default;
};

class Http {
public:
    using Body = std::optional<QByteArray>;
    virtual ~Http() = default;
    // A GET without redirects. done receives the body of a reply with status 200 of at most
    // maxBytes, or nothing on any other status, an error, a body above maxBytes or when the
    // whole transfer takes longer than timeoutMs. done runs once, after get() has returned.
    virtual std::unique_ptr<HttpRequest> get(const QString& url, int timeoutMs, qint64 maxBytes,
                                             std::function<void(Body)> done) = 0;
    // Whether a connection to the host's port opens within timeoutMs; the same delivery.
    virtual std::unique_ptr<HttpRequest> connect(const QString& host, quint16 port, int timeoutMs,
                                                 std::function<void(bool)> done) = 0;
};

}  // namespace platform
