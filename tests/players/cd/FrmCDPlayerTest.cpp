// The CD player window over a generated three-track image with a scripted sound, the device's
// strings recorded on their way: load, Open Media, the read-outs, the transport and its flags,
// track jumps, messages, keys and buttons, unload, and the main window's opener.

#include "players/cd/FrmCDPlayer.h"

#include "playback/PlaybackFixture.h"

#include "app/SettingsKeys.h"
#include "app/WindowRegistry.h"
#include "common/modCodingPlatform.h"
#include "platform/CdCommandInterpreter.h"
#include "players/cd/modCDPlayer.h"
#include "runtime/ListBox.h"
#include "runtime/MessageText.h"
#include "runtime/PictureButton.h"
#include "runtime/Twips.h"
#include "shell/FrmImages.h"
#include "shell/FrmMainWindow.h"
#include "support/CdFixtures.h"
#include "support/ExtraDoubles.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

using namespace testing_support;

namespace {

// The real device behind a seam that keeps every string sent.
class RecordingCdAudio : public platform::CdAudio {
public:
    // Takes ownership of the wrapped device and passes each command on to it after noting it.
    explicit RecordingCdAudio(std::unique_ptr<platform::CdAudio> device) : device_(std::move(device)) {}
    QStringList commands;
    // The command is noted before it is forwarded, so `commands` keeps the order of sending and
    // also holds commands the device rejects. The device's return code and reply come back
    // unchanged.
    int send(const QString& command, QString* reply) override
    {
        commands << command;
        return device_->send(command, reply);
    }

private:
    std::unique_ptr<platform::CdAudio> device_;
};

// Both expected messages have the title and the rt::messageText body joined by a bar. This is the
// form that the results of takeMessage are compared against.
const QString NoDisc = QStringLiteral("CD Player Error|")
    + rt::messageText(QStringLiteral("There is either no CD in the drive or the CD is not an Audio CD."),
                      QStringLiteral("This function will not be proformed."));
const QString CloseError = QStringLiteral("CD Player Error|")
    + rt::messageText(QStringLiteral("There was an error while attempting to close the CD-ROM."),
                      QStringLiteral("This function will not be proformed."));

// Each test gets the command interpreter over a freshly written three-track image. It sits behind
// RecordingCdAudio, installed as the services' cdAudio, so the window reaches it only through the
// services.
class FrmCDPlayerTest : public PlaybackEnv {
protected:
    void SetUp() override
    {
        PlaybackEnv::SetUp();
        // Module state is reset before the device is built, so an open device or track left by an
        // earlier test cannot carry over.
        modCDPlayer::resetState();
        // The image goes into the temporary directory, and an empty cue path means it could not be
        // written.
        cue_ = writeCdImage(tempPath(QString()), threeTrackDisc());
        ASSERT_FALSE(cue_.isEmpty());
        // Drive letter D resolves to the cue and every other letter to an empty path, which is why
        // E: later acts as no drive. Each output shares sound_, so tests move the disc by setting
        // played and finished and read starts and playing back.
        auto device = std::make_unique<platform::CdCommandInterpreter>(
            [this](QChar letter) { return letter == u'D' ? cue_ : QString(); },
            [this] { return std::make_unique<ScriptedCdAudioOutput>(sound_); });
        auto recording = std::make_unique<RecordingCdAudio>(std::move(device));
        // A non-owning pointer, kept before ownership moves into the services, so tests can read
        // and clear the noted commands.
        device_ = recording.get();
        app::services().cdAudio = std::move(recording);
    }

    void TearDown() override
    {
        // Deleting through the QPointer does nothing when the window is already gone, as after the
        // deferred delete in the unload test. The window goes first, then the module state, then
        // the base environment.
        delete window_.data();
        modCDPlayer::resetState();
        PlaybackEnv::TearDown();
    }

