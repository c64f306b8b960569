/*
 * Draws an etched horizontal line whose height is held at 255 twips converted to pixels. The
 * constructor, sizeHint and resizeEvent each keep that height, whatever width the control is
 * given.
 */
#include "common/controls/US_3DWidthLine.h"

#include "runtime/Conversions.h"
#include "runtime/Twips.h"

#include <QPainter>

namespace {

constexpr int ThicknessTwips = 255;
constexpr int ShadowTwips = 120;  // the one-pixel shadow line, from the top
constexpr int LightTwips = 140;   // the two-pixel white line, from the top

int thickness()
{
    return rt::twipsToPixels(ThicknessTwips);
}

}  // namespace

US_3DWidthLine::US_3DWidthLine(QWidget* parent) : QWidget(parent)
{
    setFixedHeight(thickness());
}

QSize US_3DWidthLine::sizeHint() const
{
    return QSize(width(), thickness());
}

void US_3DWidthLine::resizeEvent(QResizeEvent*)
{
    // The height is only reset when it differs, so this resize does not start another round of
    // resizing.
    if (height() != thickness())
        setFixedHeight(thickness());
}

void US_3DWidthLine::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The offsets are converted from twips, so both lines keep their place inside the fixed height
    // at any pixel density.
    painter.fillRect(0, rt::twipsToPixels(ShadowTwips), width(), 1, rt::bgr(0x80000010u));
    painter.fillRect(0, rt::twipsToPixels(LightTwips), width(), 2, rt::bgr(0x00FFFFFFu));
}
