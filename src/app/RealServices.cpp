#include "app/Services.h"

#include "app/SettingsKeys.h"
#include "platform/CdCommandInterpreter.h"
#include "platform/CdDrives.h"
#include "platform/DesktopShell.h"
#include "platform/DeferredHttp.h"
#include "platform/DeferredLinePrinter.h"
#include "platform/IniSettingsStore.h"
#include "platform/LockFileInstanceGuard.h"
#include "platform/MediaModule.h"
#include "platform/QtDialogs.h"
#include "platform/QtTrayIcon.h"
#include "platform/XdgAppPaths.h"
#include "platform/XdgAssociations.h"

namespace app {

Services realServices()
{
    Services s;
    s.paths = std::make_unique<platform::XdgAppPaths>();
    s.settings = std::make_unique<platform::IniSettingsStore>(s.paths->settingsFile());
    s.dialogs = std::make_unique<platform::QtDialogs>();
    s.shell = std::make_unique<platform::DesktopShell>();
    s.printer = std::make_unique<platform::DeferredLinePrinter>();
    s.instanceGuard = std::make_unique<platform::LockFileInstanceGuard>(s.paths->runtimeFolder());
    s.trayIcon = std::make_unique<platform::QtTrayIcon>();
    s.associations = std::make_unique<platform::XdgAssociations>();
    s.http = std::make_unique<platform::DeferredHttp>();
    // Media, printing and downloads load their modules on first use: a start with nothing to play
    // pays nothing for GStreamer, TagLib, Qt's printing or Qt's network library.
    s.makeMediaControl = &platform::makeMediaControl;
    // The drive letters are looked up at each open, so a changed mapping counts at once.
    s.cdAudio = std::make_unique<platform::CdCommandInterpreter>(
        [](QChar letter) {
            return platform::cdDriveSource(
                letter, [](const QString& key) { return settings().get(keys::CDDrives, key, QString()); },
                &platform::systemCdDevices);
        },
        &platform::makeCdAudioOutput);
    // makeWebPane is put in by main(): only the program loads the web engine.
    return s;
}

}  // namespace app
