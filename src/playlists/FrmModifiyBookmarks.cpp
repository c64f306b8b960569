/*
 * Lets the user add, modify, reorder and delete the saved playlist records through two list boxes
 * side by side, names on the left and locations on the right. The constructor builds the controls
 * in twips, ties the two lists together so a click, scroll or double-click on either acts on both,
 * and then loads the stored records. Add and Modify open FrmAMPlaylist over this dialog. Up, Down
 * and Delete hand both lists to listops as one set of rows. Save clears the stored keys and writes
 * the rows back as records 1 to n.
 */
#include "playlists/FrmModifiyBookmarks.h"

#include "app/ProgramValues.h"
#include "app/Services.h"
#include "app/SettingsKeys.h"
#include "common/ListOperations.h"
#include "common/controls/US_3DWidthLine.h"
#include "common/modCodingPlatform.h"
#include "playlists/FrmAMPlaylist.h"
#include "playlists/modBookmarks.h"
#include "runtime/DialogControls.h"
#include "runtime/ListBox.h"
#include "runtime/Twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Top edge, in twips, shared by the six editing buttons in the row under the lists.
constexpr double ButtonRowTop = 3000;
const QString NotPerformed = QStringLiteral("This function will not be proformed.");

// The first message goes with an empty name list and the second with rows present but none
// selected; checkSelection picks them as the members empty and noSelection.
listops::Refusals selectionRefusals()
{
    const QString title = QStringLiteral("Playlists Error");
    return {{QStringLiteral("It has been detected that you have not added any playlists."), NotPerformed, title},
            {QStringLiteral("It has been detected that you have not selected a playlist."), NotPerformed, title}};
}

// Both lists share a top of 360 and a height of 2520 twips, so their rows line up; only the left
// edge and width differ per list.
rt::ListBox* makeList(QWidget* parent, const QString& name, double left, double width)
{
    auto* list = new rt::ListBox(parent);
    list->setObjectName(name);
    list->setFontSize(6.75);
    list->setToolTip(QStringLiteral("Double Click To Edit"));
    list->setGeometry(rt::twipsRect(left, 360, width, 2520));
    return list;
}

}  // namespace

