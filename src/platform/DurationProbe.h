#pragma once
// The play time of a media file, measured at once without playing it. Every window that shows
// a song's seconds asks this, so they all agree.

#include <QString>
#include <chrono>
#include <optional>

namespace platform {

class FileBlocks;

class DurationProbe {
public:
    // How long the discoverer may take over one file, in all.
    static constexpr std::chrono::milliseconds DiscovererTimeout{5000};

    // Seconds of the file; 0 when it cannot be measured. MPEG audio, WAV, AIFF and WMA are read
    // from their headers (an MPEG file whose bitrate varies and that has no Xing or VBRI header
    // has its frames counted, and so has one without frames near its start and its end, or
    // whose length would not fit TagLib), MIDI from its events (midiSeconds), anything else
    // (video, AU) through GStreamer's discoverer.
    // Bounded: counting reads a bounded part of a file, an MPEG file without frames near its
    // start and its end is not searched by TagLib, a file GStreamer is known to fail on never
    // reaches it (safeForGStreamer), and the discoverer is given up after its time-out.
    static double seconds(const QString& path);
    // The same through a reader already open on the file named `path`: every check and TagLib
    // read through it, so the file is opened once (only the discoverer opens it again).
    static double seconds(FileBlocks& file, const QString& path);

    // The two ways on their own; nothing when that way cannot measure the file. The discoverer
    // runs on a thread of its own: a file that makes it hang costs the caller `timeout`, and
    // only that thread stays stuck.
    static std::optional<double> fromHeaders(const QString& path);
    static std::optional<double> fromDiscoverer(const QString& path,
                                                std::chrono::milliseconds timeout = DiscovererTimeout);
};

}  // namespace platform
