// The CD device over generated disc images with a scripted sound: its table of contents, times
// at 75 frames a second, seek and position, media present, the door, open and close, and what
// it asks its sound to play.

#include "platform/CdCommandInterpreter.h"
#include "platform/CdDisc.h"
#include "platform/CdDrives.h"
#include "support/CdFixtures.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace testing_support;
using platform::CdSectorRun;
namespace cderr = platform::cderr;

namespace {

// Each test gets two cue-sheet images in a temporary folder and a device that reads them. The
// device's sound reports into the shared script sound_, so tests both steer the sound through
// played, finished and refuseStart, and read what the device asked of it through starts, sources,
// stops and playing.
class CdCommandInterpreterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("three")));
        ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("data")));
        // Three audio tracks of 150, 225 and 20 frames, as the lengths below show: sectors 0–149,
        // 150–374 and 375–394, 395 in all.
        threeTracks_ = writeCdImage(dir_.filePath(QStringLiteral("three")), threeTrackDisc());
        // An audio track, a data track, an audio track.
        withData_ = writeCdImage(dir_.filePath(QStringLiteral("data")), {{150}, {75, false}, {100}});
        ASSERT_FALSE(threeTracks_.isEmpty());
        ASSERT_FALSE(withData_.isEmpty());
        // Made only after the images exist, because its letter lookup returns their paths.
        device_ = makeDevice();
    }

    // D and F name the two images, H a cue sheet that is never written, and any other letter the
    // empty string. Each output the device makes shares sound_, so a device made again in a test
    // still reports into the same script.
    std::unique_ptr<platform::CdCommandInterpreter> makeDevice()
    {
        return std::make_unique<platform::CdCommandInterpreter>(
            [this](QChar letter) -> QString {
                if (letter == u'D')
                    return threeTracks_;
                if (letter == u'F')
                    return withData_;
                if (letter == u'H')
                    return dir_.filePath(QStringLiteral("missing.cue"));
                return {};
            },
            [this] { return std::make_unique<ScriptedCdAudioOutput>(sound_); });
    }

    // No reply buffer is passed, for commands whose error code is all that is checked.
    int send(const QString& command) { return device_->send(command, nullptr); }

    // The reply of a command that must succeed.
    QString ask(const QString& command)
    {
        // Preset so that a reply the device leaves unwritten shows in the comparison.
        QString reply = QStringLiteral("unwritten");
        EXPECT_EQ(device_->send(command, &reply), 0) << command.toStdString();
        return reply;
    }

    QString position() { return ask(QStringLiteral("status cdr position")); }

    void open(QChar letter = u'D')
    {
        // Letter D opens the three-track image. The tmsf format makes positions read
        // track:minutes:seconds:frames.
        ASSERT_EQ(send(QStringLiteral("open %1:\\ Type cdaudio alias cdr wait shareable").arg(letter)), 0);
        ASSERT_EQ(send(QStringLiteral("set cdr time format tmsf wait")), 0);
    }

    QTemporaryDir dir_;
    QString threeTracks_;
    QString withData_;
    std::shared_ptr<CdSoundScript> sound_ = std::make_shared<CdSoundScript>();
    std::unique_ptr<platform::CdCommandInterpreter> device_;
};

TEST_F(CdCommandInterpreterTest, AnswersTheTableOfContentsInFramesOf75)
{
    open();
    EXPECT_EQ(ask(QStringLiteral("status cdr media present")), QStringLiteral("true"));
    EXPECT_EQ(ask(QStringLiteral("status cdr number of tracks wait")), QStringLiteral("3"));
    // Lengths are minutes:seconds:frames at 75 frames a second: 150 frames are 00:02:00, 225 are
    // 00:03:00, and the disc's 395 are 5 seconds and 20 frames.
    EXPECT_EQ(ask(QStringLiteral("status cdr length track 1")), QStringLiteral("00:02:00"));
    EXPECT_EQ(ask(QStringLiteral("status cdr length track 2")), QStringLiteral("00:03:00"));
    EXPECT_EQ(ask(QStringLiteral("status cdr length track 3")), QStringLiteral("00:00:20"));
    EXPECT_EQ(ask(QStringLiteral("status cdr length wait")), QStringLiteral("00:05:20"));
    // Only tracks 1 to 3 exist, so both 4 and 0 are out of range.
    EXPECT_EQ(send(QStringLiteral("status cdr length track 4")), cderr::OutOfRange);
    EXPECT_EQ(send(QStringLiteral("status cdr length track 0")), cderr::OutOfRange);
}

