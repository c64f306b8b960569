#pragma once
// Places and sizes are kept in twips; Qt works in logical pixels, 15 twips each.

#include <QPoint>
#include <QRect>
#include <QSize>

namespace rt {

constexpr int TwipsPerPixel = 15;

// Twips to whole pixels, rounded half to even.
int twipsToPixels(double twips);
constexpr int pixelsToTwips(int pixels) { return pixels * TwipsPerPixel; }

// A window's place or size in twips from outside (settings edited by hand), as pixels within
// what a desktop can show (16-bit coordinates), so that no place arithmetic can overflow.
int windowPlaceToPixels(double twips);  // -32768..32767
int windowSizeToPixels(double twips);   // 1..32767

QRect twipsRect(double left, double top, double width, double height);
QPoint twipsPoint(double left, double top);
QSize twipsSize(double width, double height);

}  // namespace rt
