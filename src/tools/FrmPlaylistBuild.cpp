/*
 * Gathers song paths into the hidden List2 from picked files, a folder's mp3, mp2 and mp1 files,
 * or an opened playlist, and after each gather rebuilds the artist list List1 from their tags.
 * Clicking an artist fills the hidden List3 with that artist's paths and List4 with their display
 * lines, and the two lists follow each other's selected row. Create refuses to run without songs,
 * a location or a made folder. It then groups the gathered paths by lower-cased artist and writes
 * one " Playlist.plf" file per listed artist into the location, recording each as a saved playlist
 * when Check1 is on. Closing refreshes the bookmark lists once, through done.
 */
#include "tools/FrmPlaylistBuild.h"

#include "app/Services.h"
#include "app/SettingsKeys.h"
#include "common/ListFile.h"
#include "common/ListFileDialogs.h"
#include "common/ListOperations.h"
#include "common/SafeNames.h"
#include "common/TagWalk.h"
#include "common/clsMP3Info.h"
#include "common/controls/DialogControls.h"
#include "common/controls/US_3DHeightLine.h"
#include "common/controls/US_3DWidthLine.h"
#include "common/modBrowseFolder.h"
#include "common/modCodingPlatform.h"
#include "playlists/DisplayLine.h"
#include "playlists/modBookmarks.h"
#include "runtime/DialogControls.h"
#include "runtime/ListBox.h"
#include "runtime/Look.h"
#include "runtime/MessageText.h"
#include "runtime/Twips.h"
#include "tools/FrmCreateDir.h"

#include <QApplication>
#include <QCheckBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>

namespace {

rt::ListBox* makeList(QWidget* parent, const QString& name, double left, double top, double width, double height)
{
    auto* list = new rt::ListBox(parent);
    list->setObjectName(name);
    list->setGeometry(rt::twipsRect(left, top, width, height));
    return list;
}

// Plain text, so a tag that happens to contain markup is shown literally rather than read as rich
// text.
QLabel* hiddenLabel(QWidget* parent, const QString& name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->hide();
    return label;
}

// The artist of every path's tag, in order, each file read once.
QStringList artistsOf(const QStringList& paths)
{
    QStringList artists;
    artists.reserve(paths.size());
    // Callers index the result by each path's position, so they rely on readTags giving one tag
    // per path, in the same order.
    for (const tagwalk::SongTag& tag : tagwalk::readTags(paths))
        artists << tag.artist;
    return artists;
}

// The first record number whose name is empty, whatever the slot count says.
int nextFreeRecord()
{
    platform::SettingsStore& settings = app::settings();
    // Probes record numbers from 1 upward and stops at the first empty name: with names at records
    // 1, 2 and 4 it returns 3, filling the gap.
    int n = 1;
    while (!settings.get(keys::PlaylistBookmarks, keys::BookmarkName(n), QString()).isEmpty())
        ++n;
    return n;
}

void refuse(QWidget* parent, const QString& problem)
{
    // The problem text comes first, then the fixed refusal sentence, under an exclamation icon
    // with an OK button.
    app::dialogs().message(parent, rt::messageText(problem, QStringLiteral("This function will not be proformed.")),
                           platform::Icon::Exclamation, platform::Buttons::Ok, QStringLiteral("Playlist Error"));
}

}  // namespace

