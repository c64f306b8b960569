#include "runtime/WindowPlace.h"

#include <QApplication>
#include <QLayout>
#include <QMainWindow>
#include <QMargins>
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

// How much of a window must show to be taken hold of: beside a title bar's buttons, or of a body.
constexpr int GripSize = 40;

// Where the user takes hold of the window with its frame's corner at pos, and how much of it must
// show on a screen. A title bar shows its whole height (cut by the screen's edge it is partly out
// of reach) and enough of its width. A window without one shows its menu bar whole, every caption,
// or is dragged by its body.
struct Grip {
    QRect rect;
    QSize needed;
};

Grip grip(const QWidget& window, const QPoint& pos)
{
    const QSize frame = window.frameGeometry().size();
    if (!window.windowFlags().testFlag(Qt::FramelessWindowHint)) {
        const QRect bar(pos, QSize(frame.width(), titleBarHeight(window)));
        return {bar, QSize(std::min(bar.width(), GripSize), bar.height())};
    }
    const auto* main = qobject_cast<const QMainWindow*>(&window);
    if (const QWidget* menu = main ? main->menuWidget() : nullptr; menu && !menu->isHidden()) {
        // The captions from the bar's left edge, measured: the window's layout may not have run.
        const int width = std::min(frame.width(), menu->sizeHint().width());
        const int height = menu->hasHeightForWidth() ? menu->heightForWidth(width) : menu->sizeHint().height();
        const QRect bar(pos + QPoint(0, menu->y()), QSize(std::max(1, width), std::max(1, height)));
        return {bar, bar.size()};
    }
    return {QRect(pos, frame), QSize(std::min(frame.width(), GripSize), std::min(frame.height(), GripSize))};
}

bool onArea(const Grip& hold, const QRect& area)
{
    const QRect shown = hold.rect & area;
    return shown.width() >= hold.needed.width() && shown.height() >= hold.needed.height();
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
    const Grip hold = grip(window, pos);
    const QScreen* nearest = nullptr;
    long long nearestDistance = std::numeric_limits<long long>::max();
    for (const QScreen* screen : QGuiApplication::screens()) {
        // Where windows may be: a grip under a panel cannot be taken hold of either.
        const QRect area = screen->availableGeometry();
        if (onArea(hold, area))
            return pos;
        const long long distance = squaredDistance(area, hold.rect);
        if (distance < nearestDistance) {
            nearest = screen;
            nearestDistance = distance;
        }
    }
    if (!nearest)
        return pos;
    return nearestPlaceInside(QRect(pos, window.size().grownBy(frameMargins(window))), nearest->availableGeometry());
}

}  // namespace

QPoint nearestPlaceInside(const QRect& rect, const QRect& area)
{
    const int x = std::clamp(rect.left(), area.left(), std::max(area.left(), area.right() + 1 - rect.width()));
    const int y = std::clamp(rect.top(), area.top(), std::max(area.top(), area.bottom() + 1 - rect.height()));
    return QPoint(x, y);
}

QMargins frameMargins(const QWidget& window)
{
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    const auto margins = [](const QRect& outside, const QRect& inside) {
        return QMargins(inside.left() - outside.left(), inside.top() - outside.top(), outside.right() - inside.right(),
                        outside.bottom() - inside.bottom());
    };
    if (outer != inner || window.windowFlags().testFlag(Qt::FramelessWindowHint))
        return margins(outer, inner);
    // Not framed yet: the program's framed windows, drawn by the same desktop, tell how far a frame
    // reaches; without one, a title bar above the inside.
    QMargins widest;
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        // Only the desktop's frames: a tray icon, embedded in the panel, has a place of its own.
        const Qt::WindowType type = other->windowType();
        if (other == &window || !other->isVisible() || (type != Qt::Window && type != Qt::Dialog && type != Qt::Tool)
            || other->windowFlags() & (Qt::FramelessWindowHint | Qt::BypassWindowManagerHint))
            continue;
        const QMargins frame = margins(other->frameGeometry(), other->geometry());
        widest = QMargins(std::max(widest.left(), frame.left()), std::max(widest.top(), frame.top()),
                          std::max(widest.right(), frame.right()), std::max(widest.bottom(), frame.bottom()));
    }
    if (widest.top() == 0)
        widest.setTop(titleBarHeight(window));
    return widest;
}

void moveFrame(QWidget& window, const QPoint& pos)
{
    if (!window.isWindow()) {
        window.move(pos);
        return;
    }
    // The window takes the size its layout gives it (at least its smallest) now, not when it
    // shows: a later resize would put the frame's place on the inside and leave the title bar
    // above it. The native window tells the desktop that this is the frame's place; made first, it
    // knows the frame where the platform can tell it before the window shows.
    if (QLayout* layout = window.layout())
        layout->activate();
    window.winId();
    const QPoint place = onAScreen(window, pos);
    window.move(place);
    if (QWindow* handle = window.windowHandle())
        handle->setFramePosition(place);
}

}  // namespace rt
