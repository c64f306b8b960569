/*
 * Builds and runs the CD player window: a drive list, read-outs, transport buttons and a track
 * list, laid out in twips over a fixed client area under a menu whose items carry every command.
 * Buttons, letter keys, a list double-click and Enter all end in a menu item's click or in its
 * command. Each command is followed by refresh, which runs Timer2Tick at once to copy the device's
 * state into the menu states and read-outs. The CD session is held only in Image12's enabled
 * state, written by setCdSession and read by cdSessionOpen, while modCDPlayer does the device
 * work. Form_Unload runs once from closeEvent: it stops the timer and the disc, saves the window's
 * place and clears the main window's mark.
 */
#include "players/cd/FrmCDPlayer.h"

#include "app/ProgramValues.h"
#include "app/Services.h"
#include "app/SettingsKeys.h"
#include "app/WindowRegistry.h"
#include "common/modDocking.h"
#include "players/cd/modCDPlayer.h"
#include "runtime/Conversions.h"
#include "runtime/ListBox.h"
#include "runtime/Look.h"
#include "runtime/MessageText.h"
#include "runtime/PictureButton.h"
#include "runtime/TimerGate.h"
#include "runtime/Twips.h"
#include "runtime/WindowPlace.h"
#include "shell/FrmImages.h"
#include "shell/FrmMainWindow.h"
#include "shell/FrmOther.h"
#include "shell/HelpCommands.h"
#include "shell/StoredSettings.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr std::uint32_t Green = 0x00008000;        // bars, border, list heading
constexpr std::uint32_t HeadingGreen = 0x0000C000;  // captions
constexpr std::uint32_t BrightGreen = 0x0000FF00;   // drive and track lists
constexpr std::uint32_t LightGrey = 0x00E0E0E0;     // read-outs

// Each entry gives an item's name, its parent menu's name (empty for a top-level menu) and its
// caption, where & marks the access letter and a lone - makes a separator; the last two fields are
// empty in every entry.
constexpr rt::MenuEntry MenuTable[] = {
    {"mnuFile", "", "&File", "", ""},
    {"mnuOpenMedia", "mnuFile", "&Open Media...", "", ""},
    {"mnuCloseCDSession", "mnuFile", "Close CD &Session...", "", ""},
    {"mnuLineBreak1", "mnuFile", "-", "", ""},
    {"mnuPreferences", "mnuFile", "&Preferences...", "", ""},
    {"mnuLineBreak2", "mnuFile", "-", "", ""},
    {"mnuClose", "mnuFile", "&Close", "", ""},

    {"mnuPlayback", "", "&Playback", "", ""},
    {"mnuPlay", "mnuPlayback", "&Play", "", ""},
    {"mnuStop", "mnuPlayback", "&Stop", "", ""},
    {"mnuPause", "mnuPlayback", "Pa&use", "", ""},
    {"mnuNextTrack", "mnuPlayback", "&Next Track...", "", ""},
    {"mnuPreviousTrack", "mnuPlayback", "Pre&vious Track...", "", ""},
    {"mnuLineBreak3", "mnuPlayback", "-", "", ""},
    {"mnuCloseCDROM", "mnuPlayback", "&Close CD-ROM...", "", ""},
    {"mnuEject", "mnuPlayback", "&Eject CD-ROM...", "", ""},

    {"mnuHelp", "", "&Help", "", ""},
    {"mnuReportABug", "mnuHelp", "&Report A Bug...", "", ""},
    {"mnuLineBreakReportABugSection", "mnuHelp", "-", "", ""},
    {"mnuCheckForLatestUpdates", "mnuHelp", "&Check For Latest Updates...", "", ""},
    {"mnuLineBreak4", "mnuHelp", "-", "", ""},
    {"mnuHomepage", "mnuHelp", "Marbleknot &Homepage...", "", ""},
    {"mnuLineBreak5", "mnuHelp", "-", "", ""},
    {"mnuAboutWindows", "mnuHelp", "About &Windows...", "", ""},
    {"mnuAbout", "mnuHelp", "&About Tonequill...", "", ""},
};

