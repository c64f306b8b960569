// The real engine into a fake sink, on clips made by the tests.

#include "platform/GstMediaControl.h"
#include "platform/GstAudioSink.h"
#include "platform/GstInit.h"
#include "platform/GstLetGo.h"
#include "platform/VideoWidget.h"
#include "support/Fixtures.h"
#include "support/HeardAudioSink.h"
#include "support/MediaFixtures.h"
#include "support/ResumeChecks.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <gst/gst.h>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <thread>

using platform::GstMediaControl;
using platform::MediaControl;
using namespace testing_support;

namespace {

class GstMediaControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        useFakeAudioSinkUnlessSet();
        warmGStreamer();
        ASSERT_TRUE(dir_.isValid());
    }

    QString path(const QString& name) const { return dir_.filePath(name); }

    // Real time unless a test only needs the end.
    static std::unique_ptr<GstMediaControl> makeControl(bool realTime = true)
    {
        GstMediaControl::Options options;
        options.realTime = realTime;
        return std::make_unique<GstMediaControl>(options);
    }

    QString wav(double seconds)
    {
        const QString p = path(QStringLiteral("tone%1.wav").arg(seconds));
        EXPECT_TRUE(writeWavFile(p, seconds));
        return p;
    }

private:
    QTemporaryDir dir_;
};

// Plays `song` until its disk stops answering in mid-play: the sound up to the held read (a
// second in for the tests' 16000-byte-a-second tones) has gone out.
bool playUntilItsDiskStops(MediaControl& control, const QString& song)
{
    StuckDisk::holdReads(song, 16000);
    if (!control.setFileName(song))
        return false;
    control.play();
    return waitUntil([&] { return StuckDisk::readsWaiting() == 1 && control.currentPosition() > 0.5; },
                     EngineHangMs);
}

// Struct so the counter survives the control; connected by the tests.
struct EndCounter {
    int count = 0;
    void attach(MediaControl& control)
    {
        QObject::connect(&control, &MediaControl::endOfMedia, &control, [this](int) { ++count; });
    }
};

TEST_F(GstMediaControlTest, ConvertsVolumeAndBalanceClamped)
{
    const struct {
        int hundredthsDb;
        double linear;
    } volumes[] = {{0, 1.0},          {-6000, 0.0}, {-5940, 0.0010715193}, {-3000, 0.0316227766},
                   {-2000, 0.1},      {500, 1.0},   {-9000, 0.0}};
    for (const auto& v : volumes)
        EXPECT_NEAR(GstMediaControl::linearVolume(v.hundredthsDb), v.linear, 1e-9) << v.hundredthsDb;

    const struct {
        int balance;
        double panorama;
    } balances[] = {{-5000, -1.0}, {0, 0.0}, {5000, 1.0}, {2500, 0.5}, {-100, -0.02}, {9000, 1.0}, {-9000, -1.0}};
    for (const auto& b : balances)
        EXPECT_DOUBLE_EQ(GstMediaControl::panorama(b.balance), b.panorama) << b.balance;
}

TEST_F(GstMediaControlTest, PicksTheAudioSinkFromItsSetting)
{
    const struct {
        const char* setting;
        const char* element;
    } cases[] = {{"", "autoaudiosink"},     {"auto", "autoaudiosink"}, {"fake", "fakesink"},
                 {"fakesink", "fakesink"},  {"Pulse", "pulsesink"},    {"alsa", "alsasink"},
                 {"alsasink", "alsasink"},  {"jackaudiosink", "autoaudiosink"}, {"filesink", "autoaudiosink"}};
    for (const auto& c : cases)
        EXPECT_EQ(GstMediaControl::audioSinkElement(QString::fromLatin1(c.setting)), QLatin1String(c.element))
            << c.setting;
}

// The decoded sound is gathered into larger buffers on its way to the sink; none of it is lost,
// not even the short rest at the end of a song.
TEST_F(GstMediaControlTest, GathersTheDecodedSoundWithoutLosingAny)
{
    ASSERT_TRUE(platform::ensureGstInitialized());
    constexpr int FrameSamples = 1152;  // one MPEG audio frame
    constexpr int Frames = 20;
    GstElement* pipeline = gst_pipeline_new(nullptr);
    GstElement* source = gst_element_factory_make("audiotestsrc", nullptr);
    GstElement* format = gst_element_factory_make("capsfilter", nullptr);
    GstElement* gather = platform::makeAudioGatherer();
    GstElement* sink = gst_element_factory_make("fakesink", nullptr);
    ASSERT_TRUE(pipeline && source && format && gather && sink);
    g_object_set(source, "samplesperbuffer", FrameSamples, "num-buffers", Frames, nullptr);
    GstCaps* caps = gst_caps_from_string("audio/x-raw,format=S16LE,rate=44100,channels=2,layout=interleaved");
    g_object_set(format, "caps", caps, nullptr);
    gst_caps_unref(caps);
    g_object_set(sink, "sync", FALSE, "signal-handoffs", TRUE, nullptr);
    std::vector<gsize> sizes;
    g_signal_connect(sink, "handoff", G_CALLBACK(+[](GstElement*, GstBuffer* buffer, GstPad*, gpointer data) {
                         static_cast<std::vector<gsize>*>(data)->push_back(gst_buffer_get_size(buffer) / 4);
                     }),
                     &sizes);
    gst_bin_add_many(GST_BIN(pipeline), source, format, gather, sink, nullptr);
    ASSERT_TRUE(gst_element_link_many(source, format, gather, sink, nullptr));
    ASSERT_TRUE(runToEnd(pipeline));

    gsize total = 0;
    for (gsize samples : sizes)
        total += samples;
    EXPECT_EQ(total, gsize(Frames * FrameSamples));
    ASSERT_GE(sizes.size(), 2u);
    for (std::size_t i = 0; i + 1 < sizes.size(); ++i)
        EXPECT_GT(sizes[i], gsize(FrameSamples)) << "buffer " << i << " is no larger than a frame";
}

