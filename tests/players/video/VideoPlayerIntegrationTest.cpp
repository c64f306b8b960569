// The video window over the real engine (fake audio sink, clips made here): the length is known
// before Play, frames of the clip's size are painted in the window's area, the end of a clip
// starts the next row, and nothing more plays after the last row.

#include "players/video/VideoFixture.h"

#include "platform/GstMediaControl.h"
#include "platform/VideoWidget.h"
#include "support/MediaFixtures.h"

#include <QImage>
#include <QLabel>

using namespace testing_support;

namespace {

class VideoPlayerIntegrationTest : public VideoEnv {
protected:
    void SetUp() override
    {
        useFakeAudioSinkUnlessSet();
        VideoEnv::SetUp();
        // The video window's own control is a real one; the clips run as fast as they decode.
        app::services().makeMediaControl = [] {
            platform::GstMediaControl::Options options;
            options.realTime = false;
            return std::make_unique<platform::GstMediaControl>(options);
        };
    }
};

TEST_F(VideoPlayerIntegrationTest, PlaysTheListThroughAndStopsAfterTheLastRow)
{
    const QString first = tempPath(QStringLiteral("first clip.avi"));
    const QString second = tempPath(QStringLiteral("second.avi"));
    ASSERT_TRUE(encodeAvi(first, 1.0, QSize(160, 120)));
    ASSERT_TRUE(encodeAvi(second, 0.6, QSize(160, 120)));

    FrmVideoPlayer& window = *new FrmVideoPlayer;
    video = &window;
    window.show();
    auto* area = qobject_cast<platform::VideoWidget*>(window.videoArea);
    ASSERT_NE(area, nullptr);
    window.List1->setItems({first, second});
    window.Sort_Short_Filenames();

    // The length before Play.
    ASSERT_TRUE(window.App_Player1->setFileName(first));
    EXPECT_NEAR(window.App_Player1->duration(), 1.0, 0.01);

    int ends = 0;
    QObject::connect(window.App_Player1, &platform::MediaControl::endOfMedia, &window, [&](int) { ++ends; });
    window.List1->setListIndex(0);
    window.mnuPlayClick();
    EXPECT_TRUE(window.videoArea->isVisible());
    ASSERT_TRUE(waitUntil([&] { return area->frameSize() == QSize(160, 120); }, 10000));
    const QImage shot = area->grab().toImage();
    const QRect drawn = area->frameRect();
    ASSERT_FALSE(drawn.isEmpty());
    EXPECT_NE(shot.pixel(drawn.center()), qRgb(0, 0, 0));

    ASSERT_TRUE(waitUntil([&] { return ends >= 1; }, 15000));
    EXPECT_EQ(window.CurrentSongIndex, 1);
    EXPECT_EQ(window.List2->ListIndex(), 1);
    EXPECT_EQ(window.App_Player1->fileName(), second);

    ASSERT_TRUE(waitUntil([&] { return ends >= 2; }, 15000));
    processEventsFor(300);
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(window.CurrentSongIndex, 1);
    EXPECT_NE(window.App_Player1->playState(), platform::MediaControl::Playing);
    window.Timer1Tick();
    EXPECT_TRUE(window.Label9->text().isEmpty());
}

}  // namespace
