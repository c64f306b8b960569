// The CD command layer against a device that records every string: what is sent and what is
// not, how replies read, and the current-track buffer that keeps its last reply.

#include "players/cd/modCDPlayer.h"
#include "support/ExtraDoubles.h"
#include "support/TestEnv.h"

using namespace testing_support;

namespace {

// Every query on the closed device or on an open device without a disc returns this text, except
// Get_Position_Text on a closed device, which returns "device_not_open".
const QString NoAudioCd = QStringLiteral("No Audio CD Available");
// The scripted replies are keyed by the exact command string, so these must match what modCDPlayer
// sends letter for letter.
const QString MediaPresent = QStringLiteral("status cdr media present");
const QString TrackCount = QStringLiteral("status cdr number of tracks wait");
// Get_Current_Track and Get_Position_Text both send this same query, so one scripted reply feeds
// both.
const QString Position = QStringLiteral("status cdr position");

class ModCDPlayerTest : public TestEnv {
protected:
    // The player's open flag and its position buffer outlive each call, so they are reset on both
    // sides of every test.
    void SetUp() override
    {
        TestEnv::SetUp();
        modCDPlayer::resetState();
    }
    void TearDown() override
    {
        modCDPlayer::resetState();
        TestEnv::TearDown();
    }

    FakeCdAudio& device() { return fakeCdAudio(); }

