#include "app/Services.h"
#include "platform/EndSignals.h"
#include "platform/WebEnginePane.h"
#include "shell/FrmSettingsLoader.h"
#include "shell/ProgramEnd.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // Before any thread starts: only the thread that takes the desktop's end signals sees them.
    platform::holdEndSignals();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tonequill"));
    // The program ends only through Exit: closing its windows leaves it in the notification area.
    QApplication::setQuitOnLastWindowClosed(false);
    app::Services services = app::realServices();
    // The web engine is loaded when the mini browser first opens, not here.
    services.makeWebPane = [] { return platform::makeWebEnginePane(); };
    app::installServices(std::move(services));
    // From here on, the desktop ending the program runs Exit.
    ProgramEnd end(ProgramEnd::limitFromEnvironment());

    int result = 0;
    {
        // The arguments as the desktop or the shell split them, without the program itself.
        FrmSettingsLoader loader(QApplication::arguments().mid(1));
        if (loader.Form_Load()) {
            end.startUpDone();
            result = application.exec();
        }
    }
    return end.finish(result);
}
