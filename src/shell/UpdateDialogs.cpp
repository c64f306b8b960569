// The two dialogs of the update check.
#include "app/ProgramValues.h"
#include "app/Services.h"
#include "app/SettingsKeys.h"
#include "common/controls/DialogControls.h"
#include "common/modCodingPlatform.h"
#include "runtime/MessageText.h"
#include "runtime/Twips.h"
#include "shell/FrmCheckForUpdates.h"
#include "shell/FrmUpdatesFound.h"
#include "shell/StoredSettings.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace {

// Every dialog's icon: a label named Image1 at 240,240 twips, 480 square, showing the style's
// reload icon scaled to the label's size.
void makeIcon(QDialog* dialog)
{
    auto* image = new QLabel(dialog);
    image->setObjectName(QStringLiteral("Image1"));
    image->setGeometry(rt::twipsRect(240, 240, 480, 480));
    image->setPixmap(dialog->style()->standardIcon(QStyle::SP_BrowserReload).pixmap(image->size()));
}

// Names the dialog, sets its title and fixes its size in twips. With CustomizeWindowHint and only
// WindowTitleHint, the title bar shows no close, minimise or maximise button.
void setFixedDialog(QDialog* dialog, const QString& name, const QString& caption, double width, double height)
{
    dialog->setObjectName(name);
    dialog->setWindowTitle(caption);
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dialog->setFixedSize(rt::twipsSize(width, height));
}

// Command2's caption doubles as its state: Command2_Click compares it with DownloadCaption to
// choose between checking and downloading.
const QString CheckCaption = QStringLiteral("&Check >");
const QString DownloadCaption = QStringLiteral("&Download");

}  // namespace

FrmCheckForUpdates::FrmCheckForUpdates(QWidget* parent) : QDialog(parent)
{
    // All places and sizes in this constructor are in twips.
    setFixedDialog(this, QStringLiteral("FrmCheckForUpdates"), QStringLiteral("Check For Latest Updates - Tonequill"),
                   7095, 5415);
    makeIcon(this);
    auto* intro = controls::plainLabel(this, QStringLiteral("Label1"),
                            QStringLiteral("This window will check the Marbleknot website and will find the latest updates "
                                           "that are available for Tonequill.  If an update is available, you will be "
                                           "able to download it directly from this window."),
                            960, 240, 5895, 855);
    intro->setWordWrap(true);
    controls::etchedLine(this, 0, 990, 7095);
    controls::plainLabel(this, QStringLiteral("Label16"), QStringLiteral("Current Version:"), 240, 1230, 3000, 255, true);
    controls::plainLabel(this, QStringLiteral("Label2"), QStringLiteral("Version:"), 600, 1560, 2760, 255, true);
    controls::plainLabel(this, QStringLiteral("Label3"), QStringLiteral("Build:"), 600, 1800, 2760, 255, true);
    controls::plainLabel(this, QStringLiteral("Label4"), QStringLiteral("Build Discription:"), 600, 2040, 2760, 255, true);
    Label5 = controls::plainLabel(this, QStringLiteral("Label5"), QString(), 3480, 1560, 3375);
    Label6 = controls::plainLabel(this, QStringLiteral("Label6"), QString(), 3480, 1800, 3375);
    Label7 = controls::plainLabel(this, QStringLiteral("Label7"), QString(), 3480, 2040, 3375);
    controls::etchedLine(this, 0, 2310, 7095);
    controls::plainLabel(this, QStringLiteral("Label17"), QStringLiteral("Available Version:"), 240, 2550, 3000, 255, true);
    controls::plainLabel(this, QStringLiteral("Label10"), QStringLiteral("Version:"), 600, 2880, 2760, 255, true);
    controls::plainLabel(this, QStringLiteral("Label9"), QStringLiteral("Build:"), 600, 3120, 2760, 255, true);
    controls::plainLabel(this, QStringLiteral("Label8"), QStringLiteral("Build Discription:"), 600, 3360, 2760, 255, true);
    Label11 = controls::plainLabel(this, QStringLiteral("Label11"), QString(), 3480, 2880, 3375);
    Label12 = controls::plainLabel(this, QStringLiteral("Label12"), QString(), 3480, 3120, 3375);
    Label13 = controls::plainLabel(this, QStringLiteral("Label13"), QString(), 3480, 3360, 3375);
    controls::etchedLine(this, 0, 3720, 7095);
    controls::plainLabel(this, QStringLiteral("Label14"), QStringLiteral("Current Status:"), 240, 4080, 3000, 255, true);
    Label15 = controls::plainLabel(this, QStringLiteral("Label15"), QString(), 3480, 4080, 3375);
    controls::etchedLine(this, 0, 4440, 7095);
    Command3 = controls::commandButton(this, QStringLiteral("Command3"), QStringLiteral("< &Back"), 3465, 4800);
    // Back stays disabled; nothing in this dialog enables it.
    Command3->setEnabled(false);
    Command2 = controls::commandButton(this, QStringLiteral("Command2"), CheckCaption, 4560, 4800);
    Command2->setDefault(true);
    Command1 = controls::commandButton(this, QStringLiteral("Command1"), QStringLiteral("&Close"), 5760, 4800);
    connect(Command2, &QPushButton::clicked, this, &FrmCheckForUpdates::Command2_Click);
    // Close goes through the reject() override, so it does nothing while a check runs.
    connect(Command1, &QPushButton::clicked, this, &FrmCheckForUpdates::reject);

    // The check is a child of the dialog and uses its ConnectTimeoutMs. Its finished() signal is
    // the one way its result reaches the dialog.
    check_ = new UpdateCheck(ConnectTimeoutMs, this);
    connect(check_, &UpdateCheck::finished, this, &FrmCheckForUpdates::checkFinished);

    const app::ProgramValues& program = app::program();
    Label5->setText(program.CurrentVersion());
    // Label6 holds the own build number, which checkFinished compares with the build read into
    // Label12.
    Label6->setText(QString::number(program.VersionBuild));
    Label7->setText(program.BetaVersionName);
    Label15->setText(QStringLiteral("Ready"));
}

