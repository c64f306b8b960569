// The mood window's panes: the commands bound to menus and lists, selection and scrolling kept
// in step within a pair, the pop-up menus, quick find, the view switch and the status line.

#include "moods/FrmVibrasort.h"

#include "shell/HelpCommands.h"

#include "app/ProgramValues.h"
#include "app/WindowRegistry.h"
#include "common/modCodingPlatform.h"
#include "common/modMP3Details.h"
#include "moods/GenreSearchList.h"
#include "moods/MoodListFile.h"
#include "moods/VibrasortBusy.h"
#include "runtime/Conversions.h"
#include "runtime/ListBox.h"
#include "shell/FrmMainWindow.h"
#include "shell/HelpCommands.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace {

FrmMainWindow* mainWindow()
{
    return app::windows().get<FrmMainWindow>(QStringLiteral("FrmMainWindow"));
}

// A label shows "&&" as one "&"; a genre name is shown as it is spelled.
QString shownText(const QString& caption)
{
    QString shown = caption;
    return shown.replace(QStringLiteral("&&"), QStringLiteral("&"));
}

}  // namespace

// Connects every menu item, list and timer of the window to its handler. Most handlers run through
// guarded; the list Scroll handler, the menu-key filter and Timer3Tick are connected directly.
void FrmVibrasort::bindCommands()
{
    using Handler = void (FrmVibrasort::*)();
    const std::pair<const char*, Handler> commands[] = {
        {"mnuAddFiles", &FrmVibrasort::mnuAddFilesClick},
        {"mnuAddPlaylist", &FrmVibrasort::mnuAddPlaylistClick},
        {"mnuAddDirectoryofMusic", &FrmVibrasort::mnuAddDirectoryofMusicClick},
        {"mnuOpenPlaylist", &FrmVibrasort::mnuOpenPlaylistClick},
        {"mnuSavePlaylistAs", &FrmVibrasort::mnuSavePlaylistAsClick},
        {"mnuPrintPlaylist", &FrmVibrasort::mnuPrintPlaylistClick},
        {"mnuAddSearchType", &FrmVibrasort::mnuAddSearchTypeClick},
        {"mnuReAddDefaultSearchList", &FrmVibrasort::mnuReAddDefaultSearchListClick},
        {"mnuRemovedSelectedTyoe", &FrmVibrasort::mnuRemovedSelectedTyoeClick},
        {"mnuShowOnlyAvailable", &FrmVibrasort::mnuShowOnlyAvailableClick},
        {"mnuResetMoods", &FrmVibrasort::mnuResetMoodsClick},
        {"mnuSaveSelectedMood", &FrmVibrasort::mnuSaveSelectedMoodClick},
        {"mnuShowGenreTypes", &FrmVibrasort::mnuShowGenreTypesClick},
        {"mnuShowMoodTypes", &FrmVibrasort::mnuShowMoodTypesClick},
        {"mnuShowNormalPlaylist", &FrmVibrasort::mnuShowNormalPlaylistClick},
        {"mnuImportCurrentList", &FrmVibrasort::mnuImportCurrentListClick},
        {"mnuImportToGullwhirl", &FrmVibrasort::mnuImportToGullwhirlClick},
        {"mnuPhysicallyDeleteSelectedFile", &FrmVibrasort::mnuPhysicallyDeleteSelectedFileClick},
        {"mnuMoveSelectedUpOne", &FrmVibrasort::mnuMoveSelectedUpOneClick},
        {"mnuMoveSelectedDownOne", &FrmVibrasort::mnuMoveSelectedDownOneClick},
        {"mnuRemoveAllDeadFilenames", &FrmVibrasort::mnuRemoveAllDeadFilenamesClick},
        {"mnuRemoveAllDuplicateFilenames", &FrmVibrasort::mnuRemoveAllDuplicateFilenamesClick},
        {"mnuShowExtendedArtistInformation", &FrmVibrasort::mnuShowExtendedArtistInformationClick},
        {"mnuOpenVibrasortOnStartup", &FrmVibrasort::mnuOpenVibrasortOnStartupClick},
        {"mnuRemoveSelected", &FrmVibrasort::mnuRemoveSelectedClick},
        {"mnuClearThePlaylist", &FrmVibrasort::mnuClearThePlaylistClick},
        {"mnuEditID3Info", &FrmVibrasort::mnuEditID3InfoClick},
    };
    for (const auto& [name, handler] : commands)
        mnu(QString::fromLatin1(name)).onClick([this, handler = handler] { guarded([&] { (this->*handler)(); }); });
    mnu(QStringLiteral("mnuClose")).onClick([this] { guarded([this] { close(); }); });
    for (const moods::Mood& mood : moods::Moods) {
        // Each mood item carries its mood's name by value, so a click adds the selected file to
        // that mood.
        mnu(QString::fromLatin1(mood.moodWindowItem)).onClick([this, name = QString::fromLatin1(mood.name)] {
            guarded([&] { Add_To_Mood(name); });
        });
    }
    help_commands::Bind(menus(), *this, QStringLiteral("mnuAboutWindows"),
                        [this](const std::function<void()>& command) { guarded(command); });

    // The four song lists share one set of handlers, and each handler works out which list of its
    // pair it came from.
    for (rt::ListBox* songs : {List2, List3, List4, List5}) {
        connect(songs, &rt::ListBox::Click, this, [this, songs] { guarded([&] { songListClick(*songs); }); });
        connect(songs, &rt::ListBox::Scroll, this, [this, songs] { songListScroll(*songs); });
        connect(songs, &rt::ListBox::contextMenuRequested, this,
                [this, songs](const QPoint& at) { guarded([&] { songListMenu(*songs, at); }); });
    }
    // Only the file-list panes accept dropped files; the search result panes do not.
    for (rt::ListBox* dropTarget : {List2, List4}) {
        connect(dropTarget, &rt::ListBox::filesDropped, this,
                [this](const QStringList& paths) { guarded([&] { songFilesDropped(paths); }); });
    }
    connect(lstPlaylists, &rt::ListBox::Click, this, [this] { guarded([this] { lstPlaylistsClick(); }); });
    connect(lstPlaylists, &rt::ListBox::contextMenuRequested, this, [this](const QPoint& at) {
        guarded([&] {
            // Right-clicking the playlists list shows the main window's Bookmarks menu at that
            // point; if no main window is registered, nothing opens.
            if (FrmMainWindow* main = mainWindow())
                main->menus().popup(QStringLiteral("mnuBookmarks"), QStringLiteral("mnuAddPlaylistBookmark"), {}, &at);
        });
    });
    connect(lstSelectGenre, &rt::ListBox::Click, this, [this] { guarded([this] { lstSelectGenreClick(); }); });
    connect(lstSelectMood, &rt::ListBox::Click, this, [this] { guarded([this] { lstSelectMoodClick(); }); });
    for (rt::ListBox* selector : {lstSelectGenre, lstSelectMood}) {
        // Only the right button opens the Settings menu here; the menu key does nothing.
        connect(selector, &rt::ListBox::MouseDown, this, [this](int button, int, double, double) {
            if (button == rt::ButtonRight)
                guarded([this] { menus_->popup(QStringLiteral("mnuSettings")); });
        });
        connect(selector, &rt::ListBox::KeyDown, this, [](int keyCode, int, bool* handled) {
            if (keyCode == rt::key::Apps)
                *handled = true;
        });
    }
    connect(Text1, &QLineEdit::textChanged, this, [this] { guarded([this] { Text1Change(); }); });
    connect(Text2, &QLineEdit::textChanged, this, [this] { guarded([this] { Text2Change(); }); });
    connect(Timer3, &QTimer::timeout, this, &FrmVibrasort::Timer3Tick);
}

