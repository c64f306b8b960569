#pragma once
// One handle on an audio disc through libcdio: a drive (/dev/sr0) or a CUE/BIN image standing in
// for one. A handle belongs to one thread; the player's reader opens a handle of its own.

#include <QString>
#include <memory>
#include <vector>

namespace platform {

// 75 sectors (frames) make a second; a sector holds 2352 bytes of 16-bit stereo at 44.1 kHz.
constexpr int CdFramesPerSecond = 75;
constexpr int CdSectorBytes = 2352;

struct CdTrack {
    int number = 0;
    int firstSector = 0;  // logical sector number
    int sectors = 0;
    bool audio = true;

    int endSector() const { return firstSector + sectors; }
};

class CdDisc {
public:
    ~CdDisc();
    CdDisc(const CdDisc&) = delete;
    CdDisc& operator=(const CdDisc&) = delete;

    // A name ending in ".cue" (any case) opens as an image, anything else as a drive. Null when
    // libcdio cannot open it.
    static std::unique_ptr<CdDisc> open(const QString& source);
    static bool isImageName(const QString& source);
    // Keeps libcdio from printing and ending the process on its own errors; every use of
    // libcdio runs it first.
    static void quietLibcdio();

    const QString& source() const { return source_; }
    bool isImage() const { return image_; }

    // The tracks in order; empty without a disc.
    std::vector<CdTrack> tableOfContents() const;
    // Whether the drive holds a readable disc; an image always does.
    bool mediaPresent() const;
    // Opens the drive's tray; false when it refused (an image has none).
    bool ejectTray();
    // Reads count raw audio sectors from the first one into buffer (count * CdSectorBytes).
    bool readAudio(int firstSector, int count, char* buffer) const;

private:
    CdDisc(void* handle, const QString& source, bool image);

    void* handle_;  // CdIo_t
    QString source_;
    bool image_;
};

}  // namespace platform
