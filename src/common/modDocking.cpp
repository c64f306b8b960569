#include "common/modDocking.h"

#include "app/Services.h"
#include "app/SettingsKeys.h"
#include "runtime/Conversions.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

namespace modDocking {

namespace {

using snapping::SnapRect;

SnapRect toSnapRect(const QRect& r)
{
    return {r.x(), r.y(), r.x() + r.width(), r.y() + r.height()};
}

// One registered window: watches its moves and resizes and snaps it when they settle.
class HookEntry : public QObject {
public:
    explicit HookEntry(QWidget& window)
        : handle(&window), settled(toSnapRect(window.frameGeometry())), window_(&window)
    {
        settleTimer.setSingleShot(true);
        settleTimer.setInterval(SettleDelayMs);
        connect(&settleTimer, &QTimer::timeout, this, [this] {
            if (window_)
                SettleWindow(*window_);
        });
        window.installEventFilter(this);
    }

    ~HookEntry() override
    {
        if (window_)
            window_->removeEventFilter(this);
    }

    // Never dereferenced: identifies the window even while it is being destroyed.
    const QWidget* handle;
    QTimer settleTimer;
    // The outer rectangle at the last settle (or at registration).
    SnapRect settled;
    // The rectangle this module last put the window at, until the next settle.
    std::optional<SnapRect> justSnapped;
    // True while this module moves the window itself, so its own move starts no new settle.
    bool snapping = false;

    QWidget* window() const { return window_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_ && !snapping
            && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
            settleTimer.start();
        return false;
    }

private:
    QPointer<QWidget> window_;
};

struct HookTable {
    // In order of registration; no window twice. Grows as needed, without a fixed bound.
    std::vector<std::unique_ptr<HookEntry>> entries;
    snapping::SnapEngine engine;
};

HookTable& table()
{
    static HookTable instance;
    return instance;
}

HookEntry* find(const QWidget* window)
{
    for (const auto& entry : table().entries)
        if (entry->handle == window)
            return entry.get();
    return nullptr;
}

void removeEntry(const QWidget* window)
{
    auto& entries = table().entries;
    const auto it = std::find_if(entries.begin(), entries.end(),
                                 [window](const auto& entry) { return entry->handle == window; });
    if (it != entries.end())
        entries.erase(it);  // later entries keep their order
}

bool isTarget(const QWidget& w)
{
    // Menus and tool tips are passing pop-ups, not windows of the program.
    const Qt::WindowType type = w.windowType();
    return w.isVisible() && !w.isMinimized() && type != Qt::Popup && type != Qt::ToolTip;
}

// Puts the window's outer rectangle at `target`, keeping the frame around the contents.
void moveFrameTo(QWidget& window, const SnapRect& target)
{
    const QRect frame = window.frameGeometry();
    if (target.width() == frame.width() && target.height() == frame.height()) {
        window.move(target.left, target.top);
        return;
    }
    const QRect inner = window.geometry();
    const int leftMargin = inner.x() - frame.x();
    const int topMargin = inner.y() - frame.y();
    const int horizontalMargins = frame.width() - inner.width();
    const int verticalMargins = frame.height() - inner.height();
    window.setGeometry(target.left + leftMargin, target.top + topMargin,
                       target.width() - horizontalMargins, target.height() - verticalMargins);
}

}  // namespace

bool dockingAllowed()
{
    return rt::toInt(app::settings().get(keys::Settings, keys::AllowDockingWithMainWindows, QStringLiteral("1")), 1)
        != 0;
}

void DockWindow(QWidget& window)
{
    if (find(&window))
        return;
    auto entry = std::make_unique<HookEntry>(window);
    const QWidget* handle = &window;
    QObject::connect(&window, &QObject::destroyed, entry.get(), [handle] { removeEntry(handle); });
    table().entries.push_back(std::move(entry));
}

void UndockWindow(QWidget& window)
{
    removeEntry(&window);
}

QList<QWidget*> DockedWindows()
{
    QList<QWidget*> windows;
    for (const auto& entry : table().entries)
        if (QWidget* w = entry->window())
            windows.append(w);
    return windows;
}

int HookCount()
{
    return static_cast<int>(table().entries.size());
}

bool SettlePending(const QWidget& window)
{
    const HookEntry* entry = find(&window);
    return entry && entry->settleTimer.isActive();
}

void SettleWindow(QWidget& window)
{
    HookEntry* entry = find(&window);
    if (!entry)
        return;
    entry->settleTimer.stop();

    const std::optional<SnapRect> justSnapped = std::exchange(entry->justSnapped, std::nullopt);
    const SnapRect before = entry->settled;
    const SnapRect now = toSnapRect(window.frameGeometry());
    if (now == before)
        return;
    entry->settled = now;

    if (!window.isVisible()
        || (window.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;

    const bool resized = now.width() != before.width() || now.height() != before.height();
    const int edge = resized ? snapping::sizingEdgeBetween(before, now) : snapping::EdgeNone;
    if (resized && edge == snapping::EdgeNone)
        return;  // moved and resized at once: placed by the program or the window manager

    // The pointer is the window manager's; the window holds still where the drag left it, so
    // the cursor is taken at its corner.
    const snapping::SnapPoint cursor{now.left, now.top};
    snapping::SnapEngine& engine = table().engine;
    engine.StartSizeMove(now, cursor, CollectDockTargets(&window));
    SnapRect snapped = now;
    engine.SnapWindowRect(resized ? snapping::SnapMode::Sizing : snapping::SnapMode::Moving, snapped,
                          edge, cursor);
    // The same snap again means the window manager kept the window off the last one: let it be.
    if (snapped == now || snapped == justSnapped)
        return;

    entry->snapping = true;
    moveFrameTo(window, snapped);
    entry->snapping = false;
    entry->settled = snapped;
    entry->justSnapped = snapped;
}

std::vector<SnapRect> CollectDockTargets(const QWidget* window)
{
    std::vector<SnapRect> targets;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return targets;
    targets.push_back(toSnapRect(screen->availableGeometry()));

    // The application's window list keeps a fixed order, which settles ties between windows.
    QHash<const QWindow*, QWidget*> widgets;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (const QWindow* handle = w->windowHandle())
            widgets.insert(handle, w);
    for (const QWindow* handle : QGuiApplication::topLevelWindows()) {
        const QWidget* w = widgets.value(handle);
        if (w && w != window && isTarget(*w))
            targets.push_back(toSnapRect(w->frameGeometry()));
    }
    return targets;
}

}  // namespace modDocking
