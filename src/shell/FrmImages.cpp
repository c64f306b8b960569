#include "shell/FrmImages.h"

#include <QHash>

// Resources of a static library are registered by hand.
static void initPictureResources()
{
    Q_INIT_RESOURCE(buttons);
}

namespace FrmImages {

QPixmap picture(const QString& name)
{
    static QHash<QString, QPixmap> cache;
    static const bool registered = (initPictureResources(), true);
    Q_UNUSED(registered);
    auto it = cache.find(name);
    if (it == cache.end())
        it = cache.insert(name, QPixmap(QStringLiteral(":/pictures/buttons/%1.png").arg(name)));
    return *it;
}

}  // namespace FrmImages
