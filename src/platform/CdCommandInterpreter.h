#pragma once
// The CD device behind the command strings: reads each string (CdCommand.h) and answers it from
// a disc opened with libcdio. Times are tracks, minutes, seconds and frames of 1/75 second:
// "status cdr position" gives tt:mm:ss:ff within the current track, the lengths mm:ss:ff.
// "play cdr" plays from the resting place to the end of the disc, leaving out data tracks, and
// returns at once; "stop cdr" leaves the device where the sound got to; "seek cdr to N" stops
// and rests at the start of track N. Closing the device, opening the door and destroying the
// device silence it and end its reader. "status cdr mode" is "playing" while the sound goes on
// and "stopped" otherwise; "capability cdr uses files" is "true" for an image, whose disc only
// changes by these commands, and "false" for a drive, whose disc may come and go at any time.

#include "platform/CdAudio.h"
#include "platform/CdAudioOutput.h"
#include "platform/CdCommand.h"
#include "platform/CdDisc.h"

#include <QElapsedTimer>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

class CdCommandInterpreter : public CdAudio {
public:
    // The source (drive or image) of a drive letter, "" for none.
    using DriveSource = std::function<QString(QChar letter)>;
    using OutputFactory = std::function<std::unique_ptr<CdAudioOutput>()>;

    // A real drive is asked whether it holds a disc at most this often.
    static constexpr int MediaCheckIntervalMs = 250;

    CdCommandInterpreter(DriveSource drives, OutputFactory outputs);
    ~CdCommandInterpreter() override;

    // The reply is written only when the command succeeds.
    int send(const QString& command, QString* reply) override;

    // Whether the device makes sound now (as far as it knows without settling).
    bool isPlaying() const { return sound_ != nullptr; }

private:
    int run(const CdCommand& command, QString* reply);
    int open(QChar letter);
    int play();
    // A sound that has ended leaves the device resting where it got to: the end of the disc, or
    // where a failing sound broke off.
    void settle();
    // Silences the device, resting where the sound got to.
    void silence();
    int currentSector() const;
    bool mediaPresent();
    void forgetDisc();
    const CdTrack* track(int number) const;

    DriveSource drives_;
    OutputFactory outputs_;
    std::unique_ptr<CdDisc> disc_;  // null while the device is closed
    std::vector<CdTrack> tracks_;
    bool ejected_ = false;  // an image's door was opened: no disc until it is opened again
    int position_ = 0;      // resting sector
    std::unique_ptr<CdAudioOutput> sound_;
    std::vector<CdSectorRun> runs_;  // what sound_ plays
    QElapsedTimer mediaChecked_;
    bool media_ = false;
};

}  // namespace platform
