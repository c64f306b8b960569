/*
 * Tests SnapEngine in two ways: tables of single snaps, and drags in several steps. StartSizeMove
 * records the starting rectangle, the cursor and the targets, with the work area first.
 * SnapWindowRect then changes the proposed rectangle in place, in Moving or Sizing mode. An edge
 * snaps when it is 14 pixels or less from a target edge, and stays where it is at 15. The drag
 * fixture follows SnappedX, SnappedY and the grab offsets from one step to the next.
 * sizingEdgeBetween works out which border is being dragged.
 */
#include "common/SnapEngine.h"
#include "support/TableRows.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace snapping;

namespace snapping {
// Lets gtest print a rectangle as {left,top,right,bottom} when a check fails.
void PrintTo(const SnapRect& r, std::ostream* os)
{
    *os << '{' << r.left << ',' << r.top << ',' << r.right << ',' << r.bottom << '}';
}
}  // namespace snapping

namespace {

const SnapRect WorkArea{0, 0, 1000, 800};

// The edge field is 0 for Moving and one of the Edge values for Sizing.
struct SnapCase {
    std::string name;
    SnapMode mode;
    int edge;
    std::vector<SnapRect> targets;  // index 0 is the work area
    SnapRect proposed;
    SnapRect expected;
};
TABLE_ROW_PRINTS_ITS_NAME(SnapCase)

class SnapEngineCases : public ::testing::TestWithParam<SnapCase> {};

TEST_P(SnapEngineCases, SnapsTheProposedRectangle)
{
    const SnapCase& c = GetParam();
    SnapEngine engine;
    // The cursor is placed 7 and 5 pixels inside the proposed rectangle, so StartSizeMove records
    // that as the grab offset.
    const SnapPoint cursor{c.proposed.left + 7, c.proposed.top + 5};
    engine.StartSizeMove(c.proposed, cursor, c.targets);
    SnapRect rect = c.proposed;
    engine.SnapWindowRect(c.mode, rect, c.edge, cursor);
    EXPECT_EQ(rect, c.expected);
}

constexpr SnapMode Moving = SnapMode::Moving;
constexpr SnapMode Sizing = SnapMode::Sizing;
// Beside is 10 pixels away from the proposed {295,290,500,410} on three sides: its right edge 285
// against left 295, its top 280 against top 290, and its bottom 420 against bottom 410.
const SnapRect Beside{100, 280, 285, 420};  // a neighbour left of {295,290,500,410}

// Worked numbers: a left edge at 14 moves to 0 and keeps the width of 200. In FirstPairing, the
// left edge 400 against 390 is 10 away and the right edge 600 against 603 is 3 away, yet the left
// pairing wins. In the tie cases, the window edge 20 and the work-area edge 0 are both 10 from
// left 10, so the work area wins; at 15 the window is 5 away and wins. In SizingCorner, right 986
// is 14 from 1000 and snaps, while bottom 785 is 15 from 800 and stays.
INSTANTIATE_TEST_SUITE_P(
    Table, SnapEngineCases,
    ::testing::Values(
        SnapCase{"LeftAt14FromWorkAreaSnaps", Moving, 0, {WorkArea}, {14, 300, 214, 400}, {0, 300, 200, 400}},
        SnapCase{"LeftAt15FromWorkAreaStays", Moving, 0, {WorkArea}, {15, 300, 215, 400}, {15, 300, 215, 400}},
        SnapCase{"RightAt14FromWorkAreaSnaps", Moving, 0, {WorkArea}, {786, 300, 986, 400}, {800, 300, 1000, 400}},
        SnapCase{"TopAndBottomSnapToo", Moving, 0, {WorkArea}, {300, 690, 500, 790}, {300, 700, 500, 800}},
        SnapCase{"LeftNearWorkAreaRightIsNotAttracted", Moving, 0, {WorkArea}, {990, 300, 1190, 400},
                 {990, 300, 1190, 400}},
        SnapCase{"LeftNearNeighbourRightSitsBesideIt", Moving, 0, {WorkArea, {300, 300, 500, 400}},
                 {510, 320, 710, 420}, {500, 320, 700, 420}},
        SnapCase{"RightNearNeighbourLeftSitsBesideIt", Moving, 0, {WorkArea, {500, 300, 700, 400}},
                 {290, 330, 490, 430}, {300, 330, 500, 430}},
        SnapCase{"TopNearNeighbourBottomStacksBelow", Moving, 0, {WorkArea, {300, 300, 500, 400}},
                 {330, 408, 530, 508}, {330, 400, 530, 500}},
        SnapCase{"FirstPairingWinsOverANearerLaterOne", Moving, 0, {WorkArea, {390, 250, 603, 350}},
                 {400, 300, 600, 400}, {390, 300, 590, 400}},
        SnapCase{"NeighbourEndingAt15AboveDoesNotAttractSides", Moving, 0, {WorkArea, {395, 100, 700, 285}},
                 {400, 300, 600, 400}, {400, 300, 600, 400}},
        SnapCase{"NeighbourEndingAt14AboveAttractsBothAxes", Moving, 0, {WorkArea, {395, 100, 700, 286}},
                 {400, 300, 600, 400}, {395, 286, 595, 386}},
        SnapCase{"WorkAreaWinsATieWithAWindow", Moving, 0, {WorkArea, {-100, 250, 20, 450}},
                 {10, 300, 210, 400}, {0, 300, 200, 400}},
        SnapCase{"StrictlyNearerWindowBeatsWorkArea", Moving, 0, {WorkArea, {-100, 250, 15, 450}},
                 {10, 300, 210, 400}, {15, 300, 215, 400}},
        SnapCase{"EarlierWindowWinsATie", Moving, 0, {WorkArea, {100, 300, 290, 400}, {100, 410, 310, 600}},
                 {300, 300, 500, 400}, {290, 300, 490, 400}},
        SnapCase{"EarlierWindowWinsATieOtherOrder", Moving, 0,
                 {WorkArea, {100, 410, 310, 600}, {100, 300, 290, 400}}, {300, 300, 500, 400},
                 {310, 300, 510, 400}},
        SnapCase{"SizingLeftBorderMovesLeftEdgeOnly", Sizing, EdgeLeft, {WorkArea, Beside},
                 {295, 290, 500, 410}, {285, 290, 500, 410}},
        SnapCase{"SizingTopLeftCornerMovesBothItsEdges", Sizing, EdgeTopLeft, {WorkArea, Beside},
                 {295, 290, 500, 410}, {285, 280, 500, 410}},
        SnapCase{"SizingBottomBorderMovesBottomEdgeOnly", Sizing, EdgeBottom, {WorkArea, Beside},
                 {295, 290, 500, 410}, {295, 290, 500, 420}},
        SnapCase{"SizingWorkAreaFarEdgeAttracts", Sizing, EdgeLeft, {WorkArea}, {990, 300, 1200, 400},
                 {1000, 300, 1200, 400}},
        SnapCase{"SizingCornerAt14And15", Sizing, EdgeBottomRight, {WorkArea}, {300, 300, 986, 785},
                 {300, 300, 1000, 785}},
        SnapCase{"NoTargetsNoChange", Moving, 0, {}, {5, 5, 105, 105}, {5, 5, 105, 105}}),
    testsupport::RowName{});

// The engine's first moving step ends snapped on both axes; later steps start from where the
// cursor holds the window.
class SnapEngineDrag : public ::testing::Test {
protected:
    // The grab offset is recorded as (100,50), that is cursor (130,80) minus the start corner
    // (30,30). The first step, at (10,10), snaps to the work-area corner on both axes.
    void SetUp() override
    {
        engine.StartSizeMove({30, 30, 230, 130}, {130, 80}, {WorkArea});
        SnapRect step{10, 10, 210, 110};
        engine.SnapWindowRect(SnapMode::Moving, step, 0, {110, 60});
        ASSERT_EQ(step, (SnapRect{0, 0, 200, 100}));
        ASSERT_TRUE(engine.SnappedX);
        ASSERT_TRUE(engine.SnappedY);
    }

