#include "platform/DurationProbe.h"

#include "platform/FileBlocks.h"
#include "platform/GstInit.h"
#include "platform/MediaFileCheck.h"
#include "platform/MpegFrames.h"
#include "platform/WorkTicket.h"

#include <QFile>
#include <algorithm>
#include <climits>
#include <condition_variable>
#include <initializer_list>
#include <gst/pbutils/pbutils.h>
#include <memory>
#include <mutex>
#include <taglib/audioproperties.h>
#include <taglib/fileref.h>
#include <taglib/mpegproperties.h>
#include <taglib/tiostream.h>
#include <vector>

namespace platform {

namespace {

// How a file is measured, by the extension of its name (what follows the name's last dot).
enum class Way {
    Mp3,         // MPEG audio by its name alone, as TagLib opens it
    OtherMpeg,   // MPEG audio too, which TagLib judges by the content
    Headers,     // WAV, AIFF, WMA: TagLib's header reading
    Discoverer,  // the rest
};

Way wayOf(const QString& path)
{
    const QStringView name = QStringView(path).mid(path.lastIndexOf(u'/') + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return Way::Discoverer;
    const QStringView suffix = name.mid(dot + 1);
    const auto any = [suffix](std::initializer_list<const char16_t*> extensions) {
        return std::any_of(extensions.begin(), extensions.end(), [suffix](const char16_t* extension) {
            return suffix.compare(QStringView(extension), Qt::CaseInsensitive) == 0;
        });
    };
    if (any({u"mp3"}))
        return Way::Mp3;
    if (any({u"mp2", u"mp1", u"mpga"}))
        return Way::OtherMpeg;
    if (any({u"wav", u"aif", u"aiff", u"aifc", u"wma", u"asf"}))
        return Way::Headers;
    return Way::Discoverer;
}

bool isMpeg(Way way)
{
    return way == Way::Mp3 || way == Way::OtherMpeg;
}

// Seconds from an MPEG file's length in milliseconds as TagLib gives it. Without a Xing or VBRI
// header TagLib takes the first frame's bitrate for the whole stream, which is right only while
// the bitrate stays the same.
std::optional<double> fromMpegLength(FileBlocks& file, int milliseconds, bool vbrHeader)
{
    if (!vbrHeader) {
        if (auto counted = countedSecondsWhenBitrateVaries(file))
            return counted;
    }
    if (milliseconds <= 0)
        return std::nullopt;
    return milliseconds / 1000.0;
}

// Discoverers not in use. One that hangs in a file stays with its thread and is replaced.
// Never freed: a thread still stuck at exit may yet give one back.
class DiscovererPool {
public:
    static DiscovererPool& instance()
    {
        static auto* pool = new DiscovererPool;
        return *pool;
    }

    GstDiscoverer* take(GstClockTime timeout)
    {
        GstDiscoverer* discoverer = nullptr;
        {
            std::lock_guard lock(mutex_);
            if (!idle_.empty()) {
                discoverer = idle_.back();
                idle_.pop_back();
            }
        }
        if (!discoverer)
            return gst_discoverer_new(timeout, nullptr);
        g_object_set(discoverer, "timeout", timeout, nullptr);
        return discoverer;
    }

    void giveBack(GstDiscoverer* discoverer)
    {
        std::lock_guard lock(mutex_);
        idle_.push_back(discoverer);
    }

private:
    std::mutex mutex_;
    std::vector<GstDiscoverer*> idle_;
};

// One measurement, shared by the caller and the thread that measures.
struct Discovery {
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::optional<double> seconds;
};

std::optional<double> discover(const QByteArray& uri, GstClockTime timeout)
{
    GstDiscoverer* discoverer = DiscovererPool::instance().take(timeout);
    if (!discoverer)
        return std::nullopt;
    GError* error = nullptr;
    GstDiscovererInfo* info = gst_discoverer_discover_uri(discoverer, uri.constData(), &error);
    g_clear_error(&error);
    DiscovererPool::instance().giveBack(discoverer);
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

// TagLib reading through our reader, read-only: the blocks the checks have read already cost no
// read again, and the file is not opened a second time.
class BlockStream : public TagLib::IOStream {
public:
    BlockStream(FileBlocks& file, const QByteArray& name) : file_(file), name_(name) {}

    TagLib::FileName name() const override { return name_.constData(); }
    bool readOnly() const override { return true; }
    bool isOpen() const override { return file_.isRegular(); }
    long tell() const override { return pos_; }
    long length() override { return long(file_.end()); }

    // As a file stream: what there is up to the end, nothing past it.
    TagLib::ByteVector readBlock(unsigned long length) override
    {
        const qint64 count = std::min<qint64>(qint64(std::min<unsigned long>(length, LONG_MAX)), file_.end() - pos_);
        if (count <= 0)
            return {};
        const uchar* bytes = file_.at(pos_, qsizetype(count));
        if (!bytes)
            return {};
        pos_ += count;
        return TagLib::ByteVector(reinterpret_cast<const char*>(bytes), static_cast<unsigned int>(count));
    }

    void seek(long offset, Position from) override
    {
        const qint64 base = from == Beginning ? 0 : from == Current ? pos_ : file_.end();
        if (base + offset >= 0)
            pos_ = base + offset;
    }

    // Nothing is ever written.
    void writeBlock(const TagLib::ByteVector&) override {}
    void insert(const TagLib::ByteVector&, unsigned long, unsigned long) override {}
    void removeBlock(unsigned long, unsigned long) override {}
    void truncate(long) override {}

private:
    FileBlocks& file_;
    const QByteArray name_;
    qint64 pos_ = 0;
};

// TagLib's measure through the reader, without the look at the frames first.
std::optional<double> fromTagLib(FileBlocks& file, const QString& path, Way way)
{
    // TagLib's figure for MPEG audio is worked out here from the blocks at hand, without its
    // byte-by-byte search through the file. One too long for TagLib's int is never asked of it.
    if (isMpeg(way)) {
        if (const auto length = mpegHeaderLength(file)) {
            if (length->tooLong)
                return countedSeconds(file);
            if (way == Way::Mp3)
                return fromMpegLength(file, length->milliseconds, length->vbrHeader);
        }
    }
    // The whole file again, whatever the checks before moved the end to.
    file.setEnd(file.size());
    BlockStream stream(file, QFile::encodeName(path));
    const TagLib::FileRef ref(&stream, true, TagLib::AudioProperties::Accurate);
    if (ref.isNull() || !ref.audioProperties())
        return std::nullopt;
    const auto* mpeg = dynamic_cast<const TagLib::MPEG::Properties*>(ref.audioProperties());
    if (mpeg)
        return fromMpegLength(file, mpeg->lengthInMilliseconds(), mpeg->xingHeader() != nullptr);
    const int ms = ref.audioProperties()->lengthInMilliseconds();
    if (ms <= 0)
        return std::nullopt;
    return ms / 1000.0;
}

}  // namespace

double DurationProbe::seconds(const QString& path)
{
    FileBlocks file(path);
    return seconds(file, path);
}

double DurationProbe::seconds(FileBlocks& file, const QString& path)
{
    if (!file.isRegular())
        return 0;
    // A MIDI song is timed from its own events, in the same walk as its check: the discoverer
    // would load a sound font for it.
    if (const auto midi = midiSeconds(file))
        return *midi;
    if (!safeForGStreamer(file))
        return 0;
    const Way way = wayOf(path);
    if (isMpeg(way) && !framesNearBothEnds(file)) {
        if (const auto counted = countedSeconds(file))
            return *counted;
    } else if (way != Way::Discoverer) {
        if (auto s = fromTagLib(file, path, way))
            return *s;
    }
    // A look given up reads nothing more, the discoverer's reads included.
    if (!file.wanted())
        return 0;
    return fromDiscoverer(path).value_or(0);
}

std::optional<double> DurationProbe::fromHeaders(const QString& path)
{
    FileBlocks file(path);
    if (!file.isRegular())
        return std::nullopt;
    // TagLib searches junk for MPEG frames byte by byte, for seconds in a large file; the
    // discoverer reckons the play time from the file's size, junk and all.
    const Way way = wayOf(path);
    if (isMpeg(way) && !framesNearBothEnds(file))
        return countedSeconds(file);
    return fromTagLib(file, path, way);
}

std::optional<double> DurationProbe::fromDiscoverer(const QString& path, std::chrono::milliseconds timeout)
{
    if (!ensureGstInitialized())
        return std::nullopt;
    GError* error = nullptr;
    gchar* uri = gst_filename_to_uri(QFile::encodeName(path).constData(), &error);
    g_clear_error(&error);
    if (!uri)
        return std::nullopt;

    // The discoverer's own time-out does not end a call whose pipeline hangs (it waits for the
    // hung thread to stop), so the call runs on a thread that may be left behind.
    auto discovery = std::make_shared<Discovery>();
    // The discoverer takes no time-out under a second; the wait below bounds shorter ones.
    const GstClockTime limit = std::max<GstClockTime>(GstClockTime(timeout.count()) * GST_MSECOND, GST_SECOND);
    detachWork([discovery, uri = QByteArray(uri), limit] {
        const std::optional<double> seconds = discover(uri, limit);
        std::lock_guard lock(discovery->mutex);
        discovery->seconds = seconds;
        discovery->done = true;
        discovery->finished.notify_all();
    });
    g_free(uri);

    std::unique_lock lock(discovery->mutex);
    if (!discovery->finished.wait_for(lock, timeout, [&] { return discovery->done; }))
        return std::nullopt;
    return discovery->seconds;
}

}  // namespace platform
