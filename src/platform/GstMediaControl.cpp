#include "platform/GstMediaControl.h"

#include "platform/DurationProbe.h"
#include "platform/FileBlocks.h"
#include "platform/GstAudioSink.h"
#include "platform/GstInit.h"
#include "platform/GstLetGo.h"
#include "platform/MediaFileCheck.h"
#include "platform/PostLink.h"
#include "platform/VideoWidget.h"
#include "platform/WorkTicket.h"

#include <QFile>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <gst/video/video.h>
#include <system_error>
#include <vector>

namespace platform {

namespace {

// playbin's flags (GstPlayFlags is not in the public headers).
constexpr guint PlayFlagVideo = 1u << 0;
constexpr guint PlayFlagAudio = 1u << 1;
constexpr guint PlayFlagSoftVolume = 1u << 4;
constexpr guint PlayFlagNativeVideo = 1u << 6;
constexpr guint PlayFlagDeinterlace = 1u << 9;

// QImage::Format_RGB32 in memory order.
constexpr const char* VideoCaps = G_BYTE_ORDER == G_LITTLE_ENDIAN
                                      ? "video/x-raw,format=BGRx,pixel-aspect-ratio=1/1"
                                      : "video/x-raw,format=xRGB,pixel-aspect-ratio=1/1";

GstElement* makeElement(const char* factory)
{
    return gst_element_factory_make(factory, nullptr);
}

// Puts the chain into the bin, linked in order, behind a ghost sink pad. The bin owns every
// element afterwards, or they are freed when one is missing.
bool assembleBin(GstElement* bin, std::initializer_list<GstElement*> chain)
{
    if (std::find(chain.begin(), chain.end(), nullptr) != chain.end()) {
        for (GstElement* e : chain) {
            if (e)
                gst_object_unref(gst_object_ref_sink(e));
        }
        return false;
    }
    for (GstElement* e : chain)
        gst_bin_add(GST_BIN(bin), e);
    GstElement* previous = nullptr;
    for (GstElement* e : chain) {
        if (previous && !gst_element_link(previous, e))
            return false;
        previous = e;
    }
    GstPad* pad = gst_element_get_static_pad(*chain.begin(), "sink");
    const bool added = gst_element_add_pad(bin, gst_ghost_pad_new("sink", pad));
    gst_object_unref(pad);
    return added;
}

using MessagePtr = std::shared_ptr<GstMessage>;

const char* const LinkKey = "tonequill-control";

// What a MIDI song's pipeline counts as busy with while it starts, besides its file: the
// synthesizer loads its whole sound font then, a hundred megabytes and more.
const QByteArray SoundFontKey = QByteArrayLiteral("sound font");

// What a file's check counts as busy with, apart from its pipeline: a check stuck in a read is
// not joined by another of the same file.
QByteArray checkKey(const QByteArray& uri)
{
    return QByteArrayLiteral("check ") + uri;
}

// What a pipeline's callbacks reach their control through; it lives as long as the pipeline. A
// callback runs under the lock, so once the control is cut off none runs on it any more.
struct PipelineLink {
    std::recursive_mutex mutex;  // a callback may set off another on its thread
    GstMediaControl* control;
    const GstObject* pipeline;
};

class PipelineWorker;

}  // namespace

// What a file's check reaches its control through; the control cuts it off as it goes.
struct GstMediaControl::CheckLink : PostLink<GstMediaControl> {
    // The control's load; 0 once the control is gone. A check for another load reads no more.
    std::atomic<quint64> load{0};
};

struct GstMediaControl::Engine {
    GstElement* pipeline = nullptr;  // the worker's to free
    PipelineLink* link = nullptr;
    std::shared_ptr<PipelineWorker> worker;
    std::shared_ptr<AudioVolume> volume;
    GstElement* panorama = nullptr;
    GstElement* videoFit = nullptr;  // caps filter giving the size frames are scaled to
};

// The C callbacks of the bus and the appsink; they run on GStreamer's threads.
struct GstBridge {
    static GstBusSyncReply onBusMessage(GstBus*, GstMessage* message, gpointer data)
    {
        // A message the handler drops is the handler's to free: until it is, it keeps its source
        // alive, the pipeline or an element a clip brought in, and whatever that element holds.
        const MessagePtr held(message, gst_message_unref);
        auto* link = static_cast<PipelineLink*>(data);
        std::lock_guard lock(link->mutex);
        GstMediaControl* self = link->control;
        if (!self)
            return GST_BUS_DROP;
        switch (GST_MESSAGE_TYPE(message)) {
        case GST_MESSAGE_EOS:
        case GST_MESSAGE_ASYNC_DONE:
            if (GST_MESSAGE_SRC(message) != link->pipeline)
                return GST_BUS_DROP;
            break;
        case GST_MESSAGE_ERROR:
            break;
        default:
            // Nobody pops the bus: what is not handed over is dropped here.
            return GST_BUS_DROP;
        }
        const quint64 generation = self->generation_.load();
        QMetaObject::invokeMethod(
            self, [self, held, generation] { self->handleMessage(held.get(), generation); },
            Qt::QueuedConnection);
        return GST_BUS_DROP;
    }

