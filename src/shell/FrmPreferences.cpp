/*
 * Builds a dialog with a white section list on the left and four pages stacked in one place on the
 * right; a left press on a section label shows its page. Form_Load fills the check boxes and the
 * two count fields from the stored settings. Any user click or text change then sets
 * PreferencesChanged, which enables Apply. Apply saves and clears the flag, OK saves only when the
 * flag is set and then accepts, and Cancel rejects without saving. Saving writes every setting and
 * carries it at once into the main window's menu checks, the playlist window's layout and the open
 * secondary windows.
 */
#include "shell/FrmPreferences.h"

#include "app/ProgramValues.h"
#include "app/Services.h"
#include "app/SettingsKeys.h"
#include "app/WindowRegistry.h"
#include "common/controls/DialogControls.h"
#include "common/modCodingPlatform.h"
#include "common/modDocking.h"
#include "playlists/FrmPlaylist.h"
#include "playlists/modBookmarks.h"
#include "runtime/ListBox.h"
#include "runtime/Menu.h"
#include "runtime/Twips.h"
#include "shell/FrmMainWindow.h"
#include "shell/FrmTQSA.h"
#include "shell/StoredSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace {

// Used when a count field holds no valid count, and as the fallback when no value is stored.
constexpr int DefaultSkipTime = 5;
constexpr int DefaultBookmarksCount = 200;

QString flagText(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// Moves a widget to a left edge given in twips and keeps its current y in pixels.
void setLeft(QWidget* w, double left)
{
    w->move(rt::twipsToPixels(left), w->y());
}

FrmMainWindow* mainWindow()
{
    return app::windows().get<FrmMainWindow>(QStringLiteral("FrmMainWindow"));
}

FrmPlaylist* playlistWindow()
{
    return app::windows().get<FrmPlaylist>(QStringLiteral("FrmPlaylist"));
}

// A secondary window, while its opener item in the main window is checked.
QWidget* openWindow(const char* name, const char* opener)
{
    // Null unless the main window is registered, its opener item is checked and the registry holds
    // the named window; FrmSongQueue, for example, counts only while mnuOpenTheSongQueueWindow is
    // checked.
    FrmMainWindow* main = mainWindow();
    if (!main || !main->mnu(QString::fromLatin1(opener)).Checked())
        return nullptr;
    return app::windows().window(QString::fromLatin1(name));
}

// The windows that take part in edge snapping, each with its opener, in the order they are
// registered.
constexpr std::pair<const char*, const char*> SnappingWindows[] = {
    {"FrmVibrasort", "mnuOpenVibrasort"},
    {"FrmVideoPlayer", "mnuPlayVideoFile"},
    {"FrmMediaLibrary", "mnuOpenMediaLibrary"},
    {"FrmMassID3TagEditor", "mnuOpenTheMassTagEditor"},
    {"FrmCDPlayer", "mnuPlayAudioCD"},
    {"FrmSongQueue", "mnuOpenTheSongQueueWindow"},
};

// Searches all of the window's descendants for the item; a null window or a missing item changes
// nothing.
void setMenuChecked(QWidget* window, const char* item, bool checked)
{
    if (!window)
        return;
    if (auto* found = window->findChild<rt::MenuItem*>(QString::fromLatin1(item)))
        found->setChecked(checked);
}

void checkMain(const char* item, bool checked)
{
    setMenuChecked(mainWindow(), item, checked);
}

// A count field: stored as typed (blanks trimmed) when it is a count, otherwise the default.
int storeCount(const QLineEdit& box, const QString& key, int defaultValue)
{
    // For example, " 12 " stores "12" and returns 12; "007" stores "007" and returns 7; "abc" or
    // "40000" stores and returns the default.
    const std::optional<int> count = FrmPreferences::countFromText(box.text());
    app::settings().set(keys::Settings, key, count ? box.text().trimmed() : QString::number(defaultValue));
    return count.value_or(defaultValue);
}

QCheckBox* makeBox(QWidget* page, const QString& name, const QString& caption, double top)
{
    auto* box = new QCheckBox(caption, page);
    box->setObjectName(name);
    // As wide as the page allows: the longest captions need more than the lines' width.
    box->setGeometry(rt::twipsRect(120, top, 5415, 255));
    return box;
}

// A zero width or height is raised to 15 twips so the frame has a size, and the longer side
// decides the border: Line1, 0 by 1320, is vertical, and the 240 by 0 lines are horizontal.
QFrame* makeDottedLine(QWidget* parent, const QString& name, double left, double top, double width, double height)
{
    auto* line = new QFrame(parent);
    line->setObjectName(name);
    line->setGeometry(rt::twipsRect(left, top, std::max(width, 15.0), std::max(height, 15.0)));
    line->setStyleSheet(width > height ? QStringLiteral("border: none; border-top: 1px dotted gray;")
                                       : QStringLiteral("border: none; border-left: 1px dotted gray;"));
    return line;
}

}  // namespace

