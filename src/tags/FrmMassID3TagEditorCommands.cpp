// The mass tag editor's commands: Start Editing, the file commands, the list commands, the Help
// menu, and Send To from the playing playlist's pop-up menu.

#include "tags/FrmMassID3TagEditor.h"

#include "app/WindowRegistry.h"
#include "common/ListFileDialogs.h"
#include "common/ListOperations.h"
#include "common/modBrowseFolder.h"
#include "common/modCodingPlatform.h"
#include "playback/PlaybackWindows.h"
#include "playlists/DisplayLine.h"
#include "runtime/ListBox.h"
#include "runtime/PictureButton.h"
#include "shell/HelpCommands.h"
#include "tags/FrmSelectPlaylist.h"
#include "tags/MassTagWriting.h"
#include "tags/TagEditing.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// Each description is followed by its pattern, and every pair is separated by a bar, including a
// trailing one. Only the three MPEG kinds are offered, and Add Files still checks each chosen
// path's extension afterwards.
const QString SongFilter =
    QStringLiteral("MP3 File (*.mp3)|*.mp3|MP2 File (*.mp2)|*.mp2|MP1 File (*.mp1)|*.mp1|");
const QString& RemovalErrorTitle = listops::texts::RemovalError;
// One refusal shared by Save Playlist As, Clear Just The Playlist and Send To. Start Editing
// builds its own, with a "Music List Error" title.
const listops::Message EmptyPlaylist{playback::EmptyList, playback::NotPerformed, playback::PlaylistError};

}  // namespace

// Each named menu item gets its member handler through the table. The Start Editing picture clicks
// that menu item, so the button and the menu run the same command, while Cancel and Close both
// just close the window.
void FrmMassID3TagEditor::bindCommands()
{
    using Handler = void (FrmMassID3TagEditor::*)();
    const std::pair<const char*, Handler> commands[] = {
        {"mnuStartEditing", &FrmMassID3TagEditor::mnuStartEditingClick},
        {"mnuAddMusicFiles", &FrmMassID3TagEditor::mnuAddMusicFilesClick},
        {"mnuAddPlaylist", &FrmMassID3TagEditor::mnuAddPlaylistClick},
        {"mnuAddDirectoryofMusic", &FrmMassID3TagEditor::mnuAddDirectoryofMusicClick},
        {"mnuOpenPlaylist", &FrmMassID3TagEditor::mnuOpenPlaylistClick},
        {"mnuSavePlaylistAs", &FrmMassID3TagEditor::mnuSavePlaylistAsClick},
        {"mnuLoadPlaylist", &FrmMassID3TagEditor::mnuLoadPlaylistClick},
        {"mnuRemoveSelected", &FrmMassID3TagEditor::mnuRemoveSelectedClick},
        {"mnuClearJustThePlaylist", &FrmMassID3TagEditor::mnuClearJustThePlaylistClick},
        {"mnuResetTheMassEditor", &FrmMassID3TagEditor::mnuResetTheMassEditorClick},
    };
    for (const auto& [name, handler] : commands)
        mnu(QString::fromLatin1(name)).onClick([this, handler = handler] { (this->*handler)(); });
    help_commands::Bind(*menus_, *this);
    mnu(QStringLiteral("mnuClose")).onClick([this] { close(); });

    connect(Image3, &rt::PictureButton::Click, this, [this] { mnu(QStringLiteral("mnuStartEditing")).click(); });
    connect(Image2, &rt::PictureButton::Click, this, [this] { close(); });
}

// Collects the five values once, then writes them into every listed file that qualifies.
// Afterwards the status lines are rebuilt, so they show the tags as written.
void FrmMassID3TagEditor::mnuStartEditingClick()
{
    if (List2->ListCount() == 0) {
        listops::showRefusal({playback::EmptyList, playback::NotPerformed, QStringLiteral("Music List Error")}, this);
        return;
    }
    tags::MassTagValues values;
    values.artist = Text1->text();
    values.album = Text5->text();
    // Only the first four characters of the year are kept: "12345" is written as "1234".
    values.year = Text2->text().left(4);
    values.comment = Text4->text();
    // With the box ticked, and with no genre chosen, every file keeps its own genre byte.
    values.genre = Check1->isChecked() ? -1 : List1->ListIndex();

    // Syncing goes off before the selection is cleared, so List3 does not follow List2 to row -1.
    // The tag labels stay hidden while files are rewritten, and both are restored before the
    // rescan.
    SetIndexForList = false;
    List2->setListIndex(-1);
    setLabelsVisible(false);
    // A copy of the paths is iterated, so the loop does not depend on List2 while the tags are
    // written.
    const QStringList paths = List2->items();
    for (const QString& path : paths) {
        // Songs a player holds and files of other kinds are passed over without a word.
        if (tags::Song_In_Use(path) || !playlists::hasMpegExtension(path))
            continue;
        tags::Write_Mass_Tag(path, values);
    }
    setLabelsVisible(true);
    SetIndexForList = true;
    // ScanPlaylist leaves the last file selected, and DisplayMP3Information then shows that file's
    // new tag.
    ScanPlaylist();
    DisplayMP3Information();
}

