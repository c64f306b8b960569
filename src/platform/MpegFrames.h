#pragma once
// MPEG audio frames read straight from a file. A file whose bitrate varies and that has no Xing
// or VBRI header says nowhere how long it plays; only counting its frames tells.

#include <QtGlobal>
#include <optional>

namespace platform {

class FileBlocks;

struct MpegFrameHeader {
    enum class Version { Mpeg1, Mpeg2, Mpeg25 };

    Version version = Version::Mpeg1;
    int layer = 0;            // 1 to 3
    int bitrate = 0;          // kbit/s
    int sampleRate = 0;       // Hz
    int samplesPerFrame = 0;
    int frameBytes = 0;       // the header included

    // The four bytes at `bytes`; nothing when they are no frame header (free format included).
    static std::optional<MpegFrameHeader> parse(const uchar* bytes);
    // Frames of one stream share version, layer and sample rate.
    bool sameStream(const MpegFrameHeader& other) const;
};

// The play time of the MPEG audio file open in `file`, counted frame by frame: the frames
// between the ID3v2 tags at the start (64 at most) and ID3v1 and APE tags at the end; tags and
// junk between frames count no time. Nothing when no frame of a stream (a few in a row) starts
// within 128 KiB behind the tags at the start, or the file cannot be read. About 16 MiB of the
// audio are read at most: the places of the frames in a longer file are told by probes spread
// over it (junk there, however long, counts no time, and the audio ends with its last frames),
// and then a longer song is counted from its start and reckoned from windows spread over the
// rest. The reader ends up before the tags at the end.
std::optional<double> countedSeconds(FileBlocks& file);
// The same when frames sampled at the start and at a few places further in differ in bitrate;
// nothing when the sampled bitrates agree (a constant bitrate is measured faster from the size).
std::optional<double> countedSecondsWhenBitrateVaries(FileBlocks& file);

// Whether the MPEG audio file open in `file` shows a frame (confirmed by the next one) within
// 128 KiB of the start of its audio, behind an ID3v2 tag, and another of the same stream within
// 128 KiB of its end, before APE and ID3v1 tags. Only then do TagLib's searches for the first and
// last frame stay short: over junk, such as a large file of zero bytes, they take seconds. The
// reader ends up before the tags at the end.
bool framesNearBothEnds(FileBlocks& file);

// The play time TagLib 1.13 gives an MPEG audio file (MPEG::Properties, whichever read style),
// worked out the same way from the blocks already read: TagLib's own search steps through the
// file byte by byte and costs several times the rest of a measurement. Every step follows
// TagLib's, its slips included, so the figures stay what they were: the first frame that the next
// one confirms after an ID3v2 tag (found before the first frame even behind junk, with any copies
// that follow it), a Xing, "Info" or VBRI header anywhere in that frame, and otherwise the stream
// at its first frame's bitrate, up to the end of the frame after the last one confirmed ahead of
// APE and ID3v1 tags.
struct MpegHeaderLength {
    int milliseconds = 0;     // 0 when TagLib finds no length
    bool vbrHeader = false;   // whether TagLib reports a Xing or VBRI header
    // TagLib's int of milliseconds would not hold its figure (it converts it regardless): the
    // frames must be counted instead, and TagLib not asked.
    bool tooLong = false;
};
// Nothing when the file is one where that would take long or where TagLib's own result is not
// certain (a tiny file, a search over more than 256 KiB, a tag whose size TagLib loops on): the
// caller then asks TagLib. Such a file is marked too long instead when TagLib's figure might
// not fit (a file of 2 GiB or more, a VBR header claiming that long). The reader's end is moved
// to the file's end.
std::optional<MpegHeaderLength> mpegHeaderLength(FileBlocks& file);

}  // namespace platform
