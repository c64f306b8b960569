/*
 * Keeps a hidden window that builds its pop-up menus from menuTable into a MenuSet, binds every
 * item to a handler, and opens those menus at a screen point on request. Most handlers find an
 * item by name in the main window or the video window and click it. The tray items click it
 * always, and the others only while that target is Enabled. The rest act here on the playlist and
 * song-queue windows or call other modules. The constructor's order matters: the menus must exist
 * before the bindings, and the window is registered before the playlist connection and the
 * quick-song load into List2.
 */
#include "shell/FrmOther.h"

#include "common/ListOperations.h"
#include "moods/MoodListFile.h"

#include "app/WindowRegistry.h"
#include "common/modCodingPlatform.h"
#include "playlists/FrmPlaylist.h"
#include "playlists/QuickSongs.h"
#include "runtime/ListBox.h"
#include "runtime/Twips.h"
#include "shell/FrmMainWindow.h"
#include "tags/FrmMassID3TagEditor.h"

#include <QLabel>

namespace {

FrmMainWindow* mainWindow()
{
    return app::windows().get<FrmMainWindow>(QStringLiteral("FrmMainWindow"));
}

// Null when no main window is registered; otherwise whatever the main window's menu set returns
// for the name.
rt::MenuItem* mainItem(const char* name)
{
    FrmMainWindow* main = mainWindow();
    return main ? main->menus().item(QString::fromLatin1(name)) : nullptr;
}

// The tray's items run the main window's command whatever its state.
void runMain(const char* name)
{
    if (rt::MenuItem* target = mainItem(name))
        target->click();
}

// The playlist menu's items defer to the main window's decision on Enabled.
void runMainIfEnabled(const char* name)
{
    if (rt::MenuItem* target = mainItem(name); target && target->Enabled())
        target->click();
}

// The video window exists only while it is open; its menu items are its direct children.
void runVideoIfEnabled(const char* name)
{
    QWidget* video = app::windows().window(QStringLiteral("FrmVideoPlayer"));
    if (!video)
        return;
    // Only direct children match, so an item of that name placed deeper in the video window is
    // never clicked.
    auto* target = video->findChild<rt::MenuItem*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
    if (target && target->Enabled())
        target->click();
}

// A word-wrapped plain-text notice, 4500 by 600 twips at left 120; the callers stack three of them
// at tops 120, 840 and 1560, leaving 120 twips between them.
QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, double top)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setGeometry(rt::twipsRect(120, top, 4500, 600));
    return label;
}

}  // namespace

