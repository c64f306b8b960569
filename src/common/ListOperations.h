#pragma once
// The operations every list window shares over its parallel lists: a path list and the lists
// that show something for each path on the same row (display texts, columns). Each window passes
// its own rules: its messages, which row follows the loaded song, whether a file is there. The
// window's handler keeps its own frame (labels, rescans) around them.

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

namespace rt {
class ListBox;
}

namespace listops {

// The path list first, then the lists kept on its rows. A parallel list whose row count differs
// from the path list's is skipped by the row-wise steps (they fail there and are left out).
class ParallelLists {
public:
    explicit ParallelLists(rt::ListBox& paths, std::initializer_list<rt::ListBox*> parallel = {});

    rt::ListBox& paths() const { return *paths_; }
    const std::vector<rt::ListBox*>& parallel() const { return parallel_; }
    int count() const;
    int selected() const;

private:
    rt::ListBox* paths_;
    std::vector<rt::ListBox*> parallel_;
};

// A refusal: first sentence, advice, title; shown with the exclamation icon and OK.
struct Message {
    QString problem;
    QString advice;
    QString title;
};
void showRefusal(const Message& message, QWidget* parent = nullptr);

// The advice sentence of most refusals.
inline const QString notPerformed = QStringLiteral("This function will not be proformed.");

// Titles and sentences the list windows' messages share.
namespace texts {
inline const QString PlaylistError = QStringLiteral("Playlist Error");
inline const QString ModificationError = QStringLiteral("Playlist Modification Error");
inline const QString RemovalError = QStringLiteral("Playlist Item Removal Error");
inline const QString DeleteError = QStringLiteral("Physically Delete File Error");
inline const QString NoMusicFiles = QStringLiteral("There are currently no music files available in the list.");
inline const QString NoSelection = QStringLiteral("It has been detected that you have not selected a music filename.");
inline const QString SelectFirst = QStringLiteral("Please select a music filename before continuing.");
inline const QString PrintError = QStringLiteral("Printing Error");
inline const QString NoPrinter = QStringLiteral("It has been detected that there is no printer available.");
}  // namespace texts

// The refusals of a command that needs rows and, for some, a selected row.
struct Refusals {
    Message empty;
    Message noSelection;
};

// --- appending ---
// An entry holding a line break would become two entries once the list is written to a file,
// and one longer than any path would be no entry when read back, so such entries are never
// added.
bool isAddableEntry(const QString& entry);
// Appends the entries in one go, leaving out those that cannot be added; the number appended.
int appendRows(rt::ListBox& list, const QStringList& entries);
// Appends one row to every list of the pair (the path and, on the parallel lists, the text);
// false, changing nothing, when the path or the text cannot be added.
bool appendRow(const ParallelLists& lists, const QString& path, const QString& text);

// --- moving ---
enum class Direction { Up, Down };
// How the loaded song's row follows a move or a removal. `row` points at the window's index of
// the loaded song (null when the window keeps none).
struct LoadedRow {
    int* row = nullptr;
    // On a move, also follow the loaded song when it is the neighbour that trades places.
    bool followNeighbour = true;
};
// Trades the selected row with its neighbour in every list and keeps it selected. Refused
// (with a message) on an empty list or with no selection; at the first (Up) or last (Down) row
// nothing happens. True when the rows moved.
bool moveSelected(const ParallelLists& lists, Direction direction, const Refusals& refusals,
                  LoadedRow loaded = {}, QWidget* parent = nullptr);

// --- removing ---
// Removes the selected row from every list, then selects the row that followed it, or the new
// last row when the last was removed (none when the lists became empty). A loaded row after the
// removed one moves up by one. True when a row was removed.
bool removeSelected(const ParallelLists& lists, const Refusals& refusals, LoadedRow loaded = {},
                    QWidget* parent = nullptr);

// --- deleting song files ---
// Whether the main window's player or the video window's player (its child control named
// "App_Player1", while that window is open) has the file loaded: the same path ignoring case, or
// the same file once links and relative parts are resolved.
bool isLoadedInAPlayer(const QString& path);
// The texts of Physically Delete Selected File in a window.
struct DeleteTexts {
    Refusals refusals;
    Message inUse;       // the selected song is loaded in a player
    QString question;    // title of the Yes/No question
    Message notDeleted;  // the file system refused to delete the file
};
// Refused with a message on an empty list, with no selection, or for a song loaded in a player;
// then asks, naming the path. On Yes the file is deleted and its row goes as with
// removeSelected. A file that could not be deleted keeps its row and the user is told; a file
// already gone loses its row silently. True when the row went.
bool deleteSelectedFile(const ParallelLists& lists, const DeleteTexts& texts, LoadedRow loaded = {},
                        QWidget* parent = nullptr);

// Whether the file of a path is there.
using FileCheck = std::function<bool(const QString& path)>;
// The bulk removals below work on whole lists at once; the rows left keep their order and no
// row is selected afterwards. With a loaded row given, it follows the loaded song's entry: to
// its new row when it stays, to the first row of the same path when it was a repeat, and to
// the entry that followed it when it went.
// Keeps the rows whose file is there (the check defaults to the program's file rule). The
// number removed.
int removeDeadRows(const ParallelLists& lists, const FileCheck& exists = {}, LoadedRow loaded = {});
// Keeps the first row of every path and removes later rows with the same path, found with a
// hash set of the paths met. Paths are compared as the file system compares them, letter case
// counting: two paths that differ only in case name two files. The number removed.
int removeDuplicateRows(const ParallelLists& lists, LoadedRow loaded = {});

// --- order ---
// The random source of Shuffle: the next value in [0, 1). Defaults to the program's generator.
using RandomSource = std::function<double()>;
// For each row i in turn, takes the entry at row i out and inserts it again at row
// Int(R x (n - 1)), n the row count taken at the start, drawing one R per row; so an entry taken
// out never goes back to the last row. The result: for each new row, the old row now there.
std::vector<int> shuffleOrder(int n, const RandomSource& random = {});
// Shuffles the path list in place, in one go; the window rebuilds its other lists. With a
// loaded row given, it follows the loaded song's entry to its new row. No row selected afterwards.
void shufflePaths(rt::ListBox& paths, const RandomSource& random = {}, LoadedRow loaded = {});

// --- drag to reorder ---
// One step of a drag: the entry taken from row `from` (its text in the path list and in each
// parallel list, in that order: `dragged`) reaches row `to` of `list`, one of the lists. It
// trades places with the entry there in every list; the other lists select `to`. Nothing
// happens when `to` is `from`, when either row is missing from a list, or when the entry at `to`
// in `list` reads the same as the dragged one (two entries of one file never swap). The loaded
// row follows its entry. True when the entries traded places.
bool dragStep(const ParallelLists& lists, rt::ListBox& list, int from, int to, const QStringList& dragged,
              LoadedRow loaded = {});

// --- printing ---
// Prints the heading lines, then the list's rows numbered from 1 (Print_List). With no printer
// the user is told so, or, the first time, that the printing module did not load. True when
// the job went to the printer.
bool printRows(const rt::ListBox& list, const QStringList& heading, QWidget* parent = nullptr);
// After a print that failed: tells the user, over parent, that the printing module did not load,
// when this is the first time it was needed; whether it did.
bool tellMissingPrintModule(QWidget* parent);

// --- clearing, fonts ---
// Empties every list.
void clearAll(const ParallelLists& lists);

inline constexpr int SmallestFontSize = 6;
inline constexpr int LargestFontSize = 30;
// Makes the first list's font one point larger (step +1) or smaller (-1), refused at 30 and
// above or 6 and below; the others take the size the first list ends up with. The new size, or
// nothing when refused.
std::optional<double> stepFontSize(const std::vector<rt::ListBox*>& lists, int step,
                                   const Message& atLimit, QWidget* parent = nullptr);

// --- copy and paste of one path ---
// The selected path, or nothing (with the refusal) when the list is empty or no row is selected.
std::optional<QString> copySelected(const ParallelLists& lists, const Refusals& refusals,
                                    QWidget* parent = nullptr);
// Appends the copied path as the path list's new last row, whether or not it is already there
// or its file exists; refused (with the message) when nothing was copied, and false, changing
// nothing, for a path that cannot be added. The window then fills its parallel lists its own way.
bool pastePath(rt::ListBox& paths, const QString& copied, const Message& nothingCopied,
               QWidget* parent = nullptr);

}  // namespace listops
