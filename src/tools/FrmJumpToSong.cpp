/*
 * Builds the jump-to-song dialog, which searches a copy of the playing playlist by one tag field
 * and moves the playlist's selection to a chosen result. Hidden List1 holds every playlist path in
 * walk order. Hidden List2 holds the matching paths and visible List3 their "artist - title"
 * texts, with resultRows_ recording each match's row in List1. Clicking either result list moves
 * the other to the same row. Command4_Click searches. Command2_Click, run by Select or a
 * double-click in List3, selects and optionally plays the song only after checking that the
 * playlist row still holds the same path. tools::Jump_To_Song opens the dialog; tools::Find_More
 * also pre-fills it and searches.
 */
#include "tools/FrmJumpToSong.h"

#include "common/controls/US_3DWidthLine.h"
#include "common/modCodingPlatform.h"
#include "common/modMP3Details.h"
#include "playlists/FrmPlaylist.h"
#include "runtime/DialogControls.h"
#include "runtime/ListBox.h"
#include "runtime/Twips.h"
#include "shell/FrmMainWindow.h"
#include "tools/PlaylistTools.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The options share one parent, so Qt's auto-exclusive radio buttons keep exactly one checked.
QRadioButton* makeOption(QWidget* parent, const QString& name, const QString& caption, double top)
{
    auto* option = new QRadioButton(caption, parent);
    option->setObjectName(name);
    option->setGeometry(rt::twipsRect(240, top, 5295, 255));
    return option;
}

rt::ListBox* makeList(QWidget* parent, const QString& name)
{
    // All three lists take the same rectangle; only List3 is left visible.
    return tools::dialogList(parent, name, 240, 2040, 5295, 2115);
}

}  // namespace

