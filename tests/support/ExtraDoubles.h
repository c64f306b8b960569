#pragma once
// Doubles of the tray icon, file associations, HTTP, the CD device and the web pane.
// installExtraDoubles puts them (and FakeMediaControl) in place; the accessors below reach them.

#include "support/Doubles.h"
#include "support/FakeMediaControl.h"

#include <QSet>
#include <optional>
#include <vector>
#include <memory>

class QWidget;

namespace testing_support {

// Records every tip shown, in order; available or not by a flag; clicks are simulated.
// Like the desktop's icon, it raises a click from inside its own event, and its remove() would
// destroy the object handling that event: a remove() from there is recorded as a fault.
class FakeTrayIcon : public platform::TrayIcon {
public:
    bool available = true;
    QStringList tips;  // the tip of each add, then each changed tip
    int setTipCalls = 0;
    int adds = 0;
    int removes = 0;
    int removesDuringItsClick = 0;

    bool isAvailable() const override { return available; }
    bool add(const QIcon& icon, const QString& tip) override;
    void setTip(const QString& tip) override;
    QString tip() const override { return tip_; }
    void remove() override;
    bool isShown() const override { return shown_; }
    // The icon's event raising the click, then the event loop's next turn.
    void click(Click click);

private:
    QString tip_;
    bool shown_ = false;
    bool inClick_ = false;
};

class FakeAssociations : public platform::Associations {
public:
    std::vector<platform::FileAssociation> created;
    int refreshes = 0;
    bool writesSucceed = true;

    bool create(const platform::FileAssociation& association) override
    {
        created.push_back(association);
        return writesSucceed;
    }
    void refresh() override { ++refreshes; }
};

// Answers GETs from a table of bodies by address and connections to the hosts listed; anything
// else fails. Answers come from the event loop, as the real service's do.
class FakeHttp : public platform::Http {
public:
    struct Request {
        QString url;
        int timeoutMs;
        qint64 maxBytes;
    };
    QHash<QString, QByteArray> bodies;
    QSet<QString> reachableHosts;
    std::vector<Request> requests;
    QStringList probes;  // "host:port" per connect() call

    std::unique_ptr<platform::HttpRequest> get(const QString& url, int timeoutMs, qint64 maxBytes,
                                               std::function<void(Body)> done) override;
    std::unique_ptr<platform::HttpRequest> connect(const QString& host, quint16 port, int timeoutMs,
                                                   std::function<void(bool)> done) override;
};

// Records every command; answers from a table by command (ignoring case), else 0 and "". The
// text of a failing command is never written.
class FakeCdAudio : public platform::CdAudio {
public:
    struct Reply {
        int error = 0;
        QString text;
    };
    QStringList commands;

    void script(const QString& command, int error, const QString& text);
    int send(const QString& command, QString* reply) override;

private:
    QHash<QString, Reply> replies_;
};

// Keeps the address it was sent to and a history to go back and forward in.
class FakeWebPane : public platform::WebPane {
public:
    FakeWebPane();
    ~FakeWebPane() override;

    QStringList calls;

    QWidget* widget() override;
    void navigate(const QString& url) override;
    void back() override;
    void forward() override;
    void reload() override;
    void stop() override;
    QString currentUrl() const override;

private:
    void go(int index);

    std::unique_ptr<QWidget> widget_;
    QStringList history_;
    int current_ = -1;
};

// The installed doubles.
FakeTrayIcon& fakeTrayIcon();
FakeAssociations& fakeAssociations();
FakeHttp& fakeHttp();
FakeCdAudio& fakeCdAudio();

}  // namespace testing_support
