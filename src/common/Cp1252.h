#pragma once
// Windows-1252 text, both ways, with a table of our own.

#include <QByteArray>
#include <QString>
#include <functional>

namespace cp1252 {

// Every byte becomes one character; the five bytes without a character (81, 8D, 8F, 90, 9D)
// map to the control characters of the same number.
QString decode(const char* data, qsizetype size);
inline QString decode(const QByteArray& bytes) { return decode(bytes.constData(), bytes.size()); }

// One byte per character; a character Windows-1252 cannot hold becomes one "?", a character
// beyond 16 bits (an emoji) included.
QByteArray encode(const QString& text);
// The same, with each character it cannot hold (a whole code point, surrogate pairs joined)
// written as the bytes `replace` gives for it.
QByteArray encode(const QString& text, const std::function<QByteArray(char32_t)>& replace);

}  // namespace cp1252
