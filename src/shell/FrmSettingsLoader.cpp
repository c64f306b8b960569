/*
 * Shows a splash box and runs the whole start-up from Form_Load, which calls its private steps in
 * a fixed sequence. The version values and section "Main" are written first, so they are stored
 * even when the single-instance check ends this copy. The long-lived windows are then created,
 * kept disabled while the stored settings are applied, and the main window is shown and enabled
 * last. No window is held as a member: each step looks it up by object name in the application's
 * window registry, so a lookup returns null until createWindows has made that window. The hidden
 * labels hold version values for other code to read back.
 */
#include "shell/FrmSettingsLoader.h"

#include "app/ProgramValues.h"
#include "app/Services.h"
#include "app/WindowRegistry.h"
#include "common/controls/US_wScrollbar.h"
#include "common/modCodingPlatform.h"
#include "common/modDocking.h"
#include "common/modMP3Details.h"
#include "common/modOpenCMDFiles.h"
#include "playlists/DefaultPlaylist.h"
#include "playlists/FrmPlaylist.h"
#include "playlists/FrmSongQueue.h"
#include "playlists/modBookmarks.h"
#include "runtime/ListBox.h"
#include "runtime/MessageText.h"
#include "runtime/PictureButton.h"
#include "runtime/Twips.h"
#include "shell/FrmExit.h"
#include "shell/FrmImages.h"
#include "shell/FrmMainWindow.h"
#include "shell/FrmOther.h"
#include "shell/FrmTQSA.h"
#include "app/SettingsKeys.h"
#include "shell/StartupSeams.h"
#include "shell/StoredSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <limits>

using namespace shell;

namespace {

// The splash picture: the program's icon and name on white.
QPixmap splashPicture()
{
    // The canvas has the form's design size converted from twips, so it exactly covers the window
    // that Image1 fills.
    QPixmap picture(rt::twipsSize(FrmSettingsLoader::DesignWidth, FrmSettingsLoader::DesignHeight));
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect all = picture.rect();
    painter.setPen(QPen(QColor(0, 128, 0), 2));
    // Inset one pixel at the top-left and two at the bottom-right so the two-pixel pen stays
    // inside the pixmap.
    painter.drawRect(all.adjusted(1, 1, -2, -2));
    const QPixmap icon = FrmImages::picture(QStringLiteral("tonequill"));
    // The icon is a square half the picture's height, centred vertically and one twelfth of the
    // width in from the left; a missing picture just leaves that area blank.
    const int side = all.height() / 2;
    if (!icon.isNull())
        painter.drawPixmap(QRect(all.width() / 12, (all.height() - side) / 2, side, side), icon);
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(all.height() / 6);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(0, 128, 0));
    // The text box starts a twentieth of the width past where the icon ends, so the name keeps the
    // same place whether or not the icon was drawn.
    const QRect text(all.width() / 12 + side + all.width() / 20, 0, all.width(), all.height());
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Tonequill"));
    return picture;
}

// A label that only passes a value on: never seen.
QLabel* hiddenValueLabel(QWidget* parent, const QString& name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    // Plain text, so a value read back is exactly the string that was set, with no rich-text
    // interpretation.
    label->setTextFormat(Qt::PlainText);
    label->hide();
    return label;
}

FrmSongQueue* songQueueWindow()
{
    // Null when no window of that name is registered; deleting that null pointer in
    // Unload_Long_Lived_Windows then does nothing.
    return app::windows().get<FrmSongQueue>(QStringLiteral("FrmSongQueue"));
}

}  // namespace

FrmSettingsLoader::FrmSettingsLoader(const QStringList& arguments, QWidget* parent)
    : QWidget(parent), arguments_(arguments)
{
    setObjectName(QStringLiteral("FrmSettingsLoader"));
    // Borderless, out of the task bar.
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    // Fixed to the same twips size that splashPicture paints, so the picture fills the window
    // without scaling.
    setFixedSize(rt::twipsSize(DesignWidth, DesignHeight));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    // rect() already has the fixed size here because setFixedSize ran above; moving this line
    // earlier would give the label the default size.
    Image1->setGeometry(rect());
    Image1->setPixmap(splashPicture());

    // Below the visible area: they only carry values.
    Label5 = hiddenValueLabel(this, QStringLiteral("Label5"));
    Label6 = hiddenValueLabel(this, QStringLiteral("Label6"));
    Label7 = hiddenValueLabel(this, QStringLiteral("Label7"));
    Label11 = hiddenValueLabel(this, QStringLiteral("Label11"));
    Label12 = hiddenValueLabel(this, QStringLiteral("Label12"));
    Label13 = hiddenValueLabel(this, QStringLiteral("Label13"));

    // Centred on the primary screen; with no screen the window keeps its default position.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    // Registering under the object name lets other code reach the splash and its hidden labels
    // through the same registry that the start-up uses for its windows.
    app::windows().add(objectName(), this);
}

