/*
 * Drives one audio CD device under the alias cdr by sending text commands through app::cdAudio(),
 * and turns its replies into track counts, lengths and position text. State shared by every call
 * records whether the open succeeded and keeps a reply buffer for the current-track query. Open_CD
 * must come first: it closes any earlier device, opens the drive and sets tmsf time. Most queries
 * give fixed fallbacks while no device is open or no media is present. Replies are read from
 * NUL-padded buffers of ReplyBufferLength characters.
 */
#include "players/cd/modCDPlayer.h"

#include "app/Services.h"
#include "runtime/Conversions.h"

namespace modCDPlayer {

namespace {

const QString NoAudioCd = QStringLiteral("No Audio CD Available");

QString freshBuffer()
{
    return QString(ReplyBufferLength, QChar(0));
}

struct State {
    bool deviceOpen = false;
    // positionBuffer persists between calls, so when a position query fails, Get_Current_Track
    // reads the reply of the last query that succeeded.
    QString positionBuffer = freshBuffer();
};

State& state()
{
    static State s;
    return s;
}

bool sendCommand(const QString& command)
{
    // Success is a zero result from send, and no reply is requested.
    return app::cdAudio().send(command, nullptr) == 0;
}

// The device writes its reply and a NUL over the front of the buffer, only when it succeeds.
bool query(const QString& command, QString& buffer)
{
    QString reply;
    if (app::cdAudio().send(command, &reply) != 0)
        return false;
    // Cutting to ReplyBufferLength - 1 leaves room for the NUL written below. Older characters
    // past that NUL stay in the buffer but are never read.
    reply.truncate(ReplyBufferLength - 1);
    buffer.replace(0, reply.size(), reply);
    buffer[reply.size()] = QChar(0);
    return true;
}

// The characters from position `from` (counted from 1), up to the first NUL among them.
QString characters(const QString& buffer, int from, int count)
{
    // With "03:02:15:00", characters(buffer, 1, 2) gives "03" and characters(buffer, 7, 2) gives
    // "15".
    const QString part = buffer.mid(from - 1, count);
    const qsizetype end = part.indexOf(QChar(0));
    return end < 0 ? part : part.left(end);
}

// Whether the device answers the query with the word, in any case.
bool answers(const QString& command, QLatin1String word)
{
    QString buffer = freshBuffer();
    query(command, buffer);
    // A failed query leaves the buffer unwritten, and then no word matches.
    return characters(buffer, 1, ReplyBufferLength).compare(word, Qt::CaseInsensitive) == 0;
}

int number(const QString& text)
{
    return rt::roundToInt(rt::val(text));
}

QString twoDigits(int value)
{
    // Pads to two digits after the sign: 7 gives "07", -5 gives "-05", and 123 stays "123".
    return value < 0 ? QStringLiteral("-%1").arg(-value, 2, 10, QLatin1Char('0'))
                     : QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

}  // namespace

bool Close_CD()
{
    // The flag clears even when the close command fails.
    state().deviceOpen = false;
    return sendCommand(QStringLiteral("close cdr"));
}

bool Open_CD(const QString& Drive)
{
    Close_CD();
    // Only the first character counts, so "E:" becomes "E:\".
    const QString drivePath = Drive.left(1) + QStringLiteral(":\\");
    QString unread = freshBuffer();
    state().deviceOpen = query(QStringLiteral("open ") + drivePath + QStringLiteral(" Type cdaudio alias cdr wait shareable"), unread);
    // Sent whatever the open returned; in tmsf format, position replies read as
    // track:minutes:seconds:frames.
    sendCommand(QStringLiteral("set cdr time format tmsf wait"));
    return state().deviceOpen;
}

bool Is_Media_Present()
{
    return state().deviceOpen && answers(QStringLiteral("status cdr media present"), QLatin1String("true"));
}

std::int16_t Get_Track_Count()
{
    if (!Is_Media_Present())
        return 0;
    QString buffer = freshBuffer();
    query(QStringLiteral("status cdr number of tracks wait"), buffer);
    // Only the first two characters of the reply are read.
    return std::int16_t(number(characters(buffer, 1, 2)));
}

QString Get_Current_Track()
{
    if (!Is_Media_Present())
        return QStringLiteral("0");
    query(QStringLiteral("status cdr position"), state().positionBuffer);
    return QString::number(number(characters(state().positionBuffer, 1, 2)));
}

QString Get_Disc_Length()
{
    if (!state().deviceOpen || !Is_Media_Present())
        return NoAudioCd;
    QString buffer = freshBuffer();
    query(QStringLiteral("status cdr length wait"), buffer);
    return characters(buffer, 1, ReplyBufferLength);
}

bool Seek_To_Track(std::int32_t Track)
{
    const int count = Get_Track_Count();
    // Accepts tracks from 1 to the count, asking the device for the count on every call; without
    // media the count is 0 and every track is refused.
    if (Track > count || Track <= 0)
        return false;
    return sendCommand(QStringLiteral("seek cdr to ") + QString::number(Track));
}

QString Get_Track_Length(std::int32_t Track)
{
    if (!state().deviceOpen || Get_Track_Count() <= 0)
        return NoAudioCd;
    QString buffer = freshBuffer();
    query(QStringLiteral("status cdr length track ") + QString::number(Track), buffer);
    return characters(buffer, 1, 8);
}

QString Get_Position_Text()
{
    if (!state().deviceOpen)
        return QStringLiteral("device_not_open");
    if (!Is_Media_Present())
        return NoAudioCd;
    QString buffer = freshBuffer();
    query(QStringLiteral("status cdr position"), buffer);
    // The minutes and seconds fields of the tmsf reply, at positions 4 and 7.
    const int minutes = number(characters(buffer, 4, 2));
    const int seconds = number(characters(buffer, 7, 2));
    return twoDigits(minutes) + u':' + twoDigits(seconds);
}

bool Play_CD()
{
    return sendCommand(QStringLiteral("play cdr"));
}

bool Stop_CD()
{
    const bool stopped = sendCommand(QStringLiteral("stop cdr wait"));
    // Rests the disc at track 1; the returned result reflects only the stop.
    Seek_To_Track(1);
    return stopped;
}

bool Pause_CD()
{
    // The same stop without the seek, so a later play goes on from the stopped position.
    return sendCommand(QStringLiteral("stop cdr wait"));
}

bool Eject_CD()
{
    if (!state().deviceOpen)
        return false;
    sendCommand(QStringLiteral("set cdr door open"));
    // Returns true whenever a device is open, whatever the door command returned.
    return true;
}

bool Is_Playing()
{
    return state().deviceOpen && answers(QStringLiteral("status cdr mode"), QLatin1String("playing"));
}

bool Disc_Can_Change()
{
    // A drive says it uses no files; a device that does not answer is taken as an image.
    return state().deviceOpen && answers(QStringLiteral("capability cdr uses files"), QLatin1String("false"));
}

bool CDDeviceOpen()
{
    return state().deviceOpen;
}

const QString& CDPositionBuffer()
{
    return state().positionBuffer;
}

void resetState()
{
    // Replaces both fields with fresh defaults; nothing is sent to the device.
    state() = State{};
}

}  // namespace modCDPlayer