TEST_F(CdCommandInterpreterTest, SeeksToTheStartOfATrackAndRefusesTracksPastTheLast)
{
    open();
    // Right after opening, the position rests at the start of track 1.
    EXPECT_EQ(position(), QStringLiteral("01:00:00:00"));
    EXPECT_EQ(send(QStringLiteral("seek cdr to 3")), 0);
    EXPECT_EQ(position(), QStringLiteral("03:00:00:00"));
    EXPECT_EQ(send(QStringLiteral("seek cdr to 2")), 0);
    EXPECT_EQ(position(), QStringLiteral("02:00:00:00"));
    // A refused seek does not move the position.
    EXPECT_EQ(send(QStringLiteral("seek cdr to 4")), cderr::OutOfRange);
    EXPECT_EQ(send(QStringLiteral("seek cdr to 0")), cderr::OutOfRange);
    EXPECT_EQ(position(), QStringLiteral("02:00:00:00"));
}

TEST_F(CdCommandInterpreterTest, HoldsADiscUntilTheDoorOpensAndClosesOnce)
{
    open();
    EXPECT_EQ(ask(QStringLiteral("status cdr media present")), QStringLiteral("true"));
    EXPECT_EQ(send(QStringLiteral("set cdr door open")), 0);
    // With the door open the disc counts as gone, so each command that needs it answers
    // MediaNotPresent.
    EXPECT_EQ(ask(QStringLiteral("status cdr media present")), QStringLiteral("false"));
    EXPECT_EQ(send(QStringLiteral("status cdr number of tracks wait")), cderr::MediaNotPresent);
    EXPECT_EQ(send(QStringLiteral("status cdr position")), cderr::MediaNotPresent);
    EXPECT_EQ(send(QStringLiteral("seek cdr to 1")), cderr::MediaNotPresent);

    EXPECT_EQ(send(QStringLiteral("close cdr")), 0);
    // The first close releases the alias, so the second close and every later command naming cdr
    // find no open device.
    EXPECT_EQ(send(QStringLiteral("close cdr")), cderr::DeviceNotOpen);
    EXPECT_EQ(send(QStringLiteral("status cdr media present")), cderr::DeviceNotOpen);
    EXPECT_EQ(send(QStringLiteral("set cdr door open")), cderr::DeviceNotOpen);
    // Opened again, the image holds its disc again.
    open();
    EXPECT_EQ(ask(QStringLiteral("status cdr media present")), QStringLiteral("true"));
}

TEST_F(CdCommandInterpreterTest, OpensOnlyAMappedLetterAndOnlyOnce)
{
    const QString openE = QStringLiteral("open E:\\ Type cdaudio alias cdr wait shareable");
    // E maps to no source and H to a sheet that does not exist. Both fail to open, which leaves
    // the alias free until open() takes it.
    EXPECT_EQ(send(openE), cderr::CannotOpen);
    EXPECT_EQ(send(QStringLiteral("open H:\\ Type cdaudio alias cdr")), cderr::CannotOpen);
    EXPECT_EQ(send(QStringLiteral("set cdr time format tmsf wait")), cderr::DeviceNotOpen);
    open();
    // Once cdr is open, opening it again under another letter is refused, and the open device
    // keeps answering.
    EXPECT_EQ(send(openE), cderr::AliasInUse);
    EXPECT_EQ(ask(QStringLiteral("status cdr number of tracks")), QStringLiteral("3"));
}

TEST_F(CdCommandInterpreterTest, AnswersABadStringWithAnErrorAndNoReply)
{
    open();
    for (const char* text : {"status cdr", "play cdr from 1", "eject cdr", "status cdr length track x"}) {
        QString reply = QStringLiteral("unwritten");
        // Each text is incomplete, has an unknown verb or a non-number track, and must leave the
        // preset reply as it was.
        EXPECT_EQ(device_->send(QString::fromLatin1(text), &reply), cderr::UnrecognizedCommand) << text;
        EXPECT_EQ(reply, QStringLiteral("unwritten")) << text;
    }
}

TEST_F(CdCommandInterpreterTest, PlaysToTheEndOfTheDiscAndStopsWhereTheSoundGot)
{
    open();
    ASSERT_EQ(send(QStringLiteral("seek cdr to 2")), 0);
    ASSERT_EQ(send(QStringLiteral("play cdr")), 0);
    ASSERT_EQ(sound_->starts.size(), 1u);
    // The sound reads from the image file the letter mapped to.
    EXPECT_EQ(sound_->sources.front(), threeTracks_);
    // Tracks 2 and 3 in one run: sectors 150 to 395.
    EXPECT_EQ(sound_->starts.front(), (std::vector<CdSectorRun>{{150, 245}}));

    // played counts frames sent from the run's start. 150 + 85 = sector 235, which is 85 frames
    // into track 2, that is 1 second and 10 frames. 150 + 230 = 380 is 5 frames into track 3.
    sound_->played = 75 + 10;
    EXPECT_EQ(position(), QStringLiteral("02:00:01:10"));
    sound_->played = 225 + 5;
    EXPECT_EQ(position(), QStringLiteral("03:00:00:05"));

    ASSERT_EQ(send(QStringLiteral("stop cdr wait")), 0);
    EXPECT_FALSE(sound_->playing);
    sound_->played = 240;  // a stopped sound moves nothing
    EXPECT_EQ(position(), QStringLiteral("03:00:00:05"));
    // Playing again goes on from there.
    ASSERT_EQ(send(QStringLiteral("play cdr")), 0);
    // Resuming from sector 380 leaves 395 − 380 = 15 sectors to the end of the disc.
    EXPECT_EQ(sound_->starts.back(), (std::vector<CdSectorRun>{{380, 15}}));
}

