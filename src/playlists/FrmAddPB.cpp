/*
 * A dialog for naming a saved-playlist record. Before showing it, the caller fills the hidden
 * lblNum with the record number and lblLocation with the file path. Add checks the name, writes
 * the name and location under that number in the playlist-bookmark settings, refreshes the
 * bookmark lists and accepts. showModal runs the dialog through a replaceable runner, held in one
 * function-local static, so a test can act on the dialog instead of entering a modal loop.
 */
#include "playlists/FrmAddPB.h"

#include "app/Services.h"
#include "common/controls/US_3DWidthLine.h"
#include "common/modCodingPlatform.h"
#include "app/SettingsKeys.h"
#include "playlists/modBookmarks.h"
#include "runtime/DialogControls.h"
#include "runtime/MessageText.h"
#include "runtime/Twips.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// A single runner is shared by every FrmAddPB. It starts empty and is created on first use.
std::function<void(FrmAddPB&)>& modalRunner()
{
    static std::function<void(FrmAddPB&)> runner;
    return runner;
}

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption, double left)
{
    // The buttons sit 720 higher than in the Add/Modify dialog (2160 against 2880), matching this
    // form being 720 shorter (2700 against 3420).
    return rt::makeButton(parent, name, caption, left, 2160, 1215);
}

}  // namespace

FrmAddPB::FrmAddPB(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmAddPB"));
    setWindowTitle(QStringLiteral("Enter Playlist Name - Tonequill"));
    // Fixed border, no control box, no minimise or maximise button, not in the task bar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(rt::twipsSize(5730, 2700));

    Image1 = rt::makeDialogPicture(this);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    Label1->setWordWrap(true);
    Label1->setText(QStringLiteral("You have now saved the playlist on your computer, now you can link the playlist "
                                   "to Tonequill in the \"Playlists\" section.  Please enter the name below that "
                                   "you want to give this playlist."));
    Label1->setGeometry(rt::twipsRect(720, 120, 4860, 840));

    Label2 = new QLabel(QStringLiteral("Enter Playlist Name:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(rt::twipsRect(720, 1035, 4860, 240));

    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setMaxLength(NameLength);
    Text1->setGeometry(rt::twipsRect(720, 1305, 4860, 315));
    modCodingPlatform::Select_All_Text_On_Focus(*Text1);

    US_3DWidthLine1 = new US_3DWidthLine(this);
    US_3DWidthLine1->setObjectName(QStringLiteral("US_3DWidthLine1"));
    US_3DWidthLine1->setGeometry(rt::twipsRect(0, 1800, 5730, 255));

    Command3 = makeButton(this, QStringLiteral("Command3"), QStringLiteral("< &Back"), 1710);
    Command3->setEnabled(false);
    Command2 = makeButton(this, QStringLiteral("Command2"), QStringLiteral("&Add"), 2985);
    Command2->setDefault(true);
    Command1 = makeButton(this, QStringLiteral("Command1"), QStringLiteral("&Close"), 4260);
    connect(Command2, &QPushButton::clicked, this, &FrmAddPB::Command2_Click);
    // Close and Esc only reject the dialog, so no record is written.
    connect(Command1, &QPushButton::clicked, this, &QDialog::reject);

    // Never seen.
    lblNum = new QLabel(this);
    lblNum->setObjectName(QStringLiteral("lblNum"));
    lblNum->hide();
    lblLocation = new QLabel(this);
    lblLocation->setObjectName(QStringLiteral("lblLocation"));
    lblLocation->setTextFormat(Qt::PlainText);
    lblLocation->hide();

    Text1->setFocus();
}

FrmAddPB::~FrmAddPB() = default;

// After the message is shown, the dialog stays open with focus back in the name box.
void FrmAddPB::refuse(const QString& problem)
{
    app::dialogs().message(this, rt::messageText(problem, QStringLiteral("This function will not be proformed.")),
                           platform::Icon::Exclamation, platform::Buttons::Ok, QStringLiteral("Playlist Saving Error"));
    Text1->setFocus();
}

void FrmAddPB::Command2_Click()
{
    const QString name = Text1->text();
    // An empty name is refused before a comma is looked for, so each click shows only one message.
    if (name.isEmpty()) {
        refuse(QStringLiteral("It has been detected that you have not entered a playlist name."));
        return;
    }
    if (name.contains(u',')) {
        refuse(QStringLiteral("It has been detected that you have entered a character that is not supported."));
        return;
    }
    // QString::toInt yields 0 for empty or non-numeric text, so an unfilled lblNum writes the
    // record under number 0.
    const int n = lblNum->text().toInt();
    // The name and location are written under the same number n, with the same key helpers that
    // Load_Bookmark uses to read the location back.
    app::settings().set(keys::PlaylistBookmarks, keys::BookmarkName(n), name);
    app::settings().set(keys::PlaylistBookmarks, keys::BookmarkLocation(n), lblLocation->text());
    // The lists are refreshed only after both values are written, so they never show a record with
    // only a name.
    modBookmarks::Refresh_Bookmark_Lists();
    accept();
}

void FrmAddPB::showModal(FrmAddPB& dialog)
{
    // A non-empty runner takes precedence over the modal loop.
    if (modalRunner())
        modalRunner()(dialog);
    else
        modCodingPlatform::Show_Form_Modal(dialog);
}

void FrmAddPB::setModalRunner(std::function<void(FrmAddPB&)> runner)
{
    // Passing an empty function brings back the modal behaviour.
    modalRunner() = std::move(runner);
}
