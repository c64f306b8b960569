#pragma once
// Windows-1252 text, both ways, with a table of our own.

#include <QByteArray>
#include <QString>

namespace cp1252 {

// Every byte becomes one character; the five bytes without a character (81, 8D, 8F, 90, 9D)
// map to the control characters of the same number.
QString decode(const char* data, qsizetype size);
inline QString decode(const QByteArray& bytes) { return decode(bytes.constData(), bytes.size()); }

// One byte per character; a character Windows-1252 cannot hold becomes one "?", a character
// beyond 16 bits (an emoji) included.
QByteArray encode(const QString& text);

}  // namespace cp1252
