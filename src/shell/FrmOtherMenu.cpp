// The pop-up menus of the hidden pop-up menu form, one row per item in display order. The legends
// only describe keys handled elsewhere; none is bound here.
#include "shell/FrmOther.h"

#include "moods/MoodListFile.h"

namespace {

// Each row gives a name, parent, caption, legend and shortcut. The three rows with an empty parent
// are the menus that FrmOther's popup methods open by name. A row whose parent is another item
// belongs to that item's submenu, as the Send To rows do under mnuSendTo. A caption of "-" makes a
// line break, and every line-break row has its own name. The shortcut column is empty in every
// row. The ten mood rows take their item name and caption from moods::Moods entries 0 to 9, the
// same sendToItem names that bindCommands binds to Add_To_Mood.
constexpr rt::MenuEntry Table[] = {
    // name, parent, caption, legend, shortcut
    {"mnuSystemTray", "", "SystemTray", "", ""},
    {"mnuAboutTonequill", "mnuSystemTray", "&About Tonequill...", "", ""},
    {"mnuAboutWindows", "mnuSystemTray", "About &Windows...", "", ""},
    {"mnuLineBreak1", "mnuSystemTray", "-", "", ""},
    {"mnuPlay", "mnuSystemTray", "&Play", "P", ""},
    {"mnuStop", "mnuSystemTray", "&Stop", "S", ""},
    {"mnuPause", "mnuSystemTray", "Pa&use", "U", ""},
    {"mnuNextTrack", "mnuSystemTray", "&Next Track...", "N", ""},
    {"mnuPreviousTrack", "mnuSystemTray", "Pre&vious Track...", "V", ""},
    {"mnuLineBreak2", "mnuSystemTray", "-", "", ""},
    {"mnuFastForward", "mnuSystemTray", "&Fast Forward", "F", ""},
    {"mnuRewind", "mnuSystemTray", "&Rewind", "R", ""},
    {"mnuLineBreak3", "mnuSystemTray", "-", "", ""},
    {"mnuOpenVibrasort", "mnuSystemTray", "Open &Vibrasort...", "", ""},
    {"mnuOpenMediaLibrary", "mnuSystemTray", "Open M&edia Library...", "", ""},
    {"mnuLineBreak4", "mnuSystemTray", "-", "", ""},
    {"mnuOpen", "mnuSystemTray", "&Open", "", ""},
    {"mnuLineBreak5", "mnuSystemTray", "-", "", ""},
    {"mnuExit", "mnuSystemTray", "E&xit", "", ""},

    {"mnuPlaylistMenu", "", "PlaylistMenu", "", ""},
    {"mnuPlaySelected", "mnuPlaylistMenu", "&Play", "Enter", ""},
    {"mnuLineBreak6", "mnuPlaylistMenu", "-", "", ""},
    {"mnuSendTo", "mnuPlaylistMenu", "&Send To:", "", ""},
    {"mnuSongQueueList", "mnuSendTo", "&Song-Queue List...", "Q", ""},
    {"mnuMassID3TagEditor", "mnuSendTo", "&Mass ID3 Tag Editor...", "", ""},
    {"mnuLinBreak03924809248", "mnuSendTo", "-", "", ""},
    {moods::Moods[0].sendToItem, "mnuSendTo", moods::Moods[0].sendToCaption, "", ""},
    {moods::Moods[1].sendToItem, "mnuSendTo", moods::Moods[1].sendToCaption, "", ""},
    {moods::Moods[2].sendToItem, "mnuSendTo", moods::Moods[2].sendToCaption, "", ""},
    {moods::Moods[3].sendToItem, "mnuSendTo", moods::Moods[3].sendToCaption, "", ""},
    {moods::Moods[4].sendToItem, "mnuSendTo", moods::Moods[4].sendToCaption, "", ""},
    {moods::Moods[5].sendToItem, "mnuSendTo", moods::Moods[5].sendToCaption, "", ""},
    {moods::Moods[6].sendToItem, "mnuSendTo", moods::Moods[6].sendToCaption, "", ""},
    {moods::Moods[7].sendToItem, "mnuSendTo", moods::Moods[7].sendToCaption, "", ""},
    {moods::Moods[8].sendToItem, "mnuSendTo", moods::Moods[8].sendToCaption, "", ""},
    {moods::Moods[9].sendToItem, "mnuSendTo", moods::Moods[9].sendToCaption, "", ""},
    {"mnuLineBreak209382943", "mnuSendTo", "-", "", ""},
    {"mnuBookmarkAsQuickSong", "mnuSendTo", "&Bookmark As Quick-Song...", "", ""},
    {"mnuLineBreak32082094", "mnuPlaylistMenu", "-", "", ""},
    {"mnuRemoveSelected", "mnuPlaylistMenu", "&Remove Selected...", "Del", ""},
    {"mnuClearThePlaylist", "mnuPlaylistMenu", "&Clear The Playlist...", "", ""},
    {"mnuLineBreak230948029348", "mnuPlaylistMenu", "-", "", ""},
    {"mnuSelectCurrentlyPlaying", "mnuPlaylistMenu", "Jump To Currentl&y Playing...", "Ctrl+Y", ""},
    {"mnuLineBreak8", "mnuPlaylistMenu", "-", "", ""},
    {"mnuRenameSongFilename", "mnuPlaylistMenu", "Rename Song &Filename...", "", ""},
    {"mnuEditID3Information", "mnuPlaylistMenu", "&Edit ID3 Information...", "", ""},

    {"mnuVideoPlaylistMenu", "", "VideoPlaylistMenu", "", ""},
    {"mnuPlay2", "mnuVideoPlaylistMenu", "&Play", "Enter", ""},
    {"mnuLineBreak324823094820", "mnuVideoPlaylistMenu", "-", "", ""},
    {"mnuRemoveSelected2", "mnuVideoPlaylistMenu", "&Remove Selected...", "Del", ""},
    {"mnuClearThePlaylist2", "mnuVideoPlaylistMenu", "&Clear The Playlist...", "", ""},
    {"mnuLineBreak3948239048", "mnuVideoPlaylistMenu", "-", "", ""},
    {"mnuSelectCurrentlyPlaying2", "mnuVideoPlaylistMenu", "Jump To Currentl&y Playing...", "Ctrl+Y", ""},
};

}  // namespace

// Hands FrmOther's constructor a view of the static table, which stays valid for the whole
// program.
std::span<const rt::MenuEntry> FrmOther::menuTable()
{
    return Table;
}
