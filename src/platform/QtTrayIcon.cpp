/*
 * Wraps one QSystemTrayIcon, made as a child of this object, and turns its activations into the
 * clicked signal. tip_ mirrors the tooltip last handed to the icon, so setTip can skip repeats and
 * tip() answers without asking Qt.
 */
#include "platform/QtTrayIcon.h"

namespace platform {

QtTrayIcon::QtTrayIcon(QObject* parent) : TrayIcon(parent), icon_(new QSystemTrayIcon(this))
{
    connect(icon_, &QSystemTrayIcon::activated, this, &QtTrayIcon::onActivated);
}

bool QtTrayIcon::isAvailable() const
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

bool QtTrayIcon::add(const QIcon& icon, const QString& tip)
{
    icon_->setIcon(icon);
    tip_ = tip;
    icon_->setToolTip(tip);
    icon_->show();
    // Reports success only when the desktop has a notification area and the icon really became
    // visible after show.
    return isAvailable() && icon_->isVisible();
}

void QtTrayIcon::setTip(const QString& tip)
{
    // Called every 150 ms; the desktop is only bothered when the text changes.
    if (tip == tip_)
        return;
    tip_ = tip;
    icon_->setToolTip(tip);
}

void QtTrayIcon::remove()
{
    icon_->hide();
}

bool QtTrayIcon::isShown() const
{
    return icon_->isVisible();
}

void QtTrayIcon::onActivated(QSystemTrayIcon::ActivationReason reason)
{
    switch (reason) {
    case QSystemTrayIcon::Trigger: emit clicked(Click::Left); break;
    case QSystemTrayIcon::DoubleClick: emit clicked(Click::Double); break;
    case QSystemTrayIcon::Context: emit clicked(Click::Right); break;
    case QSystemTrayIcon::MiddleClick: emit clicked(Click::Middle); break;
    case QSystemTrayIcon::Unknown: break;
    }
}

}  // namespace platform
