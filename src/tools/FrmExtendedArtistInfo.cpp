/*
 * Builds the extended-artist dialog and runs its scan. sourceList picks the list of song paths to
 * read, based on TheWindowToCheck. Command2_Click reads each path's tag and keeps those whose
 * artist matches the typed text. It appends "artist - title" rows to List1 and unseen albums to
 * List2, then refreshes the counts through Timer1Tick. Because albums already in List2 are
 * skipped, repeated scans keep adding song rows but never list an album twice.
 * tools::Extended_Information_For_This_Artist fills the artist box from the playlist's selected
 * song and runs one scan before the dialog shows.
 */
#include "tools/FrmExtendedArtistInfo.h"

#include "app/WindowRegistry.h"
#include "common/controls/US_3DWidthLine.h"
#include "common/modCodingPlatform.h"
#include "playlists/FrmPlaylist.h"
#include "runtime/DialogControls.h"
#include "runtime/ListBox.h"
#include "runtime/Twips.h"
#include "shell/FrmMainWindow.h"
#include "tools/PlaylistTools.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>

namespace {

// The three window names that sourceList compares TheWindowToCheck with; any other name yields no
// list, and the scan then does nothing.
const QString PlayingPlaylist = QStringLiteral("FrmMainWindow");
const QString MediaLibrary = QStringLiteral("FrmMediaLibrary");
const QString MoodWindow = QStringLiteral("FrmVibrasort");


// The list of another open window, by the names of the window and of its list.
rt::ListBox* windowList(const QString& window, const QString& list)
{
    // When no window of that name comes back the result is nullptr; findChild also gives nullptr
    // when the window has no ListBox of that object name.
    QWidget* owner = app::windows().window(window);
    return owner ? owner->findChild<rt::ListBox*>(list) : nullptr;
}

QString countText(int rows)
{
    // Zero or less shows "None": 0 rows gives "None", 3 rows gives "3".
    return rows > 0 ? QString::number(rows) : QStringLiteral("None");
}

}  // namespace

FrmExtendedArtistInfo::FrmExtendedArtistInfo(const QString& theWindowToCheck, rt::ListBox* list, QWidget* parent)
    : QDialog(parent), TheWindowToCheck(theWindowToCheck), list_(list)
{
    tools::setUpDialog(*this, QStringLiteral("FrmExtendedArtistInfo"),
                       QStringLiteral("Extended Artist Information - Tonequill"), 4935, 6135);

    Label1 = tools::dialogLabel(this, QStringLiteral("Label1"), QStringLiteral("Artist Name To Scan:"), 240, 240);
    Text1 = tools::dialogTextBox(this, 240, 480, 4455);
    Label2 = tools::dialogLabel(this, QStringLiteral("Label2"), QStringLiteral("Songs By This Artist:"), 240, 960);
    List1 = tools::dialogList(this, QStringLiteral("List1"), 240, 1200, 4455, 1455);
    Label4 = tools::dialogLabel(this, QStringLiteral("Label4"), QStringLiteral("Songs Found:"), 240, 2700, true);
    Label5 = tools::dialogLabel(this, QStringLiteral("Label5"), QStringLiteral("None"), 1920, 2700);
    Label3 = tools::dialogLabel(this, QStringLiteral("Label3"), QStringLiteral("All Albums Produced By This Artist:"),
                                240, 3120);
    List2 = tools::dialogList(this, QStringLiteral("List2"), 240, 3360, 4455, 1455);
    Label6 = tools::dialogLabel(this, QStringLiteral("Label6"), QStringLiteral("Albums Found:"), 240, 4860, true);
    Label7 = tools::dialogLabel(this, QStringLiteral("Label7"), QStringLiteral("None"), 1920, 4860);
    // Both count labels get the same fixed 2000 x 240 twip box.
    for (QLabel* label : {Label5, Label7})
        label->resize(rt::twipsSize(2000, 240));
    WidthLine3D1 = new US_3DWidthLine(this);
    WidthLine3D1->setObjectName(QStringLiteral("WidthLine3D1"));
    WidthLine3D1->setGeometry(rt::twipsRect(240, 5160, 4455, 255));

    const tools::DialogButtons buttons = tools::dialogButtons(*this, QStringLiteral("&Scan >"), 1310, 2400, 3600, 5520);
    Command3 = buttons.Command3;
    Command2 = buttons.Command2;
    Command1 = buttons.Command1;
    connect(Command2, &QPushButton::clicked, this, &FrmExtendedArtistInfo::Command2_Click);

    lblSongTitle = tools::hiddenLabel(this, QStringLiteral("lblSongTitle"));
    lblArtist = tools::hiddenLabel(this, QStringLiteral("lblArtist"));
    lblAlbum = tools::hiddenLabel(this, QStringLiteral("lblAlbum"));
}

FrmExtendedArtistInfo::~FrmExtendedArtistInfo() = default;

