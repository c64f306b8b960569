/*
 * Decides a key's command from two tables: the Alt-arrow rows, tried only when the mask is exactly
 * Alt, and the letter and Delete rows, tried for any mask. The first row whose code matches
 * decides, and a gated row whose gate is closed gives the empty command instead of going on. For
 * example, Alt+Up (mask 4) gives mnuMoveUp with the key taken, Ctrl+Alt+Up (mask 6) gives nothing,
 * and Shift+P gives mnuPlay with the key left and the focus sent to the main window.
 */
#include "shell/KeyCommands.h"

#include "runtime/Conversions.h"

#include <cstring>

namespace key_commands {

namespace {

struct ArrowRow {
    int key;
    const char* item;
};

constexpr ArrowRow AltArrows[] = {
    {rt::key::Up, "mnuMoveUp"},
    {rt::key::Down, "mnuMoveDown"},
    {rt::key::Right, "mnuIncreasePlaylistFontSize"},
    {rt::key::Left, "mnuDecreasePlaylistFontSize"},
};

enum class Gate { None, JumpToSong, SongQueueList, RemoveSelected };

struct KeyRow {
    int key;
    const char* item;
    Gate gate;
    bool onPopUpMenuForm;
    bool focusMainWindow;
};

using rt::key::letter;

// The transport and jump keys send the focus to the main window, so the next key arrives there
// even when this one was pressed in the playlist window.
constexpr KeyRow Keys[] = {
    {letter('P'), "mnuPlay", Gate::None, false, true},
    {letter('S'), "mnuStop", Gate::None, false, true},
    {letter('U'), "mnuPause", Gate::None, false, true},
    {letter('R'), "mnuRewind", Gate::None, false, true},
    {letter('F'), "mnuFastForward", Gate::None, false, true},
    {letter('N'), "mnuNextTrack", Gate::None, false, true},
    {letter('V'), "mnuPreviousTrack", Gate::None, false, true},
    {letter('M'), "mnuPlayRandom", Gate::None, false, true},
    {letter('B'), "mnuPlayFromBeginning", Gate::None, false, true},
    {letter('E'), "mnuGoToTheEnd", Gate::None, false, true},
    {letter('J'), "mnuJumpToSong", Gate::JumpToSong, false, false},
    {letter('Q'), "mnuSongQueueList", Gate::SongQueueList, true, false},
    {rt::key::Delete, "mnuRemoveSelected", Gate::RemoveSelected, false, false},
};

bool open(Gate gate, const Gates& gates)
{
    switch (gate) {
    case Gate::None: return true;
    case Gate::JumpToSong: return gates.jumpToSong;
    case Gate::SongQueueList: return gates.songQueueList;
    case Gate::RemoveSelected: return gates.removeSelected;
    }
    // Reached only for a value outside the enumeration.
    return false;
}

}  // namespace

bool KeyCommand::operator==(const KeyCommand& other) const
{
    // Names compare by content when both are set; otherwise both must be null.
    const bool sameItem = item && other.item ? std::strcmp(item, other.item) == 0 : item == other.item;
    return sameItem && onPopUpMenuForm == other.onPopUpMenuForm && takeKey == other.takeKey
           && focusMainWindow == other.focusMainWindow;
}

KeyCommand dispatch(int keyCode, int shift, bool allowShortcuts, const Gates& gates)
{
    // With shortcuts off, every key gives the empty command and is left to the focused control.
    if (!allowShortcuts)
        return {};
    // Alt alone: with Shift or Ctrl as well, an arrow is an ordinary key.
    if (shift == rt::ShiftMaskAlt) {
        for (const ArrowRow& row : AltArrows) {
            if (row.key == keyCode)
                return {row.item, false, true, false};
        }
    }
    for (const KeyRow& row : Keys) {
        if (row.key != keyCode)
            continue;
        if (!open(row.gate, gates))
            return {};
        // Rows of this table never take the key.
        return {row.item, row.onPopUpMenuForm, false, row.focusMainWindow};
    }
    return {};
}

}  // namespace key_commands