    FrmCDPlayer& open()
    {
        // Held in a QPointer so TearDown can delete it and tests can watch it disappear after a
        // deferred delete.
        window_ = new FrmCDPlayer;
        return *window_;
    }

    // A window with the disc listed and the timer's first look taken.
    FrmCDPlayer& session()
    {
        FrmCDPlayer& w = open();
        // Open Media lists the disc, and the first tick sets the read-outs and selects row 0.
        // Clearing the record afterwards leaves only what the test's own steps send.
        w.mnuOpenMediaClick();
        w.Timer2Tick();
        device_->commands.clear();
        return w;
    }

    // The sector the last start of the sound began at, -1 when it never started.
    int startedAt() const { return sound_->starts.empty() ? -1 : sound_->starts.back().front().firstSector; }

    QString cue_;
    // Shared by the test and by every output the interpreter creates, so a reopened output still
    // reports into the same script.
    std::shared_ptr<CdSoundScript> sound_ = std::make_shared<CdSoundScript>();
    RecordingCdAudio* device_ = nullptr;
    // Turns null when Qt deletes the window, which the unload tests check after sending
    // DeferredDelete.
    QPointer<FrmCDPlayer> window_;
};

// Building the window must send nothing to the device. Only Left is saved here, and the window
// lands at 1500 twips across and 800 down.
TEST_F(FrmCDPlayerTest, LoadsWithoutTouchingTheDevice)
{
    settings().set(keys::WindowSettings, keys::CDPlayerWindow_Left, QStringLiteral("1500"));
    FrmCDPlayer& w = open();
    EXPECT_TRUE(device_->commands.isEmpty());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("CD Player - Tonequill"));
    EXPECT_EQ(w.pos(), rt::twipsPoint(1500, 800));  // the outer frame's place
    // The drive letters run from D to Z, which makes 23 entries, with D: selected at first.
    ASSERT_EQ(w.Combo1->count(), 23);
    EXPECT_EQ(w.Combo1->itemText(22), QStringLiteral("Z:"));
    EXPECT_EQ(w.Combo1->currentText(), QStringLiteral("D:"));
    EXPECT_FALSE(w.cdSessionOpen());
    EXPECT_TRUE(w.Combo1->isEnabled());
    EXPECT_EQ(w.mnu(QStringLiteral("mnuPlay")).Caption(), QStringLiteral("&Play\tP"));
    EXPECT_EQ(w.mnu(QStringLiteral("mnuCloseCDROM")).Caption(), QStringLiteral("&Close CD-ROM...\tC"));
    EXPECT_EQ(w.mnu(QStringLiteral("mnuClose")).Caption(), QStringLiteral("&Close\tAlt+F4"));
    EXPECT_TRUE(w.mnu(QStringLiteral("mnuReportABug")).Visible());
    EXPECT_TRUE(w.mnu(QStringLiteral("mnuOpenMedia")).Enabled());
    EXPECT_FALSE(w.mnu(QStringLiteral("mnuPlay")).Enabled());
    EXPECT_FALSE(w.mnu(QStringLiteral("mnuCloseCDSession")).Enabled());
    EXPECT_EQ(w.Label2->text(), QStringLiteral("None"));
    EXPECT_EQ(w.Label1->text(), QStringLiteral("00:00"));
    EXPECT_EQ(w.Label6->text(), QStringLiteral("00:00"));
    EXPECT_EQ(w.Label4->text(), QStringLiteral("0"));
    EXPECT_EQ(w.Image4->picture().toImage(), FrmImages::picture(QStringLiteral("imgPlay2")).toImage());
}

