#pragma once
// Small HTTP(S) fetches with bounded time and size.

#include <QByteArray>
#include <QString>
#include <optional>

namespace platform {

class Http {
public:
    virtual ~Http() = default;
    // The body of a GET, or nothing on any failure, time-out or a body above maxBytes.
    virtual std::optional<QByteArray> get(const QString& url, int timeoutMs, qint64 maxBytes) = 0;
    // Whether a host answers on a port within the time.
    virtual bool reachable(const QString& host, quint16 port, int timeoutMs) = 0;
};

}  // namespace platform
