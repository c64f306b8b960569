/*
 * A modal dialog that shows one song's ID3 fields, lets them be changed and writes them back to
 * the file. The opener sets Text7, TheWindowToCheck and SongIndex, then calls Fill_From_File,
 * which reads the tag through clsMP3Info into five boxes and the genre list, whose row number is
 * the genre code. Save validates the boxes, refuses when tags::Song_In_Use reports the file,
 * writes with modMP3Details::Write_ID3_Tag, and then, for a recognised opener, runs the callbacks
 * held in opener_ before accepting. Rename ends the dialog and passes the path to FrmRename; Close
 * and Esc reject.
 */
#include "tags/FrmID3Editor.h"

#include "common/Genres.h"
#include "common/ListOperations.h"
#include "common/clsMP3Info.h"
#include "common/controls/DialogControls.h"
#include "common/controls/US_3DWidthLine.h"
#include "common/modCodingPlatform.h"
#include "common/modMP3Details.h"
#include "runtime/ListBox.h"
#include "runtime/Twips.h"
#include "runtime/TypingLimit.h"
#include "tags/DialogParts.h"
#include "tags/FrmRename.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString SaveErrorTitle = QStringLiteral("Updating Current Songs ID3 Information Error");
const QString Unsupported = QStringLiteral("It has been detected that you have entered a character that is not supported.");

// Only these three opener names get the callbacks after a save; any other name, empty included,
// only sees the dialog accept.
bool recognisedOpener(const QString& window)
{
    return window == u"FrmMainWindow" || window == u"FrmMediaLibrary" || window == u"FrmVibrasort";
}

}  // namespace