    static GstFlowReturn onPreroll(GstAppSink* sink, gpointer data)
    {
        deliver(gst_app_sink_pull_preroll(sink), static_cast<PipelineLink*>(data));
        return GST_FLOW_OK;
    }

    static GstFlowReturn onSample(GstAppSink* sink, gpointer data)
    {
        deliver(gst_app_sink_pull_sample(sink), static_cast<PipelineLink*>(data));
        return GST_FLOW_OK;
    }

    // A new picture format reaches the video output: the size it is scaled to is set before the
    // format goes on, so even the first frame comes at the size it is shown.
    static GstPadProbeReturn onVideoEvent(GstPad*, GstPadProbeInfo* info, gpointer data)
    {
        GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
        if (!event || GST_EVENT_TYPE(event) != GST_EVENT_CAPS)
            return GST_PAD_PROBE_OK;
        GstCaps* caps = nullptr;
        gst_event_parse_caps(event, &caps);
        GstVideoInfo video;
        if (caps && gst_video_info_from_caps(&video, caps) && video.width > 0 && video.height > 0) {
            int width = video.width;
            if (video.par_n > 0 && video.par_d > 0)
                width = int(std::llround(double(video.width) * video.par_n / video.par_d));
            auto* link = static_cast<PipelineLink*>(data);
            std::lock_guard lock(link->mutex);
            if (link->control)
                link->control->setVideoSource(QSize(std::max(width, 1), video.height));
        }
        return GST_PAD_PROBE_OK;
    }

    // What the pipeline's worker did, for the control while it still has the pipeline.
    static void reportState(PipelineLink* link, quint64 generation, GstState state, GstStateChangeReturn result)
    {
        std::lock_guard lock(link->mutex);
        if (GstMediaControl* self = link->control) {
            QMetaObject::invokeMethod(
                self, [self, generation, state, result] { self->onStateChanged(generation, state, result); },
                Qt::QueuedConnection);
        }
    }

    static void reportSeek(PipelineLink* link, quint64 generation, quint64 ticket)
    {
        std::lock_guard lock(link->mutex);
        if (GstMediaControl* self = link->control)
            QMetaObject::invokeMethod(self, [self, generation, ticket] { self->onSeekDone(generation, ticket); },
                                      Qt::QueuedConnection);
    }

