// The now-playing label and tray tip for each play state, the Enabled states of the commands that
// change the playing playlist, and the marquee.

#include "shell/StartupFixture.h"

#include "common/TagCache.h"
#include "common/clsMP3Info.h"
#include "common/controls/US_CustomPanel.h"
#include "runtime/Twips.h"
#include "support/MediaFixtures.h"
#include "support/TableRows.h"

#include <QDateTime>
#include <QFile>

#include <functional>
#include <optional>

namespace {

using testing_support::fakeTrayIcon;

// The scripted control, with play states the scripted one never reaches (6: no media open,
// 3: a passing state).
class StateControl : public testing_support::FakeMediaControl {
public:
    std::optional<int> state;
    int playState() const override { return state ? *state : FakeMediaControl::playState(); }
};

class FrmMainWindowNowPlayingTest : public testing_support::StartupEnv {
protected:
    void SetUp() override
    {
        StartupEnv::SetUp();
        app::services().makeMediaControl = [] { return std::make_unique<StateControl>(); };
    }

    StateControl& control() { return *static_cast<StateControl*>(main().App_Player1); }

    // The row loaded and in the given state.
    void load(int row, const QString& path, int state)
    {
        main().CurrentSongIndex = row;
        control().setFileName(path);
        control().play();
        control().state = state;
    }
};

struct StateCase {
    const char* name;
    int state;
    bool wav;  // the WAV file intro.wav, else an MPEG file tagged "Band" / "Song"
    const char* label;
    const char* tip;
};
TABLE_ROW_PRINTS_ITS_NAME(StateCase)

class FrmMainWindowNowPlayingStates : public FrmMainWindowNowPlayingTest,
                                      public ::testing::WithParamInterface<StateCase> {};

TEST_P(FrmMainWindowNowPlayingStates, LabelAndTip)
{
    ASSERT_TRUE(start());
    const QString path = GetParam().wav ? tempPath(QStringLiteral("intro.wav"))
                                        : song(QStringLiteral("song.mp3"), QStringLiteral("Song"), QStringLiteral("Band"));
    load(4, path, GetParam().state);
    // Set after the load: the start of play shows the song and its length at once.
    main().lblBandName->setText(QStringLiteral("Before"));
    main().Label9->setText(QStringLiteral("3:00"));

    main().Timer1Tick();

    EXPECT_EQ(main().lblCurrentlyPlaying->text(), GetParam().label);
    EXPECT_EQ(fakeTrayIcon().tip(), GetParam().tip);
    const int state = GetParam().state;
    const bool loaded = state == 1 || state == 2;
    // The time labels are kept only while playing or paused.
    EXPECT_EQ(main().Label9->text(), loaded ? "3:00" : "");
    if (state == 0 || state == 6)
        EXPECT_EQ(main().lblBandName->text(), "");
    else if (!loaded || GetParam().wav)
        EXPECT_EQ(main().lblBandName->text(), "Before");
    else
        EXPECT_EQ(main().lblBandName->text(), "Band");
}

INSTANTIATE_TEST_SUITE_P(
    Table, FrmMainWindowNowPlayingStates,
    ::testing::Values(StateCase{"PlayingMpeg", 2, false, "Band - Song", "4. Band - Song - Tonequill (Playing)"},
                      StateCase{"PausedMpeg", 1, false, "Band - Song", "4. Band - Song - Tonequill (Paused)"},
                      StateCase{"PlayingWav", 2, true, "intro.wav", "4. intro.wav - Tonequill (Playing)"},
                      StateCase{"PausedWav", 1, true, "intro.wav", "4. intro.wav - Tonequill (Paused)"},
                      StateCase{"Stopped", 0, false, "Not Playing", "Tonequill (Stopped)"},
                      StateCase{"NoMediaOpen", 6, false, "Not Playing", "Tonequill (Stopped)"},
                      StateCase{"PassingState", 3, false, "Not Playing", "Tonequill 1.1"}),
    testsupport::RowName{});

TEST_F(FrmMainWindowNowPlayingTest, TagGapsAndTheFirstRow)
{
    ASSERT_TRUE(start());
    // Nothing loaded after start-up.
    main().Timer1Tick();
    EXPECT_EQ(main().lblCurrentlyPlaying->text(), "Not Playing");
    EXPECT_EQ(fakeTrayIcon().tip(), "Tonequill (Stopped)");

    load(0, song(QStringLiteral("noartist.mp3"), QStringLiteral("Song"), QString()), 2);
    main().Timer1Tick();
    EXPECT_EQ(main().lblCurrentlyPlaying->text(), " - Song");
    EXPECT_EQ(fakeTrayIcon().tip(), "0.  - Song - Tonequill (Playing)");

    // No tag at all: the reader's guess from the folder and file names.
    const QString untagged = tempPath(QStringLiteral("Kay/Rain.mp3"));
    ASSERT_TRUE(testing_support::writeMpegFrames(untagged, 1));
    load(0, untagged, 2);
    main().Timer1Tick();
    clsMP3Info guess;
    guess.setFilename(untagged);
    ASSERT_FALSE(guess.Title().isEmpty());
    EXPECT_EQ(main().lblCurrentlyPlaying->text(), guess.Artist() + QStringLiteral(" - ") + guess.Title());
}

TEST_F(FrmMainWindowNowPlayingTest, JumpToCurrentlyPlayingFindsTheSongTheLabelNames)
{
    const QString a = song(QStringLiteral("a.mp3"), QStringLiteral("Aye"), QStringLiteral("Band"));
    const QString b = song(QStringLiteral("b.mp3"), QStringLiteral("Bee"), QStringLiteral("Band"));
    writeDefaultPair({a, b}, {QStringLiteral("Band - Aye"), QStringLiteral("Band - Bee")});
    ASSERT_TRUE(start());
    paths().setListIndex(1);
    main().mnuPlayClick();
    paths().setListIndex(0);
    main().Timer1Tick();
    EXPECT_EQ(main().lblCurrentlyPlaying->text(), "Band - Bee");

    main().mnu(QStringLiteral("mnuCurrentlyPlaying")).click();
    EXPECT_EQ(names().ListIndex(), 1);
    EXPECT_EQ(paths().ListIndex(), 1);
}

// The Enabled state of each row of the table in the song-queue, locked and free columns
// (nothing: the item keeps its state).
struct Row {
    bool other;
    const char* item;
    std::optional<bool> queue, locked, free;
};

TEST_F(FrmMainWindowNowPlayingTest, EnabledStatesFollowSongQueueModeAndTheLock)
{
    ASSERT_TRUE(start());
    const std::vector<Row> rows = {
        {false, "mnuAdvancedCrop", false, false, true},
        {true, "mnuRemoveSelected", false, false, true},
        {true, "mnuClearThePlaylist", false, false, true},
        {true, "mnuRenameSongFilename", false, false, true},
        {false, "mnuLockThisPlaylist", false, std::nullopt, true},
        {false, "mnuOpenTheSongQueueWindow", std::nullopt, false, true},
        {false, "mnuOpenVibrasort", false, false, true},
        {true, "mnuOpenVibrasort", false, false, true},
        {true, "mnuOpenMediaLibrary", false, false, true},
        {false, "mnuPlayFromBeginning", false, false, true},
        {false, "mnuPhysicallyDeleteFile", false, false, true},
        {false, "mnuPaste", false, false, false},  // nothing copied
    };
    auto item = [this](const Row& row) -> rt::MenuItem& {
        return row.other ? other().mnu(QString::fromLatin1(row.item)) : main().mnu(QString::fromLatin1(row.item));
    };
    auto checkColumn = [&](const char* mode, auto column) {
        for (bool before : {true, false}) {
            for (const Row& row : rows)
                item(row).setEnabled(before);
            main().Timer1Tick();
            for (const Row& row : rows) {
                const std::optional<bool> want = column(row);
                EXPECT_EQ(item(row).Enabled(), want ? *want : before)
                    << mode << " " << row.item << (row.other ? " (pop-up menu)" : "");
            }
        }
    };

    checkColumn("free", [](const Row& r) { return r.free; });
    main().CopiedFilename = QStringLiteral("/m/a.mp3");
    main().Timer1Tick();
    EXPECT_TRUE(main().mnu(QStringLiteral("mnuPaste")).Enabled());

    main().mnu(QStringLiteral("mnuLockThisPlaylist")).setChecked(true);
    checkColumn("locked", [](const Row& r) { return r.locked; });
    // Song-queue mode wins over the lock; a copied path does not enable Paste there.
    main().mnu(QStringLiteral("mnuOpenTheSongQueueWindow")).setChecked(true);
    checkColumn("song queue", [](const Row& r) { return r.queue; });
    main().mnu(QStringLiteral("mnuOpenTheSongQueueWindow")).setChecked(false);
    main().mnu(QStringLiteral("mnuLockThisPlaylist")).setChecked(false);
}

TEST_F(FrmMainWindowNowPlayingTest, TheMarqueeScrollsOnlyATextAsWideAsTheStrip)
{
    ASSERT_TRUE(start());
    QLabel& label = *main().lblCurrentlyPlaying;
    const int panel = rt::pixelsToTwips(main().US_CustomPanel2->width());

    label.resize(main().US_CustomPanel2->width() - 1, label.height());
    label.move(rt::twipsToPixels(600), label.y());
    main().tmrSongMoverTick();
    EXPECT_EQ(main().nowPlayingLeft(), 0);
    EXPECT_EQ(label.x(), 0);

    label.resize(main().US_CustomPanel2->width(), label.height());
    const int width = rt::pixelsToTwips(label.width());
    main().tmrSongMoverTick();
    main().tmrSongMoverTick();
    EXPECT_EQ(main().nowPlayingLeft(), -40);
    EXPECT_EQ(label.x(), rt::twipsToPixels(-40));
    // 20 twips a tick until its right edge has passed the strip's left edge; then back in from
    // beyond the right edge.
    int ticks = 2;
    int previous = -40;
    while (main().nowPlayingLeft() <= 0 && ticks < 10000) {
        previous = main().nowPlayingLeft();
        main().tmrSongMoverTick();
        ++ticks;
    }
    EXPECT_EQ(ticks, width / 20 + 1);
    EXPECT_GE(previous, -width);
    EXPECT_EQ(main().nowPlayingLeft(), panel + 120);

    // A text that fits stands at the left edge again on the next tick.
    label.setText(QStringLiteral("Short"));
    label.adjustSize();
    main().tmrSongMoverTick();
    EXPECT_EQ(main().nowPlayingLeft(), 0);
}

// The timers wake the program only while a tick could change something; what the player and
// our own commands change shows at once, without a tick.
TEST_F(FrmMainWindowNowPlayingTest, TimersSleepUntilSomethingCanChangeAndChangesShowAtOnce)
{
    ASSERT_TRUE(start());
    FrmMainWindow& m = main();
    auto running = [&m] {
        return QString::fromLatin1("%1%2%3")
            .arg(m.Timer1->isActive() ? "1" : "-", m.Timer3->isActive() ? "3" : "-",
                 m.tmrSongMover->isActive() ? "M" : "-");
    };
    EXPECT_EQ(running(), "---") << "nothing plays";

    const QString path = song(QStringLiteral("song.mp3"), QStringLiteral("Song"), QStringLiteral("Band"));
    m.CurrentSongIndex = 2;
    control().setFileName(path);
    control().play();
    EXPECT_EQ(m.lblCurrentlyPlaying->text(), "Band - Song");
    EXPECT_EQ(fakeTrayIcon().tip(), "2. Band - Song - Tonequill (Playing)");
    EXPECT_EQ(m.Label9->text(), "03:00");
    EXPECT_EQ(running(), "13-");

    control().pause();
    EXPECT_EQ(fakeTrayIcon().tip(), "2. Band - Song - Tonequill (Paused)");
    EXPECT_EQ(running(), "1--") << "a paused song moves no slider";

    // Hidden, nothing it shows is seen: no ticks; shown again, they run on.
    m.hide();
    EXPECT_EQ(running(), "---");
    m.show();
    EXPECT_EQ(running(), "1--");

    control().play();
    control().advance(30);
    m.Timer3Tick();
    EXPECT_EQ(m.Label10->text(), "00:30");
    ASSERT_TRUE(control().finish());  // the end of the song
    EXPECT_EQ(m.lblCurrentlyPlaying->text(), "Not Playing");
    EXPECT_EQ(fakeTrayIcon().tip(), "Tonequill (Stopped)");
    EXPECT_EQ(running(), "---");

    // A long title scrolls; once it fits, the marquee stands at the left edge and sleeps.
    control().setFileName(song(QStringLiteral("long.mp3"), QString(40, u'W'), QStringLiteral("Band")));
    control().play();
    EXPECT_EQ(running(), "13M");
    m.tmrSongMoverTick();
    EXPECT_LT(m.nowPlayingLeft(), 0);
    control().stop();
    EXPECT_EQ(running(), "---");
    EXPECT_EQ(m.nowPlayingLeft(), 0);
    EXPECT_EQ(m.lblCurrentlyPlaying->x(), 0);
}

TEST_F(FrmMainWindowNowPlayingTest, OurOwnChangesUpdateTheMenusWithoutATick)
{
    writeDefaultPair({QStringLiteral("/m/a.mp3")}, {QStringLiteral("A")});
    ASSERT_TRUE(start());
    FrmMainWindow& m = main();
    auto enabled = [&m](const char* item) { return m.mnu(QString::fromLatin1(item)).Enabled(); };

    m.mnu(QStringLiteral("mnuLockThisPlaylist")).setChecked(true);
    EXPECT_FALSE(enabled("mnuAddFiles")) << "the lock";
    m.mnu(QStringLiteral("mnuLockThisPlaylist")).setChecked(false);
    EXPECT_TRUE(enabled("mnuAddFiles"));
    m.mnu(QStringLiteral("mnuOpenTheSongQueueWindow")).setChecked(true);
    EXPECT_FALSE(enabled("mnuLockThisPlaylist")) << "song-queue mode";
    m.mnu(QStringLiteral("mnuOpenTheSongQueueWindow")).setChecked(false);
    EXPECT_TRUE(enabled("mnuLockThisPlaylist"));

    EXPECT_FALSE(enabled("mnuPaste"));
    paths().setListIndex(0);
    m.mnuCopySelectedClick();
    EXPECT_TRUE(enabled("mnuPaste")) << "a copied song";

    // A level at its end.
    m.mnuMaxVolumeClick();
    EXPECT_FALSE(enabled("mnuIncreaseVolume"));
    EXPECT_TRUE(enabled("mnuDecreaseVolume"));
    m.mnuLowestVolumeClick();
    EXPECT_TRUE(enabled("mnuIncreaseVolume"));
    EXPECT_FALSE(enabled("mnuDecreaseVolume"));
    EXPECT_FALSE(m.Timer1->isActive() || m.Timer3->isActive());
}

TEST_F(FrmMainWindowNowPlayingTest, TheTickReadsTheTagThroughTheCacheAndSeesAnOutsideEdit)
{
    ASSERT_TRUE(start());
    // Times well in the past: the cache trusts a file that has been still for a while.
    auto age = [](const QString& path, int minutes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-60 * minutes),
                                     QFileDevice::FileModificationTime));
    };
    const QString path = song(QStringLiteral("cached.mp3"), QStringLiteral("Song"), QStringLiteral("Band"));
    age(path, 60);
    const auto reads = tagcache::shared().reads();
    control().setFileName(path);
    control().play();
    EXPECT_EQ(main().lblCurrentlyPlaying->text(), "Band - Song");
    for (int tick = 0; tick < 3; ++tick)
        main().Timer1Tick();
    EXPECT_EQ(tagcache::shared().reads(), reads + 1) << "read once, through the cache";

    // Another program writes a new title of the same size: a look now and then, off the
    // window's thread, sees it.
    song(QStringLiteral("cached.mp3"), QStringLiteral("Bong"), QStringLiteral("Band"));
    age(path, 30);
    for (int tick = 0; tick < FrmMainWindow::TagRecheckTicks; ++tick)
        main().Timer1Tick();
    EXPECT_TRUE(testing_support::waitUntil([&] { return main().lblCurrentlyPlaying->text() == "Band - Bong"; }, 10000))
        << main().lblCurrentlyPlaying->text().toStdString();
}

