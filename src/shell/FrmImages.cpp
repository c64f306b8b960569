/*
 * Loads button pictures by name from the built-in resources and caches each one; also paints the
 * 10-pixel (150-twip) close box for the header bars.
 */
#include "shell/FrmImages.h"

#include "runtime/Twips.h"

#include <QHash>
#include <QPainter>

// Resources of a static library are registered by hand.
static void initPictureResources()
{
    Q_INIT_RESOURCE(buttons);
}

namespace FrmImages {

QPixmap picture(const QString& name)
{
    static QHash<QString, QPixmap> cache;
    // A static initialised once through a comma expression, so the resources are registered on the
    // first call only. Unknown names are cached too, as null pixmaps.
    static const bool registered = (initPictureResources(), true);
    Q_UNUSED(registered);
    auto it = cache.find(name);
    if (it == cache.end())
        it = cache.insert(name, QPixmap(QStringLiteral(":/pictures/buttons/%1.png").arg(name)));
    return *it;
}

QPixmap closeBox(const QColor& colour)
{
    QPixmap box(rt::twipsSize(150, 150));
    box.fill(Qt::black);
    QPainter painter(&box);
    painter.setPen(QPen(colour, 1));
    const int right = box.width() - 1;
    const int bottom = box.height() - 1;
    painter.drawRect(0, 0, right, bottom);
    painter.drawLine(2, 2, right - 2, bottom - 2);
    painter.drawLine(2, bottom - 2, right - 2, 2);
    return box;
}

}  // namespace FrmImages
