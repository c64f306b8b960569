#include "platform/QtHttp.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

namespace platform {

namespace {

// Ends a request once: its answer is handed on later from the event loop, never from inside the
// call that started it, and never after the request was destroyed.
template <class Answer>
class Request : public HttpRequest {
public:
    explicit Request(std::function<void(Answer)> done) : done_(std::move(done))
    {
        timer_.setSingleShot(true);
    }
    ~Request() override { guard_.disconnect(); }

    void finish(Answer answer)
    {
        if (finished_)
            return;
        finished_ = true;
        timer_.stop();
        cleanUp();
        QTimer::singleShot(0, &guard_, [done = done_, answer] { done(answer); });
    }

protected:
    virtual void cleanUp() {}
    QTimer timer_;
    QObject guard_;  // queued answers die with it

private:
    std::function<void(Answer)> done_;
    bool finished_ = false;
};

class GetRequest : public Request<Http::Body> {
public:
    GetRequest(QNetworkAccessManager& manager, const QUrl& url, int timeoutMs, qint64 maxBytes,
               std::function<void(Http::Body)> done)
        : Request(std::move(done)), maxBytes_(maxBytes)
    {
        const QString scheme = url.scheme().toLower();
        if (!url.isValid() || url.host().isEmpty() || (scheme != u"http" && scheme != u"https")) {
            finish(std::nullopt);
            return;
        }
        QNetworkRequest request(url);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        reply_ = manager.get(request);
        QObject::connect(reply_, &QNetworkReply::metaDataChanged, &guard_, [this] {
            const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
            if (length.isValid() && length.toLongLong() > maxBytes_)
                finish(std::nullopt);
        });
        QObject::connect(reply_, &QNetworkReply::readyRead, &guard_, [this] {
            body_ += reply_->readAll();
            if (body_.size() > maxBytes_)
                finish(std::nullopt);
        });
        QObject::connect(reply_, &QNetworkReply::finished, &guard_, [this] {
            body_ += reply_->readAll();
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
        reply->disconnect(&guard_);
        reply->abort();
        reply->deleteLater();
    }

    QNetworkReply* reply_ = nullptr;
    qint64 maxBytes_;
    QByteArray body_;
};

class ConnectRequest : public Request<bool> {
public:
    ConnectRequest(const QString& host, quint16 port, int timeoutMs, std::function<void(bool)> done)
        : Request(std::move(done))
    {
        socket_ = new QTcpSocket(&guard_);
        QObject::connect(socket_, &QTcpSocket::connected, &guard_, [this] { finish(true); });
        QObject::connect(socket_, &QTcpSocket::errorOccurred, &guard_, [this] { finish(false); });
        QObject::connect(&timer_, &QTimer::timeout, &guard_, [this] { finish(false); });
        timer_.start(timeoutMs);
        socket_->connectToHost(host, port);
    }

private:
    void cleanUp() override
    {
        // No data goes over this connection.
        socket_->disconnect(&guard_);
        socket_->abort();
    }

    QTcpSocket* socket_ = nullptr;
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
    return std::make_unique<ConnectRequest>(host, port, timeoutMs, std::move(done));
}

}  // namespace platform
