/*
 * Keeps the notification icon's ID and added state on top of a platform::TrayIcon, passing add,
 * tip and remove calls on to it. ChangeTip and DeleteIcon act only on the ID that AddIcon last
 * took, and only while that icon is added.
 */
#include "common/clsTaskBar.h"

#include "platform/TrayIcon.h"

#include <QIcon>

clsTaskBar::clsTaskBar(platform::TrayIcon& tray, QObject* parent) : QObject(parent), tray_(tray)
{
}

void clsTaskBar::AddIcon(const QIcon& hIcon, int ID)
{
    uID_ = ID;
    callbackMessage_ = TrayCallbackMessage;
    tray_.add(hIcon, QString());
    added_ = true;
}

bool clsTaskBar::Exists() const
{
    return tray_.isAvailable();
}

QString clsTaskBar::cutTip(const QString& tip)
{
    if (tip.size() <= TipLength)
        return tip;
    // Never leave half of a surrogate pair at the end.
    const int length = tip.at(TipLength - 1).isHighSurrogate() ? TipLength - 1 : TipLength;
    return tip.left(length);
}

void clsTaskBar::ChangeTip(const QString& NewTip, int ID)
{
    if (!added_ || ID != uID_)
        return;
    const QString tip = cutTip(NewTip);
    if (tip == tray_.tip())
        return;
    tray_.setTip(tip);
}

void clsTaskBar::DeleteIcon(int ID)
{
    if (!added_ || ID != uID_)
        return;
    tray_.remove();
    added_ = false;
}
