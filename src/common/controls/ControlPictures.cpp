#include "common/controls/ControlPictures.h"

#include <QString>

// Resources of a static library are registered by hand.
static void initControlResources()
{
    Q_INIT_RESOURCE(resources);
}

namespace controls {

namespace {

QPixmap load(const char* name)
{
    static const bool registered = (initControlResources(), true);
    Q_UNUSED(registered);
    return QPixmap(QStringLiteral(":/pictures/slider/%1.png").arg(QLatin1String(name)));
}

}  // namespace

QPixmap sliderTrackPicture(bool tall)
{
    return load(tall ? "track_tall" : "track");
}

QPixmap sliderThumbPicture(bool tall)
{
    return load(tall ? "thumb_tall" : "thumb");
}

}  // namespace controls
