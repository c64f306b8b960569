/*
 * Converts twips to pixels by dividing by TwipsPerPixel and rounding. Window places and sizes are
 * first clamped in twips, so their pixel results stay within -32768..32767, and sizes are kept at
 * 1 pixel or more.
 */
#include "runtime/Twips.h"

#include "runtime/Conversions.h"

#include <algorithm>
#include <cmath>

namespace rt {

int twipsToPixels(double twips)
{
    return roundToInt(twips / TwipsPerPixel);
}

namespace {

constexpr int MinCoordinate = -32768;
constexpr int MaxCoordinate = 32767;

int clampedPixels(double twips, int min, int max)
{
    // NaN gives 0 for a place and 1 for a size.
    if (std::isnan(twips))
        return min < 0 ? 0 : min;
    // Clamped before any conversion: huge values stay finite and within int.
    return twipsToPixels(std::clamp(twips, double(min) * TwipsPerPixel, double(max) * TwipsPerPixel));
}

}  // namespace

int windowPlaceToPixels(double twips)
{
    return clampedPixels(twips, MinCoordinate, MaxCoordinate);
}

int windowSizeToPixels(double twips)
{
    // A zero or negative size is raised to 1 twip-scaled pixel, so for example
    // windowSizeToPixels(0) returns 1.
    return clampedPixels(twips, 1, MaxCoordinate);
}

QRect twipsRect(double left, double top, double width, double height)
{
    // No clamping here: each of the four values is rounded on its own.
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
