// The mood window's moods and genres: Send To, mood mode, the genre search list and the genre
// search.

#include "moods/FrmVibrasort.h"

#include "app/ProgramValues.h"
#include "app/Services.h"
#include "common/ListFile.h"
#include "common/ListOperations.h"
#include "common/TagWalk.h"
#include "common/modCodingPlatform.h"
#include "moods/FrmAddSearchType.h"
#include "moods/GenreSearchList.h"
#include "moods/MoodListFile.h"
#include "playlists/DisplayLine.h"
#include "runtime/ListBox.h"
#include "runtime/MessageText.h"
#include "runtime/Twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QSet>

namespace {

// The scanning caption is shown only while a genre search or the Show Only Available scan reads
// tags; setCaptionScanning(false) puts back the plain one.
const QString ScanningCaption = QStringLiteral("Vibrasort [Scanning Playlist] - Tonequill");
const QString Caption = QStringLiteral("Vibrasort - Tonequill");
using listops::texts::PlaylistError;
using listops::texts::NoMusicFiles;
const QString AddingError = QStringLiteral("Search Type Adding Error");
const QString RemovalError = QStringLiteral("List Item Removal Error");

// Wraps listops::showRefusal so each refusal below reads as problem, advice and title, in that
// order.
void refuse(QWidget* parent, const QString& problem, const QString& advice, const QString& title)
{
    listops::showRefusal({problem, advice, title}, parent);
}

// Items available only in genre mode.
constexpr const char* GenreModeItems[] = {"mnuAddFiles",     "mnuAddPlaylist",    "mnuAddDirectoryofMusic",
                                          "mnuOpenPlaylist", "mnuSavePlaylistAs", "mnuImportCurrentList"};

}  // namespace

void FrmVibrasort::setCaptionScanning(bool scanning)
{
    setWindowTitle(scanning ? ScanningCaption : Caption);
}

// --- moods ---

void FrmVibrasort::Add_To_Mood(const QString& Which_Mood)
{
    // Works on whichever pair is showing, the file list or the search results; with neither
    // visible the pair has no paths list and nothing happens.
    const Pair pair = visiblePair();
    if (!pair.paths)
        return;
    if (pair.paths->ListCount() == 0) {
        refuse(this, NoMusicFiles, listops::notPerformed, PlaylistError);
        return;
    }
    // The row comes from the path list, List2 or List3, whose rows line up with the display list
    // beside it, so the mood is given a file path rather than a display text.
    const int row = pair.paths->ListIndex();
    if (row < 0) {
        refuse(this, QStringLiteral("It has been detected that you have not selected a music filename."),
               QStringLiteral("Please select a music filename before continuing."), PlaylistError);
        return;
    }
    moods::Add_Path_To_Mood(Which_Mood, pair.paths->List(row));
}

void FrmVibrasort::lstSelectMoodClick()
{
    // Allow_Mode_Selecting is set only by setSelectorMode, true in mood mode, so clicks on the
    // mood list outside mood mode, on an empty list or with no row selected are ignored.
    if (!state().Allow_Mode_Selecting || lstSelectMood->ListCount() == 0 || lstSelectMood->ListIndex() < 0)
        return;
    Load_Mood(moods::moodListPath(lstSelectMood->List(lstSelectMood->ListIndex())));
}

void FrmVibrasort::Load_Mood(const QString& Select_Mood)
{
    // A mood with no list file yet shows as empty: both file-list panes are cleared and the
    // quick-find text is left as it is.
    if (!modCodingPlatform::File_Exists(Select_Mood)) {
        List2->Clear();
        List4->Clear();
        return;
    }
    QStringList entries;
    listfile::load(Select_Mood, entries);
    lstSelectGenre->setListIndex(0);
    takeFileList(entries, true);
    Text1->clear();
}

// List4 is cleared even when replace is false, because ScanPlaylist appends a display text for
// every row of List2; keeping the old texts would list earlier rows twice. With replace false the
// new entries go after the existing paths. Both panes end on row 0, which overrides the saved song
// row that ScanPlaylist selects.
void FrmVibrasort::takeFileList(const QStringList& entries, bool replace)
{
    if (replace)
        List2->Clear();
    List4->Clear();
    listops::appendRows(*List2, entries);
    ScanPlaylist();
    List2->setListIndex(0);
    List4->setListIndex(0);
}

void FrmVibrasort::mnuSaveSelectedMoodClick()
{
    const int row = lstSelectMood->ListIndex();
    if (row < 0) {
        refuse(this, QStringLiteral("It has been detected that you have not selected a Mood to save."),
               listops::notPerformed, QStringLiteral("Saving Mood Error"));
        return;
    }
    // Saves List2, the file list, whichever pane is showing; the file name comes from the selected
    // mood row.
    if (!modCodingPlatform::Save_List_To_File(moods::moodListPath(lstSelectMood->List(row)), *List2))
        refuse(this, QStringLiteral("The Mood could not be saved to its file."),
               QStringLiteral("Please check the Lists folder before continuing."), QStringLiteral("Saving Mood Error"));
}