// Open Media lists three tracks of 2:00, 3:00 and 0:20 but selects none. The selection comes with
// the timer's first look.
TEST_F(FrmCDPlayerTest, OpenMediaListsTheTracksAndTheTimerFollowsTheDisc)
{
    FrmCDPlayer& w = open();
    w.mnuOpenMediaClick();
    EXPECT_TRUE(w.cdSessionOpen());
    EXPECT_FALSE(w.Image12->isEnabled());
    EXPECT_FALSE(w.Combo1->isEnabled());
    EXPECT_EQ(w.List1->items(), (QStringList{QStringLiteral("<1>\tTrack  1\t\t<00:02:00>"),
                                             QStringLiteral("<2>\tTrack  2\t\t<00:03:00>"),
                                             QStringLiteral("<3>\tTrack  3\t\t<00:00:20>")}));
    EXPECT_EQ(w.List1->ListIndex(), -1);

    // On the first tick the read-out shows track 1, row 0 is selected and the count shows 3. The
    // total is 2:00 + 3:00 + 0:20 = 00:05:20.
    w.Timer2Tick();
    EXPECT_EQ(w.Label4->text(), QStringLiteral("1"));
    EXPECT_EQ(w.List1->ListIndex(), 0);
    EXPECT_EQ(w.Label2->text(), QStringLiteral("3"));
    EXPECT_EQ(w.Label1->text(), QStringLiteral("00:05:20"));
    EXPECT_EQ(w.Label6->text(), QStringLiteral("00:00"));
    EXPECT_FALSE(w.mnu(QStringLiteral("mnuOpenMedia")).Enabled());
    for (const char* item : {"mnuPlay", "mnuStop", "mnuPause", "mnuNextTrack", "mnuPreviousTrack", "mnuEject",
                             "mnuCloseCDSession", "mnuCloseCDROM"})
        EXPECT_TRUE(w.mnu(QString::fromLatin1(item)).Enabled()) << item;

    // The selection follows the track the disc plays on into.
    w.mnuPlayClick();
    // played counts frames at 75 a second. Track 1 has 150 and track 2 has 225, so 150 + 225 + 3
    // is three frames into track 3: the read-out shows 3 and row 2 is selected.
    sound_->played = 150 + 225 + 3;
    w.Timer2Tick();
    EXPECT_EQ(w.Label4->text(), QStringLiteral("3"));
    EXPECT_EQ(w.List1->ListIndex(), 2);
}

// E: resolves to no image, so the device does not open. Neither this failure nor the empty drive
// after it shows a message.
TEST_F(FrmCDPlayerTest, OpenMediaThatFindsNoDiscLeavesNoSessionAndSaysNothing)
{
    FrmCDPlayer& w = open();
    w.Combo1->setCurrentIndex(1);  // E: is no drive
    w.mnuOpenMediaClick();
    EXPECT_FALSE(w.cdSessionOpen());
    EXPECT_FALSE(modCDPlayer::CDDeviceOpen());

    // A drive without a disc: the device stays open, the window without a session.
    app::services().cdAudio = std::make_unique<FakeCdAudio>();
    fakeCdAudio().script(QStringLiteral("status cdr media present"), 0, QStringLiteral("false"));
    w.mnuOpenMediaClick();
    EXPECT_TRUE(modCDPlayer::CDDeviceOpen());
    EXPECT_FALSE(w.cdSessionOpen());
    EXPECT_TRUE(w.Combo1->isEnabled());
    EXPECT_EQ(w.List1->ListCount(), 0);
    w.Timer2Tick();
    EXPECT_EQ(w.Label2->text(), QStringLiteral("None"));
    EXPECT_TRUE(dialogs().messages.empty());
}

