#pragma once
// What the main window's player reaches of the other windows: the playlist window, the song
// queue window, and the messages the player shows.

#include "app/Services.h"
#include "app/WindowRegistry.h"
#include "common/ListOperations.h"
#include "playlists/FrmPlaylist.h"
#include "playlists/FrmSongQueue.h"
#include "runtime/ListBox.h"
#include "runtime/MessageText.h"
#include "shell/FrmMainWindow.h"

namespace playback {

inline FrmPlaylist* playlistWindow()
{
    return app::windows().get<FrmPlaylist>(QStringLiteral("FrmPlaylist"));
}

inline FrmSongQueue* songQueueWindow()
{
    return app::windows().get<FrmSongQueue>(QStringLiteral("FrmSongQueue"));
}

// Song-queue mode is the check mark of "Open Song Queue Window...".
inline bool songQueueMode(FrmMainWindow& main)
{
    return main.mnu(QStringLiteral("mnuOpenTheSongQueueWindow")).Checked();
}

// A modal message with the exclamation icon: what is wrong, a blank line, the advice.
inline void exclaim(QWidget* parent, const QString& problem, const QString& advice, const QString& title)
{
    app::dialogs().message(parent, rt::messageText(problem, advice), platform::Icon::Exclamation,
                           platform::Buttons::Ok, title);
}

inline const QString& NotPerformed = listops::notPerformed;
inline const QString& PlaylistError = listops::texts::PlaylistError;
inline const QString& EmptyList = listops::texts::NoMusicFiles;
inline const QString EmptyQueue = QStringLiteral("There are currently no music files available in the queue list.");
inline const QString& NoSelection = listops::texts::NoSelection;
inline const QString& SelectFirst = listops::texts::SelectFirst;

// The song-queue window when it holds songs; otherwise the empty-queue message and null.
inline FrmSongQueue* queueWithSongs(QWidget* parent)
{
    FrmSongQueue* queue = songQueueWindow();
    if (!queue || queue->List1->ListCount() == 0) {
        exclaim(parent, EmptyQueue, NotPerformed, PlaylistError);
        return nullptr;
    }
    return queue;
}

// The playlist row a queue row names; nothing when its text is no whole number.
inline std::optional<int> queuedRow(const QString& text)
{
    bool ok = false;
    const int row = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(row) : std::nullopt;
}

}  // namespace playback
