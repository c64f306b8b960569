/*
 * Wraps one libcdio handle on a drive or a CUE image; the handle is made by open and destroyed
 * with the object. tableOfContents reads each track's number, start, length and format from
 * libcdio. mediaPresent tests whether a drive is ready, ejectTray opens a drive's tray by device
 * name, and readAudio reads raw sectors. quietLibcdio installs a silent log handler once, before
 * libcdio is used.
 */
#include "platform/CdDisc.h"

#include <QFileInfo>
#include <cdio/cdio.h>
#include <cdio/logging.h>
#include <cdio/mmc_ll_cmds.h>

namespace platform {

namespace {

CdIo_t* cdio(void* handle)
{
    return static_cast<CdIo_t*>(handle);
}

// libcdio's own log handler prints its failures and ends the process on an error (an image
// that is no CUE sheet is one). The device answers with error numbers instead.
void ignoreLibcdioLog(cdio_log_level_t, const char*) {}

}  // namespace

void CdDisc::quietLibcdio()
{
    // A function-local static runs the handler setup only once, even when several threads call it.
    static const bool once = [] {
        cdio_log_set_handler(&ignoreLibcdioLog);
        return true;
    }();
    Q_UNUSED(once);
}

CdDisc::CdDisc(void* handle, const QString& source, bool image) : handle_(handle), source_(source), image_(image) {}

CdDisc::~CdDisc()
{
    cdio_destroy(cdio(handle_));
}

bool CdDisc::isImageName(const QString& source)
{
    return source.endsWith(QLatin1String(".cue"), Qt::CaseInsensitive);
}

std::unique_ptr<CdDisc> CdDisc::open(const QString& source)
{
    quietLibcdio();
    if (source.isEmpty())
        return nullptr;
    const QByteArray name = source.toLocal8Bit();
    const bool image = isImageName(source);
    // A sheet that is no regular file (a pipe, say) could keep the reader waiting for ever.
    if (image && !QFileInfo(source).isFile())
        return nullptr;
    // Only names ending in .cue open as CUE images; any other name goes to libcdio as a device.
    CdIo_t* handle = image ? cdio_open_cue(name.constData()) : cdio_open(name.constData(), DRIVER_DEVICE);
    if (!handle)
        return nullptr;
    return std::unique_ptr<CdDisc>(new CdDisc(handle, source, image));
}

std::vector<CdTrack> CdDisc::tableOfContents() const
{
    std::vector<CdTrack> tracks;
    CdIo_t* p = cdio(handle_);
    const track_t first = cdio_get_first_track_num(p);
    const track_t count = cdio_get_num_tracks(p);
    if (first == CDIO_INVALID_TRACK || count == CDIO_INVALID_TRACK || count == 0)
        return tracks;
    for (int i = 0; i < count; ++i) {
        const track_t number = track_t(first + i);
        // The last track ends where the lead-out starts, so each track's length is the next start
        // minus its own.
        const track_t next = i + 1 < count ? track_t(number + 1) : track_t(CDIO_CDROM_LEADOUT_TRACK);
        const lsn_t start = cdio_get_track_lsn(p, number);
        const lsn_t end = cdio_get_track_lsn(p, next);
        // One unreadable or backward track empties the whole table, so callers see no disc rather
        // than part of one.
        if (start == CDIO_INVALID_LSN || end == CDIO_INVALID_LSN || end < start)
            return {};
        tracks.push_back(CdTrack{int(number), int(start), int(end - start),
                                 cdio_get_track_format(p, number) == TRACK_FORMAT_AUDIO});
    }
    return tracks;
}

bool CdDisc::mediaPresent() const
{
    if (image_)
        return true;
    // Sends the drive a test-unit-ready command; only success counts as a disc present.
    return mmc_test_unit_ready(cdio(handle_), 0) == DRIVER_OP_SUCCESS;
}

bool CdDisc::ejectTray()
{
    if (image_)
        return false;
    const QByteArray name = source_.toLocal8Bit();
    // Ejecting goes by device name, not through the open handle.
    return cdio_eject_media_drive(name.constData()) == DRIVER_OP_SUCCESS;
}

bool CdDisc::readAudio(int firstSector, int count, char* buffer) const
{
    // A count of zero or less counts as success and leaves the buffer untouched.
    if (count <= 0)
        return true;
    return cdio_read_audio_sectors(cdio(handle_), buffer, lsn_t(firstSector), uint32_t(count)) == DRIVER_OP_SUCCESS;
}

}  // namespace platform
