#pragma once
// Edge snapping of the program's windows. The window manager owns the drag and tells nothing
// while it lasts, so a registered window snaps once its move or resize has settled: its edges
// line up with the work area and with the program's other visible windows when they came
// within the snap distance.

#include "common/SnapEngine.h"

#include <QList>
#include <vector>

class QWidget;

namespace modDocking {

// How long a registered window must keep still after a move or resize before it snaps.
constexpr int SettleDelayMs = 250;

// Whether the windows snap: "AllowDockingWithMainWindows" is not 0 (on when unset).
bool dockingAllowed();

// Registers a window for snapping; nothing when it is registered already.
void DockWindow(QWidget& window);
// Unregisters a window; nothing when it is not registered.
void UndockWindow(QWidget& window);

// The registered windows in order of registration; a destroyed window has left by itself.
QList<QWidget*> DockedWindows();
int HookCount();

// Whether a registered window moved or was resized and waits to settle.
bool SettlePending(const QWidget& window);
// The settle timer's work: when a registered window moved or was resized since it last
// settled, snaps its outer rectangle. A pure move keeps the size; a resize moves only the
// edges that moved. Nothing for a window that is not registered, hidden, minimised,
// maximised or full-screen.
void SettleWindow(QWidget& window);

// The targets of a drag of `window`: index 0 the primary screen's work area, then the outer
// rectangles of the program's other visible windows (dialogs too) in the application's window
// order. Empty without a screen.
std::vector<snapping::SnapRect> CollectDockTargets(const QWidget* window);

}  // namespace modDocking