FrmPreferences::FrmPreferences(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmPreferences"));
    setWindowTitle(QStringLiteral("Preferences - Tonequill"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(rt::twipsSize(8175, 4695));

    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(rt::twipsRect(120, 120, 2295, 3855));
    // The selector gives only Picture1 itself the white background and border, not its labels and
    // lines.
    Picture1->setStyleSheet(QStringLiteral("QWidget#Picture1 { background: white; border: 1px solid gray; }"));
    Label5 = controls::plainLabel(Picture1, QStringLiteral("Label5"), QStringLiteral("Tonequill"), 120, 90, 2000, 255);
    QFont bold = Label5->font();
    bold.setBold(true);
    Label5->setFont(bold);
    Label7 = controls::plainLabel(Picture1, QStringLiteral("Label7"), QStringLiteral("General:"), 600, 480, 1500, 255);
    Label8 = controls::plainLabel(Picture1, QStringLiteral("Label8"), QStringLiteral("Playback:"), 600, 840, 1500, 255);
    Label9 = controls::plainLabel(Picture1, QStringLiteral("Label9"), QStringLiteral("Advanced:"), 600, 1200, 1500, 255);
    Label10 = controls::plainLabel(Picture1, QStringLiteral("Label10"), QStringLiteral("Associations:"), 600, 1560, 1500, 255);
    // The vertical line runs from 360 to 1680 twips, and each branch at 600, 960, 1320 and 1680
    // leads to a section label whose top is 120 twips higher.
    makeDottedLine(Picture1, QStringLiteral("Line1"), 240, 360, 0, 1320);
    makeDottedLine(Picture1, QStringLiteral("Line5"), 240, 600, 240, 0);
    makeDottedLine(Picture1, QStringLiteral("Line4"), 240, 960, 240, 0);
    makeDottedLine(Picture1, QStringLiteral("Line3"), 240, 1320, 240, 0);
    makeDottedLine(Picture1, QStringLiteral("Line2"), 240, 1680, 240, 0);
    // The dialog filters presses on the four section labels; eventFilter turns them into page
    // switches.
    for (QLabel* label : {Label7, Label8, Label9, Label10})
        label->installEventFilter(this);

    // All four pages share one rectangle; Load_P_Section hides all of them and then shows the
    // chosen one.
    auto makePage = [this](const char* name) {
        auto* page = new QWidget(this);
        page->setObjectName(QString::fromLatin1(name));
        page->setGeometry(rt::twipsRect(2520, 120, 5535, 3855));
        return page;
    };
    picGeneral = makePage("picGeneral");
    picPlayback = makePage("picPlayback");
    picAdvanced = makePage("picAdvanced");
    picAssociations = makePage("picAssociations");

    Check5 = makeBox(picGeneral, QStringLiteral("Check5"), QStringLiteral("Show The Search Toolbar On The Playlist Editor..."), 120);
    controls::etchedLine(picGeneral, 120, 360, 5295);
    Check2 = makeBox(picGeneral, QStringLiteral("Check2"), QStringLiteral("Open Vibrasort On Start-Up..."), 600);
    Check3 = makeBox(picGeneral, QStringLiteral("Check3"), QStringLiteral("Open The Media Library On Start-Up..."), 960);
    Check15 = makeBox(picGeneral, QStringLiteral("Check15"), QStringLiteral("Open The Video Window On Start-Up..."), 1320);
    Check4 = makeBox(picGeneral, QStringLiteral("Check4"), QStringLiteral("Auto-Play Current Playlist On Start-Up..."), 1680);
    controls::etchedLine(picGeneral, 120, 1920, 5295);
    Check6 = makeBox(picGeneral, QStringLiteral("Check6"), QStringLiteral("Make The Main Window Always On Top..."), 2160);
    controls::etchedLine(picGeneral, 120, 2400, 5295);
    Check8 = makeBox(picGeneral, QStringLiteral("Check8"),
                     QStringLiteral("Use Pop-Up Window For Current Song Being Played..."), 2640);
    controls::etchedLine(picGeneral, 120, 2880, 5295);
    Check9 = makeBox(picGeneral, QStringLiteral("Check9"),
                     QStringLiteral("Use ID3 Tag Style Playlist On The Playlist Editor..."), 3120);

    Check10 = makeBox(picPlayback, QStringLiteral("Check10"), QStringLiteral("Repeat The Selected Song After Finsihing..."), 120);
    Check11 = makeBox(picPlayback, QStringLiteral("Check11"), QStringLiteral("Repeat The Current Playlist After Finishing..."), 480);
    controls::etchedLine(picPlayback, 120, 720, 5295);
    Check12 = makeBox(picPlayback, QStringLiteral("Check12"),
                      QStringLiteral("Select A Song At Random After Finishing Previous..."), 960);
    controls::etchedLine(picPlayback, 120, 1200, 5295);
    Check13 = makeBox(picPlayback, QStringLiteral("Check13"),
                      QStringLiteral("Stop Playing After The Current Song Has Finished..."), 1440);
    controls::etchedLine(picPlayback, 120, 1720, 5295);
    auto* label3 = controls::plainLabel(picPlayback, QStringLiteral("Label3"),
                             QStringLiteral("This setting will allow you to specify how many seconds the currently playing "
                                            "song will be skiped when you press either \"Fast Forward\" or \"Rewind\"."),
                             120, 2040, 5295, 615);
    label3->setWordWrap(true);
    controls::plainLabel(picPlayback, QStringLiteral("Label1"), QStringLiteral("Skip Rate:"), 120, 2925, 960, 255);
    Text1 = new QLineEdit(picPlayback);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(rt::twipsRect(1080, 2895, 615, 315));
    controls::plainLabel(picPlayback, QStringLiteral("Label2"), QStringLiteral("Seconds"), 1800, 2925, 1200, 255);
    controls::etchedLine(picPlayback, 120, 3240, 5295);
    Check14 = makeBox(picPlayback, QStringLiteral("Check14"),
                      QStringLiteral("Allow Multiple Instances of Tonequill To Be Used..."), 3480);

    Check16 = makeBox(picAdvanced, QStringLiteral("Check16"), QStringLiteral("Check For Updates At Program Start-Up..."), 120);
    controls::etchedLine(picAdvanced, 120, 360, 5295);
    Check18 = makeBox(picAdvanced, QStringLiteral("Check18"),
                      QStringLiteral("Show The Playlist Bar On The Left of The Main Window..."), 600);
    controls::etchedLine(picAdvanced, 120, 840, 5295);
    auto* label4 = controls::plainLabel(picAdvanced, QStringLiteral("Label4"),
                             QStringLiteral("This setting will allow you to specify how many playlists can be used in "
                                            "Tonequill.  Please remember that the more you use, the longer certain "
                                            "functions will take to load."),
                             120, 1080, 5295, 615);
    label4->setWordWrap(true);
    controls::plainLabel(picAdvanced, QStringLiteral("Label6"), QStringLiteral("Playlist Count:"), 120, 1965, 1400, 255);
    Text2 = new QLineEdit(picAdvanced);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setGeometry(rt::twipsRect(1560, 1935, 855, 315));
    controls::etchedLine(picAdvanced, 120, 2280, 5295);
    Check7 = makeBox(picAdvanced, QStringLiteral("Check7"),
                     QStringLiteral("Allow Windows To Dock To Each Other And The Screen..."), 2520);

    Check19 = makeBox(picAssociations, QStringLiteral("Check19"),
                      QStringLiteral("Always Register File Associations On Start-Up..."), 120);
    Command4 = controls::commandButton(picAssociations, QStringLiteral("Command4"),
                                       QStringLiteral("Tonequill Service Agent Settings For File Associations..."), 120,
                                       480, 5295);
    connect(Command4, &QPushButton::clicked, this, &FrmPreferences::Command4_Click);

    controls::etchedLine(this, 120, 3960, 7935);
    Command3 = controls::commandButton(this, QStringLiteral("Command3"), QStringLiteral("&OK"), 4560, 4200);
    Command2 = controls::commandButton(this, QStringLiteral("Command2"), QStringLiteral("&Cancel"), 5760, 4200);
    Command1 = controls::commandButton(this, QStringLiteral("Command1"), QStringLiteral("&Apply"), 6960, 4200);
    connect(Command1, &QPushButton::clicked, this, &FrmPreferences::Command1_Click);
    // Cancel closes without saving; nothing reaches the settings until Apply or OK.
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Command3, &QPushButton::clicked, this, &FrmPreferences::Command3_Click);

    // clicked fires only for user clicks, not for setChecked, so Form_Load's ticks don't mark a
    // change; the search covers the boxes on all four pages.
    for (QCheckBox* box : findChildren<QCheckBox*>())
        connect(box, &QCheckBox::clicked, this, &FrmPreferences::changed);
    for (QLineEdit* box : {Text1, Text2}) {
        // Unlike clicked, textChanged also fires for setText, which is why Form_Load clears
        // PreferencesChanged after filling the fields.
        connect(box, &QLineEdit::textChanged, this, &FrmPreferences::changed);
        modCodingPlatform::Select_All_Text_On_Focus(*box);
    }

    // Runs after every connection is made, so its setText calls already reach changed.
    Form_Load();
}

FrmPreferences::~FrmPreferences() = default;

void FrmPreferences::Form_Load()
{
    Load_P_Section(picGeneral, Label7);
    auto tick = [](QCheckBox* box, const QString& key, int defaultValue) {
        box->setChecked(!shell::flagIs(keys::Settings, key, defaultValue, 0));
    };
    platform::SettingsStore& settings = app::settings();
    tick(Check7, keys::AllowDockingWithMainWindows, 1);
    tick(Check19, keys::RegisterFileAssociations, 1);
    // The count fields take the stored text as it is; it is checked only when saving.
    Text2->setText(settings.get(keys::Settings, keys::PlaylistBookmarksCount, QString::number(DefaultBookmarksCount)));
    tick(Check18, keys::ShowThePlaylistBar, 1);
    tick(Check16, keys::CheckForUpdatesOnProgramLoad, 1);
    tick(Check14, keys::AllowMultipleInstances, 0);
    Text1->setText(settings.get(keys::Settings, keys::DefaultSkipTime, QString::number(DefaultSkipTime)));
    tick(Check5, keys::ShowThePlaylistSearchBar, 1);
    tick(Check4, keys::AutoPlayOnStartUp, 0);
    tick(Check8, keys::UsePopUpMessages, 0);
    tick(Check13, keys::StopAfterCurrentlyPlayingSong, 0);
    tick(Check9, keys::ShowNormalPlaylist, 1);
    tick(Check12, keys::RandomSongSelect, 0);
    tick(Check6, keys::MakeMainWindowAlwaysOnTop, 0);
    tick(Check10, keys::RepeatSelectedSong, 0);
    tick(Check11, keys::RepeatAfterEnding, 0);
    tick(Check2, keys::OpenVibrasortSection, 0);
    tick(Check15, keys::OpenVideoPlayerSection, 0);
    tick(Check3, keys::OpenMediaLibrarySection, 0);
    // Cleared after loading, because the two setText calls above have already run changed.
    PreferencesChanged = false;
    Timer1Tick();
}

// Hides all pages and unbolds every label with a hand cursor, then shows the chosen page and bolds
// its label with an arrow cursor, so only the other sections look clickable.
void FrmPreferences::Load_P_Section(QWidget* Section_Name, QLabel* Label_Name)
{
    for (QWidget* page : {picGeneral, picPlayback, picAdvanced, picAssociations})
        page->hide();
    for (QLabel* label : {Label7, Label8, Label9, Label10}) {
        QFont font = label->font();
        font.setBold(false);
        label->setFont(font);
        label->setCursor(Qt::PointingHandCursor);
    }
    Section_Name->show();
    QFont font = Label_Name->font();
    font.setBold(true);
    Label_Name->setFont(font);
    Label_Name->setCursor(Qt::ArrowCursor);
}

void FrmPreferences::changed()
{
    PreferencesChanged = true;
    Timer1Tick();
}

// Apply is enabled and made the default button only while changes wait to be saved.
void FrmPreferences::Timer1Tick()
{
    Command1->setEnabled(PreferencesChanged);
    Command1->setDefault(PreferencesChanged);
}

// Accepts one to five ASCII digits after trimming, up to 32767. For example, " 42 " gives 42. "",
// "-5" and "40000" give none, the last because it is too large. "123456" is refused by its length
// before toInt runs, so the conversion can't overflow.
std::optional<int> FrmPreferences::countFromText(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.size() > 5)
        return std::nullopt;
    for (QChar c : trimmed) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    const int value = trimmed.toInt();
    if (value > 32767)
        return std::nullopt;
    return value;
}

