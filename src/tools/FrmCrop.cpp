/*
 * Crops the playing playlist to the songs whose tag artist matches a typed name. Loading copies
 * the playlist's paths, reversed, into the hidden List3. Crop reads each path's tag and collects
 * the matches. Their paths go to the hidden List1, and "artist - title" texts go to the visible
 * List2. It then replaces the playlist window's filenames with the kept paths, clears the
 * saved-playlist selection and asks the main window to rescan. A click on List3 shows that row's
 * artist and title in the hidden labels. All steps need both the main and the playlist window;
 * without them nothing is loaded or changed.
 */
#include "tools/FrmCrop.h"

#include "common/controls/US_3DWidthLine.h"
#include "common/modCodingPlatform.h"
#include "playlists/DisplayLine.h"
#include "playlists/FrmPlaylist.h"
#include "runtime/Conversions.h"
#include "runtime/DialogControls.h"
#include "runtime/ListBox.h"
#include "runtime/Twips.h"
#include "shell/FrmMainWindow.h"
#include "tools/PlaylistTools.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace {

// All three lists share one rectangle; the constructor hides List1 and List3, leaving List2
// visible.
rt::ListBox* makeList(QWidget* parent, const QString& name)
{
    return tools::dialogList(parent, name, 240, 1080, 4815, 1815);
}

// Artist and title as the crop reads them: from the tag of an MPEG file, nothing for others.
tools::SongTag cropTag(const QString& path)
{
    // An empty path or a file without an MPEG extension gives an empty artist and title without
    // opening the file.
    if (path.isEmpty() || !playlists::hasMpegExtension(path))
        return {};
    return tools::readSongTag(path);
}

}  // namespace

FrmCrop::FrmCrop(QWidget* parent) : QDialog(parent)
{
    tools::setUpDialog(*this, QStringLiteral("FrmCrop"), QStringLiteral("Advanced Crop - Tonequill"), 5295, 3975);

    Label1 = tools::dialogLabel(this, QStringLiteral("Label1"), QStringLiteral("Enter Artist Name:"), 240, 280);
    Text1 = tools::dialogTextBox(this, 2040, 240, 3015);
    Label2 = tools::dialogLabel(this, QStringLiteral("Label2"), QStringLiteral("Songs Being Left In The Playlist:"),
                                240, 840);
    List1 = makeList(this, QStringLiteral("List1"));
    List3 = makeList(this, QStringLiteral("List3"));
    List2 = makeList(this, QStringLiteral("List2"));
    List1->hide();
    List3->hide();
    WidthLine3D1 = new US_3DWidthLine(this);
    WidthLine3D1->setObjectName(QStringLiteral("WidthLine3D1"));
    WidthLine3D1->setGeometry(rt::twipsRect(240, 3000, 4815, 255));

    const tools::DialogButtons buttons = tools::dialogButtons(*this, QStringLiteral("C&rop >"), 1670, 2760, 3960, 3360);
    Command3 = buttons.Command3;
    Command2 = buttons.Command2;
    Command1 = buttons.Command1;
    connect(Command2, &QPushButton::clicked, this, &FrmCrop::Command2_Click);

    lblArtist = tools::hiddenLabel(this, QStringLiteral("lblArtist"));
    lblTitle = tools::hiddenLabel(this, QStringLiteral("lblTitle"));
    connect(List3, &rt::ListBox::Click, this, &FrmCrop::DisplayMP3Information);

    // Load: the playlist's paths, each put in at the top.
    FrmMainWindow* main = tools::mainWindow();
    FrmPlaylist* playlist = tools::playlistWindow();
    // When a window is missing or the playlist is empty, List3 stays empty and Crop later does
    // nothing.
    if (main && playlist && playlist->lstFilenames->ListCount() > 0) {
        QStringList paths;
        tools::walkPlaylistPaths(*main, *playlist, [&paths](int, const QString& path) { paths.append(path); });
        // The walk order is reversed, so the last path walked is List3's row 0.
        std::reverse(paths.begin(), paths.end());
        List3->setItems(paths);
    }
}

FrmCrop::~FrmCrop() = default;

void FrmCrop::keyPressEvent(QKeyEvent* event)
{
    // Keys that holdEscapeWhileBusy does not take, given the Crop button, go on to QDialog's
    // handling.
    if (!tools::holdEscapeWhileBusy(*event, *Command2))
        QDialog::keyPressEvent(event);
}

void FrmCrop::DisplayMP3Information()
{
    const tools::SongTag tag = cropTag(List3->List(List3->ListIndex()));
    lblArtist->setText(tag.artist);
    lblTitle->setText(tag.title);
}

void FrmCrop::Command2_Click()
{
    using namespace tools;
    const QString typed = Text1->text();
    // An empty artist is refused with a message, and focus returns to the box.
    if (typed.isEmpty()) {
        exclaim(this, msg::NoArtistName, msg::NotPerformed, msg::CropError);
        Text1->setFocus();
        return;
    }
    // With no paths the click does nothing and the dialog stays open.
    if (List3->ListCount() == 0)
        return;
    // Crop and Close stay disabled for the rest of the dialog's life, since it always accepts
    // below.
    Command2->setEnabled(false);
    Command2->setDefault(false);
    Command1->setEnabled(false);

    const QStringList paths = List3->items();
    QStringList keptPaths, keptTexts;
    // Kept songs keep List3's order, and row i of List1 and row i of List2 are the same song.
    for (const QString& path : paths) {
        const SongTag tag = cropTag(path);
        if (tagMatches(tag.artist, typed)) {
            keptPaths.append(path);
            keptTexts.append(tag.artist + QStringLiteral(" - ") + tag.title);
        }
    }
    List1->addItems(keptPaths);
    List2->addItems(keptTexts);

    FrmMainWindow* main = mainWindow();
    FrmPlaylist* playlist = playlistWindow();
    if (main && playlist) {
        // Both lists are cleared, but only lstFilenames gets the kept paths before ScanPlaylist.
        playlist->lstFilenames->Clear();
        playlist->lstID3SongNames->Clear();
        // No saved playlist is loaded any more; clearing its mark loads nothing.
        playlist->lstPlaylists->setListIndex(-1);
        playlist->lstFilenames->addItems(keptPaths);
        main->ScanPlaylist();
    }
    // The dialog accepts even when the windows are missing, in which case the playlist is
    // unchanged.
    accept();
}

void FrmCrop::showModal(const QString&)
{
    // The dialog's parent is the main window; the path argument is not used.
    FrmCrop dialog(tools::mainWindow());
    modCodingPlatform::Show_Form_Modal(dialog);
}
