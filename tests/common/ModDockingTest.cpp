/*
 * Registered windows snap their outer frame to the screen's work area, or beside another visible
 * top-level window, when SettleWindow runs after a move or resize. SettlePending tells whether a
 * move left a settle to do; the snap a settle makes starts no new one. CollectDockTargets lists
 * the work area first, then the frames of the other visible windows, registered or not. The
 * registry keeps one entry per window in docking order and drops windows that are undocked or
 * destroyed.
 */
#include "common/modDocking.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Two shown top-level windows: `left` placed well inside the screen, `mover` free to drag.
class ModDocking : public ::testing::Test {
protected:
    // Both windows are shown and then docked, so every test starts with two registered windows.
    void SetUp() override
    {
        left = makeWindow(QRect(100, 100, 200, 150));
        mover = makeWindow(QRect(450, 300, 180, 120));
        modDocking::DockWindow(*left);
        modDocking::DockWindow(*mover);
    }

    static std::unique_ptr<QWidget> makeWindow(const QRect& geometry)
    {
        auto w = std::make_unique<QWidget>();
        w->setGeometry(geometry);
        w->show();
        return w;
    }

    // Where the user let go of the window (its outer top-left corner).
    void dropAt(QWidget& w, int x, int y)
    {
        w.move(x, y);
        // The assert confirms the frame landed exactly where asked, since every expected snap
        // position is counted from this point.
        ASSERT_EQ(w.frameGeometry().topLeft(), QPoint(x, y));
    }

    std::unique_ptr<QWidget> left;
    std::unique_ptr<QWidget> mover;
};

TEST_F(ModDocking, AMoveNearAnotherWindowSnapsBesideItWhenItSettles)
{
    const QRect target = left->frameGeometry();
    const QSize size = mover->frameGeometry().size();
    // Dropped 10 pixels right of the left window's right edge, mover should end flush against that
    // edge at the same height and size.
    dropAt(*mover, target.right() + 1 + 10, target.top() + 60);
    EXPECT_TRUE(modDocking::SettlePending(*mover));

    modDocking::SettleWindow(*mover);

    EXPECT_EQ(mover->frameGeometry(), QRect(QPoint(target.right() + 1, target.top() + 60), size));
    EXPECT_FALSE(modDocking::SettlePending(*mover));  // its own snap starts no new settle
}

TEST_F(ModDocking, AMoveNearTheWorkAreaSnapsToItsEdge)
{
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    // 14 pixels in from the work area's left edge is near enough to snap; only x changes.
    dropAt(*mover, work.left() + 14, work.top() + 400);
    modDocking::SettleWindow(*mover);
    EXPECT_EQ(mover->frameGeometry().topLeft(), QPoint(work.left(), work.top() + 400));
}

TEST_F(ModDocking, AResizeSnapsOnlyTheDraggedEdge)
{
    // Beside the left window's right edge, then widened to 6 pixels short of the screen's edge.
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    dropAt(*mover, left->frameGeometry().right() + 1, 300);
    modDocking::SettleWindow(*mover);
    const QRect before = mover->frameGeometry();

    // The width grows until the right edge is 6 pixels short of the work area's right edge, and
    // the height grows by 5. The settle moves only the right edge, keeping the top-left corner and
    // the new height.
    mover->resize(mover->width() + (work.right() - 6 - before.right()), mover->height() + 5);
    modDocking::SettleWindow(*mover);

    const QRect after = mover->frameGeometry();
    EXPECT_EQ(after.topLeft(), before.topLeft());
    EXPECT_EQ(after.right(), work.right());
    EXPECT_EQ(after.height(), before.height() + 5);
}

TEST_F(ModDocking, TheSameSnapIsNotForcedTwice)
{
    // A window manager that puts the window back where the user left it wins: no endless tug.
    const int x = left->frameGeometry().right() + 1 + 10;
    dropAt(*mover, x, 160);
    modDocking::SettleWindow(*mover);
    ASSERT_NE(mover->frameGeometry().left(), x);

    // Dropping at the same spot again acts as a window manager putting the window back. The settle
    // then leaves it there instead of snapping again.
    dropAt(*mover, x, 160);
    modDocking::SettleWindow(*mover);
    EXPECT_EQ(mover->frameGeometry().left(), x);

    // A later move snaps again.
    dropAt(*mover, x + 1, 170);
    modDocking::SettleWindow(*mover);
    EXPECT_EQ(mover->frameGeometry().left(), left->frameGeometry().right() + 1);
}

TEST_F(ModDocking, OtherVisibleWindowsAreTargetsRegisteredOrNot)
{
    QWidget unregistered;
    unregistered.setGeometry(500, 100, 100, 80);
    unregistered.show();
    QWidget hidden;
    hidden.setGeometry(50, 400, 100, 80);
    hidden.show();
    hidden.hide();

    const auto targets = modDocking::CollectDockTargets(mover.get());
    const auto rect = [](const QRect& r) {
        // SnapRect takes exclusive right and bottom values (x + width), unlike QRect::right(),
        // which is one less.
        return snapping::SnapRect{r.x(), r.y(), r.x() + r.width(), r.y() + r.height()};
    };
    // Expected order: the work area, then left (registered), then the unregistered window. The
    // hidden window and mover itself are left out.
    ASSERT_EQ(targets.size(), 3u);
    EXPECT_EQ(targets[0], rect(QGuiApplication::primaryScreen()->availableGeometry()));
    EXPECT_EQ(targets[1], rect(left->frameGeometry()));
    EXPECT_EQ(targets[2], rect(unregistered.frameGeometry()));
}

TEST_F(ModDocking, ADestroyedWindowLeavesTheTable)
{
    auto third = makeWindow(QRect(50, 400, 100, 80));
    modDocking::DockWindow(*third);
    mover->move(400, 400);  // a settle pending while it goes
    ASSERT_TRUE(modDocking::SettlePending(*mover));

    // Destroying mover while its settle is pending must remove it from the registry and drop its
    // hook, leaving two of each.
    mover.reset();

    EXPECT_EQ(modDocking::DockedWindows(), (QList<QWidget*>{left.get(), third.get()}));
    EXPECT_EQ(modDocking::HookCount(), 2);
    EXPECT_EQ(modDocking::CollectDockTargets(left.get()).size(), 2u);  // the work area and `third`
}

TEST_F(ModDocking, RegistrationKeepsOneEntryPerWindowInOrder)
{
    auto third = makeWindow(QRect(50, 400, 100, 80));
    modDocking::DockWindow(*third);
    // Docking left a second time keeps its first place and adds no entry.
    modDocking::DockWindow(*left);
    EXPECT_EQ(modDocking::DockedWindows(), (QList<QWidget*>{left.get(), mover.get(), third.get()}));

    QWidget never;
    // Undocking a window that was never docked changes nothing.
    modDocking::UndockWindow(never);
    modDocking::UndockWindow(*mover);
    EXPECT_EQ(modDocking::DockedWindows(), (QList<QWidget*>{left.get(), third.get()}));
}

TEST_F(ModDocking, UndockingStopsSnapping)
{
    modDocking::UndockWindow(*mover);
    const int x = left->frameGeometry().right() + 1 + 10;
    dropAt(*mover, x, 160);
    // Once undocked, a move no longer marks a settle, and SettleWindow leaves the window where it
    // was dropped.
    EXPECT_FALSE(modDocking::SettlePending(*mover));

    modDocking::SettleWindow(*mover);
    EXPECT_EQ(mover->frameGeometry().topLeft(), QPoint(x, 160));
}

}  // namespace
