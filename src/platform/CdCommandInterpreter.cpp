/*
 * Answers parsed CD commands from a CdDisc and plays audio through a CdAudioOutput. send parses
 * the string, lets a sound that has ended settle, runs the command, and hands out the answer only
 * on success. While silent the device rests at position_; while sound_ plays, the position is
 * counted from the output's played sectors through runs_. mediaPresent asks a drive at most every
 * MediaCheckIntervalMs and reloads the track table when a disc appears. forgetDisc resets the disc
 * state on open, close and door open.
 */
#include "platform/CdCommandInterpreter.h"

namespace platform {

namespace {

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// mm:ss:ff of a number of frames.
QString minutesSecondsFrames(int frames)
{
    // At 75 frames a second, 4530 frames are 60 seconds and 30 frames, which gives "01:00:30".
    const int seconds = frames / CdFramesPerSecond;
    return twoDigits(seconds / 60) + u':' + twoDigits(seconds % 60) + u':' + twoDigits(frames % CdFramesPerSecond);
}

}  // namespace

CdCommandInterpreter::CdCommandInterpreter(DriveSource drives, OutputFactory outputs)
    : drives_(std::move(drives)), outputs_(std::move(outputs))
{
}

CdCommandInterpreter::~CdCommandInterpreter()
{
    // Destroying the device stops any sound that is still playing.
    silence();
}

int CdCommandInterpreter::send(const QString& command, QString* reply)
{
    const std::optional<CdCommand> parsed = parseCdCommand(command);
    if (!parsed)
        return cderr::UnrecognizedCommand;
    // Settling first means a sound that ended on its own answers "stopped" and rests at its end
    // before the command reads the mode or position.
    settle();
    QString answer;
    const int error = run(*parsed, &answer);
    if (error == 0 && reply)
        *reply = answer;
    return error;
}

int CdCommandInterpreter::run(const CdCommand& command, QString* reply)
{
    using Kind = CdCommand::Kind;
    // Open is the only command a closed device accepts.
    if (command.kind == Kind::Open)
        return open(command.drive);
    if (!disc_)
        return cderr::DeviceNotOpen;

    switch (command.kind) {
    case Kind::Open:
        break;
    case Kind::Close:
        silence();
        disc_.reset();
        forgetDisc();
        return 0;
    case Kind::SetTimeFormat:
        return 0;
    case Kind::Stop:
        silence();
        return 0;
    case Kind::DoorOpen: {
        silence();
        forgetDisc();
        // An image has no tray, so opening the door only marks it ejected. mediaPresent then
        // answers false until the device is closed and opened again.
        if (disc_->isImage()) {
            ejected_ = true;
            return 0;
        }
        const bool opened = disc_->ejectTray();
        // The drive counts as empty from now on and is asked again only after the check interval.
        media_ = false;
        mediaChecked_.start();
        return opened ? 0 : cderr::HardwareError;
    }
    case Kind::MediaPresent:
        *reply = mediaPresent() ? QStringLiteral("true") : QStringLiteral("false");
        return 0;
    case Kind::Mode:
        *reply = sound_ ? QStringLiteral("playing") : QStringLiteral("stopped");
        return 0;
    case Kind::UsesFiles:
        *reply = disc_->isImage() ? QStringLiteral("true") : QStringLiteral("false");
        return 0;
    default:
        break;
    }

    // The rest needs a disc.
    if (!mediaPresent() || tracks_.empty())
        return cderr::MediaNotPresent;
    switch (command.kind) {
    case Kind::NumberOfTracks:
        *reply = QString::number(tracks_.size());
        return 0;
    // The disc length runs from the first track's start to the last track's end, with data tracks
    // included.
    case Kind::Length:
        *reply = minutesSecondsFrames(tracks_.back().endSector() - tracks_.front().firstSector);
        return 0;
    case Kind::TrackLength: {
        const CdTrack* t = track(command.track);
        if (!t)
            return cderr::OutOfRange;
        *reply = minutesSecondsFrames(t->sectors);
        return 0;
    }
    case Kind::Position: {
        const int sector = currentSector();
        // The current track is the last one that starts at or before the sector. A sector before
        // the first track counts as the first track at 00:00:00.
        const CdTrack* at = &tracks_.front();
        for (const CdTrack& t : tracks_) {
            if (t.firstSector <= sector)
                at = &t;
        }
        *reply = twoDigits(at->number) + u':' + minutesSecondsFrames(std::max(0, sector - at->firstSector));
        return 0;
    }
    case Kind::Seek: {
        const CdTrack* t = track(command.track);
        if (!t)
            return cderr::OutOfRange;
        silence();
        // Seeking only moves the resting place; play starts from there.
        position_ = t->firstSector;
        return 0;
    }
    case Kind::Play:
        return play();
    default:
        // Kinds handled in the first switch never reach here.
        return cderr::UnrecognizedCommand;
    }
}

int CdCommandInterpreter::open(QChar letter)
{
    // A second open while a disc is open is refused; the device must be closed first.
    if (disc_)
        return cderr::AliasInUse;
    const QString source = drives_ ? drives_(letter) : QString();
    if (source.isEmpty())
        return cderr::CannotOpen;
    disc_ = CdDisc::open(source);
    if (!disc_)
        return cderr::CannotOpen;
    forgetDisc();
    // Reads the table at once: forgetDisc left media_ false and the timer invalid, so a disc found
    // now loads its tracks and rests at the first one.
    mediaPresent();
    return 0;
}

int CdCommandInterpreter::play()
{
    silence();
    std::vector<CdSectorRun> runs;
    // Gathers audio tracks from the resting place on into runs, joining tracks that follow on with
    // no gap. Resting at 100 with tracks 0 to 150 and 150 to 300 gives the single run {100, 200}.
    for (const CdTrack& t : tracks_) {
        if (!t.audio || t.endSector() <= position_)
            continue;
        const int first = std::max(t.firstSector, position_);
        if (!runs.empty() && runs.back().firstSector + runs.back().sectors == first)
            runs.back().sectors += t.endSector() - first;
        else
            runs.push_back({first, t.endSector() - first});
    }
    if (runs.empty())
        return 0;  // at the end already: nothing to hear
    std::unique_ptr<CdAudioOutput> sound = outputs_ ? outputs_() : nullptr;
    // If start fails, the device stays silent at the resting place, because silence already ran.
    if (!sound || !sound->start(disc_->source(), runs))
        return cderr::HardwareError;
    sound_ = std::move(sound);
    runs_ = std::move(runs);
    return 0;
}

void CdCommandInterpreter::settle()
{
    if (!sound_ || !sound_->finished())
        return;
    // A sound that has ended rests the device at its end, and mode then reads "stopped".
    silence();
}

void CdCommandInterpreter::silence()
{
    if (!sound_)
        return;
    // The position must be read before the sound is dropped, because it is counted from the
    // sound's played sectors.
    position_ = currentSector();
    sound_->stop();
    sound_.reset();
    runs_.clear();
}

int CdCommandInterpreter::currentSector() const
{
    if (!sound_)
        return position_;
    // Walks the played count through the runs: with runs {100, 50} and {200, 30}, 60 played
    // sectors land on sector 210.
    qint64 played = std::max<qint64>(0, sound_->playedSectors());
    for (const CdSectorRun& run : runs_) {
        if (played < run.sectors)
            return run.firstSector + int(played);
        played -= run.sectors;
    }
    // Once every run has been played, the position is the end of the last run.
    return runs_.back().firstSector + runs_.back().sectors;
}

bool CdCommandInterpreter::mediaPresent()
{
    if (!disc_ || ejected_)
        return false;
    const bool lookedBefore = mediaChecked_.isValid();
    // An image is asked every time; a drive is asked on its first look and after that at most
    // every MediaCheckIntervalMs.
    if (disc_->isImage() || !lookedBefore || mediaChecked_.elapsed() >= MediaCheckIntervalMs) {
        const bool present = disc_->mediaPresent();
        mediaChecked_.start();
        if (present && !media_) {
            // A disc came in: its own table, the device at its start. A drive's handle keeps
            // the table it read first, so it is opened afresh.
            if (lookedBefore && !disc_->isImage()) {
                if (std::unique_ptr<CdDisc> fresh = CdDisc::open(disc_->source()))
                    disc_ = std::move(fresh);
            }
            tracks_ = disc_->tableOfContents();
            position_ = tracks_.empty() ? 0 : tracks_.front().firstSector;
        } else if (!present && media_) {
            // A disc that went away stops the sound and drops its tracks.
            silence();
            tracks_.clear();
        }
        media_ = present;
    }
    return media_;
}

void CdCommandInterpreter::forgetDisc()
{
    tracks_.clear();
    position_ = 0;
    media_ = false;
    ejected_ = false;
    // Invalidating the timer makes the next mediaPresent ask the disc at once.
    mediaChecked_.invalidate();
}

const CdTrack* CdCommandInterpreter::track(int number) const
{
    for (const CdTrack& t : tracks_) {
        if (t.number == number)
            return &t;
    }
    return nullptr;
}

}  // namespace platform