FrmJumpToSong::FrmJumpToSong(QWidget* parent) : QDialog(parent)
{
    tools::setUpDialog(*this, QStringLiteral("FrmJumpToSong"), QStringLiteral("Jump To Song In Playlist - Tonequill"),
                       5775, 5535);
    // In the middle of the screen, not over the main window that opens it.
    rt::centreOnScreen(*this);

    Label1 = tools::dialogLabel(this, QStringLiteral("Label1"), QStringLiteral("Search For:"), 240, 240);
    Text1 = tools::dialogTextBox(this, 240, 480, 4575);
    // Lets eventFilter move the default button as the search box gains or loses focus.
    Text1->installEventFilter(this);
    Command4 = new QPushButton(QStringLiteral("&Find"), this);
    Command4->setObjectName(QStringLiteral("Command4"));
    // Without auto-default, focusing Find does not make it the default; only eventFilter does.
    Command4->setAutoDefault(false);
    Command4->setGeometry(rt::twipsRect(4920, 480, 615, 315));

    Option1 = makeOption(this, QStringLiteral("Option1"), QStringLiteral("Search By &Artist..."), 960);
    Option2 = makeOption(this, QStringLiteral("Option2"), QStringLiteral("Search By Alb&um..."), 1200);
    Option3 = makeOption(this, QStringLiteral("Option3"), QStringLiteral("Search By &Year..."), 1440);
    Option4 = makeOption(this, QStringLiteral("Option4"), QStringLiteral("Search By &Title..."), 1680);
    // Artist is searched unless another option is chosen.
    Option1->setChecked(true);

    List1 = makeList(this, QStringLiteral("List1"));
    List2 = makeList(this, QStringLiteral("List2"));
    List3 = makeList(this, QStringLiteral("List3"));
    List1->hide();
    List2->hide();

    Check1 = new QCheckBox(QStringLiteral("&Play The Song After Being Selected..."), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setGeometry(rt::twipsRect(240, 4200, 5295, 255));
    // Ticked at start, so a selected song plays unless the user unticks this.
    Check1->setChecked(true);
    WidthLine3D1 = new US_3DWidthLine(this);
    WidthLine3D1->setObjectName(QStringLiteral("WidthLine3D1"));
    WidthLine3D1->setGeometry(rt::twipsRect(240, 4560, 5295, 255));

    const tools::DialogButtons buttons = tools::dialogButtons(*this, QStringLiteral("&Select >"), 2150, 3240, 4440, 4920);
    Command3 = buttons.Command3;
    Command2 = buttons.Command2;
    Command1 = buttons.Command1;

    lblArtist = tools::hiddenLabel(this, QStringLiteral("lblArtist"));
    lblAlbum = tools::hiddenLabel(this, QStringLiteral("lblAlbum"));
    lblYear = tools::hiddenLabel(this, QStringLiteral("lblYear"));
    lblSongTitle = tools::hiddenLabel(this, QStringLiteral("lblSongTitle"));

    connect(Command4, &QPushButton::clicked, this, &FrmJumpToSong::Command4_Click);
    connect(Command2, &QPushButton::clicked, this, &FrmJumpToSong::Command2_Click);
    // Choosing another field clears the old results, so a result list never mixes fields.
    for (QRadioButton* option : {Option1, Option2, Option3, Option4})
        connect(option, &QRadioButton::clicked, this, &FrmJumpToSong::clearResults);
    // The guard stops a click on an empty list from setting the other list's index.
    connect(List3, &rt::ListBox::Click, this, [this] {
        if (List3->ListCount() > 0)
            List2->setListIndex(List3->ListIndex());
    });
    connect(List2, &rt::ListBox::Click, this, [this] {
        if (List2->ListCount() > 0)
            List3->setListIndex(List2->ListIndex());
    });
    connect(List3, &rt::ListBox::DblClick, this, &FrmJumpToSong::Command2_Click);

    // Load: a copy of the playlist's paths; the playlist ends on the loaded song.
    FrmMainWindow* main = tools::mainWindow();
    FrmPlaylist* playlist = tools::playlistWindow();
    // A missing or empty playlist leaves List1 empty, which Command2_Click then reports with the
    // empty-list message.
    if (main && playlist && playlist->lstFilenames->ListCount() > 0) {
        QStringList paths;
        tools::walkPlaylistPaths(*main, *playlist, [&paths](int, const QString& path) { paths.append(path); });
        List1->setItems(paths);
    }
}

FrmJumpToSong::~FrmJumpToSong() = default;

bool FrmJumpToSong::eventFilter(QObject* watched, QEvent* event)
{
    // Enter finds while the search box has the focus and selects elsewhere.
    if (watched == Text1 && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        const bool searching = event->type() == QEvent::FocusIn;
        Command4->setDefault(searching);
        Command2->setDefault(!searching);
    }
    // The base result is returned, so this filter never swallows an event.
    return QDialog::eventFilter(watched, event);
}

void FrmJumpToSong::clearResults()
{
    // The three are cleared together so their rows stay aligned.
    List2->Clear();
    List3->Clear();
    resultRows_.clear();
}

void FrmJumpToSong::CheckFile()
{
    // Reads the tag of List1's selected path into the four hidden labels.
    const tools::SongTag tag = tools::readSongTag(List1->List(List1->ListIndex()));
    lblArtist->setText(tag.artist);
    lblAlbum->setText(tag.album);
    lblYear->setText(tag.year);
    lblSongTitle->setText(tag.title);
}

void FrmJumpToSong::Command4_Click()
{
    using namespace tools;
    const QString typed = Text1->text();
    if (typed.isEmpty()) {
        exclaim(this, msg::NoSearchItem, msg::NotPerformed, msg::SearchError);
        Text1->setFocus();
        return;
    }
    // There is no return between here and the restore below, so the wait cursor is always taken
    // down.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    clearResults();
    // A pointer to member picks the tag field; with Option1 or nothing else checked it stays
    // artist.
    QString SongTag::*field = &SongTag::artist;
    if (Option2->isChecked())
        field = &SongTag::album;
    else if (Option3->isChecked())
        field = &SongTag::year;
    else if (Option4->isChecked())
        field = &SongTag::title;

    // Every file's tag is read again, since it may have changed since the last search.
    const QStringList paths = List1->items();
    QStringList foundPaths, foundTexts;
    // Results keep List1's order: matches at rows 2 and 5 become result rows 0 and 1, with
    // resultRows_ {2, 5}.
    for (qsizetype row = 0; row < paths.size(); ++row) {
        const SongTag tag = readSongTag(paths[row]);
        if (tagMatches(tag.*field, typed)) {
            foundPaths.append(paths[row]);
            foundTexts.append(tag.artist + QStringLiteral(" - ") + tag.title);
            resultRows_.push_back(int(row));
        }
    }
    // Both lists get the same number of rows, so a row in one names the same song in the other.
    List2->addItems(foundPaths);
    List3->addItems(foundTexts);
    // The walk over the copy ends on its last row, whose tag the hidden labels hold.
    List1->setListIndex(List1->ListCount() - 1);
    CheckFile();
    QApplication::restoreOverrideCursor();
}

void FrmJumpToSong::Command2_Click()
{
    using namespace tools;
    // An empty copy is reported before the selection is checked.
    if (List1->ListCount() == 0) {
        exclaim(this, msg::EmptyList, msg::NotPerformed, msg::PlaylistSelectionError);
        Text1->setFocus();
        return;
    }
    // -1 means nothing is selected in List3.
    const int result = List3->ListIndex();
    if (result < 0) {
        exclaim(this, msg::NoSelection, msg::SelectFirst, msg::PlaylistSelectionError);
        Text1->setFocus();
        return;
    }
    // The row the search found, while it still holds that song.
    FrmMainWindow* main = mainWindow();
    FrmPlaylist* playlist = playlistWindow();
    // A result past the end of resultRows_ gives -1. With resultRows_ {2, 5}, result 1 gives row
    // 5.
    const int row = size_t(result) < resultRows_.size() ? resultRows_[size_t(result)] : -1;
    // Nothing in the playlist moves if its path at that row differs from the result's path, or if
    // lstID3SongNames is shorter; the dialog still closes.
    if (main && playlist && row >= 0 && playlist->lstFilenames->List(row) == List2->List(result)
        && row < playlist->lstID3SongNames->ListCount()) {
        // Both playlist lists are set to the row so text and path stay together, then the text
        // list scrolls to show it.
        playlist->lstID3SongNames->setListIndex(row);
        playlist->lstFilenames->setListIndex(row);
        modMP3Details::Scroll_List_To_Selection(*playlist->lstID3SongNames);
        if (Check1->isChecked())
            main->mnu(QStringLiteral("mnuPlay")).click();
    }
    accept();
}

namespace tools {

void Jump_To_Song(QWidget* mainWindow)
{
    // The dialog opens only when playlistWithSongs returns a playlist.
    FrmPlaylist* playlist = tools::playlistWithSongs(mainWindow);
    if (!playlist)
        return;
    FrmJumpToSong dialog(mainWindow);
    modCodingPlatform::Show_Form_Modal(dialog);
}

// field 0 is artist, 1 album and 2 year; any other value returns silently, after the
// selected-entry check.
void Find_More(QWidget* mainWindow, int field)
{
    if (!playlistEntrySelected(mainWindow))
        return;
    struct Field {
        QString playlists::SongLabels::*tag;
        QString FrmJumpToSong::*variable;
        QRadioButton* FrmJumpToSong::*option;
        const QString& empty;
    };
    const Field fields[] = {
        {&playlists::SongLabels::artist, &FrmJumpToSong::TheArtist, &FrmJumpToSong::Option1, msg::NoArtistInfo},
        {&playlists::SongLabels::album, &FrmJumpToSong::TheAlbum, &FrmJumpToSong::Option2, msg::NoAlbumInfo},
        {&playlists::SongLabels::year, &FrmJumpToSong::TheYear, &FrmJumpToSong::Option3, msg::NoYearInfo},
    };
    if (field < 0 || field > 2)
        return;
    // An empty value shows that field's own message, such as NoAlbumInfo for field 1.
    const Field& chosen = fields[field];
    // Taken before the dialog loads: loading moves the selection to the loaded song.
    const QString value = selectedSongLabels().*chosen.tag;
    if (value.isEmpty()) {
        exclaim(mainWindow, chosen.empty, msg::NotPerformed, msg::FindError);
        return;
    }
    FrmJumpToSong dialog(mainWindow);
    // The value is stored in TheArtist, TheAlbum or TheYear and typed into the box, and the
    // matching option is checked before the search runs, so the dialog opens already showing its
    // results.
    dialog.*chosen.variable = value;
    dialog.Text1->setText(value);
    (dialog.*chosen.option)->setChecked(true);
    dialog.Command4_Click();
    modCodingPlatform::Show_Form_Modal(dialog);
}

}  // namespace tools
