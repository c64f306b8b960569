/*
 * Routes each request to open the song tag editor. Requests go to the function installed by
 * setEditor, or, when none is installed, to tags::Edit_Song_Tag built from the request. The
 * installed function is a function-local static, so it exists on first use.
 */
#include "tags/Id3EditorSeam.h"

#include "app/WindowRegistry.h"
#include "moods/FrmVibrasort.h"
#include "runtime/ListBox.h"
#include "tags/TagEditing.h"

namespace id3_editor {

namespace {

Editor& installed()
{
    static Editor editor;
    return editor;
}

FrmVibrasort* moodWindow()
{
    return app::windows().get<FrmVibrasort>(QStringLiteral("FrmVibrasort"));
}

void showEditor(QWidget* owner, const Request& request)
{
    tags::EditorOpener opener;
    opener.window = request.theWindowToCheck;
    opener.songIndex = request.songIndex;
    // Only the mood window gets its path list and a row callback. Other openers get just the
    // window name and row.
    if (request.theWindowToCheck == u"FrmVibrasort") {
        if (FrmVibrasort* moods = moodWindow())
            opener.paths = moods->visiblePair().paths;
        // The mood window refreshes its own labels with the row.
        opener.updateRow = [](const tags::SavedSong& song) {
            // The mood window is looked up again at save time, so one closed while the editor is
            // open is skipped.
            if (FrmVibrasort* moods = moodWindow())
                moods->Update_Selected_Song(song.artist + QStringLiteral(" - ") + song.title, song.songIndex);
        };
    }
    tags::Edit_Song_Tag(request.path, opener, owner);
}

}  // namespace

void showModal(QWidget* owner, const Request& request)
{
    // A non-empty installed function replaces the real editor entirely; the default empty one
    // falls through to showEditor.
    if (const Editor editor = installed())
        editor(owner, request);
    else
        showEditor(owner, request);
}

void setEditor(Editor editor)
{
    installed() = std::move(editor);
}

}  // namespace id3_editor