// List2 and List3 hold paths and refresh the tag labels; List4 and List5 hold display texts and do
// not. The clicked row is copied to the other list of the pair unless SetIndexForList is false, as
// it is while ScanPlaylist moves List2's selection, or the list is empty.
void FrmVibrasort::songListClick(rt::ListBox& list)
{
    rt::ListBox* partner = nullptr;
    if (&list == List2) {
        DisplayMP3Information_List2();
        partner = List4;
    } else if (&list == List3) {
        DisplayMP3Information_List3();
        partner = List5;
    } else if (&list == List4) {
        partner = List2;
    } else if (&list == List5) {
        partner = List3;
    }
    if (partner && state().SetIndexForList && list.ListCount() > 0)
        partner->setListIndex(list.ListIndex());
}

void FrmVibrasort::songListScroll(rt::ListBox& list)
{
    // Any list that is not List2, List4 or List3 is treated as List5, so its partner is List3.
    rt::ListBox* partner = &list == List2 ? List4 : &list == List4 ? List2 : &list == List3 ? List5 : List3;
    // Setting only on a difference keeps the two lists from setting each other again and again,
    // should a change of top row report a scroll.
    if (partner->TopIndex() != list.TopIndex())
        partner->setTopIndex(list.TopIndex());
}

void FrmVibrasort::songListMenu(rt::ListBox& list, const QPoint& globalPos)
{
    // No pop-up opens over an empty list or one with no row selected, so the menu only appears
    // when there is a row to act on.
    if (list.ListCount() == 0 || list.ListIndex() < 0)
        return;
    menus_->popup(QStringLiteral("mnuMenu"), {}, {}, &globalPos);
}

