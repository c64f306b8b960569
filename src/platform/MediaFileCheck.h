#pragma once
// A cheap look at the structure of a media file before GStreamer is given it. GStreamer 1.22
// fails badly on two kinds of broken file: a MIDI file its parser cannot step through (the
// parser spins for ever or reads past its buffer) and a file whose APE tag claims more bytes
// than the file holds (the tag demuxer aborts the whole process). Such files are refused.

#include <QString>

namespace platform {

class FileBlocks;

// False for a Standard MIDI File (bare or in a RIFF RMID file) larger than 64 MiB, with a chunk
// that runs past the end of the file or a track whose events run past the end of the track or
// hold a status byte no event starts with; and for a file with an APE tag, at its start (behind
// ID3v2 tags) or at its end (before an ID3v1 tag or not), whose size does not fit in the file.
// True for anything else, files that cannot be read included (GStreamer reports those itself).
bool safeForGStreamer(const QString& path);
// The same through a reader already open on the file.
bool safeForGStreamer(FileBlocks& file);

}  // namespace platform
