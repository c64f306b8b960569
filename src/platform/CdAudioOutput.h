#pragma once
// The sound of the CD device: plays runs of audio sectors of a disc, in order, once. The device
// asks it how far the sound has got and whether it has ended; nothing calls back.

#include <QString>
#include <QtGlobal>
#include <vector>

namespace platform {

struct CdSectorRun {
    int firstSector = 0;
    int sectors = 0;

    bool operator==(const CdSectorRun&) const = default;
};

class CdAudioOutput {
public:
    virtual ~CdAudioOutput() = default;
    // Starts the sound of the runs read from the source (a drive or an image); false when it
    // cannot start.
    virtual bool start(const QString& source, const std::vector<CdSectorRun>& runs) = 0;
    // Sectors heard since the start, counted through the runs; all of them once the last run
    // has been heard.
    virtual qint64 playedSectors() const = 0;
    // The last run has been heard to its end (or the sound failed and will not go on).
    virtual bool finished() const = 0;
    // Silences the output at once, without waiting for a read of the disc: a reader still in one
    // ends on its own once it returns.
    virtual void stop() = 0;
};

}  // namespace platform