// In the tray the tip's timer sleeps: every new song and every change of state shows in the tip
// at once, with the number of the song that plays.
TEST_F(FrmMainWindowNowPlayingTest, TheTipFollowsTheSongsPlayedFromTheTray)
{
    writeDefaultRows(4);
    ASSERT_TRUE(start());
    paths().setListIndex(0);
    main().mnuPlayClick();
    main().close();
    ASSERT_FALSE(main().isVisible());
    auto tray = [this](const char* item) { return [this, item] { other().mnu(QString::fromLatin1(item)).click(); }; };
    struct Step {
        const char* name;
        std::function<void()> act;
        const char* tip;
    };
    const Step steps[] = {
        {"next", tray("mnuNextTrack"), "1. song1.wav - Tonequill (Playing)"},
        {"pause", tray("mnuPause"), "1. song1.wav - Tonequill (Paused)"},
        {"resume", tray("mnuPause"), "1. song1.wav - Tonequill (Playing)"},
        {"song ends", [this] { ASSERT_TRUE(control().finish()); }, "2. song2.wav - Tonequill (Playing)"},
        {"next again", tray("mnuNextTrack"), "3. song3.wav - Tonequill (Playing)"},
        {"previous", tray("mnuPreviousTrack"), "2. song2.wav - Tonequill (Playing)"},
        {"stop", tray("mnuStop"), "Tonequill (Stopped)"},
        {"play", tray("mnuPlay"), "2. song2.wav - Tonequill (Playing)"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        EXPECT_EQ(fakeTrayIcon().tip().toStdString(), step.tip);
        EXPECT_FALSE(main().Timer1->isActive());
    }
}

}  // namespace
