/*
 * Builds the About box as a fixed-size dialog: a row of three clickable titles over three white
 * panels stacked at the same place. showSection shows the panel paired with a title and bolds that
 * title. The constructor lays out the labels, paints both banners and makes the dialog the event
 * filter of the titles and links. It then runs Form_Load, which fills the version texts, shows the
 * About panel and loads both text files, and only after that starts the 50 ms hover timer. Presses
 * reach mouseDownOn through eventFilter, and a link press opens its target and closes the dialog.
 */
#include "shell/FrmAbout.h"

#include "app/ProgramValues.h"
#include "app/Services.h"
#include "common/controls/DialogControls.h"
#include "common/modCodingPlatform.h"
#include "runtime/Twips.h"
#include "shell/FrmImages.h"
#include "shell/FrmSettingsLoader.h"
#include "shell/HelpCommands.h"
#include "shell/RichTextReader.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTextEdit>
#include <QTimer>

namespace {

const QColor DarkBlue(0, 0, 128);

// Leaves the palette alone when the colour already matches: Timer1Tick calls this for every title
// every 50 ms, so the palette is set only when a title really changes colour.
void setColour(QLabel* label, const QColor& colour)
{
    QPalette pal = label->palette();
    if (pal.color(QPalette::WindowText) == colour)
        return;
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
}

void setBold(QLabel* label, bool bold)
{
    QFont font = label->font();
    font.setBold(bold);
    label->setFont(font);
}

// The banner of the About page: the icon and the name on the green of the program's windows.
QPixmap banner(const QSize& size, bool strip)
{
    // Draws into a pixmap of exactly the given size. With strip set, only a lighter band across
    // the middle third is drawn. Otherwise the icon is a square half the height, centred
    // vertically, a sixteenth of the width from the left, and the bold white name follows after a
    // further twenty-fourth of the width, at a sixth of the height. For 320×192 that gives a
    // 96-pixel icon at (20, 48) and 32-pixel text from x 129.
    QPixmap picture(size);
    picture.fill(QColor(0, 96, 0));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    if (strip) {
        painter.fillRect(QRect(0, size.height() / 3, size.width(), size.height() / 3), QColor(0, 160, 0));
        return picture;
    }
    const int side = size.height() / 2;
    const QPixmap icon = FrmImages::picture(QStringLiteral("tonequill"));
    if (!icon.isNull())
        painter.drawPixmap(QRect(size.width() / 16, (size.height() - side) / 2, side, side), icon);
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(size.height() / 6);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(size.width() / 16 + side + size.width() / 24, 0, size.width(), size.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Tonequill"));
    return picture;
}

QWidget* makePanel(QWidget* parent, const QString& name)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(name);
    // All three panels share this geometry, one on top of another. At 15 twips a pixel it is a
    // 457×433 rectangle at (16, 40), and showSection keeps only one of the three visible.
    panel->setGeometry(rt::twipsRect(240, 600, 6855, 6495));
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, Qt::white);
    panel->setPalette(pal);
    return panel;
}

QTextEdit* makeTextBox(QWidget* panel, const QString& name)
{
    auto* box = new QTextEdit(panel);
    box->setObjectName(name);
    box->setReadOnly(true);
    // Takes the panel's rect, so it must be called after makePanel has set the geometry; the box
    // then covers the whole panel.
    box->setGeometry(panel->rect());
    box->document()->setDefaultFont(QFont(QStringLiteral("Verdana"), 9));
    return box;
}

void loadDocument(QTextEdit& box, const QString& fileName)
{
    // A missing file, or one rich_text::load rejects, leaves a plain message naming the file
    // instead of an empty box. Either way the cursor goes to the start, so the box opens at the
    // top.
    const QString path = app::paths().resourceFolder() + u'/' + fileName;
    if (!modCodingPlatform::File_Exists(path) || !rich_text::load(path, *box.document()))
        box.setPlainText(QStringLiteral("Unable to find %1 in Tonequill's directory.").arg(fileName));
    box.moveCursor(QTextCursor::Start);
}

}  // namespace

