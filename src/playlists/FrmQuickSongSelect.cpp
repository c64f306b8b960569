/*
 * Builds and runs the modal quick-song dialog. The constructor fills the hidden path list List1
 * from the stored quick songs, and ScanPlaylist derives the visible display texts in List2.
 * keepInStep copies each list's selected row to the other. Play replaces the playlist window's
 * songs with the chosen path, rescans through the main window, closes the dialog and starts
 * playback. DEL removes the selected row from both lists and stores the rest, and Reset empties
 * both lists and the stored set after a Yes. Open builds a new dialog each time, so the stored
 * songs are reread on every opening.
 */
#include "playlists/FrmQuickSongSelect.h"

#include "app/Services.h"
#include "app/WindowRegistry.h"
#include "common/ListOperations.h"
#include "common/controls/US_3DWidthLine.h"
#include "common/modCodingPlatform.h"
#include "playlists/DisplayLine.h"
#include "playlists/FrmPlaylist.h"
#include "playlists/QuickSongs.h"
#include "runtime/DialogControls.h"
#include "runtime/ListBox.h"
#include "runtime/MessageText.h"
#include "runtime/Twips.h"
#include "shell/FrmMainWindow.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace {

// The second line of every refusal message in this dialog.
const QString NotPerformed = QStringLiteral("This function will not be proformed.");

// Both lists get the same rectangle, so List2 covers the hidden List1 exactly.
rt::ListBox* makeList(QWidget* parent, const QString& name)
{
    auto* list = new rt::ListBox(parent);
    list->setObjectName(name);
    list->setGeometry(rt::twipsRect(240, 480, 4095, 3375));
    return list;
}

// Finds the main window by its registry name. Command2_Click checks the result for null before
// using it.
FrmMainWindow* mainWindow()
{
    return app::windows().get<FrmMainWindow>(QStringLiteral("FrmMainWindow"));
}

}  // namespace

