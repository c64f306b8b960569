#pragma once
// Reading stored settings as the start-up uses them, and saving the check-mark options. A value edited by hand that holds no number
// where one belongs, or a number outside what its use allows, reads as the key's default.

#include <QString>
#include <limits>

namespace shell {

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
