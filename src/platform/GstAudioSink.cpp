#include "platform/GstAudioSink.h"

#include <gst/gst.h>

namespace platform {

namespace {

// How often the program wakes while playing is set by two sizes, and so is how late a volume or
// balance change is heard (Pause is heard at once: the stream is corked).
// - How far ahead the sound server is fed. It asks for more about every half of this, and each
//   time the sink's thread and the sound server's main loop wake. A change is heard after what
//   the server holds.
// - How large the buffers are that come down the chain. Decoders hand out one frame at a time
//   (26 ms for MPEG audio), and every buffer wakes the decoding thread, the thread behind
//   playbin's queue and the sound server's main loop. Gathered before the queue, they wake less
//   often; but a buffer past the volume element that waits for room in the sink is already at
//   the old level, so a larger buffer adds to the delay of a change.
// 250 ms ahead with 50 ms buffers wakes a fifth less than 300 ms ahead with single frames did,
// and a change is heard no later; fewer wake-ups cost a later volume change.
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

}  // namespace

GstElement* makeAudioGatherer()
{
    GstElement* gather = gst_element_factory_make("audiobuffersplit", nullptr);
    // The last, shorter buffer of a song is kept.
    if (gather)
        g_object_set(gather, "output-buffer-duration", 1, GatherBuffersPerSecond, "strict-buffer-size", FALSE, nullptr);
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
    if (sinkName == "fakesink")
        g_object_set(sink, "sync", gboolean(realTime), nullptr);
    lengthenBuffer(sink);
    if (GST_IS_BIN(sink))
        g_signal_connect(sink, "element-added", G_CALLBACK(onSinkAdded), nullptr);
    return sink;
}

}  // namespace platform
