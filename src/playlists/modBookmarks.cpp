/*
 * Reads and writes the saved-playlist records in the settings store and keeps every list that
 * shows their names in step. Record numbers run from 1 to PlaylistBookmarksCount; the name list
 * ends at the first blank name, while a free slot is the first record with no location. A change
 * to the records is followed by Refresh_Bookmark_Lists, which refills the playlist window's bar
 * and each list registered through joinRefresh, held as guarded pointers in one static vector.
 * Dialogs are parented to the main window or to the caller's window.
 */
#include "playlists/modBookmarks.h"

#include "app/ProgramValues.h"
#include "app/Services.h"
#include "app/WindowRegistry.h"
#include "common/modCodingPlatform.h"
#include "playlists/FrmAddPB.h"
#include "playlists/FrmModifiyBookmarks.h"
#include "playlists/FrmPlaylist.h"
#include "app/SettingsKeys.h"
#include "runtime/Conversions.h"
#include "runtime/ListBox.h"
#include "runtime/MessageText.h"
#include "shell/FrmMainWindow.h"

#include <QLabel>
#include <QPointer>
#include <algorithm>
#include <vector>

namespace modBookmarks {

namespace {


// Dead pointers are dropped on every access, so a list destroyed without calling leaveRefresh is
// never refilled and the vector does not grow with closed windows.
std::vector<QPointer<rt::ListBox>>& joinedLists()
{
    static std::vector<QPointer<rt::ListBox>> lists;
    std::erase_if(lists, [](const QPointer<rt::ListBox>& list) { return list.isNull(); });
    return lists;
}

QWidget* mainWindow()
{
    return app::windows().window(QStringLiteral("FrmMainWindow"));
}

}  // namespace

QStringList Bookmark_Names()
{
    QStringList names;
    for (int n = 1; n <= app::program().PlaylistBookmarksCount; ++n) {
        const QString name = app::settings().get(keys::PlaylistBookmarks, keys::BookmarkName(n), QString());
        // The first blank name ends the list even when later records hold names: with names in
        // records 1, 2 and 4 only two rows appear, so row r still matches record r + 1.
        if (name.isEmpty())
            break;
        names.append(name);
    }
    return names;
}

void Load_Bookmark_Names(rt::ListBox& list)
{
    list.setItems(Bookmark_Names());
}

void Refresh_Bookmark_Lists()
{
    auto* playlist = app::windows().get<FrmPlaylist>(QStringLiteral("FrmPlaylist"));
    if (playlist)
        Load_Bookmark_Names(*playlist->lstPlaylists);
    // A copy: refilling a list may run code that joins or leaves.
    const std::vector<QPointer<rt::ListBox>> lists = joinedLists();
    for (const QPointer<rt::ListBox>& list : lists) {
        if (list)
            Load_Bookmark_Names(*list);
    }

    auto* main = app::windows().get<FrmMainWindow>(QStringLiteral("FrmMainWindow"));
    // setListIndex raises the bar's Click, so the flag is cleared for the selection below and set
    // again after it.
    if (main)
        main->AllowBookmarkSelecting = false;
    if (playlist) {
        // A stored value with no number gives -1. With three rows, 5 becomes row 0, 2 stays row 2
        // and -1 clears the selection.
        const int last = rt::toInt(app::settings().get(keys::Settings, keys::LastPlaylistUsed, QStringLiteral("-1")), -1);
        rt::ListBox& bar = *playlist->lstPlaylists;
        // A row that does not exist is refused: nothing is selected then.
        bar.setListIndex(last > bar.ListCount() - 1 ? 0 : last);
    }
    if (main)
        main->AllowBookmarkSelecting = true;
}

std::optional<QString> Bookmark_File(int BookmarkNumber, QWidget* parent)
{
    const QString location =
        app::settings().get(keys::PlaylistBookmarks, keys::BookmarkLocation(BookmarkNumber), QString());
    const QString title = QStringLiteral("Playlist Error");
    // A blank location means an unused record; it is reported before the file check so the user is
    // told which case applies.
    if (location.isEmpty()) {
        app::dialogs().message(parent,
                               rt::messageText(QStringLiteral("There is currently no information stored in this playlist."),
                                               QStringLiteral("This function will not be proformed.")),
                               platform::Icon::Exclamation, platform::Buttons::Ok, title);
        return std::nullopt;
    }
    if (!modCodingPlatform::File_Exists(location)) {
        app::dialogs().message(parent,
                               rt::messageText(QStringLiteral("The bookmark that you are trying to open does not exist."),
                                               QStringLiteral("Please check the playlist filename before continuing.")),
                               platform::Icon::Exclamation, platform::Buttons::Ok, title);
        return std::nullopt;
    }
    return location;
}

void Bookmark_Playlist(const QString& Location)
{
    const platform::Answer answer = app::dialogs().message(
        mainWindow(),
        rt::messageText(
            QStringLiteral("You can bookmark this playlist so that you can easily open it again via the Bookmarks menu."),
            QStringLiteral("Would you like to bookmark this playlist?")),
        platform::Icon::Exclamation, platform::Buttons::YesNo, QStringLiteral("Bookmark Playlist"));
    if (answer != platform::Answer::Yes)
        return;

    int slot = 0;
    for (int n = 1; n <= app::program().PlaylistBookmarksCount; ++n) {
        // Only the location decides whether a record is free; its name is not looked at.
        if (app::settings().get(keys::PlaylistBookmarks, keys::BookmarkLocation(n), QString()).isEmpty()) {
            slot = n;
            break;
        }
    }
    if (slot == 0) {
        Report_No_Free_Slot(mainWindow());
        return;
    }

    // The dialog gets the slot number and the file as label texts and runs modally; storing the
    // record is left to it.
    FrmAddPB dialog;
    dialog.lblNum->setText(QString::number(slot));
    dialog.lblLocation->setText(Location);
    FrmAddPB::showModal(dialog);
}

void Report_No_Free_Slot(QWidget* parent)
{
    app::dialogs().message(parent,
                           rt::messageText(QStringLiteral("Sorry, all of the bookmarks are being used."),
                                           QStringLiteral("This function will not be proformed")),
                           platform::Icon::Exclamation, platform::Buttons::Ok, QStringLiteral("Saving Bookmark Error"));
}

bool Reset_All_Playlists()
{
    const platform::Answer answer = app::dialogs().message(
        mainWindow(),
        rt::messageText(QStringLiteral("Resetting all the playlists will erase all saved locations and settings."),
                        QStringLiteral("Are you sure you want to reset all the playlists?")),
        platform::Icon::Exclamation, platform::Buttons::YesNo, QStringLiteral("Playlists Reset Confirmation"));
    if (answer == platform::Answer::Yes) {
        platform::SettingsStore& settings = app::settings();
        // Both keys of each record up to the count are removed, whether or not the record was in
        // use.
        for (int n = 1; n <= app::program().PlaylistBookmarksCount; ++n) {
            settings.remove(keys::PlaylistBookmarks, keys::BookmarkLocation(n));
            settings.remove(keys::PlaylistBookmarks, keys::BookmarkName(n));
        }
    }
    Refresh_Bookmark_Lists();
    return answer == platform::Answer::Yes;
}

void Open_Bookmark_Editor()
{
    FrmModifiyBookmarks manager;
    modCodingPlatform::Show_Form_Modal(manager);
}

void joinRefresh(rt::ListBox& list)
{
    auto& lists = joinedLists();
    // A list joined twice stays in once, so it is refilled once per refresh.
    if (std::find(lists.begin(), lists.end(), &list) == lists.end())
        lists.emplace_back(&list);
}

void leaveRefresh(rt::ListBox& list)
{
    // Removes by address; a list that never joined leaves the vector as it was.
    std::erase_if(joinedLists(), [&](const QPointer<rt::ListBox>& joined) { return joined == &list; });
}

}  // namespace modBookmarks