TEST_F(CdCommandInterpreterTest, TellsWhetherItPlaysAndThatAnImageUsesAFile)
{
    const QString mode = QStringLiteral("status cdr mode");
    EXPECT_EQ(send(mode), cderr::DeviceNotOpen);
    EXPECT_EQ(send(QStringLiteral("capability cdr uses files")), cderr::DeviceNotOpen);
    open();
    EXPECT_EQ(ask(QStringLiteral("capability cdr uses files")), QStringLiteral("true"));
    // Each step, then the mode the device answers.
    const struct {
        const char* command;  // nullptr: the sound runs out by itself
        const char* mode;
    } steps[] = {
        {"seek cdr to 3", "stopped"}, {"play cdr", "playing"},      {"stop cdr wait", "stopped"},
        {"play cdr", "playing"},      {nullptr, "stopped"},         {"seek cdr to 1", "stopped"},
        {"play cdr", "playing"},      {"set cdr door open", "stopped"},
    };
    for (const auto& s : steps) {
        // A null command stands for the sound reporting that it has run out. finished is cleared
        // after each step, so it bears on that step's mode question only.
        if (s.command)
            ASSERT_EQ(send(QString::fromLatin1(s.command)), 0) << s.command;
        else
            sound_->finished = true;
        EXPECT_EQ(ask(mode), QString::fromLatin1(s.mode)) << (s.command ? s.command : "played out");
        sound_->finished = false;
    }
}

TEST_F(CdCommandInterpreterTest, LeavesDataTracksOut)
{
    open(u'F');
    ASSERT_EQ(send(QStringLiteral("play cdr")), 0);
    // The data track's sectors 150–224 are skipped, so the sound gets two runs: 150 audio sectors,
    // then 100.
    EXPECT_EQ(sound_->starts.back(), (std::vector<CdSectorRun>{{0, 150}, {225, 100}}));
    // 160 played frames are 150 from the first run and 10 from the second, so sector 235, which is
    // 10 frames into track 3.
    sound_->played = 150 + 10;
    EXPECT_EQ(position(), QStringLiteral("03:00:00:10"));
    // Resting on the data track, play starts with the next audio track.
    ASSERT_EQ(send(QStringLiteral("seek cdr to 2")), 0);
    ASSERT_EQ(send(QStringLiteral("play cdr")), 0);
    EXPECT_EQ(sound_->starts.back(), (std::vector<CdSectorRun>{{225, 100}}));
}

TEST_F(CdCommandInterpreterTest, TheEndOfTheDiscEndsPlayback)
{
    open();
    ASSERT_EQ(send(QStringLiteral("seek cdr to 3")), 0);
    ASSERT_EQ(send(QStringLiteral("play cdr")), 0);
    // Track 3 holds 20 frames, so 20 played with finished set is the end of the disc, and the
    // position reads 20 frames into track 3.
    sound_->played = 20;
    sound_->finished = true;
    EXPECT_EQ(position(), QStringLiteral("03:00:00:20"));
    EXPECT_FALSE(sound_->playing);
    EXPECT_FALSE(device_->isPlaying());
    // Nothing is left to play.
    ASSERT_EQ(send(QStringLiteral("play cdr")), 0);
    // Play at the end of the disc succeeds but starts no sound, so there is still only one start.
    EXPECT_EQ(sound_->starts.size(), 1u);
    EXPECT_EQ(send(QStringLiteral("seek cdr to 1")), 0);
    EXPECT_EQ(position(), QStringLiteral("01:00:00:00"));

    // A sound that breaks off (the audio output failed) leaves the device where it got to.
    ASSERT_EQ(send(QStringLiteral("play cdr")), 0);
    // From track 1 the run begins at sector 0, so 160 played frames reach sector 160, which is 10
    // frames into track 2 (it starts at 150).
    sound_->played = 160;
    sound_->finished = true;
    EXPECT_EQ(position(), QStringLiteral("02:00:00:10"));
    EXPECT_FALSE(device_->isPlaying());
}

