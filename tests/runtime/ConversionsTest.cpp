/*
 * Checks the runtime's value conversions: rounding to int, reading a number from the start of
 * settings text, key and modifier codes, colour values, twip-to-pixel sizes and the two-part
 * message layout. Each test pins exact outputs, so any change to a helper's rounding or parsing
 * shows up here.
 */
#include "runtime/Conversions.h"
#include "runtime/MessageText.h"
#include "runtime/Twips.h"

#include <QKeyEvent>
#include <gtest/gtest.h>

// Ties go to the even neighbour, so 2.5 gives 2 and 13.5 gives 14, while 2.4999 still rounds down;
// values past the int range clamp, so 1e12 gives INT_MAX.
TEST(Conversions, RoundsHalfToEven)
{
    const std::pair<double, int> cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {12.5, 12}, {13.5, 14},
                                            {-0.5, 0}, {-1.5, -2}, {19.5, 20}, {2.4999, 2}, {1e12, INT_MAX},
                                            {-1e12, INT_MIN}};
    for (const auto& [in, out] : cases)
        EXPECT_EQ(rt::roundToInt(in), out) << in;
}

// Leading spaces are skipped and trailing text is ignored, so "  -7abc" gives -7. "1e" reads as 1
// because the exponent has no digits. Text with no number gives no value, and val turns that into
// 0.
TEST(Conversions, LeadingNumberOfSettingsText)
{
    EXPECT_EQ(rt::leadingNumber("42"), 42.0);
    EXPECT_EQ(rt::leadingNumber("  -7abc"), -7.0);
    EXPECT_EQ(rt::leadingNumber("3.25 pt"), 3.25);
    EXPECT_EQ(rt::leadingNumber("1e3"), 1000.0);
    EXPECT_EQ(rt::leadingNumber("1e"), 1.0);
    EXPECT_FALSE(rt::leadingNumber("abc"));
    EXPECT_FALSE(rt::leadingNumber(""));
    EXPECT_FALSE(rt::leadingNumber("-"));
    EXPECT_EQ(rt::val("x1"), 0.0);
    // "12.5" rounds half to even to 12; a number too big for int falls back to the given default,
    // as text does.
    EXPECT_EQ(rt::toInt("12.5", -1), 12);
    EXPECT_EQ(rt::toInt("text", 5), 5);
    EXPECT_EQ(rt::toInt("99999999999", 5), 5);
}

TEST(Conversions, KeyCodesAndShiftMasks)
{
    EXPECT_EQ(rt::keyCode(Qt::Key_P), 80);
    EXPECT_EQ(rt::keyCode(Qt::Key_F4), rt::key::F4);
    EXPECT_EQ(rt::keyCode(Qt::Key_Delete), 46);
    EXPECT_EQ(rt::keyCode(Qt::Key_Menu), 93);
    EXPECT_EQ(rt::keyCode(Qt::Key_Up), 38);
    EXPECT_EQ(rt::shiftMask(Qt::ShiftModifier | Qt::AltModifier), 5);
    EXPECT_EQ(rt::shiftMask(Qt::ControlModifier), 2);
    EXPECT_EQ(rt::buttonMask(Qt::LeftButton | Qt::RightButton), 3);
}

// The lowest byte is red and the third byte is blue, so 0x00FF0000 is pure blue.
TEST(Conversions, ColoursAreBlueFirst)
{
    EXPECT_EQ(rt::bgr(0x0000C000), QColor(0, 0xC0, 0));
    EXPECT_EQ(rt::bgr(0x00FF0000), QColor(0, 0, 0xFF));
    EXPECT_EQ(rt::bgr(0x00E0E0E0), QColor(0xE0, 0xE0, 0xE0));
}

TEST(Twips, ConvertAtFifteenPerPixel)
{
    // Fifteen twips make a pixel: 735 / 15 = 49, and 7.5 / 15 = 0.5 rounds to the even 0.
    EXPECT_EQ(rt::twipsToPixels(735), 49);
    EXPECT_EQ(rt::twipsToPixels(7.5), 0);   // 0.5 -> even 0
    EXPECT_EQ(rt::twipsToPixels(22.5), 2);  // 1.5 -> 2
    // 70 / 15 ≈ 4.67 rounds to 5, 6450 / 15 = 430 and 2700 / 15 = 180.
    EXPECT_EQ(rt::twipsRect(70, 70, 6450, 2700), QRect(5, 5, 430, 180));
}

// The first sentence and the advice are split by a blank line, using CRLF line ends, and the text
// ends with a CRLF.
TEST(MessageText, FirstSentenceBlankLineAdvice)
{
    EXPECT_EQ(rt::messageText("No song.", "This function will not be proformed."),
              "No song.\r\n\r\nThis function will not be proformed.\r\n");
}
