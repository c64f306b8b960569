/*
 * Draws an etched vertical line whose width is held at 255 twips converted to pixels. The
 * constructor, sizeHint and resizeEvent each keep that width, whatever height the control is
 * given.
 */
#include "common/controls/US_3DHeightLine.h"

#include "runtime/Conversions.h"
#include "runtime/Twips.h"

#include <QPainter>

namespace {

constexpr int ThicknessTwips = 255;
constexpr int ShadowTwips = 120;  // the one-pixel shadow line, from the left edge
constexpr int LightTwips = 140;   // the two-pixel white line, from the left edge

int thickness()
{
    return rt::twipsToPixels(ThicknessTwips);
}

}  // namespace

US_3DHeightLine::US_3DHeightLine(QWidget* parent) : QWidget(parent)
{
    setFixedWidth(thickness());
}

QSize US_3DHeightLine::sizeHint() const
{
    return QSize(thickness(), height());
}

void US_3DHeightLine::resizeEvent(QResizeEvent*)
{
    // The width is only reset when it differs, so this resize does not start another round of
    // resizing.
    if (width() != thickness())
        setFixedWidth(thickness());
}

void US_3DHeightLine::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rt::twipsToPixels(ShadowTwips), 0, 1, height(), rt::bgr(0x80000010u));
    painter.fillRect(rt::twipsToPixels(LightTwips), 0, 2, height(), rt::bgr(0x00FFFFFFu));
}