FrmOther::FrmOther(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmOther"));
    setWindowTitle(QStringLiteral("Other Functions"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(rt::twipsSize(4800, 2400));

    // Created before any mnu call, because mnu and menus dereference menus_ without a check.
    menus_ = std::make_unique<rt::MenuSet>(this, menuTable());

    List1 = new rt::ListBox(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->hide();
    List2 = new rt::ListBox(this);
    List2->setObjectName(QStringLiteral("List2"));
    List2->hide();
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->hide();

    Label1 = makeLabel(this, QStringLiteral("Label1"),
                       QStringLiteral("This window holds Tonequill's pop-up menus and should never be seen. "
                                      "If you can see it, something has gone wrong."),
                       120);
    Label2 = makeLabel(this, QStringLiteral("Label2"),
                       QStringLiteral("Please report it with Help, Report A Bug... in the main window."), 840);
    Label3 = makeLabel(this, QStringLiteral("Label3"), QStringLiteral("Thank You"), 1560);

    bindCommands();
    // Song-queue mode is off until the song-queue window opens.
    mnu(QStringLiteral("mnuSongQueueList")).setEnabled(false);

    app::windows().add(objectName(), this);
    // Connects only when the playlist window is already registered; otherwise it has to come in
    // later through connectPlaylistWindow.
    if (auto* playlist = app::windows().get<FrmPlaylist>(QStringLiteral("FrmPlaylist")))
        connectPlaylistWindow(*playlist);
    loadQuickSongs();
}

FrmOther::~FrmOther() = default;

void FrmOther::bindCommands()
{
    // One forwarding row: the item in this form's menus and the name of the item it clicks in the
    // other window.
    struct Forward {
        const char* item;
        const char* target;
    };

    // The tray menu.
    static constexpr Forward TrayForwards[] = {
        // The About box is one command; the main window's item runs it.
        {"mnuAboutTonequill", "mnuAbout"},
        {"mnuPlay", "mnuPlay"},
        {"mnuStop", "mnuStop"},
        {"mnuPause", "mnuPause"},
        {"mnuNextTrack", "mnuNextTrack"},
        {"mnuPreviousTrack", "mnuPreviousTrack"},
        {"mnuFastForward", "mnuFastForward"},
        {"mnuRewind", "mnuRewind"},
        {"mnuOpenVibrasort", "mnuOpenVibrasort"},
        {"mnuOpenMediaLibrary", "mnuOpenMediaLibrary"},
        {"mnuExit", "mnuExit"},
    };
    // Each lambda keeps a string literal, which lives for the whole program; clicking About
    // Tonequill, for example, clicks the main window's mnuAbout.
    for (const Forward& f : TrayForwards)
        mnu(QString::fromLatin1(f.item)).onClick([target = f.target] { runMain(target); });
    mnu(QStringLiteral("mnuAboutWindows")).onClick([this] { modCodingPlatform::Show_About_Windows(*this); });
    mnu(QStringLiteral("mnuOpen")).onClick([this] { mnuOpenClick(); });

    // The playlist menu.
    static constexpr Forward PlaylistForwards[] = {
        {"mnuPlaySelected", "mnuPlay"},
        {"mnuRemoveSelected", "mnuRemoveSelected"},
        {"mnuClearThePlaylist", "mnuClearPlayList"},
        {"mnuSelectCurrentlyPlaying", "mnuCurrentlyPlaying"},
        {"mnuRenameSongFilename", "mnuRenameSongFilename2"},
        {"mnuEditID3Information", "mnuEditID3Information"},
    };
    // The target names can differ from the item names: Clear The Playlist clicks the main window's
    // mnuClearPlayList, and Rename clicks mnuRenameSongFilename2.
    for (const Forward& f : PlaylistForwards)
        mnu(QString::fromLatin1(f.item)).onClick([target = f.target] { runMainIfEnabled(target); });
    mnu(QStringLiteral("mnuSongQueueList")).onClick([this] { mnuSongQueueListClick(); });
    // Each mood's Send To item adds the selected song to that mood, passing the mood's name.
    for (const moods::Mood& mood : moods::Moods)
        mnu(QString::fromLatin1(mood.sendToItem)).onClick([this, name = mood.name] { Add_To_Mood(QString::fromLatin1(name)); });
    mnu(QStringLiteral("mnuMassID3TagEditor")).onClick([] { tags::Send_To_Mass_Tag_Editor(); });
    mnu(QStringLiteral("mnuBookmarkAsQuickSong")).onClick([] { quicksongs::Bookmark_As_Quick_Song(); });

    // The video playlist menu.
    static constexpr Forward VideoForwards[] = {
        {"mnuPlay2", "mnuPlay"},
        {"mnuRemoveSelected2", "mnuRemoveSelected"},
        {"mnuClearThePlaylist2", "mnuClearThePlaylist"},
        {"mnuSelectCurrentlyPlaying2", "mnuCurrentlyPlaying"},
    };
    // These use the video window's own names; mnuClearThePlaylist2 clicks its mnuClearThePlaylist,
    // not the main window's mnuClearPlayList.
    for (const Forward& f : VideoForwards)
        mnu(QString::fromLatin1(f.item)).onClick([target = f.target] { runVideoIfEnabled(target); });
}

void FrmOther::loadQuickSongs()
{
    quicksongs::Load_Quick_Songs(*List2);
}

void FrmOther::popupSystemTray(const QPoint& globalPos)
{
    menus_->popup(QStringLiteral("mnuSystemTray"), QStringLiteral("mnuOpen"), {}, &globalPos);
}

void FrmOther::popupPlaylistMenu(const QPoint& globalPos)
{
    menus_->popup(QStringLiteral("mnuPlaylistMenu"), QStringLiteral("mnuPlaySelected"), {}, &globalPos);
}

void FrmOther::popupVideoPlaylistMenu(const QPoint& globalPos)
{
    menus_->popup(QStringLiteral("mnuVideoPlaylistMenu"), QStringLiteral("mnuPlay2"), {}, &globalPos);
}

void FrmOther::connectPlaylistWindow(FrmPlaylist& playlist)
{
    connect(&playlist, &FrmPlaylist::playlistMenuRequested, this, &FrmOther::popupPlaylistMenu,
            Qt::UniqueConnection);
}

void FrmOther::mnuOpenClick()
{
    FrmMainWindow* main = mainWindow();
    if (!main)
        return;
    main->show();
    // Clears the minimized, maximized and full-screen bits so the main window returns to its
    // normal state; the focus call comes only after the playlist and song-queue windows are shown.
    main->setWindowState(main->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
    if (main->mnu(QStringLiteral("mnuShowThePlaylistEditor")).Checked()) {
        if (QWidget* playlist = app::windows().window(QStringLiteral("FrmPlaylist")))
            playlist->show();
    }
    if (main->mnu(QStringLiteral("mnuOpenTheSongQueueWindow")).Checked()) {
        if (QWidget* queue = app::windows().window(QStringLiteral("FrmSongQueue")))
            queue->show();
    }
    main->Make_Window_Focus();
}

void FrmOther::mnuSongQueueListClick()
{
    auto* playlist = app::windows().get<FrmPlaylist>(QStringLiteral("FrmPlaylist"));
    QWidget* queue = app::windows().window(QStringLiteral("FrmSongQueue"));
    if (!playlist || !queue)
        return;
    // The row is a zero-based index into lstFilenames, and the display text is read from
    // lstID3SongNames at the same row, so this relies on both lists holding the same song in each
    // row.
    const int row = playlist->lstFilenames->ListIndex();
    if (row < 0)
        return;  // nothing selected: nothing to queue
    // Both lists are found by name anywhere below the song-queue window; if either is missing,
    // nothing is queued.
    auto* indexes = queue->findChild<rt::ListBox*>(QStringLiteral("List1"));
    auto* lines = queue->findChild<rt::ListBox*>(QStringLiteral("List2"));
    if (!indexes || !lines)
        return;
    // Row k of the two lists describes the same song.
    indexes->AddItem(QString::number(row));
    lines->AddItem(QString::number(row + 1) + QStringLiteral(":\t") + playlist->lstID3SongNames->List(row));
}

void FrmOther::Add_To_Mood(const QString& mood)
{
    auto* playlist = app::windows().get<FrmPlaylist>(QStringLiteral("FrmPlaylist"));
    if (!playlist)
        return;
    // The path list keeps the selection also while the display texts are shown.
    rt::ListBox& paths = *playlist->lstFilenames;
    // The empty-list refusal is checked first, so an empty playlist never reports a missing
    // selection.
    if (paths.ListCount() == 0) {
        listops::showRefusal({QStringLiteral("There are currently no music files available in the list."),
                              listops::notPerformed, QStringLiteral("Playlist Error")},
                             playlist);
        return;
    }
    if (paths.ListIndex() < 0) {
        listops::showRefusal({QStringLiteral("It has been detected that you have not selected a music filename."),
                              QStringLiteral("Please select a music filename before continuing."),
                              QStringLiteral("Playlist Error")},
                             playlist);
        return;
    }
    // The mood receives the file path, not the display text.
    moods::Add_Path_To_Mood(mood, paths.List(paths.ListIndex()));
}
