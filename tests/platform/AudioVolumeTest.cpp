// Where the player's volume is applied: the sink's stream volume when the sink that plays has
// one, else our volume element; never both, never neither.

#include "platform/DeferredMediaControl.h"
#include "platform/GstAudioSink.h"
#include "platform/GstInit.h"
#include "platform/GstMediaControl.h"
#include "support/HeardAudioSink.h"
#include "support/MediaFixtures.h"

#include <QTemporaryDir>
#include <gst/gst.h>
#include <gtest/gtest.h>

using platform::AudioVolume;
using platform::DeferredMediaControl;
using platform::GstMediaControl;
using platform::MediaControl;
using namespace testing_support;

namespace {

double propertyOf(GstElement* element, const char* name)
{
    double value = -1;
    g_object_get(element, name, &value, nullptr);
    return value;
}

// A sink named directly (as "pulse" names pulsesink): chosen by what it is, before it starts.
TEST(AudioVolumeTest, TheSinkCarriesTheLevelOnlyWithAStreamVolume)
{
    ASSERT_TRUE(platform::ensureGstInitialized());
    const struct {
        const char* name;
        GstElement* (*make)();
        bool sinkCarries;
    } cases[] = {
        {"stream volume", [] { return HeardAudioSink::make(HeardAudioSink::WithStreamVolume); }, true},
        {"none", [] { return HeardAudioSink::make(HeardAudioSink::Plain); }, false},
        {"fakesink", [] { return gst_element_factory_make("fakesink", nullptr); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GstElement* element = gst_element_factory_make("volume", nullptr);
        GstElement* sink = c.make();
        ASSERT_TRUE(element && sink);
        gst_object_ref_sink(element);
        gst_object_ref_sink(sink);
        auto volume = AudioVolume::follow(element, sink);
        for (double level : {0.1, 0.0, 0.5}) {
            volume->set(level);
            // The element keeps a float.
            EXPECT_NEAR(propertyOf(element, "volume"), c.sinkCarries ? 1.0 : level, 1e-6) << level;
            if (c.sinkCarries) {
                EXPECT_DOUBLE_EQ(propertyOf(sink, "volume"), level) << level;
            }
        }
        volume.reset();
        gst_object_unref(sink);
        gst_object_unref(element);
    }
}

class HeardLevelTest : public ::testing::TestWithParam<HeardAudioSink::Kind> {
protected:
    void SetUp() override
    {
        warmGStreamer();
        ASSERT_TRUE(dir_.isValid());
    }
    QTemporaryDir dir_;
};

// The player as the program makes it, with autoaudiosink: its real sink appears only as it
// starts, and goes again when the player unloads. Whatever the order of volume, file and play,
// the sound is heard at the level from its first buffer, and reaches the sink untouched when
// the sink's stream volume carries the level.
TEST_P(HeardLevelTest, EveryOrderEndsWithTheLevelHeardOnce)
{
    const bool streamCarries = GetParam() == HeardAudioSink::WithStreamVolume;
    HeardAudioSink sinks(GetParam());
    const QString song = dir_.filePath(QStringLiteral("song.wav"));
    const QString other = dir_.filePath(QStringLiteral("other.wav"));
    ASSERT_TRUE(writeWavFile(song, 3.0) && writeWavFile(other, 3.0));
    DeferredMediaControl control([] {
        GstMediaControl::Options options;
        options.audioSink = QStringLiteral("auto");
        return std::make_unique<GstMediaControl>(options);
    });

    constexpr int Quiet = -2000, Middle = -1000;
    const auto expectHeardAt = [&](int hundredthsDb, const char* step) {
        const double level = GstMediaControl::linearVolume(hundredthsDb);
        ASSERT_TRUE(waitUntil([] { return HeardAudioSink::heard().buffers >= 4; }, EngineHangMs)) << step;
        const HeardAudioSink::Heard heard = HeardAudioSink::heard();
        EXPECT_NEAR(heard.loudestHeard, ToneLevel * level, ToneLevel * level * 0.03) << step;
        const double arrived = streamCarries ? ToneLevel : ToneLevel * level;
        EXPECT_NEAR(heard.loudestArrived, arrived, arrived * 0.03) << step;
    };
    const auto playFromStart = [&](int hundredthsDb, const char* step) {
        HeardAudioSink::reset();
        control.play();
        expectHeardAt(hundredthsDb, step);
    };

    control.setVolume(Quiet);
    ASSERT_TRUE(control.setFileName(song));
    playFromStart(Quiet, "set before the first file");

    control.setVolume(Middle);
    const double middle = ToneLevel * GstMediaControl::linearVolume(Middle);
    ASSERT_TRUE(waitUntil([&] { return std::abs(HeardAudioSink::heard().lastHeard - middle) < middle * 0.03; },
                          EngineHangMs));
    HeardAudioSink::reset();
    expectHeardAt(Middle, "changed while playing");

    control.stop();
    control.setVolume(Quiet);
    playFromStart(Quiet, "set while stopped");

    ASSERT_TRUE(control.setFileName(other));
    control.setVolume(Middle);
    playFromStart(Middle, "set after a new file");

    control.unload();
    control.setVolume(Quiet);
    ASSERT_TRUE(control.setFileName(song));
    playFromStart(Quiet, "set after unloading");

    // The video window's player builds its pipeline again with the picture.
    control.stop();
    control.setVolume(Middle);
    ASSERT_NE(control.videoWidget(), nullptr);
    playFromStart(Middle, "set before asking for the picture");
}

INSTANTIATE_TEST_SUITE_P(Sinks, HeardLevelTest,
                         ::testing::Values(HeardAudioSink::Plain, HeardAudioSink::WithStreamVolume),
                         [](const ::testing::TestParamInfo<HeardAudioSink::Kind>& info) {
                             return std::string(info.param == HeardAudioSink::Plain ? "WithoutStreamVolume"
                                                                                    : "WithStreamVolume");
                         });

}  // namespace