FrmSettingsLoader::~FrmSettingsLoader() = default;

FrmMainWindow* FrmSettingsLoader::mainWindow() const
{
    return app::windows().get<FrmMainWindow>(QStringLiteral("FrmMainWindow"));
}

FrmPlaylist* FrmSettingsLoader::playlistWindow() const
{
    return app::windows().get<FrmPlaylist>(QStringLiteral("FrmPlaylist"));
}

FrmOther* FrmSettingsLoader::otherWindow() const
{
    return app::windows().get<FrmOther>(QStringLiteral("FrmOther"));
}

bool FrmSettingsLoader::Form_Load()
{
    // Must come before writeMainSection, which stores the BetaVersionName set here.
    setVersionValues();
    // An update description left from an earlier run is stale.
    modCodingPlatform::Delete_File(app::paths().dataFolder() + QStringLiteral("/Updates/tqupdate.upd"));
    writeMainSection();
    if (anotherInstanceMustEnd()) {
        ended_ = true;
        // Section "Main" and the deleted update description are all this copy leaves behind.
        app::settings().sync();
        // Form_Load then returns false, so the caller can tell that no start-up took place.
        FrmExit::endProgram();
        return false;
    }
    // The splash appears only once this copy is known to continue.
    show();
    createWindows();
    FrmMainWindow* main = mainWindow();
    FrmPlaylist* playlist = playlistWindow();
    // If either window is missing, the start-up stops here, with the splash still shown and
    // nothing prepared; every later step dereferences both windows unchecked.
    if (!main || !playlist)
        return true;
    prepareWindows();
    createFolders();
    applyValuesAndSound();
    modBookmarks::Load_Bookmark_Names(*playlist->lstPlaylists);  // uses the slot count just read
    applyWindowPlaces();
    playlists::Load_Default_Playlist(*main, *playlist);
    // Command-line files are opened after the default playlist has loaded, so selectCurrentSong
    // can treat them as the last rows.
    modOpenCMDFiles::Open_CMD_Files(arguments_);
    appendKeyLegends();
    applyOptionSettings();
    selectCurrentSong();
    selectSavedPlaylist();
    openWindowsAskedFor();
    startup_seams::CheckForUpdatesOnStartUp();
    close();  // the splash; the rest still runs
    showWindowsAndPlay();
    return true;
}

void FrmSettingsLoader::setVersionValues()
{
    app::ProgramValues& program = app::program();
    // A non-empty name makes writeMainSection store it under BetaVersion instead of "(Public
    // Release)", and IsBetaVersion makes prepareWindows show the bug-report menu items.
    program.BetaVersionName = QStringLiteral("Beta 1");
    program.IsBetaVersion = true;
    Label5->setText(program.CurrentVersion());
    Label6->setText(QString::number(program.VersionBuild));
    Label7->setText(program.BetaVersionName);
    // The three update labels start empty until the update check fills them.
    Label11->clear();
    Label12->clear();
    Label13->clear();
}

void FrmSettingsLoader::writeMainSection()
{
    const app::ProgramValues& program = app::program();
    const QFileInfo executable(app::paths().executablePath());
    platform::SettingsStore& settings = app::settings();
    settings.set(keys::Main, keys::InstallationPath, modCodingPlatform::Add_Backslash(executable.absolutePath()));
    settings.set(keys::Main, keys::EXEName, executable.fileName());
    settings.set(keys::Main, keys::ApplicationVersion, program.CurrentVersion());
    // The build is stored with a leading '#': build 42 becomes "#42".
    settings.set(keys::Main, keys::ApplicationBuild, u'#' + QString::number(program.VersionBuild));
    settings.set(keys::Main, keys::BetaVersion,
                 program.BetaVersionName.isEmpty() ? QStringLiteral("(Public Release)") : program.BetaVersionName);
    settings.set(keys::Main, keys::CompileDate, QString::fromLatin1(CompileDate));
}

bool FrmSettingsLoader::anotherInstanceMustEnd()
{
    // Only a second copy is examined; a copy with no previous instance always continues.
    if (!app::instanceGuard().previousInstance())
        return false;
    if (!flagIs(keys::Settings, keys::AllowMultipleInstances, 0, 0))
        return false;
    app::dialogs().message(nullptr,
                           rt::messageText(QStringLiteral("It has been detected that there is another version of "
                                                          "Tonequill running on this computer."),
                                           QStringLiteral("This version of Tonequill will close.")),
                           platform::Icon::Exclamation, platform::Buttons::Ok,
                           QStringLiteral("Tonequill Already Open"));
    return true;
}

