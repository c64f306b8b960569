#pragma once
// The media code (GStreamer playback, the CD sound, durations through TagLib and GStreamer's
// discoverer) lives in a module of its own, libtonequill_media.so, loaded the first time a file
// is set on a player, the CD plays or a duration is measured. Programs that link the media code
// (the tests, the benchmarks) hand it over with useLinkedMedia instead.

#include "platform/CdAudioOutput.h"
#include "platform/MediaControl.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace platform {

class FileBlocks;

// What the media code offers, one function per entry point of the module.
struct MediaEntryPoints {
    MediaControl* (*makeMediaControl)() = nullptr;                   // GstMediaControl, owned by the caller
    CdAudioOutput* (*makeCdAudioOutput)() = nullptr;                 // GstCdAudioOutput, owned by the caller
    double (*durationSeconds)(FileBlocks&, const QString&) = nullptr;  // DurationProbe::seconds
};

inline constexpr char MakeMediaControlName[] = "tonequill_make_media_control";
inline constexpr char MakeCdAudioOutputName[] = "tonequill_make_cd_audio_output";
inline constexpr char DurationSecondsName[] = "tonequill_duration_seconds";

// The entry points of the media module in the first of the folders that holds it, loaded once
// (loadModule); nothing when it is missing or does not load.
std::optional<MediaEntryPoints> loadMediaModule(const QStringList& folders);

// Where this process's media code comes from: the module in the first of the folders that holds
// it, loaded on first use (the program's way, from moduleFolders()), or code linked in.
void useMediaModule(const QStringList& folders);
void useLinkedMedia(const MediaEntryPoints& linked);
// The media code linked into this program, defined only where it is linked (the media code's own
// entry points).
const MediaEntryPoints& linkedMediaEntryPoints();

// The media code of this process: the linked one, else the module, loaded on the first call (and
// tried once, from any thread); nothing when it cannot be loaded, which the user is told once.
std::optional<MediaEntryPoints> media();

// The call sites' ways to the media code; without it, what a file that cannot be played gives.
// A player that loads the media code with its first file (DeferredMediaControl).
std::unique_ptr<MediaControl> makeMediaControl();
// The CD sound; null without the media code.
std::unique_ptr<CdAudioOutput> makeCdAudioOutput();
// DurationProbe::seconds; 0 without the media code.
double durationSeconds(FileBlocks& file, const QString& path);

}  // namespace platform
