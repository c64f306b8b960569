#include "app/Services.h"
#include "shell/FrmMainWindow.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tonequill"));
    app::installServices(app::realServices());

    FrmMainWindow mainWindow;
    mainWindow.move(16, 16);  // 240 twips
    mainWindow.show();
    return application.exec();
}
