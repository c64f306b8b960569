#pragma once
// A resume as the players do it (the paused file loaded again, played, and put at the paused
// second right after), heard at the sink: the song goes on from that second, not from its start.
// Needs a HeardAudioSink the player's sink is picked from.

#include "platform/GstMediaControl.h"
#include "support/HeardAudioSink.h"
#include "support/MediaFixtures.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace testing_support {

// A real-time control whose sink is the HeardAudioSink's kind.
inline std::unique_ptr<platform::MediaControl> makeHeardControl()
{
    platform::GstMediaControl::Options options;
    options.audioSink = QStringLiteral("auto");  // picks the counted sink
    return std::make_unique<platform::GstMediaControl>(options);
}

// Runs `resume` on a paused player and checks that the first sound its pipeline plays begins at
// `second` and that the position never falls below it while the song moves on past it.
inline void expectResumesFrom(platform::MediaControl& player, int second, const std::function<void()>& resume)
{
    HeardAudioSink::reset();
    resume();
    double lowest = second;
    const bool movedOn = waitUntil(
        [&] {
            const double at = player.currentPosition();
            lowest = std::min(lowest, at);
            return HeardAudioSink::heard().firstAt && at > second + 0.5;
        },
        EngineHangMs);
    ASSERT_TRUE(movedOn) << "at " << player.currentPosition() << " s, "
                         << (HeardAudioSink::heard().firstAt ? "sound heard" : "no sound heard");
    EXPECT_EQ(player.playState(), platform::MediaControl::Playing);
    EXPECT_NEAR(*HeardAudioSink::heard().firstAt, second, 0.1) << "the first sound after resuming, paused at "
                                                               << second << " s";
    EXPECT_GE(lowest, second);
}

}  // namespace testing_support
