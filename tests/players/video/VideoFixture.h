#pragma once
// The video window beside the main window, with the scripted playback control: the window's own
// control is the last one made.

#include "playback/PlaybackFixture.h"

#include "app/VideoPlayerState.h"
#include "players/video/FrmVideoPlayer.h"
#include "runtime/ListBox.h"
#include "shell/FrmOther.h"

#include <QApplication>
#include <QPointer>

namespace testing_support {

class VideoEnv : public PlaybackEnv {
protected:
    void SetUp() override
    {
        PlaybackEnv::SetUp();
        other = std::make_unique<FrmOther>();
    }

    void TearDown() override
    {
        closeVideo();
        rt::MenuSet::setPopupRunner({});
        other.reset();
        PlaybackEnv::TearDown();
    }

    // Opens the window (not shown, so no timer runs) and forgets the control's load calls.
    FrmVideoPlayer& openVideo()
    {
        video = new FrmVideoPlayer;
        videoPlayer().calls.clear();
        return *video;
    }

    // Closes it as the close box does and lets it go.
    void closeVideo()
    {
        if (!video)
            return;
        video->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete video.data();
    }

    FakeMediaControl& videoPlayer() { return *static_cast<FakeMediaControl*>(video->App_Player1); }

    // Rows "/v/clip0.avi".. in both lists, row `selected` selected, CurrentSongIndex `current`.
    void clips(int count, int selected = 0, int current = 0)
    {
        QStringList paths, names;
        for (int i = 0; i < count; ++i) {
            paths << QStringLiteral("/v/clip%1.avi").arg(i);
            names << QStringLiteral("clip%1.avi").arg(i);
        }
        video->List1->setItems(paths);
        video->List2->setItems(names);
        video->List1->setListIndex(selected);
        video->List2->setListIndex(selected);
        video->CurrentSongIndex = current;
    }

    // Starts a row as Play does, then forgets the calls.
    void playClip(int row)
    {
        video->List1->setListIndex(row);
        video->mnuPlayClick();
        videoPlayer().calls.clear();
    }

    static QString videoMessage(const QString& title, const QString& problem, const QString& advice)
    {
        return message(title, problem, advice);
    }

    std::unique_ptr<FrmOther> other;
    QPointer<FrmVideoPlayer> video;
};

inline const QString VideoEmptyText = QStringLiteral("There are currently no video files available in the list.");
inline const QString VideoNotSelected = QStringLiteral("It has been detected that you have not selected a video filename.");
inline const QString VideoSelectFirst = QStringLiteral("Please select a video filename before continuing.");

}  // namespace testing_support
