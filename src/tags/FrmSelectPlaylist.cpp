/*
 * Lets the user pick one saved playlist and loads it into the mass tag editor that opened the
 * dialog. The constructor fills List1 with the saved names and selects the first one. It then runs
 * Timer1Tick once and ties it to the list model's row signals, so the Select button follows the
 * rows. The 50 ms timer is created here but never started. Double-click, Return and the Select
 * button all end in Command2_Click, which hands the editor a 1-based playlist number and accepts.
 */
#include "tags/FrmSelectPlaylist.h"

#include "common/controls/DialogControls.h"
#include "common/controls/US_3DWidthLine.h"
#include "playlists/modBookmarks.h"
#include "runtime/Conversions.h"
#include "runtime/ListBox.h"
#include "runtime/Twips.h"
#include "tags/DialogParts.h"
#include "tags/FrmMassID3TagEditor.h"

#include <QAbstractItemModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

FrmSelectPlaylist::FrmSelectPlaylist(FrmMassID3TagEditor& editor, QWidget* parent) : QDialog(parent), editor_(&editor)
{
    setObjectName(QStringLiteral("FrmSelectPlaylist"));
    tags::setDialogFrame(*this, QStringLiteral("Select A Playlist - Tonequill"), 4215, 4695);

    Label1 = tags::makeLabel(this, QStringLiteral("Label1"), QStringLiteral("Select Playlist:"), 240, 240);
    List1 = new rt::ListBox(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(rt::twipsRect(240, 480, 3735, 3105));
    WidthLine3D1 = new US_3DWidthLine(this);
    WidthLine3D1->setObjectName(QStringLiteral("WidthLine3D1"));
    WidthLine3D1->setGeometry(rt::twipsRect(240, 3720, 3735, 255));
    Command3 = controls::commandButton(this, QStringLiteral("Command3"), QStringLiteral("< &Back"), 590, 4080, 1095, 375);
    Command3->setEnabled(false);
    Command2 = controls::commandButton(this, QStringLiteral("Command2"), QStringLiteral("&Select >"), 1680, 4080, 1095, 375);
    Command1 = controls::commandButton(this, QStringLiteral("Command1"), QStringLiteral("&Close"), 2880, 4080, 1095, 375);
    connect(Command2, &QPushButton::clicked, this, &FrmSelectPlaylist::Command2_Click);
    connect(Command1, &QPushButton::clicked, this, &QDialog::reject);
    // A double-click loads only while Select is enabled, so an empty list never triggers a load.
    connect(List1, &rt::ListBox::DblClick, this, [this] {
        if (Command2->isEnabled())
            Command2_Click();
    });
    // Return is marked handled even when Select is disabled, so it never reaches the dialog's
    // default-button handling from inside the list.
    connect(List1, &rt::ListBox::KeyDown, this, [this](int keyCode, int, bool* handled) {
        if (keyCode != rt::key::Return)
            return;
        *handled = true;
        if (Command2->isEnabled())
            Command2_Click();
    });

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(50);
    connect(Timer1, &QTimer::timeout, this, &FrmSelectPlaylist::Timer1Tick);

    // Load.
    modBookmarks::Load_Bookmark_Names(*List1);
    // Selecting row 0 lets Select load the first saved playlist without a click.
    if (List1->ListCount() > 0)
        List1->setListIndex(0);
    // The direct call sets the button for the names just loaded, since no row signal is connected
    // yet.
    Timer1Tick();
    // Only the list's rows change the button: it follows them at once, and the timer sleeps.
    QAbstractItemModel* rows = List1->model();
    connect(rows, &QAbstractItemModel::rowsInserted, this, &FrmSelectPlaylist::Timer1Tick);
    connect(rows, &QAbstractItemModel::rowsRemoved, this, &FrmSelectPlaylist::Timer1Tick);
    connect(rows, &QAbstractItemModel::modelReset, this, &FrmSelectPlaylist::Timer1Tick);
}

FrmSelectPlaylist::~FrmSelectPlaylist() = default;

void FrmSelectPlaylist::Timer1Tick()
{
    const bool names = List1->ListCount() > 0;
    Command2->setEnabled(names);
    // The default flag follows the enabled flag, so Enter cannot fall to a disabled Select.
    Command2->setDefault(names);
}

void FrmSelectPlaylist::Command2_Click()
{
    const int row = List1->ListIndex();
    // Row r becomes saved playlist r + 1 (row 0 is playlist 1). With no selection (-1), or with
    // the editor deleted (the QPointer reads null), nothing loads, but the dialog still accepts.
    if (editor_ && row >= 0)
        editor_->Load_Bookmark(row + 1);
    accept();
}

void FrmSelectPlaylist::keyPressEvent(QKeyEvent* event)
{
    // Keys that tags::escapeCloses does not take go on to QDialog's own handling.
    if (!tags::escapeCloses(*this, *event))
        QDialog::keyPressEvent(event);
}
