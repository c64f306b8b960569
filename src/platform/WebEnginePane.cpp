// The web engine module (libtonequill_webengine.so): the page view on Qt WebEngine, made through
// the one entry point at the end; WebEngineLoader.cpp loads it.

#include "platform/WebEnginePane.h"

#include <QPointer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <type_traits>

namespace platform {

namespace {

bool allowedScheme(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("file");
}

// Links and scripts lead only where a typed address may.
class GuardedPage : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override { return allowedScheme(url); }
};

class WebEnginePane : public WebPane {
public:
    WebEnginePane() : view_(new QWebEngineView)
    {
        view_->setPage(new GuardedPage(view_));
        connect(view_, &QWebEngineView::urlChanged, this, [this](const QUrl& url) { emit urlChanged(url.toString()); });
        connect(view_, &QWebEngineView::titleChanged, this, &WebPane::titleChanged);
        connect(view_->page(), &QWebEnginePage::renderProcessTerminated, this,
                [this](QWebEnginePage::RenderProcessTerminationStatus status, int) {
                    if (status != QWebEnginePage::NormalTerminationStatus)
                        emit engineFailed(QStringLiteral("The web page could not be shown: its page process ended."));
                });
    }
    // The window that shows the view owns it once it is placed there.
    ~WebEnginePane() override
    {
        if (view_ && !view_->parent())
            delete view_;
    }

    QWidget* widget() override { return view_; }
    void navigate(const QString& url) override
    {
        const QUrl address(url);
        if (allowedScheme(address))
            view_->load(address);
    }
    void back() override { view_->back(); }
    void forward() override { view_->forward(); }
    void reload() override { view_->reload(); }
    void stop() override { view_->stop(); }
    QString currentUrl() const override { return view_->url().toString(); }

private:
    QPointer<QWebEngineView> view_;
};

}  // namespace

}  // namespace platform

// The module's entry point, looked up by name when the module is loaded.
extern "C" Q_DECL_EXPORT platform::WebPane* tonequill_make_web_engine_pane()
{
    return new platform::WebEnginePane;
}
static_assert(std::is_same_v<decltype(&tonequill_make_web_engine_pane), platform::WebEnginePaneMaker>);
