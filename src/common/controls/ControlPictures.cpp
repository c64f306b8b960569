/*
 * Loads the slider's track and thumb pictures from the library's Qt resources, picking the tall
 * variants on request, and builds a player slider from them, placed and sized in twips.
 */
#include "common/controls/ControlPictures.h"

#include "common/controls/US_wScrollbar.h"
#include "runtime/Conversions.h"
#include "runtime/Twips.h"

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
    // A function-local static, so the resources are registered once, on the first picture asked
    // for, before any path under :/pictures is looked up.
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

US_wScrollbar* makePlayerSlider(QWidget* parent, const QString& name, double left, double top, double width,
                                bool tall)
{
    constexpr std::uint32_t SliderGrey = 8421504;
    auto* slider = new US_wScrollbar(parent);
    slider->setObjectName(name);
    slider->setBackColor(rt::bgr(SliderGrey));
    slider->setPicture(sliderTrackPicture(tall));
    slider->setBar(sliderThumbPicture(tall));
    slider->move(rt::twipsPoint(left, top));
    // Only the width comes from twips; the height stays whatever the slider already has.
    slider->resize(rt::twipsToPixels(width), slider->height());
    return slider;
}

}  // namespace controls
