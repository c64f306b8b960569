#include "common/modSystemTray.h"

#include "app/Services.h"
#include "common/clsTaskBar.h"

#include <QPointer>
#include <QWidget>

namespace modSystemTray {

namespace {

struct Hook {
    QPointer<QWidget> window;
    TrayCommands commands;
    QMetaObject::Connection connection;
};

Hook& hook()
{
    static Hook h;
    return h;
}

}  // namespace

clsTaskBar& SystemTray()
{
    static QPointer<clsTaskBar> tray;
    platform::TrayIcon& service = app::trayIcon();
    // A new service (tests install one each) gets a fresh record; the old one went with its service.
    if (!tray || tray->parent() != &service)
        tray = new clsTaskBar(service, &service);
    return *tray;
}

bool Hook_Window(QWidget& window, TrayCommands commands)
{
    if (!SystemTray().Exists())
        return false;
    Hook& h = hook();
    QObject::disconnect(h.connection);
    h.window = &window;
    h.commands = std::move(commands);
    // The window as context: a destroyed window stops the delivery by itself. Queued: the
    // command runs once the icon's own event is over, because a command may remove the icon
    // (Exit does), and the desktop's icon object must not go while it still handles that click.
    h.connection = QObject::connect(
        &app::trayIcon(), &platform::TrayIcon::clicked, &window,
        [](platform::TrayIcon::Click click) { Tray_Window_Proc(click); }, Qt::QueuedConnection);
    return true;
}

bool Unhook_Window(QWidget& window)
{
    Hook& h = hook();
    if (h.window != &window)
        return false;
    QObject::disconnect(h.connection);
    h = Hook{};
    return true;
}

void Tray_Window_Proc(platform::TrayIcon::Click click)
{
    const Hook& h = hook();
    QWidget* window = h.window;
    if (!window)
        return;
    using Click = platform::TrayIcon::Click;
    std::function<void()> command;
    switch (click) {
    case Click::Left:
    case Click::Double:
        command = h.commands.restore;
        break;
    case Click::Right:
        // The window is disabled while the program starts; no menu until it is ready.
        if (window->isEnabled())
            command = h.commands.popUpMenu;
        break;
    case Click::Middle:
        break;
    }
    if (command)
        command();
}

}  // namespace modSystemTray