FrmAbout::FrmAbout(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmAbout"));
    setWindowTitle(QStringLiteral("About Tonequill..."));
    // With CustomizeWindowHint and only the title and close hints, the title bar has just a close
    // button. The fixed size is 7335 / 15 = 489 pixels each way.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(rt::twipsSize(7335, 7335));

    lblAboutSection = controls::plainLabel(this, QStringLiteral("lblAboutSection"), QStringLiteral("About Tonequill:"), 240, 240, 2160, 255);
    controls::plainLabel(this, QStringLiteral("Label1"), QStringLiteral("|"), 2520, 240, 240, 255);
    lblNewFeaturesSection =
        controls::plainLabel(this, QStringLiteral("lblNewFeaturesSection"), QStringLiteral("New Features:"), 3240, 240, 1680, 255);
    lblNewFeaturesSection->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    controls::plainLabel(this, QStringLiteral("Label2"), QStringLiteral("|"), 5040, 240, 240, 255);
    lblShortcutsSection =
        controls::plainLabel(this, QStringLiteral("lblShortcutsSection"), QStringLiteral("Shortcut Keys:"), 5400, 240, 1695, 255);
    lblShortcutsSection->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    Picture1 = makePanel(this, QStringLiteral("Picture1"));
    Picture2 = makePanel(this, QStringLiteral("Picture2"));
    Picture3 = makePanel(this, QStringLiteral("Picture3"));
    rtxtChangeLog = makeTextBox(Picture2, QStringLiteral("rtxtChangeLog"));
    rtxtShortcuts = makeTextBox(Picture3, QStringLiteral("rtxtShortcuts"));

    Image1 = controls::plainLabel(Picture1, QStringLiteral("Image1"), QString(), 0, 0, 5115, 3075);
    Image1->setPixmap(banner(Image1->size(), false));
    lblCurrentVersion = controls::plainLabel(Picture1, QStringLiteral("lblCurrentVersion"), QStringLiteral("Version"), 120, 3120, 4000, 255);
    lblReportABug = controls::plainLabel(Picture1, QStringLiteral("lblReportABug"), QStringLiteral("Report A Bug"), 5400, 3120, 1335, 255);
    lblVersion = controls::plainLabel(Picture1, QStringLiteral("lblVersion"), QStringLiteral("Build"), 120, 3360, 5000, 255);
    Label7 = controls::plainLabel(Picture1, QStringLiteral("Label7"), QStringLiteral("Compiled:  Date"), 120, 3600, 5000, 255);
    lblWebAddress = controls::plainLabel(Picture1, QStringLiteral("lblWebAddress"), help_commands::WebSite, 120, 3960, 5000, 255);
    lblDescription = controls::plainLabel(Picture1, QStringLiteral("lblDescription"), QString(), 120, 4320, 6555, 810);
    lblDescription->setWordWrap(true);
    controls::plainLabel(Picture1, QStringLiteral("Label8"),
              QStringLiteral("Questions or comments about Tonequill? Please e-mail us at:"), 120, 5280,
              6555, 255);
    // Takes the text from the eighth character up to, but not including, the first '?'. With no
    // '?', indexOf gives -1, the length becomes -8, and QString::mid then takes everything after
    // the seventh character.
    const QString contact = help_commands::ContactMail.mid(7, help_commands::ContactMail.indexOf(u'?') - 7);
    lblEmailAddress = controls::plainLabel(Picture1, QStringLiteral("lblEmailAddress"), contact, 120, 5520, 5000, 255);
    Image2 = controls::plainLabel(Picture1, QStringLiteral("Image2"), QString(), 0, 5880, 5115, 585);
    Image2->setPixmap(banner(Image2->size(), true));
    // The dialog filters the events of the three links and the three titles, which is how their
    // presses reach mouseDownOn; the links are also recoloured dark blue.
    for (QLabel* link : {lblReportABug, lblWebAddress, lblEmailAddress}) {
        setColour(link, DarkBlue);
        link->setCursor(Qt::PointingHandCursor);
        link->installEventFilter(this);
    }
    for (QLabel* title : {lblAboutSection, lblNewFeaturesSection, lblShortcutsSection}) {
        title->setCursor(Qt::PointingHandCursor);
        title->installEventFilter(this);
    }

    // The timer starts only after Form_Load, so the first tick already finds the About title bold.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(50);
    connect(Timer1, &QTimer::timeout, this, &FrmAbout::Timer1Tick);

    Form_Load();
    Timer1->start();
}

