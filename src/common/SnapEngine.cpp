/*
 * Snaps a dragged window's edges to the work area and to other windows' edges. StartSizeMove
 * records where the cursor holds the window and which targets it can snap to. Each later
 * SnapWindowRect call then adjusts the proposed rectangle, either shifting it whole while moving
 * or shifting only the dragged borders while sizing. While moving, SnappedX, SnappedY and the grab
 * offsets carry over from call to call, so a snapped window can follow the cursor off its target.
 * sizingEdgeBetween turns two rectangles into the code of the border being dragged.
 */
#include "common/SnapEngine.h"

#include <cstdlib>
#include <utility>

namespace snapping {

namespace {

// Whether a target's extent on one axis comes within the snap distance of the window's.
bool reaches(int targetStart, int targetEnd, int windowStart, int windowEnd)
{
    // Both window ends are widened by the snap distance. For a window from 100 to 200, a target
    // from 200 to 300 reaches it (200 < 215), but one from 215 to 300 does not.
    return targetEnd > windowStart - SnapDistance && targetStart < windowEnd + SnapDistance;
}

// Whether `candidate` lies nearer to `edge` than `best`; if so its distance becomes the best.
bool nearer(int edge, int candidate, int& best)
{
    const int d = std::abs(edge - candidate);
    // The test is strictly smaller, so a distance of exactly SnapDistance never snaps, and on a
    // tie the earlier target keeps the edge.
    if (d >= best)
        return false;
    best = d;
    return true;
}

}  // namespace

int sizingEdgeBetween(const SnapRect& before, const SnapRect& after)
{
    const bool leftMoved = before.left != after.left;
    const bool rightMoved = before.right != after.right;
    const bool topMoved = before.top != after.top;
    const bool bottomMoved = before.bottom != after.bottom;
    // Gives 0 when neither or both edges moved. If only right and bottom moved, horizontal is 2
    // and vertical is 2, so the result is codes[2][2] = EdgeBottomRight.
    const int horizontal = leftMoved == rightMoved ? 0 : (leftMoved ? 1 : 2);  // left, right
    const int vertical = topMoved == bottomMoved ? 0 : (topMoved ? 1 : 2);      // top, bottom
    static constexpr int codes[3][3] = {
        {EdgeNone, EdgeTop, EdgeBottom},
        {EdgeLeft, EdgeTopLeft, EdgeBottomLeft},
        {EdgeRight, EdgeTopRight, EdgeBottomRight},
    };
    return codes[horizontal][vertical];
}

void SnapEngine::StartSizeMove(const SnapRect& window, SnapPoint cursor,
                               std::vector<SnapRect> targets)
{
    GrabOffsetX = cursor.x - window.left;
    GrabOffsetY = cursor.y - window.top;
    DockTargets = std::move(targets);
}

void SnapEngine::SnapWindowRect(SnapMode mode, SnapRect& rect, int edgeCode, SnapPoint cursor)
{
    if (mode == SnapMode::Moving)
        snapMoving(rect, cursor);
    else if (mode == SnapMode::Sizing)
        snapSizing(rect, edgeCode);
}

void SnapEngine::snapMoving(SnapRect& p, SnapPoint cursor)
{
    // A snapped axis starts from where the cursor holds the window, so the window comes off
    // its target as soon as that place is far enough away.
    SnapRect a = p;
    // While snapped, the rectangle is placed at the grab offset from the cursor instead of where
    // the system proposed. With offset 40, cursor x 300 and proposed left 250, dx is 10 and left
    // becomes 260.
    if (SnappedX) {
        const int dx = (cursor.x - a.left) - GrabOffsetX;
        a.left += dx;
        a.right += dx;
        p.left += dx;
        p.right += dx;
    } else {
        // While unsnapped, the offset follows the proposed rectangle, so it is correct when a snap
        // starts later.
        GrabOffsetX = cursor.x - a.left;
    }
    if (SnappedY) {
        const int dy = (cursor.y - a.top) - GrabOffsetY;
        a.top += dy;
        a.bottom += dy;
        p.top += dy;
        p.bottom += dy;
    } else {
        GrabOffsetY = cursor.y - a.top;
    }

    const int w = a.width();
    const int h = a.height();
    // Each axis keeps only the nearest snap over all targets, because best shrinks with every snap
    // taken. Distances are measured on a, and the result is written to p.
    int bestX = SnapDistance;
    int bestY = SnapDistance;
    bool snappedX = false;
    bool snappedY = false;

    for (std::size_t i = 0; i < DockTargets.size(); ++i) {
        const SnapRect& t = DockTargets[i];
        // The work area only lines up with the window's same-side edges.
        const bool window = i != 0;

        if (reaches(t.top, t.bottom, a.top, a.bottom)) {
            bool taken = true;
            // Within one target, the first edge pair that beats the best so far is taken, even if
            // a later pair in the chain would be nearer still.
            if (nearer(a.left, t.left, bestX)) {
                p.left = t.left;
                p.right = p.left + w;
            } else if (window && nearer(a.left, t.right, bestX)) {
                p.left = t.right;
                p.right = p.left + w;
            } else if (window && nearer(a.right, t.left, bestX)) {
                p.right = t.left;
                p.left = p.right - w;
            } else if (nearer(a.right, t.right, bestX)) {
                p.right = t.right;
                p.left = p.right - w;
            } else {
                taken = false;
            }
            snappedX = snappedX || taken;
        }

        if (reaches(t.left, t.right, a.left, a.right)) {
            bool taken = true;
            if (nearer(a.top, t.top, bestY)) {
                p.top = t.top;
                p.bottom = p.top + h;
            } else if (window && nearer(a.top, t.bottom, bestY)) {
                p.top = t.bottom;
                p.bottom = p.top + h;
            } else if (window && nearer(a.bottom, t.top, bestY)) {
                p.bottom = t.top;
                p.top = p.bottom - h;
            } else if (nearer(a.bottom, t.bottom, bestY)) {
                p.bottom = t.bottom;
                p.top = p.bottom - h;
            } else {
                taken = false;
            }
            snappedY = snappedY || taken;
        }
    }

    SnappedX = snappedX;
    SnappedY = snappedY;
}

// Only the dragged borders move, so the size changes. Unlike moving, the work area's opposite-side
// edges are candidates too.
void SnapEngine::snapSizing(SnapRect& p, int edgeCode) const
{
    const bool leftEdge = edgeCode == EdgeLeft || edgeCode == EdgeTopLeft || edgeCode == EdgeBottomLeft;
    const bool rightEdge =
        edgeCode == EdgeRight || edgeCode == EdgeTopRight || edgeCode == EdgeBottomRight;
    const bool topEdge = edgeCode == EdgeTop || edgeCode == EdgeTopLeft || edgeCode == EdgeTopRight;
    const bool bottomEdge =
        edgeCode == EdgeBottom || edgeCode == EdgeBottomLeft || edgeCode == EdgeBottomRight;

    // Distances and reach are measured on the proposed rectangle, never on a snapped edge.
    const SnapRect a = p;
    int bestX = SnapDistance;
    int bestY = SnapDistance;

    for (const SnapRect& t : DockTargets) {
        if ((leftEdge || rightEdge) && reaches(t.top, t.bottom, a.top, a.bottom)) {
            const int x0 = leftEdge ? a.left : a.right;
            // This is a reference into p, so a snap writes the dragged edge in place.
            int& edge = leftEdge ? p.left : p.right;
            if (nearer(x0, t.left, bestX))
                edge = t.left;
            else if (nearer(x0, t.right, bestX))
                edge = t.right;
        }
        if ((topEdge || bottomEdge) && reaches(t.left, t.right, a.left, a.right)) {
            const int y0 = topEdge ? a.top : a.bottom;
            int& edge = topEdge ? p.top : p.bottom;
            if (nearer(y0, t.top, bestY))
                edge = t.top;
            else if (nearer(y0, t.bottom, bestY))
                edge = t.bottom;
        }
    }
}

}  // namespace snapping
