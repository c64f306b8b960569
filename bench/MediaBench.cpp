// The playback engine. Each figure appears as vs_baseline: its time over that of GStreamer doing
// the same alone in the same iteration.
// - Durations of 1,000 MP3 files (half with a Xing header) through the duration probe, against
//   GStreamer's discoverer.
// - CPU time of the whole process playing a 10-second MP3 through the playback control into a
//   fake sink that does not wait for the clock (sync=false), against a bare playbin doing the same.
// - Wall time from a song's file name to its first sound reaching a sink that keeps time, for the
//   10-second MP3 (warm in the page cache, as a song played again is), against a bare playbin
//   from its PLAYING to its first sound.

#include "BenchSupport.h"
#include "platform/DurationProbe.h"
#include "platform/GstInit.h"
#include "platform/GstMediaControl.h"
#include "support/Fixtures.h"
#include "support/HeardAudioSink.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <ctime>
#include <functional>
#include <gst/gst.h>
#include <vector>

namespace {

constexpr int Files = 1000;

const QTemporaryDir& folder()
{
    static const QTemporaryDir dir;
    return dir;
}

// A first frame carrying a Xing header that counts the frames after it, as encoders write.
QByteArray xingFrame(int frames)
{
    QByteArray frame = testing_support::mpegFrame();
    constexpr int XingOffset = 4 + 17;  // header and the side information of a mono MPEG-1 frame
    frame.replace(XingOffset, 4, "Xing");
    qToBigEndian<quint32>(0x3, frame.data() + XingOffset + 4);  // frame and byte counts present
    qToBigEndian<quint32>(quint32(frames), frame.data() + XingOffset + 8);
    qToBigEndian<quint32>(quint32((frames + 1) * testing_support::MpegFrameBytes), frame.data() + XingOffset + 12);
    return frame;
}

// 1,000 files of 2 to 12 seconds; every other one begins with a Xing header.
const QStringList& mp3Files()
{
    static const QStringList files = [] {
        QStringList list;
        const QByteArray frame = testing_support::mpegFrame();
        for (int i = 0; i < Files; ++i) {
            const int frames = 80 + (i * 37) % 420;
            QByteArray bytes = i % 2 ? xingFrame(frames) : QByteArray();
            bytes.append(frame.repeated(frames));
            const QString path = folder().path() + QStringLiteral("/song%1.mp3").arg(i);
            testing_support::writeBytes(path, bytes);
            list << path;
        }
        return list;
    }();
    return files;
}

// Ten seconds of a tone, encoded as a constant-bitrate stereo MP3 at 44.1 kHz.
QString tenSecondMp3()
{
    static const QString path = [] {
        const QString file = folder().path() + QStringLiteral("/ten.mp3");
        platform::ensureGstInitialized();
        GstElement* pipeline = gst_parse_launch("audiotestsrc num-buffers=1000 samplesperbuffer=441 wave=sine ! "
                                                "audio/x-raw,rate=44100,channels=2 ! lamemp3enc ! filesink name=out",
                                                nullptr);
        GstElement* out = gst_bin_get_by_name(GST_BIN(pipeline), "out");
        g_object_set(out, "location", QFile::encodeName(file).constData(), nullptr);
        gst_object_unref(out);
        gst_element_set_state(pipeline, GST_STATE_PLAYING);
        GstBus* bus = gst_element_get_bus(pipeline);
        if (GstMessage* m = gst_bus_timed_pop_filtered(bus, 60 * GST_SECOND,
                                                       GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR)))
            gst_message_unref(m);
        gst_object_unref(bus);
        gst_element_set_state(pipeline, GST_STATE_NULL);
        gst_object_unref(pipeline);
        return file;
    }();
    return path;
}

