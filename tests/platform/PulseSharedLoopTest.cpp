// Every pulse sink of a process shares one sound-server main loop, made by the first sink that
// opens and freed when the last one closes. A player lets go of its old pipeline on a thread of
// its own while the window sets the new one's level: that level must never meet the loop being
// freed (the process aborted in the sound-server library).

#include "platform/GstAudioSink.h"
#include "support/MediaFixtures.h"
#include "support/PulseServer.h"

#include <QTemporaryDir>
#include <atomic>
#include <gst/gst.h>
#include <gtest/gtest.h>
#include <thread>

using platform::AudioVolume;
using platform::makeAudioSink;
using namespace testing_support;

namespace {

GstElement* owned(GstElement* element)
{
    return element ? GST_ELEMENT(gst_object_ref_sink(element)) : nullptr;
}

// The old song's sink, the only pulse sink open, closes on one thread while levels are set on
// the new song's sink, not open yet, on another, round after round.
TEST(PulseSharedLoopTest, LevelsSetWhileTheLastPulseSinkClosesElsewhere)
{
    if (const QString missing = PulseServer::missingTools(); !missing.isEmpty())
        GTEST_SKIP() << qPrintable(missing);
    warmGStreamer();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    PulseServer server(dir.path());
    const QString failure = server.waitReady();
    ASSERT_TRUE(failure.isEmpty()) << qPrintable(failure);

    GstElement* volume = owned(gst_element_factory_make("volume", nullptr));
    ASSERT_TRUE(volume);
    constexpr int Rounds = 300;
    for (int round = 0; round < Rounds; ++round) {
        GstElement* previous = owned(makeAudioSink(QStringLiteral("pulse"), true));
        GstElement* next = owned(makeAudioSink(QStringLiteral("pulse"), true));
        ASSERT_TRUE(previous && next);
        ASSERT_EQ(gst_element_set_state(previous, GST_STATE_READY), GST_STATE_CHANGE_SUCCESS) << "round " << round;
        const std::shared_ptr<AudioVolume> level = AudioVolume::follow(volume, next);
        std::atomic<bool> closed = false;
        std::thread closer([&] {
            gst_element_set_state(previous, GST_STATE_NULL);
            closed = true;
        });
        for (int i = 0; !closed; ++i)
            level->set(i % 2 ? 0.5 : 0.25);
        closer.join();
        gst_object_unref(next);
        gst_object_unref(previous);
    }
    gst_object_unref(volume);
}

}  // namespace
