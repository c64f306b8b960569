#pragma once
// Window places are those of the outer frames, as the desktop draws them round the windows.

#include <QMargins>
#include <QPoint>
#include <QRect>

class QWidget;

namespace rt {

// Puts the top-left corner of the window's outer frame at pos (pixels), also before the desktop
// has framed the window: there QWidget::move() alone would place the inside at pos and leave
// the title bar above it. pos() reads the place back.
// The window is given the size its layout allows first, the size it shows with. A window larger
// than the available area of the screen it opens on (the one its title bar shows on, else the
// nearest) is made smaller to fit it, frame and all, no smaller than its smallest size, and a side
// made smaller is put inside the area; a window of fixed size keeps its size. Sizes that fit are
// kept exactly.
// A place that would not show the window's title bar (a frameless main window: its menu bar)
// on a screen, its whole height and enough of its width to take hold of, is moved onto the
// nearest screen, just far enough for the whole frame to show: a hand-edited place, one a little
// above the top edge, a screen that is gone. A place with its title bar on a screen is kept
// exactly.
void moveFrame(QWidget& window, const QPoint& pos);

// How far the window's outer frame reaches beyond its inside; before the desktop has framed it,
// as far as the desktop says it will reach, else as far as the program's framed windows show, or a
// title bar's height above it.
QMargins frameMargins(const QWidget& window);

// The nearest place to rect's for a rectangle of its size inside area; its top-left corner when
// it is larger.
QPoint nearestPlaceInside(const QRect& rect, const QRect& area);

}  // namespace rt
