#pragma once
// HTTP(S) through QNetworkAccessManager, in the network module; its connection test is the
// program's own (ConnectionTest.h).

#include "platform/Http.h"

#include <QNetworkAccessManager>

namespace platform {

class QtHttp : public Http {
public:
    std::unique_ptr<HttpRequest> get(const QString& url, int timeoutMs, qint64 maxBytes,
                                     std::function<void(Body)> done) override;
    std::unique_ptr<HttpRequest> connect(const QString& host, quint16 port, int timeoutMs,
                                         std::function<void(bool)> done) override;

private:
    QNetworkAccessManager manager_;
};

}  // namespace platform
