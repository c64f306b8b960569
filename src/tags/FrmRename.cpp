/*
 * Renames one song file in place and keeps the playing playlist pointing at it. Show_Rename fills
 * the dialog from a path and playlist row: the folder and old name go into two read-only boxes,
 * and the new name starts as a copy of the old one. Rename runs the checks in order; the first
 * that fails shows a refusal and puts the focus back in the new-name box. Only after a successful
 * move does it update the playlist row, and only if that row still holds the old path. Use ID3
 * instead builds "Artist - Title" plus the old extension from the file's tag.
 */
#include "tags/FrmRename.h"

#include "app/WindowRegistry.h"
#include "common/ListOperations.h"
#include "common/clsMP3Info.h"
#include "common/controls/DialogControls.h"
#include "common/controls/US_3DWidthLine.h"
#include "common/modCodingPlatform.h"
#include "playlists/DisplayLine.h"
#include "playlists/FrmPlaylist.h"
#include "runtime/ListBox.h"
#include "runtime/Twips.h"
#include "shell/FrmMainWindow.h"
#include "tags/DialogParts.h"
#include "tags/SongFileRename.h"
#include "tags/TagEditing.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

namespace {

const QString RenameErrorTitle = QStringLiteral("Renaming Selected Song Filename Error");

}  // namespace

// Geometry is given in twips. The Back button is created disabled and nothing here enables it.
FrmRename::FrmRename(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmRename"));
    tags::setDialogFrame(*this, QStringLiteral("Rename Selected Song Filename..."), 6495, 3375);

    Label2 = tags::makeLabel(this, QStringLiteral("Label2"), QStringLiteral("Filename Path:"), 240, 285);
    Text1 = tags::makeTextBox(this, QStringLiteral("Text1"), 2040, 240, 4215, 315);
    Label5 = tags::makeLabel(this, QStringLiteral("Label5"), QStringLiteral("Old Filename:"), 240, 645);
    Text3 = tags::makeTextBox(this, QStringLiteral("Text3"), 2040, 600, 4215, 315);
    for (QLineEdit* locked : {Text1, Text3}) {
        locked->setReadOnly(true);
        // The read-only boxes take the button colour as their background, so they look different
        // from the editable name box.
        QPalette palette = locked->palette();
        palette.setColor(QPalette::Base, palette.color(QPalette::Button));
        locked->setPalette(palette);
    }
    Label3 = tags::makeLabel(this, QStringLiteral("Label3"), QStringLiteral("New Filename:"), 240, 1155);
    Text2 = tags::makeTextBox(this, QStringLiteral("Text2"), 2040, 1080, 3015, 315);
    // Focusing the new-name box selects its text, so typing replaces the whole name at once.
    modCodingPlatform::Select_All_Text_On_Focus(*Text2);
    Command4 = controls::commandButton(this, QStringLiteral("Command4"), QStringLiteral("< Use &ID3"), 5160, 1080, 1095, 315);

    QFont italic = font();
    italic.setItalic(true);
    Label6 = tags::makeLabel(this, QStringLiteral("Label6"), QStringLiteral("Tip:  Only the filename is required."), 2040,
                             1440);
    Label6->setFont(italic);
    Label6->adjustSize();
    Label4 = tags::makeLabel(
        this, QStringLiteral("Label4"),
        QStringLiteral("Tip:  Don't forget to save your playlist after renaming the selected song filename."), 240, 1920);
    Label4->setFont(italic);
    Label4->setWordWrap(true);
    // The long tip wraps inside a fixed rectangle as wide as the separator line below it.
    Label4->setGeometry(rt::twipsRect(240, 1920, 6015, 495));

    WidthLine3D1 = new US_3DWidthLine(this);
    WidthLine3D1->setObjectName(QStringLiteral("WidthLine3D1"));
    WidthLine3D1->setGeometry(rt::twipsRect(240, 2400, 6015, 255));
    Command3 = controls::commandButton(this, QStringLiteral("Command3"), QStringLiteral("< &Back"), 2880, 2760, 1095, 375);
    Command3->setEnabled(false);
    Command2 = controls::commandButton(this, QStringLiteral("Command2"), QStringLiteral("&Rename"), 3975, 2760, 1095, 375);
    Command2->setDefault(true);
    Command1 = controls::commandButton(this, QStringLiteral("Command1"), QStringLiteral("&Close"), 5160, 2760, 1095, 375);
    // These labels hold the artist and title that Command4 reads from the tag, before it falls
    // back to a placeholder.
    lblArtist = tags::makeLabel(this, QStringLiteral("lblArtist"), QString(), 1800, 4200);
    lblTitle = tags::makeLabel(this, QStringLiteral("lblTitle"), QString(), 1800, 4440);
    // Working labels only, below the dialog's edge: never shown.
    lblArtist->hide();
    lblTitle->hide();

    connect(Command1, &QPushButton::clicked, this, &QDialog::reject);
    connect(Command2, &QPushButton::clicked, this, &FrmRename::Command2_Click);
    connect(Command4, &QPushButton::clicked, this, &FrmRename::Command4_Click);

    // Tabbing starts at the new name and moves through Use ID3, Rename and Close before the two
    // read-only boxes; the dialog opens with the focus in the new name.
    setTabOrder(Text2, Command4);
    setTabOrder(Command4, Command2);
    setTabOrder(Command2, Command1);
    setTabOrder(Command1, Text1);
    setTabOrder(Text1, Text3);
    Text2->setFocus();
}

