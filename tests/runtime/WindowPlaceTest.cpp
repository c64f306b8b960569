// Stored window places: kept exactly while the title bar (a window without one: its menu bar) is
// on a screen, brought onto the nearest screen when it would be on none. Stored sizes: kept exactly
// while the frame fits the screen's available area, made to fit it when larger.

#include "runtime/WindowPlace.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <memory>

namespace {

enum class Expect { Kept, OnScreen };

enum class Kind {
    Framed,
    Frameless,          // taken hold of by its body
    FramelessMenuBar,   // a main window without a title bar: its menu bar's captions must show
};

struct PlaceCase {
    const char* name;
    Kind kind;
    QPoint place;  // offsets from the screen's top-left corner; far offsets from its size
    Expect expect;
};

// The window is 200 x 100; the screen is whatever the test platform gives.
const PlaceCase PlaceCases[] = {
    {"Inside", Kind::Framed, {100, 100}, Expect::Kept},
    {"AtTheTopLeftCorner", Kind::Framed, {0, 0}, Expect::Kept},
    {"HalfOffTheLeftEdge", Kind::Framed, {-150, 40}, Expect::Kept},
    {"TitleBarCutByTheTopEdge", Kind::Framed, {30, -5}, Expect::OnScreen},
    {"TitleBarJustAboveTheScreen", Kind::Framed, {30, -20}, Expect::OnScreen},
    {"TitleBarAboveTheScreen", Kind::Framed, {30, -60}, Expect::OnScreen},
    {"ALittleAboveAndLeft", Kind::Framed, {-20, -20}, Expect::OnScreen},
    {"ALittleLeft", Kind::Framed, {-20, 40}, Expect::Kept},
    {"TitleBarASliverOnTheLeft", Kind::Framed, {-190, 40}, Expect::OnScreen},
    {"FarLeft", Kind::Framed, {-5000, 40}, Expect::OnScreen},
    {"FarRight", Kind::Framed, {50000, 40}, Expect::OnScreen},
    {"FarBelow", Kind::Framed, {40, 50000}, Expect::OnScreen},
    {"FarAboveAndLeft", Kind::Framed, {-32768, -32768}, Expect::OnScreen},
    {"FramelessBodyOnTheScreen", Kind::Frameless, {30, -60}, Expect::Kept},
    {"FramelessFarRight", Kind::Frameless, {50000, 40}, Expect::OnScreen},
    {"MenuBarOnTheScreen", Kind::FramelessMenuBar, {30, 0}, Expect::Kept},
    {"MenuBarCaptionsCutByTheLeftEdge", Kind::FramelessMenuBar, {-20, 40}, Expect::OnScreen},
    {"MenuBarCutByTheTopEdge", Kind::FramelessMenuBar, {30, -5}, Expect::OnScreen},
    {"MenuBarALittleAboveAndLeft", Kind::FramelessMenuBar, {-20, -20}, Expect::OnScreen},
    {"MenuBarAboveTheScreenBodyOnIt", Kind::FramelessMenuBar, {30, -60}, Expect::OnScreen},
};

std::unique_ptr<QWidget> makeWindow(Kind kind)
{
    if (kind != Kind::FramelessMenuBar) {
        auto window = std::make_unique<QWidget>();
        window->setWindowFlag(Qt::FramelessWindowHint, kind == Kind::Frameless);
        return window;
    }
    auto window = std::make_unique<QMainWindow>();
    window->setWindowFlag(Qt::FramelessWindowHint);
    window->menuBar()->addMenu(QStringLiteral("&File"));
    window->setCentralWidget(new QWidget);
    return window;
}

class WindowPlaceTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(WindowPlaceTest, StoredPlaceOnAScreen)
{
    const PlaceCase& c = GetParam();
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect area = screen->availableGeometry();
    auto window = makeWindow(c.kind);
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
    if (asked.x() < area.left()) {
        EXPECT_EQ(placed.x(), area.left());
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

// A stored size below the smallest that the window's layout allows: the window is placed at the
// size it shows with, so the place stays the frame's and the frame fits where it was put.
TEST(WindowPlace, AWindowIsPlacedAtTheSizeItShowsWith)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    for (const QPoint offset : {QPoint(50000, 40), QPoint(-50000, -50000), QPoint(40, -20)}) {
        SCOPED_TRACE(std::to_string(offset.x()) + "," + std::to_string(offset.y()));
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* inside = new QWidget;
        inside->setMinimumSize(300, 150);
        layout->addWidget(inside);
        window.resize(200, 100);

        rt::moveFrame(window, area.topLeft() + offset);
        const QPoint placed = window.pos();
        window.show();

        EXPECT_EQ(window.pos(), placed);
        const QRect frame = window.frameGeometry();
        EXPECT_GE(frame.width(), 300);
        EXPECT_TRUE(area.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                          << frame.height();
    }
}

enum class Sizing {
    Resizable,
    SmallestWiderThanTheScreen,  // its smallest size is wider than the screen's area
    Fixed,
};

struct SizeCase {
    const char* name;
    Sizing sizing;
    QSize stored;  // beyond the largest inside whose frame fits the area (negative: smaller)
    QPoint place;  // offsets from the area's top-left corner
    QSize shown;   // beyond the largest that fits, as stored
    QPoint placed;
};

const SizeCase SizeCases[] = {
    {"ExactlyFits", Sizing::Resizable, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
    {"FitsPastTheBottomRightCorner", Sizing::Resizable, {-300, -300}, {400, 380}, {-300, -300}, {400, 380}},
    {"OnePixelTooWide", Sizing::Resizable, {1, 0}, {0, 0}, {0, 0}, {0, 0}},
    {"TooWide", Sizing::Resizable, {1200, -200}, {40, 30}, {0, -200}, {0, 30}},
    {"TooTall", Sizing::Resizable, {-200, 1200}, {40, 30}, {-200, 0}, {40, 0}},
    {"TooLarge", Sizing::Resizable, {1200, 1200}, {40, 40}, {0, 0}, {0, 0}},
    {"TooLargeFarRight", Sizing::Resizable, {1200, 1200}, {50000, 40}, {0, 0}, {0, 0}},
    {"TooWideFarBelow", Sizing::Resizable, {1200, -200}, {40, 50000}, {0, -200}, {0, 200}},
    {"TooWideTitleBarAboveTheScreen", Sizing::Resizable, {1200, -200}, {40, -60}, {0, -200}, {0, 0}},
    {"TooWideNoNarrowerThanItsSmallest", Sizing::SmallestWiderThanTheScreen, {1200, -200}, {40, 30}, {100, -200},
     {0, 30}},
    // A window of fixed size keeps it: only its title bar must show.
    {"FixedTooLarge", Sizing::Fixed, {100, 100}, {40, 30}, {100, 100}, {40, 30}},
    {"FixedTooLargeTitleBarAboveTheScreen", Sizing::Fixed, {100, 100}, {40, -60}, {100, 100}, {0, 0}},
};

class WindowSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(WindowSizeTest, StoredSizeFitsTheScreen)
{
    const SizeCase& c = GetParam();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget probe;  // framed as the window will be
    probe.winId();
    const QSize room = area.size().shrunkBy(rt::frameMargins(probe));
    QWidget window;
    if (c.sizing == Sizing::Fixed)
        window.setFixedSize(room + c.stored);
    if (c.sizing == Sizing::SmallestWiderThanTheScreen)
        window.setMinimumSize(room.width() + 100, 50);
    window.resize(room + c.stored);

    rt::moveFrame(window, area.topLeft() + c.place);

    EXPECT_EQ(window.size(), room + c.shown);
    EXPECT_EQ(window.pos(), area.topLeft() + c.placed);
    // The desktop is asked for that size with the place, not for the stored one: told when it
    // shows, the place would become the inside's.
    ASSERT_NE(window.windowHandle(), nullptr);
    EXPECT_EQ(window.windowHandle()->size(), room + c.shown);
    // It shows so, at the place given.
    window.show();
    EXPECT_EQ(window.size(), room + c.shown);
    EXPECT_EQ(window.frameGeometry().topLeft(), area.topLeft() + c.placed);
}

INSTANTIATE_TEST_SUITE_P(Table, WindowSizeTest, ::testing::ValuesIn(SizeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// At start-up no framed window shows yet to tell how far a frame reaches: a window stored as
// large as the screen or larger is still fitted to the frame the desktop draws, its sides and
// bottom edge with its title bar, so the whole frame and the title bar's buttons show. The
// offscreen platform knows a frame as soon as the native window is made; run on X11 under a
// window manager (QT_QPA_PLATFORM=xcb), the frame is only drawn once the window shows.
TEST(WindowSize, AWindowOpenedBeforeAnyFrameShowsFitsWithItsWholeFrame)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const struct {
        const char* name;
        QSize stored;
        QPoint place;  // from the area's top-left corner
    } cases[] = {
        {"as large as the screen's area, a little right", area.size(), {20, 0}},
        {"larger than the screen", area.size() * 2, {40, 30}},
        {"wider than the screen", {area.width() + 300, area.height() / 2}, {40, 30}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QWidget* other : QApplication::topLevelWidgets())
            ASSERT_FALSE(other->isVisible()) << "a framed window shows";
        QWidget window;
        window.resize(c.stored);

        rt::moveFrame(window, area.topLeft() + c.place);
        window.show();
        // A window manager frames and places the window a moment after it shows, in more than one
        // step (the offscreen platform at once): its last word is waited for, a while at the most.
        QDeadlineTimer framing(10000);
        while ((window.frameGeometry() == window.geometry() || !area.contains(window.frameGeometry()))
               && !framing.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);

        const QRect frame = window.frameGeometry();
        ASSERT_NE(frame, window.geometry()) << "the desktop frames it";
        EXPECT_TRUE(area.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                          << frame.height();
        EXPECT_EQ(frame.width(), area.width());  // every stored width is too wide with its frame
        if (c.stored.height() >= area.height()) {
            EXPECT_EQ(frame.height(), area.height());
        } else {
            EXPECT_EQ(window.height(), c.stored.height());
        }
    }
}

}  // namespace
