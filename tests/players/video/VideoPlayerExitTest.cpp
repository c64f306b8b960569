// The video window in the running program: its menu item opens it, and Exit from the tray closes
// it as the user would, so that it saves its playlist and its settings.

#include "shell/StartupFixture.h"

#include "app/SettingsKeys.h"
#include "app/VideoPlayerState.h"
#include "common/ListFile.h"
#include "players/video/FrmVideoPlayer.h"
#include "runtime/ListBox.h"

#include <QApplication>

namespace {

using namespace testing_support;

class VideoPlayerExitTest : public StartupEnv {};

TEST_F(VideoPlayerExitTest, ExitFromTheTraySavesAndClosesTheVideoWindow)
{
    ASSERT_TRUE(start());
    main().mnu(QStringLiteral("mnuPlayVideoFile")).click();
    QPointer<FrmVideoPlayer> video = app::windows().get<FrmVideoPlayer>(QStringLiteral("FrmVideoPlayer"));
    ASSERT_TRUE(video);
    ASSERT_TRUE(checked("mnuPlayVideoFile"));
    video->List1->setItems({QStringLiteral("/v/a.avi")});
    video->Sort_Short_Filenames();
    video->List1->setListIndex(0);
    video->mnuPlayClick();
    EXPECT_EQ(app::videoPlayerFile(), QStringLiteral("/v/a.avi"));

    other().mnu(QStringLiteral("mnuExit")).click();

    EXPECT_FALSE(checked("mnuPlayVideoFile"));
    EXPECT_NE(stored("WindowSettings", "VideoPlayerWindow_Left"), "(none)");
    EXPECT_EQ(stored("Settings", "VideoVolumeLevel"), "50");
    QStringList saved;
    ASSERT_TRUE(listfile::load(FrmVideoPlayer::defaultPlaylistPath(), saved));
    EXPECT_EQ(saved, QStringList({"/v/a.avi"}));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(video);
    EXPECT_TRUE(app::videoPlayerFile().isEmpty());
}

}  // namespace