// The items enabled only while a CD session is open; Open Media is the reverse.
constexpr const char* SessionItems[] = {"mnuPlay",          "mnuStop",  "mnuPause",          "mnuNextTrack",
                                        "mnuPreviousTrack", "mnuEject", "mnuCloseCDSession", "mnuCloseCDROM"};

// Keys appended to the captions at load.
struct KeyLegend {
    const char* item;
    const char* key;
};
// Form_Load appends each key after a tab, so Play reads "&Play\tP". The letters match LetterKeys,
// while Alt+F4 is only a legend because no LetterKeys entry runs Close.
constexpr KeyLegend KeyLegends[] = {{"mnuPlay", "P"},          {"mnuStop", "S"},  {"mnuPause", "U"},
                                    {"mnuNextTrack", "N"},     {"mnuPreviousTrack", "V"}, {"mnuEject", "E"},
                                    {"mnuCloseCDROM", "C"},    {"mnuClose", "Alt+F4"}};

// The letter keys and the items whose commands they run.
struct LetterKey {
    char letter;
    const char* item;
};
// Form_KeyDown tries these in order, stops at the first match and runs the item only while it is
// enabled, so a key works exactly when its menu item would.
constexpr LetterKey LetterKeys[] = {{'P', "mnuPlay"},      {'S', "mnuStop"},          {'U', "mnuPause"},
                                    {'N', "mnuNextTrack"}, {'V', "mnuPreviousTrack"}, {'E', "mnuEject"},
                                    {'C', "mnuCloseCDROM"}};

// The transport buttons: place, tool tip, pictures (pressed, normal) and the item they run.
struct TransportButton {
    // A pointer to the member that buildControls fills, so this one table drives creation, the
    // gating in bindCommands and the pictures in Form_Load.
    rt::PictureButton* FrmCDPlayer::*control;
    const char* name;
    int left;
    const char* toolTip;
    // The base picture name: the name with 2 appended is passed first to setPictures, as imgPlay2
    // before imgPlay.
    const char* picture;
    const char* item;
};
// All six sit at top 1230 inside Picture1, 510 by 435 twips each, ordered left to right by their
// left edges.
constexpr TransportButton TransportButtons[] = {
    {&FrmCDPlayer::Image2, "Image2", 60, "Previous Track", "imgBackTrack", "mnuPreviousTrack"},
    {&FrmCDPlayer::Image4, "Image4", 720, "Play", "imgPlay", "mnuPlay"},
    {&FrmCDPlayer::Image6, "Image6", 1320, "Stop", "imgStop", "mnuStop"},
    {&FrmCDPlayer::Image5, "Image5", 1920, "Pause", "imgPause", "mnuPause"},
    {&FrmCDPlayer::Image3, "Image3", 2520, "Next Track", "imgForwardTrack", "mnuNextTrack"},
    {&FrmCDPlayer::Image9, "Image9", 3180, "Eject CD-ROM", "imgEject", "mnuEject"},
};

// A green strip 5415 by 90 twips placed in its parent's coordinates, so the same width serves both
// the client area and Picture1.
QFrame* makeBar(QWidget* parent, const QString& name, int left, int top)
{
    auto* bar = new QFrame(parent);
    bar->setObjectName(name);
    rt::fillBackground(bar, Green);
    bar->setGeometry(rt::twipsRect(left, top, 5415, 90));
    return bar;
}

// Shows an exclamation box with only an OK button, holding the problem joined by rt::messageText
// to a fixed closing sentence.
void cdPlayerError(QWidget* parent, const QString& problem)
{
    app::dialogs().message(parent, rt::messageText(problem, QStringLiteral("This function will not be proformed.")),
                           platform::Icon::Exclamation, platform::Buttons::Ok, QStringLiteral("CD Player Error"));
}

