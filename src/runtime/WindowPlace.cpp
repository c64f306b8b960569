#include "runtime/WindowPlace.h"

#include "platform/FrameExtents.h"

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
#include <optional>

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

// The available area (where windows may be: a grip under a panel cannot be taken hold of either)
// of the screen the window opens on with its frame's corner at pos: the first that shows its grip,
// else the nearest. Empty without a screen.
QRect openingArea(const QWidget& window, const QPoint& pos)
{
    const Grip hold = grip(window, pos);
    QRect nearest;
    long long nearestDistance = std::numeric_limits<long long>::max();
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->availableGeometry();
        if (onArea(hold, area))
            return area;
        const long long distance = squaredDistance(area, hold.rect);
        if (distance < nearestDistance) {
            nearest = area;
            nearestDistance = distance;
        }
    }
    return nearest;
}

// A window whose frame is larger than area is made smaller to fit it, no smaller than its
// smallest size (resize() keeps to it; a window of fixed size keeps its size). A side made smaller
// is put inside the area, the other kept at pos.
QPoint fitInside(QWidget& window, const QPoint& pos, const QRect& area)
{
    const QMargins margins = frameMargins(window);
    const QSize before = window.size();
    window.resize(before.boundedTo(area.size().shrunkBy(margins)));
    const QSize after = window.size();
    const QPoint inside = nearestPlaceInside(QRect(pos, after.grownBy(margins)), area);
    return QPoint(after.width() < before.width() ? inside.x() : pos.x(),
                  after.height() < before.height() ? inside.y() : pos.y());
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
    // Not framed yet: as the desktop says it will frame it; else as far as the program's framed
    // windows, drawn by the same desktop, show; without one, a title bar above the inside.
    if (QWindow* handle = window.windowHandle())
        if (const std::optional<QMargins> promised = platform::promisedFrame(*handle))
            return *promised;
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
    QPoint place = pos;
    if (const QRect area = openingArea(window, pos); area.isValid()) {
        place = fitInside(window, pos, area);
        // A grip on no screen: the frame is moved just far enough to show whole.
        if (!onArea(grip(window, place), area))
            place = nearestPlaceInside(QRect(place, window.size().grownBy(frameMargins(window))), area);
    }
    window.move(place);
    if (QWindow* handle = window.windowHandle()) {
        // A size made to fit after the native window was made reaches it now: one that differs
        // when the window shows is set with the place, which then becomes the inside's.
        if (handle->size() != window.size())
            handle->resize(window.size());
        handle->setFramePosition(place);
    }
}

}  // namespace rt
