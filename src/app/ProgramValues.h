#pragma once
// Values the whole program shares, set at start-up and by the preferences.

#include <QString>

namespace app {

// The mood window's public values, kept from its first opening to the end of the program.
struct MoodWindowState {
    int CurrentSongIndex = 0;           // the file list row a rebuild selects at its end
    bool SetIndexForList = false;       // the two lists of a pair follow each other's selection
    bool Allow_Mode_Selecting = false;  // mood mode: choosing a mood loads it
};

struct ProgramValues {
    int DefaultSkipTime = 5;           // seconds skipped by fast forward and rewind
    int PlaylistBookmarksCount = 200;  // saved-playlist slots
    bool IsExiting = false;            // set while the program shuts down
    bool IsBetaVersion = true;
    // What the command line brought at start-up: songs appended to the playlist, or a playlist
    // file that replaced it. At most one is true; start-up reads them afterwards.
    bool MusicFilesFromCommandLine = false;
    bool PlaylistFileFromCommandLine = false;

    int VersionMajor = 1;
    int VersionMinor = 1;
    int VersionBuild = 692;
    QString BetaVersionName = QStringLiteral("Beta 1");
    MoodWindowState moodWindow;

    QString CurrentVersion() const { return QStringLiteral("%1.%2").arg(VersionMajor).arg(VersionMinor); }
};

ProgramValues& program();
// Back to the values of a fresh start (tests).
void resetProgram();

}  // namespace app
