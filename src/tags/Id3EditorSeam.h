#pragma once
// Where the windows open the song tag editor "FrmID3Editor". The opener hands over its own form
// name (TheWindowToCheck), the row it edits (SongIndex) and the song's path; the editor fills its
// boxes from the song's tag, shows itself modally and, after a save, calls the opener's
// Update_Selected_Song with that row, finding the opener by name so that a window closed
// meanwhile is left alone, and only while that row still holds the song. A window that needs
// more than that (its own labels refreshed, columns of its own) opens the editor through
// tags::Edit_Song_Tag with its own call backs.

#include <QString>
#include <functional>

class QWidget;

namespace id3_editor {

struct Request {
    QString theWindowToCheck;  // "FrmMainWindow", "FrmMediaLibrary" or "FrmVibrasort"
    int songIndex = -1;
    QString path;
};

// Shows the editor modally for the request; returns when it has closed.
void showModal(QWidget* owner, const Request& request);

// Tests put a stand-in in place of the editor; an empty function puts the editor back.
using Editor = std::function<void(QWidget* owner, const Request& request)>;
void setEditor(Editor editor);

}  // namespace id3_editor
