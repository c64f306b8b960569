#include "platform/DeferredHttp.h"

#include "platform/ConnectionTest.h"
#include "platform/HttpAnswer.h"

namespace platform {

DeferredHttp::DeferredHttp() : DeferredHttp([] { return moduleHttp(); }) {}

DeferredHttp::DeferredHttp(Maker make) : make_(std::move(make)) {}

DeferredHttp::~DeferredHttp() = default;

std::unique_ptr<HttpRequest> DeferredHttp::get(const QString& url, int timeoutMs, qint64 maxBytes,
                                               std::function<void(Body)> done)
{
    if (!tried_) {
        tried_ = true;
        real_ = make_ ? make_() : nullptr;
    }
    if (real_)
        return real_->get(url, timeoutMs, maxBytes, std::move(done));
    auto nothing = std::make_unique<HttpAnswer<Body>>(std::move(done));
    nothing->finish(std::nullopt);
    return nothing;
}

std::unique_ptr<HttpRequest> DeferredHttp::connect(const QString& host, quint16 port, int timeoutMs,
                                                   std::function<void(bool)> done)
{
    return testConnection(host, port, timeoutMs, std::move(done));
}

std::unique_ptr<Http> DeferredHttp::moduleHttp(const QStringList& folders)
{
    using Maker = Http* (*)();
    const std::vector<QFunctionPointer> entry = loadModule(folders, TONEQUILL_NET_MODULE, "network", {MakeHttpName});
    return entry.empty() ? nullptr : std::unique_ptr<Http>(reinterpret_cast<Maker>(entry.front())());
}

}  // namespace platform
