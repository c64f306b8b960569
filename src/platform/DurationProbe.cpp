#include "platform/DurationProbe.h"

#include "platform/GstInit.h"
#include "platform/MpegFrames.h"

#include <QFile>
#include <QFileInfo>
#include <gst/pbutils/pbutils.h>
#include <mutex>
#include <taglib/audioproperties.h>
#include <taglib/fileref.h>
#include <taglib/mpegproperties.h>

namespace platform {

namespace {

// Extensions whose headers TagLib reads; the rest goes to the discoverer.
bool readByHeaders(const QString& path)
{
    static const QStringList extensions{QStringLiteral("mp3"), QStringLiteral("mp2"), QStringLiteral("mp1"),
                                        QStringLiteral("mpga"), QStringLiteral("wav"), QStringLiteral("aif"),
                                        QStringLiteral("aiff"), QStringLiteral("aifc"), QStringLiteral("wma"),
                                        QStringLiteral("asf")};
    return extensions.contains(QFileInfo(path).suffix().toLower());
}

}  // namespace

double DurationProbe::seconds(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return 0;
    if (readByHeaders(path)) {
        if (auto s = fromHeaders(path))
            return *s;
    }
    return fromDiscoverer(path).value_or(0);
}

std::optional<double> DurationProbe::fromHeaders(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    TagLib::FileRef file(name.constData(), true, TagLib::AudioProperties::Accurate);
    if (file.isNull() || !file.audioProperties())
        return std::nullopt;
    const auto* mpeg = dynamic_cast<const TagLib::MPEG::Properties*>(file.audioProperties());
    // Without a Xing or VBRI header TagLib takes the first frame's bitrate for the whole stream,
    // which is right only while the bitrate stays the same.
    if (mpeg && !mpeg->xingHeader()) {
        if (auto counted = countedSecondsWhenBitrateVaries(path))
            return counted;
    }
    const int ms = file.audioProperties()->lengthInMilliseconds();
    if (ms <= 0)
        return std::nullopt;
    return ms / 1000.0;
}

std::optional<double> DurationProbe::fromDiscoverer(const QString& path)
{
    if (!ensureGstInitialized())
        return std::nullopt;
    GError* error = nullptr;
    gchar* uri = gst_filename_to_uri(QFile::encodeName(path).constData(), &error);
    if (!uri) {
        g_clear_error(&error);
        return std::nullopt;
    }

    // One discoverer serves every call; it runs synchronously and needs no main loop.
    static std::mutex mutex;
    static GstDiscoverer* discoverer = nullptr;
    std::lock_guard lock(mutex);
    if (!discoverer) {
        discoverer = gst_discoverer_new(GstClockTime(DiscovererTimeoutSeconds) * GST_SECOND, &error);
        if (!discoverer) {
            g_clear_error(&error);
            g_free(uri);
            return std::nullopt;
        }
    }
    GstDiscovererInfo* info = gst_discoverer_discover_uri(discoverer, uri, &error);
    g_free(uri);
    g_clear_error(&error);
    if (!info)
        return std::nullopt;
    std::optional<double> result;
    const GstClockTime duration = gst_discoverer_info_get_duration(info);
    if (gst_discoverer_info_get_result(info) == GST_DISCOVERER_OK && GST_CLOCK_TIME_IS_VALID(duration)
        && duration > 0)
        result = double(duration) / GST_SECOND;
    gst_discoverer_info_unref(info);
    return result;
}

}  // namespace platform