    // The platform proposes the snapped rectangle moved by the cursor's step.
    SnapRect dragTo(SnapPoint cursor)
    {
        // The proposed rectangle is the snapped one shifted by how far the cursor moved from
        // (110,60); the cursor-held place is the cursor minus the grab offset (100,50).
        SnapRect proposed{cursor.x - 110, cursor.y - 60, cursor.x - 110 + 200, cursor.y - 60 + 100};
        engine.SnapWindowRect(SnapMode::Moving, proposed, 0, cursor);
        return proposed;
    }

    SnapEngine engine;
};

// A cursor at (114,62) holds the window at left 14 and top 12, both under 15, so both axes stay
// snapped at 0.
TEST_F(SnapEngineDrag, StaysSnappedWhileTheCursorHeldPlaceIsNear)
{
    // Cursor-held place: left 14, top 12.
    EXPECT_EQ(dragTo({114, 62}), (SnapRect{0, 0, 200, 100}));
    EXPECT_TRUE(engine.SnappedX);
    EXPECT_TRUE(engine.SnappedY);
}

TEST_F(SnapEngineDrag, ComesOffOneAxisAt15AndKeepsTheOther)
{
    // Cursor-held place: left 15, top 12.
    EXPECT_EQ(dragTo({115, 62}), (SnapRect{15, 0, 215, 100}));
    // X comes off at 15. A later step to cursor (140,62) then proposes left 30, which is taken as
    // it is.
    EXPECT_FALSE(engine.SnappedX);
    EXPECT_TRUE(engine.SnappedY);
    // Unsnapped, the window follows the proposed place and the grab offset follows the cursor.
    EXPECT_EQ(dragTo({140, 62}), (SnapRect{30, 0, 230, 100}));
}

// In Sizing mode the left edge at 5 still snaps to 0, but the drag state is left as it was:
// SnappedX stays true and the offsets stay 150-100 and 120-100.
TEST(SnapEngine, SizingLeavesTheDragStateAlone)
{
    SnapEngine engine;
    engine.StartSizeMove({100, 100, 300, 200}, {150, 120}, {WorkArea});
    engine.SnappedX = true;
    SnapRect rect{5, 100, 300, 200};
    engine.SnapWindowRect(SnapMode::Sizing, rect, EdgeLeft, {0, 0});
    EXPECT_EQ(rect, (SnapRect{0, 100, 300, 200}));
    EXPECT_TRUE(engine.SnappedX);
    EXPECT_EQ(engine.GrabOffsetX, 50);
    EXPECT_EQ(engine.GrabOffsetY, 20);
}

// Traced: only left moved gives EdgeLeft; right and bottom moved gives EdgeBottomRight. When both
// left and right moved, only the bottom is reported. When all four edges moved, or none did, the
// result is EdgeNone.
TEST(SnapEngine, SizingEdgeFollowsTheEdgesThatMoved)
{
    const SnapRect r{100, 100, 300, 200};
    EXPECT_EQ(sizingEdgeBetween(r, {90, 100, 300, 200}), EdgeLeft);
    EXPECT_EQ(sizingEdgeBetween(r, {100, 100, 310, 210}), EdgeBottomRight);
    EXPECT_EQ(sizingEdgeBetween(r, {100, 90, 310, 200}), EdgeTopRight);
    EXPECT_EQ(sizingEdgeBetween(r, {90, 100, 310, 220}), EdgeBottom);  // both sides moved
    EXPECT_EQ(sizingEdgeBetween(r, {90, 90, 310, 210}), EdgeNone);
    EXPECT_EQ(sizingEdgeBetween(r, r), EdgeNone);
}

}  // namespace