TEST_F(CdCommandInterpreterTest, CloseDoorAndDestructionSilenceTheSound)
{
    const char* silencers[] = {"close cdr", "set cdr door open", "seek cdr to 1", nullptr};
    for (const char* silencer : silencers) {
        // The device is replaced before the script is reset, so any stop from the earlier device
        // as it goes is not counted. Each silencer must stop the sound exactly once.
        device_ = makeDevice();
        *sound_ = CdSoundScript{};
        open();
        ASSERT_EQ(send(QStringLiteral("play cdr")), 0);
        ASSERT_TRUE(sound_->playing);
        if (silencer)
            EXPECT_EQ(send(QString::fromLatin1(silencer)), 0);
        else
            device_.reset();
        EXPECT_FALSE(sound_->playing) << (silencer ? silencer : "destroyed");
        EXPECT_EQ(sound_->stops, 1);
    }
}

TEST_F(CdCommandInterpreterTest, ASoundThatCannotStartIsAnError)
{
    open();
    // The script refuses to start, so play reports a hardware error and the position stays at the
    // start of track 1.
    sound_->refuseStart = true;
    EXPECT_EQ(send(QStringLiteral("play cdr")), cderr::HardwareError);
    EXPECT_FALSE(device_->isPlaying());
    EXPECT_EQ(position(), QStringLiteral("01:00:00:00"));
}

TEST_F(CdCommandInterpreterTest, ImageSectorsHoldTheirTracksSamples)
{
    const std::unique_ptr<platform::CdDisc> disc = platform::CdDisc::open(withData_);
    ASSERT_TRUE(disc);
    EXPECT_TRUE(disc->isImage());
    const std::vector<platform::CdTrack> toc = disc->tableOfContents();
    ASSERT_EQ(toc.size(), 3u);
    EXPECT_TRUE(toc[0].audio);
    EXPECT_FALSE(toc[1].audio);
    // Track 3 begins after 150 audio and 75 data sectors, at 225.
    EXPECT_EQ(toc[2].firstSector, 225);
    QByteArray sectors(2 * platform::CdSectorBytes, '\0');
    // Sectors 323 and 324 are the last two of track 3, which spans 225–324. The first and last
    // 16-bit samples read must both be the track's sample value.
    ASSERT_TRUE(disc->readAudio(toc[2].firstSector + 98, 2, sectors.data()));
    const auto* samples = reinterpret_cast<const std::int16_t*>(sectors.constData());
    EXPECT_EQ(samples[0], cdImageSample(3));
    EXPECT_EQ(samples[sectors.size() / 2 - 1], cdImageSample(3));
    // A sheet path that does not exist gives no disc.
    EXPECT_FALSE(platform::CdDisc::open(dir_.filePath(QStringLiteral("missing.cue"))));
    // A pipe named like a sheet is refused without waiting on it.
    const QString pipe = dir_.filePath(QStringLiteral("pipe.cue"));
    ASSERT_EQ(::mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);
    // The named pipe has no writer, so opening it must not wait for one.
    EXPECT_FALSE(platform::CdDisc::open(pipe));
}

TEST(CdDrivesTest, MapsLettersBySettingOrElseByTheSystemsDrives)
{
    // Two system drives. With no settings, D and E map to them, while F, past the drives, and C,
    // before D, map to nothing.
    const QStringList system = {QStringLiteral("/dev/sr0"), QStringLiteral("/dev/sr1")};
    int systemAsked = 0;
    // Counts calls to the system's drive list; the test demands four over its eight cases.
    auto devices = [&] {
        ++systemAsked;
        return system;
    };
    const struct {
        QHash<QString, QString> settings;
        char letter;
        const char* source;
    } cases[] = {
        {{}, 'D', "/dev/sr0"},
        {{}, 'e', "/dev/sr1"},
        {{}, 'F', ""},
        {{}, 'C', ""},
        {{{"E", "/home/u/disc.cue"}}, 'E', "/home/u/disc.cue"},
        {{{"E", "/home/u/disc.cue"}}, 'D', ""},  // mapped letters only, once any is set
        {{{"Z", " /dev/sr3 "}}, 'z', "/dev/sr3"},
        {{{"D", ""}}, 'D', "/dev/sr0"},
    };
    // Letters match in either case (e, z), a set source is trimmed, and a letter set to an empty
    // source falls back to the system's drives.
    for (const auto& c : cases) {
        auto setting = [&c](const QString& key) { return c.settings.value(key); };
        EXPECT_EQ(platform::cdDriveSource(QChar::fromLatin1(c.letter), setting, devices), QString::fromLatin1(c.source))
            << c.letter;
    }
    EXPECT_EQ(systemAsked, 4);
}

}  // namespace