FrmID3Editor::FrmID3Editor(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmID3Editor"));
    tags::setDialogFrame(*this, QStringLiteral("ID3 Editor - Tonequill"), 5175, 5175);

    Label1 = tags::makeLabel(this, QStringLiteral("Label1"), QStringLiteral("Filename:"), 240, 300);
    Text7 = tags::makeTextBox(this, QStringLiteral("Text7"), 1440, 240, 2415, 315);
    Text7->setReadOnly(true);
    Command4 = controls::commandButton(this, QStringLiteral("Command4"), QStringLiteral("&Rename"), 3960, 240, 975, 315);
    WidthLine3D2 = new US_3DWidthLine(this);
    WidthLine3D2->setObjectName(QStringLiteral("WidthLine3D2"));
    WidthLine3D2->setGeometry(rt::twipsRect(240, 600, 4695, 255));

    struct Field {
        QLineEdit* FrmID3Editor::*box;
        const char* name;
        const char* caption;
        int top;
        int limit;
    };
    // The year box takes 4 characters and the others 30. Each caption sits 60 twips below its
    // box's top, e.g. the Artist box at 960 and its label at 1020.
    const Field fields[] = {
        {&FrmID3Editor::Text2, "Text2", "Artist:", 960, FieldLength},
        {&FrmID3Editor::Text1, "Text1", "Title:", 1320, FieldLength},
        {&FrmID3Editor::Text3, "Text3", "Album:", 1680, FieldLength},
        {&FrmID3Editor::Text4, "Text4", "Year:", 3360, YearLength},
        {&FrmID3Editor::Text6, "Text6", "Comment:", 3720, FieldLength},
    };
    for (const Field& field : fields) {
        // All five captions share the object name "Label7", so a lookup by that name cannot tell
        // them apart.
        tags::makeLabel(this, QStringLiteral("Label7"), QString::fromLatin1(field.caption), 240, field.top + 60);
        QLineEdit* box = tags::makeTextBox(this, QString::fromLatin1(field.name), 1440, field.top, 3495, 315);
        rt::limitTyping(*box, field.limit);
        // The pointer to member stores each new box in its named field, so the rest of the class
        // reaches it as Text1 to Text6.
        this->*field.box = box;
    }

    Label2 = tags::makeLabel(this, QStringLiteral("Label2"), QStringLiteral("Genre:"), 240, 2040);
    List1 = new rt::ListBox(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(rt::twipsRect(1440, 2040, 3495, 1275));

    WidthLine3D1 = new US_3DWidthLine(this);
    WidthLine3D1->setObjectName(QStringLiteral("WidthLine3D1"));
    WidthLine3D1->setGeometry(rt::twipsRect(240, 4200, 4695, 255));
    Command3 = controls::commandButton(this, QStringLiteral("Command3"), QStringLiteral("< &Back"), 350, 4560, 1095, 375);
    Command3->setEnabled(false);
    Command5 = controls::commandButton(this, QStringLiteral("Command5"), QStringLiteral("< R&eload"), 1440, 4560, 1095, 375);
    Command2 = controls::commandButton(this, QStringLiteral("Command2"), QStringLiteral("&Save >"), 2640, 4560, 1095, 375);
    // Makes Enter run Save unless another button has the focus.
    Command2->setDefault(true);
    Command1 = controls::commandButton(this, QStringLiteral("Command1"), QStringLiteral("&Close"), 3840, 4560, 1095, 375);
    connect(Command1, &QPushButton::clicked, this, &QDialog::reject);
    connect(Command2, &QPushButton::clicked, this, &FrmID3Editor::Command2_Click);
    connect(Command5, &QPushButton::clicked, this, &FrmID3Editor::Command5_Click);
    connect(Command4, &QPushButton::clicked, this, &FrmID3Editor::Command4_Click);

    for (QLineEdit* box : {Text1, Text2, Text3, Text4, Text6, Text7})
        modCodingPlatform::Select_All_Text_On_Focus(*box);
    setTabOrder(Text2, Text1);
    setTabOrder(Text1, Text3);
    setTabOrder(Text3, List1);
    setTabOrder(List1, Text4);
    setTabOrder(Text4, Text6);

    // Load: the genre names in code order, none selected.
    List1->setItems(QString::fromLatin1(genres::GENRE_LIST).split(u'|'));
    Text2->setFocus();
}

FrmID3Editor::~FrmID3Editor() = default;

void FrmID3Editor::setOpener(const tags::EditorOpener& opener)
{
    opener_ = opener;
}

void FrmID3Editor::Select_Genre(const QString& name)
{
    // indexOf gives -1 for an unknown name, so an unknown name and an empty one both leave no row
    // selected.
    List1->setListIndex(name.isEmpty() ? -1 : int(List1->items().indexOf(name)));
}

void FrmID3Editor::Fill_From_File()
{
    // Reads the file named in Text7, so the path must be set before this is called.
    clsMP3Info info;
    info.setFilename(Text7->text());
    Text1->setText(info.Title());
    Text2->setText(info.Artist());
    Text3->setText(info.Album());
    Text4->setText(info.Year());
    Select_Genre(info.Genre());
    Text6->setText(info.Comment());
}

void FrmID3Editor::refuseSave(const QString& problem, QWidget* focus)
{
    // Moves the focus to the box that needs changing; null is passed for errors that no box can
    // fix.
    listops::showRefusal({problem, listops::notPerformed, SaveErrorTitle}, this);
    if (focus)
        focus->setFocus();
}

void FrmID3Editor::Command2_Click()
{
    const QString path = Text7->text();
    // The checks run in a fixed order: empty artist, empty title, a comma in the artist, a comma
    // in the title, then the file in use. The first one that fails is shown and the save stops.
    if (Text2->text().isEmpty())
        return refuseSave(
            QStringLiteral("It has been detected that you have not entered an artist name for the selected song."), Text2);
    if (Text1->text().isEmpty())
        return refuseSave(QStringLiteral("It has been detected that you have not entered a title for the selected song."),
                          Text1);
    if (Text2->text().contains(u','))
        return refuseSave(Unsupported, Text2);
    if (Text1->text().contains(u','))
        return refuseSave(Unsupported, Text1);
    if (tags::Song_In_Use(path))
        return refuseSave(tags::InUseText, nullptr);

    modMP3Details::ID3Tag tag;
    tag.Title = Text1->text();
    tag.Artist = Text2->text();
    tag.Album = Text3->text();
    tag.Year = Text4->text();
    tag.Comment = Text6->text();
    const int genre = List1->ListIndex();
    // The list row is the genre code, e.g. row 17 writes byte 17; with no row chosen the byte is
    // 0.
    tag.Genre = std::uint8_t(genre < 0 ? 0 : genre);
    // Without a chosen genre the file keeps its own, rather than becoming "Blues".
    const auto genreByte = genre < 0 ? modMP3Details::GenreByte::KeepOwn : modMP3Details::GenreByte::FromTag;
    if (!modMP3Details::Write_ID3_Tag(path, tag, genreByte))
        return refuseSave(QStringLiteral("It has been detected that the ID3 information could not be written to the "
                                         "selected song."),
                          nullptr);

    // Reached only after a successful write, so the opener never refreshes for a failed save.
    if (recognisedOpener(TheWindowToCheck)) {
        if (opener_.refreshLabels)
            opener_.refreshLabels();
        // updateRow runs only when tags::Row_Holds accepts the opener's list, SongIndex and this
        // path.
        if (opener_.updateRow && tags::Row_Holds(opener_.paths, SongIndex, path))
            opener_.updateRow({path, Text2->text(), Text1->text(), Text3->text(), SongIndex});
    }
    accept();
}

void FrmID3Editor::Command5_Click()
{
    Fill_From_File();
}

void FrmID3Editor::Command4_Click()
{
    const QString path = Text7->text();
    if (tags::Song_In_Use(path)) {
        listops::showRefusal({tags::InUseText, listops::notPerformed, tags::PlaylistErrorTitle}, this);
        return;
    }
    // Only the main window hands its row on to the rename dialog; every other opener passes -1.
    const int row = TheWindowToCheck == u"FrmMainWindow" ? SongIndex : -1;
    // The editor is done with; the rename dialog is shown before the opener goes on.
    done(QDialog::Rejected);
    hide();
    // The rename dialog gets this dialog's parent, since the editor itself is already hidden.
    FrmRename::Show_Rename(path, row, parentWidget());
}

// Keys other than Esc go to QDialog as usual, so Enter still reaches the default Save button.
void FrmID3Editor::keyPressEvent(QKeyEvent* event)
{
    // Esc anywhere closes without saving.
    if (!tags::escapeCloses(*this, *event))
        QDialog::keyPressEvent(event);
}
