#pragma once
// The play time of a media file, measured at once without playing it. Every window that shows
// a song's seconds asks this, so they all agree.

#include <QString>
#include <optional>

namespace platform {

class DurationProbe {
public:
    // Seconds of the file; 0 when it cannot be measured. MPEG audio, WAV, AIFF and WMA are read
    // from their headers (an MPEG file whose bitrate varies and that has no Xing or VBRI header
    // has its frames counted), anything else (MIDI, video, AU) through GStreamer's discoverer.
    static double seconds(const QString& path);

    // The two ways on their own; nothing when that way cannot measure the file.
    static std::optional<double> fromHeaders(const QString& path);
    static std::optional<double> fromDiscoverer(const QString& path);

    // How long the discoverer may take over one file.
    static constexpr int DiscovererTimeoutSeconds = 5;
};

}  // namespace platform
