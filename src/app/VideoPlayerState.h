#pragma once
// What the video window keeps across closing and reopening it within one run: its pause record
// and the copied path. The window itself exists only while it is open; asking what its player
// has loaded never opens it.

#include <QString>

namespace app {

struct VideoPlayerState {
    bool IsPaused = false;       // paused by the Pause command and not resumed, stopped or replaced
    int CurrentPosition = 0;     // whole seconds where the clip was paused
    QString PausedFilename;      // the file that was loaded when the clip was paused
    QString CopiedFilename;      // the path copied by Copy Selected File
};

VideoPlayerState& videoPlayer();
// Back to a fresh run (tests).
void resetVideoPlayer();

// The file the video window's player has loaded; empty while the window is closed or nothing
// is loaded.
QString videoPlayerFile();

}  // namespace app
