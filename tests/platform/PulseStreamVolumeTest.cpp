// The player's level as a real sound server holds it for each stream the player opens. The
// server is the test's own (its own folder, one null sink, no stream restore), so a stream that
// is not given the level plays at the server's 100%.

#include "platform/GstMediaControl.h"
#include "support/MediaFixtures.h"
#include "support/PulseServer.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

using platform::GstMediaControl;
using platform::MediaControl;
using namespace testing_support;

namespace {

class PulseStreamVolumeTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        if (const QString missing = PulseServer::missingTools(); !missing.isEmpty())
            GTEST_SKIP() << qPrintable(missing);
        warmGStreamer();
        ASSERT_TRUE(dir_.isValid());
    }
    QTemporaryDir dir_;
};

// Each transport step opens a new stream on the server, and so does a new format within a song;
// each plays at the level shown, which was set once before the first.
TEST_P(PulseStreamVolumeTest, EveryNewStreamPlaysAtTheLevel)
{
    PulseServer server(dir_.path());
    const QString failure = server.waitReady();
    ASSERT_TRUE(failure.isEmpty()) << qPrintable(failure);
    const QString first = dir_.filePath(QStringLiteral("first.wav"));
    const QString second = dir_.filePath(QStringLiteral("second.wav"));
    ASSERT_TRUE(writeWavFile(first, 3.0) && writeWavFile(second, 3.0));
    // Two songs joined in one file, of two sample rates: the sink opens a stream for each.
    const QString joined = dir_.filePath(QStringLiteral("joined.mp3"));
    const QString at44 = dir_.filePath(QStringLiteral("44.mp3")), at48 = dir_.filePath(QStringLiteral("48.mp3"));
    ASSERT_TRUE(encodeMp3(at44, 1.5, false) && encodeMp3(at48, 1.5, false, Mp3Bitrate::Constant, 48000));
    {
        QFile a(at44), b(at48), out(joined);
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly));
        ASSERT_TRUE(out.write(a.readAll() + b.readAll()) > 0);
    }

    GstMediaControl::Options options;
    options.audioSink = QLatin1String(GetParam());
    GstMediaControl control(options);
    bool ended = false;
    QObject::connect(&control, &MediaControl::endOfMedia, &control, [&ended](int) { ended = true; });
    constexpr int Level = -2000;
    control.setVolume(Level);

    // What each step does before Play; false when it could not.
    const struct {
        const char* name;
        std::function<bool()> act;
    } steps[] = {
        {"first play", [&] { return control.setFileName(first); }},
        {"stop, then play", [&] {
             control.stop();
             return true;
         }},
        {"next song", [&] { return control.setFileName(second); }},
        {"previous song", [&] { return control.setFileName(first); }},
        {"next song after the end",
         [&] {
             ended = false;
             control.setCurrentPosition(2.5);
             return waitUntil([&] { return ended; }, EngineHangMs) && control.setFileName(second);
         }},
        {"a song in two formats", [&] { return control.setFileName(joined); }},
        {"its second format", [] { return true; }},
    };
    int lastStream = -1;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        ASSERT_TRUE(step.act());
        control.play();
        std::optional<PulseServer::Stream> stream;
        ASSERT_TRUE(waitUntil([&] { return (stream = server.playingAfter(lastStream)).has_value(); }, EngineHangMs))
            << "no new stream played";
        EXPECT_NEAR(stream->linear, GstMediaControl::linearVolume(Level), 0.002);
        lastStream = stream->index;
    }
}

INSTANTIATE_TEST_SUITE_P(Sinks, PulseStreamVolumeTest, ::testing::Values("pulse", "auto"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
