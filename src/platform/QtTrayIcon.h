/*
 * Declares the TrayIcon built on QSystemTrayIcon. icon_ is made in the constructor as a Qt child
 * of this object, so it lives and dies with it; tip_ holds the tooltip last set.
 */
#pragma once
// The notification-area icon over QSystemTrayIcon.

#include "platform/TrayIcon.h"

#include <QSystemTrayIcon>

namespace platform {

class QtTrayIcon : public TrayIcon {
    Q_OBJECT
public:
    explicit QtTrayIcon(QObject* parent = nullptr);

    bool isAvailable() const override;
    bool add(const QIcon& icon, const QString& tip) override;
    void setTip(const QString& tip) override;
    QString tip() const override { return tip_; }
    void remove() override;
    bool isShown() const override;

private:
    void onActivated(QSystemTrayIcon::ActivationReason reason);

    QSystemTrayIcon* icon_;
    QString tip_;
};

}  // namespace platform