FrmModifiyBookmarks::FrmModifiyBookmarks(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmModifiyBookmarks"));
    setWindowTitle(QStringLiteral("Add/Modify/Delete Playlists - Tonequill"));
    // Fixed border, no control box, no minimise or maximise button; a window of its own, so it
    // has a task-bar entry.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    rt::setDialogFont(*this);
    setFixedSize(rt::twipsSize(7230, 4380));

    Label1 = new QLabel(QStringLiteral("Playlist Name:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(rt::twipsRect(120, 120, 2400, 240));
    Label2 = new QLabel(QStringLiteral("Playlist Location:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(rt::twipsRect(2640, 120, 4470, 240));
    lstPlaylistName = makeList(this, QStringLiteral("lstPlaylistName"), 120, 2400);
    lstPlaylistLocation = makeList(this, QStringLiteral("lstPlaylistLocation"), 2640, 4470);

    cmdAdd = rt::makeButton(this, QStringLiteral("cmdAdd"), QStringLiteral("&Add"), 120, ButtonRowTop, 1095);
    cmdModify = rt::makeButton(this, QStringLiteral("cmdModify"), QStringLiteral("&Modify"), 1275, ButtonRowTop, 1095);
    cmdUp = rt::makeButton(this, QStringLiteral("cmdUp"), QStringLiteral("/\\"), 2430, ButtonRowTop, 495);
    cmdDown = rt::makeButton(this, QStringLiteral("cmdDown"), QStringLiteral("\\/"), 2985, ButtonRowTop, 495);
    cmdDelete = rt::makeButton(this, QStringLiteral("cmdDelete"), QStringLiteral("&Delete"), 3540, ButtonRowTop, 1095);
    cmdReset = rt::makeButton(this, QStringLiteral("cmdReset"), QStringLiteral("&Reset"), 4695, ButtonRowTop, 1095);

    US_3DWidthLine1 = new US_3DWidthLine(this);
    US_3DWidthLine1->setObjectName(QStringLiteral("US_3DWidthLine1"));
    US_3DWidthLine1->setGeometry(rt::twipsRect(0, 3480, 7230, 255));

    cmdBack = rt::makeButton(this, QStringLiteral("cmdBack"), QStringLiteral("< &Back"), 3660, 3840, 1095);
    cmdBack->setEnabled(false);
    cmdSave = rt::makeButton(this, QStringLiteral("cmdSave"), QStringLiteral("&Save >"), 4815, 3840, 1095);
    cmdSave->setDefault(true);
    cmdClose = rt::makeButton(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"), 6015, 3840, 1095);

    connect(cmdAdd, &QPushButton::clicked, this, &FrmModifiyBookmarks::cmdAddClick);
    connect(cmdModify, &QPushButton::clicked, this, &FrmModifiyBookmarks::cmdModifyClick);
    connect(cmdUp, &QPushButton::clicked, this, &FrmModifiyBookmarks::cmdUpClick);
    connect(cmdDown, &QPushButton::clicked, this, &FrmModifiyBookmarks::cmdDownClick);
    connect(cmdDelete, &QPushButton::clicked, this, &FrmModifiyBookmarks::cmdDeleteClick);
    connect(cmdReset, &QPushButton::clicked, this, &FrmModifiyBookmarks::cmdResetClick);
    connect(cmdSave, &QPushButton::clicked, this, &FrmModifiyBookmarks::cmdSaveClick);
    // Close rejects without writing anything, but done() still runs the refresh.
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);

    // Wired in both directions, so either list drives the other; each call also makes a
    // double-click on its list open Modify.
    keepInStep(*lstPlaylistName, *lstPlaylistLocation);
    keepInStep(*lstPlaylistLocation, *lstPlaylistName);

    // The lists start as a copy of the stored records; in this file only Save writes rows back.
    loadRecords();
}

FrmModifiyBookmarks::~FrmModifiyBookmarks() = default;

void FrmModifiyBookmarks::keepInStep(rt::ListBox& from, rt::ListBox& to)
{
    // Setting the same row again raises no Click, so the two lists do not echo each other.
    connect(&from, &rt::ListBox::Click, this, [&from, &to] {
        // With no rows there is nothing to mirror, so the other list's selection is left alone.
        if (from.ListCount() > 0)
            to.setListIndex(from.ListIndex());
    });
    // Mirroring the top row keeps a name and its location on the same line while either list
    // scrolls.
    connect(&from, &rt::ListBox::Scroll, this, [&from, &to] { to.setTopIndex(from.TopIndex()); });
    connect(&from, &rt::ListBox::DblClick, this, &FrmModifiyBookmarks::cmdModifyClick);
}

void FrmModifiyBookmarks::loadRecords()
{
    const QStringList names = modBookmarks::Bookmark_Names();
    QStringList locations;
    locations.reserve(names.size());
    // Locations are looked up by position: name index 0 pairs with BookmarkLocation(1), so row r
    // is record r + 1 in both lists. A missing key gives an empty string, which keeps both lists
    // the same length.
    for (qsizetype n = 1; n <= names.size(); ++n)
        locations.append(app::settings().get(keys::PlaylistBookmarks, keys::BookmarkLocation(int(n)), QString()));
    lstPlaylistName->setItems(names);
    lstPlaylistLocation->setItems(locations);
}

listops::ParallelLists FrmModifiyBookmarks::rows() const
{
    return listops::ParallelLists(*lstPlaylistName, {lstPlaylistLocation});
}

bool FrmModifiyBookmarks::checkSelection()
{
    const listops::Refusals refusals = selectionRefusals();
    if (lstPlaylistName->ListCount() == 0) {
        listops::showRefusal(refusals.empty, this);
        return false;
    }
    // Reached only with rows present, so a negative index here means nothing is selected.
    if (lstPlaylistName->ListIndex() < 0) {
        listops::showRefusal(refusals.noSelection, this);
        return false;
    }
    return true;
}

void FrmModifiyBookmarks::cmdAddClick()
{
    // Rows past the slot count would be stored where no list shows them and no reset reaches.
    if (lstPlaylistName->ListCount() >= app::program().PlaylistBookmarksCount) {
        modBookmarks::Report_No_Free_Slot(this);
        return;
    }
    // Both selections are cleared before the add dialog opens, so no existing row stays selected
    // while a new one is entered.
    lstPlaylistName->setListIndex(-1);
    lstPlaylistLocation->setListIndex(-1);
    FrmAMPlaylist dialog(*this);
    // False marks an add; the Modify path sets it true after filling the two text boxes.
    dialog.Modify_Mode = false;
    modCodingPlatform::Show_Form_Modal(dialog);
}

void FrmModifiyBookmarks::cmdModifyClick()
{
    if (!checkSelection())
        return;
    FrmAMPlaylist dialog(*this);
    // Each field is read from its own list at its own index; keepInStep keeps those indexes equal,
    // so both come from one record.
    dialog.Text1->setText(lstPlaylistName->List(lstPlaylistName->ListIndex()));
    dialog.Text2->setText(lstPlaylistLocation->List(lstPlaylistLocation->ListIndex()));
    dialog.Modify_Mode = true;
    modCodingPlatform::Show_Form_Modal(dialog);
}

void FrmModifiyBookmarks::cmdUpClick()
{
    // Moving through rows() moves a name and its location together, so row r of each list stays
    // the same record.
    listops::moveSelected(rows(), listops::Direction::Up, selectionRefusals(), {}, this);
}

void FrmModifiyBookmarks::cmdDownClick()
{
    listops::moveSelected(rows(), listops::Direction::Down, selectionRefusals(), {}, this);
}

void FrmModifiyBookmarks::cmdDeleteClick()
{
    // On false nothing below runs, so the selection stays as it was.
    if (!listops::removeSelected(rows(), selectionRefusals(), {}, this))
        return;
    // Here nothing stays selected after a removal.
    lstPlaylistName->setListIndex(-1);
    lstPlaylistLocation->setListIndex(-1);
}

void FrmModifiyBookmarks::cmdResetClick()
{
    // The stored records are gone; rows kept here would come back with a later Save.
    if (modBookmarks::Reset_All_Playlists()) {
        lstPlaylistName->Clear();
        lstPlaylistLocation->Clear();
    }
}

void FrmModifiyBookmarks::cmdSaveClick()
{
    // The stored records from 1 up to the first one missing a key.
    platform::SettingsStore& settings = app::settings();
    // Each slot's location key is checked before its name key. A slot with a location but no name
    // loses the location and then ends the loop. Example: with records 1 and 2 stored, slots 1 and
    // 2 lose both keys and slot 3 stops the loop.
    for (int n = 1; n <= app::program().PlaylistBookmarksCount; ++n) {
        if (!settings.contains(keys::PlaylistBookmarks, keys::BookmarkLocation(n)))
            break;
        settings.remove(keys::PlaylistBookmarks, keys::BookmarkLocation(n));
        if (!settings.contains(keys::PlaylistBookmarks, keys::BookmarkName(n)))
            break;
        settings.remove(keys::PlaylistBookmarks, keys::BookmarkName(n));
    }
    const QStringList names = lstPlaylistName->items();
    const QStringList locations = lstPlaylistLocation->items();
    // The shorter list bounds the loop. Rows are written as records 1 to n with no gaps, so the
    // clearing loop above, which stops at the first gap, reaches all of them next time.
    for (qsizetype r = 0; r < names.size() && r < locations.size(); ++r) {
        settings.set(keys::PlaylistBookmarks, keys::BookmarkName(int(r) + 1), names[r]);
        settings.set(keys::PlaylistBookmarks, keys::BookmarkLocation(int(r) + 1), locations[r]);
    }
    // accept() goes through done(), so the refresh runs after the new records are written.
    accept();
}

void FrmModifiyBookmarks::done(int result)
{
    // The refresh comes after the base call, so it runs once the dialog has closed and after any
    // Save has finished writing.
    QDialog::done(result);
    modBookmarks::Refresh_Bookmark_Lists();
}
