/*
 * Renders the width and height 3D line controls and checks their pixels. The thickness stays at 17
 * pixels whatever size is asked for, while the length follows the request. Both drawn lines run
 * the whole length. One table of indexes across the line serves both controls, with the axes
 * swapped.
 */
#include "common/controls/US_3DHeightLine.h"
#include "common/controls/US_3DWidthLine.h"

#include "runtime/Conversions.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

// Rows (or columns) 0..16 across the line: shadow at 8, white at 9 and 10.
QColor expectedAt(int across)
{
    if (across == 8)
        return rt::bgr(0x80000010);
    if (across == 9 || across == 10)
        return QColor(255, 255, 255);
    // Any other index gets an invalid QColor, which the loops skip.
    return {};
}

TEST(US_3DWidthLine, StaysAt255TwipsWithLinesTheFullWidth)
{
    US_3DWidthLine line;
    line.resize(300, 40);
    // 255 twips is 17 pixels here; resize and setGeometry both get their thickness forced back to
    // it.
    EXPECT_EQ(line.size(), QSize(300, 17));
    line.setGeometry(10, 10, 200, 5);
    EXPECT_EQ(line.size(), QSize(200, 17));

    const QImage image = line.grab().toImage();
    for (int y = 0; y < 17; ++y) {
        if (!expectedAt(y).isValid())
            continue;
        for (int x : {0, 100, 199})
            EXPECT_EQ(image.pixel(x, y), expectedAt(y).rgb()) << x << "," << y;
    }
    // The rows just outside the two lines differ from them, so each line is exactly as thick as
    // the table says.
    EXPECT_NE(image.pixel(100, 7), rt::bgr(0x80000010).rgb());
    EXPECT_NE(image.pixel(100, 11), qRgb(255, 255, 255));
}

TEST(US_3DHeightLine, StaysAt255TwipsWithLinesTheFullHeight)
{
    US_3DHeightLine line;
    line.resize(40, 300);
    EXPECT_EQ(line.size(), QSize(17, 300));
    line.setGeometry(10, 10, 5, 200);
    EXPECT_EQ(line.size(), QSize(17, 200));

    const QImage image = line.grab().toImage();
    for (int x = 0; x < 17; ++x) {
        if (!expectedAt(x).isValid())
            continue;
        for (int y : {0, 100, 199})
            EXPECT_EQ(image.pixel(x, y), expectedAt(x).rgb()) << x << "," << y;
    }
    EXPECT_NE(image.pixel(7, 100), rt::bgr(0x80000010).rgb());
    EXPECT_NE(image.pixel(11, 100), qRgb(255, 255, 255));
}

}  // namespace