    static void deliver(GstSample* sample, PipelineLink* link)
    {
        if (!sample)
            return;
        GstVideoInfo info;
        auto* frame = new GstVideoFrame;
        if (!gst_video_info_from_caps(&info, gst_sample_get_caps(sample))
            || !gst_video_frame_map(frame, &info, gst_sample_get_buffer(sample), GST_MAP_READ)) {
            delete frame;
            gst_sample_unref(sample);
            return;
        }
        gst_sample_unref(sample);  // the mapped frame keeps its own reference to the buffer
        // The image reads the mapped buffer in place; the last copy of it unmaps it.
        QImage image(static_cast<const uchar*>(GST_VIDEO_FRAME_PLANE_DATA(frame, 0)), GST_VIDEO_FRAME_WIDTH(frame),
                     GST_VIDEO_FRAME_HEIGHT(frame), GST_VIDEO_FRAME_PLANE_STRIDE(frame, 0), QImage::Format_RGB32,
                     [](void* mapped) {
                         auto* f = static_cast<GstVideoFrame*>(mapped);
                         gst_video_frame_unmap(f);
                         delete f;
                     },
                     frame);
        std::lock_guard lock(link->mutex);
        if (link->control)
            link->control->postFrame(std::move(image));
    }
};

namespace {

// The calls that can wait for a pipeline's streaming threads (changes of state, seeks, the stop
// that frees it) run in order on a thread of the pipeline's own: a streaming thread sitting in a
// read from a disk that stopped answering then holds this thread, never the window's.
class PipelineWorker {
public:
    // Takes over the reference to the pipeline, which the worker gives up once retired.
    PipelineWorker(GstElement* pipeline, PipelineLink* link, QByteArray source) : state_(std::make_shared<State>())
    {
        state_->pipeline = pipeline;
        state_->link = link;
        state_->source = std::move(source);
        detachWork(&PipelineWorker::work, state_);
    }

    void setState(GstState target, quint64 generation)
    {
        push(Task{Task::State, target, 0, generation, 0});
    }

    // A seek that has not begun yet, last in line, is replaced: only the latest position counts.
    void seek(gint64 position, quint64 generation, quint64 ticket)
    {
        std::lock_guard lock(state_->mutex);
        if (!state_->tasks.empty() && state_->tasks.back().kind == Task::Seek)
            state_->tasks.back() = Task{Task::Seek, GST_STATE_VOID_PENDING, position, generation, ticket};
        else
            state_->tasks.push_back(Task{Task::Seek, GST_STATE_VOID_PENDING, position, generation, ticket});
        state_->wake.notify_one();
    }

    // Drops what has not begun; once what has begun is over, stops the pipeline and frees it
    // with `volume`. Its source, and what else is named, count as busy until then.
    void retire(std::shared_ptr<AudioVolume> volume, std::initializer_list<QByteArray> alsoBusy)
    {
        std::lock_guard lock(state_->mutex);
        state_->retired = true;
        state_->tasks.clear();
        state_->volume = std::move(volume);
        state_->busy.emplace_back(state_->source);
        for (const QByteArray& key : alsoBusy)
            state_->busy.emplace_back(key);
        state_->wake.notify_one();
    }

private:
    struct Task {
        enum Kind { State, Seek } kind;
        GstState state;
        gint64 position;
        quint64 generation;
        quint64 ticket;
    };
    struct State {
        std::mutex mutex;
        std::condition_variable wake;
        std::deque<Task> tasks;
        bool retired = false;
        std::vector<letgo::Busy> busy;
        std::shared_ptr<AudioVolume> volume;
        GstElement* pipeline = nullptr;
        PipelineLink* link = nullptr;
        QByteArray source;
    };

    void push(Task task)
    {
        std::lock_guard lock(state_->mutex);
        state_->tasks.push_back(task);
        state_->wake.notify_one();
    }

    static void work(const std::shared_ptr<State>& s)
    {
        for (;;) {
            Task task;
            {
                std::unique_lock lock(s->mutex);
                s->wake.wait(lock, [&] { return s->retired || !s->tasks.empty(); });
                if (s->retired)
                    break;
                task = s->tasks.front();
                s->tasks.pop_front();
            }
            if (task.kind == Task::State) {
                const GstStateChangeReturn result = gst_element_set_state(s->pipeline, task.state);
                GstBridge::reportState(s->link, task.generation, task.state, result);
            } else {
                gst_element_seek_simple(s->pipeline, GST_FORMAT_TIME,
                                        GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE), task.position);
                GstBridge::reportSeek(s->link, task.generation, task.ticket);
            }
        }
        gst_element_set_state(s->pipeline, GST_STATE_NULL);
        gst_object_unref(s->pipeline);
        std::shared_ptr<AudioVolume> volume;
        std::vector<letgo::Busy> busy;
        {
            std::lock_guard lock(s->mutex);
            volume = std::move(s->volume);
            busy = std::move(s->busy);
        }
        volume.reset();
        busy.clear();  // last: the source is free once all of it is
    }

    std::shared_ptr<State> state_;
};

}  // namespace

GstMediaControl::GstMediaControl() : GstMediaControl(Options{}) {}