void FrmSettingsLoader::createWindows()
{
    // Each window's own load runs to its end before the next is made.
    auto* main = new FrmMainWindow();
    main->bindFrameCommands();
    auto* other = new FrmOther();
    startup_seams::Create_Association_Keeper();
    auto* playlist = new FrmPlaylist();
    // FrmOther is wired to the playlist window only after FrmPlaylist exists; the association
    // keeper is created between the two.
    other->connectPlaylistWindow(*playlist);
}

void FrmSettingsLoader::prepareWindows()
{
    // Unchecked dereference: Form_Load calls this only after it has confirmed that both windows
    // exist.
    FrmMainWindow& main = *mainWindow();
    FrmPlaylist& playlist = *playlistWindow();
    // Nothing reaches the two windows until the start-up is done with them.
    main.Is_Scanning = false;
    main.pgbPositionSlider->setBarVisible(false);
    main.setEnabled(false);
    playlist.setEnabled(false);
    if (FrmOther* other = otherWindow())
        other->mnu(QStringLiteral("mnuSongQueueList")).setEnabled(false);
    main.AllowPlaylistScan = true;
    main.AllowShortcuts = true;

    // Without a notification area this says so, and the start-up goes on.
    main.AddSystemTrayIcon();
    app::program().IsExiting = false;

    // Nothing is loaded or paused yet.
    playlist.lstPlaylists->move(rt::twipsToPixels(90), playlist.lstPlaylists->y());
    for (QLabel* label : {main.Label2, main.Label3, main.Label4, main.Label5, main.Label9, main.Label10})
        label->clear();
    main.IsPaused = false;
    main.BookmarkInUse = false;
    main.CurrentPosition = 1;
    main.PausedFilename.clear();
    main.CopiedFilename.clear();

    main.Picture7->move(rt::twipsPoint(70, 70));

    // The bug-report item shows in test builds.
    const bool beta = app::program().IsBetaVersion;
    main.mnu(QStringLiteral("mnuReportABug")).setVisible(beta);
    main.mnu(QStringLiteral("mnuLineBreakReportABugSection")).setVisible(beta);

    if (!flagIs(keys::Settings, keys::AllowDockingWithMainWindows, 1, 0))
        modDocking::DockWindow(main);

    // Every picture button at rest; the tool buttons show their windows closed.
    for (rt::PictureButton* tool : {main.Image14, main.Image15, main.Image16, main.Image22, main.Image23})
        tool->setOpen(false);
}

void FrmSettingsLoader::createFolders()
{
    const QString data = app::paths().dataFolder();
    // Each folder sits directly under the data folder.
    for (const char* name : {"Lists", "Playlists", "Updates"}) {
        const QString path = data + u'/' + QString::fromLatin1(name);
        // Anything of that name, folder or file, is left alone; a failure is skipped.
        if (!QFileInfo(path).exists() && !QFileInfo(path).isSymLink())
            QDir().mkpath(path);
    }
}

void FrmSettingsLoader::selectCurrentSong()
{
    FrmMainWindow& main = *mainWindow();
    FrmPlaylist& playlist = *playlistWindow();
    rt::ListBox& paths = *playlist.lstFilenames;
    rt::ListBox& names = *playlist.lstID3SongNames;
    const int rows = paths.ListCount();

    // With music from the command line the last row becomes current; on an empty list that index
    // is -1.
    if (app::program().MusicFilesFromCommandLine) {
        const int last = rows - 1;
        paths.setListIndex(last);
        names.setListIndex(last);
        main.CurrentSongIndex = last;
        return;
    }
    if (rows == 0)
        return;
    // Below -1 no row can be meant: read as the default. Rows beyond 32767 exist in long
    // playlists, so the whole int range is taken.
    const int n = storedInteger(keys::Settings, keys::LastPlayed, 0, -1, std::numeric_limits<int>::max());
    // A stored index past the end, as after a shorter playlist, falls back to the first row.
    if (n >= rows) {
        paths.setListIndex(0);
        names.setListIndex(0);
        main.CurrentSongIndex = 0;
        return;
    }
    paths.setListIndex(n);
    names.setListIndex(n);
    // A stored -1 selects nothing and sets CurrentSongIndex to -1. Up to row 3 only the names list
    // is scrolled to the top. Beyond that, both lists scroll so the selection is the fourth
    // visible row: n = 10 puts row 7 at the top.
    if (n <= 3) {
        names.setTopIndex(0);
    } else {
        paths.setTopIndex(n - 3);
        names.setTopIndex(n - 3);
    }
    main.CurrentSongIndex = n;
}

