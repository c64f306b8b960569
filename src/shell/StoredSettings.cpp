/*
 * Reads settings as numbers. Every reader goes through storedValue, which takes the leading number
 * of the stored text and treats no number, infinity or NaN as absent; the reader then applies its
 * default or its range. The window-place pair converts between twips stored in WindowSettings and
 * pixels. It restores the size before the frame's place, and it saves the frame position together
 * with the size.
 */
#include "shell/StoredSettings.h"

#include "app/Services.h"
#include "app/SettingsKeys.h"
#include "runtime/Conversions.h"
#include "runtime/Twips.h"
#include "runtime/WindowPlace.h"

#include <QWidget>

#include <cmath>

namespace shell {

namespace {

std::optional<double> storedValue(const QString& section, const QString& key)
{
    // An empty default makes a missing key read as no number.
    const QString text = app::settings().get(section, key, QString());
    const std::optional<double> value = rt::leadingNumber(text);
    // Text that reads as infinity or NaN counts as absent, so the range checks below never compare
    // against it.
    if (value && !std::isfinite(*value))
        return std::nullopt;
    return value;
}

}  // namespace

double storedFlag(const QString& section, const QString& key, int defaultValue)
{
    // The default comes back as a double, so flagIs compares like with like.
    return storedValue(section, key).value_or(defaultValue);
}

bool flagIs(const QString& section, const QString& key, int defaultValue, int test)
{
    // Exact equality: a stored 0.5 is neither 0 nor 1.
    return storedFlag(section, key, defaultValue) == test;
}

int storedInteger(const QString& section, const QString& key, int defaultValue, int min, int max)
{
    const std::optional<double> value = storedValue(section, key);
    if (!value)
        return defaultValue;
    // The range is checked on the rounded value. With min 0, a stored -0.4 rounds to 0 and passes,
    // while with max 32767 a stored 32767.6 rounds to 32768 and gives the default.
    const double whole = std::nearbyint(*value);
    if (whole < min || whole > max)
        return defaultValue;
    return rt::roundToInt(*value);
}

double storedNumber(const QString& section, const QString& key, double defaultValue, double min, double max)
{
    const std::optional<double> value = storedValue(section, key);
    // Bounds are inclusive; the default bounds allow any finite number.
    if (!value || *value < min || *value > max)
        return defaultValue;
    return *value;
}

void saveFlag(const QString& key, bool on)
{
    app::settings().set(keys::Settings, key, on ? QStringLiteral("1") : QStringLiteral("0"));
}

void restoreWindowPlace(QWidget& window, const WindowPlaceKeys& keys, const WindowPlaceDefaults& defaults)
{
    // No range is given here, so any finite stored number goes on to the pixel conversion.
    auto stored = [](const QString& key, double fallback) { return storedNumber(keys::WindowSettings, key, fallback); };
    const double width = stored(keys.width, defaults.width);
    const double height = stored(keys.height, defaults.height);
    const double left = stored(keys.left, defaults.left);
    const double top = stored(keys.top, defaults.top);
    // Size first, then the frame's place.
    window.resize(rt::windowSizeToPixels(width), rt::windowSizeToPixels(height));
    rt::moveFrame(window, QPoint(rt::windowPlaceToPixels(left), rt::windowPlaceToPixels(top)));
}

void saveWindowPlace(const QWidget& window, const WindowPlaceKeys& keys)
{
    // The outer frame's place, as the load applies it.
    if (window.isMinimized())
        return;
    platform::SettingsStore& settings = app::settings();
    // pos() of a top-level window is its frame's corner, the same place moveFrame restores. Width
    // and height are the inside size, as resize sets it.
    settings.set(keys::WindowSettings, keys.left, QString::number(rt::pixelsToTwips(window.pos().x())));
    settings.set(keys::WindowSettings, keys.top, QString::number(rt::pixelsToTwips(window.pos().y())));
    settings.set(keys::WindowSettings, keys.width, QString::number(rt::pixelsToTwips(window.width())));
    settings.set(keys::WindowSettings, keys.height, QString::number(rt::pixelsToTwips(window.height())));
}

}  // namespace shell