FrmCheckForUpdates::~FrmCheckForUpdates() = default;

void FrmCheckForUpdates::Command2_Click()
{
    // A click while a check is running is ignored.
    if (check_->running())
        return;
    if (Command2->text() == DownloadCaption) {
        // Once a newer build was found, the same button opens the package address through the
        // desktop and closes the dialog as accepted.
        modCodingPlatform::Shell_Open_File(this, UpdateCheck::packageUrl(), 3);
        accept();
        return;
    }
    Label15->setText(QStringLiteral("Checking..."));
    // Check and Close stay disabled until checkFinished, so no second check can start and no close
    // can happen during this one.
    Command2->setEnabled(false);
    Command1->setEnabled(false);
    check_->start();
}

void FrmCheckForUpdates::checkFinished()
{
    // Runs on each finished() of check_. Both buttons come back first, whatever the outcome.
    Command2->setEnabled(true);
    Command1->setEnabled(true);
    // Any failure, from no server set to an unwritable file, is shown as no Internet connection.
    // The caption stays Check, so the user may try again.
    if (!check_->connected()) {
        app::dialogs().message(
            this,
            rt::messageText(QStringLiteral("Your computer is not currently connected to the Internet."),
                            QStringLiteral("Please sign onto the Internet before trying to get the latest updates.")),
            platform::Icon::Exclamation, platform::Buttons::Ok, QStringLiteral("Internet Connection Error"));
        Label15->setText(QStringLiteral("Ready"));
        return;
    }
    UpdateCheck::showDescription(check_->description(), *Label11, *Label12, *Label13);
    // Label6 "120" and Label12 "121" turn the button into Download; an equal or lower build leaves
    // it on Check, and a further click checks again.
    if (UpdateCheck::isNewer(Label6->text(), Label12->text())) {
        Command2->setText(DownloadCaption);
        Label15->setText(QStringLiteral("Update Found"));
    } else {
        Label15->setText(QStringLiteral("No Update Found"));
    }
}

