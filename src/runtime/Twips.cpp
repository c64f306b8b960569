#include "runtime/Twips.h"

#include "runtime/Conversions.h"

namespace rt {

int twipsToPixels(double twips)
{
    return roundToInt(twips / TwipsPerPixel);
}

QRect twipsRect(double left, double top, double width, double height)
{
    return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

QPoint twipsPoint(double left, double top)
{
    return QPoint(twipsToPixels(left), twipsToPixels(top));
}

QSize twipsSize(double width, double height)
{
    return QSize(twipsToPixels(width), twipsToPixels(height));
}

}  // namespace rt
