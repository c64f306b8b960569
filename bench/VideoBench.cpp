// The video window playing a 5-second 640x480 clip in real time, its picture painted in the
// window's area at its own size (argument 100) or enlarged to 960x720 (150), against a bare playbin handing the same clip's frames to an appsink in real time, in
// the same iteration. vs_baseline is the process CPU time of the window over that of the bare
// pipeline; frames_painted and frames_pulled count the distinct frames each showed or received
// per run, out of frames_in_clip.

#include "BenchSupport.h"
#include "app/Services.h"
#include "platform/GstInit.h"
#include "platform/MediaControl.h"
#include "platform/VideoWidget.h"
#include "players/video/FrmVideoPlayer.h"
#include "runtime/ListBox.h"
#include "support/MediaFixtures.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <atomic>
#include <benchmark/benchmark.h>
#include <ctime>
#include <functional>
#include <gst/app/gstappsink.h>
#include <gst/gst.h>

namespace {

constexpr double ClipSeconds = 5.0;
constexpr int ClipFrames = 125;  // 25 frames a second

const QTemporaryDir& folder()
{
    static const QTemporaryDir dir;
    return dir;
}

QString clip()
{
    static const QString path = [] {
        const QString file = folder().path() + QStringLiteral("/clip640.avi");
        testing_support::encodeAvi(file, ClipSeconds, QSize(640, 480));
        return file;
    }();
    return path;
}

// Counts the distinct frames the video area paints.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(platform::VideoWidget* area) : area_(area) { area->installEventFilter(this); }
    int frames() const { return int(keys_.size()); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == area_ && event->type() == QEvent::Paint && !area_->frame().isNull())
            keys_.insert(area_->frame().cacheKey());
        return false;
    }

private:
    platform::VideoWidget* area_;
    QSet<qint64> keys_;
};

// The window plays the clip from Play to its end; the frames it painted, or -1 when it did not end.
int playInWindow(FrmVideoPlayer& window, double& cpuSeconds)
{
    auto* area = qobject_cast<platform::VideoWidget*>(window.videoArea);
    if (!area)
        return -1;
    PaintCounter painted(area);
    QEventLoop loop;
    bool ended = false;
    QObject::connect(window.App_Player1, &platform::MediaControl::endOfMedia, &loop, [&](int) {
        ended = true;
        loop.quit();
    });
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    cpuSeconds = bench::cpuSecondsOf([&] {
        window.List1->setListIndex(0);
        window.mnuPlayClick();
        loop.exec();
    });
    return ended ? painted.frames() : -1;
}

// The same clip through playbin into an appsink that takes each frame, in real time.
int playToAppsink(const QString& file, double& cpuSeconds)
{
    std::atomic<int> pulled{0};
    bool ended = false;
    cpuSeconds = bench::cpuSecondsOf([&] {
        GstElement* playbin = gst_element_factory_make("playbin", nullptr);
        GstElement* video = gst_parse_bin_from_description(
            "videoconvert ! appsink name=sink caps=video/x-raw,format=BGRx sync=true max-buffers=2", TRUE, nullptr);
        GstElement* audio = gst_element_factory_make("fakesink", nullptr);
        GstElement* sink = gst_bin_get_by_name(GST_BIN(video), "sink");
        GstAppSinkCallbacks callbacks{};
        callbacks.new_sample = [](GstAppSink* s, gpointer counter) {
            if (GstSample* sample = gst_app_sink_pull_sample(s)) {
                GstMapInfo map;
                GstBuffer* buffer = gst_sample_get_buffer(sample);
                if (buffer && gst_buffer_map(buffer, &map, GST_MAP_READ)) {
                    benchmark::DoNotOptimize(map.data[0]);
                    gst_buffer_unmap(buffer, &map);
                }
                gst_sample_unref(sample);
                ++*static_cast<std::atomic<int>*>(counter);
            }
            return GST_FLOW_OK;
        };
        gst_app_sink_set_callbacks(GST_APP_SINK(sink), &callbacks, &pulled, nullptr);
        gst_object_unref(sink);
        gchar* uri = gst_filename_to_uri(QFile::encodeName(file).constData(), nullptr);
        g_object_set(playbin, "uri", uri, "video-sink", video, "audio-sink", audio, nullptr);
        g_free(uri);
        gst_element_set_state(playbin, GST_STATE_PLAYING);
        GstBus* bus = gst_element_get_bus(playbin);
        GstMessage* m =
            gst_bus_timed_pop_filtered(bus, 30 * GST_SECOND, GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
        ended = m && GST_MESSAGE_TYPE(m) == GST_MESSAGE_EOS;
        if (m)
            gst_message_unref(m);
        gst_object_unref(bus);
        gst_element_set_state(playbin, GST_STATE_NULL);
        gst_object_unref(playbin);
    });
    return ended ? pulled.load() : -1;
}

void CpuOfPlaying640x480InTheWindow(benchmark::State& state)
{
    // The program's own services, with its data in a folder of the benchmark's.
    qputenv("TONEQUILL_HOME", QFile::encodeName(folder().path() + QStringLiteral("/home")));
    if (qEnvironmentVariableIsEmpty("TONEQUILL_AUDIO_SINK"))
        qputenv("TONEQUILL_AUDIO_SINK", "fakesink");
    app::installServices(app::realServices());
    platform::ensureGstInitialized();
    const QString file = clip();

    auto* window = new FrmVideoPlayer;
    window->show();
    // The video area holds the picture at its own size (100) or enlarged (150 per cent).
    const QSize area = QSize(640, 480) * (double(state.range(0)) / 100);
    const QSize grow = area - window->videoArea->size();
    window->resize(window->size() + grow);
    QCoreApplication::processEvents();
    window->List1->setItems({file});
    window->Sort_Short_Filenames();

    double windowTotal = 0, baselineTotal = 0;
    int painted = 0, pulled = 0;
    bool allEnded = true;
    for (auto _ : state) {
        double baseline = 0, seconds = 0;
        const int p = playToAppsink(file, baseline);
        const int w = playInWindow(*window, seconds);
        allEnded &= p >= 0 && w >= 0;
        pulled += p;
        painted += w;
        baselineTotal += baseline;
        windowTotal += seconds;
        state.SetIterationTime(seconds);
    }
    window->close();
    delete window;
    app::installServices(app::Services{});
    if (!allEnded)
        state.SkipWithError("a clip did not play to its end");
    const double runs = double(state.iterations());
    state.counters["vs_baseline"] = windowTotal / baselineTotal;
    state.counters["baseline_cpu_ms"] = baselineTotal * 1000 / runs;
    state.counters["frames_in_clip"] = ClipFrames;
    state.counters["frames_painted"] = painted / runs;
    state.counters["frames_pulled"] = pulled / runs;
}

}  // namespace

BENCHMARK(CpuOfPlaying640x480InTheWindow)
    ->Arg(100)
    ->Arg(150)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
