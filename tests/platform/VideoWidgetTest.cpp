/*
 * Checks that the video widget paints black until it has a frame. A frame is scaled to fit the
 * widget, keeping the frame's shape and centring it, and clearing the frame turns the widget black
 * again. Placement in twips maps to pixels at 15 twips per pixel.
 */
#include "platform/VideoWidget.h"

#include <QImage>
#include <gtest/gtest.h>

using platform::VideoWidget;

namespace {

QImage grabbed(VideoWidget& widget)
{
    return widget.grab().toImage();
}

TEST(VideoWidgetTest, BlackWithoutAFrame)
{
    VideoWidget widget;
    widget.resize(80, 60);
    const QImage shot = grabbed(widget);
    for (QPoint p : {QPoint(0, 0), QPoint(40, 30), QPoint(79, 59)})
        EXPECT_EQ(shot.pixel(p), qRgb(0, 0, 0));
}

TEST(VideoWidgetTest, ScalesTheFrameKeepingItsShape)
{
    QImage frame(4, 3, QImage::Format_RGB32);
    frame.fill(qRgb(255, 0, 0));
    const struct {
        QSize widget;
        QRect drawn;
    } cases[] = {{{200, 100}, {33, 0, 133, 100}}, {{100, 200}, {0, 62, 100, 75}}, {{40, 30}, {0, 0, 40, 30}}};
    for (const auto& c : cases) {
        VideoWidget widget;
        widget.resize(c.widget);
        widget.presentFrame(frame);
        EXPECT_EQ(widget.frameRect(), c.drawn);
        const QImage shot = grabbed(widget);
        EXPECT_EQ(shot.pixel(c.drawn.center()), qRgb(255, 0, 0));
        // The pixel just outside the drawn rectangle is checked only where there is a margin; with
        // no margin it would fall outside the image.
        if (c.drawn.left() > 0) {
            EXPECT_EQ(shot.pixel(c.drawn.left() - 1, c.drawn.center().y()), qRgb(0, 0, 0));
        }
        if (c.drawn.top() > 0) {
            EXPECT_EQ(shot.pixel(c.drawn.center().x(), c.drawn.top() - 1), qRgb(0, 0, 0));
        }

        widget.clearFrame();
        EXPECT_EQ(grabbed(widget).pixel(c.drawn.center()), qRgb(0, 0, 0));
    }
}

TEST(VideoWidgetTest, PlacedInTwips)
{
    VideoWidget widget;
    widget.moveTwips(150, 300);
    widget.resizeTwips(4800, 3600);
    // 150/15 = 10 and 300/15 = 20 for the position; 4800/15 = 320 and 3600/15 = 240 for the size.
    EXPECT_EQ(widget.geometry(), QRect(10, 20, 320, 240));
    EXPECT_EQ(widget.leftTwips(), 150);
    EXPECT_EQ(widget.topTwips(), 300);
    EXPECT_EQ(widget.widthTwips(), 4800);
    EXPECT_EQ(widget.heightTwips(), 3600);
}

}  // namespace
