// Volume, balance and position: the sound commands and their menu states, the sliders and Timer3.

#include "PlaybackFixture.h"

#include "common/controls/US_wScrollbar.h"
#include "common/modCodingPlatform.h"
#include "runtime/Conversions.h"
#include "support/MenuProbe.h"
#include "support/PositionDragChecks.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>

using namespace testing_support;

namespace {

class FrmMainWindowSound : public PlaybackEnv {
protected:
    // Clears the popup runner before the base teardown, because the runner installed in
    // RightPressesOpenTheSoundAndPlaybackMenus captures a list that only lives for that test's
    // duration.
    void TearDown() override
    {
        rt::MenuSet::setPopupRunner({});
        PlaybackEnv::TearDown();
    }

    // Reads the Enabled state of the named menu item. Timer3Tick and the setting methods change
    // these states.
    bool enabled(const char* item) { return main->mnu(QString::fromLatin1(item)).Enabled(); }

    // A mouse event at pixel x of the slider's track.
    static void mouse(US_wScrollbar* slider, QEvent::Type type, int x, Qt::MouseButton button, Qt::MouseButtons held)
    {
        // The event goes to the slider's picBack widget rather than to the US_wScrollbar itself,
        // so x is in that widget's coordinates; y is held at 2 so that only x varies between
        // calls.
        QWidget* target = slider->picBack();
        const QPointF at(x, 2);
        QMouseEvent event(type, at, target->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
    static void press(US_wScrollbar* s, int x, Qt::MouseButton b = Qt::LeftButton)
    {
        // On a press, the pressed button and the held buttons are the same, so a right press reads
        // as a right press and never as a left drag.
        mouse(s, QEvent::MouseButtonPress, x, b, b);
    }
    // A move changes no button but reports the left one as held, so the slider treats it as a
    // drag. A release reports nothing held.
    static void moveTo(US_wScrollbar* s, int x) { mouse(s, QEvent::MouseMove, x, Qt::NoButton, Qt::LeftButton); }
    static void release(US_wScrollbar* s, int x) { mouse(s, QEvent::MouseButtonRelease, x, Qt::LeftButton, {}); }
    // This is the x that press() uses to grab the thumb rather than hit the bare track. For
    // example, a BarPos of 40 and a thumb width of 12 give 46.
    static int thumbCentre(US_wScrollbar* s) { return s->BarPos() + s->Bar().width() / 2; }

    // The drag tests need a shown window so that mapToGlobal and the widget geometry are real.
    // processEvents lets the show settle before any event is sent.
    void showMain()
    {
        main->show();
        QApplication::processEvents();
    }

    // The percent label must start exactly where the number label ends. For example, a number at x
    // 100 with width 18 needs the percent label at x 118.
    bool percentFollows(QLabel* number, QLabel* percent) { return percent->x() == number->x() + number->width(); }
};

// For each start level, Timer3Tick first sets the menu states from lblVolume's text. Then every
// volume command runs again from that same level.
TEST_F(FrmMainWindowSound, VolumeCommandsAndTheirMenuStates)
{
    struct Case {
        int level;
        // These flags are the expected Enabled states of the four volume items after Timer3Tick
        // reads the level.
        bool lowest, decrease, increase, max;  // enabled after a tick
    };
    // At 0 the Lowest and Decrease items are disabled, at 100 the Increase and Max items are
    // disabled, and at 50 all four are enabled.
    const Case cases[] = {{0, false, false, true, true}, {50, true, true, true, true}, {100, true, true, false, false}};
    // command -> level afterwards, from each start level
    const std::pair<const char*, std::function<int(int)>> commands[] = {
        {"mnuIncreaseVolume", [](int v) { return std::min(v + 1, 100); }},
        {"mnuDecreaseVolume", [](int v) { return std::max(v - 1, 0); }},
        {"mnuMaxVolume", [](int) { return 100; }},
        {"mnuLowestVolume", [](int) { return 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        main->lblVolume->setText(QString::number(c.level));
        main->Timer3Tick();
        EXPECT_EQ(enabled("mnuLowestVolume"), c.lowest);
        EXPECT_EQ(enabled("mnuDecreaseVolume"), c.decrease);
        EXPECT_EQ(enabled("mnuIncreaseVolume"), c.increase);
        EXPECT_EQ(enabled("mnuMaxVolume"), c.max);
        EXPECT_TRUE(enabled("mnuDefaultSettings"));
        for (const auto& [command, after] : commands) {
            SCOPED_TRACE(command);
            // The previous command moved the level, so the label is reset and pushed through
            // VolumeSetting. The call log is cleared afterwards so that it holds only this
            // command's call.
            main->lblVolume->setText(QString::number(c.level));
            main->VolumeSetting();
            player().calls.clear();
            main->mnu(QString::fromLatin1(command)).click();
            // The expected player volume is level*60-6000, which gives -6000 at 0, -3000 at 50 and
            // 0 at 100.
            const int level = after(c.level);
            EXPECT_EQ(main->lblVolume->text(), QString::number(level));
            EXPECT_EQ(main->pgbVolumeSlider->Value(), level);
            // In the check below, "crease" matches both the Increase and the Decrease command. Max
            // at 100 and Lowest at 0 therefore still expect one setVolume call, even though the
            // level does not change.
            EXPECT_TRUE(percentFollows(main->lblVolume, main->Label6));
            // A step at the end of the range does nothing more.
            if (level == c.level && std::string(command).find("crease") != std::string::npos)
                EXPECT_TRUE(player().calls.isEmpty());
            else
                EXPECT_EQ(player().calls, QStringList{QStringLiteral("setVolume %1").arg(level * 60 - 6000)});
        }
    }
}

// The balance commands follow the same pattern as the volume commands: the menu states come from
// lblBalance after a tick, and each command runs from the case's level.
TEST_F(FrmMainWindowSound, BalanceCommandsAndTheirMenuStates)
{
    struct Case {
        int level;
        bool right, centre, left;
        // These fields hold the label value expected after Right, Centre and Left. Right raises
        // the number and Left lowers it.
        int afterRight, afterCentre, afterLeft;
    };
    // At 0, Left is disabled and a Left step stays at 0. At 50, Centre is disabled. At 100, Right
    // is disabled and a Right step stays at 100.
    const Case cases[] = {{0, true, true, false, 1, 50, 0},
                          {50, true, false, true, 51, 50, 49},
                          {100, false, true, true, 100, 50, 99}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        main->lblBalance->setText(QString::number(c.level));
        main->Timer3Tick();
        EXPECT_EQ(enabled("mnuIncreaseBalanceToRight"), c.right);
        EXPECT_EQ(enabled("mnuCenterTheBalance"), c.centre);
        EXPECT_EQ(enabled("mnuIncreaseBalanceToLeft"), c.left);
        const std::pair<const char*, int> commands[] = {{"mnuIncreaseBalanceToRight", c.afterRight},
                                                        {"mnuCenterTheBalance", c.afterCentre},
                                                        {"mnuIncreaseBalanceToLeft", c.afterLeft}};
        for (const auto& [command, level] : commands) {
            SCOPED_TRACE(command);
            main->lblBalance->setText(QString::number(c.level));
            main->BalanceSetting();
            player().calls.clear();
            main->mnu(QString::fromLatin1(command)).click();
            EXPECT_EQ(main->lblBalance->text(), QString::number(level));
            EXPECT_EQ(main->pgbBalanceSlider->Value(), level);
            EXPECT_TRUE(percentFollows(main->lblBalance, main->Label7));
            // Centre always expects a call, even when it starts from 50. The expected player
            // balance is level*100-5000, which gives -5000 at 0, 0 at 50 and 5000 at 100.
            if (level == c.level && std::string(command) != "mnuCenterTheBalance")
                EXPECT_TRUE(player().calls.isEmpty());
            else
                EXPECT_EQ(player().calls, QStringList{QStringLiteral("setBalance %1").arg(level * 100 - 5000)});
        }
    }
}

// Default settings send the balance before the volume. A balance of 20 becomes 50 (setBalance 0)
// and a volume of 80 becomes 50 (setVolume -3000).
TEST_F(FrmMainWindowSound, DefaultSettingsCentreBalanceAndHalveVolume)
{
    main->lblVolume->setText(QStringLiteral("80"));
    main->lblBalance->setText(QStringLiteral("20"));
    main->mnu(QStringLiteral("mnuDefaultSettings")).click();
    EXPECT_EQ(player().calls, (QStringList{"setBalance 0", "setVolume -3000"}));
    EXPECT_EQ(main->lblVolume->text(), "50");
    EXPECT_EQ(main->lblBalance->text(), "50");
}

TEST_F(FrmMainWindowSound, StoredLevelsThatAreNoWholeNumberReadAsFiftyAndAreClamped)
{
    // Letters, an empty string and a decimal all read as 50. Values outside 0..100 are clamped,
    // and surrounding spaces are accepted, so " 7 " reads as 7.
    const std::pair<const char*, int> cases[] = {{"abc", 50}, {"", 50},  {"12.5", 50}, {"150", 100},
                                                 {"-4", 0},   {" 7 ", 7}, {"0", 0},    {"100", 100}};
    for (const auto& [text, level] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(FrmMainWindow::levelFromText(QString::fromLatin1(text)), level);
        main->lblVolume->setText(QString::fromLatin1(text));
        main->lblBalance->setText(QString::fromLatin1(text));
        player().calls.clear();
        // Both setting methods parse their label's text the same way as levelFromText. They write
        // the normalised level back into the label and the slider, which the last two checks show.
        main->VolumeSetting();
        main->BalanceSetting();
        EXPECT_EQ(player().calls, (QStringList{QStringLiteral("setVolume %1").arg(level * 60 - 6000),
                                               QStringLiteral("setBalance %1").arg(level * 100 - 5000)}));
        EXPECT_EQ(main->lblVolume->text(), QString::number(level));
        EXPECT_EQ(main->pgbBalanceSlider->Value(), level);
    }
}

// The drag starts from level 20 and moves 3 pixels at a time. Every move must set the player to
// the level the slider shows at that moment.
TEST_F(FrmMainWindowSound, DraggingTheVolumeThumbSetsEveryLevelItPasses)
{
    showMain();
    main->lblVolume->setText(QStringLiteral("20"));
    main->VolumeSetting();
    US_wScrollbar* slider = main->pgbVolumeSlider;
    player().calls.clear();
    const int from = thumbCentre(slider);
    press(slider, from);
    QStringList expected;
    for (int x = from + 3; x <= from + 30; x += 3) {
        moveTo(slider, x);
        // The expected call is built from the slider's own value after each move, so the test does
        // not depend on how many pixels make one level.
        expected << QStringLiteral("setVolume %1").arg(slider->Value() * 60 - 6000);
        EXPECT_EQ(main->lblVolume->text(), QString::number(slider->Value()));
        EXPECT_TRUE(percentFollows(main->lblVolume, main->Label6));
    }
    release(slider, from + 30);
    // More than 60 after a 30-pixel drag from 20 shows that the drag passed many levels, each of
    // which was sent as it was reached.
    EXPECT_GT(slider->Value(), 60);
    // Neither the press nor the release adds a setVolume call of its own.
    EXPECT_EQ(player().calls, expected);
}

TEST_F(FrmMainWindowSound, PositionSliderLiveFrozenAndIdle)
{
    // The fake songs play for 180 seconds unless setDuration changes them, which is why Max is 180
    // and Label9 shows 03:00.
    fakeRows(2);
    US_wScrollbar* slider = main->pgbPositionSlider;
    main->mnu(QStringLiteral("mnuTimeElasped")).setChecked(true);
    playRow(0);
    player().advance(30.5);
    main->Timer3Tick();
    EXPECT_EQ(slider->Value(), 30);  // half to even
    EXPECT_EQ(slider->Max(), 180);
    EXPECT_TRUE(slider->BarVisible());
    EXPECT_TRUE(slider->isEnabled());
    EXPECT_EQ(main->Label9->text(), "03:00");
    // With mnuTimeElasped checked, Label10 shows the elapsed time. Label9 always shows the clip's
    // duration.
    EXPECT_EQ(main->Label10->text(), "00:30");
    main->mnu(QStringLiteral("mnuTimeElasped")).setChecked(false);
    main->Timer3Tick();
    EXPECT_EQ(main->Label10->text(), "02:30");  // 149.5 to the even 150

    // During a pause the slider still moves to the player's position (50.5 rounds to the even 50,
    // less the 10 advanced, giving 40), but the user cannot grab it.
    player().advance(10);
    main->mnuPauseClick();
    main->Timer3Tick();
    EXPECT_FALSE(slider->isEnabled());
    EXPECT_TRUE(slider->BarVisible());
    EXPECT_EQ(slider->Value(), 40);
    EXPECT_EQ(main->Label10->text(), "02:30");  // the labels keep what they showed

    // After a stop the slider is enabled again, with no thumb shown and a value of 0.
    main->mnuStopClick();
    main->Timer3Tick();
    EXPECT_TRUE(slider->isEnabled());
    EXPECT_FALSE(slider->BarVisible());
    EXPECT_EQ(slider->Value(), 0);

    // A clip longer than 32,767 seconds shows its real times.
    FakeMediaControl::setDuration(QStringLiteral("/m/song1.wav"), 40000);
    // The 40000-second clip shows 666:40 for its length, so minutes are not folded into hours, and
    // Max takes the full duration.
    main->mnu(QStringLiteral("mnuTimeElasped")).setChecked(true);
    playRow(1);
    player().advance(39000);
    main->Timer3Tick();
    EXPECT_EQ(main->Label9->text(), "666:40");
    EXPECT_EQ(slider->Max(), 40000);
    // The first tick's value lay beyond the old range; the next tick makes it good.
    main->Timer3Tick();
    // Elapsed mode is on, so the 39000 seconds played show as 650 minutes.
    EXPECT_EQ(main->Label10->text(), "650:00");
    EXPECT_EQ(slider->Value(), 39000);
}

// While a song plays Timer3 sleeps until the second it shows turns over, then ticks just after
// the turn: the slider and the time label never lag more than its interval behind the song.
TEST_F(FrmMainWindowSound, PositionTicksComeOnlyAsTheShownSecondTurns)
{
    struct Case {
        const char* name;
        double start, duration;
        bool elapsed;
    };
    // The cases differ in where the second turns over. In elapsed mode it depends on the start
    // offset; in remaining mode it also depends on whether the duration is whole, as with 180
    // against 180.3.
    const Case cases[] = {
        {"elapsed from the start", 0, 180, true},
        {"elapsed from mid-second", 12.75, 180, true},
        {"remaining of a whole-second song", 3.2, 180, false},
        {"remaining of a song off the second", 3.2, 180.3, false},
    };
    fakeRows(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeMediaControl::setDuration(QStringLiteral("/m/song0.wav"), c.duration);
        main->mnu(QStringLiteral("mnuTimeElasped")).setChecked(c.elapsed);
        playRow(0);
        player().advance(c.start);
        main->Timer3Tick();
        // lag is the base interval in seconds. Each pass advances to one lag before the scheduled
        // tick and checks the display, then advances the rest and ticks.
        const double lag = FrmMainWindow::Timer3Ms / 1000.0;
        int ticks = 0;
        // The loop counts ticks until the waits add up to 10 seconds of song.
        for (double played = 0; played < 10; ++ticks) {
            // The interval is read again after every tick, because the window reschedules Timer3
            // to the next turn each time.
            const double wait = main->Timer3->interval() / 1000.0;
            // One interval before the tick the song still shows what the last tick showed.
            if (wait > lag) {
                // If the display already differed from the rounded position at this point, the
                // previous tick would have slept past a turn.
                player().advance(wait - lag);
                const double at = player().currentPosition();
                ASSERT_EQ(main->pgbPositionSlider->Value(), rt::roundToInt(at)) << at;
                ASSERT_EQ(main->Label10->text(),
                          modCodingPlatform::Format_Play_Time(rt::roundToInt(c.elapsed ? at : c.duration - at)))
                    << at;
            }
            // When the wait is no longer than lag, the whole wait is advanced here. Either way,
            // each pass advances exactly wait seconds, matching played.
            player().advance(std::min(wait, lag));
            played += wait;
            main->Timer3Tick();
        }
        // A turn of the position and one of the time left each second at most, not 20 ticks.
        EXPECT_LE(ticks, 22);
        // Stopping lets the next case start its song from the beginning.
        main->mnuStopClick();
    }
}

// Moving the song brings the next tick back within the interval, whatever turn it waited for.
TEST_F(FrmMainWindowSound, MovingTheSongTicksWithinTheInterval)
{
    showMain();
    fakeRows(1);
    const std::pair<const char*, std::function<void()>> moves[] = {
        {"fast forward", [&] { main->mnuFastForwardClick(); }},
        {"rewind", [&] { main->mnuRewindClick(); }},
        {"slider release",
         [&] {
             US_wScrollbar* slider = main->pgbPositionSlider;
             press(slider, thumbCentre(slider));
             release(slider, thumbCentre(slider) + 20);
         }},
        {"resume after pause",
         [&] {
             main->mnuPauseClick();
             main->mnuPauseClick();
         }},
    };
    for (const auto& [name, move] : moves) {
        SCOPED_TRACE(name);
        playRow(0);
        // At 40.2 seconds the tick just run sleeps toward the next turn, and the assert checks
        // that this wait is longer than the base interval. That makes a shortened interval after
        // the move observable.
        player().advance(40.2);
        main->Timer3Tick();
        ASSERT_GT(main->Timer3->interval(), FrmMainWindow::Timer3Ms);
        move();
        EXPECT_EQ(player().playState(), platform::MediaControl::Playing);
        EXPECT_LE(main->Timer3->interval(), FrmMainWindow::Timer3Ms);
        main->mnuStopClick();
    }
}

TEST_F(FrmMainWindowSound, APositionDragPreviewsItsTimeAndSeeksOnceOnRelease)
{
    showMain();
    fakeRows(1);
    US_wScrollbar* slider = main->pgbPositionSlider;
    playRow(0);
    player().advance(20);
    main->Timer3Tick();
    player().calls.clear();

    const int from = thumbCentre(slider);
    press(slider, from);
    // Pressing the thumb starts scanning before any move.
    EXPECT_TRUE(main->Is_Scanning);
    moveTo(slider, from + 40);
    const int chosen = slider->Value();
    ASSERT_GT(chosen, 40);
    // Remaining time of the thumb's place while the song goes on underneath.
    EXPECT_EQ(main->Label10->text(), modCodingPlatform::Format_Play_Time(180 - chosen));
    // A tick during the drag leaves the slider and the label at the thumb's place and sends
    // nothing to the player.
    player().advance(5);
    main->Timer3Tick();
    EXPECT_EQ(slider->Value(), chosen);
    EXPECT_EQ(main->Label10->text(), modCodingPlatform::Format_Play_Time(180 - chosen));
    EXPECT_TRUE(player().calls.isEmpty());

    release(slider, from + 40);
    // The release seeks exactly once, to the value the thumb was left at.
    EXPECT_EQ(player().calls, QStringList{QStringLiteral("setCurrentPosition %1").arg(chosen)});
    EXPECT_FALSE(main->Is_Scanning);
    EXPECT_EQ(main->Label10->text(), modCodingPlatform::Format_Play_Time(chosen));  // elapsed until the next tick
    main->Timer3Tick();
    EXPECT_EQ(main->Label10->text(), modCodingPlatform::Format_Play_Time(180 - chosen));
}

// The user holds the thumb through the end of the song; the next song plays, and the release,
// wherever Qt sends it after the slider hid its track between the songs, ends the drag.
TEST_F(FrmMainWindowSound, ADragHeldWhileTheSongChangesEndsWithItsRelease)
{
    showMain();
    // These steps use real window input through QTest rather than sendEvent, so Qt's own mouse
    // grab decides where the later move and release are delivered.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
    QWindow* window = main->windowHandle();
    US_wScrollbar* slider = main->pgbPositionSlider;
    // Converts an x on the slider's track into window coordinates for QTest.
    const auto at = [&](int x) { return slider->picBack()->mapTo(main.get(), QPoint(x, 2)); };
    fakeRows(2);
    // song0 lasts 6 seconds, so from 5.5 an advance of 1.2 runs past its end.
    FakeMediaControl::setDuration(QStringLiteral("/m/song0.wav"), 6);
    main->mnu(QStringLiteral("mnuTimeElasped")).setChecked(true);
    playRow(0);
    player().advance(5.5);
    main->Timer3Tick();

    const int from = thumbCentre(slider);
    QTest::mouseMove(window, at(from));
    QTest::mousePress(window, Qt::LeftButton, {}, at(from));
    ASSERT_TRUE(slider->IsDraggingBar());
    QTest::mouseMove(window, at(from - 20));
    EXPECT_TRUE(main->Is_Scanning);
    player().advance(1.2);  // the end of the song, and the next one starts
    ASSERT_EQ(player().fileName(), "/m/song1.wav");
    ASSERT_EQ(player().playState(), platform::MediaControl::Playing);
    main->Timer3Tick();
    QTest::mouseMove(window, at(from - 25));  // the button is still held over the next song
    // While the drag is still held, Label10 shows the thumb's value as elapsed time on the new
    // song.
    EXPECT_EQ(main->Label10->text(), modCodingPlatform::Format_Play_Time(slider->Value()));
    QTest::mouseRelease(window, Qt::LeftButton, {}, at(from - 25));
    EXPECT_FALSE(main->Is_Scanning);
    EXPECT_FALSE(slider->IsDraggingBar());

    // The ticks follow the next song again (a value beyond the old range within two ticks).
    for (double step : {3.0, 40.0}) {
        player().advance(step);
        main->Timer3Tick();
        main->Timer3Tick();
        const int position = rt::roundToInt(player().currentPosition());
        EXPECT_EQ(slider->Max(), 180);
        EXPECT_EQ(slider->Value(), position);
        EXPECT_EQ(main->Label10->text(), modCodingPlatform::Format_Play_Time(position));
    }
}

// A drag begun near the end of a 6-second song is held while that play of the song ends: the
// drag moves no other song, and meanwhile the slider and the time labels follow what plays.
TEST_F(FrmMainWindowSound, ADragWhoseSongIsOverMovesNoOtherSong)
{
    showMain();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
    main->mnu(QStringLiteral("mnuTimeElasped")).setChecked(true);
    FakeMediaControl::setDuration(QStringLiteral("/m/song0.wav"), 6);
    FakeMediaControl::setDuration(QStringLiteral("/m/song1.wav"), 30);
    FakeMediaControl::setDuration(QStringLiteral("/m/song2.wav"), 30);
    // Each case names how the dragged song's play ends, the row count for the playlist, the action
    // that ends it, and the file and duration the player holds afterwards. After Stop these are
    // empty and 0.
    const PlayEndingUnderADrag cases[] = {
        {"the next song starts", 2, [&] { player().advance(1.2); }, "/m/song1.wav", 30},
        {"two songs start one after the other", 3,
         [&] {
             player().advance(1.2);
             player().advance(30);
         },
         "/m/song2.wav", 30},
        {"the only song of the playlist starts over", 1, [&] { player().advance(1.2); }, "/m/song0.wav", 6},
        {"Play starts the song again", 2, [&] { main->mnuPlayClick(); }, "/m/song0.wav", 6},
        {"Stop", 2, [&] { main->mnuStopClick(); }, "", 0},
        {"Pause", 2, [&] { main->mnuPauseClick(); }, "/m/song0.wav", 6},
    };
    // The checker receives the slider, both time labels, the scanning flag and the player. It also
    // gets callbacks that tick, that fill a playlist with the given rows and play row 0, and that
    // stop.
    checkDragsOutlivingTheirPlay({main->pgbPositionSlider, main->Label9, main->Label10, &main->Is_Scanning, &player(),
                                  [&] { main->Timer3Tick(); },
                                  [&](int rows) {
                                      fakeRows(rows);
                                      playRow(0);
                                  },
                                  [&] { main->mnuStopClick(); }},
                                 cases);
}

TEST_F(FrmMainWindowSound, RightPressesOpenTheSoundAndPlaybackMenus)
{
    QStringList opened;
    // The runner records each popup instead of running it, so the test never blocks on a menu.
    rt::MenuSet::setPopupRunner([&](QMenu* menu) { opened << shownMenu(menu); });
    press(main->pgbVolumeSlider, 3, Qt::RightButton);
    press(main->pgbBalanceSlider, 3, Qt::RightButton);
    // A right press on the position slider opens the playback menu without starting a scan.
    press(main->pgbPositionSlider, 3, Qt::RightButton);
    EXPECT_FALSE(main->Is_Scanning);
    EXPECT_EQ(opened, (QStringList{
                          "&Increase Volume...|&Increase Volume...,&Maximum Volume...,&Lowest Volume (Mute)...,"
                          "&Decrease Volume...,",
                          "&Center The Balance...|Increase Balance To &Right...,&Center The Balance...,"
                          "Increase Balance To &Left...,",
                          "&Play|&Play,&Stop,Pa&use,&Next Track...,Pre&vious Track...,Rando&m...,&Fast Forward,"
                          "&Rewind,",
                      }));
    // The hidden items are back afterwards.
    EXPECT_TRUE(main->mnu(QStringLiteral("mnuJump")).Visible());
}

}  // namespace