void FrmVibrasort::mnuResetMoodsClick()
{
    const platform::Answer answer = app::dialogs().message(
        this,
        rt::messageText(
            QStringLiteral("Resetting all of the available Moods will result in all the playlists being deleted."),
            QStringLiteral("Are you sure you want to reset all the Moods?")),
        platform::Icon::Exclamation, platform::Buttons::YesNo, QStringLiteral("Moods Reset Confirmation"));
    // Only an explicit Yes goes on; any other answer leaves every mood file in place.
    if (answer != platform::Answer::Yes)
        return;
    // Deletes each mood's list file by name; List2 and List4 keep whatever mood is loaded.
    for (const moods::Mood& mood : moods::Moods)
        modCodingPlatform::Delete_File(moods::moodListPath(QString::fromLatin1(mood.name)));
}

// Switches between the genre selector and the mood selector. In mood mode the six genre-only menu
// items are disabled, Save Selected Mood is enabled and mood clicks are let through. Either way
// the file lists are emptied and Form_Resize lays the window out again.
void FrmVibrasort::setSelectorMode(bool moodMode)
{
    for (const char* item : GenreModeItems)
        mnu(QString::fromLatin1(item)).setEnabled(!moodMode);
    mnu(QStringLiteral("mnuSaveSelectedMood")).setEnabled(moodMode);
    state().Allow_Mode_Selecting = moodMode;
    lstSelectGenre->setListIndex(0);
    mnu(QStringLiteral("mnuShowGenreTypes")).setChecked(!moodMode);
    mnu(QStringLiteral("mnuShowMoodTypes")).setChecked(moodMode);
    lstSelectGenre->setVisible(!moodMode);
    lstSelectMood->setVisible(moodMode);
    Picture8->setVisible(!moodMode);
    Picture12->setVisible(!moodMode);
    // In mood mode Picture1 and Picture9 take the place of the now hidden Picture8, and the song
    // panes start at 3000 twips. In genre mode the selector panes sit at 3000 twips and the song
    // panes at 5760.
    const int selectorLeft = moodMode ? rt::twipsToPixels(rt::pixelsToTwips(Picture8->x())) : rt::twipsToPixels(3000);
    const int songsLeft = rt::twipsToPixels(moodMode ? 3000 : 5760);
    Picture1->move(selectorLeft, Picture1->y());
    Picture9->move(selectorLeft, Picture9->y());
    Picture7->move(songsLeft, Picture7->y());
    Picture2->move(songsLeft, Picture2->y());
    List2->Clear();
    List4->Clear();
    Form_Resize();
}

void FrmVibrasort::mnuShowMoodTypesClick()
{
    setSelectorMode(true);
}

void FrmVibrasort::mnuShowGenreTypesClick()
{
    setSelectorMode(false);
}

// --- genres ---

void FrmVibrasort::showFileList()
{
    // Puts back the whole file list after a search: the result panes are emptied and hidden, and
    // the tag view setting chooses List4 (display texts) or List2 (paths).
    List3->hide();
    List5->hide();
    List3->Clear();
    List5->Clear();
    List4->setVisible(tagView());
    List2->setVisible(!tagView());
    Label8->setText(QStringLiteral("Files In Current Playlist:"));
    Label8->adjustSize();
}

void FrmVibrasort::lstSelectGenreClick()
{
    const QString genre = lstSelectGenre->List(lstSelectGenre->ListIndex());
    // Choosing ':::... My Playlist', in any case, shows the file list instead of searching it.
    if (moods::isMyPlaylist(genre)) {
        showFileList();
        return;
    }
    List3->Clear();
    List5->Clear();
    List3->setVisible(!tagView());
    List5->setVisible(tagView());
    List2->hide();
    List4->hide();
    Label8->setText(QStringLiteral("Files Found For Selected Search:"));
    Label8->adjustSize();
    // The path list loses its selection before the scan; afterwards it is set to its last row, or
    // to -1 when the file list is empty.
    List2->setListIndex(-1);

    setCaptionScanning(true);
    const QStringList paths = List2->items();
    const std::vector<tagwalk::SongTag> tags = tagwalk::readTags(paths);
    QStringList found;
    QStringList texts;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const tagwalk::SongTag& tag = tags[size_t(i)];
        // Whole names compared, case ignored: no trimming, no partial match.
        if (tag.genre.size() == genre.size() && tag.genre.compare(genre, Qt::CaseInsensitive) == 0) {
            // found and texts grow together, so row i of List3 is the path behind row i of List5.
            found.append(paths[i]);
            texts.append(playlists::tagDisplayLine(paths[i], tag.title, tag.artist));
        }
    }
    // The walk ends on the file list's last row, whose tag the labels then hold.
    List2->setListIndex(int(paths.size()) - 1);
    setCaptionScanning(false);

    // With no match the result panes stay visible and empty, and no row or focus is set.
    if (found.isEmpty())
        return;
    List3->setItems(found);
    List5->setItems(texts);
    List3->setListIndex(0);
    if (tagView())
        List5->setFocus();
    else
        List3->setFocus();
}

