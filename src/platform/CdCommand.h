#pragma once
// The CD command strings the CD player sends, read into commands. Tokens are separated by
// blanks and compared ignoring case; "wait", "notify" and "shareable" may stand anywhere after
// the device. Anything else is no command: the device answers it with an error.

#include <QChar>
#include <QString>
#include <optional>

namespace platform {

struct CdCommand {
    enum class Kind {
        Open,            // open X:\ type cdaudio alias cdr
        Close,           // close cdr
        SetTimeFormat,   // set cdr time format tmsf
        DoorOpen,        // set cdr door open
        MediaPresent,    // status cdr media present
        Mode,            // status cdr mode
        UsesFiles,       // capability cdr uses files
        NumberOfTracks,  // status cdr number of tracks
        Position,        // status cdr position
        Length,          // status cdr length
        TrackLength,     // status cdr length track N
        Seek,            // seek cdr to N
        Play,            // play cdr
        Stop,            // stop cdr
    };
    Kind kind = Kind::Close;
    QChar drive;    // Open: the drive letter, upper case
    int track = 0;  // TrackLength and Seek

    bool operator==(const CdCommand&) const = default;
};

std::optional<CdCommand> parseCdCommand(const QString& text);

// The device's error numbers; 0 is success.
namespace cderr {
constexpr int UnrecognizedCommand = 1;
constexpr int DeviceNotOpen = 2;
constexpr int AliasInUse = 3;
constexpr int CannotOpen = 4;
constexpr int MediaNotPresent = 5;
constexpr int OutOfRange = 6;
constexpr int HardwareError = 7;
}  // namespace cderr

}  // namespace platform