FrmAbout::~FrmAbout() = default;

void FrmAbout::Form_Load()
{
    const app::ProgramValues& program = app::program();
    // The bug-report link shows only in beta builds. The beta name is added after " - " only when
    // there is one: build 42 named RC1 reads "Build #42 - RC1", and unnamed it reads "Build #42".
    lblReportABug->setVisible(program.IsBetaVersion);
    QString build = QStringLiteral("Build #") + QString::number(program.VersionBuild);
    if (!program.BetaVersionName.isEmpty())
        build += QStringLiteral(" - ") + program.BetaVersionName;
    lblVersion->setText(build);
    Label7->setText(QStringLiteral("Compiled:  ") + QString::fromLatin1(FrmSettingsLoader::CompileDate));
    lblCurrentVersion->setText(QStringLiteral("Version ") + program.CurrentVersion());
    showSection(lblAboutSection);
    loadDocument(*rtxtChangeLog, QStringLiteral("Changelog.rtf"));
    loadDocument(*rtxtShortcuts, QStringLiteral("Shortcuts.rtf"));
}

void FrmAbout::showSection(QLabel* title)
{
    // Every panel except the chosen title's is hidden, and every title except the chosen one loses
    // its bold.
    const std::pair<QLabel*, QWidget*> sections[] = {
        {lblAboutSection, Picture1}, {lblNewFeaturesSection, Picture2}, {lblShortcutsSection, Picture3}};
    for (const auto& [label, panel] : sections) {
        panel->setVisible(label == title);
        setBold(label, label == title);
    }
    // Set to black at once: the chosen title may still be blue from hovering, and Timer1Tick never
    // recolours a bold title that is under the pointer.
    setColour(title, Qt::black);
}

void FrmAbout::Timer1Tick()
{
    // A title away from the pointer goes black. One under the pointer goes blue unless it is bold;
    // a bold one keeps the black that showSection gave it.
    for (QLabel* title : {lblAboutSection, lblNewFeaturesSection, lblShortcutsSection}) {
        if (!modCodingPlatform::Is_Mouse_Over(*this, *title, 2))
            setColour(title, Qt::black);
        else if (!title->font().bold())
            setColour(title, QColor(0, 0, 255));
    }
}

void FrmAbout::mouseDownOn(QLabel* label, Qt::MouseButton button)
{
    if (button != Qt::LeftButton)
        return;
    if (label == lblAboutSection || label == lblNewFeaturesSection || label == lblShortcutsSection) {
        showSection(label);
        return;
    }
    // Each link, with the target and number it hands to Shell_Open_File. After a link opens, the
    // dialog closes.
    const std::pair<QLabel*, std::pair<QString, int>> links[] = {
        {lblWebAddress, {help_commands::WebSite, 3}},
        {lblEmailAddress, {help_commands::ContactMail, 1}},
        {lblReportABug, {help_commands::BugReportMail, 1}},
    };
    for (const auto& [link, target] : links) {
        if (label == link) {
            modCodingPlatform::Shell_Open_File(this, target.first, target.second);
            close();
            return;
        }
    }
}

bool FrmAbout::eventFilter(QObject* watched, QEvent* event)
{
    // Every press on a watched label is consumed, including right and middle presses, so none
    // reaches the label; mouseDownOn then drops the ones that are not left presses.
    if (event->type() == QEvent::MouseButtonPress) {
        if (auto* label = qobject_cast<QLabel*>(watched)) {
            mouseDownOn(label, static_cast<QMouseEvent*>(event)->button());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