// Both %1 take the track number, so trackRow(3, "04:12") gives "<3>\tTrack  3\t\t<04:12>", and
// list row n - 1 holds track n.
QString trackRow(int track, const QString& length)
{
    return QStringLiteral("<%1>\tTrack  %1\t\t<%2>").arg(track).arg(length);
}

}  // namespace

std::span<const rt::MenuEntry> FrmCDPlayer::menuTable()
{
    return MenuTable;
}

FrmCDPlayer::FrmCDPlayer(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmCDPlayer"));
    setWindowTitle(QStringLiteral("CD Player - Tonequill"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setAttribute(Qt::WA_DeleteOnClose);
    const rt::MenuBarFrame frame = rt::makeMenuBarFrame(this);
    menuBar = frame.menuBar;
    // The menu set must exist before any mnu() call, because bindCommands and Form_Load find every
    // item by name through it.
    menus_ = std::make_unique<rt::MenuSet>(this, menuTable(), menuBar);
    // Every control lies on the area under the menu bar, which keeps the designed size.
    QWidget* client = frame.client;
    client->setFixedSize(rt::twipsSize(DesignWidth, DesignHeight));
    // With a fixed size constraint the window cannot be resized; its size follows the client area
    // plus the menu bar.
    frame.layout->setSizeConstraint(QLayout::SetFixedSize);
    rt::fillBackground(client, 0x00404040);
    buildControls(client);
    // Runs after buildControls because it connects the buttons and List1 that buildControls
    // creates.
    bindCommands();

    // Timer2 and its gate must exist before Form_Load, whose closing refresh runs Timer2Tick and
    // asks the gate.
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(50);
    connect(Timer2, &QTimer::timeout, this, &FrmCDPlayer::Timer2Tick);
    // The device, not the window's flags, says whether the read-outs can move: a Pause that
    // plays on leaves IsPlaying false, and a disc that plays out changes neither flag.
    timer2Gate_ = new rt::TimerGate(Timer2, this, [this] {
        // Once Form_Unload sets unloaded_, this predicate stays false, so no later gate refresh
        // can restart the timer.
        return !unloaded_ && (modCDPlayer::Is_Playing() || modCDPlayer::Disc_Can_Change());
    });

    // Registered under the name FrmCDPlayer, which the main window's opener uses to find this
    // window and close it.
    app::windows().add(objectName(), this);
    Form_Load();
}

FrmCDPlayer::~FrmCDPlayer() = default;

void FrmCDPlayer::buildControls(QWidget* client)
{
    Shape1 = rt::makeBorder(client, 10);

    Label5 = rt::makeLabel(client, QStringLiteral("Label5"), QStringLiteral("Select CD Drive:"), 240, 240,
                           HeadingGreen, true);
    Combo1 = new QComboBox(client);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(false);
    QPalette combo = Combo1->palette();
    for (QPalette::ColorRole role : {QPalette::Base, QPalette::Button, QPalette::Window})
        combo.setColor(role, Qt::black);
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
        combo.setColor(role, rt::bgr(BrightGreen));
    Combo1->setPalette(combo);
    Combo1->setGeometry(rt::twipsRect(2160, 180, 2175, 315));
    // Key presses in the combo and in the list pass through eventFilter first, so the letter keys
    // still work while these controls hold the focus.
    Combo1->installEventFilter(this);
    Image12 = new rt::PictureButton(client);
    Image12->setObjectName(QStringLiteral("Image12"));
    Image12->setToolTip(QStringLiteral("Open Media"));
    Image12->setGeometry(rt::twipsRect(4440, 190, 765, 285));

    Shape4 = makeBar(client, QStringLiteral("Shape4"), 0, 600);
    Shape3 = makeBar(client, QStringLiteral("Shape3"), 0, 2400);

    Picture1 = new QLabel(client);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Picture1->setGeometry(rt::twipsRect(80, 690, 5280, 1710));
    // Each row pairs a caption at left 180 with a read-out at left 2100, both at the row's top in
    // Picture1. designText shows only until Timer2Tick first writes the read-out.
    const struct {
        QLabel* FrmCDPlayer::*caption;
        const char* captionName;
        const char* captionText;
        QLabel* FrmCDPlayer::*readOut;
        const char* readOutName;
        const char* designText;
        int top;
    } readOuts[] = {
        {&FrmCDPlayer::Label7, "Label7", "Track Number:", &FrmCDPlayer::Label4, "Label4", "0", 120},
        {&FrmCDPlayer::Label10, "Label10", "Total Tracks:", &FrmCDPlayer::Label2, "Label2", "Informaton", 315},
        {&FrmCDPlayer::Label3, "Label3", "Total Length:", &FrmCDPlayer::Label1, "Label1", "00:00", 510},
        {&FrmCDPlayer::Label8, "Label8", "Current Position:", &FrmCDPlayer::Label6, "Label6", "00:00", 705},
    };
    for (const auto& r : readOuts) {
        this->*r.caption = rt::makeLabel(Picture1, QString::fromLatin1(r.captionName),
                                         QString::fromLatin1(r.captionText), 180, r.top, HeadingGreen, true);
        QLabel* readOut = rt::makeLabel(Picture1, QString::fromLatin1(r.readOutName),
                                        QString::fromLatin1(r.designText), 2100, r.top, LightGrey);
        readOut->resize(rt::twipsToPixels(3000), readOut->height());  // room for the longest read-out
        this->*r.readOut = readOut;
    }
    // In Picture1's coordinates, this bar at top 1100 separates the last read-out, at 705, from
    // the button row at 1230.
    Shape2 = makeBar(Picture1, QStringLiteral("Shape2"), 0, 1100);
    for (const TransportButton& b : TransportButtons) {
        auto* button = new rt::PictureButton(Picture1);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setToolTip(QString::fromLatin1(b.toolTip));
        button->setGeometry(rt::twipsRect(b.left, 1230, 510, 435));
        this->*b.control = button;
    }

    Picture9 = new QWidget(client);
    Picture9->setObjectName(QStringLiteral("Picture9"));
    rt::fillBackground(Picture9, Green);
    Picture9->setGeometry(rt::twipsRect(90, 2500, 5250, 270));
    Image19 = new QLabel(Picture9);
    Image19->setObjectName(QStringLiteral("Image19"));
    Image19->setScaledContents(true);
    Image19->setGeometry(rt::twipsRect(0, 0, 5295, 270));
    Label9 = rt::makeLabel(Picture9, QStringLiteral("Label9"), QStringLiteral("Available Tracks On The CD:"), 75, 30, 0);

    List1 = new rt::ListBox(client);
    List1->setObjectName(QStringLiteral("List1"));
    QPalette list = List1->palette();
    list.setColor(QPalette::Base, Qt::black);
    list.setColor(QPalette::Text, rt::bgr(BrightGreen));
    List1->setPalette(list);
    List1->setGeometry(rt::twipsRect(120, 2810, 5190, 2100));
    List1->installEventFilter(this);
    // Shape1 is made first but raised last, so the border lies above every control created after
    // it.
    Shape1->raise();
}

void FrmCDPlayer::bindCommands()
{
    const struct {
        const char* item;
        void (FrmCDPlayer::*command)();
    } commands[] = {
        {"mnuOpenMedia", &FrmCDPlayer::mnuOpenMediaClick},
        {"mnuCloseCDSession", &FrmCDPlayer::mnuCloseCDSessionClick},
        {"mnuPlay", &FrmCDPlayer::mnuPlayClick},
        {"mnuStop", &FrmCDPlayer::mnuStopClick},
        {"mnuPause", &FrmCDPlayer::mnuPauseClick},
        {"mnuNextTrack", &FrmCDPlayer::mnuNextTrackClick},
        {"mnuPreviousTrack", &FrmCDPlayer::mnuPreviousTrackClick},
        {"mnuCloseCDROM", &FrmCDPlayer::mnuCloseCDROMClick},
        {"mnuEject", &FrmCDPlayer::mnuEjectClick},
    };
    // Each click runs the command and then refresh, so read-outs and menu states change at once
    // instead of waiting for Timer2, which may be stopped.
    for (const auto& c : commands) {
        // Copied out of the table so that the lambda captures the member pointer itself and not
        // the local array, which ends with this function.
        const auto command = c.command;
        mnu(QString::fromLatin1(c.item)).onClick([this, command] {
            (this->*command)();
            refresh();
        });
    }
    // Close goes through close(), so closeEvent and Form_Unload run just as they do for the title
    // bar's close button.
    mnu(QStringLiteral("mnuClose")).onClick([this] { close(); });
    help_commands::Bind(*menus_, *this);

    // A button runs its item's command only while the item is enabled.
    auto gate = [this](rt::PictureButton* button, const QString& item) {
        // The button asks its item at each press, so the enabled states that Timer2Tick sets on
        // items also decide whether the buttons act.
        button->setCommandEnabled([this, item] { return mnu(item).Enabled(); });
        connect(button, &rt::PictureButton::Click, this, [this, item] { mnu(item).click(); });
    };
    gate(Image12, QStringLiteral("mnuOpenMedia"));
    for (const TransportButton& b : TransportButtons)
        gate(this->*b.control, QString::fromLatin1(b.item));

    // List actions are not menu items, so they call refresh themselves; the key handler ignores
    // its last two arguments.
    connect(List1, &rt::ListBox::DblClick, this, [this] {
        List1DblClick();
        refresh();
    });
    connect(List1, &rt::ListBox::KeyDown, this, [this](int keyCode, int, bool*) {
        List1KeyDown(keyCode);
        refresh();
    });
}

void FrmCDPlayer::Form_Load()
{
    for (const KeyLegend& k : KeyLegends) {
        rt::MenuItem& item = mnu(QString::fromLatin1(k.item));
        // The caption keeps its & access letter and gains a tab and the key, as "&Stop\tS".
        item.setCaption(item.Caption() + u'\t' + QString::fromLatin1(k.key));
    }
    // The Report A Bug item and its separator show only when the program reports a beta version.
    const bool beta = app::program().IsBetaVersion;
    mnu(QStringLiteral("mnuReportABug")).setVisible(beta);
    mnu(QStringLiteral("mnuLineBreakReportABugSection")).setVisible(beta);
    Image19->setPixmap(FrmImages::picture(QStringLiteral("imgBackground")));

    // The place is the outer frame's, as it is saved; hand-edited places far out of range are
    // brought within what a desktop can show.
    adjustSize();
    // The stored values are twips, the unit Save_Window_Position writes, and 800 is the default
    // for either value when none is stored. adjustSize runs first so the window has its final size
    // before it is moved.
    rt::moveFrame(*this, QPoint(rt::windowPlaceToPixels(shell::storedNumber(keys::WindowSettings,
                                                                            keys::CDPlayerWindow_Left, DefaultLeft)),
                                rt::windowPlaceToPixels(shell::storedNumber(keys::WindowSettings,
                                                                            keys::CDPlayerWindow_Top, DefaultTop))));

    // The pressed picture comes first, as in the transport loop below.
    Image12->setPictures(FrmImages::picture(QStringLiteral("imgOpen2")), FrmImages::picture(QStringLiteral("imgOpen")));
    for (const TransportButton& b : TransportButtons) {
        const QString pressed = QString::fromLatin1(b.picture);
        (this->*b.control)->setPictures(FrmImages::picture(pressed + u'2'), FrmImages::picture(pressed));
    }

    IsPaused = false;
    IsPlaying = false;
    // The client area and Picture1 are filled with 0 here, replacing the 0x00404040 fill the
    // constructor gave the client area.
    if (QWidget* client = findChild<QWidget*>(QStringLiteral("client")))
        rt::fillBackground(client, 0);
    rt::fillBackground(Picture1, 0);
    // Picture1 takes FrmOther's Image1 picture only when that window is registered and has an
    // Image1; otherwise it keeps its fill.
    if (auto* other = app::windows().get<FrmOther>(QStringLiteral("FrmOther")); other && other->Image1)
        Picture1->setPixmap(other->Image1->pixmap());

    // Docking is tested again in Form_Unload, so a window docks and undocks under the same
    // condition.
    if (modDocking::dockingAllowed())
        modDocking::DockWindow(*this);

    // The letters D to Z give 23 entries, and index 0 selects D:. Open_CD uses only the first
    // character of the entry.
    for (char letter = 'D'; letter <= 'Z'; ++letter)
        Combo1->addItem(QString(QLatin1Char(letter)) + u':');
    Combo1->setCurrentIndex(0);
    // With no device open, Get_Current_Track answers "0", the same as Label4's design text, so
    // Label4Change does not run on this first pass. The gate then decides whether Timer2 runs.
    refresh();
}

// The session lives only in Image12's enabled flag; setCdSession keeps Combo1 in step with it, so
// the drive cannot be changed while a disc is open.
bool FrmCDPlayer::cdSessionOpen() const
{
    return !Image12->isEnabled();
}

void FrmCDPlayer::setCdSession(bool open)
{
    Image12->setEnabled(!open);
    Combo1->setEnabled(!open);
}

// Play, Stop, Pause, Next, Previous and double-click all check this first, so none of them reaches
// the device without a listed disc.
bool FrmCDPlayer::listEmptyMessage()
{
    if (List1->ListCount() > 0)
        return false;
    cdPlayerError(this, QStringLiteral("There is either no CD in the drive or the CD is not an Audio CD."));
    return true;
}

// Open_CD closes any earlier device first. A failed open, or a disc reporting no tracks, leaves
// the session closed. A three-track disc adds rows for tracks 1 to 3, each length asked of the
// device in turn.
void FrmCDPlayer::mnuOpenMediaClick()
{
    if (!modCDPlayer::Open_CD(Combo1->currentText())) {
        setCdSession(false);
        return;
    }
    setCdSession(true);
    if (modCDPlayer::Get_Track_Count() <= 0) {
        setCdSession(false);
        return;
    }
    const int count = modCDPlayer::Get_Track_Count();
    QStringList rows;
    rows.reserve(std::max(count, 0));
    for (int n = 1; n <= count; ++n)
        rows << trackRow(n, modCDPlayer::Get_Track_Length(n));
    List1->addItems(rows);
}

// Stop still needs the rows to pass listEmptyMessage, so List1 is cleared last; clearing it first
// would make Stop show the empty-list error.
void FrmCDPlayer::mnuCloseCDSessionClick()
{
    setCdSession(false);
    mnuStopClick();
    List1->Clear();
}

// IsPlaying takes Play_CD's result, so a refused play clears it. When no row is selected, row 0 is
// selected, and Label4Change can move the selection on the next tick.
void FrmCDPlayer::mnuPlayClick()
{
    if (listEmptyMessage())
        return;
    IsPlaying = modCDPlayer::Play_CD();
    if (List1->ListIndex() < 0)
        List1->setListIndex(0);
}

void FrmCDPlayer::mnuStopClick()
{
    if (listEmptyMessage())
        return;
    // Stop_CD leaves the disc resting at track 1. IsPlaying changes only when the device accepted
    // the stop.
    if (modCDPlayer::Stop_CD())
        IsPlaying = false;
}

// Resuming sends a plain play whose result is ignored and leaves IsPlaying as it was; a refused
// pause keeps IsPaused false.
void FrmCDPlayer::mnuPauseClick()
{
    if (listEmptyMessage())
        return;
    if (IsPaused) {
        modCDPlayer::Play_CD();
        IsPaused = false;
    } else if (modCDPlayer::Pause_CD()) {
        IsPaused = true;
    }
}

// With 10 tracks, Next from track 10 asks for 11, Seek_To_Track refuses it, and play starts at
// track 1, where Stop_CD left the disc. Previous from track 1 asks for 0 with the same result.
void FrmCDPlayer::playTrack(int target)
{
    modCDPlayer::Stop_CD();
    modCDPlayer::Seek_To_Track(target);
    mnuPlayClick();
}

void FrmCDPlayer::mnuNextTrackClick()
{
    if (listEmptyMessage())
        return;
    // The current track comes from Label4's text as last written by Timer2Tick, not from a fresh
    // device query.
    playTrack(rt::roundToInt(rt::val(Label4->text())) + 1);
}

void FrmCDPlayer::mnuPreviousTrackClick()
{
    if (listEmptyMessage())
        return;
    playTrack(rt::roundToInt(rt::val(Label4->text())) - 1);
}

void FrmCDPlayer::List1DblClick()
{
    if (listEmptyMessage())
        return;
    // With no selection, a ListIndex of -1 gives target 0, which Seek_To_Track refuses, so play
    // starts at track 1.
    playTrack(List1->ListIndex() + 1);
}

void FrmCDPlayer::List1KeyDown(int keyCode)
{
    // Unlike the double-click, an empty list here shows no message.
    if (keyCode != rt::key::Return || List1->ListCount() == 0)
        return;
    playTrack(List1->ListIndex() + 1);
}

void FrmCDPlayer::mnuCloseCDROMClick()
{
    // Close_CD marks the device closed before sending the close, so the read-outs fall back to
    // their no-device values even when the close fails.
    if (!modCDPlayer::Close_CD())
        cdPlayerError(this, QStringLiteral("There was an error while attempting to close the CD-ROM."));
}

void FrmCDPlayer::mnuEjectClick()
{
    // Eject_CD fails only when no device is open; it does not check the result of the door
    // command.
    if (!modCDPlayer::Eject_CD())
        cdPlayerError(this, QStringLiteral("There is either no CD in the drive or the CD is not an Audio CD."));
}

// The shift argument is ignored, so P and Shift+P both play; a key with no entry does nothing.
void FrmCDPlayer::Form_KeyDown(int keyCode, int)
{
    for (const LetterKey& k : LetterKeys) {
        if (keyCode != rt::key::letter(k.letter))
            continue;
        rt::MenuItem& item = mnu(QString::fromLatin1(k.item));
        if (item.Enabled())
            item.click();
        return;
    }
}

void FrmCDPlayer::Timer2Tick()
{
    const bool session = cdSessionOpen();
    // Menu states follow the session on every tick, and the gated buttons follow the menu, so
    // after one tick buttons and items agree with setCdSession.
    for (const char* name : SessionItems)
        mnu(QString::fromLatin1(name)).setEnabled(session);
    mnu(QStringLiteral("mnuOpenMedia")).setEnabled(!session);

    const QString track = modCDPlayer::Get_Current_Track();
    // Label4 is written only when the track changes, so Label4Change does not reselect the row
    // every 50 ms, and a row the user moved to stays selected until the track changes.
    if (track != Label4->text()) {
        Label4->setText(track);
        Label4Change();
    }
    // A pause leaves IsPlaying set, so while paused this read-out shows the held position.
    Label6->setText(IsPlaying ? modCDPlayer::Get_Position_Text() : QStringLiteral("00:00"));
    Label1->setText(session ? modCDPlayer::Get_Disc_Length() : QStringLiteral("00:00"));
    Label2->setText(List1->ListCount() > 0 ? QString::number(List1->ListCount()) : QStringLiteral("None"));
    // Runs after the read-outs are written: the gate starts or stops Timer2 by asking the device
    // whether it plays or can change its disc.
    timer2Gate_->refresh();
}

void FrmCDPlayer::Label4Change()
{
    // For example, "4" selects row 3, and "0", the answer given without media, selects row 0.
    const int track = rt::roundToInt(rt::val(Label4->text()));
    // A track without a row (an emptied list, a longer disc put in meanwhile) selects nothing.
    List1->setListIndex(track == 0 ? 0 : track - 1);
}

void FrmCDPlayer::refresh()
{
    // After Form_Unload, no tick runs here, so the device is not queried again and the gate is not
    // asked again.
    if (!unloaded_)
        Timer2Tick();
}

void FrmCDPlayer::Save_Window_Position()
{
    if (isMinimized())
        return;
    platform::SettingsStore& settings = app::settings();
    const QPoint place = pos();  // the outer frame's
    // Places are stored in twips, the unit Form_Load reads back through rt::windowPlaceToPixels.
    settings.set(keys::WindowSettings, keys::CDPlayerWindow_Left, QString::number(rt::pixelsToTwips(place.x())));
    settings.set(keys::WindowSettings, keys::CDPlayerWindow_Top, QString::number(rt::pixelsToTwips(place.y())));
}

void FrmCDPlayer::Form_Unload()
{
    // unloaded_ makes a second call do nothing. The timer stops before the device is stopped or
    // closed, so no tick queries the device during teardown.
    if (unloaded_)
        return;
    unloaded_ = true;
    Timer2->stop();
    Save_Window_Position();
    if (cdSessionOpen()) {
        // A session is open: the disc stops and the device closes.
        if (IsPlaying && modCDPlayer::Stop_CD())
            IsPlaying = false;
        if (IsPaused && modCDPlayer::Stop_CD())
            IsPaused = false;
        modCDPlayer::Close_CD();
    }
    // The main window's menu mark is cleared whichever way this window was closed.
    if (auto* main = app::windows().get<FrmMainWindow>(QStringLiteral("FrmMainWindow")))
        main->Set_Tool_Window_Open(QStringLiteral("mnuPlayAudioCD"), false);
    if (modDocking::dockingAllowed())
        modDocking::UndockWindow(*this);
}

bool FrmCDPlayer::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses on Combo1 and List1 are previewed, and the base result is returned, so the
    // control still handles the key.
    if ((watched == Combo1 || watched == List1) && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // A key the control leaves comes up to the window as the same event: seen once.
        previewed_ = key;
        previewedStamp_ = key->timestamp();
        Form_KeyDown(rt::keyCode(*key), rt::shiftMask(key->modifiers()));
        refresh();
    }
    return QWidget::eventFilter(watched, event);
}

void FrmCDPlayer::keyPressEvent(QKeyEvent* event)
{
    // Events live on the stack, so an address can come again: the time stamp tells them apart.
    if (event == previewed_ && event->timestamp() == previewedStamp_) {
        // The preview is used up here, so the same key does not run Form_KeyDown twice; the base
        // handler still receives it.
        previewed_ = nullptr;
        QWidget::keyPressEvent(event);
        return;
    }
    // A key pressed while the window itself, or a control without the filter, has the focus.
    Form_KeyDown(rt::keyCode(*event), rt::shiftMask(event->modifiers()));
    refresh();
    QWidget::keyPressEvent(event);
}

void FrmCDPlayer::closeEvent(QCloseEvent* event)
{
    // Form_Unload runs before the close is accepted, and WA_DeleteOnClose then deletes the window.
    Form_Unload();
    event->accept();
}

void FrmCDPlayer::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Each show brings the read-outs up to date and lets the gate decide again whether Timer2
    // runs.
    refresh();
}