GstMediaControl::GstMediaControl(const Options& options, QObject* parent)
    : MediaControl(parent), options_(options), engine_(std::make_unique<Engine>()), progressTimer_(new QTimer(this)),
      checkLink_(std::make_shared<CheckLink>()), checkWaits_(new QObject(this))
{
    checkLink_->target = this;
    if (!options_.clock) {
        options_.clock = [] {
            return std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::steady_clock::now().time_since_epoch())
                .count();
        };
    }
    progressTimer_->setInterval(1000);
    connect(progressTimer_, &QTimer::timeout, this, &GstMediaControl::checkProgress);
    if (options_.video)
        watchVideoWidget();
}

void GstMediaControl::watchVideoWidget()
{
    videoWidget_ = new VideoWidget;
    setVideoArea(videoWidget_->size());
    connect(videoWidget_, &VideoWidget::resized, this, [this] {
        if (videoWidget_)
            setVideoArea(videoWidget_->size());
    });
}

GstMediaControl::~GstMediaControl()
{
    // No state news from a dying control: its owner may be half destroyed.
    blockSignals(true);
    checkLink_->cut();
    checkLink_->load = 0;
    letgo::forget(checkWaits_);
    halt();
    delete videoWidget_.data();
}

void GstMediaControl::letGoOfPipeline()
{
    if (!std::exchange(engine_->pipeline, nullptr))
        return;
    {
        // No callback of the pipeline reaches this control from now on.
        std::lock_guard lock(engine_->link->mutex);
        engine_->link->control = nullptr;
    }
    if (midi_ && starting_)
        engine_->worker->retire(std::move(engine_->volume), {SoundFontKey});
    else
        engine_->worker->retire(std::move(engine_->volume), {});
    std::lock_guard lock(fitMutex_);
    *engine_ = Engine{};
    videoSource_ = videoFitted_ = QSize();
}

void GstMediaControl::waitForPipelinesLetGo()
{
    letgo::waitForAll();
}

void GstMediaControl::halt()
{
    letGoOfPipeline();
    letgo::forget(this);
    newGeneration();
    const bool changed = state_ != Stopped;
    state_ = Stopped;
    progressTimer_->stop();
    progress_.reset();
    starting_ = prerolled_ = false;
    pendingSeek_.reset();
    seekTarget_.reset();
    lastPosition_ = 0;
    clearVideo();
    if (changed)
        emit playStateChanged();
}

double GstMediaControl::linearVolume(int hundredthsDb)
{
    // The lowest level is mute: -60 dB can still be heard.
    if (hundredthsDb <= MinVolume)
        return 0;
    return std::pow(10.0, std::min(hundredthsDb, int(MaxVolume)) / 2000.0);
}

double GstMediaControl::panorama(int balance)
{
    return std::clamp(balance, int(MinBalance), int(MaxBalance)) / double(MaxBalance);
}

QString GstMediaControl::audioSinkElement(const QString& setting)
{
    return platform::audioSinkElement(setting);
}

QWidget* GstMediaControl::videoWidget()
{
    // The player that asks for the picture gets one; the others never decode into a widget.
    if (!options_.video) {
        options_.video = true;
        halt();  // rebuilt with the video output on the next play
        watchVideoWidget();
    }
    return videoWidget_.data();
}