TEST_F(FrmCDPlayerTest, PauseAndStopKeepTheirFlagsApart)
{
    FrmCDPlayer& w = session();
    w.mnuPlayClick();
    EXPECT_TRUE(w.IsPlaying);
    EXPECT_TRUE(sound_->playing);
    // 85 frames are one second and 10 frames, so the read-out shows 00:01 and the resume below
    // starts at sector 85.
    sound_->played = 75 * 1 + 10;
    w.Timer2Tick();
    EXPECT_EQ(w.Label6->text(), QStringLiteral("00:01"));

    w.mnuPauseClick();  // stops where it is
    EXPECT_TRUE(w.IsPaused);
    EXPECT_FALSE(sound_->playing);
    w.mnuPauseClick();  // plays on from there
    EXPECT_FALSE(w.IsPaused);
    EXPECT_EQ(startedAt(), 85);
    w.mnuPauseClick();
    EXPECT_TRUE(w.IsPaused);

    // Stop seeks to track 1 but leaves IsPaused set. The next Pause therefore plays from sector 0
    // with IsPlaying still false, and the position read-out does not follow.
    w.mnuStopClick();  // rests at track 1; the pause flag stays
    EXPECT_FALSE(w.IsPlaying);
    EXPECT_TRUE(w.IsPaused);
    w.mnuPauseClick();  // plays from track 1 while the position read-out stays still
    EXPECT_FALSE(w.IsPaused);
    EXPECT_TRUE(sound_->playing);
    EXPECT_EQ(startedAt(), 0);
    // 200 frames is past track 1's 150, so the track read-out moves to 2 while the position stays
    // at 00:00.
    sound_->played = 200;
    w.Timer2Tick();
    EXPECT_EQ(w.Label6->text(), QStringLiteral("00:00"));
    EXPECT_EQ(w.Label4->text(), QStringLiteral("2"));
}

// Each case starts from a fresh window and module state. trackBefore seeks and ticks so the
// read-out shows that track. The tracks begin at sectors 0, 150 and 375, and jumps wrap from the
// last track to the first and from the first to itself.
TEST_F(FrmCDPlayerTest, TrackJumpsStopRewindSeekAndPlay)
{
    const struct {
        const char* name;
        int trackBefore;  // 0: a fresh session before the timer's first look
        std::function<void(FrmCDPlayer&)> jump;
        int startsAt;
    } cases[] = {
        {"next from 1", 1, [](FrmCDPlayer& w) { w.mnuNextTrackClick(); }, 150},
        {"next on the last", 3, [](FrmCDPlayer& w) { w.mnuNextTrackClick(); }, 0},
        {"previous from 3", 3, [](FrmCDPlayer& w) { w.mnuPreviousTrackClick(); }, 150},
        {"previous on the first", 1, [](FrmCDPlayer& w) { w.mnuPreviousTrackClick(); }, 0},
        {"double-click row 2", 1,
         [](FrmCDPlayer& w) {
             // Row 2 is track 3, so play starts at sector 375.
             w.List1->setListIndex(2);
             w.List1DblClick();
         },
         375},
        {"Enter on row 1", 3,
         [](FrmCDPlayer& w) {
             w.List1->setListIndex(1);
             // Key code 13 is Enter; row 1 is track 2, which starts at sector 150.
             w.List1KeyDown(13);
         },
         150},
        {"double-click with no row", 0, [](FrmCDPlayer& w) { w.List1DblClick(); }, 0},
        {"Enter with no row", 0, [](FrmCDPlayer& w) { w.List1KeyDown(13); }, 0},
        {"next while the read-out shows 0", 0, [](FrmCDPlayer& w) { w.mnuNextTrackClick(); }, 0},
    };
    for (const auto& c : cases) {
        delete window_.data();
        modCDPlayer::resetState();
        FrmCDPlayer& w = open();
        w.mnuOpenMediaClick();
        // With trackBefore 0 no tick runs, so the read-out still shows 0 and every jump in those
        // cases starts at sector 0.
        if (c.trackBefore > 0) {
            ASSERT_TRUE(modCDPlayer::Seek_To_Track(c.trackBefore));
            w.Timer2Tick();
        }
        c.jump(w);
        EXPECT_TRUE(w.IsPlaying) << c.name;
        EXPECT_EQ(startedAt(), c.startsAt) << c.name;
        EXPECT_TRUE(dialogs().messages.empty()) << c.name;
    }
}

