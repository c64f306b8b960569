#include "platform/GstInit.h"

#include <QDebug>
#include <gst/gst.h>
#include <mutex>

namespace platform {

namespace {

// decodebin sometimes stalls before preroll with aiffparse: its pad exists from the start, so
// it pushes data before decodebin has blocked it, and the stream stops "not linked" without an
// error. The libav AIFF demuxer adds its pad later and does not race; it is preferred when present.
void preferRaceFreeDemuxers()
{
    GstElementFactory* replacement = gst_element_factory_find("avdemux_aiff");
    GstElementFactory* racing = gst_element_factory_find("aiffparse");
    if (replacement && racing)
        gst_plugin_feature_set_rank(GST_PLUGIN_FEATURE(racing), GST_RANK_NONE);
    if (replacement)
        gst_object_unref(replacement);
    if (racing)
        gst_object_unref(racing);
}

}  // namespace

bool ensureGstInitialized()
{
    static std::once_flag once;
    static bool ok = false;
    std::call_once(once, [] {
        GError* error = nullptr;
        ok = gst_init_check(nullptr, nullptr, &error);
        if (!ok) {
            qWarning("GStreamer could not be initialised: %s", error ? error->message : "unknown error");
            g_clear_error(&error);
            return;
        }
        preferRaceFreeDemuxers();
    });
    return ok;
}

}  // namespace platform
