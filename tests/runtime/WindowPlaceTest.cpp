// Stored window places: kept exactly while the title bar is on a screen, brought onto the
// nearest screen when it would be on none.

#include "runtime/WindowPlace.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

enum class Expect { Kept, OnScreen };

struct PlaceCase {
    const char* name;
    bool frameless;
    QPoint place;  // offsets from the screen's top-left corner; far offsets from its size
    Expect expect;
};

// The window is 200 x 100; the screen is whatever the test platform gives.
const PlaceCase PlaceCases[] = {
    {"Inside", false, {100, 100}, Expect::Kept},
    {"HalfOffTheLeftEdge", false, {-150, 40}, Expect::Kept},
    {"TitleBarCutByTheTopEdge", false, {30, -5}, Expect::Kept},
    {"TitleBarAboveTheScreen", false, {30, -60}, Expect::OnScreen},
    {"FarLeft", false, {-5000, 40}, Expect::OnScreen},
    {"FarRight", false, {50000, 40}, Expect::OnScreen},
    {"FarBelow", false, {40, 50000}, Expect::OnScreen},
    {"FarAboveAndLeft", false, {-32768, -32768}, Expect::OnScreen},
    // A window without a title bar is taken hold of by its body.
    {"FramelessBodyOnTheScreen", true, {30, -60}, Expect::Kept},
    {"FramelessFarRight", true, {50000, 40}, Expect::OnScreen},
};

class WindowPlaceTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(WindowPlaceTest, StoredPlaceOnAScreen)
{
    const PlaceCase& c = GetParam();
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect area = screen->availableGeometry();
    auto window = std::make_unique<QWidget>();
    if (c.frameless)
        window->setWindowFlag(Qt::FramelessWindowHint);
    window->resize(200, 100);
    const QPoint asked = area.topLeft() + c.place;

    rt::moveFrame(*window, asked);

    const QPoint placed = window->pos();
    if (c.expect == Expect::Kept) {
        EXPECT_EQ(placed, asked);
        return;
    }
    // Moved no further than the whole frame needs to show: an axis that was on the screen keeps
    // its place.
    const QSize frame = window->frameGeometry().size();
    EXPECT_TRUE(area.contains(QRect(placed, frame))) << placed.x() << "," << placed.y();
    if (asked.x() >= area.left() && asked.x() + 200 <= area.right()) {
        EXPECT_EQ(placed.x(), asked.x());
    }
    if (asked.y() >= area.top() && asked.y() + 100 <= area.bottom()) {
        EXPECT_EQ(placed.y(), asked.y());
    }
    if (asked.x() > area.right()) {
        EXPECT_EQ(placed.x(), area.right() + 1 - frame.width());
    }
    if (asked.y() < area.top()) {
        EXPECT_EQ(placed.y(), area.top());
    }
    if (asked.y() > area.bottom()) {
        EXPECT_GT(placed.y(), area.bottom() - 200) << "just above the bottom edge";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, WindowPlaceTest, ::testing::ValuesIn(PlaceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A window the desktop has framed: its place is its frame's, and an on-screen place stays put
// however often it is applied.
TEST(WindowPlace, AFramedWindowKeepsItsOnScreenPlaceThroughEveryMove)
{
    QWidget window;
    window.resize(200, 100);
    window.show();
    const QPoint place = QGuiApplication::primaryScreen()->availableGeometry().topLeft() + QPoint(40, 60);
    for (int i = 0; i < 3; ++i) {
        rt::moveFrame(window, place);
        EXPECT_EQ(window.frameGeometry().topLeft(), place);
        EXPECT_EQ(window.pos(), place);
    }
}

}  // namespace
