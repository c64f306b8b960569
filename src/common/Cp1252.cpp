/*
 * Converts between Windows-1252 bytes and QString using a 32-entry table for bytes 80..9F; every
 * other byte maps to the character with the same value. Decoding looks each byte up directly. Both
 * encoders map characters back to bytes through byteOf: one writes '?' for a character with no
 * byte, the other passes the whole code point to the caller's function.
 */
#include "common/Cp1252.h"

#include <array>
#include <optional>

namespace cp1252 {

namespace {

// Characters of the bytes 80..9F; the others equal their byte value.
constexpr std::array<char16_t, 32> High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The byte of a character, or nothing when Windows-1252 has none for it.
std::optional<char> byteOf(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    // Table index i stands for byte 0x80 + i, so the position of the match gives the byte.
    for (std::size_t i = 0; i < High.size(); ++i) {
        if (High[i] == c)
            return static_cast<char>(0x80 + i);
    }
    return std::nullopt;
}

char toByte(char16_t c)
{
    return byteOf(c).value_or('?');
}

}  // namespace

QString decode(const char* data, qsizetype size)
{
    // Decoding always produces one character per byte, so the output length is known in advance
    // and filled in place.
    QString out(size, Qt::Uninitialized);
    QChar* dst = out.data();
    for (qsizetype i = 0; i < size; ++i) {
        const auto b = static_cast<unsigned char>(data[i]);
        dst[i] = QChar((b >= 0x80 && b < 0xA0) ? High[b - 0x80] : char16_t(b));
    }
    return out;
}

QByteArray encode(const QString& text)
{
    // Each character yields at most one byte, so the text length is an upper bound; truncate then
    // drops the slots saved by surrogate pairs.
    QByteArray out(text.size(), Qt::Uninitialized);
    char* dst = out.data();
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A character beyond 16 bits is two units of the text but one character: one "?".
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        // For a pair, c is the high surrogate, which has no byte, so the whole pair is written as
        // a single '?'.
        dst[n++] = toByte(c.unicode());
    }
    out.truncate(n);
    return out;
}

QByteArray encode(const QString& text, const std::function<QByteArray(char32_t)>& replace)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (const std::optional<char> byte = byteOf(c)) {
            out.append(*byte);
            continue;
        }
        // A surrogate without a partner is passed to replace as its own 16-bit value.
        char32_t point = c;
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            point = QChar::surrogateToUcs4(c, text[i + 1].unicode());
            ++i;
        }
        out.append(replace(point));
    }
    return out;
}

}  // namespace cp1252
