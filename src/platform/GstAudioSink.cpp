#include "platform/GstAudioSink.h"

#include "platform/WorkTicket.h"

#include <chrono>
#include <condition_variable>
#include <gst/audio/streamvolume.h>
#include <gst/gst.h>

namespace platform {

namespace {

// How often the program wakes while playing is set by two sizes, and so is how late a change
// made in our own chain (balance; volume on a sink without a stream volume) is heard. Pause is
// heard at once (the stream is corked), and so is a volume change on a sink with a stream volume
// of its own: the sound server applies it to what it already holds (see AudioVolume).
// - How far ahead the sound server is fed. It asks for more about every half of this, and each
//   time the sink's thread and the sound server's main loop wake. A change in our chain is heard
//   after what the server holds.
// - How large the buffers are that come down the chain. Decoders hand out one frame at a time
//   (26 ms for MPEG audio), and every buffer wakes the decoding thread, the thread behind
//   playbin's queue and the sound server's main loop. Gathered before the queue, they wake less
//   often; but a buffer past the panorama that waits for room in the sink is already at the old
//   setting, so a larger buffer adds to the delay of a change.
// 250 ms ahead with 50 ms buffers wakes a fifth less than 300 ms ahead with single frames did;
// fewer wake-ups cost a later balance change.
constexpr gint64 BufferTimeUs = 250000;
constexpr int GatherBuffersPerSecond = 20;

void lengthenBuffer(GstElement* element)
{
    if (g_object_class_find_property(G_OBJECT_GET_CLASS(element), "buffer-time"))
        g_object_set(element, "buffer-time", BufferTimeUs, nullptr);
}

// autoaudiosink makes its real sink only when it starts.
void onSinkAdded(GstBin*, GstElement* element, gpointer)
{
    lengthenBuffer(element);
}

// An empty buffer carries no sound, yet the gatherer keeps every one until it has a whole
// buffer to send: a demuxer that sends nothing else (as one does on an AIFF file whose sound
// claims more than the file holds) would fill the memory with them.
GstPadProbeReturn dropEmptyBuffer(GstPad*, GstPadProbeInfo* info, gpointer)
{
    return gst_buffer_get_size(GST_PAD_PROBE_INFO_BUFFER(info)) == 0 ? GST_PAD_PROBE_DROP : GST_PAD_PROBE_OK;
}

// Every pulse sink of a process shares one sound-server main loop: the first sink to open makes
// it, the last to close frees it, and a sink's volume setter reads it without a lock. A level set
// on one thread while another closes the last pulse sink (a pipeline being let go of) can then
// lock a loop that is freed under it. One pulse sink of our own, open from the first pipeline that
// may use one until the program ends, keeps the loop alive; until it is, no pulse sink's level is
// set (AudioVolume).
class SoundServerHold {
public:
    static SoundServerHold& instance()
    {
        static auto* hold = new SoundServerHold;  // never freed: it outlives every pipeline
        return *hold;
    }

    bool held() const { return held_.load(); }

    // Opens the sink unless it is open or opening. It opens on a thread of its own: a sound server
    // that stopped answering holds that thread, and the first caller only for `OpenWait`. An
    // attempt that failed (no server) is made again for the next caller, who does not wait for
    // it: playing through another sink is not held up, and until the sink opens the volume
    // element carries the level.
    void ensure()
    {
        if (held_)
            return;
        std::unique_lock lock(mutex_);
        if (held_ || opening_ || unneeded_)
            return;
        const bool first = !tried_;
        tried_ = true;
        GstElementFactory* factory = gst_element_factory_find("pulsesink");
        if (!factory) {
            unneeded_ = true;  // no pulse sink can be made at all
            return;
        }
        gst_object_unref(factory);
        opening_ = true;
        detachWork([this] {
            const bool opened = open();
            {
                std::lock_guard lock(mutex_);
                opening_ = false;
                held_ = opened;
            }
            done_.notify_all();
        });
        if (first)
            done_.wait_for(lock, OpenWait, [this] { return !opening_; });
    }

private:
    // A local server answers in milliseconds.
    static constexpr std::chrono::seconds OpenWait{2};