    // An open device holding a disc of `tracks` tracks; the strings sent so far are forgotten.
    void openDisc(int tracks)
    {
        // A present disc and a track count are scripted so the player's guards let the later
        // commands through.
        device().script(MediaPresent, 0, QStringLiteral("true"));
        device().script(TrackCount, 0, QString::number(tracks));
        ASSERT_TRUE(modCDPlayer::Open_CD(QStringLiteral("D:")));
        // Clearing here means each test's expectations see only what the test itself caused.
        device().commands.clear();
    }
};

// The drive path is built from the argument's first letter: "Elephant" opens "E:\\", and "D:"
// opens "D:\\".
TEST_F(ModCDPlayerTest, OpenClosesFirstOpensTheDrivePathAndSetsTheTimeFormat)
{
    EXPECT_TRUE(modCDPlayer::Open_CD(QStringLiteral("Elephant")));
    EXPECT_TRUE(modCDPlayer::CDDeviceOpen());
    // "close cdr" is sent even though nothing was open yet.
    EXPECT_EQ(device().commands, (QStringList{QStringLiteral("close cdr"),
                                              QStringLiteral("open E:\\ Type cdaudio alias cdr wait shareable"),
                                              QStringLiteral("set cdr time format tmsf wait")}));

    // A refused open leaves the device closed; the time format is still sent.
    device().commands.clear();
    // Error code 4 on the open makes Open_CD fail, but the time-format command is still the third
    // and last string sent.
    device().script(QStringLiteral("open D:\\ Type cdaudio alias cdr wait shareable"), 4, {});
    EXPECT_FALSE(modCDPlayer::Open_CD(QStringLiteral("D:")));
    EXPECT_FALSE(modCDPlayer::CDDeviceOpen());
    EXPECT_EQ(device().commands.size(), 3);
    EXPECT_EQ(device().commands.last(), QStringLiteral("set cdr time format tmsf wait"));
}

// A failed close leaves the device closed, and from then on no query, seek or eject sends
// anything; each returns its closed default.
TEST_F(ModCDPlayerTest, AClosedDeviceIsAskedNothing)
{
    device().script(QStringLiteral("close cdr"), 2, {});
    EXPECT_FALSE(modCDPlayer::Close_CD());
    EXPECT_FALSE(modCDPlayer::CDDeviceOpen());
    EXPECT_EQ(device().commands, QStringList{QStringLiteral("close cdr")});
    device().commands.clear();

    EXPECT_FALSE(modCDPlayer::Is_Media_Present());
    EXPECT_EQ(modCDPlayer::Get_Track_Count(), 0);
    EXPECT_EQ(modCDPlayer::Get_Current_Track(), QStringLiteral("0"));
    EXPECT_EQ(modCDPlayer::Get_Disc_Length(), NoAudioCd);
    EXPECT_FALSE(modCDPlayer::Seek_To_Track(1));
    EXPECT_EQ(modCDPlayer::Get_Track_Length(1), NoAudioCd);
    EXPECT_EQ(modCDPlayer::Get_Position_Text(), QStringLiteral("device_not_open"));
    EXPECT_FALSE(modCDPlayer::Eject_CD());
    EXPECT_FALSE(modCDPlayer::Is_Playing());
    EXPECT_FALSE(modCDPlayer::Disc_Can_Change());
    EXPECT_TRUE(device().commands.isEmpty()) << device().commands.join(u'|').toStdString();

    // Play, stop and pause are sent all the same, and fail as the device says.
    device().script(QStringLiteral("play cdr"), 2, {});
    device().script(QStringLiteral("stop cdr wait"), 2, {});
    EXPECT_FALSE(modCDPlayer::Play_CD());
    EXPECT_FALSE(modCDPlayer::Stop_CD());
    EXPECT_FALSE(modCDPlayer::Pause_CD());
    // Pause sends the same "stop cdr wait" as Stop. A failed stop sends nothing more, whereas the
    // successful stop at the end of the seek test also rewinds.
    EXPECT_EQ(device().commands, (QStringList{QStringLiteral("play cdr"), QStringLiteral("stop cdr wait"),
                                              QStringLiteral("stop cdr wait")}));
}

TEST_F(ModCDPlayerTest, AnOpenDeviceWithoutADiscAsksOnlyForTheDisc)
{
    // With the disc reported absent, every later call stops after the media-present check.
    device().script(MediaPresent, 0, QStringLiteral("false"));
    ASSERT_TRUE(modCDPlayer::Open_CD(QStringLiteral("D:")));
    device().commands.clear();

    EXPECT_EQ(modCDPlayer::Get_Track_Count(), 0);
    EXPECT_EQ(modCDPlayer::Get_Current_Track(), QStringLiteral("0"));
    EXPECT_EQ(modCDPlayer::Get_Disc_Length(), NoAudioCd);
    EXPECT_EQ(modCDPlayer::Get_Track_Length(1), NoAudioCd);
    EXPECT_EQ(modCDPlayer::Get_Position_Text(), NoAudioCd);
    EXPECT_FALSE(modCDPlayer::Seek_To_Track(1));
    for (const QString& sent : device().commands)
        EXPECT_EQ(sent, MediaPresent);

    // The door opens on request; a refusal does not count.
    device().commands.clear();
    device().script(QStringLiteral("set cdr door open"), 7, {});
    // The door command is scripted with error 7, yet Eject_CD still returns true and the device
    // stays open.
    EXPECT_TRUE(modCDPlayer::Eject_CD());
    EXPECT_TRUE(modCDPlayer::CDDeviceOpen());
    EXPECT_EQ(device().commands, QStringList{QStringLiteral("set cdr door open")});
}

// Each case gives the count reply and the position reply, then the expected count, track and time
// text. In "12:03:09:70" the first field is the track and the next two give "03:09". In
// "03:01:07:45" the track loses its leading zero, giving "3". The reply "099" counts as 9.
TEST_F(ModCDPlayerTest, ReadsRepliesByTheirPlaces)
{
    const struct {
        const char* tracks;
        int count;
        const char* position;
        const char* track;
        const char* time;
    } cases[] = {
        {"7", 7, "12:03:09:70", "12", "03:09"},
        {"15", 15, "03:01:07:45", "3", "01:07"},
        {"9", 9, "01:00:00:00", "1", "00:00"},
        {"099", 9, "1", "1", "00:00"},
        {"xx", 0, "ab:cd:ef:gh", "0", "00:00"},  // unreadable replies read as nothing
    };
    // The disc opens with 3 tracks, but each case rescripts the count, so Get_Track_Count asks the
    // device every time.
    openDisc(3);
    for (const auto& c : cases) {
        device().script(TrackCount, 0, QString::fromLatin1(c.tracks));
        device().script(Position, 0, QString::fromLatin1(c.position));
        EXPECT_EQ(modCDPlayer::Get_Track_Count(), c.count) << c.tracks;
        EXPECT_EQ(modCDPlayer::Get_Current_Track(), QString::fromLatin1(c.track)) << c.position;
        EXPECT_EQ(modCDPlayer::Get_Position_Text(), QString::fromLatin1(c.time)) << c.position;
    }
    device().script(TrackCount, 0, QStringLiteral("3"));
    // The media reply is compared with "true" ignoring case: "maybe" reads false and "TRUE" reads
    // true.
    device().script(MediaPresent, 0, QStringLiteral("maybe"));
    EXPECT_FALSE(modCDPlayer::Is_Media_Present());
    device().script(MediaPresent, 0, QStringLiteral("TRUE"));
    EXPECT_TRUE(modCDPlayer::Is_Media_Present());

    device().script(QStringLiteral("status cdr length wait"), 0, QStringLiteral("52:10:33"));
    EXPECT_EQ(modCDPlayer::Get_Disc_Length(), QStringLiteral("52:10:33"));
    // Only the first eight characters of a track-length reply are kept: "04:05:06 and more" gives
    // "04:05:06". A shorter reply such as "4:5" comes back whole.
    device().script(QStringLiteral("status cdr length track 2"), 0, QStringLiteral("04:05:06 and more"));
    EXPECT_EQ(modCDPlayer::Get_Track_Length(2), QStringLiteral("04:05:06"));
    device().script(QStringLiteral("status cdr length track 2"), 0, QStringLiteral("4:5"));
    EXPECT_EQ(modCDPlayer::Get_Track_Length(2), QStringLiteral("4:5"));
}

// Each case feeds one reply to both the mode query and the uses-files query. Is_Playing is true
// only for "playing" in any case. Disc_Can_Change is true only when uses-files answers "false" in
// any case. An empty reply, or any reply under an error code, reads false for both.
TEST_F(ModCDPlayerTest, ReadsThePlayStateAndWhetherTheDiscCanChange)
{
    const QString mode = QStringLiteral("status cdr mode");
    const QString usesFiles = QStringLiteral("capability cdr uses files");
    const struct {
        int error;
        const char* reply;
        bool playing;    // as the answer to the mode
        bool changeable;  // as the answer to uses files
    } cases[] = {
        {0, "playing", true, false},  {0, "PLAYING", true, false}, {0, "stopped", false, false},
        {0, "false", false, true},    {0, "False", false, true},   {0, "true", false, false},
        {0, "", false, false},        {7, "playing", false, false},  // a refusal writes nothing
    };
    openDisc(3);
    for (const auto& c : cases) {
        device().script(mode, c.error, QString::fromLatin1(c.reply));
        device().script(usesFiles, c.error, QString::fromLatin1(c.reply));
        EXPECT_EQ(modCDPlayer::Is_Playing(), c.playing) << c.reply << ' ' << c.error;
        EXPECT_EQ(modCDPlayer::Disc_Can_Change(), c.changeable) << c.reply << ' ' << c.error;
    }
    // The mode query is sent once per case, refused or not.
    EXPECT_EQ(device().commands.filter(mode).size(), qsizetype(std::size(cases)));
}

// A position reply of "03:01:07:45" gives track "3"; a later failure with error 5 leaves the
// buffer as it was.
TEST_F(ModCDPlayerTest, TheCurrentTrackBufferKeepsWhatTheDeviceDoesNotOverwrite)
{
    openDisc(12);
    device().script(Position, 0, QStringLiteral("03:01:07:45"));
    EXPECT_EQ(modCDPlayer::Get_Current_Track(), QStringLiteral("3"));

    // The device fails: the last reply is read again. Not so for the position text, whose
    // buffer is fresh.
    device().script(Position, 5, {});
    EXPECT_EQ(modCDPlayer::Get_Current_Track(), QStringLiteral("3"));
    EXPECT_EQ(modCDPlayer::Get_Position_Text(), QStringLiteral("00:00"));

    // A shorter reply covers only the front, with its NUL.
    device().script(Position, 0, QStringLiteral("1"));
    EXPECT_EQ(modCDPlayer::Get_Current_Track(), QStringLiteral("1"));
    // "1" and its NUL overwrite the first two characters of "03:01:07:45", leaving ":01:07:45"
    // behind. The 19 NULs after it show the buffer is 30 characters long (1 + 1 + 9 + 19).
    EXPECT_EQ(modCDPlayer::CDPositionBuffer(),
              QStringLiteral("1") + QChar(0) + QStringLiteral(":01:07:45") + QString(19, QChar(0)));
}

// On a 3-track disc only tracks 1 to 3 are sought; 0, 4 and -2 are refused before any seek string
// is sent.
TEST_F(ModCDPlayerTest, SeeksOnlyWithinTheDiscAndStopRewindsToTrackOne)
{
    openDisc(3);
    EXPECT_FALSE(modCDPlayer::Seek_To_Track(0));
    EXPECT_FALSE(modCDPlayer::Seek_To_Track(4));
    EXPECT_FALSE(modCDPlayer::Seek_To_Track(-2));
    EXPECT_FALSE(device().commands.filter(QStringLiteral("seek")).size());
    EXPECT_TRUE(modCDPlayer::Seek_To_Track(3));
    EXPECT_EQ(device().commands.last(), QStringLiteral("seek cdr to 3"));
    device().script(QStringLiteral("seek cdr to 2"), 6, {});
    // The seek is scripted with error 6, so Seek_To_Track reports failure.
    EXPECT_FALSE(modCDPlayer::Seek_To_Track(2));

    device().commands.clear();
    EXPECT_TRUE(modCDPlayer::Stop_CD());
    // After stopping, Stop_CD rewinds through the same checks Seek_To_Track makes: media present,
    // track count, then "seek cdr to 1".
    EXPECT_EQ(device().commands,
              (QStringList{QStringLiteral("stop cdr wait"), MediaPresent, TrackCount, QStringLiteral("seek cdr to 1")}));
    device().commands.clear();
    EXPECT_TRUE(modCDPlayer::Pause_CD());
    EXPECT_TRUE(modCDPlayer::Play_CD());
    // Pause sends only the stop, with no rewind, so a following Play resumes where the disc was.
    EXPECT_EQ(device().commands, (QStringList{QStringLiteral("stop cdr wait"), QStringLiteral("play cdr")}));
}

}  // namespace
