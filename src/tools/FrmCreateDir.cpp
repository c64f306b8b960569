/*
 * Asks for one folder name and creates that folder under the location in the playlist creator's
 * Text1. On success it reports the folder back through directoryCreated and closes. The creator is
 * both the Qt parent and held by reference, so it outlives the dialog. On any refusal the dialog
 * stays open with focus back in the name box.
 */
#include "tools/FrmCreateDir.h"

#include "app/Services.h"
#include "common/controls/DialogControls.h"
#include "common/modCodingPlatform.h"
#include "runtime/DialogControls.h"
#include "runtime/MessageText.h"
#include "runtime/Twips.h"
#include "tools/FrmPlaylistBuild.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

FrmCreateDir::FrmCreateDir(FrmPlaylistBuild& creator) : QDialog(&creator), creator_(creator)
{
    setObjectName(QStringLiteral("FrmCreateDir"));
    setWindowTitle(QStringLiteral("Create Directory For Playlist - Tonequill"));
    // Shows a title bar without the system buttons, so the dialog closes only through its own
    // buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(rt::twipsSize(4695, 1815));
    rt::setDialogFont(*this);

    Label1 = controls::plainLabel(this, QStringLiteral("Label1"), QStringLiteral("Please Enter The Name of The Directory:"),
                                  240, 240, 4215);
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(rt::twipsRect(240, 480, 4215, 315));
    modCodingPlatform::Select_All_Text_On_Focus(*Text1);
    controls::etchedLine(this, 240, 840, 4215);
    Command3 = controls::commandButton(this, QStringLiteral("Command3"), QStringLiteral("< &Back"), 1070, 1200);
    Command3->setEnabled(false);
    Command2 = controls::commandButton(this, QStringLiteral("Command2"), QStringLiteral("&Create >"), 2160, 1200);
    Command2->setDefault(true);
    Command1 = controls::commandButton(this, QStringLiteral("Command1"), QStringLiteral("&Close"), 3360, 1200);
    connect(Command2, &QPushButton::clicked, this, &FrmCreateDir::Command2_Click);
    connect(Command1, &QPushButton::clicked, this, &QDialog::reject);
    Text1->setFocus();
}

void FrmCreateDir::refuse(const QString& problem)
{
    app::dialogs().message(this, rt::messageText(problem, QStringLiteral("This function will not be proformed.")),
                           platform::Icon::Exclamation, platform::Buttons::Ok,
                           QStringLiteral("Directory Creating Error"));
    // Focus returns to the name box after each refusal, ready for another name.
    Text1->setFocus();
}

void FrmCreateDir::Command2_Click()
{
    const QString name = Text1->text();
    if (name.isEmpty()) {
        refuse(QStringLiteral("It has been detected that you have not entered a directory name."));
        return;
    }
    // The name is joined to the creator's location after Add_Backslash, one level deep.
    const QString folder = modCodingPlatform::Add_Backslash(creator_.Text1->text()) + name;
    // The result of mkdir is not used. The isDir test below accepts both a new folder and one that
    // already existed.
    QDir().mkdir(folder);
    // The creator writes into the folder only when it is really there; an existing one is used.
    if (!QFileInfo(folder).isDir()) {
        refuse(QStringLiteral("It has been detected that the directory could not be created in the selected location."));
        return;
    }
    // The folder is passed through Add_Backslash, in the same form as the base location was joined
    // above.
    creator_.directoryCreated(modCodingPlatform::Add_Backslash(folder));
    // The dialog accepts only after the folder exists.
    accept();
}
