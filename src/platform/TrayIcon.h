#pragma once
// The icon in the notification area.

#include <QObject>
#include <QString>

class QIcon;

namespace platform {

class TrayIcon : public QObject {
    Q_OBJECT
public:
    enum class Click { Left, Double, Right, Middle };
    using QObject::QObject;
    // Whether the desktop has a notification area.
    virtual bool isAvailable() const = 0;
    virtual bool add(const QIcon& icon, const QString& tip) = 0;
    virtual void setTip(const QString& tip) = 0;
    virtual QString tip() const = 0;
    virtual void remove() = 0;
    virtual bool isShown() const = 0;
signals:
    void clicked(platform::TrayIcon::Click click);
};

}  // namespace platform