// Empty buffers carry no sound and are not kept: a demuxer that sends nothing else for as long as
// it is let run would otherwise fill the memory with them.
TEST_F(GstMediaControlTest, TheGathererKeepsNoEmptyBuffer)
{
    ASSERT_TRUE(platform::ensureGstInitialized());
    GstElement* pipeline = gst_pipeline_new(nullptr);
    GstElement* gather = platform::makeAudioGatherer();
    GstElement* sink = gst_element_factory_make("fakesink", nullptr);
    ASSERT_TRUE(pipeline && gather && sink);
    g_object_set(sink, "sync", FALSE, "async", FALSE, nullptr);
    gst_bin_add_many(GST_BIN(pipeline), gather, sink, nullptr);
    ASSERT_TRUE(gst_element_link(gather, sink));
    ASSERT_NE(gst_element_set_state(pipeline, GST_STATE_PLAYING), GST_STATE_CHANGE_FAILURE);

    GstPad* feed = gst_pad_new("feed", GST_PAD_SRC);
    GstPad* input = gst_element_get_static_pad(gather, "sink");
    ASSERT_EQ(gst_pad_link(feed, input), GST_PAD_LINK_OK);
    gst_object_unref(input);
    gst_pad_set_active(feed, TRUE);
    gst_pad_push_event(feed, gst_event_new_stream_start("gathered"));
    GstCaps* caps = gst_caps_from_string("audio/x-raw,format=S16LE,rate=8000,channels=1,layout=interleaved");
    gst_pad_push_event(feed, gst_event_new_caps(caps));
    gst_caps_unref(caps);
    GstSegment segment;
    gst_segment_init(&segment, GST_FORMAT_TIME);
    gst_pad_push_event(feed, gst_event_new_segment(&segment));

    // Some sound, less than a gathered buffer holds, then empty buffers at the same time.
    std::atomic<int> alive = 0;
    const auto push = [&](gsize bytes) {
        GstBuffer* buffer = gst_buffer_new_allocate(nullptr, bytes, nullptr);
        gst_buffer_memset(buffer, 0, 0, bytes);
        GST_BUFFER_PTS(buffer) = 0;
        ++alive;
        gst_mini_object_weak_ref(GST_MINI_OBJECT(buffer), +[](gpointer count, GstMiniObject*) {
            --*static_cast<std::atomic<int>*>(count);
        }, &alive);
        return gst_pad_push(feed, buffer);
    };
    ASSERT_EQ(push(200), GST_FLOW_OK);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(push(0), GST_FLOW_OK);
    EXPECT_LE(alive.load(), 1);

    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(feed);
    gst_object_unref(pipeline);
    EXPECT_EQ(alive.load(), 0);
}

TEST_F(GstMediaControlTest, KnowsTheDurationWithoutPlaying)
{
    const QString noXing = path(QStringLiteral("plain.mp3"));
    const QString xing = path(QStringLiteral("xing.mp3"));
    const QString avi = path(QStringLiteral("clip.avi"));
    ASSERT_TRUE(encodeMp3(noXing, 2.0, false));
    ASSERT_TRUE(encodeMp3(xing, 2.0, true));
    ASSERT_TRUE(encodeAvi(avi, 1.0, QSize(160, 120)));
    const struct {
        QString file;
        double seconds;
        double tolerance;  // an encoder adds a few frames of delay and padding
    } cases[] = {{wav(1.5), 1.5, 1e-9}, {noXing, 2.0, 0.1}, {xing, 2.0, 0.1}, {avi, 1.0, 0.001}};

    auto control = makeControl();
    for (const auto& c : cases) {
        ASSERT_TRUE(control->setFileName(c.file)) << qPrintable(c.file);
        EXPECT_EQ(control->fileName(), c.file);
        EXPECT_TRUE(waitUntil([&] { return control->duration() > 0; }, EngineHangMs)) << qPrintable(c.file);
        EXPECT_NEAR(control->duration(), c.seconds, c.tolerance) << qPrintable(c.file);
        EXPECT_EQ(control->playState(), MediaControl::Stopped);
    }
}

TEST_F(GstMediaControlTest, LoadsOnlyExistingLocalFiles)
{
    auto control = makeControl();
    EndCounter ends;
    ends.attach(*control);
    const QString song = wav(0.5);
    int changes = 0;
    QObject::connect(control.get(), &MediaControl::playStateChanged, control.get(), [&] { ++changes; });
    for (const QString& bad : {QStringLiteral("http://example.com/song.mp3"), path(QStringLiteral("missing.mp3")),
                               path(QString()), QString()}) {
        ASSERT_TRUE(control->setFileName(song));
        // Only a path that names nothing is refused at once; the rest once looked at, off this
        // thread: a play asked for meanwhile just stops, and says so.
        const bool named = !bad.isEmpty();
        EXPECT_EQ(control->setFileName(bad), named) << qPrintable(bad);
        changes = 0;
        control->play();
        EXPECT_TRUE(waitUntil([&] { return control->fileName().isEmpty(); }, EngineHangMs)) << qPrintable(bad);
        EXPECT_EQ(control->duration(), 0.0);
        EXPECT_EQ(control->playState(), MediaControl::Stopped);
        EXPECT_EQ(changes, named ? 2 : 0);
        control->play();
        EXPECT_EQ(control->playState(), MediaControl::Stopped);
    }
    processEventsFor(200);
    EXPECT_EQ(ends.count, 0);
}

