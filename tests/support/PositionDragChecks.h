#pragma once
// A position drag held while the play it began on ends, in a player window: from then on the drag
// moves no song. While the button is still held the slider and the time labels follow what plays
// (paused: the pause second, as a pause shows it); the release seeks nothing; a drag begun afresh
// seeks as ever. The windows share these checks.

#include "common/controls/US_wScrollbar.h"
#include "common/modCodingPlatform.h"
#include "support/FakeMediaControl.h"
#include "support/SliderHand.h"

#include <QLabel>
#include <functional>
#include <gtest/gtest.h>
#include <span>

namespace testing_support {

// How the play ends under the drag, and what plays afterwards.
struct PlayEndingUnderADrag {
    const char* name;
    int rows;  // in the window's list; the first one, 6 seconds long, plays as the drag begins
    std::function<void()> meanwhile;
    const char* plays;  // the path playing (or paused) afterwards; empty: nothing
    int length;         // its seconds
};

// A player window showing the time elapsed.
struct PositionDragWindow {
    US_wScrollbar* slider;
    QLabel* length;
    QLabel* position;
    const bool* scanning;  // the window's Is_Scanning
    FakeMediaControl* player;
    std::function<void()> tick;                 // the timer that mirrors the player
    std::function<void(int rows)> playFirstOf;  // that many rows in the list, the first one started
    std::function<void()> stop;
};

inline void checkDragsOutlivingTheirPlay(const PositionDragWindow& w, std::span<const PlayEndingUnderADrag> cases)
{
    FakeMediaControl& player = *w.player;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        w.playFirstOf(c.rows);
        player.advance(5.5);
        w.tick();
        SliderHand hand(w.slider);
        hand.pressThumb();
        hand.moveBy(-100);
        ASSERT_TRUE(*w.scanning);
        ASSERT_LT(w.slider->Value(), 6);

        c.meanwhile();
        ASSERT_EQ(player.fileName(), QString::fromLatin1(c.plays));
        player.advance(3);
        w.tick();
        hand.moveBy(-5);  // the button is still held
        const bool paused = player.playState() == platform::MediaControl::Paused;
        if (paused) {
            // The second of the pause (5.5 to the nearest even), with no trace of the drag's preview.
            EXPECT_EQ(w.slider->Value(), 6);
            EXPECT_EQ(w.position->text(), "00:06");
        } else if (*c.plays) {
            EXPECT_EQ(w.slider->Value(), 3);
            EXPECT_EQ(w.slider->Max(), c.length);
            EXPECT_EQ(w.length->text(), modCodingPlatform::Format_Play_Time(c.length));
            EXPECT_EQ(w.position->text(), "00:03");
        } else {
            EXPECT_EQ(w.slider->Value(), 0);
            EXPECT_FALSE(w.slider->BarVisible());
        }
        player.calls.clear();
        hand.release();
        EXPECT_EQ(player.calls, QStringList());
        EXPECT_FALSE(*w.scanning);
        EXPECT_FALSE(w.slider->IsDraggingBar());

        if (*c.plays && !paused) {
            SliderHand fresh(w.slider);
            fresh.pressThumb();
            fresh.moveBy(30);
            const int chosen = w.slider->Value();
            EXPECT_GT(chosen, 3);
            fresh.release();
            EXPECT_EQ(player.calls, QStringList{QStringLiteral("setCurrentPosition %1").arg(chosen)});
        }
        w.stop();
    }
}

}  // namespace testing_support
