/*
 * Checks the fake media control built by the app's services: static setup primes durations and
 * failing loads by file name before the control is made, the test moves the fake's clock by hand,
 * and each call is logged in order.
 */
#include "support/ExtraDoubles.h"
#include "support/TestEnv.h"

using testing_support::FakeMediaControl;

class FakeMediaControlTest : public testing_support::TestEnv {};

TEST_F(FakeMediaControlTest, PlaysLikeAPlayerAndLogsEveryCall)
{
    FakeMediaControl::setDuration("/a.mp3", 10);
    FakeMediaControl::failLoad("/broken.mp3");
    auto control = app::services().makeMediaControl();
    auto* fake = FakeMediaControl::last();
    ASSERT_EQ(fake, control.get());
    int ends = 0;
    QObject::connect(control.get(), &platform::MediaControl::endOfMedia, [&] { ++ends; });

    EXPECT_TRUE(control->setFileName("/a.mp3"));
    EXPECT_EQ(control->duration(), 10);
    EXPECT_EQ(control->playState(), 0);
    control->play();
    fake->advance(4);
    control->pause();
    // Time that passes while paused leaves the position at 4.
    fake->advance(3);
    EXPECT_EQ(control->playState(), 1);
    EXPECT_EQ(control->currentPosition(), 4);
    control->play();
    control->setCurrentPosition(7.5);
    // From 7.5, five seconds overrun the 10-second duration, so the position stops at 10,
    // endOfMedia fires once and the state returns to 0.
    fake->advance(5);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(control->playState(), 0);
    EXPECT_EQ(control->currentPosition(), 10);
    EXPECT_FALSE(fake->finish());  // a stopped clip does not end again
    EXPECT_EQ(ends, 1);

    // A load primed to fail returns false and leaves no file name. The play after it is still
    // logged but must not reach state 2.
    EXPECT_FALSE(control->setFileName("/broken.mp3"));
    EXPECT_EQ(control->fileName(), "");
    control->play();
    EXPECT_NE(control->playState(), 2);

    control->setVolume(-3000);
    control->setBalance(0);
    EXPECT_EQ(fake->calls, QStringList({"setFileName /a.mp3", "play", "pause", "play",
                                        "setCurrentPosition 7.5", "setFileName /broken.mp3", "play",
                                        "setVolume -3000", "setBalance 0"}));
    EXPECT_EQ(fake->volume, -3000);

    control.reset();
    EXPECT_EQ(FakeMediaControl::last(), nullptr);
}