TEST_F(GstMediaControlTest, PlaysPausesStopsAndUnloads)
{
    auto control = makeControl();
    // Far longer than it plays here: the position moves on within the song, not by its end.
    const QString song = wav(60.0);
    ASSERT_TRUE(control->setFileName(song));
    control->play();
    EXPECT_EQ(control->playState(), MediaControl::Playing);
    ASSERT_TRUE(waitUntil([&] { return control->currentPosition() > 0.2; }, EngineHangMs));

    control->pause();
    EXPECT_EQ(control->playState(), MediaControl::Paused);
    processEventsFor(100);
    const double pausedAt = control->currentPosition();
    processEventsFor(300);
    EXPECT_NEAR(control->currentPosition(), pausedAt, 0.02);

    control->play();
    EXPECT_EQ(control->playState(), MediaControl::Playing);
    ASSERT_TRUE(waitUntil([&] { return control->currentPosition() > pausedAt + 0.2; }, EngineHangMs));
    EXPECT_LT(control->currentPosition(), 30.0);

    // Stopping keeps the position; the caller moves it to the start.
    control->stop();
    EXPECT_EQ(control->playState(), MediaControl::Stopped);
    EXPECT_GT(control->currentPosition(), pausedAt);
    control->setCurrentPosition(0);
    EXPECT_EQ(control->currentPosition(), 0.0);
    control->play();
    ASSERT_TRUE(waitUntil([&] { return control->currentPosition() > 0.1; }, EngineHangMs));
    EXPECT_LT(control->currentPosition(), 1.0);

    control->unload();
    EXPECT_EQ(control->playState(), MediaControl::Stopped);
    EXPECT_TRUE(control->fileName().isEmpty());
    EXPECT_EQ(control->duration(), 0.0);
    control->play();
    EXPECT_EQ(control->playState(), MediaControl::Stopped);
}

TEST_F(GstMediaControlTest, ResumesAtAPositionPutRightAfterPlay)
{
    // The resume order: file name, play, position. An MP3 without a Xing header is the hard case.
    const QString song = path(QStringLiteral("resume.mp3"));
    ASSERT_TRUE(encodeMp3(song, 6.0, false));
    auto control = makeControl();
    EndCounter ends;
    ends.attach(*control);
    ASSERT_TRUE(control->setFileName(song));
    control->play();
    control->setCurrentPosition(2.0);
    EXPECT_EQ(control->currentPosition(), 2.0);
    EXPECT_EQ(control->playState(), MediaControl::Playing);

    // The clip plays on from 2 s to its end: the position moves past 2 s while the clip still
    // plays, not only by reaching its end, and never falls back.
    double lowest = 2.0;
    const auto playsOnPast = [&](double seconds) {
        return waitUntil(
            [&] {
                const double at = control->currentPosition();
                lowest = std::min(lowest, at);
                return at > seconds || ends.count > 0;
            },
            EngineHangMs);
    };
    ASSERT_TRUE(playsOnPast(2.5));
    EXPECT_LT(control->currentPosition(), 5.0);
    ASSERT_TRUE(playsOnPast(std::numeric_limits<double>::infinity()));
    EXPECT_EQ(ends.count, 1);
    EXPECT_GE(lowest, 2.0);
}

// The players resume a paused song by loading it again, playing it and putting it at the paused
// second: the sound goes on from that second, not from the song's start.
TEST_F(GstMediaControlTest, AResumeSoundsFromThePausedSecond)
{
    HeardAudioSink heard(HeardAudioSink::Plain);
    const QString mp3 = path(QStringLiteral("resume.mp3"));
    ASSERT_TRUE(encodeMp3(mp3, 20.0, false));
    for (const QString& song : {wav(60.0), mp3}) {
        SCOPED_TRACE(qPrintable(song));
        const std::unique_ptr<MediaControl> made = makeHeardControl();
        MediaControl& control = *made;
        ASSERT_TRUE(control.setFileName(song));
        control.play();
        ASSERT_TRUE(waitUntil([&] { return control.currentPosition() > 1.3; }, EngineHangMs));
        control.pause();
        const int second = int(std::lround(control.currentPosition()));
        expectResumesFrom(control, second, [&] {
            EXPECT_TRUE(control.setFileName(song));
            control.play();
            control.setCurrentPosition(second);
        });
    }
}

TEST_F(GstMediaControlTest, EndsOncePerClipPlayed)
{
    auto control = makeControl(false);
    EndCounter ends;
    ends.attach(*control);
    const QString song = wav(1.0);
    ASSERT_TRUE(control->setFileName(song));
    for (int round = 1; round <= 2; ++round) {
        control->play();
        ASSERT_TRUE(waitUntil([&] { return ends.count == round; }, EngineHangMs)) << round;
        processEventsFor(200);
        EXPECT_EQ(ends.count, round);
        EXPECT_EQ(control->playState(), MediaControl::Stopped);
        EXPECT_EQ(control->fileName(), song);
    }
}

TEST_F(GstMediaControlTest, NoEndForAClipGivenUpBeforeItsEndArrived)
{
    const QString first = wav(0.3);
    const QString second = wav(0.4);
    enum Action { Replace, Stop, Unload };
    for (Action action : {Replace, Stop, Unload}) {
        auto control = makeControl();
        EndCounter ends;
        ends.attach(*control);
        ASSERT_TRUE(control->setFileName(first));
        control->play();
        ASSERT_TRUE(waitUntil([&] { return control->currentPosition() > 0.05; }, EngineHangMs));
        // The clip ends while the UI thread is busy: its end is on its way but not delivered.
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        switch (action) {
        case Replace:
            ASSERT_TRUE(control->setFileName(second));
            break;
        case Stop:
            control->stop();
            break;
        case Unload:
            control->unload();
            break;
        }
        processEventsFor(200);
        EXPECT_EQ(ends.count, 0) << action;
        if (action == Replace) {
            control->play();
            ASSERT_TRUE(waitUntil([&] { return ends.count > 0; }, EngineHangMs));
            processEventsFor(200);
            EXPECT_EQ(ends.count, 1);
        }
    }
}

