#pragma once
// The arithmetic of window edge snapping, free of any window system. Rectangles are in screen
// pixels (Qt's logical pixels), left/top inclusive and right/bottom exclusive, so a rectangle
// that ends at x = 100 and one that starts at x = 100 sit side by side.

#include <vector>

namespace snapping {

struct SnapRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    friend bool operator==(const SnapRect&, const SnapRect&) = default;
};

struct SnapPoint {
    int x = 0;
    int y = 0;
};

// An edge snaps to a target edge nearer than this, never at exactly this distance.
constexpr int SnapDistance = 15;

enum class SnapMode : int { Moving = 0, Sizing = 2 };

// The border being dragged while sizing, in the classic sizing-message numbering.
enum SizingEdge : int {
    EdgeNone = 0,
    EdgeLeft = 1,
    EdgeRight = 2,
    EdgeTop = 3,
    EdgeTopLeft = 4,
    EdgeTopRight = 5,
    EdgeBottom = 6,
    EdgeBottomLeft = 7,
    EdgeBottomRight = 8,
};

// The code of the border that moved from `before` to `after`: an axis counts as dragged when
// exactly one of its edges moved. EdgeNone when no edge, or both edges of every axis, moved.
int sizingEdgeBetween(const SnapRect& before, const SnapRect& after);

// One drag's state, shared by every window that snaps (only one is dragged at a time).
struct SnapEngine {
    // Index 0 is the work area, the rest the other visible windows in a fixed order; earlier
    // targets win ties.
    std::vector<SnapRect> DockTargets;
    // Whether the last moving step ended snapped on that axis; kept between drags.
    bool SnappedX = false;
    bool SnappedY = false;
    // The cursor's distance from the dragged window's left and top edges.
    int GrabOffsetX = 0;
    int GrabOffsetY = 0;

    // Start of a move or size: takes the grab offsets and the targets.
    void StartSizeMove(const SnapRect& window, SnapPoint cursor, std::vector<SnapRect> targets);

    // Adjusts a proposed window rectangle in place. Moving keeps the size and follows the
    // cursor; sizing moves only the edges that `edgeCode` drags.
    void SnapWindowRect(SnapMode mode, SnapRect& rect, int edgeCode, SnapPoint cursor);

private:
    void snapMoving(SnapRect& rect, SnapPoint cursor);
    void snapSizing(SnapRect& rect, int edgeCode) const;
};

}  // namespace snapping
