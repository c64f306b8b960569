#include "platform/GstCdAudioOutput.h"

#include "platform/CdDisc.h"
#include "platform/GstAudioSink.h"
#include "platform/GstInit.h"
#include "platform/GstLetGo.h"
#include "platform/WorkTicket.h"

#include <cstring>
#include <gst/app/gstappsrc.h>
#include <gst/gst.h>

namespace platform {

namespace {

// Audio sectors as they lie on the disc.
constexpr const char* CdCaps = "audio/x-raw,format=S16LE,layout=interleaved,rate=44100,channels=2";
// Half a second waits in the queue; the reader blocks while it is full.
constexpr guint64 QueuedBytes = guint64(CdSectorBytes) * CdFramesPerSecond / 2;

GstClockTime sectorsToTime(qint64 sectors)
{
    return gst_util_uint64_scale(guint64(sectors), GST_SECOND, CdFramesPerSecond);
}

}  // namespace

struct GstCdAudioOutput::Feed {
    GstElement* appsrc;  // a reference of the feed's own
    std::atomic<bool> stopping{false};
    std::atomic<bool> failed{false};  // the disc could not be read

    explicit Feed(GstElement* source) : appsrc(GST_ELEMENT(gst_object_ref(source))) {}
    ~Feed() { gst_object_unref(appsrc); }
    Feed(const Feed&) = delete;
    Feed& operator=(const Feed&) = delete;
};

struct GstCdAudioOutput::Bridge {
    // Runs on GStreamer's threads: only the end of the sound is noted, everything is dropped.
    static GstBusSyncReply onBusMessage(GstBus*, GstMessage* message, gpointer data)
    {
        auto* self = static_cast<GstCdAudioOutput*>(data);
        const GstMessageType type = GST_MESSAGE_TYPE(message);
        if (type == GST_MESSAGE_EOS && GST_MESSAGE_SRC(message) == GST_OBJECT(self->pipeline_))
            self->ended_ = true;
        else if (type == GST_MESSAGE_ERROR)
            self->failed_ = true;
        // Dropped messages are the handler's to free, or their sources are kept alive.
        gst_message_unref(message);
        return GST_BUS_DROP;
    }
};

GstCdAudioOutput::GstCdAudioOutput() : GstCdAudioOutput(Options{}) {}

GstCdAudioOutput::GstCdAudioOutput(const Options& options) : options_(options) {}

GstCdAudioOutput::~GstCdAudioOutput()
{
    stop();
}

bool GstCdAudioOutput::start(const QString& source, const std::vector<CdSectorRun>& runs)
{
    stop();
    if (!ensureGstInitialized())
        return false;
    GstElement* pipeline = gst_pipeline_new("cd-audio");
    GstElement* appsrc = gst_element_factory_make("appsrc", nullptr);
    GstElement* convert = gst_element_factory_make("audioconvert", nullptr);
    GstElement* resample = gst_element_factory_make("audioresample", nullptr);
    GstElement* sink = makeAudioSink(options_.audioSink, options_.realTime);
    gst_object_ref_sink(pipeline);
    if (!appsrc || !convert || !resample || !sink) {
        for (GstElement* e : {appsrc, convert, resample, sink}) {
            if (e)
                gst_object_unref(gst_object_ref_sink(e));
        }
        gst_object_unref(pipeline);
        return false;
    }
    gst_bin_add_many(GST_BIN(pipeline), appsrc, convert, resample, sink, nullptr);
    // No caps yet: the reader gives them with the first sound (see read()).
    g_object_set(appsrc, "format", GST_FORMAT_TIME, "block", TRUE, "max-bytes", QueuedBytes, nullptr);
    pipeline_ = pipeline;
    if (!gst_element_link_many(appsrc, convert, resample, sink, nullptr)) {
        release();
        return false;
    }
    GstBus* bus = gst_element_get_bus(pipeline);
    gst_bus_set_sync_handler(bus, &Bridge::onBusMessage, this, nullptr);
    gst_object_unref(bus);

    total_ = 0;
    for (const CdSectorRun& run : runs)
        total_ += std::max(0, run.sectors);
    played_ = 0;
    ended_ = false;
    failed_ = false;
    if (gst_element_set_state(pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        release();
        return false;
    }
    feed_ = std::make_shared<Feed>(appsrc);
    detachWork(&GstCdAudioOutput::read, feed_, source, runs, options_.beforeRead);
    return true;
}

void GstCdAudioOutput::read(const std::shared_ptr<Feed>& feed, const QString& source,
                            const std::vector<CdSectorRun>& runs, const std::function<void(int)>& beforeRead)
{
    // One reader of a disc at a time: an earlier one may still sit in a read of a drive that
    // stopped answering.
    const QByteArray key = source.toUtf8();
    const letgo::Busy reading = letgo::holdWhenFree(key, [&feed] { return feed->stopping.load(); });
    if (!reading.held())
        return;
    GstAppSrc* src = GST_APP_SRC(feed->appsrc);
    const std::unique_ptr<CdDisc> disc = CdDisc::open(source);
    if (!disc) {
        feed->failed = true;  // the disc went away: nothing was heard
        return;
    }
    qint64 pushed = 0;
    for (const CdSectorRun& run : runs) {
        const int end = run.firstSector + run.sectors;
        for (int sector = run.firstSector; sector < end; sector += SectorsPerBuffer) {
            if (feed->stopping)
                return;
            const int count = std::min(SectorsPerBuffer, end - sector);
            const gsize bytes = gsize(count) * CdSectorBytes;
            GstBuffer* buffer = gst_buffer_new_allocate(nullptr, bytes, nullptr);
            GstMapInfo map;
            if (!buffer || !gst_buffer_map(buffer, &map, GST_MAP_WRITE)) {
                if (buffer)
                    gst_buffer_unref(buffer);
                return;
            }
            // A sector that cannot be read is heard as silence; the disc plays on.
            if (beforeRead)
                beforeRead(sector);
            if (!disc->readAudio(sector, count, reinterpret_cast<char*>(map.data)))
                std::memset(map.data, 0, bytes);
            gst_buffer_unmap(buffer, &map);
            GST_BUFFER_PTS(buffer) = sectorsToTime(pushed);
            GST_BUFFER_DURATION(buffer) = sectorsToTime(pushed + count) - sectorsToTime(pushed);
            if (pushed == 0) {
                // The format reaches the sink only with the first sound. A sound server's sink
                // opens its stream on the format and keeps time from then: had the format gone
                // ahead while the disc did not answer, the sound would be placed as far into the
                // stream as the wait lasted, after as much silence.
                GstCaps* caps = gst_caps_from_string(CdCaps);
                gst_app_src_set_caps(src, caps);
                gst_caps_unref(caps);
            }
            pushed += count;
            if (gst_app_src_push_buffer(src, buffer) != GST_FLOW_OK)
                return;  // stopped meanwhile
        }
    }
    if (!feed->stopping)
        gst_app_src_end_of_stream(src);
}

bool GstCdAudioOutput::finished() const
{
    return ended_.load() || failed_.load() || (feed_ && feed_->failed.load());
}

qint64 GstCdAudioOutput::playedSectors() const
{
    if (!pipeline_)
        return played_;
    if (ended_)
        return played_ = total_;
    gint64 position = 0;
    if (gst_element_query_position(pipeline_, GST_FORMAT_TIME, &position) && position > 0) {
        const qint64 sectors = qint64(gst_util_uint64_scale(guint64(position), CdFramesPerSecond, GST_SECOND));
        played_ = std::clamp(sectors, played_, total_);
    }
    return played_;
}

void GstCdAudioOutput::stop()
{
    if (!pipeline_)
        return;
    playedSectors();  // where the sound got, kept for the caller
    if (feed_->failed)
        failed_ = true;
    // The reader is not waited for: it ends at its next buffer, once its read returns. Going
    // down to NULL wakes it when it waits on the full queue; nothing else here waits on the disc.
    feed_->stopping = true;
    letgo::wake();
    feed_.reset();
    release();
}

void GstCdAudioOutput::release()
{
    if (!pipeline_)
        return;
    gst_element_set_state(pipeline_, GST_STATE_NULL);
    GstBus* bus = gst_element_get_bus(pipeline_);
    gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
    gst_object_unref(bus);
    gst_object_unref(pipeline_);
    pipeline_ = nullptr;
}

}  // namespace platform
