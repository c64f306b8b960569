// The CD player in the running program: its menu item opens it, and Exit from the tray closes it
// as if the user had, stopping the disc and closing the device.

#include "shell/StartupFixture.h"

#include "players/cd/FrmCDPlayer.h"
#include "players/cd/modCDPlayer.h"
#include "support/ExtraDoubles.h"

#include <QApplication>

namespace {

using namespace testing_support;

class CDPlayerExitTest : public StartupEnv {
protected:
    void TearDown() override
    {
        modCDPlayer::resetState();
        StartupEnv::TearDown();
    }
};

TEST_F(CDPlayerExitTest, ExitFromTheTrayStopsTheDiscAndClosesThePlayer)
{
    modCDPlayer::resetState();
    FakeCdAudio& device = fakeCdAudio();
    device.script(QStringLiteral("status cdr media present"), 0, QStringLiteral("true"));
    device.script(QStringLiteral("status cdr number of tracks wait"), 0, QStringLiteral("2"));
    ASSERT_TRUE(start());
    main().mnu(QStringLiteral("mnuPlayAudioCD")).click();
    QPointer<FrmCDPlayer> player = app::windows().get<FrmCDPlayer>(QStringLiteral("FrmCDPlayer"));
    ASSERT_TRUE(player);
    ASSERT_TRUE(checked("mnuPlayAudioCD"));
    player->mnu(QStringLiteral("mnuOpenMedia")).click();
    player->mnu(QStringLiteral("mnuPlay")).click();
    ASSERT_TRUE(player->IsPlaying);
    device.commands.clear();

    other().mnu(QStringLiteral("mnuExit")).click();

    EXPECT_FALSE(checked("mnuPlayAudioCD"));
    EXPECT_EQ(device.commands.first(), QStringLiteral("stop cdr wait"));
    EXPECT_EQ(device.commands.last(), QStringLiteral("close cdr"));
    EXPECT_FALSE(modCDPlayer::CDDeviceOpen());
    EXPECT_NE(stored("WindowSettings", "CDPlayerWindow_Left"), "(none)");
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(player);
}

}  // namespace
