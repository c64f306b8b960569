#pragma once
// The program's one tray icon and the delivery of its clicks to the main window: a left click
// or double click brings the windows back, a right click opens the tray menu.

#include "platform/TrayIcon.h"

#include <functional>

class QWidget;
class clsTaskBar;

namespace modSystemTray {

// What the hooked window does with the icon's clicks.
struct TrayCommands {
    std::function<void()> restore;    // a left click or a double click
    std::function<void()> popUpMenu;  // a right click, only while the window is enabled
};

// The program's tray icon, made on first use for the installed tray service and kept as long
// as that service.
clsTaskBar& SystemTray();

// Delivers the icon's clicks to window from now on (a window hooked before is let go), each
// after the icon's own event, from the event loop. False, changing nothing, when the desktop has
// no notification area.
bool Hook_Window(QWidget& window, TrayCommands commands);
// Stops delivering the clicks to window; false when it was not the hooked window.
bool Unhook_Window(QWidget& window);
// One click on the icon as the hooked window takes it; nothing without a hooked window.
void Tray_Window_Proc(platform::TrayIcon::Click click);

}  // namespace modSystemTray