bool GstMediaControl::ensurePipeline()
{
    if (engine_->pipeline)
        return true;
    if (!ensureGstInitialized())
        return false;
    GstElement* playbin = makeElement("playbin");
    if (!playbin)
        return false;
    gst_object_ref_sink(playbin);
    auto* link = new PipelineLink{{}, this, GST_OBJECT(playbin)};
    g_object_set_data_full(G_OBJECT(playbin), LinkKey, link,
                           [](gpointer data) { delete static_cast<PipelineLink*>(data); });

    // Audio: convert, volume, panorama (simple: one side attenuated, the other kept), sink. The
    // volume element carries the level only for a sink without a stream volume of its own.
    GstElement* sink = makeAudioSink(options_.audioSink, options_.realTime);
    GstElement* convertIn = makeElement("audioconvert");
    GstElement* volume = makeElement("volume");
    GstElement* panorama = makeElement("audiopanorama");
    GstElement* convertOut = makeElement("audioconvert");
    GstElement* resample = makeElement("audioresample");
    GstElement* audioBin = gst_bin_new("audio-output");
    if (!assembleBin(audioBin, {convertIn, volume, panorama, convertOut, resample, sink})) {
        qWarning("The audio output could not be built");
        gst_object_unref(gst_object_ref_sink(audioBin));
        gst_object_unref(playbin);
        return false;
    }
    gst_util_set_object_arg(G_OBJECT(panorama), "method", "simple");
    g_object_set(playbin, "audio-sink", audioBin, nullptr);
    // Ahead of playbin's queue: our volume stays behind the queue, close to the sink.
    if (GstElement* gather = makeAudioGatherer())
        g_object_set(playbin, "audio-filter", gather, nullptr);

    // The level is ours to put on the sink's stream volume or our element (AudioVolume); playbin's
    // soft volume keeps playbin from touching the stream volume too. Clips with a picture play in
    // real time to their end even without a widget to show it.
    guint flags = PlayFlagAudio | PlayFlagVideo | PlayFlagSoftVolume;
    if (!options_.video) {
        // playbin would otherwise try the system's video sinks, some of which fail badly
        // without a display.
        GstElement* discard = makeElement("fakesink");
        if (!discard) {
            gst_object_unref(playbin);
            return false;
        }
        g_object_set(discard, "sync", gboolean(options_.realTime), nullptr);
        g_object_set(playbin, "video-sink", discard, nullptr);
    } else {
        // No converters of playbin's own before ours: the output sees the clip's own size, and
        // each frame is converted once.
        flags |= PlayFlagDeinterlace | PlayFlagNativeVideo;
        // Converted once per frame into the format the widget paints without conversion, and
        // scaled down to the size it is shown at.
        GstElement* convert = makeElement("videoconvert");
        GstElement* scale = makeElement("videoscale");
        GstElement* fit = makeElement("capsfilter");
        GstElement* appsink = makeElement("appsink");
        GstElement* videoBin = gst_bin_new("video-output");
        if (!assembleBin(videoBin, {convert, scale, fit, appsink})) {
            qWarning("The video output could not be built");
            gst_object_unref(gst_object_ref_sink(videoBin));
            gst_object_unref(playbin);
            return false;
        }
        GstCaps* caps = gst_caps_from_string(VideoCaps);
        // The fitted size keeps the shape to within a pixel: no black lines inside the frame.
        g_object_set(scale, "add-borders", FALSE, nullptr);
        g_object_set(fit, "caps", caps, nullptr);
        g_object_set(appsink, "caps", caps, "sync", gboolean(options_.realTime), "enable-last-sample", FALSE,
                     "max-buffers", 2u, nullptr);
        gst_caps_unref(caps);
        GstPad* input = gst_element_get_static_pad(convert, "sink");
        gst_pad_add_probe(input, GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM, &GstBridge::onVideoEvent, link, nullptr);
        gst_object_unref(input);
        engine_->videoFit = fit;
        GstAppSinkCallbacks callbacks{};
        callbacks.new_preroll = &GstBridge::onPreroll;
        callbacks.new_sample = &GstBridge::onSample;
        gst_app_sink_set_callbacks(GST_APP_SINK(appsink), &callbacks, link, nullptr);
        g_object_set(playbin, "video-sink", videoBin, nullptr);
    }
    g_object_set(playbin, "flags", flags, nullptr);

    if (!uri_.isEmpty())
        g_object_set(playbin, "uri", uri_.constData(), nullptr);
    engine_->pipeline = playbin;
    engine_->link = link;
    engine_->worker = std::make_shared<PipelineWorker>(playbin, link, uri_);
    engine_->volume = AudioVolume::follow(volume, sink);
    engine_->panorama = panorama;
    GstBus* bus = gst_element_get_bus(playbin);
    gst_bus_set_sync_handler(bus, &GstBridge::onBusMessage, engine_->link, nullptr);
    gst_object_unref(bus);
    applyVolume();
    applyBalance();
    return true;
}

