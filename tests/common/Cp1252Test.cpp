#include "common/Cp1252.h"

#include <gtest/gtest.h>

TEST(Cp1252, RoundTripsEveryByte)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = cp1252::decode(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(text[0x80], QChar(0x20AC));  // euro sign
    EXPECT_EQ(text[0xE9], QChar(0xE9));    // e acute
    EXPECT_EQ(text[0x92], QChar(0x2019));  // right single quote
    EXPECT_EQ(cp1252::encode(text), all);
}

TEST(Cp1252, UnmappableCharactersBecomeQuestionMarks)
{
    const struct {
        QString text;
        QByteArray bytes;
    } cases[] = {
        {QString::fromUtf8("a\xE2\x82\xAC\xE6\x97\xA5"), QByteArray("a\x80?")},
        // Beyond 16 bits: one character, one "?".
        {QString::fromUtf8("\xF0\x9F\x8E\xB5 x \xF0\x9F\x8E\xB6\xF0\x9F\x8E\xB7"), QByteArray("? x ??")},
        // Halves of a pair on their own are one unknown character each.
        {QString(QChar(0xD83C)) + u'b' + QChar(0xDFB5), QByteArray("?b?")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cp1252::encode(c.text), c.bytes) << qPrintable(c.text);
}
