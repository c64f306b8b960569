#pragma once
// The main window's player over a playing playlist, with the scripted playback control.

#include "playlists/PlaylistFixture.h"

#include "app/WindowRegistry.h"
#include "playlists/FrmSongQueue.h"
#include "runtime/MessageText.h"
#include "support/FakeMediaControl.h"

#include <initializer_list>

namespace testing_support {

class PlaybackEnv : public PlaylistEnv {
protected:
    void TearDown() override
    {
        delete app::windows().get<FrmSongQueue>(QStringLiteral("FrmSongQueue"));
        PlaylistEnv::TearDown();
    }

    FakeMediaControl& player() { return *static_cast<FakeMediaControl*>(main->App_Player1); }

    // Starts a playlist row as Play does, then forgets the calls that took.
    void playRow(int row)
    {
        paths().setListIndex(row);
        main->mnuPlayClick();
        player().calls.clear();
    }

    // Song-queue mode with a queue of these playlist rows, nothing selected, the cursor at 0.
    FrmSongQueue& openQueue(std::initializer_list<int> rows)
    {
        main->mnu(QStringLiteral("mnuOpenTheSongQueueWindow")).setChecked(true);
        auto* queue = new FrmSongQueue();
        for (int row : rows) {
            queue->List1->AddItem(QString::number(row));
            queue->List2->AddItem(QString::number(row + 1) + QStringLiteral(":\t") + names().List(row));
        }
        return *queue;
    }

    FrmSongQueue* queueWindow() { return app::windows().get<FrmSongQueue>(QStringLiteral("FrmSongQueue")); }

    QString setting(const QString& key)
    {
        return settings().get(QStringLiteral("Settings"), key, QStringLiteral("(none)"));
    }

    void checkPauseCleared()
    {
        EXPECT_FALSE(main->IsPaused);
        EXPECT_EQ(main->CurrentPosition, 1);
        EXPECT_TRUE(main->PausedFilename.isEmpty());
    }
};

// Message texts as the user reads them.
inline const QString NotPerformed = QStringLiteral("This function will not be proformed.");
inline const QString EmptyListText = QStringLiteral("There are currently no music files available in the list.");
inline const QString EmptyQueueText =
    QStringLiteral("There are currently no music files available in the queue list.");
inline const QString NoSelectionText =
    QStringLiteral("It has been detected that you have not selected a music filename.");
inline const QString SelectFirstText = QStringLiteral("Please select a music filename before continuing.");

}  // namespace testing_support