bool GstMediaControl::setFileName(const QString& path)
{
    unload();
    if (path.isEmpty())
        return false;
    // Nothing here reads the file: its disk may have stopped answering.
    GError* error = nullptr;
    gchar* uri = ensureGstInitialized() ? gst_filename_to_uri(QFile::encodeName(path).constData(), &error) : nullptr;
    g_clear_error(&error);
    if (!uri)
        return false;
    uri_ = uri;
    g_free(uri);
    fileName_ = path;
    startCheck();
    return true;
}

void GstMediaControl::startCheck()
{
    const QByteArray key = checkKey(uri_);
    if (letgo::busy(key)) {
        const quint64 load = load_;
        letgo::whenFree(key, checkWaits_, [this, load] {
            if (load == load_)
                startCheck();
        });
        return;
    }
    // Local regular files only: a web address or a missing file loads nothing; nor does a file
    // known to bring GStreamer down. The reader is opened once for the check and the play time.
    // The same look reads an MPEG file's last bytes for its tag, so the window need not read them.
    const auto check = [link = checkLink_, load = load_, path = fileName_,
                        hold = std::make_shared<letgo::Busy>(key)] {
        FileBlocks file(path);
        // A look at a song since replaced stops at its next read: its disk may be slow, and the
        // song loaded since waits behind it.
        file.setWanted([link = link.get(), load] { return link->load == load; });
        const bool playable = file.isRegular() && safeForGStreamer(file);
        const bool midi = playable && isMidiFile(file);
        if (!file.wanted())
            return;
        link->post([load, playable, midi](GstMediaControl& self) { self.onChecked(load, playable, midi); });
        if (!playable)
            return;
        FileLook look;
        look.path = path;
        if (!lookAtEnd(file, look))
            return;
        if (look.lastBytes)
            link->post([load, look](GstMediaControl& self) { self.onLooked(load, look); });
        look.lastBytes.reset();
        look.seconds = DurationProbe::seconds(file, path);
        if (!file.wanted())
            return;
        link->post([load, look](GstMediaControl& self) { self.onLooked(load, look); });
    };
    try {
        detachWork(check);
    } catch (const std::system_error&) {
        check();
    }
}

void GstMediaControl::onChecked(quint64 load, bool playable, bool midi)
{
    if (load != load_)
        return;
    if (!playable) {
        // Given up quietly, as a broken clip is: a play asked for meanwhile just stops.
        unload();
        return;
    }
    checked_ = true;
    midi_ = midi;
    if (starting_)
        prerollWhenReady();
}

void GstMediaControl::onLooked(quint64 load, const FileLook& look)
{
    if (load != load_)
        return;
    if (look.seconds) {
        duration_ = *look.seconds;
        // A position put before the play time was known is kept within it, as one put afterwards is.
        if (pendingSeek_ && duration_ > 0)
            pendingSeek_ = std::min(*pendingSeek_, duration_);
    }
    emit fileLooked(look);
}

void GstMediaControl::unload()
{
    halt();
    checkLink_->load = ++load_;
    letgo::forget(checkWaits_);
    fileName_.clear();
    uri_.clear();
    duration_ = 0;
    checked_ = false;
    midi_ = false;
}

void GstMediaControl::play()
{
    if (fileName_.isEmpty() || state_ == Playing)
        return;
    // Built while the file is still being checked: building reads nothing, and the start that
    // follows the check is not held up by it.
    if (waitsFor().isEmpty() && !ensurePipeline())
        return;
    state_ = Playing;
    progressTimer_->start();
    emit playStateChanged();
    if (prerolled_)
        run();
    else if (!starting_)
        startPreroll();
}

void GstMediaControl::startPreroll()
{
    starting_ = true;
    startedAt_ = options_.clock();
    prerollWhenReady();
}

void GstMediaControl::prerollWhenReady()
{
    if (!checked_)
        return;  // the check goes on from here once it is done
    // A pipeline built before the file was known for a MIDI song must not load the sound font
    // beside another song's load: it is let go of unstarted, and the start waits.
    if (engine_->pipeline && midi_ && letgo::busy(SoundFontKey))
        letGoOfPipeline();
    if (const QByteArray busy = waitsFor(); !busy.isEmpty()) {
        const quint64 generation = generation_.load();
        letgo::whenFree(busy, this, [this, generation] {
            if (generation == generation_.load() && starting_)
                startPreroll();
        });
        return;
    }
    if (!ensurePipeline()) {
        fail();
        return;
    }
    // Paused first, so a position put right after play is reached before any sound.
    engine_->worker->setState(GST_STATE_PAUSED, generation_.load());
}

