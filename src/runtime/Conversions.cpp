/*
 * Turns the values windows exchange into plain numbers: doubles into ints, settings text into
 * numbers, Qt keys, modifiers and mouse buttons into key codes and bit masks, and packed colour
 * values into QColor. The text readers share leadingNumber, which builds a numeric string by hand
 * and only then lets QString parse it; toInt adds a range check and rounding on top.
 */
#include "runtime/Conversions.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPalette>
#include <climits>
#include <cmath>

namespace rt {

int roundToInt(double value)
{
    // NaN has no nearest integer, so it maps to 0 instead of reaching the cast.
    if (std::isnan(value))
        return 0;
    const double r = std::nearbyint(value);  // the default rounding mode is to nearest even
    // Clamping before the cast keeps it defined: 3e9 gives INT_MAX, -3e9 gives INT_MIN.
    if (r >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (r <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(r);
}

std::optional<double> leadingNumber(const QString& text)
{
    int i = 0;
    const int n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    QString number;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        number += text[i++];
    int digits = 0;
    // Only ASCII digits count; isDigit alone would also accept digits of other scripts.
    while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
        number += text[i++];
        ++digits;
    }
    if (i < n && text[i] == u'.') {
        number += text[i++];
        while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
            number += text[i++];
            ++digits;
        }
    }
    // A sign or point with no digits, as in "-" or ".e5", is no number; "-.5" has one digit and
    // gives -0.5.
    if (digits == 0)
        return std::nullopt;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        int j = i + 1;
        QString exponent = QStringLiteral("e");
        if (j < n && (text[j] == u'+' || text[j] == u'-'))
            exponent += text[j++];
        int expDigits = 0;
        while (j < n && text[j].isDigit() && text[j].unicode() < 128) {
            exponent += text[j++];
            ++expDigits;
        }
        // An exponent with no digits is left off instead of spoiling the number: "12e" and "12e+"
        // give 12, "1e3x" gives 1000.
        if (expDigits > 0)
            number += exponent;
    }
    bool ok = false;
    const double v = number.toDouble(&ok);
    // Overflow such as "1e999" is refused instead of being returned as infinity.
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

double val(const QString& text)
{
    return leadingNumber(text).value_or(0.0);
}

int toInt(const QString& text, int fallback)
{
    const auto v = leadingNumber(text);
    // The range is checked before rounding, so "3e9" gives the fallback, not a clamped INT_MAX; "
    // 7.5kb" gives 8.
    if (!v || *v > static_cast<double>(INT_MAX) || *v < static_cast<double>(INT_MIN))
        return fallback;
    return roundToInt(*v);
}

int shiftMask(Qt::KeyboardModifiers modifiers)
{
    int mask = 0;
    if (modifiers & Qt::ShiftModifier)
        mask |= ShiftMaskShift;
    if (modifiers & Qt::ControlModifier)
        mask |= ShiftMaskCtrl;
    if (modifiers & Qt::AltModifier)
        mask |= ShiftMaskAlt;
    return mask;
}

int buttonMask(Qt::MouseButtons buttons)
{
    int mask = 0;
    if (buttons & Qt::LeftButton)
        mask |= ButtonLeft;
    if (buttons & Qt::RightButton)
        mask |= ButtonRight;
    if (buttons & Qt::MiddleButton)
        mask |= ButtonMiddle;
    return mask;
}

int buttonNumber(Qt::MouseButton button)
{
    // A single button maps through the mask, so left, right and middle give 1, 2 and 4 and any
    // other button 0.
    return buttonMask(Qt::MouseButtons(button));
}

int keyCode(int qtKey)
{
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return qtKey;  // same numbers as the key codes
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return qtKey;
    // The F-keys run in order in both numberings: Key_F5 gives 112 + 4 = 116.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return key::F1 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Backspace: return key::Back;
    case Qt::Key_Tab: return key::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return key::Return;
    case Qt::Key_Shift: return key::Shift;
    case Qt::Key_Control: return key::Control;
    case Qt::Key_Alt: return key::Menu;
    case Qt::Key_Escape: return key::Escape;
    case Qt::Key_Space: return key::Space;
    case Qt::Key_PageUp: return key::PageUp;
    case Qt::Key_PageDown: return key::PageDown;
    case Qt::Key_End: return key::End;
    case Qt::Key_Home: return key::Home;
    case Qt::Key_Left: return key::Left;
    case Qt::Key_Up: return key::Up;
    case Qt::Key_Right: return key::Right;
    case Qt::Key_Down: return key::Down;
    case Qt::Key_Insert: return key::Insert;
    case Qt::Key_Delete: return key::Delete;
    case Qt::Key_Menu: return key::Apps;
    // 0 doubles as "no key", which KeyPreview uses to let the event pass.
    default: return 0;
    }
}

int keyCode(const QKeyEvent& event)
{
    return keyCode(event.key());
}

QColor bgr(std::uint32_t value)
{
    // The high bit marks a system colour whose low byte picks a palette role; an index not listed
    // falls back to the window colour.
    if (value & 0x80000000u) {
        const QPalette pal = QApplication::palette();
        switch (value & 0xFFu) {
        case 0x05: return pal.color(QPalette::Base);        // window background
        case 0x08: return pal.color(QPalette::Text);        // window text
        case 0x0F: return pal.color(QPalette::Button);      // button face
        case 0x10: return pal.color(QPalette::Dark);        // button shadow
        case 0x12: return pal.color(QPalette::ButtonText);  // button text
        case 0x14: return pal.color(QPalette::Light);       // button highlight
        default: return pal.color(QPalette::Window);
        }
    }
    // Otherwise red is the low byte: 0x00FF8000 gives red 0, green 128, blue 255.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

}  // namespace rt
