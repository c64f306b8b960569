#pragma once
// The main window's key commands as one decision: which menu item a key runs, whether the key
// is taken away from the focused control, and whether the focus goes back to the main window
// afterwards. The main window and the playlist window hand every key to FrmMainWindow::Form_KeyDown,
// which asks this and runs the answer through the menu items.

namespace key_commands {

// The Enabled states that gate three of the keys, as the main window's timer left them (song-queue
// mode and the playlist lock). An item that cannot be read counts as disabled.
struct Gates {
    bool jumpToSong = false;      // FrmMainWindow.mnuJumpToSong
    bool songQueueList = false;   // FrmOther.mnuSongQueueList
    bool removeSelected = false;  // FrmMainWindow.mnuRemoveSelected
};

struct KeyCommand {
    const char* item = nullptr;    // the menu item whose command runs; null for none
    bool onPopUpMenuForm = false;  // the item is FrmOther's, else the main window's
    bool takeKey = false;          // key code and shift mask become 0: the focused control never sees it
    bool focusMainWindow = false;  // the main window gets the focus after the command

    // The same item by its name: equal names need not share one address.
    bool operator==(const KeyCommand& other) const;
};

// keyCode: the key code (letters in upper case whatever was typed); shift: the mask (Shift 1,
// Ctrl 2, Alt 4). Alt alone with an arrow runs a playlist command and takes the key; a letter or
// Delete runs its command whatever the modifiers and leaves the key to the focused control.
KeyCommand dispatch(int keyCode, int shift, bool allowShortcuts, const Gates& gates);

}  // namespace key_commands