double secondsOf(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void DurationsOf1000Mp3(benchmark::State& state)
{
    const QStringList& files = mp3Files();
    double probeTotal = 0;
    double discovererTotal = 0;
    int disagreements = 0;
    std::vector<double> discovered(files.size());
    std::vector<double> probed(files.size());
    for (auto _ : state) {
        discovererTotal += secondsOf([&] {
            for (int i = 0; i < files.size(); ++i)
                discovered[i] = platform::DurationProbe::fromDiscoverer(files[i]).value_or(0);
        });
        const double seconds = secondsOf([&] {
            for (int i = 0; i < files.size(); ++i)
                probed[i] = platform::DurationProbe::seconds(files[i]);
        });
        state.SetIterationTime(seconds);
        probeTotal += seconds;
        for (int i = 0; i < files.size(); ++i)
            disagreements += std::abs(discovered[i] - probed[i]) > 0.001;
    }
    state.counters["vs_baseline"] = probeTotal / discovererTotal;
    state.counters["disagreements"] = disagreements;
    state.SetItemsProcessed(state.iterations() * files.size());
}

// Plays the file to its end through the control; true when the end arrived.
bool playThroughControl(const QString& file)
{
    platform::GstMediaControl::Options options;
    options.audioSink = QStringLiteral("fakesink");
    options.realTime = false;
    platform::GstMediaControl control(options);
    QEventLoop loop;
    bool ended = false;
    QObject::connect(&control, &platform::MediaControl::endOfMedia, &loop, [&](int) {
        ended = true;
        loop.quit();
    });
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    if (!control.setFileName(file))
        return false;
    control.play();
    loop.exec();
    return ended;
}

// The same with nothing but playbin and a fake sink.
bool playThroughPlaybin(const QString& file)
{
    GstElement* playbin = gst_element_factory_make("playbin", nullptr);
    GstElement* sink = gst_element_factory_make("fakesink", nullptr);
    g_object_set(sink, "sync", FALSE, nullptr);
    gchar* uri = gst_filename_to_uri(QFile::encodeName(file).constData(), nullptr);
    g_object_set(playbin, "uri", uri, "audio-sink", sink, nullptr);
    g_free(uri);
    gst_element_set_state(playbin, GST_STATE_PLAYING);
    GstBus* bus = gst_element_get_bus(playbin);
    GstMessage* m =
        gst_bus_timed_pop_filtered(bus, 30 * GST_SECOND, GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    const bool ended = m && GST_MESSAGE_TYPE(m) == GST_MESSAGE_EOS;
    if (m)
        gst_message_unref(m);
    gst_object_unref(bus);
    gst_element_set_state(playbin, GST_STATE_NULL);
    gst_object_unref(playbin);
    return ended;
}

void CpuOfPlaying10sMp3(benchmark::State& state)
{
    const QString file = tenSecondMp3();
    double controlTotal = 0;
    double playbinTotal = 0;
    bool allEnded = true;
    for (auto _ : state) {
        playbinTotal += bench::cpuSecondsOf([&] { allEnded &= playThroughPlaybin(file); });
        const double seconds = bench::cpuSecondsOf([&] { allEnded &= playThroughControl(file); });
        state.SetIterationTime(seconds);
        controlTotal += seconds;
    }
    if (!allEnded)
        state.SkipWithError("a clip did not play to its end");
    state.counters["vs_baseline"] = controlTotal / playbinTotal;
    state.counters["playbin_cpu_ms"] = playbinTotal * 1000 / double(state.iterations());
}

// Runs the events until a sound reached the counted sink; its wall seconds since `start`, or a
// negative figure when none came within 10 s.
double firstSoundSince(std::chrono::steady_clock::time_point start)
{
    using testing_support::HeardAudioSink;
    while (HeardAudioSink::heard().buffers == 0) {
        if (bench::secondsSince(start) > 10)
            return -1;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    return bench::secondsSince(start);
}

double firstSoundThroughControl(const QString& file)
{
    testing_support::HeardAudioSink::reset();
    platform::GstMediaControl::Options options;
    options.audioSink = QStringLiteral("auto");  // picks the counted sink
    double seconds;
    {
        platform::GstMediaControl control(options);
        const auto start = std::chrono::steady_clock::now();
        control.setFileName(file);
        control.play();
        seconds = firstSoundSince(start);
    }
    platform::GstMediaControl::waitForPipelinesLetGo();
    return seconds;
}

double firstSoundThroughPlaybin(const QString& file)
{
    testing_support::HeardAudioSink::reset();
    GstElement* playbin = gst_element_factory_make("playbin", nullptr);
    gchar* uri = gst_filename_to_uri(QFile::encodeName(file).constData(), nullptr);
    g_object_set(playbin, "uri", uri, "audio-sink",
                 testing_support::HeardAudioSink::make(testing_support::HeardAudioSink::Plain), nullptr);
    g_free(uri);
    const auto start = std::chrono::steady_clock::now();
    gst_element_set_state(playbin, GST_STATE_PLAYING);
    const double seconds = firstSoundSince(start);
    gst_element_set_state(playbin, GST_STATE_NULL);
    gst_object_unref(playbin);
    return seconds;
}

void FirstSoundOfAnMp3(benchmark::State& state)
{
    const testing_support::HeardAudioSink counted(testing_support::HeardAudioSink::Plain);
    const QString file = tenSecondMp3();
    firstSoundThroughControl(file);  // loads the media code and the decoders once
    double controlTotal = 0;
    double playbinTotal = 0;
    bool allHeard = true;
    for (auto _ : state) {
        const double bare = firstSoundThroughPlaybin(file);
        const double seconds = firstSoundThroughControl(file);
        allHeard &= bare >= 0 && seconds >= 0;
        state.SetIterationTime(std::max(seconds, 0.0));
        controlTotal += seconds;
        playbinTotal += bare;
    }
    if (!allHeard)
        state.SkipWithError("a song was not heard");
    state.counters["vs_baseline"] = controlTotal / playbinTotal;
    state.counters["playbin_ms"] = playbinTotal * 1000 / double(state.iterations());
}

}  // namespace

BENCHMARK(DurationsOf1000Mp3)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(CpuOfPlaying10sMp3)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(FirstSoundOfAnMp3)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
