#pragma once
// Conversions the windows rely on: whole numbers round half to even, settings text is read
// by its leading number, keys arrive as key codes with a shift mask, colours are BGR literals.

#include <QColor>
#include <QString>
#include <Qt>
#include <cstdint>
#include <optional>

class QKeyEvent;

namespace rt {

// Nearest whole number, a half going to the even neighbour (12.5 -> 12, 13.5 -> 14).
// Values beyond the int range are clamped instead of overflowing.
int roundToInt(double value);

// The leading number of a text: blanks skipped, an optional sign, digits, an optional
// fraction and exponent; "12abc" gives 12, "abc" and "" give nothing.
std::optional<double> leadingNumber(const QString& text);
// As leadingNumber, with 0 where the text holds no number.
double val(const QString& text);
// The leading number rounded half to even; fallback when there is none or it is out of range.
int toInt(const QString& text, int fallback);

// Shift masks of mouse and key events.
enum ShiftMask : int { ShiftMaskShift = 1, ShiftMaskCtrl = 2, ShiftMaskAlt = 4 };
int shiftMask(Qt::KeyboardModifiers modifiers);

// Mouse button numbers of mouse events.
enum MouseButton : int { ButtonLeft = 1, ButtonRight = 2, ButtonMiddle = 4 };
int buttonMask(Qt::MouseButtons buttons);
int buttonNumber(Qt::MouseButton button);

// Key codes (the classic virtual-key numbering).
namespace key {
constexpr int Back = 8, Tab = 9, Return = 13, Shift = 16, Control = 17, Menu = 18, Escape = 27,
              Space = 32, PageUp = 33, PageDown = 34, End = 35, Home = 36, Left = 37, Up = 38,
              Right = 39, Down = 40, Insert = 45, Delete = 46, Apps = 93, F1 = 112, F2 = 113,
              F3 = 114, F4 = 115, F5 = 116, F6 = 117, F7 = 118, F8 = 119, F9 = 120, F10 = 121,
              F11 = 122, F12 = 123;
constexpr int letter(char upper) { return static_cast<int>(upper); }  // 'A'..'Z' -> 65..90
constexpr int digit(int d) { return 48 + d; }
}  // namespace key

// The key code of a Qt key, 0 when it has none.
int keyCode(int qtKey);
int keyCode(const QKeyEvent& event);

// A colour literal &H00BBGGRR&; the system colours &H80000000 + index map to the palette.
QColor bgr(std::uint32_t value);

}  // namespace rt
