/*
 * Keeps the latest frame and paints it on request: presentFrame and clearFrame only swap frame_
 * and schedule a repaint, so frames arriving faster than repaints cost one paint of the newest.
 * frameRect alone decides where the frame sits, and paintEvent fills the rest with black. The
 * twips members convert geometry through rt's helpers, and resizeEvent reports each resize through
 * resized.
 */
#include "platform/VideoWidget.h"

#include "runtime/Twips.h"

#include <QPainter>

namespace platform {

VideoWidget::VideoWidget(QWidget* parent) : QWidget(parent)
{
    // Every pixel is painted each time, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void VideoWidget::presentFrame(const QImage& frame)
{
    frame_ = frame;
    update();
}

void VideoWidget::clearFrame()
{
    if (frame_.isNull())
        return;
    frame_ = QImage();
    update();
}

QRect VideoWidget::frameRect() const
{
    if (frame_.isNull())
        return {};
    // For example, a 640×480 frame in an 800×400 widget scales to 533×400 and sits at x 133,
    // leaving bars of 133 and 134 pixels.
    const QSize scaled = frame_.size().scaled(size(), Qt::KeepAspectRatio);
    return QRect(QPoint((width() - scaled.width()) / 2, (height() - scaled.height()) / 2), scaled);
}

int VideoWidget::leftTwips() const
{
    return rt::pixelsToTwips(x());
}

int VideoWidget::topTwips() const
{
    return rt::pixelsToTwips(y());
}

int VideoWidget::widthTwips() const
{
    return rt::pixelsToTwips(width());
}

int VideoWidget::heightTwips() const
{
    return rt::pixelsToTwips(height());
}

void VideoWidget::moveTwips(double left, double top)
{
    move(rt::twipsPoint(left, top));
}

void VideoWidget::resizeTwips(double width, double height)
{
    // A negative twips size becomes 0 in that dimension.
    resize(rt::twipsSize(width, height).expandedTo(QSize(0, 0)));
}

void VideoWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect target = frameRect();
    if (target.isEmpty()) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    // Black bars only where the frame does not reach.
    const QRegion bars = QRegion(rect()).subtracted(target);
    for (const QRect& bar : bars)
        painter.fillRect(bar, Qt::black);
    if (target.size() == frame_.size()) {
        painter.drawImage(target.topLeft(), frame_);
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, frame_);
}

void VideoWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    emit resized();
}

}  // namespace platform
