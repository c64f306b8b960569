#pragma once
// The program's icon in the notification area, as one record: the icon's ID, whether it was
// added, and the callback that marks an added icon. Every call goes to the desktop's tray
// service; its answers are not looked at, so an icon the desktop refuses simply does not show.

#include <QObject>
#include <QString>

class QIcon;

namespace platform {
class TrayIcon;
}

class clsTaskBar : public QObject {
    Q_OBJECT
public:
    static constexpr int TrayCallbackMessage = 0x0701;
    // The tip field holds 64 characters with the closing NUL.
    static constexpr int TipLength = 63;

    explicit clsTaskBar(platform::TrayIcon& tray, QObject* parent = nullptr);

    // 0 until AddIcon, TrayCallbackMessage after.
    int CallbackMessage() const { return callbackMessage_; }
    // Adds the icon with that picture; the tip is left empty until ChangeTip.
    void AddIcon(const QIcon& hIcon, int ID);
    // Whether the desktop has a notification area.
    bool Exists() const;
    // Makes NewTip, cut to TipLength characters, the tip of icon ID. The desktop is told only
    // when the text differs from the tip it shows: the main window sets it every 150 ms.
    void ChangeTip(const QString& NewTip, int ID);
    // Removes icon ID; nothing when no such icon was added.
    void DeleteIcon(int ID);

    // The tip as ChangeTip would store it.
    static QString cutTip(const QString& tip);

private:
    platform::TrayIcon& tray_;
    int uID_ = 0;
    int callbackMessage_ = 0;
    bool added_ = false;
};
