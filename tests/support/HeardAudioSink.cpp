/*
 * Registers three GStreamer sink element types for tests and records what they play into one
 * shared Heard record guarded by heardMutex. The plain and stream-volume sinks are GstBaseSink
 * subclasses whose render measures each buffer's peak; the stream-volume type derives from the
 * plain one and adds volume and mute properties. The device sink is a GstAudioSink subclass whose
 * clock runs from the moment prepare opened the stream, and whose write sleeps in real time while
 * adding up leading silence. Each sink is stamped with resetsSoFar at creation, so firstAt comes
 * only from sinks made after the latest reset. A HeardAudioSink object ranks one kind above all
 * others while it lives.
 */
#include "support/HeardAudioSink.h"

#include "platform/GstInit.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <gst/audio/gstaudioclock.h>
#include <gst/audio/gstaudiosink.h>
#include <gst/audio/streamvolume.h>
#include <gst/base/gstbasesink.h>
#include <gst/gst.h>
#include <mutex>

namespace testing_support {

namespace {

constexpr const char* PlainName = "tonequillheardsink";
constexpr const char* StreamName = "tonequillheardvolumesink";
constexpr const char* DeviceName = "tonequillhearddevicesink";
// Any rate and channel count, but only interleaved signed 16-bit little-endian samples, which
// render and deviceWrite read as gint16.
constexpr const char* AnyS16Caps = "audio/x-raw,format=S16LE,layout=interleaved,"
                                   "rate=[1,2147483647],channels=[1,2147483647]";

// Instance struct of both base-sink kinds. parent must come first so GObject casts land on it.
// volume and mute are set only by the stream-volume kind, through streamInit and setProperty; in
// the plain kind they stay as GObject zeroed them.
struct HeardSink {
    GstBaseSink parent;
    double volume;
    gboolean mute;
    int resets;  // how many resets there were when it was made
};

struct HeardSinkClass {
    GstBaseSinkClass parent;
};

// What was played since the reset, from the streaming threads to the test.
std::mutex heardMutex;
// Written by the streaming threads under heardMutex; read and cleared by the test.
HeardAudioSink::Heard heardSoFar;
std::atomic<int> sinksAlive{0};
// Bumped by each reset. A sink stores the value at creation, and render compares the two to tell
// whether the sink was made since the last reset.
std::atomic<int> resetsSoFar{0};
// GstBaseSink's class, captured in plainClassInit so that plainFinalize can chain up to it.
GObjectClass* baseSinkClass = nullptr;

void noteTimestamp(GstBuffer* buffer)
{
    std::lock_guard lock(heardMutex);
    // Only the first buffer with a valid PTS sets this; -1 means no such buffer has come yet.
    if (heardSoFar.firstTimestamp < 0 && GST_BUFFER_PTS_IS_VALID(buffer))
        heardSoFar.firstTimestamp = double(GST_BUFFER_PTS(buffer)) / GST_SECOND;
}

// Under heardMutex.
void notePeak(int peak, double factor)
{
    // Full scale for signed 16-bit samples is 32768, so a peak of 16384 arrives as 0.5; at volume
    // 0.5 it is heard as 0.25.
    const double arrived = peak / 32768.0;
    HeardAudioSink::Heard& heard = heardSoFar;
    ++heard.buffers;
    heard.loudestArrived = std::max(heard.loudestArrived, arrived);
    heard.lastHeard = arrived * factor;
    heard.loudestHeard = std::max(heard.loudestHeard, heard.lastHeard);
}

GstFlowReturn render(GstBaseSink* sink, GstBuffer* buffer)
{
    noteTimestamp(buffer);
    GstMapInfo map;
    if (!gst_buffer_map(buffer, &map, GST_MAP_READ))
        return GST_FLOW_ERROR;
    int peak = 0;
    const auto* samples = reinterpret_cast<const gint16*>(map.data);
    // Covers map.size/2 whole samples; a trailing odd byte is not read.
    for (gsize i = 0; i < map.size / 2; ++i)
        peak = std::max(peak, std::abs(int(samples[i])));
    gst_buffer_unmap(buffer, &map);

    double factor = 1.0;
    // Only the stream-volume kind implements GstStreamVolume, so the plain kind is heard at factor
    // 1.
    if (GST_IS_STREAM_VOLUME(sink)) {
        auto* self = reinterpret_cast<HeardSink*>(sink);
        // Takes the same object lock as setProperty, so volume and mute are read as one consistent
        // pair.
        GST_OBJECT_LOCK(sink);
        factor = self->mute ? 0.0 : self->volume;
        GST_OBJECT_UNLOCK(sink);
    }
    // Where in its clip the buffer begins; the segment is the streaming thread's, as render is.
    guint64 streamTime = 0;
    // sign is 1 for a positive stream time and -1 for a negative one, with streamTime holding the
    // magnitude. It is 0 when there is no PTS or no conversion, and firstAt then stays unset.
    const int sign = GST_BUFFER_PTS_IS_VALID(buffer) ? gst_segment_to_stream_time_full(
                                                           &sink->segment, GST_FORMAT_TIME, GST_BUFFER_PTS(buffer),
                                                           &streamTime)
                                                     : 0;
    // Read before taking heardMutex. A sink made before the latest reset, still playing on, never
    // sets firstAt.
    const bool madeSinceReset = reinterpret_cast<HeardSink*>(sink)->resets == resetsSoFar.load();
    std::lock_guard lock(heardMutex);
    if (!heardSoFar.firstAt && madeSinceReset && sign != 0)
        heardSoFar.firstAt = sign * double(streamTime) / GST_SECOND;
    notePeak(peak, factor);
    return GST_FLOW_OK;
}

GType plainType();

void plainInit(GTypeInstance* instance, gpointer)
{
    // Stamps the sink with the reset count at its creation; render compares against this value.
    reinterpret_cast<HeardSink*>(instance)->resets = resetsSoFar.load();
    // The stream-volume subclass also runs this instance init, so sinksAlive counts instances of
    // all three types together with deviceInit.
    ++sinksAlive;
}

void plainFinalize(GObject* object)
{
    --sinksAlive;
    baseSinkClass->finalize(object);
}

void plainClassInit(gpointer klass, gpointer)
{
    // The parent class is kept so that plainFinalize, which the stream-volume subclass inherits,
    // can chain to GstBaseSink's finalize.
    baseSinkClass = G_OBJECT_CLASS(g_type_class_peek_parent(klass));
    G_OBJECT_CLASS(klass)->finalize = &plainFinalize;
    auto* element = GST_ELEMENT_CLASS(klass);
    gst_element_class_set_static_metadata(element, "Heard audio sink", "Sink/Audio",
                                          "Notes how loud the sound is heard", "Tonequill tests");
    GstCaps* caps = gst_caps_from_string(AnyS16Caps);
    // gst_pad_template_new takes its own reference to the caps, so the local reference is dropped
    // afterwards.
    gst_element_class_add_pad_template(element, gst_pad_template_new("sink", GST_PAD_SINK, GST_PAD_ALWAYS, caps));
    gst_caps_unref(caps);
    // Only render is overridden; prerolling and clock sync are left to GstBaseSink.
    GST_BASE_SINK_CLASS(klass)->render = &render;
}

// Property ids start at 1 because GObject reserves 0.
enum { PropVolume = 1, PropMute };

void setProperty(GObject* object, guint id, const GValue* value, GParamSpec* param)
{
    auto* self = reinterpret_cast<HeardSink*>(object);
    GST_OBJECT_LOCK(object);
    if (id == PropVolume)
        self->volume = g_value_get_double(value);
    else if (id == PropMute)
        self->mute = g_value_get_boolean(value);
    GST_OBJECT_UNLOCK(object);
    // Unknown ids are warned about only after the object lock is released.
    if (id != PropVolume && id != PropMute)
        G_OBJECT_WARN_INVALID_PROPERTY_ID(object, id, param);
}

void getProperty(GObject* object, guint id, GValue* value, GParamSpec* param)
{
    auto* self = reinterpret_cast<HeardSink*>(object);
    GST_OBJECT_LOCK(object);
    if (id == PropVolume)
        g_value_set_double(value, self->volume);
    else if (id == PropMute)
        g_value_set_boolean(value, self->mute);
    GST_OBJECT_UNLOCK(object);
    if (id != PropVolume && id != PropMute)
        G_OBJECT_WARN_INVALID_PROPERTY_ID(object, id, param);
}

void streamClassInit(gpointer klass, gpointer)
{
    auto* object = G_OBJECT_CLASS(klass);
    object->set_property = &setProperty;
    object->get_property = &getProperty;
    // The range is 0 to 10 with a default of 1, matching the starting volume set in streamInit.
    g_object_class_install_property(object, PropVolume,
                                    g_param_spec_double("volume", "Volume", "Linear volume", 0.0, 10.0, 1.0,
                                                        GParamFlags(G_PARAM_READWRITE | G_PARAM_STATIC_STRINGS)));
    g_object_class_install_property(object, PropMute,
                                    g_param_spec_boolean("mute", "Mute", "Mute", FALSE,
                                                         GParamFlags(G_PARAM_READWRITE | G_PARAM_STATIC_STRINGS)));
}

void streamInit(GTypeInstance* instance, gpointer)
{
    // mute stays zeroed, so a new stream-volume sink plays unmuted at full volume.
    reinterpret_cast<HeardSink*>(instance)->volume = 1.0;
}

// The volume interface is satisfied through the volume and mute properties, so its init function
// does nothing.
void noInterfaceData(gpointer, gpointer) {}

GType plainType()
{
    static const GType type = g_type_register_static_simple(
        GST_TYPE_BASE_SINK, "TonequillHeardSink", sizeof(HeardSinkClass), &plainClassInit, sizeof(HeardSink),
        &plainInit, GTypeFlags(0));
    return type;
}

GType streamType()
{
    // The subclass reuses HeardSink's size and inherits plainInit and render. It adds only the
    // properties and the GstStreamVolume interface.
    static const GType type = [] {
        const GType t = g_type_register_static_simple(plainType(), "TonequillHeardVolumeSink", sizeof(HeardSinkClass),
                                                      &streamClassInit, sizeof(HeardSink), &streamInit, GTypeFlags(0));
        const GInterfaceInfo volume{&noInterfaceData, nullptr, nullptr};
        g_type_add_interface_static(t, GST_TYPE_STREAM_VOLUME, &volume);
        return t;
    }();
    return type;
}

// The device. Its clock, as pulsesink's, is the time its stream has been open; the base class
// places every sample by that clock, so a sample timed later than the stream's start is played
// after as much silence.
struct DeviceSink {
    GstAudioSink parent;
    // Written by prepare and unprepare on the ring buffer's side and read by deviceTime from the
    // clock, hence atomic.
    std::atomic<gint64> openedAtUs;  // 0 while no stream is open
    int bytesPerFrame;
    int rate;
};

struct DeviceSinkClass {
    GstAudioSinkClass parent;
};

GObjectClass* audioSinkClass = nullptr;
GstFlowReturn (*audioSinkRender)(GstBaseSink*, GstBuffer*) = nullptr;

// Clock time is the microseconds since prepare, scaled to nanoseconds. Before prepare and after
// unprepare the clock reads 0.
GstClockTime deviceTime(GstClock*, gpointer data)
{
    const gint64 opened = static_cast<DeviceSink*>(data)->openedAtUs.load();
    return opened == 0 ? 0 : GstClockTime(g_get_monotonic_time() - opened) * GST_USECOND;
}

gboolean deviceOpen(GstAudioSink*)
{
    // There is no real device, so opening and closing always succeed.
    return TRUE;
}

gboolean deviceClose(GstAudioSink*)
{
    return TRUE;
}

// The stream opens on the format the ring buffer is given.
template <typename RingFormat>
gboolean devicePrepare(GstAudioSink* sink, RingFormat* format)
{
    auto* self = reinterpret_cast<DeviceSink*>(sink);
    self->bytesPerFrame = GST_AUDIO_INFO_BPF(&format->info);
    self->rate = GST_AUDIO_INFO_RATE(&format->info);
    self->openedAtUs = g_get_monotonic_time();
    // Preparing fails when the format gives no frame size or rate, which also keeps secondsPerByte
    // in deviceWrite finite.
    return self->bytesPerFrame > 0 && self->rate > 0;
}

gboolean deviceUnprepare(GstAudioSink* sink)
{
    reinterpret_cast<DeviceSink*>(sink)->openedAtUs = 0;
    return TRUE;
}

gint deviceWrite(GstAudioSink* sink, gpointer data, guint length)
{
    const auto* self = reinterpret_cast<DeviceSink*>(sink);
    const auto* samples = static_cast<const gint16*>(data);
    const guint count = length / 2;
    int peak = 0;
    // firstSound ends as the index of the first non-zero sample, or as count when every sample is
    // zero.
    guint firstSound = count;
    for (guint i = 0; i < count; ++i) {
        peak = std::max(peak, std::abs(int(samples[i])));
        if (samples[i] != 0 && firstSound == count)
            firstSound = i;
    }
    // For example, stereo 16-bit at 48000 Hz has 4 bytes per frame, so one byte lasts 1/192000 s.
    const double secondsPerByte = 1.0 / (double(self->bytesPerFrame) * self->rate);
    {
        std::lock_guard lock(heardMutex);
        notePeak(peak, 1.0);
        if (!heardSoFar.sounded) {
            // firstSound*2 turns samples into bytes. An all-silent segment adds its whole length;
            // once sound has come, later silence is no longer counted.
            heardSoFar.silenceBeforeSound += firstSound * 2 * secondsPerByte;
            heardSoFar.sounded = firstSound < count;
        }
    }
    // Sleeping for the segment's duration makes the device take samples in real time, keeping pace
    // with its own clock.
    g_usleep(gulong(length * secondsPerByte * G_USEC_PER_SEC));  // as fast as it plays
    return gint(length);
}

guint deviceDelay(GstAudioSink*)
{
    // Reports no device latency, so the base class places samples by the clock alone.
    return 0;
}

void deviceReset(GstAudioSink*) {}

// The PTS is noted before GstAudioBaseSink renders. Peaks are noted later, per deviceWrite call,
// so Heard::buffers counts write segments here rather than buffers.
GstFlowReturn deviceRender(GstBaseSink* sink, GstBuffer* buffer)
{
    noteTimestamp(buffer);
    return audioSinkRender(sink, buffer);
}

void deviceInit(GTypeInstance* instance, gpointer)
{
    ++sinksAlive;
    auto* self = reinterpret_cast<DeviceSink*>(instance);
    self->openedAtUs = 0;
    auto* base = GST_AUDIO_BASE_SINK(instance);
    // Replaces the clock GstAudioBaseSink made in its own instance init with one that reads
    // deviceTime. self is the clock's data, and no destroy function is given for it.
    gst_object_unref(base->provided_clock);
    base->provided_clock = gst_audio_clock_new("HeardDeviceClock", &deviceTime, self, nullptr);
}

void deviceFinalize(GObject* object)
{
    --sinksAlive;
    audioSinkClass->finalize(object);
}

void deviceClassInit(gpointer klass, gpointer)
{
    audioSinkClass = G_OBJECT_CLASS(g_type_class_peek_parent(klass));
    G_OBJECT_CLASS(klass)->finalize = &deviceFinalize;
    auto* element = GST_ELEMENT_CLASS(klass);
    gst_element_class_set_static_metadata(element, "Heard sound device", "Sink/Audio",
                                          "Plays by a clock that runs from the format on", "Tonequill tests");
    GstCaps* caps = gst_caps_from_string(AnyS16Caps);
    gst_element_class_add_pad_template(element, gst_pad_template_new("sink", GST_PAD_SINK, GST_PAD_ALWAYS, caps));
    gst_caps_unref(caps);
    auto* base = GST_BASE_SINK_CLASS(klass);
    // The audio base sink's render, saved so that deviceRender can chain to it.
    audioSinkRender = base->render;
    base->render = &deviceRender;
    auto* audio = GST_AUDIO_SINK_CLASS(klass);
    audio->open = &deviceOpen;
    audio->prepare = &devicePrepare;
    audio->unprepare = &deviceUnprepare;
    audio->close = &deviceClose;
    audio->write = &deviceWrite;
    audio->delay = &deviceDelay;
    audio->reset = &deviceReset;
}

GType deviceType()
{
    static const GType type = g_type_register_static_simple(
        GST_TYPE_AUDIO_SINK, "TonequillHeardDeviceSink", sizeof(DeviceSinkClass), &deviceClassInit,
        sizeof(DeviceSink), &deviceInit, GTypeFlags(0));
    return type;
}

void registerOnce()
{
    // Initialises GStreamer and registers the three element factories once per process; the result
    // is kept only so the lambda runs once.
    static const bool registered = [] {
        platform::ensureGstInitialized();
        return gst_element_register(nullptr, PlainName, GST_RANK_NONE, plainType())
               && gst_element_register(nullptr, StreamName, GST_RANK_NONE, streamType())
               && gst_element_register(nullptr, DeviceName, GST_RANK_NONE, deviceType());
    }();
    (void)registered;
}

const char* nameOf(HeardAudioSink::Kind kind)
{
    switch (kind) {
    case HeardAudioSink::WithStreamVolume:
        return StreamName;
    case HeardAudioSink::Device:
        return DeviceName;
    case HeardAudioSink::Plain:
        break;
    }
    return PlainName;
}

void setRank(const char* name, guint rank)
{
    // A factory that cannot be found is skipped.
    if (GstElementFactory* factory = gst_element_factory_find(name)) {
        gst_plugin_feature_set_rank(GST_PLUGIN_FEATURE(factory), rank);
        gst_object_unref(factory);
    }
}

}  // namespace

HeardAudioSink::HeardAudioSink(Kind kind)
{
    registerOnce();
    // Above every sink of the system; the other kinds are not picked at all.
    for (const char* name : {PlainName, StreamName, DeviceName})
        setRank(name, GST_RANK_NONE);
    setRank(nameOf(kind), GST_RANK_PRIMARY + 1000);
    // Each new HeardAudioSink starts from an empty record and a new reset count.
    reset();
}

HeardAudioSink::~HeardAudioSink()
{
    // All three go back to no rank, so autoaudiosink no longer picks any of them.
    for (const char* name : {PlainName, StreamName, DeviceName})
        setRank(name, GST_RANK_NONE);
}

GstElement* HeardAudioSink::make(Kind kind)
{
    registerOnce();
    // Made by factory name, so this works whatever the ranks are; the element is floating until
    // the caller adds it to a bin.
    return gst_element_factory_make(nameOf(kind), nullptr);
}

HeardAudioSink::Heard HeardAudioSink::heard()
{
    std::lock_guard lock(heardMutex);
    // Returns a copy, so the test can read it while the streaming threads keep writing.
    return heardSoFar;
}

void HeardAudioSink::reset()
{
    std::lock_guard lock(heardMutex);
    heardSoFar = Heard{};
    // Bumped after clearing, still under the lock. Sinks stamped with the old count count as made
    // before the reset.
    ++resetsSoFar;
}

int HeardAudioSink::alive()
{
    // Atomic, so it is read without heardMutex.
    return sinksAlive.load();
}

}  // namespace testing_support
