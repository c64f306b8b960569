#pragma once
// What the tag editors and the rename dialog share with the windows that open them: the in-use
// rule, the refusals of a song that cannot be edited, the modal showing of their dialogs, and the
// entry point through which any window opens the song tag editor.

#include "common/ListOperations.h"

#include <QPointer>
#include <QString>
#include <functional>

class QDialog;
class QWidget;

namespace rt {
class ListBox;
}

namespace tags {

inline const QString InUseText = QStringLiteral(
    "It has been detected that the song you are trying to edit is currently being played or being access somewhere else.");
inline const QString WrongTypeText =
    QStringLiteral("It has been detected that the file you want to edit is not a valid file type.");
inline const QString& PlaylistErrorTitle = listops::texts::PlaylistError;
inline const QString FileTypeErrorTitle = QStringLiteral("File Type Error");

// A song is in use when its path, compared whole and ignoring case, is the file loaded in the
// main window's player or in the video window's (a closed video window has none loaded).
bool Song_In_Use(const QString& path);

// The checks every command that opens the song tag editor makes on the chosen song, in order:
// in use ("Playlist Error"), then not MP3, MP2 or MP1 ("File Type Error"). True when refused;
// the message has been shown.
bool Refuse_Uneditable_Song(const QString& path, QWidget* parent);

// Shows one of the tag dialogs modally (with the top-layer handling of Show_Form_Modal) and
// returns when it has closed. Tests replace the modal loop: the runner is called with the dialog
// instead; an empty runner restores the loop.
void Show_Tag_Dialog(QDialog& dialog);
void setModalRunner(std::function<void(QDialog&)> runner);

// What the song tag editor hands back after it wrote a tag: the texts of its boxes as they
// stand (not cut to the field widths).
struct SavedSong {
    QString path;
    QString artist;
    QString title;
    QString album;
    int songIndex = -1;
};

// The window that opens the song tag editor.
struct EditorOpener {
    // "FrmMainWindow", "FrmMediaLibrary" or "FrmVibrasort"; any other text gets no call back.
    QString window;
    // The song's row in the opener's list.
    int songIndex = -1;
    // The opener's list of paths. The row is updated only while it still holds the edited path
    // (the list may have been replaced while the dialog was open).
    QPointer<rt::ListBox> paths;
    // Refreshes the opener's tag labels after every save; may be empty.
    std::function<void()> refreshLabels;
    // Puts the new texts into row songIndex of the opener's lists.
    std::function<void(const SavedSong&)> updateRow;
};

// Opens the song tag editor on the song at path, filled from its tag, for the opener, and
// returns when the editor (and a rename dialog opened from it) has closed. The opener makes its
// own refusals first (Refuse_Uneditable_Song for the song itself).
void Edit_Song_Tag(const QString& path, const EditorOpener& opener, QWidget* parent = nullptr);

// Whether row `row` of the list still holds `path` (exactly, as the file system compares).
bool Row_Holds(const rt::ListBox* list, int row, const QString& path);

}  // namespace tags
