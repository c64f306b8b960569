/*
 * Fetches one http(s) address into memory for QtHttp::get, answering through HttpAnswer's finish
 * with the whole body or nullopt. After checking the address, GetRequest fails on a body declared
 * or grown past maxBytes, on a failed reply or on timer_ running out, and otherwise finishes with
 * the body; cleanUp, also run by the destructor, detaches and aborts the reply.
 */
#include "platform/QtHttp.h"

#include "platform/ConnectionTest.h"
#include "platform/HttpAnswer.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace platform {

namespace {

class GetRequest : public HttpAnswer<Http::Body> {
public:
    GetRequest(QNetworkAccessManager& manager, const QUrl& url, int timeoutMs, qint64 maxBytes,
               std::function<void(Http::Body)> done)
        : HttpAnswer(std::move(done)), maxBytes_(maxBytes)
    {
        const QString scheme = url.scheme().toLower();
        if (!url.isValid() || url.host().isEmpty() || (scheme != u"http" && scheme != u"https")) {
            finish(std::nullopt);
            return;
        }
        QNetworkRequest request(url);
        // A redirect is not followed: a 301 comes back as such and fails the 200 check below.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        reply_ = manager.get(request);
        QObject::connect(reply_, &QNetworkReply::metaDataChanged, &guard_, [this] {
            const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
            // Gives up before reading when the announced length is already too big, for example
            // 5000000 against a maxBytes of 1000000.
            if (length.isValid() && length.toLongLong() > maxBytes_)
                finish(std::nullopt);
        });
        QObject::connect(reply_, &QNetworkReply::readyRead, &guard_, [this] {
            body_ += reply_->readAll();
            // Checked after each chunk, so the body passes maxBytes by less than one chunk before
            // the check fails.
            if (body_.size() > maxBytes_)
                finish(std::nullopt);
        });
        QObject::connect(reply_, &QNetworkReply::finished, &guard_, [this] {
            body_ += reply_->readAll();
            // Only status 200 counts: a 204 or 304 without a network error still fails.
            const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            if (reply_->error() != QNetworkReply::NoError || status != 200 || body_.size() > maxBytes_)
                finish(std::nullopt);
            else
                finish(body_);
        });
        QObject::connect(&timer_, &QTimer::timeout, &guard_, [this] { finish(std::nullopt); });
        timer_.start(timeoutMs);
    }
    ~GetRequest() override { cleanUp(); }

private:
    void cleanUp() override
    {
        if (!reply_)
            return;
        QNetworkReply* reply = reply_;
        reply_ = nullptr;
        // Disconnected first because abort emits finished, which would otherwise run the finished
        // handler again; deleteLater leaves a reply that is still inside one of its signals
        // intact.
        reply->disconnect(&guard_);
        reply->abort();
        reply->deleteLater();
    }

    QNetworkReply* reply_ = nullptr;
    qint64 maxBytes_;
    QByteArray body_;
};

}  // namespace

std::unique_ptr<HttpRequest> QtHttp::get(const QString& url, int timeoutMs, qint64 maxBytes,
                                         std::function<void(Body)> done)
{
    return std::make_unique<GetRequest>(manager_, QUrl(url, QUrl::StrictMode), timeoutMs, maxBytes, std::move(done));
}

std::unique_ptr<HttpRequest> QtHttp::connect(const QString& host, quint16 port, int timeoutMs,
                                             std::function<void(bool)> done)
{
    return testConnection(host, port, timeoutMs, std::move(done));
}

}  // namespace platform
