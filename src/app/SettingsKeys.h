/*
 * Holds the stored settings' section names and key names as shared QString constants in the keys
 * namespace. Each section constant names a group, and the constants after it are the keys used
 * inside that group. Because they are inline variables, each constant is one object shared by
 * every file that includes this header, so readers and writers always use the same text. The two
 * bookmark functions build numbered keys at run time, since the number of bookmarks is not fixed.
 * A stored value is only found under its exact text, so changing a constant's text makes entries
 * written under the old text unreachable.
 */
#pragma once
// Names of the stored settings, by section, spelled exactly as stored (typos included).

#include <QString>

namespace keys {

// Section "Main": written at every start, read by nobody.
inline const QString Main = QStringLiteral("Main");
// Every constant in this namespace holds its own name as its text, for example InstallationPath
// holds "InstallationPath"; only BookmarkName and BookmarkLocation build their text.
inline const QString InstallationPath = QStringLiteral("InstallationPath");
inline const QString EXEName = QStringLiteral("EXEName");
inline const QString ApplicationVersion = QStringLiteral("ApplicationVersion");
inline const QString ApplicationBuild = QStringLiteral("ApplicationBuild");
inline const QString BetaVersion = QStringLiteral("BetaVersion");
inline const QString CompileDate = QStringLiteral("CompileDate");

// Section "Settings": options and program-wide values.
inline const QString Settings = QStringLiteral("Settings");
// The key constants carry no section of their own. Which section a key is read or written under
// depends entirely on the code that uses it; grouping them here does not enforce it.
inline const QString AllowMultipleInstances = QStringLiteral("AllowMultipleInstances");
inline const QString AllowDockingWithMainWindows = QStringLiteral("AllowDockingWithMainWindows");
inline const QString DefaultSkipTime = QStringLiteral("DefaultSkipTime");
inline const QString PlaylistBookmarksCount = QStringLiteral("PlaylistBookmarksCount");
inline const QString VolumeLevel = QStringLiteral("VolumeLevel");
inline const QString BalanceLevel = QStringLiteral("BalanceLevel");
inline const QString ShowThePlaylistSearchBar = QStringLiteral("ShowThePlaylistSearchBar");
// The misspelling is the stored key. ShowTimeElasped_VideoWindow repeats it, so the two stay
// consistent only if both keep this spelling.
inline const QString ShowTimeElasped = QStringLiteral("ShowTimeElasped");
inline const QString ShowTimeRemaining = QStringLiteral("ShowTimeRemaining");
inline const QString PlaylistFontSize = QStringLiteral("PlaylistFontSize");
inline const QString UsePopUpMessages = QStringLiteral("UsePopUpMessages");
inline const QString RegisterFileAssociations = QStringLiteral("RegisterFileAssociations");
inline const QString StopAfterCurrentlyPlayingSong = QStringLiteral("StopAfterCurrentlyPlayingSong");
inline const QString ShowThePlaylistBar = QStringLiteral("ShowThePlaylistBar");
inline const QString ShowNormalPlaylist = QStringLiteral("ShowNormalPlaylist");
inline const QString RandomSongSelect = QStringLiteral("RandomSongSelect");
inline const QString MakeMainWindowAlwaysOnTop = QStringLiteral("MakeMainWindowAlwaysOnTop");
inline const QString RepeatSelectedSong = QStringLiteral("RepeatSelectedSong");
inline const QString RepeatAfterEnding = QStringLiteral("RepeatAfterEnding");
inline const QString SwitchPlaylistAfterFinishingCurrent = QStringLiteral("SwitchPlaylistAfterFinishingCurrent");
inline const QString LastPlayed = QStringLiteral("LastPlayed");
inline const QString LastPlaylistUsed = QStringLiteral("LastPlaylistUsed");
inline const QString OpenVibrasortSection = QStringLiteral("OpenVibrasortSection");
inline const QString OpenVideoPlayerSection = QStringLiteral("OpenVideoPlayerSection");
inline const QString OpenMediaLibrarySection = QStringLiteral("OpenMediaLibrarySection");
inline const QString ShowThePlaylistEditor = QStringLiteral("ShowThePlaylistEditor");
inline const QString AutoPlayOnStartUp = QStringLiteral("AutoPlayOnStartUp");
inline const QString CheckForUpdatesOnProgramLoad = QStringLiteral("CheckForUpdatesOnProgramLoad");
// The update server's address ("https://host"); empty turns the update check off.
inline const QString UpdateServer = QStringLiteral("UpdateServer");
inline const QString DefaultDialogPath = QStringLiteral("DefaultDialogPath");
// These are separate keys from VolumeLevel and BalanceLevel in the same section, so the video
// window's levels are stored apart from the main player's.
inline const QString VideoVolumeLevel = QStringLiteral("VideoVolumeLevel");
inline const QString VideoBalanceLevel = QStringLiteral("VideoBalanceLevel");
// The suffix is all that separates this key from LastPlaylistUsed in the same section, so the two
// texts must stay different.
inline const QString LastPlaylistUsed_VPW = QStringLiteral("LastPlaylistUsed_VPW");
inline const QString ShowTimeElasped_VideoWindow = QStringLiteral("ShowTimeElasped_VideoWindow");
inline const QString ShowTimeRemaining_VideoWindow = QStringLiteral("ShowTimeRemaining_VideoWindow");
inline const QString VideoWindowPlaylistFontSize = QStringLiteral("VideoWindowPlaylistFontSize");
inline const QString ShowMainPlayerSectionForVideoPlayer = QStringLiteral("ShowMainPlayerSectionForVideoPlayer");

// Section "WindowSettings": places and sizes in twips.
inline const QString WindowSettings = QStringLiteral("WindowSettings");
// Each window has one key per edge or dimension. The main window and the CD player window have
// only Left and Top keys here, so no size can be stored for them under this section.
inline const QString MainWindow_Left = QStringLiteral("MainWindow_Left");
inline const QString MainWindow_Top = QStringLiteral("MainWindow_Top");
inline const QString PlaylistWindow_Left = QStringLiteral("PlaylistWindow_Left");
inline const QString PlaylistWindow_Top = QStringLiteral("PlaylistWindow_Top");
inline const QString PlaylistWindow_Width = QStringLiteral("PlaylistWindow_Width");
inline const QString PlaylistWindow_Height = QStringLiteral("PlaylistWindow_Height");
inline const QString MediaLibraryWindow_Left = QStringLiteral("MediaLibraryWindow_Left");
inline const QString MediaLibraryWindow_Top = QStringLiteral("MediaLibraryWindow_Top");
inline const QString MediaLibraryWindow_Width = QStringLiteral("MediaLibraryWindow_Width");
inline const QString MediaLibraryWindow_Height = QStringLiteral("MediaLibraryWindow_Height");
inline const QString SongQueueWindow_Left = QStringLiteral("SongQueueWindow_Left");
inline const QString SongQueueWindow_Top = QStringLiteral("SongQueueWindow_Top");
inline const QString SongQueueWindow_Width = QStringLiteral("SongQueueWindow_Width");
inline const QString SongQueueWindow_Height = QStringLiteral("SongQueueWindow_Height");
inline const QString VibrasortWindow_Left = QStringLiteral("VibrasortWindow_Left");
inline const QString VibrasortWindow_Top = QStringLiteral("VibrasortWindow_Top");
inline const QString VibrasortWindow_Width = QStringLiteral("VibrasortWindow_Width");
inline const QString VibrasortWindow_Height = QStringLiteral("VibrasortWindow_Height");
inline const QString CDPlayerWindow_Left = QStringLiteral("CDPlayerWindow_Left");
inline const QString CDPlayerWindow_Top = QStringLiteral("CDPlayerWindow_Top");
inline const QString MassTagEditorWindow_Left = QStringLiteral("MassTagEditorWindow_Left");
inline const QString MassTagEditorWindow_Top = QStringLiteral("MassTagEditorWindow_Top");
inline const QString MassTagEditorWindow_Width = QStringLiteral("MassTagEditorWindow_Width");
inline const QString MassTagEditorWindow_Height = QStringLiteral("MassTagEditorWindow_Height");
inline const QString VideoPlayerWindow_Left = QStringLiteral("VideoPlayerWindow_Left");
inline const QString VideoPlayerWindow_Top = QStringLiteral("VideoPlayerWindow_Top");
// Height is declared before Width here, unlike the other windows. Declaration order has no effect
// on the keys or their stored values.
inline const QString VideoPlayerWindow_Height = QStringLiteral("VideoPlayerWindow_Height");
inline const QString VideoPlayerWindow_Width = QStringLiteral("VideoPlayerWindow_Width");
inline const QString MiniBrowserWindow_Left = QStringLiteral("MiniBrowserWindow_Left");
inline const QString MiniBrowserWindow_Top = QStringLiteral("MiniBrowserWindow_Top");
inline const QString MiniBrowserWindow_Width = QStringLiteral("MiniBrowserWindow_Width");
inline const QString MiniBrowserWindow_Height = QStringLiteral("MiniBrowserWindow_Height");

// Section "OrganiseMusic": the organise window's folder, drive and two check boxes.
inline const QString OrganiseMusic = QStringLiteral("OrganiseMusic");
// Key texts only need to be unique within a section. The same text under another section would be
// a separate stored entry.
inline const QString DefaultPath = QStringLiteral("DefaultPath");
// The lower-case "drive" is the stored spelling. Correcting it would name a different entry, and
// the value already saved would no longer be read.
inline const QString Defaultdrive = QStringLiteral("Defaultdrive");
inline const QString CreateANewPlaylistAfterMovingFiles = QStringLiteral("CreateANewPlaylistAfterMovingFiles");
inline const QString DeleteFilesFromPreviousLocation = QStringLiteral("DeleteFilesFromPreviousLocation");

// Section "CDDrives": what each drive letter of the CD player opens, keys "D" to "Z", each a
// drive (/dev/sr0) or a disc image (.cue).
inline const QString CDDrives = QStringLiteral("CDDrives");

// Section "PlaylistBookmarks": saved playlist n is "BookmarkName" n and "BookmarkLocation" n.
inline const QString PlaylistBookmarks = QStringLiteral("PlaylistBookmarks");
// The number is appended with no padding or separator, so n = 3 gives "BookmarkName3" and n = 12
// gives "BookmarkName12". A negative n keeps its minus sign.
inline QString BookmarkName(int n) { return QStringLiteral("BookmarkName") + QString::number(n); }
// Pairs with BookmarkName through the same n. For n = 12 the location key is "BookmarkLocation12",
// which sits next to "BookmarkName12" in the PlaylistBookmarks section.
inline QString BookmarkLocation(int n) { return QStringLiteral("BookmarkLocation") + QString::number(n); }

// Section "FileAssociations": the file types the association keeper keeps ("Mantain" as stored).
inline const QString FileAssociations = QStringLiteral("FileAssociations");
// MP3, MP2, MP1 and PLF are the only file types with a key in this section.
inline const QString MantainFileAssociationForMP3 = QStringLiteral("MantainFileAssociationForMP3");
inline const QString MantainFileAssociationForMP2 = QStringLiteral("MantainFileAssociationForMP2");
inline const QString MantainFileAssociationForMP1 = QStringLiteral("MantainFileAssociationForMP1");
inline const QString MantainFileAssociationForPLF = QStringLiteral("MantainFileAssociationForPLF");

}  // namespace keys
