#pragma once
// A cheap look at the structure of a media file before GStreamer is given it, and the play time
// of a MIDI file from that same look. GStreamer 1.22 fails badly on three kinds of broken file: a
// MIDI file its parser cannot step through or time (the parser spins for ever, reads past its
// buffer or plays silence for ever), a file whose APE tag claims more bytes than the file holds
// (the tag demuxer aborts the whole process), and a file that starts with a long run of ID3v2
// tags (a thread and a demuxer for each tag). Such files are refused.

#include <QString>
#include <optional>

namespace platform {

class FileBlocks;

// False for a Standard MIDI File (bare or in a RIFF RMID file) with a chunk that runs past the
// end of the file, a track whose events run past the end of the track or hold a status byte
// no event starts with, or a division of 0 ticks a beat; for a file with an APE tag, at its
// start (behind ID3v2 tags) or at its end (before an ID3v1 tag or not), whose size does not fit
// in the file; and for a file that starts with more than 64 ID3v2 tags in a row. True for
// anything else, files that cannot be read included (GStreamer reports those itself). A MIDI file
// larger than 16 MiB is refused too: the parser would hold it whole and step through all of it.
bool safeForGStreamer(const QString& path);
// The same through a reader already open on the file.
bool safeForGStreamer(FileBlocks& file);

// Whether the file begins as a Standard MIDI File, bare or in a RIFF RMID file.
bool isMidiFile(FileBlocks& file);

// The seconds of a Standard MIDI File (bare or in RMID) from its tempo map and the tick of its
// latest event over all tracks (a track ends at its end-of-track event), in the same walk as the
// check above: 0 for a file it refuses or without a usable header; nothing for a file that is no
// MIDI file. Formats 0 and 1 play their tracks together, a tempo change in any track holding for
// all; format 2 plays its tracks one after another, each with its own tempo. A time-code
// division counts frames a second times ticks a frame (29 meaning 29.97) and ignores tempo.
std::optional<double> midiSeconds(FileBlocks& file);

}  // namespace platform
