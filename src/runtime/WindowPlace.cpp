#include "runtime/WindowPlace.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <limits>

namespace rt {

namespace {

// The height of the window's title bar: the frame's top edge once the desktop has framed the
// window, and no less than the style's title bar (the frame is not known before it shows).
int titleBarHeight(const QWidget& window)
{
    const int framed = window.geometry().top() - window.frameGeometry().top();
    return std::max({1, framed, window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window)});
}

// Where the user takes hold of the window with its frame's corner at pos: the title bar, or the
// whole of a window without one (it is dragged by its body).
QRect grip(const QWidget& window, const QPoint& pos)
{
    const QSize frame = window.frameGeometry().size();
    if (window.windowFlags().testFlag(Qt::FramelessWindowHint))
        return QRect(pos, frame);
    return QRect(pos, QSize(frame.width(), titleBarHeight(window)));
}

long long squaredDistance(const QRect& a, const QRect& b)
{
    const long long dx = std::max({0, a.left() - b.right(), b.left() - a.right()});
    const long long dy = std::max({0, a.top() - b.bottom(), b.top() - a.bottom()});
    return dx * dx + dy * dy;
}

// The frame's corner at pos, or the nearest place on the nearest screen when its grip would be on
// none.
QPoint onAScreen(const QWidget& window, const QPoint& pos)
{
    const QRect hold = grip(window, pos);
    const QScreen* nearest = nullptr;
    long long nearestDistance = std::numeric_limits<long long>::max();
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->geometry();
        if (area.intersects(hold))
            return pos;
        const long long distance = squaredDistance(area, hold);
        if (distance < nearestDistance) {
            nearest = screen;
            nearestDistance = distance;
        }
    }
    if (!nearest)
        return pos;
    // Before it is framed the frame is estimated as the inside with a title bar above it.
    QSize frame = window.frameGeometry().size();
    if (window.frameGeometry() == window.geometry() && !window.windowFlags().testFlag(Qt::FramelessWindowHint))
        frame.rheight() += titleBarHeight(window);
    return nearestPlaceInside(QRect(pos, frame), nearest->availableGeometry());
}

}  // namespace

QPoint nearestPlaceInside(const QRect& rect, const QRect& area)
{
    const int x = std::clamp(rect.left(), area.left(), std::max(area.left(), area.right() + 1 - rect.width()));
    const int y = std::clamp(rect.top(), area.top(), std::max(area.top(), area.bottom() + 1 - rect.height()));
    return QPoint(x, y);
}

void moveFrame(QWidget& window, const QPoint& pos)
{
    if (!window.isWindow()) {
        window.move(pos);
        return;
    }
    // The native window tells the desktop that this is the frame's place; made first, it knows
    // the frame where the platform can tell it before the window shows.
    window.winId();
    const QPoint place = onAScreen(window, pos);
    window.move(place);
    if (QWindow* handle = window.windowHandle())
        handle->setFramePosition(place);
}

}  // namespace rt