// With no session, each transport command and a double-click show the no-disc message and send
// nothing to the device.
TEST_F(FrmCDPlayerTest, CommandsOnAnEmptyListShowTheNoDiscMessage)
{
    FrmCDPlayer& w = open();
    const std::function<void()> commands[] = {
        [&w] { w.mnuPlayClick(); },         [&w] { w.mnuStopClick(); },
        [&w] { w.mnuPauseClick(); },        [&w] { w.mnuNextTrackClick(); },
        [&w] { w.mnuPreviousTrackClick(); }, [&w] { w.List1DblClick(); },
        [&w] { w.mnuEjectClick(); },  // the device is not open
    };
    for (const auto& command : commands) {
        command();
        EXPECT_EQ(takeMessage(), NoDisc);
    }
    EXPECT_TRUE(device_->commands.isEmpty());
    // Unlike a double-click, Enter on an empty list shows no message and changes no flag.
    w.List1KeyDown(13);  // Enter on an empty list does nothing at all
    EXPECT_TRUE(dialogs().messages.empty());
    EXPECT_FALSE(w.IsPlaying);
    EXPECT_FALSE(w.IsPaused);

    // With no device open, Close CD-ROM reports the close error.
    w.mnuCloseCDROMClick();  // nothing open to close
    EXPECT_EQ(takeMessage(), CloseError);
}

// Eject stops the sound but keeps IsPlaying, the list and the session. The read-outs show that no
// disc is available until the device is closed, after which Label6 shows device_not_open.
TEST_F(FrmCDPlayerTest, EjectAndCloseCdRomKeepTheSessionWhileTheReadOutsEmpty)
{
    FrmCDPlayer& w = session();
    w.mnuPlayClick();
    w.mnuEjectClick();
    EXPECT_FALSE(sound_->playing);
    w.Timer2Tick();
    EXPECT_EQ(w.Label4->text(), QStringLiteral("0"));
    EXPECT_EQ(w.Label1->text(), QStringLiteral("No Audio CD Available"));
    EXPECT_EQ(w.Label6->text(), QStringLiteral("No Audio CD Available"));
    EXPECT_EQ(w.List1->ListCount(), 3);
    EXPECT_TRUE(w.cdSessionOpen());
    EXPECT_TRUE(w.IsPlaying);

    w.mnuCloseCDROMClick();
    EXPECT_TRUE(dialogs().messages.empty());
    w.Timer2Tick();
    EXPECT_EQ(w.Label4->text(), QStringLiteral("0"));
    EXPECT_EQ(w.Label1->text(), QStringLiteral("No Audio CD Available"));
    EXPECT_EQ(w.Label6->text(), QStringLiteral("device_not_open"));
    EXPECT_TRUE(w.cdSessionOpen());
}

TEST_F(FrmCDPlayerTest, CloseCdSessionStopsAndEmptiesTheListButLeavesTheDeviceOpen)
{
    FrmCDPlayer& w = session();
    // Starting from track 3 shows that closing the session sends the seek back to track 1. The
    // device itself stays open.
    ASSERT_TRUE(modCDPlayer::Seek_To_Track(3));
    w.Timer2Tick();
    w.mnuPlayClick();
    device_->commands.clear();
    w.mnuCloseCDSessionClick();
    EXPECT_FALSE(w.cdSessionOpen());
    EXPECT_FALSE(w.IsPlaying);
    EXPECT_EQ(w.List1->ListCount(), 0);
    EXPECT_FALSE(sound_->playing);
    EXPECT_TRUE(device_->commands.contains(QStringLiteral("seek cdr to 1")));
    EXPECT_FALSE(device_->commands.contains(QStringLiteral("close cdr")));
    // The read-out moves from 3 to 1 with no row to select: nothing happens.
    w.Timer2Tick();
    // The read-out follows the seek to 1, no row is selected since the list is empty, and the
    // total falls back to 00:00.
    EXPECT_EQ(w.Label4->text(), QStringLiteral("1"));
    EXPECT_EQ(w.List1->ListIndex(), -1);
    EXPECT_EQ(w.Label1->text(), QStringLiteral("00:00"));
    EXPECT_TRUE(modCDPlayer::CDDeviceOpen());
}

