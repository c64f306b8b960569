/*
 * A dialog for adding or changing one row of the saved-playlist manager's two list boxes, one for
 * names and one for locations. The constructor builds a fixed-size form. Finish (Command2_Click)
 * checks both fields and then either replaces the selected row of both lists or appends a row to
 * both, according to Modify_Mode, which must be set before Finish is clicked. The "..." button
 * fills the location from a file chooser. Close rejects the dialog and changes nothing.
 */
#include "playlists/FrmAMPlaylist.h"

#include "app/Services.h"
#include "common/controls/US_3DWidthLine.h"
#include "common/modCodingPlatform.h"
#include "playlists/FrmModifiyBookmarks.h"
#include "runtime/ListBox.h"
#include "runtime/DialogControls.h"
#include "runtime/MessageText.h"
#include "runtime/Twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption, double left)
{
    // The three buttons share a top and a width and differ only in left: 1710, 2985 and 4260 are
    // 1275 apart, which is the 1215 width plus a 60 gap.
    return rt::makeButton(parent, name, caption, left, 2880, 1215);
}

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, double top)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(rt::twipsRect(720, top, 4860, 240));
    return label;
}

QLineEdit* makeBox(QWidget* parent, const QString& name, double top, double width)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    // The name box is given the full 4860 width. The location box is given 4380, so it ends at
    // 5100 and leaves a 60 gap before the "..." button, which spans 5160 to 5580, the same right
    // edge as the name box.
    box->setGeometry(rt::twipsRect(720, top, width, 315));
    modCodingPlatform::Select_All_Text_On_Focus(*box);
    return box;
}

}  // namespace

FrmAMPlaylist::FrmAMPlaylist(FrmModifiyBookmarks& manager) : manager_(manager)
{
    setObjectName(QStringLiteral("FrmAMPlaylist"));
    setWindowTitle(QStringLiteral("Add/Modify Playlist - Tonequill"));
    // Fixed border, no control box, no minimise or maximise button, a task-bar entry of its own.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    rt::setDialogFont(*this);
    setFixedSize(rt::twipsSize(5730, 3420));

    Image1 = rt::makeDialogPicture(this);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    Label1->setWordWrap(true);
    Label1->setText(QStringLiteral("This window will allow you to modify the selected playlist or add a new playlist.  "
                                   "Please make sure that the information you enter is correct."));
    Label1->setGeometry(rt::twipsRect(720, 120, 4860, 840));

    Label2 = makeLabel(this, QStringLiteral("Label2"), QStringLiteral("Playlist Name:"), 1035);
    Text1 = makeBox(this, QStringLiteral("Text1"), 1305, 4860);
    // Only the name is capped, at 25 characters; the location has no limit.
    Text1->setMaxLength(NameLength);
    Label3 = makeLabel(this, QStringLiteral("Label3"), QStringLiteral("Playlist Location:"), 1710);
    Text2 = makeBox(this, QStringLiteral("Text2"), 1980, 4380);
    Command5 = new QPushButton(QStringLiteral("..."), this);
    Command5->setObjectName(QStringLiteral("Command5"));
    // With auto-default off, focusing "..." does not make it the default button, so Enter still
    // triggers Finish.
    Command5->setAutoDefault(false);
    Command5->setGeometry(rt::twipsRect(5160, 1980, 420, 315));

    US_3DWidthLine1 = new US_3DWidthLine(this);
    US_3DWidthLine1->setObjectName(QStringLiteral("US_3DWidthLine1"));
    US_3DWidthLine1->setGeometry(rt::twipsRect(0, 2490, 5730, 255));

    Command3 = makeButton(this, QStringLiteral("Command3"), QStringLiteral("< &Back"), 1710);
    Command3->setEnabled(false);
    Command2 = makeButton(this, QStringLiteral("Command2"), QStringLiteral("&Finish"), 2985);
    Command2->setDefault(true);
    Command1 = makeButton(this, QStringLiteral("Command1"), QStringLiteral("&Close"), 4260);
    connect(Command2, &QPushButton::clicked, this, &FrmAMPlaylist::Command2_Click);
    connect(Command5, &QPushButton::clicked, this, &FrmAMPlaylist::Command5_Click);
    // Close only rejects the dialog, so the manager's lists stay as they were.
    connect(Command1, &QPushButton::clicked, this, &QDialog::reject);

    Text1->setFocus();
}

FrmAMPlaylist::~FrmAMPlaylist() = default;

// The dialog stays open after a refusal, and focus returns to the box that failed so it can be
// corrected.
void FrmAMPlaylist::refuse(const QString& problem, QLineEdit& box)
{
    app::dialogs().message(this, rt::messageText(problem, QStringLiteral("This function will not be proformed.")),
                           platform::Icon::Exclamation, platform::Buttons::Ok, QStringLiteral("Playlist Saving Error"));
    box.setFocus();
}

void FrmAMPlaylist::Command2_Click()
{
    const QString name = Text1->text();
    const QString location = Text2->text();
    const QString unfinished = QStringLiteral("It has been detected that you have not finsihed modifying this playlist.");
    const QString unsupported =
        QStringLiteral("It has been detected that you have entered a character that is not supported.");
    // Emptiness of both fields is checked before commas, and the name before the location, so the
    // first failure decides the message. For example, an empty name together with a comma in the
    // location gives the "not finished" message and focuses the name box.
    if (name.isEmpty())
        return refuse(unfinished, *Text1);
    if (location.isEmpty())
        return refuse(unfinished, *Text2);
    if (name.contains(u','))
        return refuse(unsupported, *Text1);
    if (location.contains(u','))
        return refuse(unsupported, *Text2);

    // Row i of the names list pairs with row i of the locations list. Both branches change both
    // lists at the same index so the pairs stay aligned.
    rt::ListBox& names = *manager_.lstPlaylistName;
    rt::ListBox& locations = *manager_.lstPlaylistLocation;
    if (Modify_Mode) {
        // Modify mode uses each list's own selected row, so it relies on both lists having the
        // same row selected.
        names.setList(names.ListIndex(), name);
        locations.setList(locations.ListIndex(), location);
    } else {
        names.AddItem(name);
        locations.AddItem(location);
    }
    // The dialog is accepted only after both lists have changed; every refusal above returns
    // before this point.
    accept();
}

void FrmAMPlaylist::Command5_Click()
{
    platform::FileDialogOptions options;
    options.title = QStringLiteral("Open Playlist...");
    options.filter = QStringLiteral("Tonequill Playlist File (*.plf);;All Files (*)");
    // If several files are chosen, only the first one is used. An empty result leaves the location
    // box as it was.
    const QStringList chosen = app::dialogs().openFiles(this, options);
    if (!chosen.isEmpty())
        Text2->setText(chosen.front());
}