QByteArray GstMediaControl::waitsFor() const
{
    // The file's earlier pipeline is still being let go of, stuck in a read or loading what its
    // decoder needs, or another MIDI song's still loads the sound font: a new pipeline would
    // read alongside it.
    if (engine_->pipeline)
        return {};
    if (letgo::busy(uri_))
        return uri_;
    if (midi_ && letgo::busy(SoundFontKey))
        return SoundFontKey;
    return {};
}

void GstMediaControl::onStateChanged(quint64 generation, int state, int result)
{
    if (generation != generation_.load())
        return;
    switch (GstStateChangeReturn(result)) {
    case GST_STATE_CHANGE_FAILURE:
        fail();
        break;
    case GST_STATE_CHANGE_SUCCESS:
    case GST_STATE_CHANGE_NO_PREROLL:
        if (state == GST_STATE_PAUSED)
            onPrerolled();  // nothing once prerolled
        break;
    case GST_STATE_CHANGE_ASYNC:
        break;  // ASYNC_DONE follows
    }
}

void GstMediaControl::onSeekDone(quint64 generation, quint64 ticket)
{
    if (generation == generation_.load() && ticket == seekTicket_)
        seekTarget_.reset();
}

void GstMediaControl::onPrerolled()
{
    if (!starting_)
        return;
    starting_ = false;
    prerolled_ = true;
    if (pendingSeek_) {
        const double target = *pendingSeek_;
        pendingSeek_.reset();
        seek(target);  // in line ahead of the run
    }
    if (state_ == Playing)
        run();
}

void GstMediaControl::run()
{
    progress_ = std::make_pair(currentPosition(), options_.clock());
    engine_->worker->setState(GST_STATE_PLAYING, generation_.load());
}

void GstMediaControl::pause()
{
    if (state_ != Playing)
        return;
    state_ = Paused;
    progressTimer_->stop();
    emit playStateChanged();
    if (prerolled_)
        engine_->worker->setState(GST_STATE_PAUSED, generation_.load());
}

void GstMediaControl::stop()
{
    if (state_ == Stopped)
        return;
    // The position is kept: a later play goes on from there unless the caller moves it.
    const double at = currentPosition();
    halt();
    if (at > 0)
        pendingSeek_ = at;
    lastPosition_ = at;
}

void GstMediaControl::finishClip()
{
    halt();
    lastPosition_ = duration_;
    emit endOfMedia(0);
}

void GstMediaControl::checkProgress()
{
    if (state_ != Playing) {
        progress_.reset();
        return;
    }
    const qint64 now = options_.clock();
    if (!prerolled_) {
        // Still starting: a decoder may be loading what it needs from a slow disk.
        if (now - startedAt_ < StartMs)
            return;
        qWarning("Cannot play %s: it does not start", qUtf8Printable(fileName_));
        fail();
        return;
    }
    const double position = currentPosition();
    if (!progress_ || progress_->first != position) {
        progress_ = std::make_pair(position, now);
        return;
    }
    if (now - progress_->second < StallMs)
        return;
    qWarning("Cannot play %s: it does not move on", qUtf8Printable(fileName_));
    fail();
}

void GstMediaControl::fail()
{
    // A broken clip stops quietly: no end of media, so next-song rules cannot spin on it.
    halt();
}

double GstMediaControl::currentPosition() const
{
    if (pendingSeek_)
        return *pendingSeek_;
    if (seekTarget_)
        return *seekTarget_;  // on its way
    gint64 position = 0;
    if (prerolled_ && gst_element_query_position(engine_->pipeline, GST_FORMAT_TIME, &position) && position >= 0)
        lastPosition_ = double(position) / GST_SECOND;
    return lastPosition_;
}

void GstMediaControl::setCurrentPosition(double seconds)
{
    if (fileName_.isEmpty())
        return;
    double target = seconds > 0 ? seconds : 0;  // NaN too
    if (duration_ > 0)
        target = std::min(target, duration_);
    if (prerolled_) {
        seek(target);
        return;
    }
    // Not prerolled yet (stopped, or just told to play): reached once it is.
    pendingSeek_ = target;
}