FrmPlaylistBuild::FrmPlaylistBuild(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmPlaylistBuild"));
    setWindowTitle(QStringLiteral("Automatic Playlist Creator - Tonequill"));
    // Title bar without the window's own buttons, so the dialog is left only through Close, which
    // goes through done.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(rt::twipsSize(9135, 6135));
    rt::setDialogFont(*this);

    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(rt::twipsRect(0, 0, 3735, 5520));
    // Black panel, so its labels are drawn in white.
    rt::fillBackground(Picture1, 0x00000000);
    rt::makeLabel(Picture1, QStringLiteral("Label1"), QStringLiteral("Artists Found:"), 240, 240, 0x00FFFFFF);
    List1 = makeList(Picture1, QStringLiteral("List1"), 240, 480, 3255, 2655);
    Command6 = controls::commandButton(Picture1, QStringLiteral("Command6"), QStringLiteral("&Open Playlist"), 240, 3240, 1335);
    Command1 = controls::commandButton(Picture1, QStringLiteral("Command1"), QStringLiteral("+ &Files"), 1680, 3240, 855);
    Command2 = controls::commandButton(Picture1, QStringLiteral("Command2"), QStringLiteral("+ &Dir"), 2640, 3240, 855);
    rt::makeLabel(Picture1, QStringLiteral("Label5"), QStringLiteral("Location To Build The Playlists:"), 240, 3840,
                  0x00FFFFFF);
    Text1 = new QLineEdit(Picture1);
    Text1->setObjectName(QStringLiteral("Text1"));
    // Read-only: only Add Location and directoryCreated change the location.
    Text1->setReadOnly(true);
    Text1->setGeometry(rt::twipsRect(240, 4080, 3255, 315));
    modCodingPlatform::Select_All_Text_On_Focus(*Text1);
    Command3 = controls::commandButton(Picture1, QStringLiteral("Command3"), QStringLiteral("Add &Location"), 240, 4560, 1575);
    Command5 = controls::commandButton(Picture1, QStringLiteral("Command5"), QStringLiteral("Add Direc&tory"), 1920, 4560, 1575);
    // Stays off until a location is present; the textChanged hook at the end of the constructor
    // enables it.
    Command5->setEnabled(false);

    auto* height = new US_3DHeightLine(this);
    height->setObjectName(QStringLiteral("HeightLine3D1"));
    height->setGeometry(rt::twipsRect(3615, 0, 255, 5535));
    auto* text = controls::plainLabel(
        this, QStringLiteral("Label4"),
        QStringLiteral("This window will create playlists from all of the artists that have been scanned via the music "
                       "you have added.  These playlists created will be saved to the playlists list, which will be "
                       "available via the \"Playlists\" section on the main playing window."),
        3960, 240, 4935, 975);
    text->setWordWrap(true);
    controls::plainLabel(this, QStringLiteral("Label"), QStringLiteral("All Music Produced By The Selected Artist:"), 3960,
                         1440, 4935, 255, true);
    List4 = makeList(this, QStringLiteral("List4"), 3960, 1680, 4935, 3255);
    Check1 = new QCheckBox(QStringLiteral("&Save All New Playlists To The \"Playlist\" Section..."), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setGeometry(rt::twipsRect(3960, 5040, 4935, 255));
    Check1->setChecked(true);
    auto* width = new US_3DWidthLine(this);
    width->setObjectName(QStringLiteral("WidthLine3D1"));
    width->setGeometry(rt::twipsRect(0, 5400, 9135, 255));
    Command9 = controls::commandButton(this, QStringLiteral("Command9"), QStringLiteral("< &Back"), 4430, 5640);
    Command9->setEnabled(false);
    Command4 = controls::commandButton(this, QStringLiteral("Command4"), QStringLiteral("&Reset"), 5520, 5640);
    Command8 = controls::commandButton(this, QStringLiteral("Command8"), QStringLiteral("C&reate >"), 6720, 5640);
    Command8->setDefault(true);
    Command7 = controls::commandButton(this, QStringLiteral("Command7"), QStringLiteral("C&lose"), 7920, 5640);

    // List2 and List3 are data holders only, so their geometry never shows.
    List2 = makeList(this, QStringLiteral("List2"), 3960, 1800, 600, 300);
    List2->hide();
    List3 = makeList(this, QStringLiteral("List3"), 3960, 1800, 600, 300);
    List3->hide();
    Label2 = hiddenLabel(this, QStringLiteral("Label2"));
    Label3 = hiddenLabel(this, QStringLiteral("Label3"));
    lblArtist = hiddenLabel(this, QStringLiteral("lblArtist"));

    connect(Command1, &QPushButton::clicked, this, &FrmPlaylistBuild::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &FrmPlaylistBuild::Command2_Click);
    connect(Command6, &QPushButton::clicked, this, &FrmPlaylistBuild::Command6_Click);
    connect(Command3, &QPushButton::clicked, this, &FrmPlaylistBuild::Command3_Click);
    connect(Command5, &QPushButton::clicked, this, &FrmPlaylistBuild::Command5_Click);
    connect(Command4, &QPushButton::clicked, this, &FrmPlaylistBuild::Command4_Click);
    connect(Command8, &QPushButton::clicked, this, &FrmPlaylistBuild::Command8_Click);
    connect(Command7, &QPushButton::clicked, this, &QDialog::reject);
    connect(List1, &rt::ListBox::Click, this, &FrmPlaylistBuild::List1_Click);
    connect(List3, &rt::ListBox::Click, this, &FrmPlaylistBuild::List3_Click);
    connect(List4, &rt::ListBox::Click, this, &FrmPlaylistBuild::List4_Click);
    // Whenever the location becomes empty (Reset, or a cancelled Add Location), Add Directory is
    // disabled again.
    connect(Text1, &QLineEdit::textChanged, this, [this](const QString& folder) { Command5->setEnabled(!folder.isEmpty()); });
}

FrmPlaylistBuild::~FrmPlaylistBuild() = default;

void FrmPlaylistBuild::showModal(QWidget* parent)
{
    FrmPlaylistBuild creator(parent);
    modCodingPlatform::Show_Form_Modal(creator);
    // If the dialog already closed itself, closed_ keeps this second done from refreshing the
    // bookmark lists again.
    creator.done(QDialog::Rejected);  // a test's modal runner returns without closing it
}

void FrmPlaylistBuild::done(int result)
{
    // Saved playlists written by Create appear in every list once the creator closes.
    if (!closed_) {
        closed_ = true;
        modBookmarks::Refresh_Bookmark_Lists();
    }
    QDialog::done(result);
}

void FrmPlaylistBuild::Get_Artist_Names()
{
    // The previously examined gathered row no longer applies once the list is rebuilt.
    List2->setListIndex(-1);
    lblArtist->clear();
    QStringList artists;
    // Example: tags "Abba", "ABBA", "" and "Queen" give the rows "Abba" and "Queen"; the first
    // spelling met is kept and empty artists are skipped.
    QSet<QString> seen;  // lower-cased: artists differing only in case are one
    for (const QString& artist : artistsOf(List2->items())) {
        if (artist.isEmpty())
            continue;
        const QString key = artist.toLower();
        if (seen.contains(key))
            continue;
        seen.insert(key);
        artists << artist;
    }
    List1->setItems(artists);
}

void FrmPlaylistBuild::gathered()
{
    // Clears List1 before rebuilding it, so the artist list always reflects the whole of List2.
    List1->Clear();
    Get_Artist_Names();
}

void FrmPlaylistBuild::Command1_Click()
{
    const QStringList chosen = listFileDialogs::chooseSongFiles(this, QStringLiteral("Add File(s) To Playlist..."),
                                                                listFileDialogs::AudioFilter);
    // Picked files are appended to what is already gathered; the remembered folder is taken from
    // the last pick only when something was chosen.
    listops::appendRows(*List2, chosen);
    if (!chosen.isEmpty())
        listFileDialogs::rememberDialogFolder(chosen.last());
    gathered();
}

void FrmPlaylistBuild::Command2_Click()
{
    const QString folder = modBrowseFolder::Browse_For_Folder(this);
    // A cancelled picker gathers nothing rather than whatever lies in the root folder.
    if (folder.isEmpty())
        return;
    // The folder's mp3 files are appended first, then its mp2 files, then its mp1 files.
    for (const char* ext : {"mp3", "mp2", "mp1"})
        listops::appendRows(*List2, modCodingPlatform::Folder_Files(folder, QString::fromLatin1(ext)));
    gathered();
}

void FrmPlaylistBuild::Command6_Click()
{
    const std::optional<QStringList> entries = listFileDialogs::openPlaylistFile(this, QStringLiteral("Open Playlist..."));
    // A cancelled open returns before anything is cleared; otherwise the playlist's entries
    // replace the gathered songs.
    if (!entries)
        return;
    List2->Clear();
    List3->Clear();
    List4->Clear();
    listops::appendRows(*List2, *entries);
    gathered();
}

void FrmPlaylistBuild::Command3_Click()
{
    // A cancelled picker sets an empty location, which in turn disables Add Directory.
    Text1->setText(modBrowseFolder::Browse_For_Folder(this));
    // A folder made under the old location is no longer where Create would write.
    IsDirectoryCreated = false;
}

void FrmPlaylistBuild::Command5_Click()
{
    // The folder this dialog creates reaches the creator through directoryCreated.
    FrmCreateDir dialog(*this);
    modCodingPlatform::Show_Modal(dialog);
}

void FrmPlaylistBuild::directoryCreated(const QString& folder)
{
    // Setting the text also fires the textChanged hook, which enables Add Directory.
    Text1->setText(folder);
    IsDirectoryCreated = true;
}

void FrmPlaylistBuild::Command4_Click()
{
    // Check1 keeps its state; everything else returns to its state on opening.
    List1->Clear();
    List2->Clear();
    List3->Clear();
    List4->Clear();
    Text1->clear();
    IsDirectoryCreated = false;
}

void FrmPlaylistBuild::DisplayMP3Information()
{
    // Both labels are cleared first, so an unselected row leaves them empty.
    Label2->clear();
    Label3->clear();
    const QString path = List3->List(List3->ListIndex());
    if (path.isEmpty())
        return;
    // MPEG files give their tag's title and artist; any other file shows only its file name in
    // Label3, with no title.
    if (playlists::hasMpegExtension(path)) {
        clsMP3Info info;
        info.setFilename(path);
        Label2->setText(info.Title());
        Label3->setText(info.Artist());
    } else {
        Label3->setText(modCodingPlatform::Get_File_Name(path));
    }
}

void FrmPlaylistBuild::List1_Click()
{
    List3->Clear();
    List4->Clear();
    // Lower-cased to match the case-folded grouping in Get_Artist_Names; an empty selection
    // matches no songs, leaving List3 and List4 empty.
    const QString selected = List1->List(List1->ListIndex()).toLower();
    QStringList songs;
    if (!selected.isEmpty()) {
        const QStringList paths = List2->items();
        // Tags are read again on every click, so each file's current tag decides the match.
        const QStringList artists = artistsOf(paths);
        for (qsizetype i = 0; i < paths.size(); ++i) {
            if (artists.at(i).toLower() == selected)
                songs << paths.at(i);
        }
    }
    List3->setItems(songs);
    ScanPlaylist();
}

void FrmPlaylistBuild::ScanPlaylist()
{
    // With no artists, List4 stays as List1_Click left it, cleared.
    if (List1->ListCount() == 0)
        return;
    List4->setItems(playlists::displayLinesOfFiles(List3->items()));
    // As after a walk over the songs: the last one selected in both lists.
    List3->setListIndex(List3->ListCount() - 1);
}

void FrmPlaylistBuild::List3_Click()
{
    DisplayMP3Information();
    const int row = List3->ListIndex();
    // The row is copied only when List4 has that row, so a shorter List4 never gets an index past
    // its end.
    if (List3->ListCount() > 0 && row < List4->ListCount())
        List4->setListIndex(row);
}

void FrmPlaylistBuild::List4_Click()
{
    const int row = List4->ListIndex();
    if (List4->ListCount() > 0 && row < List3->ListCount())
        List3->setListIndex(row);
}

void FrmPlaylistBuild::setBusy(bool busy)
{
    // These controls are disabled while Create runs; Close and the gathering buttons are not in
    // the set.
    for (QWidget* control : {static_cast<QWidget*>(Command8), static_cast<QWidget*>(List1), static_cast<QWidget*>(List4),
                             static_cast<QWidget*>(Command3), static_cast<QWidget*>(Command5),
                             static_cast<QWidget*>(Command4), static_cast<QWidget*>(Text1)})
        control->setEnabled(!busy);
    // Override cursors stack in Qt, so each setBusy(true) must be paired with exactly one
    // setBusy(false).
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void FrmPlaylistBuild::Command8_Click()
{
    // The checks run in order: songs first, then a location, then a made folder, and the first
    // failure alone is reported.
    if (List2->ListCount() == 0) {
        refuse(this, QStringLiteral("There are currently no music files available in the list."));
        return;
    }
    if (Text1->text().isEmpty()) {
        refuse(this, QStringLiteral("It has been detected that you have not entered a location and directory that the "
                                    "playlists will be created in."));
        return;
    }
    if (!IsDirectoryCreated) {
        refuse(this, QStringLiteral("It has been detected that a directory has not been created."));
        // Focus goes to Add Directory, the button that makes the folder.
        Command5->setFocus();
        return;
    }
    // The selection and the shown artist's lists are cleared before the work starts.
    List1->setListIndex(-1);
    List3->Clear();
    List4->Clear();
    setBusy(true);

    // Each gathered song's artist is read once; the songs of an artist keep their gathered order.
    QHash<QString, QStringList> songsByArtist;
    const QStringList paths = List2->items();
    const QStringList artists = artistsOf(paths);
    for (qsizetype i = 0; i < paths.size(); ++i) {
        if (!artists.at(i).isEmpty())
            songsByArtist[artists.at(i).toLower()] << paths.at(i);
    }
    // The path is built by plain concatenation, so the folder must end in a separator, which
    // Add_Backslash supplies.
    const QString folder = modCodingPlatform::Add_Backslash(Text1->text());
    const bool keep = Check1->isChecked();
    // Shared across the loop so that uniqueName sees every name already used in this run.
    QSet<QString> taken;
    for (const QString& artist : List1->items()) {
        const std::optional<QString> name = safenames::nameFromText(artist, safenames::Use::Playlist);
        // An artist whose text yields no usable file name gets no playlist file at all.
        if (!name)
            continue;
        const QString path = folder + safenames::uniqueName(*name, taken) + QStringLiteral(" Playlist.plf");
        // A saved playlist is recorded only for a file that is really there.
        if (!listfile::save(path, songsByArtist.value(artist.toLower())) || !keep)
            continue;
        // Probed afresh for each artist, so successive artists take successive free records.
        const int n = nextFreeRecord();
        // The bookmark is named after the artist as listed, not after the file name made from it.
        app::settings().set(keys::PlaylistBookmarks, keys::BookmarkName(n), artist + QStringLiteral(" Playlist"));
        app::settings().set(keys::PlaylistBookmarks, keys::BookmarkLocation(n), path);
    }
    // The list ends on its last artist, whose songs show.
    List1->setListIndex(List1->ListCount() - 1);
    // Re-enables the controls and restores the cursor pushed at the start.
    setBusy(false);
}