// For the playing playlist the playlist window's lstFilenames is always used and list_ is ignored.
// For the library and the mood window, list_ wins while its widget still exists, since the
// QPointer turns null once the widget is destroyed; otherwise the list is looked up by name.
rt::ListBox* FrmExtendedArtistInfo::sourceList() const
{
    if (TheWindowToCheck == PlayingPlaylist) {
        FrmPlaylist* playlist = tools::playlistWindow();
        return playlist ? playlist->lstFilenames : nullptr;
    }
    if (TheWindowToCheck == MediaLibrary)
        return list_ ? list_.data() : windowList(MediaLibrary, QStringLiteral("lstMusicList"));
    if (TheWindowToCheck == MoodWindow)
        return list_ ? list_.data() : windowList(MoodWindow, QStringLiteral("List3"));
    return nullptr;
}

// Example: after a scan that found 4 songs on 2 albums, Label5 shows "4" and Label7 shows "2".
void FrmExtendedArtistInfo::Timer1Tick()
{
    Label5->setText(countText(List1->ListCount()));
    Label7->setText(countText(List2->ListCount()));
}

void FrmExtendedArtistInfo::Get_Selected_Song_Info()
{
    const rt::ListBox* list = sourceList();
    if (!list)
        return;
    const tools::SongTag tag = tools::readSongTag(list->List(list->ListIndex()));
    lblSongTitle->setText(tag.title);
    lblArtist->setText(tag.artist);
    lblAlbum->setText(tag.album);
}

void FrmExtendedArtistInfo::Command2_Click()
{
    using namespace tools;
    // A missing source list ends the scan silently, with no message shown.
    rt::ListBox* list = sourceList();
    if (!list)
        return;
    const QString typed = Text1->text();
    // The empty box is checked before the empty list, so with both it is the artist-name message
    // that appears.
    if (typed.isEmpty()) {
        exclaim(this, msg::NoArtistName, msg::NotPerformed, msg::ArtistInfoError);
        Text1->setFocus();
        return;
    }
    if (list->ListCount() == 0) {
        exclaim(this, msg::EmptyList, msg::NotPerformed, msg::ArtistInfoError);
        return;
    }

    // Decided once, this chooses both which walk runs and how album names are cased.
    const bool playingPlaylist = TheWindowToCheck == PlayingPlaylist;
    // Albums met so far, this scan's and earlier scans', by their text ignoring case.
    QSet<QString> albumsListed;
    // Seeded from List2 so a rescan skips albums already shown; for example, a listed "Abbey Road"
    // blocks "abbey road" from this scan.
    for (const QString& album : List2->items())
        albumsListed.insert(album.toCaseFolded());
    QStringList songs, albums;
    SongTag last;
    // Every path's tag goes into last, matching or not, so after the walk last holds the final
    // path's tag. A path with a different artist adds nothing. An empty album adds only the song
    // row.
    auto work = [&](int, const QString& path) {
        last = readSongTag(path);
        if (!tagMatches(last.artist, typed))
            return;
        songs.append(last.artist + QStringLiteral(" - ") + last.title);
        if (last.album.isEmpty() || albumsListed.contains(last.album.toCaseFolded()))
            return;
        albumsListed.insert(last.album.toCaseFolded());
        // Playing-playlist albums are shown with capitalised words and other lists' albums in
        // lower case; since duplicates are found by case-folded text, each album shows once either
        // way.
        albums.append(playingPlaylist ? modCodingPlatform::Capitalise_Words(last.album) : last.album.toLower());
    };
    FrmMainWindow* main = mainWindow();
    FrmPlaylist* playlist = playlistWindow();
    // If the playing playlist is chosen but the main or playlist window is missing, nothing is
    // walked. The lists stay as they were, and the hidden labels get the texts of a
    // default-constructed tag.
    if (playingPlaylist && main && playlist)
        walkPlaylistPaths(*main, *playlist, work, Reselect::BeforeLabels);
    else if (!playingPlaylist)
        walkSongList(*list, work);
    // Rows are appended, not replaced, so a second scan for the same artist lists its songs again.
    List1->addItems(songs);
    List2->addItems(albums);
    // These labels hold the last path walked, which need not be a match.
    lblSongTitle->setText(last.title);
    lblArtist->setText(last.artist);
    lblAlbum->setText(last.album);
    Timer1Tick();
}

void FrmExtendedArtistInfo::showModal(const QString& theWindowToCheck)
{
    // The dialog is a local, so it is destroyed when this function returns.
    FrmExtendedArtistInfo dialog(theWindowToCheck, nullptr, tools::mainWindow());
    modCodingPlatform::Show_Form_Modal(dialog);
}

namespace tools {


void Extended_Information_For_This_Artist(QWidget* mainWindow)
{
    if (!playlistEntrySelected(mainWindow))
        return;
    // The artist is read before the dialog is built.
    const QString artist = selectedSongLabels().artist;
    if (artist.isEmpty()) {
        exclaim(mainWindow, msg::NoArtistInfo, msg::NotPerformed, msg::FindError);
        return;
    }
    FrmExtendedArtistInfo dialog(PlayingPlaylist, nullptr, mainWindow);
    dialog.TheArtistName = artist;
    dialog.Text1->setText(artist);
    // The scan runs before the dialog shows, so it opens with results; an empty playlist brings
    // the empty-list message up before the dialog appears.
    dialog.Command2_Click();
    modCodingPlatform::Show_Form_Modal(dialog);
}

}  // namespace tools
