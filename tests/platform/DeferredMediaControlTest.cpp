// The player the program makes at start-up: nothing is loaded until a file is set on it, and from
// then on it is the real control.

#include "platform/DeferredMediaControl.h"
#include "support/ExtraDoubles.h"

#include <QPointer>
#include <gtest/gtest.h>

using platform::DeferredMediaControl;
using platform::MediaControl;
using testing_support::FakeMediaControl;

namespace {

// Makes fake controls and counts how often it was asked.
struct CountingMaker {
    int calls = 0;
    QPointer<FakeMediaControl> made;
    DeferredMediaControl::Maker maker()
    {
        return [this]() -> std::unique_ptr<MediaControl> {
            ++calls;
            auto control = std::make_unique<FakeMediaControl>();
            made = control.get();
            return control;
        };
    }
};

class DeferredMediaControlTest : public ::testing::Test {
protected:
    void SetUp() override { FakeMediaControl::resetScript(); }
    void TearDown() override { FakeMediaControl::resetScript(); }
};

// What the main window does as it starts (volume and balance from the settings, the state shown)
// makes no real control; the first file makes one, with that volume and balance.
TEST_F(DeferredMediaControlTest, KeepsVolumeAndBalanceUntilTheFirstFileAndHandsThemOver)
{
    CountingMaker making;
    DeferredMediaControl control(making.maker());
    control.setVolume(-2500);
    control.setBalance(-1200);
    control.setVolume(-1500);
    control.play();
    control.pause();
    control.stop();
    control.unload();
    control.setCurrentPosition(12);
    EXPECT_EQ(control.playState(), MediaControl::Stopped);
    EXPECT_EQ(control.fileName(), "");
    EXPECT_EQ(control.currentPosition(), 0);
    EXPECT_EQ(control.duration(), 0);
    EXPECT_EQ(making.calls, 0);

    FakeMediaControl::setDuration("/music/a.mp3", 42);
    ASSERT_TRUE(control.setFileName("/music/a.mp3"));
    ASSERT_EQ(making.calls, 1);
    ASSERT_TRUE(making.made);
    EXPECT_EQ(making.made->volume, -1500);
    EXPECT_EQ(making.made->balance, -1200);
    EXPECT_EQ(making.made->calls, QStringList({"setVolume -1500", "setBalance -1200", "setFileName /music/a.mp3"}));
    EXPECT_EQ(control.fileName(), "/music/a.mp3");
    EXPECT_EQ(control.duration(), 42);

    // Later files go to the same control.
    EXPECT_TRUE(control.setFileName("/music/b.mp3"));
    EXPECT_EQ(making.calls, 1);
}

// Once made, every call reaches the real control and its state and signals come back.
TEST_F(DeferredMediaControlTest, ForwardsEveryCallAndSignalToTheRealControl)
{
    CountingMaker making;
    DeferredMediaControl control(making.maker());
    int ends = 0, stateChanges = 0;
    QObject::connect(&control, &MediaControl::endOfMedia, [&] { ++ends; });
    QObject::connect(&control, &MediaControl::playStateChanged, [&] { ++stateChanges; });
    FakeMediaControl::setDuration("/music/a.mp3", 10);
    ASSERT_TRUE(control.setFileName("/music/a.mp3"));
    FakeMediaControl& real = *making.made;
    real.calls.clear();

    control.play();
    EXPECT_EQ(control.playState(), MediaControl::Playing);
    real.advance(3);
    EXPECT_EQ(control.currentPosition(), 3);
    control.setCurrentPosition(6);
    control.pause();
    EXPECT_EQ(control.playState(), MediaControl::Paused);
    control.setVolume(-300);
    control.setBalance(400);
    control.play();
    EXPECT_TRUE(real.finish());
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(stateChanges, 4);  // playing, paused, playing, stopped at the end
    control.stop();
    control.unload();
    EXPECT_EQ(control.fileName(), "");
    EXPECT_EQ(real.calls, QStringList({"play", "setCurrentPosition 6", "pause", "setVolume -300", "setBalance 400",
                                       "play", "stop", "unload"}));
    EXPECT_EQ(control.videoWidget(), nullptr);  // the fake has no picture
}

// Without a real control (the media module missing or broken) every file fails to open, as one
// that cannot be played, and the player stays usable.
TEST_F(DeferredMediaControlTest, WithoutARealControlEveryFileFailsToOpen)
{
    int calls = 0;
    DeferredMediaControl control([&calls]() -> std::unique_ptr<MediaControl> {
        ++calls;
        return nullptr;
    });
    control.setVolume(-1000);
    for (const char* path : {"/music/a.mp3", "/music/b.wav"}) {
        EXPECT_FALSE(control.setFileName(path)) << path;
        control.play();
        EXPECT_EQ(control.playState(), MediaControl::Stopped) << path;
        EXPECT_EQ(control.fileName(), "") << path;
        EXPECT_EQ(control.duration(), 0) << path;
    }
    EXPECT_EQ(control.videoWidget(), nullptr);
    EXPECT_EQ(calls, 1);  // tried once
}

}  // namespace