    static bool open()
    {
        GstElement* sink = gst_element_factory_make("pulsesink", "sound-server-hold");
        if (!sink)
            return false;
        gst_object_ref_sink(sink);
        // A connection of its own: sinks of one client name share one, and a shared connection
        // that the server dropped would refuse every later sink for as long as this one holds it.
        gchar* client = nullptr;
        g_object_get(sink, "client-name", &client, nullptr);
        gchar* own = g_strdup_printf("%s (held open)", client ? client : "");
        g_object_set(sink, "client-name", own, nullptr);
        g_free(own);
        g_free(client);
        if (gst_element_set_state(sink, GST_STATE_READY) == GST_STATE_CHANGE_SUCCESS)
            return true;  // kept in READY for good
        gst_element_set_state(sink, GST_STATE_NULL);
        gst_object_unref(sink);
        return false;
    }

    std::mutex mutex_;
    std::condition_variable done_;
    std::atomic<bool> held_ = false;
    bool opening_ = false;
    bool tried_ = false;
    bool unneeded_ = false;
};

bool isPulseSink(GstElement* sink)
{
    GstElementFactory* factory = gst_element_get_factory(sink);
    return factory && g_strcmp0(GST_OBJECT_NAME(factory), "pulsesink") == 0;
}

}  // namespace

GstElement* makeAudioGatherer()
{
    GstElement* gather = gst_element_factory_make("audiobuffersplit", nullptr);
    if (!gather)
        return nullptr;
    // The last, shorter buffer of a song is kept.
    g_object_set(gather, "output-buffer-duration", 1, GatherBuffersPerSecond, "strict-buffer-size", FALSE, nullptr);
    GstPad* input = gst_element_get_static_pad(gather, "sink");
    gst_pad_add_probe(input, GST_PAD_PROBE_TYPE_BUFFER, &dropEmptyBuffer, nullptr, nullptr);
    gst_object_unref(input);
    return gather;
}

QString audioSinkElement(const QString& setting)
{
    const QString name = setting.trimmed().toLower();
    for (const char* kind : {"pulse", "alsa", "fake"}) {
        const QString element = QLatin1String(kind) + QLatin1String("sink");
        if (name == QLatin1String(kind) || name == element)
            return element;
    }
    return QStringLiteral("autoaudiosink");
}

GstElement* makeAudioSink(const QString& setting, bool realTime)
{
    const QString chosen = setting.isEmpty() ? qEnvironmentVariable("TONEQUILL_AUDIO_SINK") : setting;
    const QByteArray sinkName = audioSinkElement(chosen).toLatin1();
    GstElement* sink = gst_element_factory_make(sinkName.constData(), nullptr);
    if (!sink) {
        qWarning("Audio sink %s is not available; using autoaudiosink", sinkName.constData());
        sink = gst_element_factory_make("autoaudiosink", nullptr);
    }
    if (!sink)
        return nullptr;
    // Before the caller sets any level on it, or on the pulse sink autoaudiosink may pick.
    if (GstElementFactory* made = gst_element_get_factory(sink);
        made && (isPulseSink(sink) || g_strcmp0(GST_OBJECT_NAME(made), "autoaudiosink") == 0))
        SoundServerHold::instance().ensure();
    if (sinkName == "fakesink")
        g_object_set(sink, "sync", gboolean(realTime), nullptr);
    lengthenBuffer(sink);
    if (GST_IS_BIN(sink))
        g_signal_connect(sink, "element-added", G_CALLBACK(onSinkAdded), nullptr);
    return sink;
}

// The sink's stream is made when a format comes and stays silent (corked) until the first
// sample is written after it. The level set on the sink then goes to the sound server ahead of
// that sample, whatever level the server gave the stream.
struct AudioVolume::CarrierWatch {
    static GstPadProbeReturn onData(GstPad*, GstPadProbeInfo* info, gpointer data)
    {
        const std::shared_ptr<AudioVolume> self = static_cast<std::weak_ptr<AudioVolume>*>(data)->lock();
        if (!self)
            return GST_PAD_PROBE_OK;
        if (info->type & GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM) {
            if (GST_EVENT_TYPE(GST_PAD_PROBE_INFO_EVENT(info)) == GST_EVENT_CAPS)
                self->newStream_ = true;
        } else if (self->newStream_.exchange(false)) {
            std::lock_guard lock(self->mutex_);
            self->applyLocked();
        }
        return GST_PAD_PROBE_OK;
    }
    static void release(gpointer data) { delete static_cast<std::weak_ptr<AudioVolume>*>(data); }
};

AudioVolume::AudioVolume(GstElement* element) : element_(GST_ELEMENT(gst_object_ref(element))) {}

AudioVolume::~AudioVolume()
{
    carryBy(nullptr);
    gst_object_unref(element_);
}

std::shared_ptr<AudioVolume> AudioVolume::follow(GstElement* element, GstElement* sink)
{
    std::shared_ptr<AudioVolume> volume(new AudioVolume(element));
    std::lock_guard lock(volume->mutex_);
    if (GST_IS_STREAM_VOLUME(sink)) {
        volume->carryBy(sink);
    } else if (GST_IS_BIN(sink)) {
        // Each handler holds the volume; the sink lets go of them as it goes.
        const auto hold = [&volume] { return new std::shared_ptr<AudioVolume>(volume); };
        const auto release = [](gpointer data, GClosure*) { delete static_cast<std::shared_ptr<AudioVolume>*>(data); };
        g_signal_connect_data(sink, "element-added", G_CALLBACK(&AudioVolume::onSinkAdded), hold(), release,
                              GConnectFlags(0));
        g_signal_connect_data(sink, "element-removed", G_CALLBACK(&AudioVolume::onSinkRemoved), hold(), release,
                              GConnectFlags(0));
    }
    volume->applyLocked();
    return volume;
}

// On the thread that starts the sink, often a streaming thread: the sink gets the level before
// it has played anything.
void AudioVolume::onSinkAdded(GstElement*, GstElement* kid, void* data)
{
    AudioVolume& self = **static_cast<std::shared_ptr<AudioVolume>*>(data);
    if (!GST_IS_STREAM_VOLUME(kid))
        return;
    std::lock_guard lock(self.mutex_);
    self.carryBy(kid);
    self.applyLocked();
}

void AudioVolume::onSinkRemoved(GstElement*, GstElement* kid, void* data)
{
    AudioVolume& self = **static_cast<std::shared_ptr<AudioVolume>*>(data);
    std::lock_guard lock(self.mutex_);
    if (kid != self.carrier_)
        return;
    self.carryBy(nullptr);
    self.applyLocked();
}

void AudioVolume::set(double linear)
{
    std::lock_guard lock(mutex_);
    linear_ = linear;
    applyLocked();
}

void AudioVolume::carryBy(GstElement* sink)
{
    if (carrierPad_) {
        gst_pad_remove_probe(carrierPad_, carrierProbe_);
        gst_object_unref(carrierPad_);
        carrierPad_ = nullptr;
    }
    if (sink)
        gst_object_ref(sink);
    if (carrier_)
        gst_object_unref(carrier_);
    carrier_ = sink;
    carrierShared_ = sink && isPulseSink(sink);
    newStream_ = false;
    // The watch holds the volume weakly: the sink is the volume's, not the other way round.
    if (sink && (carrierPad_ = gst_element_get_static_pad(sink, "sink"))) {
        carrierProbe_ = gst_pad_add_probe(
            carrierPad_,
            GstPadProbeType(GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM | GST_PAD_PROBE_TYPE_BUFFER |
                            GST_PAD_PROBE_TYPE_BUFFER_LIST),
            &CarrierWatch::onData, new std::weak_ptr<AudioVolume>(weak_from_this()), &CarrierWatch::release);
    }
}

void AudioVolume::applyLocked()
{
    // A pulse sink carries the level only once the main loop it shares cannot be freed while it
    // is set (SoundServerHold); until then it plays at the server's level and our element
    // carries ours.
    const bool carried = carrier_ && (!carrierShared_ || SoundServerHold::instance().held());
    // The carrier first: while the two change over, the sound is briefly softer, never louder.
    if (carried)
        gst_stream_volume_set_volume(GST_STREAM_VOLUME(carrier_), GST_STREAM_VOLUME_FORMAT_LINEAR, linear_);
    g_object_set(element_, "volume", carried ? 1.0 : linear_, nullptr);
}

}  // namespace platform
