/*
 * Implements the doubles of the tray icon, HTTP, the CD device and the web pane, and installs them
 * together with FakeMediaControl into app::Services. Each double logs its calls in public fields.
 * HTTP answers arrive on a later turn of the event loop, and the tray icon flags a remove() made
 * while its click signal is being handled. The accessors downcast the installed services, so they
 * hold only after installExtraDoubles has filled app::services().
 */
#include "support/ExtraDoubles.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

namespace testing_support {

bool FakeTrayIcon::add(const QIcon&, const QString& tip)
{
    ++adds;
    // An unavailable icon is counted as added but not shown, and add returns false.
    shown_ = available;
    tip_ = tip;
    tips << tip;
    return available;
}

void FakeTrayIcon::setTip(const QString& tip)
{
    ++setTipCalls;
    // An unchanged tip is counted but not appended to tips.
    if (tip == tip_)
        return;
    tip_ = tip;
    tips << tip;
}

void FakeTrayIcon::remove()
{
    ++removes;
    if (inClick_)
        ++removesDuringItsClick;
    shown_ = false;
}

void FakeTrayIcon::click(Click click)
{
    inClick_ = true;
    emit clicked(click);
    inClick_ = false;
    // Posted meta-call events, such as queued slot calls made during the click, run only after
    // inClick_ is cleared, so a deferred remove() is not counted as a fault.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

namespace {

// Delivers its answer from the event loop unless destroyed first.
class QueuedAnswer : public platform::HttpRequest {
public:
    template <class Done>
    explicit QueuedAnswer(Done done)
    {
        // guard_ is the timer's context: destroying the request before the next event loop turn
        // destroys it and drops the callback.
        QTimer::singleShot(0, &guard_, std::move(done));
    }

private:
    QObject guard_;
};

}  // namespace

std::unique_ptr<platform::HttpRequest> FakeHttp::get(const QString& url, int timeoutMs, qint64 maxBytes,
                                                     std::function<void(Body)> done)
{
    requests.push_back({url, timeoutMs, maxBytes});
    const auto it = bodies.constFind(url);
    // An unknown address and a body longer than maxBytes both answer with an empty Body, the same
    // as a failure.
    const Body body = it == bodies.constEnd() || it->size() > maxBytes ? Body() : Body(*it);
    return std::make_unique<QueuedAnswer>([done, body] { done(body); });
}

std::unique_ptr<platform::HttpRequest> FakeHttp::connect(const QString& host, quint16 port, int,
                                                         std::function<void(bool)> done)
{
    probes << host + u':' + QString::number(port);
    const bool reachable = reachableHosts.contains(host);
    return std::make_unique<QueuedAnswer>([done, reachable] { done(reachable); });
}

void FakeCdAudio::script(const QString& command, int error, const QString& text)
{
    // Commands are stored lower-cased so send matches them regardless of case.
    replies_.insert(command.toLower(), Reply{error, text});
}

int FakeCdAudio::send(const QString& command, QString* reply)
{
    commands << command;
    // An unscripted command gets a default Reply: error 0 and empty text.
    const Reply r = replies_.value(command.toLower());
    if (reply && r.error == 0)
        *reply = r.text;
    return r.error;
}

FakeWebPane::FakeWebPane() = default;
FakeWebPane::~FakeWebPane() = default;

QWidget* FakeWebPane::widget()
{
    if (!widget_)
        widget_ = std::make_unique<QWidget>();
    return widget_.get();
}

void FakeWebPane::go(int index)
{
    current_ = index;
    emit urlChanged(history_.at(index));
}

void FakeWebPane::navigate(const QString& url)
{
    calls << QStringLiteral("navigate ") + url;
    // Navigating drops forward history: with a, b, c at index 0, navigating to d leaves a, d at
    // index 1.
    history_ = history_.mid(0, current_ + 1);
    history_ << url;
    go(int(history_.size()) - 1);
}

void FakeWebPane::back()
{
    calls << QStringLiteral("back");
    // back and forward are logged even when there is nowhere to go.
    if (current_ > 0)
        go(current_ - 1);
}

void FakeWebPane::forward()
{
    calls << QStringLiteral("forward");
    if (current_ + 1 < history_.size())
        go(current_ + 1);
}

void FakeWebPane::reload()
{
    calls << QStringLiteral("reload");
}

void FakeWebPane::stop()
{
    calls << QStringLiteral("stop");
}

QString FakeWebPane::currentUrl() const
{
    // Before the first navigate current_ is -1, so the address is empty.
    return current_ >= 0 ? history_.at(current_) : QString();
}

FakeTrayIcon& fakeTrayIcon()
{
    return static_cast<FakeTrayIcon&>(*app::services().trayIcon);
}

FakeAssociations& fakeAssociations()
{
    return static_cast<FakeAssociations&>(*app::services().associations);
}

FakeHttp& fakeHttp()
{
    return static_cast<FakeHttp&>(*app::services().http);
}

FakeCdAudio& fakeCdAudio()
{
    return static_cast<FakeCdAudio&>(*app::services().cdAudio);
}

void installExtraDoubles(app::Services& services)
{
    // The script is cleared first, so durations, failures and made controls from an earlier test
    // do not carry over.
    FakeMediaControl::resetScript();
    services.makeMediaControl = [] { return std::make_unique<FakeMediaControl>(); };
    services.makeWebPane = [] { return std::make_unique<FakeWebPane>(); };
    services.trayIcon = std::make_unique<FakeTrayIcon>();
    services.associations = std::make_unique<FakeAssociations>();
    services.http = std::make_unique<FakeHttp>();
    services.cdAudio = std::make_unique<FakeCdAudio>();
}

}  // namespace testing_support
