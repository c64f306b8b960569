#pragma once
// The mini browser's page view. Only http, https and file addresses are opened.

#include <QObject>
#include <QString>

class QWidget;

namespace platform {

class WebPane : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual QWidget* widget() = 0;
    virtual void navigate(const QString& url) = 0;
    virtual void back() = 0;
    virtual void forward() = 0;
    virtual void reload() = 0;
    virtual void stop() = 0;
    virtual QString currentUrl() const = 0;
signals:
    // A navigation completed: the address now shown.
    void urlChanged(const QString& url);
    void titleChanged(const QString& title);
    // The engine stopped working (its page process ended abnormally); the reason for the user.
    void engineFailed(const QString& reason);
};

}  // namespace platform