TEST_F(FrmCDPlayerTest, LetterKeysAndButtonsRunOnlyWhatIsEnabled)
{
    FrmCDPlayer& w = open();
    w.Timer2Tick();
    // Keys go to List1 and buttons get a real press and release. A click checks that the button
    // reports pressed in between.
    auto press = [&w](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QKeyEvent down(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(w.List1, &down);
    };
    auto click = [](rt::PictureButton* button, Qt::MouseButton which) {
        const QPointF at(3, 3);
        QMouseEvent down(QEvent::MouseButtonPress, at, button->mapToGlobal(at), which, which, Qt::NoModifier);
        QApplication::sendEvent(button, &down);
        EXPECT_TRUE(button->isPressed());
        QMouseEvent up(QEvent::MouseButtonRelease, at, button->mapToGlobal(at), which, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(button, &up);
    };
    // Before Open Media, these keys, the play button and a right click on the Open Media button
    // all do nothing: no command and no message.
    press(Qt::Key_P, Qt::NoModifier);
    press(Qt::Key_E, Qt::NoModifier);
    click(w.Image4, Qt::LeftButton);
    click(w.Image12, Qt::RightButton);
    EXPECT_TRUE(device_->commands.isEmpty());
    EXPECT_TRUE(dialogs().messages.empty());

    click(w.Image12, Qt::LeftButton);  // Open Media
    EXPECT_TRUE(w.cdSessionOpen());
    EXPECT_TRUE(w.mnu(QStringLiteral("mnuPlay")).Enabled());
    // With a session, Shift+P plays, U pauses, the Image6 button stops and Ctrl+C closes the
    // device.
    press(Qt::Key_P, Qt::ShiftModifier);
    EXPECT_TRUE(w.IsPlaying);
    press(Qt::Key_U, Qt::NoModifier);
    EXPECT_TRUE(w.IsPaused);
    click(w.Image6, Qt::LeftButton);  // Stop
    EXPECT_FALSE(w.IsPlaying);
    press(Qt::Key_C, Qt::ControlModifier);  // Close CD-ROM
    EXPECT_FALSE(modCDPlayer::CDDeviceOpen());
}

// Timer2 runs only while the window is shown and not minimised and the disc can move: while
// playing, or after a paused Stop resumed from track 1. It stops while paused, stopped or with the
// device closed.
TEST_F(FrmCDPlayerTest, TheTimerRunsWhileShownAndTheDevicePlays)
{
    FrmCDPlayer& w = open();
    w.show();
    auto run = [&w](const char* item) { w.mnu(QString::fromLatin1(item)).click(); };
    // Each step, then whether the read-outs can move without a command of the window's.
    const struct {
        const char* step;
        std::function<void()> action;
        bool running;
    } steps[] = {
        {"shown, no device", [] {}, false},
        {"a disc that does not play", [&] { run("mnuOpenMedia"); }, false},
        {"Play", [&] { run("mnuPlay"); }, true},
        {"hidden", [&] { w.hide(); }, false},
        {"shown again", [&] { w.show(); }, true},
        {"Pause", [&] { run("mnuPause"); }, false},
        {"Stop while paused", [&] { run("mnuStop"); }, false},
        {"Pause plays on from track 1", [&] { run("mnuPause"); }, true},
        {"minimised", [&] { w.setWindowState(Qt::WindowMinimized); }, false},
        {"restored", [&] { w.setWindowState(Qt::WindowNoState); }, true},
        {"Stop", [&] { run("mnuStop"); }, false},
        {"Play, then Close CD-ROM", [&] {
             run("mnuPlay");
             run("mnuCloseCDROM");
         },
         false},
    };
    for (const auto& s : steps) {
        s.action();
        EXPECT_EQ(w.Timer2->isActive(), s.running) << s.step;
    }
}

// Play, Pause, Stop, Pause leaves IsPlaying false while the disc plays on. The timer keeps running
// so the track read-out can follow the disc.
TEST_F(FrmCDPlayerTest, AfterPauseStopPauseTheTrackReadOutFollowsTheDiscUntilItEnds)
{
    FrmCDPlayer& w = session();
    w.show();
    for (const char* item : {"mnuPlay", "mnuPause", "mnuStop", "mnuPause"})
        w.mnu(QString::fromLatin1(item)).click();
    ASSERT_FALSE(w.IsPlaying);
    ASSERT_TRUE(sound_->playing);
    EXPECT_TRUE(w.Timer2->isActive()) << "the disc plays on";
    EXPECT_EQ(w.Label4->text(), QStringLiteral("1"));

    // 160 frames is 10 into track 2, so the read-out shows 2 and row 1 is selected.
    sound_->played = 150 + 10;
    w.Timer2Tick();
    EXPECT_EQ(w.Label4->text(), QStringLiteral("2"));
    EXPECT_EQ(w.List1->ListIndex(), 1);
    EXPECT_EQ(w.Label6->text(), QStringLiteral("00:00")) << "the position read-out stays still";
    EXPECT_TRUE(w.Timer2->isActive());

    // The disc plays out: the last look shows where it ended, and the timer rests.
    sound_->played = 150 + 225 + 20;
    // 395 frames lies in track 3. Once the script reports finished, the tick shows that track and
    // then stops the timer.
    sound_->finished = true;
    w.Timer2Tick();
    EXPECT_EQ(w.Label4->text(), QStringLiteral("3"));
    EXPECT_FALSE(w.Timer2->isActive());

    // The same with the flags of a plain Play: the read-out is live and stops with the disc.
    w.mnu(QStringLiteral("mnuPreviousTrack")).click();
    // Previous from track 3 plays track 2 with IsPlaying set. The timer keeps ticking at 40 frames
    // and stops once the disc finishes.
    ASSERT_TRUE(w.IsPlaying);
    sound_->finished = false;
    sound_->played = 40;
    w.Timer2Tick();
    EXPECT_TRUE(w.Timer2->isActive());
    sound_->finished = true;
    w.Timer2Tick();
    EXPECT_FALSE(w.Timer2->isActive());
}

TEST_F(FrmCDPlayerTest, TheTimerWatchesADriveWhoseDiscMayComeAndGo)
{
    app::services().cdAudio = std::make_unique<FakeCdAudio>();
    FakeCdAudio& drive = fakeCdAudio();
    // The drive is scripted as not using files and at first as empty. The timer still runs so a
    // disc put in later is noticed.
    drive.script(QStringLiteral("capability cdr uses files"), 0, QStringLiteral("false"));
    drive.script(QStringLiteral("status cdr media present"), 0, QStringLiteral("false"));
    FrmCDPlayer& w = open();
    w.show();
    w.mnu(QStringLiteral("mnuOpenMedia")).click();  // an empty drive: no session, the device open
    ASSERT_FALSE(w.cdSessionOpen());
    EXPECT_TRUE(w.Timer2->isActive()) << "a disc may come";

    drive.script(QStringLiteral("status cdr media present"), 0, QStringLiteral("true"));
    // With media present and this scripted position, one tick shows track 1 with no Open Media
    // needed.
    drive.script(QStringLiteral("status cdr position"), 0, QStringLiteral("01:00:00:00"));
    w.Timer2Tick();
    EXPECT_EQ(w.Label4->text(), QStringLiteral("1"));
    EXPECT_TRUE(w.Timer2->isActive());

    w.mnu(QStringLiteral("mnuCloseCDROM")).click();
    EXPECT_FALSE(w.Timer2->isActive()) << "a closed device shows nothing new";
    EXPECT_EQ(w.Label4->text(), QStringLiteral("0"));
}

// The window is opened from the main window's menu and then played, paused and resumed. Closing it
// unchecks the item, stops the disc first and closes the device last, and saves the moved place in
// twips.
TEST_F(FrmCDPlayerTest, UnloadStopsAndClosesAnOpenSessionAndSavesThePlace)
{
    main->mnu(QStringLiteral("mnuPlayAudioCD")).click();
    window_ = app::windows().get<FrmCDPlayer>(QStringLiteral("FrmCDPlayer"));
    ASSERT_TRUE(window_);
    EXPECT_TRUE(window_->isVisible());
    EXPECT_TRUE(main->mnu(QStringLiteral("mnuPlayAudioCD")).Checked());
    window_->mnuOpenMediaClick();
    window_->mnuPlayClick();
    window_->mnuPauseClick();
    window_->mnuPauseClick();
    window_->move(rt::twipsPoint(3000, 1200));
    device_->commands.clear();

    window_->close();
    EXPECT_FALSE(main->mnu(QStringLiteral("mnuPlayAudioCD")).Checked());
    EXPECT_FALSE(sound_->playing);
    EXPECT_FALSE(modCDPlayer::CDDeviceOpen());
    EXPECT_EQ(device_->commands.first(), QStringLiteral("stop cdr wait"));
    EXPECT_EQ(device_->commands.last(), QStringLiteral("close cdr"));
    EXPECT_EQ(settings().get(keys::WindowSettings, keys::CDPlayerWindow_Left, {}), QStringLiteral("3000"));
    EXPECT_EQ(settings().get(keys::WindowSettings, keys::CDPlayerWindow_Top, {}), QStringLiteral("1200"));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window_);

    // Without a session nothing is sent; a minimised window keeps the place saved before.
    main->mnu(QStringLiteral("mnuPlayAudioCD")).click();
    window_ = app::windows().get<FrmCDPlayer>(QStringLiteral("FrmCDPlayer"));
    ASSERT_TRUE(window_);
    EXPECT_EQ(window_->frameGeometry().topLeft(), rt::twipsPoint(3000, 1200));
    window_->setWindowState(Qt::WindowMinimized);
    device_->commands.clear();
    main->mnu(QStringLiteral("mnuPlayAudioCD")).click();
    EXPECT_FALSE(main->mnu(QStringLiteral("mnuPlayAudioCD")).Checked());
    EXPECT_TRUE(device_->commands.isEmpty());
    EXPECT_EQ(settings().get(keys::WindowSettings, keys::CDPlayerWindow_Left, {}), QStringLiteral("3000"));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window_);
}

}  // namespace

TEST_F(FrmCDPlayerTest, TheHelpItemsAndPreferencesAreTheSharedCommands)
{
    FrmCDPlayer& w = open();
    QStringList shown;
    // The modal runner records each dialog's object name instead of showing it. It is cleared
    // before the check, so later code runs dialogs as usual.
    modCodingPlatform::setModalRunner([&](QWidget& dialog) { shown << dialog.objectName(); });
    for (const char* item : {"mnuPreferences", "mnuCheckForLatestUpdates", "mnuAbout"})
        w.mnu(QString::fromLatin1(item)).click();
    modCodingPlatform::setModalRunner({});
    EXPECT_EQ(shown, (QStringList{"FrmPreferences", "FrmCheckForUpdates", "FrmAbout"}));
    // The homepage item hands its address to the shell's opener, which records it.
    w.mnu(QStringLiteral("mnuHomepage")).click();
    EXPECT_EQ(shell().opened, QStringList{"https://www.marbleknot.example/"});
}