void FrmCheckForUpdates::reject()
{
    // Esc and Close wait for the check.
    if (!check_->running())
        QDialog::reject();
}

void FrmCheckForUpdates::closeEvent(QCloseEvent* event)
{
    // Closing the window ends a check under way.
    check_->abort();
    // Runs after the abort, so finished() does not reach checkFinished for the check that was cut
    // off.
    QDialog::closeEvent(event);
}

FrmUpdatesFound::FrmUpdatesFound(QWidget* parent) : QDialog(parent)
{
    setFixedDialog(this, QStringLiteral("FrmUpdatesFound"), QStringLiteral("New Version of Tonequill Available"), 6855,
                   4095);
    makeIcon(this);
    auto* intro = controls::plainLabel(this, QStringLiteral("Label1"),
                            QStringLiteral("It has been detected that a new version of Tonequill is now available for "
                                           "download.  It is always recommended to download updates when they are "
                                           "available, as they may fix faults or add better functionality."),
                            960, 240, 5655, 855);
    intro->setWordWrap(true);
    controls::plainLabel(this, QStringLiteral("Label2"), QStringLiteral("Current Version Available:"), 960, 1320, 2900, 255, true);
    controls::plainLabel(this, QStringLiteral("Label3"), QStringLiteral("Current Build Available:"), 960, 1560, 2900, 255, true);
    controls::plainLabel(this, QStringLiteral("Label4"), QStringLiteral("Build Discription:"), 960, 1800, 2900, 255, true);
    // "None" stays unless the caller fills these labels, as the start-up check does.
    Label5 = controls::plainLabel(this, QStringLiteral("Label5"), QStringLiteral("None"), 3960, 1320, 2700);
    Label6 = controls::plainLabel(this, QStringLiteral("Label6"), QStringLiteral("None"), 3960, 1560, 2700);
    Label7 = controls::plainLabel(this, QStringLiteral("Label7"), QStringLiteral("None"), 3960, 1800, 2700);
    controls::plainLabel(this, QStringLiteral("Label8"), QStringLiteral("Would you like to download this new version now?"), 960,
              2280, 5655);
    controls::etchedLine(this, 0, 2640, 6855);
    Check16 = new QCheckBox(QStringLiteral("Always Check For Updates At Start-Up..."), this);
    Check16->setObjectName(QStringLiteral("Check16"));
    Check16->setGeometry(rt::twipsRect(960, 2880, 5655, 255));
    controls::etchedLine(this, 0, 3120, 6855);
    Command3 = controls::commandButton(this, QStringLiteral("Command3"), QStringLiteral("< &Back"), 3230, 3480);
    // Back stays disabled here as well.
    Command3->setEnabled(false);
    Command2 = controls::commandButton(this, QStringLiteral("Command2"), QStringLiteral("&Yes"), 4320, 3480);
    Command2->setDefault(true);
    Command1 = controls::commandButton(this, QStringLiteral("Command1"), QStringLiteral("&No"), 5520, 3480);

    // Checked unless the stored flag is exactly 0. A missing key, or one with no number, reads as
    // 1, so the box starts checked.
    Check16->setChecked(!shell::flagIs(keys::Settings, keys::CheckForUpdatesOnProgramLoad, 1, 0));
    // Each click writes the key at once, whether the dialog ends with Yes or No. This is the key
    // the start-up check reads.
    connect(Check16, &QCheckBox::clicked, this, [this] {
        app::settings().set(keys::Settings, keys::CheckForUpdatesOnProgramLoad,
                            Check16->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    });
    connect(Command2, &QPushButton::clicked, this, [this] {
        // Yes opens the package address through the desktop, then accepts.
        modCodingPlatform::Shell_Open_File(this, UpdateCheck::packageUrl(), 3);
        accept();
    });
    // No only closes the dialog; nothing is opened.
    connect(Command1, &QPushButton::clicked, this, &QDialog::reject);
}

FrmUpdatesFound::~FrmUpdatesFound() = default;
