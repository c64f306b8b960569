#pragma once
// Window places are those of the outer frames, as the desktop draws them round the windows.

#include <QPoint>

class QWidget;

namespace rt {

// Puts the top-left corner of the window's outer frame at pos (pixels), also before the desktop
// has framed the window: there QWidget::move() alone would place the inside at pos and leave
// the title bar above it. pos() reads the place back.
void moveFrame(QWidget& window, const QPoint& pos);

}  // namespace rt
