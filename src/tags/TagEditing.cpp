/*
 * Holds what the tag dialogs share: the checks that refuse a song, the modal showing of a dialog,
 * and the building of the song tag editor for any opener. The modal runner is a function-local
 * static; tests may fill it, and while it is empty Show_Form_Modal runs the dialog.
 */
#include "tags/TagEditing.h"

#include "app/WindowRegistry.h"
#include "common/ListOperations.h"
#include "common/clsMP3Info.h"
#include "common/modCodingPlatform.h"
#include "playlists/DisplayLine.h"
#include "runtime/ListBox.h"
#include "shell/FrmMainWindow.h"
#include "tags/FrmID3Editor.h"

#include <QDialog>
#include <QLineEdit>

namespace tags {

namespace {

std::function<void(QDialog&)>& modalRunner()
{
    static std::function<void(QDialog&)> runner;
    return runner;
}

}  // namespace

bool Song_In_Use(const QString& path)
{
    return listops::isLoadedInAPlayer(path);
}

bool Refuse_Uneditable_Song(const QString& path, QWidget* parent)
{
    // The in-use check comes first, so a playing file of the wrong type gets "Playlist Error".
    if (Song_In_Use(path)) {
        listops::showRefusal({InUseText, listops::notPerformed, PlaylistErrorTitle}, parent);
        return true;
    }
    if (!playlists::hasMpegExtension(path)) {
        listops::showRefusal({WrongTypeText, listops::notPerformed, FileTypeErrorTitle}, parent);
        return true;
    }
    return false;
}

void Show_Tag_Dialog(QDialog& dialog)
{
    if (modalRunner())
        modalRunner()(dialog);
    else
        modCodingPlatform::Show_Form_Modal(dialog);
}

void setModalRunner(std::function<void(QDialog&)> runner)
{
    modalRunner() = std::move(runner);
}

void Edit_Song_Tag(const QString& path, const EditorOpener& opener, QWidget* parent)
{
    // The editor lives on the stack. Show_Tag_Dialog blocks until it closes, so the opener's
    // callbacks can only run while it exists.
    FrmID3Editor editor(parent);
    editor.Text7->setText(path);
    editor.TheWindowToCheck = opener.window;
    editor.SongIndex = opener.songIndex;
    editor.setOpener(opener);
    // The path box, window name, row and opener are all set before the editor fills itself and is
    // shown.
    editor.Fill_From_File();
    Show_Tag_Dialog(editor);
}

bool Row_Holds(const rt::ListBox* list, int row, const QString& path)
{
    // Bounds are checked before List(row) is read. For example, row 5 in a 3-row list gives false
    // without reading.
    return list && row >= 0 && row < list->ListCount() && list->List(row) == path;
}

}  // namespace tags
