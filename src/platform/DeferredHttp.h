#pragma once
// The program's Http. Downloads go through the network module (libtonequill_net.so, QtHttp on
// Qt's network library), loaded with the first download, so that a start, and the connection test
// the update check begins with, pay nothing for Qt's network library. Without the module every
// download answers nothing.

#include "platform/Http.h"
#include "platform/ModuleLoader.h"

#include <QStringList>

namespace platform {

class DeferredHttp : public Http {
public:
    using Maker = MadeOnFirstUse<Http>::Maker;

    // Downloads through the module's Http.
    DeferredHttp();
    explicit DeferredHttp(Maker make);
    ~DeferredHttp() override;

    std::unique_ptr<HttpRequest> get(const QString& url, int timeoutMs, qint64 maxBytes,
                                     std::function<void(Body)> done) override;
    // The connection test of the program itself (ConnectionTest.h): no module is loaded for it.
    std::unique_ptr<HttpRequest> connect(const QString& host, quint16 port, int timeoutMs,
                                         std::function<void(bool)> done) override;

    // The network module's Http, from the first of the folders that holds the module; null when it
    // is missing or does not load.
    static std::unique_ptr<Http> moduleHttp(const QStringList& folders = moduleFolders());

private:
    MadeOnFirstUse<Http> real_;
};

inline constexpr char MakeHttpName[] = "tonequill_make_http";

}  // namespace platform
