#include "platform/GstAudioSink.h"

#include <gst/gst.h>

namespace platform {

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
    if (sink && sinkName == "fakesink")
        g_object_set(sink, "sync", gboolean(realTime), nullptr);
    return sink;
}

}  // namespace platform