TEST_F(GstMediaControlTest, BrokenFileStopsWithoutEnd)
{
    const QString broken = path(QStringLiteral("broken.mp3"));
    ASSERT_TRUE(writeBytes(broken, QByteArray("This is no song at all.\n").repeated(400)));
    auto control = makeControl(false);
    EndCounter ends;
    ends.attach(*control);
    ASSERT_TRUE(control->setFileName(broken));
    control->play();
    ASSERT_TRUE(waitUntil([&] { return control->playState() != MediaControl::Playing; }, EngineHangMs));
    processEventsFor(200);
    EXPECT_EQ(control->playState(), MediaControl::Stopped);
    EXPECT_EQ(ends.count, 0);
}

TEST_F(GstMediaControlTest, DrawsVideoOnlyForThePlayerThatAsks)
{
    const QString clip = path(QStringLiteral("clip.avi"));
    ASSERT_TRUE(encodeAvi(clip, 1.0, QSize(160, 120)));

    // A player that never asks for the picture still plays the clip to its end.
    auto hidden = makeControl(false);
    EndCounter hiddenEnds;
    hiddenEnds.attach(*hidden);
    ASSERT_TRUE(hidden->setFileName(clip));
    hidden->play();
    ASSERT_TRUE(waitUntil([&] { return hiddenEnds.count == 1; }, EngineHangMs));

    auto control = makeControl();
    auto* widget = qobject_cast<platform::VideoWidget*>(control->videoWidget());
    ASSERT_NE(widget, nullptr);
    widget->resize(320, 240);
    widget->show();
    EndCounter ends;
    ends.attach(*control);
    ASSERT_TRUE(control->setFileName(clip));
    control->play();
    ASSERT_TRUE(waitUntil([&] { return !widget->frameSize().isEmpty(); }, EngineHangMs));
    EXPECT_EQ(widget->frameSize(), QSize(160, 120));
    EXPECT_EQ(widget->frameRect(), QRect(0, 0, 320, 240));
    ASSERT_TRUE(waitUntil([&] { return ends.count == 1; }, EngineHangMs));
    // Black once nothing plays.
    EXPECT_TRUE(widget->frameSize().isEmpty());
}

