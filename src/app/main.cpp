#include "app/Services.h"
#include "platform/WebEnginePane.h"
#include "shell/FrmSettingsLoader.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tonequill"));
    // The program ends only through Exit: closing its windows leaves it in the notification area.
    QApplication::setQuitOnLastWindowClosed(false);
    app::Services services = app::realServices();
    // The web engine is loaded when the mini browser first opens, not here.
    services.makeWebPane = [] { return platform::makeWebEnginePane(); };
    app::installServices(std::move(services));

    int result = 0;
    {
        // The arguments as the desktop or the shell split them, without the program itself.
        FrmSettingsLoader loader(QApplication::arguments().mid(1));
        if (loader.Form_Load())
            result = application.exec();
    }
    FrmSettingsLoader::Unload_Long_Lived_Windows();
    // The services (and the settings with them) go before the application object.
    app::installServices(app::Services{});
    return result;
}
