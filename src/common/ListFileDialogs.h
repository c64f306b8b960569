#pragma once
// The file side of the list windows' Add Files, Add Playlist, Open Playlist and Save Playlist As
// commands: the dialogs with their filters and starting folder, reading a playlist file whole
// before any list changes, and writing one with its failure said. Each window passes its own
// titles and filters; the rows themselves change through the list operations.

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace listFileDialogs {

// Filters as the windows name them: label and pattern pairs, each followed by "|", patterns
// separated by ";".
inline const QString AudioFilter = QStringLiteral(
    "MP3 File (*.mp3)|*.mp3|MP2 File (*.mp2)|*.mp2|MP1 File (*.mp1)|*.mp1|MIDI Files (*.mid *.rmi *.midi)|"
    "*.mid;*.rmi;*.midi|Windows Audio Files (*.wav *.snd *.au *.aif *.aifc *.aiff *.wma)|"
    "*.wav;*.snd;*.au;*.aif;*.aifc;*.aiff;*.wma|Other Media Files (*.*)|*.*|");
inline const QString PlaylistFilter = QStringLiteral("Tonequill Playlist File (*.plf)|*.plf|All Files (*.*)|*.*|");

// The same filter in the file dialog's form, "Label (pattern pattern);;...". "*.*" means every
// file, so it becomes "*"; a label's own bracketed pattern list is replaced by the patterns that
// apply, and a label without one gets them appended.
QString toQtFilter(const QString& filter);

// The open dialog for songs, several files at once, starting in "DefaultDialogPath" when set.
// The chosen files' full paths in the dialog's order; empty when cancelled.
QStringList chooseSongFiles(QWidget* parent, const QString& title, const QString& filter);
// Remembers the folder of a file just taken from the song dialog as "DefaultDialogPath".
void rememberDialogFolder(const QString& chosenFile);

// Add Playlist and Open Playlist: the open dialog for one playlist file (it need not exist),
// starting in "DefaultDialogPath" when set and the window uses it, then the whole file read.
// Nothing when the dialog was cancelled, or when the file is missing or cannot be read (then
// "Playlist Error" says which), so the caller changes its lists only with entries in hand.
std::optional<QStringList> openPlaylistFile(QWidget* parent, const QString& title, bool useDialogFolder = true);

// Writes the entries to the file (the old file stays whole when that fails). A failure is said
// under the given title; false then.
bool writePlaylistFile(QWidget* parent, const QString& path, const QStringList& entries, const QString& errorTitle);

// Save Playlist As once the window found rows to save: the save dialog (no starting folder, no
// added extension, a question before an existing file is replaced), the write, and the offer to
// keep the written file as a saved playlist. A cancelled dialog or a failed write ends it with no
// offer.
void savePlaylistAs(QWidget* parent, const QStringList& entries);

}  // namespace listFileDialogs
