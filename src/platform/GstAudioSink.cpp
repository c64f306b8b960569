#include "platform/GstAudioSink.h"

#include <gst/gst.h>

namespace platform {

namespace {

// How far ahead the sound server is fed. GStreamer's 200 ms has PulseAudio ask for more about
// twice as often; with 300 ms the program wakes about half as often while playing. Pause is
// heard at once either way (the stream is corked); a volume or balance change is heard after
// what is already buffered, so the buffer stays short of a noticeable delay.
constexpr gint64 BufferTimeUs = 300000;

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
