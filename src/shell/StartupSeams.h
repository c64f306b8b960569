#pragma once
// What the start-up and the exit call of features that come later: the association keeper, the
// registration of file types, the update check and the windows that may open at start-up. Each
// does the least its callers rely on until its feature fills it in, so the start-up keeps its
// order meanwhile.

#include "platform/Associations.h"

namespace startup_seams {

// The hidden association keeper, created right after the pop-up menu form; its timer starts.
void Create_Association_Keeper();

// Registers one file type with the desktop, through the installed associations service; nothing
// while none is installed. A failure is not reported.
void Create_File_Association(const platform::FileAssociation& association);
// Tells the desktop that file types changed; nothing while no associations service is installed.
void Refresh_File_Associations();

// The update check run at start-up, silent unless a newer build is found; it then shows the
// dialog that offers it and returns when that closes.
void CheckForUpdatesOnStartUp();

// The windows asked to open at start-up, through the same openers as the main window's toggles
// (WindowOpeners.h). Each reports whether its window opened; one not built yet does not open and
// its opener stays unchecked.
bool Show_Mood_Window();
bool Show_Video_Window();
bool Show_Media_Library();

}  // namespace startup_seams