FrmRename::~FrmRename() = default;

void FrmRename::keyPressEvent(QKeyEvent* event)
{
    // Esc closes and changes nothing, also with Shift held.
    if (!tags::escapeCloses(*this, *event))
        QDialog::keyPressEvent(event);
}

void FrmRename::Fill(const QString& path, int songIndex)
{
    // SongIndex is kept so Rename can later update the playlist row that the path came from.
    SongIndex = songIndex;
    Text1->setText(modCodingPlatform::Get_Folder_Path(path));
    Text3->setText(modCodingPlatform::Get_File_Name(path));
    Text2->setText(Text3->text());
}

void FrmRename::Show_Rename(const QString& path, int songIndex, QWidget* parent)
{
    // The dialog is a stack object, so it lives only until Show_Tag_Dialog returns.
    FrmRename dialog(parent);
    dialog.Fill(path, songIndex);
    tags::Show_Tag_Dialog(dialog);
}

QString FrmRename::workingFolder() const
{
    return modCodingPlatform::Add_Backslash(Text1->text());
}

// Returns nothing, which lets each check in Command2_Click end with return refuse(...). The focus
// goes back to the name box for another try.
void FrmRename::refuse(const QString& problem, const QString& advice)
{
    listops::showRefusal({problem, advice, RenameErrorTitle}, this);
    Text2->setFocus();
}

// The checks run in this order, and the first one that fails is the only refusal shown: an empty
// name is reported before a missing extension.
void FrmRename::Command2_Click()
{
    const QString folder = workingFolder();
    const QString oldPath = folder + Text3->text();
    const QString newName = Text2->text();
    const QString newPath = folder + newName;

    if (newName.isEmpty())
        return refuse(QStringLiteral("It has been detected that you have not entered a new filename."),
                      listops::notPerformed);
    // The extension is taken from the whole new path: "song" is refused, while "song.mp3" passes.
    if (modCodingPlatform::Get_File_Extension(newPath).isEmpty())
        return refuse(
            QStringLiteral("It has been detected that the new filename you have entered does not contain an extension."),
            listops::notPerformed);
    if (tags::Name_Taken(folder, newName))
        return refuse(QStringLiteral("It has been detected that the new filename you have entered already exists in "
                                     "that specific location."),
                      listops::notPerformed);
    if (tags::Has_Unsupported_Character(newName))
        return refuse(QStringLiteral("It has been detected that you have entered a character that is not supported."),
                      QStringLiteral("You cannot use any of the following characters:\r\n\\ / : * ? \" < > |\r\n\r\n")
                          + listops::notPerformed);
    if (tags::Name_Too_Long(newName))
        return refuse(QStringLiteral("It has been detected that the new filename you have entered is too long."),
                      listops::notPerformed);
    // The old file is checked, because a file that a player holds is not moved.
    if (tags::Song_In_Use(oldPath))
        return refuse(tags::InUseText, listops::notPerformed);

    // The move itself can still report an existing target, even though Name_Taken passed above.
    // Every result other than Moved keeps the dialog open with a refusal.
    switch (tags::Move_Without_Replacing(oldPath, newPath)) {
    case tags::MoveResult::Moved:
        break;
    case tags::MoveResult::TargetExists:
        return refuse(QStringLiteral("It has been detected that the new filename you have entered already exists in "
                                     "that specific location."),
                      listops::notPerformed);
    case tags::MoveResult::Failed:
        return refuse(QStringLiteral("It has been detected that the selected song filename could not be renamed."),
                      listops::notPerformed);
    }

    // The playlist may have changed while the dialog was open: only the row that still holds
    // the old path takes the new one.
    auto* main = app::windows().get<FrmMainWindow>(QStringLiteral("FrmMainWindow"));
    auto* playlist = app::windows().get<FrmPlaylist>(QStringLiteral("FrmPlaylist"));
    if (main && playlist && tags::Row_Holds(playlist->lstFilenames, SongIndex, oldPath))
        main->Update_Selected_Filename(newPath, SongIndex);
    // The dialog closes only after the file has been moved.
    accept();
}

void FrmRename::Command4_Click()
{
    const QString oldPath = workingFolder() + Text3->text();
    // Only MP3, MP2 and MP1 files are read for a tag; other files get a file-type refusal and the
    // name box is left unchanged.
    if (!playlists::hasMpegExtension(oldPath)) {
        listops::showRefusal({tags::WrongTypeText, listops::notPerformed, tags::FileTypeErrorTitle}, this);
        return;
    }
    clsMP3Info info;
    info.setFilename(oldPath);
    lblArtist->setText(info.Artist());
    lblTitle->setText(info.Title());
    // An empty field gets a placeholder: with no artist and the title "Intro", the box reads "(No
    // Artist) - Intro." followed by the old extension.
    const QString artist = lblArtist->text().isEmpty() ? QStringLiteral("(No Artist)") : lblArtist->text();
    const QString title = lblTitle->text().isEmpty() ? QStringLiteral("(No Title)") : lblTitle->text();
    Text2->setText(artist + QStringLiteral(" - ") + title + u'.' + modCodingPlatform::Get_File_Extension(oldPath));
}
