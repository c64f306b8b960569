/*
 * Reads one CD command string into a CdCommand. The text is split on blanks into lower-cased
 * tokens: the first token is the verb, and the second is the device or, for open, a drive path.
 * Flag words after the second token are dropped. The remaining words must then match one fixed
 * word sequence exactly, so any extra or missing word makes the string no command.
 */
#include "platform/CdCommand.h"

#include <QStringList>

namespace platform {

namespace {

// The only device name accepted: open must name it after alias, and every other verb must give it
// as the second token.
constexpr const char* DeviceAlias = "cdr";

// A run of spaces or tabs counts as one separator, and leading or trailing blanks give no empty
// token, so "Play  CDR " gives ["play", "cdr"].
QStringList tokens(const QString& text)
{
    QStringList result;
    QString current;
    for (const QChar c : text) {
        if (c == u' ' || c == u'\t') {
            if (!current.isEmpty())
                result << current.toLower();
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.isEmpty())
        result << current.toLower();
    return result;
}

bool isFlag(const QString& token)
{
    return token == u"wait" || token == u"notify" || token == u"shareable";
}

// Decimal digits only, at most nine of them, so the number always fits.
std::optional<int> number(const QString& token)
{
    // Nine digits reach at most 999999999, which is below the int limit, so the loop cannot
    // overflow; a sign or a tenth digit makes the token no number.
    if (token.isEmpty() || token.size() > 9)
        return std::nullopt;
    int value = 0;
    for (const QChar c : token) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

// "X:\" with X a letter A to Z.
std::optional<QChar> drivePath(const QString& token)
{
    // The token was lower-cased by tokens, so the letter is raised again here: "d:\" gives 'D'.
    if (token.size() != 3 || token[1] != u':' || token[2] != u'\\')
        return std::nullopt;
    const QChar letter = token[0].toUpper();
    if (letter < u'A' || letter > u'Z')
        return std::nullopt;
    return letter;
}

// Matches the whole list, every word in order and nothing more, so {"mode"} does not match "mode
// foo".
bool is(const QStringList& words, std::initializer_list<const char*> expected)
{
    if (words.size() != qsizetype(expected.size()))
        return false;
    qsizetype i = 0;
    for (const char* word : expected) {
        if (words[i++] != QLatin1String(word))
            return false;
    }
    return true;
}

}  // namespace

std::optional<CdCommand> parseCdCommand(const QString& text)
{
    const QStringList all = tokens(text);
    // Every command has at least a verb and a device or drive.
    if (all.size() < 2)
        return std::nullopt;
    QStringList rest;
    // Flags are skipped only from the third token on, so "play wait cdr" fails because "wait" then
    // stands where the device belongs.
    for (qsizetype i = 2; i < all.size(); ++i) {
        if (!isFlag(all[i]))
            rest << all[i];
    }
    const QString& verb = all[0];
    using Kind = CdCommand::Kind;
    CdCommand command;

    if (verb == u"open") {
        const std::optional<QChar> drive = drivePath(all[1]);
        if (!drive || !is(rest, {"type", "cdaudio", "alias", DeviceAlias}))
            return std::nullopt;
        command.kind = Kind::Open;
        command.drive = *drive;
        return command;
    }
    // Every verb except open must name the device second.
    if (all[1] != QLatin1String(DeviceAlias))
        return std::nullopt;

    if (verb == u"close" && rest.isEmpty())
        command.kind = Kind::Close;
    else if (verb == u"play" && rest.isEmpty())
        command.kind = Kind::Play;
    else if (verb == u"stop" && rest.isEmpty())
        command.kind = Kind::Stop;
    else if (verb == u"set" && is(rest, {"time", "format", "tmsf"}))
        command.kind = Kind::SetTimeFormat;
    else if (verb == u"set" && is(rest, {"door", "open"}))
        command.kind = Kind::DoorOpen;
    else if (verb == u"status" && is(rest, {"media", "present"}))
        command.kind = Kind::MediaPresent;
    else if (verb == u"status" && is(rest, {"mode"}))
        command.kind = Kind::Mode;
    else if (verb == u"capability" && is(rest, {"uses", "files"}))
        command.kind = Kind::UsesFiles;
    else if (verb == u"status" && is(rest, {"number", "of", "tracks"}))
        command.kind = Kind::NumberOfTracks;
    else if (verb == u"status" && is(rest, {"position"}))
        command.kind = Kind::Position;
    else if (verb == u"status" && is(rest, {"length"}))
        command.kind = Kind::Length;
    else if (verb == u"status" && rest.size() == 3 && rest[0] == u"length" && rest[1] == u"track" && number(rest[2])) {
        // The number was already checked in the condition and is read again here: "status cdr
        // length track 03" sets track 3.
        command.kind = Kind::TrackLength;
        command.track = *number(rest[2]);
    } else if (verb == u"seek" && rest.size() == 2 && rest[0] == u"to" && number(rest[1])) {
        command.kind = Kind::Seek;
        command.track = *number(rest[1]);
    } else {
        // An unknown verb, or a known verb followed by other words after the device, is no
        // command.
        return std::nullopt;
    }
    return command;
}

}  // namespace platform