FrmQuickSongSelect::FrmQuickSongSelect(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmQuickSongSelect"));
    setWindowTitle(QStringLiteral("Quick-Song Selection - Tonequill"));
    // Fixed border, no close, minimise or maximise box; owned by its parent, so no task-bar entry.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    rt::setDialogFont(*this);
    setFixedSize(rt::twipsSize(4575, 5415));

    Label1 = new QLabel(QStringLiteral("Select Song To Play:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(rt::twipsRect(240, 240, 4095, 240));
    List1 = makeList(this, QStringLiteral("List1"));
    List1->hide();
    List2 = makeList(this, QStringLiteral("List2"));

    Command5 = rt::makeButton(this, QStringLiteral("Command5"), QStringLiteral("DEL"), 240, 3960, 735);
    Command4 = rt::makeButton(this, QStringLiteral("Command4"), QStringLiteral("Reset"), 3600, 3960, 735);
    WidthLine3D1 = new US_3DWidthLine(this);
    WidthLine3D1->setObjectName(QStringLiteral("WidthLine3D1"));
    WidthLine3D1->setGeometry(rt::twipsRect(240, 4440, 4095, 255));
    Command3 = rt::makeButton(this, QStringLiteral("Command3"), QStringLiteral("< &Back"), 950, 4800, 1095);
    // Back has no handler connected and stays disabled.
    Command3->setEnabled(false);
    Command2 = rt::makeButton(this, QStringLiteral("Command2"), QStringLiteral("&Play >"), 2040, 4800, 1095);
    // As the default button, Play is what Enter triggers.
    Command2->setDefault(true);
    Command1 = rt::makeButton(this, QStringLiteral("Command1"), QStringLiteral("&Close"), 3240, 4800, 1095);

    connect(Command2, &QPushButton::clicked, this, &FrmQuickSongSelect::Command2_Click);
    connect(Command5, &QPushButton::clicked, this, &FrmQuickSongSelect::Command5_Click);
    connect(Command4, &QPushButton::clicked, this, &FrmQuickSongSelect::Command4_Click);
    // Close rejects the dialog, while a successful Play accepts it.
    connect(Command1, &QPushButton::clicked, this, &QDialog::reject);
    keepInStep(*List1, *List2);
    keepInStep(*List2, *List1);
    // A double-click plays only when there are quick songs. Command2_Click itself would otherwise
    // show the empty-list refusal.
    connect(List2, &rt::ListBox::DblClick, this, [this] {
        if (List1->ListCount() > 0)
            Command2_Click();
    });

    // The songs must be loaded first, because ScanPlaylist reads List1 and returns at once when it
    // is empty.
    quicksongs::Load_Quick_Songs(*List1);
    ScanPlaylist();
}

FrmQuickSongSelect::~FrmQuickSongSelect() = default;

void FrmQuickSongSelect::Open()
{
    // The dialog lives in this stack frame, so it is destroyed when Open returns.
    FrmQuickSongSelect window(mainWindow());
    modCodingPlatform::Show_Form_Modal(window);
}

void FrmQuickSongSelect::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centres the dialog in the screen's free area on every showing. With 1920x1040 available and
    // a 305x361 dialog, the centres are (959,519) and (152,180), so the top-left lands at
    // (807,339).
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

void FrmQuickSongSelect::keepInStep(rt::ListBox& from, rt::ListBox& to)
{
    // Setting the same row again raises no Click, so the two lists do not echo each other.
    connect(&from, &rt::ListBox::Click, this, [&from, &to] {
        const int row = from.ListIndex();
        if (row < to.ListCount())
            to.setListIndex(row);
    });
}

void FrmQuickSongSelect::ScanPlaylist()
{
    const int rows = List1->ListCount();
    if (rows == 0)
        return;
    // One display line is built per path, in the same order, so both lists keep matching rows.
    List2->setItems(playlists::displayLinesOfFiles(List1->items()));
    // As after walking the list: Enter plays the last quick song.
    List1->setListIndex(rows - 1);
    List2->setListIndex(rows - 1);
}

void FrmQuickSongSelect::Command2_Click()
{
    const QString title = QStringLiteral("Playing Quick-Song Error");
    if (List1->ListCount() == 0) {
        listops::showRefusal({QStringLiteral("There are currently no Quick-Songs available in the list."), NotPerformed,
                              title},
                             this);
        return;
    }
    // The list has songs but none is selected.
    const int row = List1->ListIndex();
    if (row < 0) {
        listops::showRefusal(
            {QStringLiteral("It has been detected that you have not selected a Quick-Song from the list."),
             NotPerformed, title},
            this);
        return;
    }
    const QString song = List1->List(row);
    FrmMainWindow* main = mainWindow();
    auto* playlist = app::windows().get<FrmPlaylist>(QStringLiteral("FrmPlaylist"));
    // If either window is missing from the registry, Play does nothing and shows no message.
    if (!main || !playlist)
        return;

    // Clear The Playlist refuses an empty playlist with a message; here there is nothing to
    // clear then but the saved playlist's selection.
    if (playlist->lstFilenames->ListCount() > 0)
        main->mnu(QStringLiteral("mnuClearPlayList")).click();
    else
        playlist->lstPlaylists->setListIndex(-1);
    // After the clear, the quick song is the playlist's only row.
    playlist->lstFilenames->AddItem(song);
    main->ScanPlaylist();
    // The dialog is accepted, ending its modal run, before row 0 is selected and playback starts.
    accept();
    playlist->lstFilenames->setListIndex(0);
    playlist->lstID3SongNames->setListIndex(0);
    main->mnuPlayClick();
}

void FrmQuickSongSelect::Command5_Click()
{
    const QString title = QStringLiteral("List Item Removal Error");
    const listops::Refusals refusals{
        {QStringLiteral("There are currently no music files available in the list."), NotPerformed, title},
        {QStringLiteral("It has been detected that you have not selected a music filename."), NotPerformed, title}};
    // List1 leads the removal and List2 follows it. The two refusals cover an empty list and no
    // selection, and the remaining paths are stored only when a row was removed.
    if (listops::removeSelected(listops::ParallelLists(*List1, {List2}), refusals, {}, this))
        quicksongs::Store_Quick_Songs(List1->items());
}

void FrmQuickSongSelect::Command4_Click()
{
    if (List1->ListCount() == 0) {
        listops::showRefusal({QStringLiteral("There are currently no Quick-Songs available in the list."), NotPerformed,
                              QStringLiteral("Resetting Quick-Song List Error")},
                             this);
        return;
    }
    const platform::Answer answer = app::dialogs().message(
        this,
        rt::messageText(QStringLiteral("You are about to reset the Quick-Song list, which will result in all data "
                                       "being lost which cannot be recovered."),
                        QStringLiteral("Are you sure you want to reset the Quick-Song list.")),
        platform::Icon::Exclamation, platform::Buttons::YesNo,
        QStringLiteral("Resetting The Quick-Song List Confirmation"));
    // Any answer but Yes keeps the lists and the stored songs.
    if (answer != platform::Answer::Yes)
        return;
    List1->Clear();
    List2->Clear();
    // The lists are emptied first, then the stored quick songs are reset.
    quicksongs::Reset_Quick_Songs();
}