// Frames shown smaller than the clip come at the size they are shown at, shape kept, and follow
// the area as it changes; a larger area gets the clip's own size, for the widget to scale.
TEST_F(GstMediaControlTest, ScalesTheVideoDownToTheAreaItIsShownIn)
{
    const QString clip = path(QStringLiteral("wide.avi"));
    ASSERT_TRUE(encodeAvi(clip, 4.0, QSize(160, 90)));
    auto control = makeControl();
    auto* widget = qobject_cast<platform::VideoWidget*>(control->videoWidget());
    ASSERT_NE(widget, nullptr);
    widget->resize(160, 90);
    widget->show();
    ASSERT_TRUE(control->setFileName(clip));
    control->play();
    const struct {
        const char* name;
        QSize area, frame, shown;
    } cases[] = {
        {"narrower", {64, 100}, {64, 36}, {64, 36}},
        {"lower", {400, 45}, {80, 45}, {80, 45}},
        {"larger, same shape", {240, 135}, {160, 90}, {240, 135}},
        {"smaller, same shape", {96, 54}, {96, 54}, {96, 54}},
        {"taller and wider", {200, 400}, {160, 90}, {200, 112}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        widget->resize(c.area);
        EXPECT_TRUE(waitUntil([&] { return widget->frameSize() == c.frame; }, 3000)) << widget->frameSize().width()
                                                                                   << "x" << widget->frameSize().height();
        EXPECT_EQ(widget->frameRect().size(), c.shown);
    }
    EXPECT_EQ(control->playState(), MediaControl::Playing);
}

TEST_F(GstMediaControlTest, PlaysMidi)
{
    const QString song = path(QStringLiteral("note.mid"));
    ASSERT_TRUE(writeMidiFile(song, 1.0));
    auto control = makeControl(false);
    EndCounter ends;
    ends.attach(*control);
    ASSERT_TRUE(control->setFileName(song));
    EXPECT_TRUE(waitUntil([&] { return control->duration() > 0; }, EngineHangMs));
    EXPECT_NEAR(control->duration(), 1.0, 0.01);
    control->play();
    // The synthesizer loads its sound font first.
    ASSERT_TRUE(waitUntil([&] { return ends.count == 1 || control->playState() != MediaControl::Playing; },
                          EngineHangMs));
    EXPECT_EQ(ends.count, 1);
}

TEST_F(GstMediaControlTest, RefusesFilesKnownToBreakGStreamer)
{
    auto control = makeControl(false);
    EndCounter ends;
    ends.attach(*control);
    QList<BrokenFile> refused = midiFilesGStreamerFailsOn();
    refused += apeTaggedFilesGStreamerAbortsOn();
    refused += id3v2TagRunsGStreamerNests();
    for (const BrokenFile& file : refused) {
        const QString name = path(QStringLiteral("refused.mp3"));
        ASSERT_TRUE(writeBytes(name, file.bytes));
        // GStreamer would spin, or abort this whole process.
        control->setFileName(name);
        control->play();
        EXPECT_TRUE(waitUntil([&] { return control->fileName().isEmpty(); }, EngineHangMs)) << qPrintable(file.name);
        EXPECT_EQ(control->playState(), MediaControl::Stopped) << qPrintable(file.name);
    }
    processEventsFor(100);
    EXPECT_EQ(ends.count, 0);

    // Tags that fit play to the end, and so does a short run of tags.
    QList<BrokenFile> played = apeTaggedFilesThatPlay();
    played += {QStringLiteral("3 ID3v2 tags in a row"), mpegAudioBehindId3v2Tags(3)};
    for (const BrokenFile& file : played) {
        const QString name = path(QStringLiteral("tagged.mp3"));
        ASSERT_TRUE(writeBytes(name, file.bytes));
        ASSERT_TRUE(control->setFileName(name)) << qPrintable(file.name);
        const int before = ends.count;
        control->play();
        EXPECT_TRUE(waitUntil([&] { return ends.count > before; }, EngineHangMs)) << qPrintable(file.name);
    }
}

// A player let go of keeps nothing of its pipeline alive: not the sink, nor the decoders and
// whatever they hold (a sound font of a hundred megabytes for MIDI) for each clip played.
TEST_F(GstMediaControlTest, NothingOfThePipelineOutlivesThePlayer)
{
    HeardAudioSink heard(HeardAudioSink::Plain);
    GstMediaControl::Options options;
    options.audioSink = QStringLiteral("auto");  // picks the counted sink
    options.realTime = false;
    {
        GstMediaControl control(options);
        EndCounter ends;
        ends.attach(control);
        ASSERT_TRUE(control.setFileName(wav(0.5)));
        control.play();
        ASSERT_TRUE(waitUntil([] { return HeardAudioSink::heard().buffers > 0; }, EngineHangMs));
        EXPECT_EQ(HeardAudioSink::alive(), 1);
        ASSERT_TRUE(waitUntil([&] { return ends.count == 1; }, EngineHangMs));
    }
    GstMediaControl::waitForPipelinesLetGo();
    EXPECT_EQ(HeardAudioSink::alive(), 0);
}

// The checks run on a clock of the test's, ahead of the real one.
struct CheckedControl {
    qint64 now = 0;
    std::unique_ptr<GstMediaControl> control;
    EndCounter ends;

    CheckedControl()
    {
        GstMediaControl::Options options;
        options.clock = [this] { return now; };
        control = std::make_unique<GstMediaControl>(options);
        ends.attach(*control);
    }
    int checkAfter(qint64 ms)
    {
        now += ms;
        control->checkProgress();
        return control->playState();
    }
    // The clip goes on for `ms` less 1 and is given up then, quietly and without waiting for
    // what holds its pipeline (`held` still counts it waiting); `release` lets that go afterwards.
    void expectGivenUpAfter(qint64 ms, int (*held)(), void (*release)())
    {
        const int endsBefore = ends.count;
        EXPECT_EQ(checkAfter(ms - 1), MediaControl::Playing);
        EXPECT_EQ(checkAfter(1), MediaControl::Stopped);
        EXPECT_GE(held(), 1);
        release();
        GstMediaControl::waitForPipelinesLetGo();
        processEventsFor(200);
        EXPECT_EQ(control->playState(), MediaControl::Stopped);
        EXPECT_EQ(ends.count, endsBefore);
    }
};

TEST_F(GstMediaControlTest, AClipThatDoesNotMoveOnForFiveSecondsCannotBePlayed)
{
    CheckedControl checked;
    GstMediaControl& control = *checked.control;

    // A clip that moves on, or is paused, goes on however long it takes.
    ASSERT_TRUE(control.setFileName(wav(2.0)));
    control.play();
    ASSERT_TRUE(waitUntil([&] { return control.currentPosition() > 0; }, EngineHangMs));
    EXPECT_EQ(checked.checkAfter(10000), MediaControl::Playing);
    control.pause();
    EXPECT_EQ(checked.checkAfter(10000), MediaControl::Paused);

    // A song that runs and then stands still, its decoder stuck: given up StallMs after it
    // stopped, without waiting for the decoder.
    const QString song = path(QStringLiteral("long.mid"));
    ASSERT_TRUE(writeMidiFile(song, 10.0));
    ASSERT_TRUE(control.setFileName(song));
    SlowSynthesizer::holdSoundFrom(1.0);
    control.play();
    double at = -1;
    ASSERT_TRUE(waitUntil(
        [&] {
            at = control.currentPosition();
            processEventsFor(300);
            return at >= 0.9 && control.currentPosition() == at;
        },
        EngineHangMs))
        << at;
    EXPECT_EQ(checked.checkAfter(0), MediaControl::Playing);
    checked.expectGivenUpAfter(GstMediaControl::StallMs, &SlowSynthesizer::soundsWaiting, &SlowSynthesizer::release);
}

// A clip is not given up while it starts, however long a decoder takes to load what it needs
// (a song's start held back past StallMs plays once it is let go); one that never starts is,
// once its start has taken StartMs.
TEST_F(GstMediaControlTest, AClipThatStartsIsGivenUpOnlyAfterTheStartLimit)
{
    CheckedControl checked;
    GstMediaControl& control = *checked.control;
    const QString song = path(QStringLiteral("note.mid"));
    ASSERT_TRUE(writeMidiFile(song, 0.5));
    ASSERT_TRUE(control.setFileName(song));
    SlowSynthesizer::holdStart();
    control.play();
    ASSERT_TRUE(waitUntil([] { return SlowSynthesizer::startsWaiting() == 1; }, EngineHangMs));
    for (qint64 step : {qint64(1000), GstMediaControl::StallMs, GstMediaControl::StallMs,
                        GstMediaControl::StartMs - 2 * GstMediaControl::StallMs - 1001})
        EXPECT_EQ(checked.checkAfter(step), MediaControl::Playing) << checked.now;
    SlowSynthesizer::release();
    ASSERT_TRUE(waitUntil([&] { return checked.ends.count > 0 || control.playState() != MediaControl::Playing; },
                          EngineHangMs));
    EXPECT_EQ(checked.ends.count, 1);

    // Some broken files leave playbin starting for ever without an error: here typefinding waits.
    const QString stuck = path(QStringLiteral("stuck.hang"));
    ASSERT_TRUE(writeBytes(stuck, HangGate::hangingFileBytes()));
    ASSERT_TRUE(control.setFileName(stuck));
    // Its check and play time (the discoverer typefinds too) are done before typefinding is held.
    GstMediaControl::waitForPipelinesLetGo();
    HangGate::close();
    control.play();
    ASSERT_TRUE(waitUntil([] { return HangGate::waiting() == 1; }, EngineHangMs));
    EXPECT_EQ(checked.checkAfter(GstMediaControl::StallMs), MediaControl::Playing);
    checked.expectGivenUpAfter(GstMediaControl::StartMs - GstMediaControl::StallMs, &HangGate::waiting,
                               &HangGate::open);
}

// Stopping, replacing, unloading or dropping a song whose decoder still loads does not wait for
// the load; the pipeline let go of says nothing afterwards and is freed once its load is over.
TEST_F(GstMediaControlTest, ASongStillStartingIsLetGoOfWithoutWaiting)
{
    HeardAudioSink heard(HeardAudioSink::Plain);
    GstMediaControl::Options options;
    options.audioSink = QStringLiteral("auto");  // picks the counted sink
    options.realTime = false;
    const QString song = path(QStringLiteral("note.mid"));
    ASSERT_TRUE(writeMidiFile(song, 0.5));
    const QString next = wav(0.3);
    enum Action { Stop, Replace, Unload, Destroy };
    for (Action action : {Stop, Replace, Unload, Destroy}) {
        SCOPED_TRACE(action);
        auto control = std::make_unique<GstMediaControl>(options);
        EndCounter ends;
        ends.attach(*control);
        ASSERT_TRUE(control->setFileName(song));
        SlowSynthesizer::holdStart();
        control->play();
        ASSERT_TRUE(waitUntil([] { return SlowSynthesizer::startsWaiting() == 1; }, EngineHangMs));
        switch (action) {
        case Stop:
            control->stop();
            break;
        case Replace:
            EXPECT_TRUE(control->setFileName(next));
            break;
        case Unload:
            control->unload();
            break;
        case Destroy:
            control.reset();
            break;
        }
        // Returned while the synthesizer still loads: nothing waited for it.
        EXPECT_EQ(SlowSynthesizer::startsWaiting(), 1);
        SlowSynthesizer::release();
        GstMediaControl::waitForPipelinesLetGo();
        EXPECT_TRUE(waitUntil([] { return HeardAudioSink::alive() == 0; }, EngineHangMs));
        processEventsFor(200);
        EXPECT_EQ(ends.count, 0);
        if (!control)
            continue;
        EXPECT_EQ(control->playState(), MediaControl::Stopped);
        // The control plays on with a pipeline of its own.
        if (action != Replace) {
            ASSERT_TRUE(control->setFileName(next));
        }
        control->play();
        ASSERT_TRUE(waitUntil([&] { return ends.count == 1; }, EngineHangMs));
    }
}

// A disk that stops answering in mid-play holds the pipeline's streaming thread in its read. No
// call waits for it: each returns while the read still waits, another file plays meanwhile, and
// the held pipeline is freed once its disk answers.
TEST_F(GstMediaControlTest, NoCallWaitsForAReadThatDoesNotReturn)
{
    GstMediaControl::Options options;
    options.realTime = false;
    const QString song = wav(2.0);  // 16-bit mono at 8000 Hz: 16000 bytes a second
    const QString other = wav(0.3);
    enum Action { Stop, Replace, Unload, Seek, PauseAndResume, Destroy };
    for (Action action : {Stop, Replace, Unload, Seek, PauseAndResume, Destroy}) {
        SCOPED_TRACE(action);
        auto control = std::make_unique<GstMediaControl>(options);
        EndCounter ends;
        ends.attach(*control);
        ASSERT_TRUE(playUntilItsDiskStops(*control, song));
        switch (action) {
        case Stop:
            control->stop();
            break;
        case Replace:
            EXPECT_TRUE(control->setFileName(other));
            break;
        case Unload:
            control->unload();
            break;
        case Seek:
            control->setCurrentPosition(0.25);
            EXPECT_EQ(control->currentPosition(), 0.25);
            control->setCurrentPosition(0.5);  // a second seek while the first waits
            EXPECT_EQ(control->currentPosition(), 0.5);
            break;
        case PauseAndResume:
            control->pause();
            control->play();
            control->setCurrentPosition(0.5);
            control->pause();
            break;
        case Destroy:
            control.reset();
            break;
        }
        processEventsFor(100);
        EXPECT_EQ(StuckDisk::readsWaiting(), 1);  // every call returned while the read waits
        if (action == Stop || action == Replace || action == Unload) {
            EXPECT_EQ(control->playState(), MediaControl::Stopped);
            // What the user picks next plays as soon as its own disk answers.
            ASSERT_TRUE(control->setFileName(other));
            control->play();
            EXPECT_TRUE(waitUntil([&] { return ends.count == 1; }, EngineHangMs));
            EXPECT_EQ(StuckDisk::readsWaiting(), 1);
        }
        StuckDisk::release();
        if (action == Seek || action == PauseAndResume) {
            // The clip goes on from where it was put once its disk answers.
            EXPECT_GE(control->currentPosition(), 0.5);
            if (action == PauseAndResume)
                control->play();
            EXPECT_TRUE(waitUntil([&] { return ends.count == 1; }, EngineHangMs));
        }
        GstMediaControl::waitForPipelinesLetGo();
        EXPECT_EQ(StuckDisk::sourcesAlive(), 0);
        processEventsFor(100);
        EXPECT_LE(ends.count, 1);
    }
}

// Loading a song whose disk stopped answering waits for none of its reads: the file name and the
// play return while its check waits in a read, the song shows as starting, and stopping it,
// loading another song or letting the control go works at once. A second load of the same file
// reads after the first, not beside it. Once the disk answers the song plays with its play time
// known, or, refused by its check, stops quietly.
// The look at a loaded song brings its tag's bytes and then its play time, from one reader; a
// look whose song was replaced reads nothing more once its held read comes back.
TEST_F(GstMediaControlTest, ASongsLookBringsItsTagAndAReplacedLookReadsNoMore)
{
    // Without a Xing header the play time is counted frame by frame: many reads.
    const QString song = path(QStringLiteral("song.mp3"));
    ASSERT_TRUE(encodeMp3(song, 2.0, false));
    Id3v1Fields fields;
    fields.title = QStringLiteral("Rain");
    const QByteArray block = id3v1Block(fields);
    {
        QFile file(song);
        ASSERT_TRUE(file.open(QIODevice::Append));
        ASSERT_EQ(file.write(block), block.size());
    }
    const QString copy = path(QStringLiteral("copy.mp3"));
    ASSERT_TRUE(QFile::copy(song, copy));

    // A whole look, counted.
    auto control = makeControl(false);
    std::vector<platform::FileLook> looks;
    QObject::connect(control.get(), &MediaControl::fileLooked, control.get(),
                     [&](const platform::FileLook& look) { looks.push_back(look); });
    StuckReader::holdReads(song);
    StuckReader::release();
    ASSERT_TRUE(control->setFileName(song));
    ASSERT_TRUE(waitUntil([&] { return looks.size() == 2; }, EngineHangMs));
    const int wholeLook = StuckReader::passes();
    EXPECT_GT(wholeLook, 3);
    EXPECT_EQ(looks[0].path, song);
    EXPECT_EQ(looks[0].size, QFileInfo(song).size());
    EXPECT_EQ(looks[0].lastBytes, block);
    EXPECT_FALSE(looks[0].seconds);
    EXPECT_FALSE(looks[1].lastBytes);
    ASSERT_TRUE(looks[1].seconds);
    EXPECT_NEAR(*looks[1].seconds, control->duration(), 1e-9);
    EXPECT_NEAR(*looks[1].seconds, 2.0, 0.1);

    // The same file on a disk that stops answering, replaced while its open waits.
    looks.clear();
    StuckReader::holdReads(copy);
    const int before = StuckReader::passes();
    ASSERT_TRUE(control->setFileName(copy));
    ASSERT_TRUE(waitUntil([] { return StuckReader::readsWaiting() == 1; }, EngineHangMs));
    ASSERT_TRUE(control->setFileName(wav(0.3)));
    StuckReader::release();
    // A look at the same file waits for the earlier one to end, so once it is done the replaced
    // look is over too.
    auto next = makeControl(false);
    ASSERT_TRUE(next->setFileName(copy));
    ASSERT_TRUE(waitUntil([&] { return next->duration() > 0; }, EngineHangMs));
    EXPECT_EQ(StuckReader::passes() - before, 1 + wholeLook) << "only the held open, then the next look";
    processEventsFor(50);
    for (const platform::FileLook& look : looks)
        EXPECT_NE(look.path, copy) << "nothing told of the replaced song";
}

TEST_F(GstMediaControlTest, LoadingASongWaitsForNoRead)
{
    GstMediaControl::Options options;
    options.realTime = false;
    const QString song = wav(1.0);
    const QString other = wav(0.3);
    const QString refused = path(QStringLiteral("refused.mid"));
    ASSERT_TRUE(writeBytes(refused, midiFilesGStreamerFailsOn().first().bytes));
    enum Action { Plays, LoadedAgain, Paused, Stop, Replace, Unload, Destroy, Refused };
    for (Action action : {Plays, LoadedAgain, Paused, Stop, Replace, Unload, Destroy, Refused}) {
        SCOPED_TRACE(action);
        const QString held = action == Refused ? refused : song;
        auto control = std::make_unique<GstMediaControl>(options);
        EndCounter ends;
        ends.attach(*control);
        StuckReader::holdReads(held);
        ASSERT_TRUE(control->setFileName(held));
        control->play();
        ASSERT_TRUE(waitUntil([] { return StuckReader::readsWaiting() == 1; }, EngineHangMs));
        EXPECT_EQ(control->fileName(), held);
        EXPECT_EQ(control->playState(), MediaControl::Playing);
        EXPECT_EQ(control->duration(), 0.0);
        switch (action) {
        case LoadedAgain:
            control->stop();
            ASSERT_TRUE(control->setFileName(held));
            control->play();
            control->setCurrentPosition(0.5);
            break;
        case Paused:
            control->pause();
            break;
        case Stop:
            control->stop();
            break;
        case Replace:
            ASSERT_TRUE(control->setFileName(other));
            control->play();
            break;
        case Unload:
            control->unload();
            break;
        case Destroy:
            control.reset();
            break;
        default:
            break;
        }
        processEventsFor(100);
        EXPECT_EQ(StuckReader::readsWaiting(), 1);  // every call returned while the read waits
        if (action == Replace) {
            EXPECT_TRUE(waitUntil([&] { return ends.count == 1; }, EngineHangMs));
        }
        if (action == Stop || action == Unload) {
            EXPECT_EQ(control->playState(), MediaControl::Stopped);
            ASSERT_TRUE(control->setFileName(other));
            control->play();
            EXPECT_TRUE(waitUntil([&] { return ends.count == 1; }, EngineHangMs));
        }
        EXPECT_EQ(StuckReader::readsWaiting(), 1);
        StuckReader::release();
        switch (action) {
        case Plays:
        case LoadedAgain:
            EXPECT_TRUE(waitUntil([&] { return ends.count == 1; }, EngineHangMs));
            EXPECT_NEAR(control->duration(), 1.0, 1e-9);
            break;
        case Paused:
            EXPECT_TRUE(waitUntil([&] { return control->duration() > 0; }, EngineHangMs));
            EXPECT_EQ(control->playState(), MediaControl::Paused);
            control->play();
            EXPECT_TRUE(waitUntil([&] { return ends.count == 1; }, EngineHangMs));
            break;
        case Refused:
            EXPECT_TRUE(waitUntil([&] { return control->fileName().isEmpty(); }, EngineHangMs));
            EXPECT_EQ(control->playState(), MediaControl::Stopped);
            break;
        default:
            break;
        }
        GstMediaControl::waitForPipelinesLetGo();
        processEventsFor(100);
        EXPECT_LE(ends.count, 1);
        if (control && action != Replace && action != Stop && action != Unload) {
            EXPECT_EQ(control->fileName().isEmpty(), action == Refused);
        }
    }
}

// A pipeline let go of in mid-play, its read held by a disk that stopped answering, says
// nothing when the disk fails the read at last: not to the control that plays another clip since,
// nor to one made after its own control was destroyed. That one is made where the destroyed one
// was, as the allocator often places it, so a report meant for the destroyed control reaches it.
TEST_F(GstMediaControlTest, APipelineLetGoOfReportsToNoControl)
{
    const QString held = wav(2.0);  // 16-bit mono at 8000 Hz: 16000 bytes a second
    const QString other = wav(60.0);
    enum Action { Stop, Replace, Unload, Destroy };
    for (Action action : {Stop, Replace, Unload, Destroy}) {
        SCOPED_TRACE(action);
        std::optional<GstMediaControl> control;
        control.emplace();
        ASSERT_TRUE(playUntilItsDiskStops(*control, held));
        switch (action) {
        case Stop:
            control->stop();
            break;
        case Replace:
            break;
        case Unload:
            control->unload();
            break;
        case Destroy:
            control.reset();
            control.emplace();
            break;
        }
        ASSERT_TRUE(control->setFileName(other));
        control->play();
        ASSERT_TRUE(waitUntil([&] { return control->currentPosition() > 0.2; }, EngineHangMs));
        StuckDisk::fail();
        GstMediaControl::waitForPipelinesLetGo();
        processEventsFor(300);
        EXPECT_EQ(control->playState(), MediaControl::Playing);
    }
}

// Playing a song again while its earlier pipeline is still being let go of starts no second
// pipeline beside it: the play waits for the earlier one to be freed, then goes on. Pressed over
// and over during a sound font's load, on one MIDI song or several, the font is loaded once, not
// once a press.
TEST_F(GstMediaControlTest, ASongLetGoOfIsNotStartedAgainBesideItself)
{
    GstMediaControl::Options options;
    options.realTime = false;
    const QString midi = path(QStringLiteral("note.mid"));
    const QString otherMidi = path(QStringLiteral("other note.mid"));
    ASSERT_TRUE(writeMidiFile(midi, 0.5));
    ASSERT_TRUE(writeMidiFile(otherMidi, 0.4));
    const QString song = wav(2.0);
    struct Hold {
        QString song;
        QString other;  // played in turn with the song
        void (*hold)(const QString&);
        int (*held)();
        void (*release)();
    };
    const Hold holds[] = {
        {midi, otherMidi, [](const QString&) { SlowSynthesizer::holdStart(); }, &SlowSynthesizer::startsWaiting,
         &SlowSynthesizer::release},
        {song, song, [](const QString& p) { StuckDisk::holdReads(p, 16000); }, &StuckDisk::readsWaiting,
         &StuckDisk::release},
    };
    for (const Hold& h : holds) {
        SCOPED_TRACE(h.song.toStdString());
        GstMediaControl control(options);
        EndCounter ends;
        ends.attach(control);
        h.hold(h.song);
        ASSERT_TRUE(control.setFileName(h.song));
        control.play();
        ASSERT_TRUE(waitUntil([&] { return h.held() == 1; }, EngineHangMs));
        for (int round = 0; round < 20; ++round) {
            control.stop();
            if (round % 2 == 0) {
                ASSERT_TRUE(control.setFileName(round % 4 == 0 ? h.other : h.song));
            }
            control.play();
            processEventsFor(10);
        }
        processEventsFor(200);
        EXPECT_EQ(h.held(), 1);
        EXPECT_EQ(control.playState(), MediaControl::Playing);
        h.release();
        EXPECT_TRUE(waitUntil([&] { return ends.count == 1; }, EngineHangMs));
        GstMediaControl::waitForPipelinesLetGo();
    }
}

// A file refused by its check after the control moved on to another song says nothing to it: the
// song loaded after it plays on. The refused file's check is held in a read until the song has
// started; a second control's look at the refused file, which waits for the first look, tells
// when the late refusal has been handed over.
TEST_F(GstMediaControlTest, ALateRefusalLeavesTheSongLoadedAfterIt)
{
    const QString song = wav(30.0);
    const QString refused = path(QStringLiteral("refused.mid"));
    ASSERT_TRUE(writeBytes(refused, midiFilesGStreamerFailsOn().first().bytes));
    gchar* uri = gst_filename_to_uri(QFile::encodeName(refused).constData(), nullptr);
    ASSERT_TRUE(uri);
    const QByteArray checkOfRefused = QByteArrayLiteral("check ") + uri;
    g_free(uri);
    auto control = makeControl();
    StuckReader::holdReads(refused);
    ASSERT_TRUE(control->setFileName(refused));
    control->play();
    ASSERT_TRUE(waitUntil([] { return StuckReader::readsWaiting() == 1; }, EngineHangMs));
    // The check ends while this thread runs no events: its refusal waits to be delivered until
    // after the next song is loaded.
    StuckReader::release();
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(EngineHangMs);
    while (platform::letgo::busy(checkOfRefused) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_FALSE(platform::letgo::busy(checkOfRefused));
    ASSERT_TRUE(control->setFileName(song));
    control->play();
    ASSERT_TRUE(waitUntil([&] { return control->currentPosition() > 0; }, EngineHangMs));
    EXPECT_EQ(control->fileName().toStdString(), song.toStdString());
    EXPECT_EQ(control->playState(), MediaControl::Playing);
}

}  // namespace
