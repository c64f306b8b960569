#pragma once
// The CD player's whole link to the CD device: each procedure sends one or two fixed command
// strings through the CD audio service and turns the reply into a flag, a number or a display
// text. Nothing here shows a message; a refused command shows only in the result.
// Queries pass a 30-character reply buffer filled with NUL characters; a reply is written over
// its front with a terminating NUL, and the rest of the buffer stays. The current-track query
// reuses one buffer for the whole run, so a reply the device does not write leaves the last one.

#include <QString>
#include <cstdint>

namespace modCDPlayer {

constexpr int ReplyBufferLength = 30;

// Clears the open flag, then closes the device; whether the close succeeded.
bool Close_CD();
// Closes any open device, opens the drive named by the first character of Drive and sets the
// time format; whether the device is open.
bool Open_CD(const QString& Drive);
bool Is_Media_Present();
// 0 when the device is closed or holds no disc.
std::int16_t Get_Track_Count();
// The current track as decimal text, "0" when there is none.
QString Get_Current_Track();
// mm:ss:ff as the device gives it, or "No Audio CD Available".
QString Get_Disc_Length();
// Rests the device at the start of the track; false, sending nothing, outside 1..track count.
bool Seek_To_Track(std::int32_t Track);
// mm:ss:ff, or "No Audio CD Available".
QString Get_Track_Length(std::int32_t Track);
// mm:ss within the current track, or "No Audio CD Available" or "device_not_open".
QString Get_Position_Text();
// Plays from where the device rests to the end of the disc.
bool Play_CD();
// Stops and rests at the start of track 1; whether the stop succeeded.
bool Stop_CD();
// Stops where the disc is; whether it succeeded.
bool Pause_CD();
// Opens the door of an open device; true when the device was open, whatever the door did.
bool Eject_CD();
// Whether the disc plays now, whoever started it; false, sending nothing, while closed.
bool Is_Playing();
// Whether a disc may come or go without a command: an open drive, not an image standing in
// for one. False, sending nothing, while closed.
bool Disc_Can_Change();

// The module's state, kept for the whole run.
bool CDDeviceOpen();
const QString& CDPositionBuffer();
// Back to the state of a fresh start (tests).
void resetState();

}  // namespace modCDPlayer
