#pragma once
// A resume as the players do it (the paused file loaded again, played, and put at the paused
// second right after). Heard at the sink, the song goes on from that second, not from its start
// (needs a HeardAudioSink the player's sink is picked from); seen in the window, its time label
// shows no time left while the song's length is not known yet.

#include "common/modCodingPlatform.h"
#include "platform/GstMediaControl.h"
#include "support/HeardAudioSink.h"
#include "support/MediaFixtures.h"

#include <QLabel>
#include <QTime>
#include <algorithm>
#include <cmath>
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

// Runs `resume` on a player paused at `pausedAt` in remaining-time mode while the look at its
// `file` waits in a read, as on a disk that stopped answering, so the song's length is not known.
// The window's `tick` shows the paused second elapsed, not a time left counted from nothing; once
// the read returns and the length is known, the time left.
inline void expectTimeLeftOnlyOnceTheLengthIsKnown(const platform::MediaControl& player, const QString& file,
                                                   int pausedAt, const QLabel& label,
                                                   const std::function<void()>& resume,
                                                   const std::function<void()>& tick)
{
    StuckReader::holdReads(file);
    resume();
    ASSERT_TRUE(waitUntil([] { return StuckReader::readsWaiting() == 1; }, EngineHangMs));
    ASSERT_EQ(player.duration(), 0.0);
    tick();
    EXPECT_EQ(label.text().toStdString(), modCodingPlatform::Format_Play_Time(pausedAt).toStdString());
    StuckReader::release();
    ASSERT_TRUE(waitUntil([&] { return player.duration() > 0; }, EngineHangMs));
    const double before = player.currentPosition();
    tick();
    const double after = player.currentPosition();
    const QTime shown = QTime::fromString(label.text(), QStringLiteral("mm:ss"));
    ASSERT_TRUE(shown.isValid()) << label.text().toStdString();
    const int left = shown.minute() * 60 + shown.second();
    EXPECT_GE(left, std::floor(player.duration() - after)) << label.text().toStdString();
    EXPECT_LE(left, std::ceil(player.duration() - before)) << label.text().toStdString();
}

}  // namespace testing_support