void FrmMassID3TagEditor::mnuAddMusicFilesClick()
{
    // A chosen path is kept only with an MPEG extension and when isAddableEntry accepts it. Its
    // plain status line is built here, so paths and lines are appended in step and stay on the
    // same row.
    const QStringList chosen = listFileDialogs::chooseSongFiles(this, QStringLiteral("Add File(s) To Playlist..."), SongFilter);
    QStringList paths;
    QStringList lines;
    for (const QString& path : chosen) {
        if (!playlists::hasMpegExtension(path) || !listops::isAddableEntry(path))
            continue;
        paths << path;
        lines << playlists::plainDisplayLineOfFile(path);
    }
    // When nothing passes, the lists, the selection and the remembered dialog folder are all left
    // untouched.
    if (paths.isEmpty())
        return;
    // The status list keeps its row; the last file added is selected and its tag shown.
    SetIndexForList = false;
    List2->addItems(paths);
    List3->addItems(lines);
    List2->setListIndex(List2->ListCount() - 1);
    // The folder of the last added file is remembered for the next file dialog.
    listFileDialogs::rememberDialogFolder(paths.last());
    SetIndexForList = true;
}

void FrmMassID3TagEditor::mnuAddPlaylistClick()
{
    const std::optional<QStringList> entries = listFileDialogs::openPlaylistFile(this, QStringLiteral("Add Playlist..."));
    if (!entries)
        return;
    // Only the paths are appended here; ScanPlaylist then rebuilds every List3 line so the two
    // lists match again.
    listops::appendRows(*List2, *entries);
    ScanPlaylist();
}

void FrmMassID3TagEditor::mnuAddDirectoryofMusicClick()
{
    const QString folder = modBrowseFolder::Browse_For_Folder(this);
    // A cancelled picker changes nothing.
    if (folder.isEmpty())
        return;
    // A folder with no song files appends nothing, but the list is still rescanned.
    listops::appendRows(*List2, modCodingPlatform::Folder_Song_Files(folder));
    ScanPlaylist();
}

void FrmMassID3TagEditor::mnuOpenPlaylistClick()
{
    // The list is replaced only by a file that was read whole.
    const std::optional<QStringList> entries = listFileDialogs::openPlaylistFile(this, QStringLiteral("Open Playlist..."));
    if (!entries)
        return;
    // Both parallel lists are cleared before appending, so old status lines cannot sit beside new
    // paths.
    listops::clearAll(listops::ParallelLists(*List2, {List3}));
    listops::appendRows(*List2, *entries);
    ScanPlaylist();
}

void FrmMassID3TagEditor::mnuSavePlaylistAsClick()
{
    if (List2->ListCount() == 0) {
        listops::showRefusal(EmptyPlaylist, this);
        return;
    }
    listFileDialogs::savePlaylistAs(this, List2->items());
}

void FrmMassID3TagEditor::mnuLoadPlaylistClick()
{
    // The picker is given this window and lives on the stack for as long as Show_Tag_Dialog runs.
    FrmSelectPlaylist picker(*this, this);
    tags::Show_Tag_Dialog(picker);
}

void FrmMassID3TagEditor::mnuRemoveSelectedClick()
{
    // An empty list and a missing selection each get their own refusal under the same title;
    // removeSelected drops the row from List2 and List3 together.
    const listops::Refusals refusals{
        {playback::EmptyList, playback::NotPerformed, RemovalErrorTitle},
        {playback::NoSelection, playback::NotPerformed, RemovalErrorTitle},
    };
    listops::removeSelected(listops::ParallelLists(*List2, {List3}), refusals, {}, this);
}

void FrmMassID3TagEditor::mnuClearJustThePlaylistClick()
{
    if (List2->ListCount() == 0) {
        listops::showRefusal(EmptyPlaylist, this);
        return;
    }
    listops::clearAll(listops::ParallelLists(*List2, {List3}));
}

// Unlike Clear Just The Playlist, this works on an empty list without a refusal. It also blanks
// the tag labels, the four value boxes and the genre choice, but leaves Check1 as it was.
void FrmMassID3TagEditor::mnuResetTheMassEditorClick()
{
    listops::clearAll(listops::ParallelLists(*List2, {List3}));
    clearLabels();
    for (QLineEdit* box : {Text1, Text2, Text4, Text5})
        box->clear();
    List1->setListIndex(-1);
}

// Unlike Add Files, no extension is checked here. Start Editing later passes over a non-MPEG path
// without writing to it.
void FrmMassID3TagEditor::Add_Sent_Song(const QString& path)
{
    if (!listops::isAddableEntry(path))
        return;
    List2->AddItem(path);
    ScanPlaylist();
    DisplayMP3Information();
}

namespace tags {

// Needs both the main window and the playing playlist. The selected path is copied, refused if it
// cannot be edited, then handed to the editor, which is opened first when needed.
void Send_To_Mass_Tag_Editor()
{
    auto* main = app::windows().get<FrmMainWindow>(QStringLiteral("FrmMainWindow"));
    FrmPlaylist* playlist = playback::playlistWindow();
    if (!main || !playlist)
        return;
    const listops::Refusals refusals{
        EmptyPlaylist,
        {playback::NoSelection, playback::SelectFirst, playback::PlaylistError},
    };
    const std::optional<QString> path =
        listops::copySelected(listops::ParallelLists(*playlist->lstFilenames), refusals, main);
    if (!path || Refuse_Uneditable_Song(*path, main))
        return;

    rt::MenuItem& item = main->mnu(QStringLiteral("mnuOpenTheMassTagEditor"));
    auto* editor = app::windows().get<FrmMassID3TagEditor>(QStringLiteral("FrmMassID3TagEditor"));
    // The editor is opened either when the toggle is off or when no window is registered. If
    // opening fails, nothing is added and the check mark stays as it was.
    if (!item.Checked() || !editor) {
        editor = qobject_cast<FrmMassID3TagEditor*>(Open_Mass_Tag_Editor());
        if (!editor)
            return;
        // The tool button is left as it was.
        item.setChecked(true);
    }
    editor->Add_Sent_Song(*path);
}

}  // namespace tags