void GstMediaControl::seek(double seconds)
{
    // Until the worker has done it, the position is where it goes.
    seekTarget_ = lastPosition_ = seconds;
    engine_->worker->seek(gint64(std::llround(seconds * GST_SECOND)), generation_.load(), ++seekTicket_);
}

void GstMediaControl::setVolume(int hundredthsDb)
{
    volume_ = std::clamp(hundredthsDb, int(MinVolume), int(MaxVolume));
    applyVolume();
}

void GstMediaControl::setBalance(int balance)
{
    balance_ = std::clamp(balance, int(MinBalance), int(MaxBalance));
    applyBalance();
}

void GstMediaControl::applyVolume()
{
    if (engine_->volume)
        engine_->volume->set(linearVolume(volume_));
}

void GstMediaControl::applyBalance()
{
    if (engine_->panorama)
        g_object_set(engine_->panorama, "panorama", gfloat(panorama(balance_)), nullptr);
}

void GstMediaControl::handleMessage(void* message, quint64 generation)
{
    if (generation != generation_.load())
        return;  // from a clip since replaced, stopped or unloaded
    auto* msg = static_cast<GstMessage*>(message);
    switch (GST_MESSAGE_TYPE(msg)) {
    case GST_MESSAGE_EOS:
        finishClip();
        break;
    case GST_MESSAGE_ASYNC_DONE:
        onPrerolled();
        break;
    case GST_MESSAGE_ERROR: {
        GError* error = nullptr;
        gst_message_parse_error(msg, &error, nullptr);
        qWarning("Cannot play %s: %s", qUtf8Printable(fileName_), error ? error->message : "unknown error");
        g_clear_error(&error);
        fail();
        break;
    }
    default:
        break;
    }
}

void GstMediaControl::postFrame(QImage frame)
{
    {
        std::lock_guard lock(frameMutex_);
        pendingFrame_ = std::move(frame);
        if (frameQueued_)
            return;  // the queued call will take this newer frame
        frameQueued_ = true;
    }
    QMetaObject::invokeMethod(this, [this] { showPendingFrame(); }, Qt::QueuedConnection);
}

void GstMediaControl::showPendingFrame()
{
    QImage frame;
    {
        std::lock_guard lock(frameMutex_);
        frame = std::exchange(pendingFrame_, QImage());
        frameQueued_ = false;
    }
    if (!frame.isNull() && videoWidget_)
        videoWidget_->presentFrame(frame);
}

void GstMediaControl::setVideoSource(QSize size)
{
    std::lock_guard lock(fitMutex_);
    videoSource_ = size;
    fitVideoLocked();
}

void GstMediaControl::setVideoArea(QSize size)
{
    std::lock_guard lock(fitMutex_);
    videoArea_ = size;
    fitVideoLocked();
}

void GstMediaControl::fitVideoLocked()
{
    // An area of no size keeps the last size: nothing is shown until it has one.
    if (!engine_->videoFit || videoSource_.isEmpty() || videoArea_.isEmpty())
        return;
    // Only ever smaller: converting more pixels than the clip has costs the pipeline more than
    // the widget's smooth scaling of the converted frame does.
    QSize fitted = videoSource_.scaled(videoArea_, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    if (fitted.width() > videoSource_.width())
        fitted = videoSource_;
    if (fitted == videoFitted_)
        return;
    videoFitted_ = fitted;
    // The caps filter asks upstream to negotiate again; the next frame comes at the new size.
    GstCaps* caps = gst_caps_from_string(VideoCaps);
    gst_caps_set_simple(caps, "width", G_TYPE_INT, fitted.width(), "height", G_TYPE_INT, fitted.height(), nullptr);
    g_object_set(engine_->videoFit, "caps", caps, nullptr);
    gst_caps_unref(caps);
}

void GstMediaControl::clearVideo()
{
    {
        std::lock_guard lock(frameMutex_);
        pendingFrame_ = QImage();
    }
    if (videoWidget_)
        videoWidget_->clearFrame();
}

}  // namespace platform