void FrmSettingsLoader::selectSavedPlaylist()
{
    FrmMainWindow& main = *mainWindow();
    rt::ListBox& saved = *playlistWindow()->lstPlaylists;
    // A playlist file from the command line keeps whatever selection loading it left.
    if (app::program().PlaylistFileFromCommandLine) {
        main.AllowBookmarkSelecting = true;
        return;
    }
    // Selecting the row only marks the saved playlist: the restored playlist stays.
    main.AllowBookmarkSelecting = false;
    // The default of -1 selects no row when nothing is stored.
    saved.setListIndex(
        storedInteger(keys::Settings, keys::LastPlaylistUsed, -1, -1, std::numeric_limits<int>::max()));
    modMP3Details::Scroll_List_To_Selection(saved);
    main.AllowBookmarkSelecting = true;
}

void FrmSettingsLoader::openWindowsAskedFor()
{
    FrmMainWindow& main = *mainWindow();
    struct Asked {
        // Holds a reference to a key object from keys, which must outlive the loop below.
        const QString& key;
        bool (*open)();
        const char* opener;
    };
    const Asked asked[] = {
        {keys::OpenVibrasortSection, &startup_seams::Show_Mood_Window, "mnuOpenVibrasort"},
        {keys::OpenVideoPlayerSection, &startup_seams::Show_Video_Window, "mnuPlayVideoFile"},
        {keys::OpenMediaLibrarySection, &startup_seams::Show_Media_Library, "mnuOpenMediaLibrary"},
    };
    // A window that did not open keeps its marks clear and its button closed.
    for (const Asked& window : asked) {
        // && short-circuits, so a window whose flag check fails is never opened and is reported
        // closed to Set_Tool_Window_Open.
        const bool opened = !flagIs(keys::Settings, window.key, 0, 0) && window.open();
        main.Set_Tool_Window_Open(QString::fromLatin1(window.opener), opened);
    }
}

void FrmSettingsLoader::showWindowsAndPlay()
{
    FrmMainWindow& main = *mainWindow();
    FrmPlaylist& playlist = *playlistWindow();

    // The menu check and the window's visibility follow the same stored flag, so the two cannot
    // disagree.
    const bool showPlaylist = flagIs(keys::Settings, keys::ShowThePlaylistEditor, 1, 1);
    main.mnu(QStringLiteral("mnuShowThePlaylistEditor")).setChecked(showPlaylist);
    playlist.setVisible(showPlaylist);

    main.show();
    // Both windows have stayed disabled since prepareWindows; the main window is shown before it
    // is enabled.
    playlist.setEnabled(true);
    main.setEnabled(true);

    // Music from the command line always plays; otherwise only with auto-play on.
    rt::ListBox& paths = *playlist.lstFilenames;
    if (app::program().MusicFilesFromCommandLine) {
        // Row 0 is chosen when nothing is selected, so Play has a song to start.
        if (paths.ListIndex() < 0)
            paths.setListIndex(0);
        main.mnu(QStringLiteral("mnuPlay")).click();
    } else if (flagIs(keys::Settings, keys::AutoPlayOnStartUp, 0, 0)) {
        main.mnu(QStringLiteral("mnuAutoPlayOnStartUp")).setChecked(false);
    } else {
        main.mnu(QStringLiteral("mnuAutoPlayOnStartUp")).setChecked(true);
        if (paths.ListIndex() < 0)
            paths.setListIndex(0);
        main.mnu(QStringLiteral("mnuPlay")).click();
    }

    // Resizing runs after visibility and the enabled state are final.
    playlist.Form_Resize();
    main.Form_Resize();
    main.Make_Window_Focus();
}

void FrmSettingsLoader::Unload_Long_Lived_Windows()
{
    app::WindowRegistry& registry = app::windows();
    // The song queue is deleted first and the main window last; any window that was never made is
    // null, so its delete does nothing.
    delete songQueueWindow();
    delete registry.get<FrmPlaylist>(QStringLiteral("FrmPlaylist"));
    delete registry.get<FrmOther>(QStringLiteral("FrmOther"));
    delete registry.get<FrmTQSA>(QStringLiteral("FrmTQSA"));
    // The song pop-up and the closing form go with the main window.
    delete registry.get<FrmMainWindow>(QStringLiteral("FrmMainWindow"));
}
