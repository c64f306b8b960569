#pragma once
// The platform services the program runs against. main() installs the real ones,
// tests install doubles. Each accessor returns the installed service.

#include "platform/AppPaths.h"
#include "platform/Associations.h"
#include "platform/CdAudio.h"
#include "platform/Dialogs.h"
#include "platform/Http.h"
#include "platform/InstanceGuard.h"
#include "platform/LinePrinter.h"
#include "platform/MediaControl.h"
#include "platform/SettingsStore.h"
#include "platform/Shell.h"
#include "platform/TrayIcon.h"
#include "platform/WebPane.h"

#include <functional>
#include <memory>

namespace app {

struct Services {
    std::unique_ptr<platform::AppPaths> paths;
    std::unique_ptr<platform::SettingsStore> settings;
    std::unique_ptr<platform::Dialogs> dialogs;
    std::unique_ptr<platform::Shell> shell;
    std::unique_ptr<platform::LinePrinter> printer;
    std::unique_ptr<platform::InstanceGuard> instanceGuard;
    std::unique_ptr<platform::TrayIcon> trayIcon;
    std::unique_ptr<platform::Associations> associations;
    std::unique_ptr<platform::Http> http;
    std::unique_ptr<platform::CdAudio> cdAudio;
    // Each player (main window, video window, measuring tools) makes its own control.
    std::function<std::unique_ptr<platform::MediaControl>()> makeMediaControl;
    std::function<std::unique_ptr<platform::WebPane>()> makeWebPane;
};

// The installed services; replaces all of them at once.
Services& services();
void installServices(Services&& replacement);
// The real services of a running program.
Services realServices();

// Tells the user that a module did not load (the loader's notice text), over the window that
// needed it; none when no window asked.
void tellMissingModule(const QString& text, QWidget* parent);

inline platform::AppPaths& paths() { return *services().paths; }
inline platform::SettingsStore& settings() { return *services().settings; }
inline platform::Dialogs& dialogs() { return *services().dialogs; }
inline platform::Shell& shell() { return *services().shell; }
inline platform::LinePrinter& printer() { return *services().printer; }
inline platform::InstanceGuard& instanceGuard() { return *services().instanceGuard; }
inline platform::TrayIcon& trayIcon() { return *services().trayIcon; }
inline platform::Associations& associations() { return *services().associations; }
inline platform::Http& http() { return *services().http; }
inline platform::CdAudio& cdAudio() { return *services().cdAudio; }

}  // namespace app