namespace {

// Quick find: the first row equal to the whole text, case ignored, becomes the fourth visible row.
void findRow(rt::ListBox& list, const QString& text)
{
    const int row = modCodingPlatform::Find_List_Item(list, text);
    if (row < 0)
        return;
    list.setListIndex(row);
    modMP3Details::Scroll_List_To_Selection(list);
}

}  // namespace

void FrmVibrasort::Text1Change()
{
    // The genre selector is searched when it is showing, otherwise the mood selector; with neither
    // showing, the text is ignored.
    if (lstSelectGenre->isVisibleTo(this))
        findRow(*lstSelectGenre, Text1->text());
    else if (lstSelectMood->isVisibleTo(this))
        findRow(*lstSelectMood, Text1->text());
}

void FrmVibrasort::Text2Change()
{
    // Only the first visible list in the order List2, List4, List3, List5 is searched.
    for (rt::ListBox* songs : {List2, List4, List3, List5}) {
        if (songs->isVisibleTo(this)) {
            findRow(*songs, Text2->text());
            return;
        }
    }
}

void FrmVibrasort::mnuShowNormalPlaylistClick()
{
    rt::MenuItem& item = mnu(QStringLiteral("mnuShowNormalPlaylist"));
    // The check mark means the tag view: checked shows List4 or List5 (display texts), unchecked
    // shows List2 or List3 (paths). Only the visible pair is switched here; the other pair follows
    // tagView when it is next shown.
    if (item.Checked()) {
        item.setChecked(false);
        if (List4->isVisibleTo(this)) {
            List4->hide();
            List2->show();
        } else if (List5->isVisibleTo(this)) {
            List3->show();
            List5->hide();
        }
    } else {
        item.setChecked(true);
        if (List2->isVisibleTo(this)) {
            List4->show();
            List2->hide();
        } else if (List3->isVisibleTo(this)) {
            List3->hide();
            List5->show();
        }
    }
}

void FrmVibrasort::Timer3Tick()
{
    // Counts the file list when ':::... My Playlist' is chosen, spelled exactly, and otherwise the
    // search results in List3; a count of 0 reads 'None'.
    const QString genre = lstSelectGenre->List(lstSelectGenre->ListIndex());
    const bool fileList = genre == moods::MyPlaylist;
    const int n = fileList ? List2->ListCount() : List3->ListCount();
    const QString count = n == 0 ? QStringLiteral("None") : QString::number(n);
    QString caption;
    QString shown;
    if (fileList) {
        caption = QStringLiteral("Songs In The Current Playlist:  ") + count;
        shown = caption;
    } else if (genre == QLatin1String("Rock & Roll")) {
        caption = QStringLiteral("All Songs Found For 'Rock && Roll':  ") + count;
        shown = shownText(caption);
    } else {
        // Any other name is shown as it is spelled, ampersands included.
        caption = QStringLiteral("All Songs Found For '") + genre + QStringLiteral("':  ") + count;
        shown = caption;
    }
    // statusCaption_ keeps the caption before the ampersands are folded.
    statusCaption_ = caption;
    // The label keeps the width of its box.
    if (Label11->text() != shown)
        Label11->setText(shown);
}

FrmVibrasort::Pair FrmVibrasort::visiblePair() const
{
    // The file pair wins when both pairs report visible; with neither, an empty Pair is returned,
    // which Add_To_Mood treats as nothing to act on.
    if (List2->isVisibleTo(this) || List4->isVisibleTo(this))
        return {List2, List4};
    if (List3->isVisibleTo(this) || List5->isVisibleTo(this))
        return {List3, List5};
    return {};
}

bool FrmVibrasort::tagView() const
{
    // Read from the check mark of mnuShowNormalPlaylist each time, so the toggle in
    // mnuShowNormalPlaylistClick is what changes it.
    return menus_->item(QStringLiteral("mnuShowNormalPlaylist"))->Checked();
}
