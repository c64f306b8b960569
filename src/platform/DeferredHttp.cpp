/*
 * Downloads go to an Http made on first need by a Maker, by default the network module's, while
 * connection tests never touch it. When the maker yields nothing, get() still returns a request,
 * already answered with no body.
 */
#include "platform/DeferredHttp.h"

#include "platform/ConnectionTest.h"
#include "platform/HttpAnswer.h"

namespace platform {

DeferredHttp::DeferredHttp() : DeferredHttp([] { return moduleHttp(); }) {}

DeferredHttp::DeferredHttp(Maker make) : real_(std::move(make)) {}

DeferredHttp::~DeferredHttp() = default;

std::unique_ptr<HttpRequest> DeferredHttp::get(const QString& url, int timeoutMs, qint64 maxBytes,
                                               std::function<void(Body)> done)
{
    if (Http* real = real_.get())
        return real->get(url, timeoutMs, maxBytes, std::move(done));
    // With no real Http the caller still gets an answer object, finished at once with no body, as
    // for a failed download.
    auto nothing = std::make_unique<HttpAnswer<Body>>(std::move(done));
    nothing->finish(std::nullopt);
    return nothing;
}

std::unique_ptr<HttpRequest> DeferredHttp::connect(const QString& host, quint16 port, int timeoutMs,
                                                   std::function<void(bool)> done)
{
    // Goes straight to testConnection, so a connection test never makes real_ and loads no module.
    return testConnection(host, port, timeoutMs, std::move(done));
}

std::unique_ptr<Http> DeferredHttp::moduleHttp(const QStringList& folders)
{
    // A download without it fails as any failed download does, which its caller says.
    static const ModuleFile module{TONEQUILL_NET_MODULE, "network", {MakeHttpName}, {}, {}};
    // The static ModuleFile is built once, on the first call.
    return makeFromModule<Http>(folders, module);
}

}  // namespace platform
