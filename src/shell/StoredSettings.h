#pragma once
// Reading stored settings as the start-up uses them, and saving the check-mark options. A value edited by hand that holds no number
// where one belongs, or a number outside what its use allows, reads as the key's default.

#include <QString>
#include <limits>

class QWidget;

namespace shell {

// The place of a sizable secondary window in section "WindowSettings", in twips: its four keys
// ("Name_Left", "Name_Top", "Name_Width", "Name_Height") and their defaults.
struct WindowPlaceKeys {
    QString left;
    QString top;
    QString width;
    QString height;
};
struct WindowPlaceDefaults {
    double left;
    double top;
    double width;
    double height;
};
// Width, height, left and top of the outer frame from the stored values; a value that is no
// number keeps its default, and places far out of range are brought within what a desktop shows.
void restoreWindowPlace(QWidget& window, const WindowPlaceKeys& keys, const WindowPlaceDefaults& defaults);
// Writes left, top, width and height, in that order, unless the window is minimised.
void saveWindowPlace(const QWidget& window, const WindowPlaceKeys& keys);

// The stored number of a flag (its leading number), or defaultValue.
double storedFlag(const QString& section, const QString& key, int defaultValue);
// Whether the flag's stored number equals test.
bool flagIs(const QString& section, const QString& key, int defaultValue, int test);

// A whole number in min..max (rounded half to even), else defaultValue.
int storedInteger(const QString& section, const QString& key, int defaultValue, int min = -32768, int max = 32767);

// A number in min..max, else defaultValue.
double storedNumber(const QString& section, const QString& key, double defaultValue,
                    double min = std::numeric_limits<double>::lowest(),
                    double max = std::numeric_limits<double>::max());

// A check-mark option saved in section "Settings" as "1" (on) or "0" (off).
void saveFlag(const QString& key, bool on);

}  // namespace shell
