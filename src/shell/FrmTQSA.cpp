/*
 * Builds the file-association keeper: a fixed-size dialog with four check boxes in a bold group, a
 * divider line, three buttons and a timer. The constructor registers the form under its object
 * name, loads the ticks from the store and only then starts the timer, so the first pass, one
 * interval later, already sees the stored ticks. Each pass reads the boxes themselves, not the
 * store, so a tick changed in the dialog takes effect at the next pass whether or not Save is
 * pressed.
 */
#include "shell/FrmTQSA.h"

#include "app/Services.h"
#include "app/SettingsKeys.h"
#include "app/WindowRegistry.h"
#include "common/controls/DialogControls.h"
#include "common/controls/US_3DWidthLine.h"
#include "common/modFileAssociations.h"
#include "runtime/Twips.h"
#include "shell/StoredSettings.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTimer>

namespace {

// Index i of this table, of boxes() and of the file-type list are taken to mean the same type;
// Form_Load and Command2_Click pair key i with box i.
const std::array<const QString*, 4> Keys = {&keys::MantainFileAssociationForMP3, &keys::MantainFileAssociationForMP2,
                               &keys::MantainFileAssociationForMP1, &keys::MantainFileAssociationForPLF};

// Every box sits 240 twips in from the group's left edge and is 4215 wide and 255 high; only top
// differs, and the callers step it by 360 from 360, with the divider line taking the gap before
// the fourth box.
QCheckBox* makeBox(QWidget* parent, const QString& name, const char* type, double top)
{
    auto* box = new QCheckBox(QStringLiteral("Maintain File Association For \"%1\" Files...").arg(QLatin1String(type)),
                              parent);
    box->setObjectName(name);
    box->setGeometry(rt::twipsRect(240, top, 4215, 255));
    return box;
}

}  // namespace

FrmTQSA::FrmTQSA(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmTQSA"));
    setWindowTitle(QStringLiteral("Service Agent - Tonequill"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(rt::twipsSize(5175, 3135));

    Frame1 = new QGroupBox(QStringLiteral("Maintain File Associations:"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(rt::twipsRect(240, 240, 4695, 2055));
    QFont bold = Frame1->font();
    bold.setBold(true);
    Frame1->setFont(bold);
    Check1 = makeBox(Frame1, QStringLiteral("Check1"), "MP3", 360);
    Check2 = makeBox(Frame1, QStringLiteral("Check2"), "MP2", 720);
    Check3 = makeBox(Frame1, QStringLiteral("Check3"), "MP1", 1080);
    US_3DWidthLine1 = new US_3DWidthLine(Frame1);
    US_3DWidthLine1->setObjectName(QStringLiteral("US_3DWidthLine1"));
    US_3DWidthLine1->setGeometry(rt::twipsRect(120, 1320, 4455, 255));
    Check4 = makeBox(Frame1, QStringLiteral("Check4"), "PLF", 1560);
    // The boxes take the group's bold font as its children, so each gets a copy with bold turned
    // off, which leaves only the group title bold.
    for (QCheckBox* box : boxes()) {
        QFont regular = box->font();
        regular.setBold(false);
        box->setFont(regular);
    }

    Command3 = controls::commandButton(this, QStringLiteral("Command3"), QStringLiteral("< &Back"), 1550, 2520);
    Command3->setEnabled(false);
    Command2 = controls::commandButton(this, QStringLiteral("Command2"), QStringLiteral("&Save >"), 2640, 2520);
    Command2->setDefault(true);
    Command1 = controls::commandButton(this, QStringLiteral("Command1"), QStringLiteral("&Close"), 3840, 2520);
    connect(Command2, &QPushButton::clicked, this, &FrmTQSA::Command2_Click);
    // Close and Esc only hide: the form and its timer stay.
    connect(Command1, &QPushButton::clicked, this, &QDialog::reject);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(KeepIntervalMs);
    connect(Timer1, &QTimer::timeout, this, &FrmTQSA::Timer1Tick);

    app::windows().add(objectName(), this);
    Form_Load();
    Timer1->start();
}

FrmTQSA::~FrmTQSA() = default;

void FrmTQSA::Form_Load()
{
    for (std::size_t i = 0; i < Keys.size(); ++i)
        boxes()[i]->setChecked(shell::flagIs(keys::FileAssociations, *Keys[i], 1, 1));
}

void FrmTQSA::Timer1Tick()
{
    bool any = false;
    for (std::size_t i = 0; i < modFileAssociations::AllFileTypes.size(); ++i) {
        if (!boxes()[i]->isChecked())
            continue;  // an unticked type is left as it is, never removed
        modFileAssociations::Create_File_Association(
            modFileAssociations::Tonequill_File_Association(modFileAssociations::AllFileTypes[i]));
        any = true;
    }
    // The desktop rebuilds its databases only when this pass changed something.
    if (any)
        modFileAssociations::Refresh_File_Associations();
}

// Hiding leaves the timer running, so the keeper goes on with the ticks just saved.
void FrmTQSA::Command2_Click()
{
    for (std::size_t i = 0; i < Keys.size(); ++i)
        app::settings().set(keys::FileAssociations, *Keys[i], boxes()[i]->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    hide();
}
