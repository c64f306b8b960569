/*
 * Builds CD disc images for tests and provides a sound output that only records what it is asked.
 * writeCdImage lays the tracks end to end in disc.bin and fills audio sectors with a per-track
 * sample. It also writes a cue sheet whose start times count the sectors before each track.
 * ScriptedCdAudioOutput writes every start and stop into a CdSoundScript shared with the test, so
 * the test reads what the device asked and sets what the output reports back.
 */
#include "support/CdFixtures.h"

#include "platform/CdDisc.h"

#include <QDir>
#include <QFile>

namespace testing_support {

std::int16_t cdImageSample(int track)
{
    // Track 2 gives 2000, so a test can tell from any sample which track was played.
    return std::int16_t(track * 1000);
}

std::vector<CdImageTrack> threeTrackDisc()
{
    return {{2 * 75}, {3 * 75}, {20}};
}

QString writeCdImage(const QString& folder, const std::vector<CdImageTrack>& tracks)
{
    QByteArray bin;
    QString cue = QStringLiteral("FILE \"disc.bin\" BINARY\n");
    int start = 0;
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const int number = int(i) + 1;
        const CdImageTrack& t = tracks[i];
        QByteArray sector(platform::CdSectorBytes, '\0');
        if (t.audio) {
            const std::int16_t sample = cdImageSample(number);
            // Each sample is stored little-endian in two bytes, and both channels get the same
            // value.
            for (int b = 0; b < platform::CdSectorBytes; b += 2) {
                sector[b] = char(sample & 0xFF);
                sector[b + 1] = char((sample >> 8) & 0xFF);
            }
        }
        for (int s = 0; s < t.sectors; ++s)
            bin += sector;
        // The cue time is minutes:seconds:frames of the track's first sector; at 75 frames a
        // second, the third track of threeTrackDisc starts after 375 sectors, giving 00:05:00.
        const int seconds = start / platform::CdFramesPerSecond;
        cue += QStringLiteral("  TRACK %1 %2\n    INDEX 01 %3:%4:%5\n")
                   .arg(number, 2, 10, QLatin1Char('0'))
                   .arg(t.audio ? QStringLiteral("AUDIO") : QStringLiteral("MODE1/2352"))
                   .arg(seconds / 60, 2, 10, QLatin1Char('0'))
                   .arg(seconds % 60, 2, 10, QLatin1Char('0'))
                   .arg(start % platform::CdFramesPerSecond, 2, 10, QLatin1Char('0'));
        start += t.sectors;
    }
    QFile binFile(QDir(folder).filePath(QStringLiteral("disc.bin")));
    QFile cueFile(QDir(folder).filePath(QStringLiteral("disc.cue")));
    // A short write counts as failure; the cue is written only after the bin succeeds, and either
    // failure returns an empty string.
    if (!binFile.open(QIODevice::WriteOnly) || binFile.write(bin) != bin.size())
        return {};
    if (!cueFile.open(QIODevice::WriteOnly) || cueFile.write(cue.toLatin1()) < 0)
        return {};
    return cueFile.fileName();
}

bool ScriptedCdAudioOutput::start(const QString& source, const std::vector<platform::CdSectorRun>& runs)
{
    if (script_->refuseStart)
        return false;
    script_->sources << source;
    script_->starts.push_back(runs);
    // A new start resets the reported progress, so a test sets played and finished again after
    // each start.
    script_->played = 0;
    script_->finished = false;
    script_->playing = started_ = true;
    return true;
}

void ScriptedCdAudioOutput::stop()
{
    // started_ lets stop(), and so the destructor, count a stop only for an output that actually
    // started.
    if (!started_)
        return;
    started_ = false;
    script_->playing = false;
    ++script_->stops;
}

}  // namespace testing_support