void FrmPreferences::Command1_Click()
{
    Save_Preferences();
    // The flag is cleared after saving, so Apply turns itself off until the next change.
    PreferencesChanged = false;
    Timer1Tick();
}

void FrmPreferences::Command3_Click()
{
    // Whatever changed is saved, whether or not Apply shows it yet.
    if (PreferencesChanged)
        Save_Preferences();
    accept();
}

void FrmPreferences::Command4_Click()
{
    // Shows the service agent settings modally, and only while that window is registered.
    if (auto* keeper = app::windows().get<FrmTQSA>(QStringLiteral("FrmTQSA")))
        modCodingPlatform::Show_Modal(*keeper);
}

void FrmPreferences::Save_Preferences()
{
    platform::SettingsStore& settings = app::settings();
    app::ProgramValues& program = app::program();
    // Either window may be missing, and every later use checks for null. No return lies between
    // setting the wait cursor below and restoring it at the end.
    FrmMainWindow* main = mainWindow();
    FrmPlaylist* playlist = playlistWindow();

    // 1. Edge snapping of the main window and the open secondary windows.
    const bool docking = Check7->isChecked();
    settings.set(keys::Settings, keys::AllowDockingWithMainWindows, flagText(docking));
    // The main window goes first, then each open secondary window in SnappingWindows order; each
    // one is docked or undocked according to the new setting.
    QList<QWidget*> snapping;
    if (main)
        snapping << main;
    for (const auto& [name, opener] : SnappingWindows) {
        if (QWidget* window = openWindow(name, opener))
            snapping << window;
    }
    for (QWidget* window : snapping) {
        if (docking)
            modDocking::DockWindow(*window);
        else
            modDocking::UndockWindow(*window);
    }

    // 2.
    settings.set(keys::Settings, keys::RegisterFileAssociations, flagText(Check19->isChecked()));

    // 3. to 21.: the hourglass while the windows follow.
    QApplication::setOverrideCursor(Qt::WaitCursor);

    // 4. The saved-playlist slots and the lists that show them.
    program.PlaylistBookmarksCount = storeCount(*Text2, keys::PlaylistBookmarksCount, DefaultBookmarksCount);
    // These are the lists that show saved-playlist names: the playlist window's own, plus the
    // named list of each open window, in savedLists order.
    QList<rt::ListBox*> lists;
    if (playlist)
        lists << playlist->lstPlaylists;
    const std::tuple<const char*, const char*, const char*> savedLists[] = {
        {"FrmVibrasort", "mnuOpenVibrasort", "lstPlaylists"},
        {"FrmVideoPlayer", "mnuPlayVideoFile", "List3"},
        {"FrmMediaLibrary", "mnuOpenMediaLibrary", "lstPlaylists"},
    };
    for (const auto& [name, opener, listName] : savedLists) {
        if (QWidget* window = openWindow(name, opener)) {
            if (auto* list = window->findChild<rt::ListBox*>(QString::fromLatin1(listName)))
                lists << list;
        }
    }
    // Bookmark selecting is turned off while the names reload and set to true afterwards, whatever
    // it was before.
    if (main)
        main->AllowBookmarkSelecting = false;
    for (rt::ListBox* list : lists)
        modBookmarks::Load_Bookmark_Names(*list);
    if (main)
        main->AllowBookmarkSelecting = true;

    // 5. The playlist bar.
    const bool bar = Check18->isChecked();
    if (playlist) {
        playlist->lstPlaylists->setVisible(bar);
        playlist->Picture6->setVisible(bar);
        // With the bar, the panel moves to 2550 twips; without it, the panel moves to the x of the
        // now hidden Picture6, read back from pixels. The song lists move between 2520 and 120
        // twips.
        setLeft(playlist->Picture5, bar ? 2550 : rt::pixelsToTwips(playlist->Picture6->x()));
        setLeft(playlist->lstFilenames, bar ? 2520 : 120);
        setLeft(playlist->lstID3SongNames, bar ? 2520 : 120);
    }
    checkMain("mnuShowThePlaylistBar", bar);
    // Lays the playlist window out again after the moves; this runs once more after the search box
    // changes below.
    if (playlist)
        playlist->Form_Resize();
    settings.set(keys::Settings, keys::ShowThePlaylistBar, flagText(bar));

    // 6., 7.
    settings.set(keys::Settings, keys::CheckForUpdatesOnProgramLoad, flagText(Check16->isChecked()));
    settings.set(keys::Settings, keys::AllowMultipleInstances, flagText(Check14->isChecked()));

    // 8. The skip rate.
    program.DefaultSkipTime = storeCount(*Text1, keys::DefaultSkipTime, DefaultSkipTime);

    // 9. to 11. Windows opened at start-up; an open window's own item follows.
    setMenuChecked(openWindow("FrmVibrasort", "mnuOpenVibrasort"), "mnuOpenVibrasortOnStartup", Check2->isChecked());
    // The start-up item in each open window is checked to match just before this; each window
    // names that item differently.
    settings.set(keys::Settings, keys::OpenVibrasortSection, flagText(Check2->isChecked()));
    setMenuChecked(openWindow("FrmMediaLibrary", "mnuOpenMediaLibrary"), "mnuOpenOnStartUp", Check3->isChecked());
    settings.set(keys::Settings, keys::OpenMediaLibrarySection, flagText(Check3->isChecked()));
    setMenuChecked(openWindow("FrmVideoPlayer", "mnuPlayVideoFile"), "mnuOpenVideoWindowAtStartUp", Check15->isChecked());
    settings.set(keys::Settings, keys::OpenVideoPlayerSection, flagText(Check15->isChecked()));

    // 12.
    checkMain("mnuAutoPlayOnStartUp", Check4->isChecked());
    settings.set(keys::Settings, keys::AutoPlayOnStartUp, flagText(Check4->isChecked()));

    // 13. The search bar.
    if (playlist)
        playlist->picSearchBox->setVisible(Check5->isChecked());
    checkMain("mnuShowPlayListSearchBar", Check5->isChecked());
    settings.set(keys::Settings, keys::ShowThePlaylistSearchBar, flagText(Check5->isChecked()));
    if (playlist)
        playlist->Form_Resize();

    // 14. Always on top.
    const bool onTop = Check6->isChecked();
    checkMain("mnuAlwaysOnTop", onTop);
    // Always on top applies to both the main window and the playlist window.
    if (main)
        modCodingPlatform::Set_Window_On_Top(*main, onTop);
    if (playlist)
        modCodingPlatform::Set_Window_On_Top(*playlist, onTop);
    settings.set(keys::Settings, keys::MakeMainWindowAlwaysOnTop, flagText(onTop));

    // 15.
    checkMain("mnuUsePopUpMessages", Check8->isChecked());
    settings.set(keys::Settings, keys::UsePopUpMessages, flagText(Check8->isChecked()));

    // 16. Tag-style list or paths.
    const bool tagStyle = Check9->isChecked();
    // Check9 decides which list shows: lstID3SongNames when checked, lstFilenames otherwise. The
    // stored value is Check9's own state, which Form_Load reads back into it.
    if (playlist) {
        playlist->lstFilenames->setVisible(!tagStyle);
        playlist->lstID3SongNames->setVisible(tagStyle);
    }
    checkMain("mnuShowAdvancedList", tagStyle);
    settings.set(keys::Settings, keys::ShowNormalPlaylist, flagText(tagStyle));

    // 17. Repeat the song; it turns random selection off.
    checkMain("mnuRepeatSelectedSong", Check10->isChecked());
    settings.set(keys::Settings, keys::RepeatSelectedSong, flagText(Check10->isChecked()));
    // Repeating the song and random selection exclude each other. With both boxes ticked, this
    // step turns random off, then step 19 turns random back on and repeating off, so random wins.
    if (Check10->isChecked()) {
        checkMain("mnuRandom", false);
        settings.set(keys::Settings, keys::RandomSongSelect, flagText(false));
    }

    // 18. Repeat the playlist, or switch to the next saved playlist.
    const bool repeat = Check11->isChecked();
    checkMain("mnuRepeatAfterEnding", repeat);
    // Repeat and switching playlists are stored as opposites, so unticking Repeat turns on
    // switching to the next saved playlist.
    checkMain("mnuSwitchPlaylists", !repeat);
    settings.set(keys::Settings, keys::RepeatAfterEnding, flagText(repeat));
    settings.set(keys::Settings, keys::SwitchPlaylistAfterFinishingCurrent, flagText(!repeat));

    // 19. Random selection; it turns repeating the song off.
    checkMain("mnuRandom", Check12->isChecked());
    settings.set(keys::Settings, keys::RandomSongSelect, flagText(Check12->isChecked()));
    if (Check12->isChecked()) {
        checkMain("mnuRepeatSelectedSong", false);
        settings.set(keys::Settings, keys::RepeatSelectedSong, flagText(false));
    }

    // 20.
    checkMain("mnuStopAfterCurrentlyPlayingSong", Check13->isChecked());
    settings.set(keys::Settings, keys::StopAfterCurrentlyPlayingSong, flagText(Check13->isChecked()));

    // 21.
    QApplication::restoreOverrideCursor();
}

// A left press on one of the four section labels shows its page and is consumed; every other event
// goes on to QDialog.
bool FrmPreferences::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        const std::pair<QLabel*, QWidget*> sections[] = {
            {Label7, picGeneral}, {Label8, picPlayback}, {Label9, picAdvanced}, {Label10, picAssociations}};
        for (const auto& [label, page] : sections) {
            if (watched == label) {
                Load_P_Section(page, label);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}
