#pragma once
// What the playlist tools share: the walk over the playing playlist (and over another window's
// song list), the busy state of the measuring dialogs, the sums of play times, the tag match,
// and the tools' message texts.

#include "common/ListOperations.h"
#include "common/TagWalk.h"
#include "playback/PlaybackWindows.h"
#include "playlists/DisplayLine.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class FrmMainWindow;
class FrmPlaylist;
class QDialog;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace rt {
class ListBox;
}

namespace tools {

// --- the windows the tools work on ---
FrmMainWindow* mainWindow();
FrmPlaylist* playlistWindow();
// The tag of the playing playlist's selected song, from the tag cache (read now when it is not
// kept or the file changed): the labels may still show the file name while a look is under way.
playlists::SongLabels selectedSongLabels();

// --- walking the playing playlist ---

// Where the selection goes back to the loaded song (row CurrentSongIndex, or the last row when
// that row does not exist) once every entry is visited: after the labels are shown again and the
// lists follow each other again, or before (the path list moved alone, then the display list).
enum class Reselect { AfterLabels, BeforeLabels };

using EntryWork = std::function<void(int row, const QString& path)>;
// Work on all the paths a walk visits, before the first entry is visited.
using RowsWork = std::function<void(const QStringList& rows)>;

// Visits every entry of the playing playlist in order, with the main window's tag labels hidden
// and the two lists apart, then puts the selection back on the loaded song. No events run.
// The playlist must have entries. The paths are read in one go and the rows in between are never
// selected (so nothing follows them); the lists end as a row-by-row walk would leave them.
void walkPlaylistPaths(FrmMainWindow& main, FrmPlaylist& playlist, const EntryWork& work,
                       Reselect reselect = Reselect::AfterLabels, const RowsWork& first = {});

// The same pattern over another window's list of paths: the work for every row, then the list
// left on its last row as a walk from no selection leaves it (its owner's selection handling
// runs for that row). followRows, when given, is switched off around the walk and on after it.
void walkSongList(rt::ListBox& list, const EntryWork& work, const std::function<void(bool)>& followRows = {},
                  const RowsWork& first = {});

// Another window's list of song paths a tool walks: the list, and the switch that keeps the
// owner's other lists following its selection (empty when the owner has none to switch).
struct SongList {
    QPointer<rt::ListBox> paths;
    std::function<void(bool)> followRows;
};

// --- play times ---
// Seconds of song files in their order (0 for one that cannot be measured), kept in the shared
// tag cache with each file's tag; a long list is measured by worker threads. Tests may put their
// own source in.
using DurationSource = std::function<double(const QString& path)>;
std::vector<double> songSeconds(const QStringList& paths);
void setDurationSource(DurationSource source);

// The two sums of whole seconds, each rounding halves to even, with no upper limit. A duration
// that is no number or below zero adds 0.
// The HTML export rounds the running sum after each song (1 s + 2.5 s gives 4 s) ...
qint64 addToRoundedSum(qint64 total, double seconds);
// ... the total play time dialog rounds each song by itself (1 s + 2.5 s gives 3 s).
qint64 addRoundedSong(qint64 total, double seconds);
// Format_Play_Time of a sum, held within what it takes.
QString formatTotal(qint64 seconds);

// --- matching typed text ---
// A tag field against a typed text: both lower-cased, compared whole, nothing trimmed.
bool tagMatches(const QString& field, const QString& typed);

// --- the busy state of the measuring dialogs ---
// While it lives: the action and close buttons disabled, the action button no longer the default,
// the status "A C T I V E", the text box (if any) disabled on the button-face colour, the wait
// pointer. Its end restores all of it, whichever way the work returns.
class BusyState {
public:
    BusyState(QPushButton& action, QPushButton& close, QLabel& status, QLineEdit* text = nullptr);
    ~BusyState();
    BusyState(const BusyState&) = delete;
    BusyState& operator=(const BusyState&) = delete;

private:
    QPointer<QPushButton> action_;
    QPointer<QPushButton> close_;
    QPointer<QLabel> status_;
    QPointer<QLineEdit> text_;
};

inline const QString Active = QStringLiteral("A C T I V E");
inline const QString Inactive = QStringLiteral("I N A C T I V E");

// --- the dialogs' controls ---
// The tools' dialog frame: object name, caption, fixed border without control box, Verdana
// 8.25, a fixed client size in twips.
void setUpDialog(QDialog& dialog, const QString& name, const QString& caption, double width, double height);
// The row of buttons at the foot: "< &Back" (never enabled), the action button (the default)
// and "&Close" (closes the dialog), at the given lefts and top, 1095 twips wide.
struct DialogButtons {
    QPushButton* Command3;
    QPushButton* Command2;
    QPushButton* Command1;
};
DialogButtons dialogButtons(QDialog& dialog, const QString& action, double backLeft, double actionLeft,
                            double closeLeft, double top);
// The text box "Text1", 315 twips high, light orange while it has the focus.
QLineEdit* dialogTextBox(QWidget* parent, double left, double top, double width);
// Esc closes a dialog only while its action button is enabled: true when the key was held back.
bool holdEscapeWhileBusy(QKeyEvent& event, const QPushButton& action);
// A label kept hidden, holding plain text for the dialog's own use.
QLabel* hiddenLabel(QWidget* parent, const QString& name);
// A list box at a place in twips.
rt::ListBox* dialogList(QWidget* parent, const QString& name, double left, double top, double width, double height);
// A plain-text label at a place in twips, sized to its text, bold or not whatever its parent is.
QLabel* dialogLabel(QWidget* parent, const QString& name, const QString& text, double left, double top,
                    bool bold = false);
// A frame with a bold caption at a place in twips.
QGroupBox* dialogFrame(QWidget* parent, const QString& caption, double left, double top, double width,
                       double height);

// --- the tools' messages ---
namespace msg {
inline const QString& NotPerformed = listops::notPerformed;
inline const QString& SelectFirst = playback::SelectFirst;
inline const QString& EmptyList = playback::EmptyList;
inline const QString& NoSelection = playback::NoSelection;
inline const QString NoArtistName = QStringLiteral("It has been detected that you have not entered an artist name.");
inline const QString NoSearchItem = QStringLiteral("It has been detected that you have not entered a search item.");
inline const QString NoPlaylistName =
    QStringLiteral("You have not entered a name to give this playlist when viewed.");
inline const QString EnterPlaylistName = QStringLiteral("Please enter a playlist name before continuing.");
inline const QString NoArtistInfo =
    QStringLiteral("There are currently no information available in the Artist section.");
inline const QString NoAlbumInfo = QStringLiteral("There are currently no information available in the Album section.");
inline const QString NoYearInfo = QStringLiteral("There are currently no information available in the Year section.");
inline const QString InUse = QStringLiteral(
    "It has been detected that the song you are trying to delete is currently being played or being access somewhere "
    "else.");
inline const QString NotDeleted =
    QStringLiteral("It has been detected that the file could not be deleted from your computer.");
inline const QString PageNotWritten = QStringLiteral("The HTML playlist could not be written to the file:");
inline const QString ChooseAnotherFile = QStringLiteral("Please choose another file before continuing.");
inline const QString ViewQuestion = QStringLiteral(
    "Now that the HTML playlist has been created, you can easily view the playlist in your default browser.");
inline const QString WouldYouView = QStringLiteral("Would you like to view the playlist?");

inline const QString& PlaylistError = playback::PlaylistError;
inline const QString PlaylistSelectionError = QStringLiteral("Playlist Selection Error");
inline const QString CreatingHtmlError = QStringLiteral("Creating HTML Playlist Error");
inline const QString SearchError = QStringLiteral("Search Error");
inline const QString FindError = QStringLiteral("Find Error");
inline const QString CropError = QStringLiteral("Crop Error");
inline const QString ArtistInfoError = QStringLiteral("Finding Entended Artist Information Error");
inline const QString& DeleteError = listops::texts::DeleteError;
inline const QString ViewHtmlConfirmation = QStringLiteral("View HTML Playlist Confirmation");
}  // namespace msg

// Shows a refusal (exclamation icon, OK).
using playback::exclaim;
// The main window's tool commands: the playlist window when the playing playlist has songs,
// otherwise null after the "Playlist Error" refusal.
FrmPlaylist* playlistWithSongs(QWidget* parent);
// The main window's Find commands: true when the playing playlist has a selected entry,
// otherwise false after the "Playlist Error" refusal.
bool playlistEntrySelected(QWidget* parent);

}  // namespace tools

namespace tools {
// The ID3v1 fields of a song file as clsMP3Info gives them (empty for a path it does not read).
using SongTag = tagwalk::SongTag;
inline SongTag readSongTag(const QString& path)
{
    return path.isEmpty() ? SongTag{} : tagwalk::readTag(path);
}
}  // namespace tools
