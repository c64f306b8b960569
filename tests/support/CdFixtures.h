#pragma once
// Disc images made at test time, and a scripted sound for the CD device.

#include "platform/CdAudioOutput.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

namespace testing_support {

struct CdImageTrack {
    int sectors = 0;
    bool audio = true;
};

// Writes disc.bin and disc.cue into the folder; returns the .cue path, "" on failure. Every
// sample of audio track n (both channels) is cdImageSample(n); data sectors hold zeros.
QString writeCdImage(const QString& folder, const std::vector<CdImageTrack>& tracks);
std::int16_t cdImageSample(int track);

// The three tracks the CD tests play: 2 s, 3 s and a short last track of 20 frames.
std::vector<CdImageTrack> threeTrackDisc();

// What the device asked of its sound, and what the test lets it report.
struct CdSoundScript {
    QStringList sources;                        // one per start
    std::vector<std::vector<platform::CdSectorRun>> starts;
    int stops = 0;
    bool playing = false;
    bool refuseStart = false;
    qint64 played = 0;
    bool finished = false;
};

// A sound that only does what its script says.
class ScriptedCdAudioOutput : public platform::CdAudioOutput {
public:
    explicit ScriptedCdAudioOutput(std::shared_ptr<CdSoundScript> script) : script_(std::move(script)) {}
    ~ScriptedCdAudioOutput() override { stop(); }

    bool start(const QString& source, const std::vector<platform::CdSectorRun>& runs) override;
    qint64 playedSectors() const override { return script_->played; }
    bool finished() const override { return script_->finished; }
    void stop() override;

private:
    std::shared_ptr<CdSoundScript> script_;
    bool started_ = false;
};

}  // namespace testing_support
