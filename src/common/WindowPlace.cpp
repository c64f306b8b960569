/*
 * Restores and saves a secondary window's size and position through the settings store, converting
 * between the twips kept there and the widget's pixels. restore reads the four keys, each falling
 * back to its default, then resizes the window before moving it. save writes the current geometry
 * back under the same keys.
 */
#include "common/WindowPlace.h"

#include "app/Services.h"
#include "app/SettingsKeys.h"
#include "runtime/Conversions.h"
#include "runtime/Twips.h"

#include <QWidget>

#include <algorithm>

namespace windowPlace {

void restore(QWidget& window, const Keys& keys, const Defaults& defaults)
{
    // The fallback is used twice: as the text returned when the key is missing, and as the value
    // rt::toInt gives when the stored text is no number.
    auto stored = [](const QString& key, int fallback) {
        return rt::toInt(app::settings().get(keys::WindowSettings, key, QString::number(fallback)), fallback);
    };
    const int width = stored(keys.width, defaults.width);
    const int height = stored(keys.height, defaults.height);
    const int left = stored(keys.left, defaults.left);
    const int top = stored(keys.top, defaults.top);
    // Clamped to at least one pixel, so a stored zero or negative size never yields an empty
    // window.
    window.resize(std::max(rt::twipsToPixels(width), 1), std::max(rt::twipsToPixels(height), 1));
    window.move(rt::twipsPoint(left, top));
}

void save(const QWidget& window, const Keys& keys)
{
    // Nothing is written while minimised, so the last stored place survives.
    if (window.isMinimized())
        return;
    platform::SettingsStore& settings = app::settings();
    settings.set(keys::WindowSettings, keys.left, QString::number(rt::pixelsToTwips(window.x())));
    settings.set(keys::WindowSettings, keys.top, QString::number(rt::pixelsToTwips(window.y())));
    settings.set(keys::WindowSettings, keys.width, QString::number(rt::pixelsToTwips(window.width())));
    settings.set(keys::WindowSettings, keys.height, QString::number(rt::pixelsToTwips(window.height())));
}

}  // namespace windowPlace