void FrmVibrasort::addSearchTypeRow(const QString& row)
{
    // sortedInsertRow keeps ':::... My Playlist' at the top and places the new row after any equal
    // ones, case ignored.
    lstSelectGenre->AddItem(row, moods::sortedInsertRow(lstSelectGenre->items(), row));
}

bool FrmVibrasort::saveSearchTypes()
{
    // The file is replaced whole, so a failed write leaves the old list.
    return modCodingPlatform::Save_List_To_File(moods::genreSearchListPath(), *lstSelectGenre);
}

void FrmVibrasort::mnuAddSearchTypeClick()
{
    FrmAddSearchType dialog(this);
    modCodingPlatform::Show_Form_Modal(dialog);
}

// Refuses an empty text or one longer than LongestSearchType; a text of exactly 30 characters is
// accepted. A name already in the list is added again. The true result only says the row is in the
// selector; the outcome of the file write is not passed on.
bool FrmVibrasort::Add_Search_Type(const QString& searchType)
{
    if (searchType.isEmpty()) {
        refuse(this, QStringLiteral("You have not entered a new Search Type to be added to the Search list."),
               QStringLiteral("Please enter a Search Type before continuing."), AddingError);
        return false;
    }
    if (searchType.size() > moods::LongestSearchType) {
        refuse(this, QStringLiteral("The Search Type that you have entered is larger than 30 characters."),
               QStringLiteral("Please enter a shorter Search Type before continuing."), AddingError);
        return false;
    }
    addSearchTypeRow(searchType);
    saveSearchTypes();
    return true;
}

void FrmVibrasort::mnuRemovedSelectedTyoeClick()
{
    if (lstSelectGenre->ListCount() == 0) {
        refuse(this, QStringLiteral("There are currently no items in the list that can be deleted."),
               QStringLiteral("Please wait for an item to be entered before using this function."), RemovalError);
        return;
    }
    const int row = lstSelectGenre->ListIndex();
    if (row < 0) {
        refuse(this, QStringLiteral("It has been detected that you have not selected an item from the list."),
               QStringLiteral("Please select an item  before continuing with this function."), RemovalError);
        return;
    }
    if (lstSelectGenre->List(row) == moods::MyPlaylist) {
        refuse(this, QStringLiteral("The item that you have selected in the Search list cannot be removed."),
               listops::notPerformed, RemovalError);
        return;
    }
    lstSelectGenre->RemoveItem(row);
    // The next row moves up into the removed row's place and is selected. When the last row was
    // removed, setListIndex refuses the old index and the new last row is chosen. For example,
    // with five rows and row 4 removed, index 4 is refused and row 3 is selected.
    if (!lstSelectGenre->setListIndex(row))
        lstSelectGenre->setListIndex(row - 1);
    saveSearchTypes();
}

void FrmVibrasort::mnuReAddDefaultSearchListClick()
{
    lstSelectGenre->Clear();
    // Should the file not be written, the selector still gets the default list.
    if (moods::writeDefaultGenreSearchList())
        loadSearchTypes();
    else
        lstSelectGenre->setItems(moods::sortedSearchTypes(moods::defaultGenreSearchList()));
    lstSelectGenre->setListIndex(0);
}

void FrmVibrasort::mnuShowOnlyAvailableClick()
{
    const int rows = List2->ListCount();
    if (rows == 0) {
        refuse(this, NoMusicFiles, listops::notPerformed, PlaylistError);
        return;
    }
    // The selector is rebuilt from only the genres actually found in the file list's tags.
    lstSelectGenre->Clear();
    List2->setListIndex(-1);
    setCaptionScanning(true);
    const std::vector<tagwalk::SongTag> tags = tagwalk::readTags(List2->items());
    QStringList available{moods::MyPlaylist};
    // Genres are compared case-folded. The set starts with ':::... My Playlist', so a tag spelled
    // that way is not listed twice, and the first spelling met is the one kept. For example, tags
    // 'Rock', 'rock', '' and 'Jazz' give ':::... My Playlist', Jazz, Rock after sorting.
    QSet<QString> met{moods::MyPlaylist.toCaseFolded()};
    bool lastWasRepeat = false;
    for (const tagwalk::SongTag& tag : tags) {
        // Reset for every tag, so after the loop it is true only when the last tag's genre
        // repeated an earlier one; an empty last genre leaves it false.
        lastWasRepeat = false;
        if (tag.genre.isEmpty())
            continue;
        const qsizetype before = met.size();
        met.insert(tag.genre.toCaseFolded());
        if (met.size() != before)
            available.append(tag.genre);
        else
            lastWasRepeat = true;
    }
    List2->setListIndex(rows - 1);
    // In that case the genre label is emptied once the last row has been selected.
    if (lastWasRepeat)
        lblGenderofMusic->clear();
    setCaptionScanning(false);

    lstSelectGenre->setItems(moods::sortedSearchTypes(available));
    lstSelectGenre->setListIndex(0);
    List2->setListIndex(0);
    List4->setListIndex(0);
    if (lstSelectGenre->isVisibleTo(this))
        lstSelectGenre->setFocus();
}
