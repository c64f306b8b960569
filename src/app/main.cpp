#include "app/Services.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tonequill"));
    app::installServices(app::realServices());
    return 0;
}
