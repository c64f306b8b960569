/*
 * Exercises the Vibrasort window's menu commands, key handling and list pairing through
 * VibrasortFixture, which opens the window, writes tagged songs, fills the file list and records
 * every dialog. Each test clicks menu items by object name through w.mnu(...).click() and then
 * reads the lists, the shared state(), the files on disk and the recorded messages. Answers queued
 * in dialogs() (answers, openAnswers, saveAnswers, folderAnswers) are pushed before the click
 * whose dialog takes them; with no file or folder answer queued, the picker acts as cancelled.
 * Lists come in pairs: List2 holds paths and List4 their display texts for the file list, and
 * List3 and List5 do the same for the found list.
 */
#include "moods/VibrasortFixture.h"

#include "app/Services.h"
#include "app/SettingsKeys.h"
#include "platform/DeferredLinePrinter.h"
#include "playlists/modBookmarks.h"
#include "runtime/Conversions.h"
#include "shell/WindowOpeners.h"
#include "support/MediaFixtures.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QTemporaryDir>

namespace {

using namespace vibrasort_testing;
using FrmVibrasortCommands = VibrasortFixture;

// The refusal several commands show when the list they act on has no rows; it is kept whole so the
// tests compare the full text, line breaks included.
const QString EmptyList = QStringLiteral("There are currently no music files available in the list.\r\n\r\n"
                                         "This function will not be proformed.\r\n");

TEST_F(FrmVibrasortCommands, MoodModeShowsTheMoodsAndSavesAndResetsTheirFiles)
{
    FrmVibrasort& w = open();
    const QString a = tagged("a.mp3", "A", "One", Pop);
    const QString b = tagged("b.mp3", "B", "Two", Pop);
    fileList({a, b});
    // Mood mode sets Allow_Mode_Selecting, empties the file list, disables adding and importing,
    // enables saving a mood and puts lstSelectMood in place of the genre selector.
    w.mnu(QStringLiteral("mnuShowMoodTypes")).click();
    EXPECT_TRUE(state().Allow_Mode_Selecting);
    EXPECT_EQ(w.List2->ListCount(), 0);
    EXPECT_FALSE(w.mnu(QStringLiteral("mnuAddFiles")).Enabled());
    EXPECT_FALSE(w.mnu(QStringLiteral("mnuImportCurrentList")).Enabled());
    EXPECT_TRUE(w.mnu(QStringLiteral("mnuSaveSelectedMood")).Enabled());
    EXPECT_TRUE(w.mnu(QStringLiteral("mnuShowMoodTypes")).Checked());
    EXPECT_TRUE(w.lstSelectMood->isVisibleTo(&w));
    EXPECT_FALSE(w.Picture8->isVisibleTo(&w));
    // Picture8 is hidden, so Picture1 takes its x and Picture2 starts at 3000 twips; back in genre
    // mode Picture2 returns to 5760 twips, as the end of the test checks.
    EXPECT_EQ(w.Picture1->x(), w.Picture8->x());
    EXPECT_EQ(w.Picture2->x(), rt::twipsToPixels(3000));

    // No mood chosen yet.
    w.mnu(QStringLiteral("mnuSaveSelectedMood")).click();
    // No mood row is chosen yet, so there is nothing to save to.
    EXPECT_EQ(lastTitle(), "Saving Mood Error");
    // A mood without a file: an empty list and no message.
    dialogs().messages.clear();
    // Row 1 has no list file yet, so choosing it gives an empty list and no message: a missing
    // mood file reads as an empty mood, not an error.
    w.lstSelectMood->setListIndex(1);
    EXPECT_EQ(w.List2->ListCount(), 0);
    EXPECT_TRUE(dialogs().messages.empty());

    // Row 1 is the 'Sad' mood; stepping to row 2 and back to row 1 loads it again, so the file
    // just written is read and shown with its display texts.
    listfile::save(moods::moodListPath("Sad"), {a, b});
    w.lstSelectMood->setListIndex(2);
    w.lstSelectMood->setListIndex(1);
    EXPECT_EQ(w.List2->items(), (QStringList{a, b}));
    EXPECT_EQ(w.List4->items(), (QStringList{"A - One", "B - Two"}));
    // Row 0 (a) is removed and the mood is saved, so the file is rewritten with the rows left, one
    // path per line: just b.
    w.List2->setListIndex(0);
    w.mnu(QStringLiteral("mnuRemoveSelected")).click();
    w.mnu(QStringLiteral("mnuSaveSelectedMood")).click();
    EXPECT_EQ(lines(moods::moodListPath("Sad")), QStringList{b});

    // Reset: No deletes nothing; Yes deletes every mood's file and leaves the list on screen.
    listfile::save(moods::moodListPath("Other"), {a});
    // Answering No keeps every mood file. Answering Yes deletes all of them, 'Other' included
    // although it is not the mood on screen, yet the rows shown stay as they were.
    dialogs().answers.push_back(platform::Answer::No);
    w.mnu(QStringLiteral("mnuResetMoods")).click();
    EXPECT_EQ(lastTitle(), "Moods Reset Confirmation");
    EXPECT_TRUE(QFile::exists(moods::moodListPath("Sad")));
    dialogs().answers.push_back(platform::Answer::Yes);
    w.mnu(QStringLiteral("mnuResetMoods")).click();
    EXPECT_FALSE(QFile::exists(moods::moodListPath("Sad")));
    EXPECT_FALSE(QFile::exists(moods::moodListPath("Other")));
    EXPECT_EQ(w.List2->items(), QStringList{b});

    // A mood that cannot be written is said.
    QDir(dataPath("Lists")).removeRecursively();
    dialogs().messages.clear();
    w.mnu(QStringLiteral("mnuSaveSelectedMood")).click();
    EXPECT_EQ(lastTitle(), "Saving Mood Error");

    // Genre mode clears the flag, shows the genre selector and Picture8 again, empties the file
    // list and enables adding files.
    w.mnu(QStringLiteral("mnuShowGenreTypes")).click();
    EXPECT_FALSE(state().Allow_Mode_Selecting);
    EXPECT_TRUE(w.lstSelectGenre->isVisibleTo(&w));
    EXPECT_TRUE(w.Picture8->isVisibleTo(&w));
    EXPECT_EQ(w.Picture2->x(), rt::twipsToPixels(5760));
    EXPECT_EQ(w.List2->ListCount(), 0);
    EXPECT_TRUE(w.mnu(QStringLiteral("mnuAddFiles")).Enabled());
}

TEST_F(FrmVibrasortCommands, GenreSelectorCommands)
{
    FrmVibrasort& w = open();
    const QString pop = tagged("pop.mp3", "P", "Pop", Pop);
    const QString rock = tagged("rock.mp3", "R", "Rock", Rock);
    // run clicks a menu item by its object name, used exactly as the window defines it.
    auto run = [&](const char* item) { w.mnu(QString::fromLatin1(item)).click(); };

    // The selector opens on row 0, the My Playlist entry, and removing that row is refused.
    run("mnuRemovedSelectedTyoe");
    EXPECT_EQ(lastMessage(), "The item that you have selected in the Search list cannot be removed.\r\n\r\n"
                             "This function will not be proformed.\r\n");
    // Removing the last row selects the one before it and saves the list.
    const int last = w.lstSelectGenre->ListCount() - 1;
    const QString before = w.lstSelectGenre->List(last - 1);
    w.lstSelectGenre->setListIndex(last);
    run("mnuRemovedSelectedTyoe");
    EXPECT_EQ(w.lstSelectGenre->ListCount(), 148);
    EXPECT_EQ(w.lstSelectGenre->ListIndex(), last - 1);
    EXPECT_EQ(lines(moods::genreSearchListPath()), w.lstSelectGenre->items());

    // The defaults come back as all 149 rows with row 0 selected, and the file is rewritten with
    // moods::defaultGenreSearchList() in its own order.
    run("mnuReAddDefaultSearchList");
    EXPECT_EQ(w.lstSelectGenre->ListCount(), 149);
    EXPECT_EQ(w.lstSelectGenre->ListIndex(), 0);
    EXPECT_EQ(lines(moods::genreSearchListPath()), moods::defaultGenreSearchList());

    dialogs().messages.clear();
    // With no files in the list, showing only the available genres is refused.
    run("mnuShowOnlyAvailable");
    EXPECT_EQ(lastMessage(), EmptyList);
    // From rock, pop and rock the selector keeps My Playlist plus one row per genre found: three
    // rows, Pop before Rock although rock comes first in the file list. Row 0 is selected in both
    // the selector and List2.
    fileList({rock, pop, rock});
    run("mnuShowOnlyAvailable");
    EXPECT_EQ(w.lstSelectGenre->items(), (QStringList{moods::MyPlaylist, "Pop", "Rock"}));
    EXPECT_EQ(w.lstSelectGenre->ListIndex(), 0);
    EXPECT_EQ(w.List2->ListIndex(), 0);
    EXPECT_EQ(w.windowTitle(), "Vibrasort - Tonequill");
    // The shortened selector is not saved: the search list file still holds its 149 lines.
    EXPECT_EQ(lines(moods::genreSearchListPath()).size(), 149);
}

TEST_F(FrmVibrasortCommands, SavedPlaylistsAndPlaylistFilesFillTheFileList)
{
    FrmVibrasort& w = open();
    const QString a = tagged("a.mp3", "A", "One", Rock);
    const QString b = tagged("b.mp3", "B", "Two", Pop);
    const QString c = tagged("c.mp3", "C", "Three", Rock);
    // saved.plf holds a and b. Bookmark 1 has an empty location, bookmark 2 points at saved.plf
    // and bookmark 3 at a file that is never written.
    const QString saved = tempPath("saved.plf");
    listfile::save(saved, {a, b});
    settings().set(keys::PlaylistBookmarks, keys::BookmarkName(1), "First");
    settings().set(keys::PlaylistBookmarks, keys::BookmarkLocation(1), "");
    settings().set(keys::PlaylistBookmarks, keys::BookmarkName(2), "Second");
    settings().set(keys::PlaylistBookmarks, keys::BookmarkLocation(2), saved);
    settings().set(keys::PlaylistBookmarks, keys::BookmarkName(3), "Third");
    settings().set(keys::PlaylistBookmarks, keys::BookmarkLocation(3), tempPath("gone.plf"));
    // Refresh_Bookmark_Lists fills lstPlaylists from the three bookmarks, so row 0 is 'First', row
    // 1 'Second' and row 2 'Third'.
    modBookmarks::Refresh_Bookmark_Lists();
    ASSERT_EQ(w.lstPlaylists->ListCount(), 3);

    // The empty location and the missing file each give their own message, and the file list stays
    // empty.
    w.lstPlaylists->setListIndex(0);
    EXPECT_TRUE(lastMessage().startsWith("There is currently no information stored in this playlist."));
    w.lstPlaylists->setListIndex(2);
    EXPECT_TRUE(lastMessage().startsWith("The bookmark that you are trying to open does not exist."));
    EXPECT_EQ(w.List2->ListCount(), 0);

    // A Rock search and a quick-find text are set up first; loading the good bookmark replaces the
    // file list with its two songs, selects row 0 in both lists, switches back to the file list
    // and clears Text1.
    fileList({c});
    chooseGenre("Rock");
    w.Text1->setText("nothing");
    w.lstPlaylists->setListIndex(1);
    EXPECT_EQ(w.List2->items(), (QStringList{a, b}));
    EXPECT_EQ(w.List4->items(), (QStringList{"A - One", "B - Two"}));
    EXPECT_EQ(w.List2->ListIndex(), 0);
    EXPECT_EQ(w.List4->ListIndex(), 0);
    EXPECT_TRUE(w.List4->isVisibleTo(&w));
    EXPECT_EQ(w.Text1->text(), "");

    // Add Playlist appends; Open Playlist replaces; a cancelled dialog changes nothing.
    dialogs().openAnswers.push_back({saved});
    w.mnu(QStringLiteral("mnuAddPlaylist")).click();
    EXPECT_EQ(w.List2->items(), (QStringList{a, b, a, b}));
    EXPECT_EQ(w.List4->ListCount(), 4);
    w.mnu(QStringLiteral("mnuOpenPlaylist")).click();
    EXPECT_EQ(w.List2->ListCount(), 4);
    dialogs().openAnswers.push_back({saved});
    w.mnu(QStringLiteral("mnuOpenPlaylist")).click();
    EXPECT_EQ(w.List2->items(), (QStringList{a, b}));
    EXPECT_EQ(dialogs().fileDialogs.back().title, "Open Playlist...");
}

TEST_F(FrmVibrasortCommands, AddFilesDirectoryDropsAndImport)
{
    FrmVibrasort& w = open();
    const QString rock = tagged("rock.mp3", "R", "Rock", Rock);
    const QString loud = tagged("Loud.MP3", "L", "Loud", Rock);
    // quiet.mp3 has empty artist and title, shown as " - "; tone.wav is written as a WAV file.
    const QString quiet = tagged("quiet.mp3", "", "", Rock);
    const QString wav = tempPath("music/tone.wav");
    ASSERT_TRUE(testing_support::writeWavFile(wav, 0.1));

    // Add Files adds the chosen songs one by one in the plain form, to the found list while it shows.
    fileList({rock});
    chooseGenre("Rock");
    dialogs().openAnswers.push_back({loud, wav, quiet});
    w.mnu(QStringLiteral("mnuAddFiles")).click();
    EXPECT_EQ(w.List3->items(), (QStringList{rock, loud, quiet}));
    EXPECT_EQ(w.List5->items(), (QStringList{"R - Rock", "L - Loud", " - "}));
    EXPECT_EQ(w.List3->ListIndex(), 2);
    EXPECT_EQ(w.List2->items(), QStringList{rock});
    // The folder of the chosen files becomes the default dialog path kept in settings.
    EXPECT_EQ(settings().get(keys::Settings, keys::DefaultDialogPath, {}), tempPath("music"));

    // Add Directory with the found list shown: the file list takes the songs and the search runs again.
    const QString folder = tempPath("folder");
    QDir().mkpath(folder);
    for (const char* name : {"a.mp1", "b.mp2", "c.mp3"}) {
        Id3v1Fields tag;
        tag.artist = "F";
        tag.title = QString::fromLatin1(name);
        tag.genre = Rock;
        ASSERT_TRUE(testing_support::writeMpegFrames(folder + "/" + QString::fromLatin1(name), 1, tag));
    }
    dialogs().folderAnswers.push_back(folder);
    w.mnu(QStringLiteral("mnuAddDirectoryofMusic")).click();
    // The folder's songs join the file list after rock in the order c, b, a. Because the search
    // runs again over the grown list, all four Rock songs fill the found list as well.
    EXPECT_EQ(w.List2->items(), (QStringList{rock, folder + "/c.mp3", folder + "/b.mp2", folder + "/a.mp1"}));
    EXPECT_EQ(w.List4->ListCount(), 4);
    EXPECT_EQ(w.List3->items(), w.List2->items());
    EXPECT_EQ(w.List5->ListCount(), 4);
    // A cancelled picker adds nothing.
    w.mnu(QStringLiteral("mnuAddDirectoryofMusic")).click();
    EXPECT_EQ(w.List2->ListCount(), 4);

    // Drops: only existing song files, always into the file list.
    w.lstSelectGenre->setListIndex(0);
    emit w.List4->filesDropped({wav, folder, loud});
    EXPECT_EQ(w.List2->ListCount(), 5);
    EXPECT_EQ(w.List2->List(4), loud);
    EXPECT_EQ(w.List4->ListCount(), 5);

    // Import: an empty playing playlist is refused after the file list is shown.
    chooseGenre("Rock");
    w.mnu(QStringLiteral("mnuImportCurrentList")).click();
    EXPECT_EQ(lastMessage(), EmptyList);
    EXPECT_TRUE(w.List4->isVisibleTo(&w));
    EXPECT_EQ(w.List3->ListCount(), 0);
    EXPECT_EQ(w.List2->ListCount(), 5);
    // The playlist window now holds two songs and main's CurrentSongIndex is 1. Importing replaces
    // the file list with both paths, shows the WAV row by its path plus " - No ID3 Tag" instead of
    // the playlist's own text, and leaves lstFilenames on row 1.
    playlist->lstFilenames->setItems({wav, rock});
    playlist->lstID3SongNames->setItems({"tone.wav", "R - Rock"});
    main->CurrentSongIndex = 1;
    w.mnu(QStringLiteral("mnuImportCurrentList")).click();
    EXPECT_EQ(w.List2->items(), (QStringList{wav, rock}));
    EXPECT_EQ(w.List4->items(), (QStringList{wav + " - No ID3 Tag", "R - Rock"}));
    EXPECT_EQ(playlist->lstFilenames->ListIndex(), 1);
}

TEST_F(FrmVibrasortCommands, EditingTheVisiblePair)
{
    FrmVibrasort& w = open();
    const QString a = tagged("a.mp3", "A", "One", Rock);
    const QString b = tagged("b.mp3", "B", "Two", Rock);
    const QString c = tagged("c.mp3", "C", "Three", Pop);
    auto run = [&](const char* item) { w.mnu(QString::fromLatin1(item)).click(); };

    // With no rows, moving and removing are each refused under their own title.
    run("mnuMoveSelectedDownOne");
    EXPECT_EQ(lastTitle(), "Playlist Modification Error");
    run("mnuRemoveSelected");
    EXPECT_EQ(lastTitle(), "Playlist Item Removal Error");

    // CurrentSongIndex 1 starts on b. a moves from row 0 to row 1, so the index stays 1 although
    // that row now holds a. Then a, which is at the index, moves up to row 0 and the index goes to
    // 0 with it.
    state().CurrentSongIndex = 1;
    fileList({a, b, c});
    // The index follows the row that moves, not its neighbour.
    w.List2->setListIndex(0);
    run("mnuMoveSelectedDownOne");
    EXPECT_EQ(w.List2->items(), (QStringList{b, a, c}));
    EXPECT_EQ(w.List4->items(), (QStringList{"B - Two", "A - One", "C - Three"}));
    EXPECT_EQ(w.List2->ListIndex(), 1);
    EXPECT_EQ(w.List4->ListIndex(), 1);
    EXPECT_EQ(state().CurrentSongIndex, 1);
    run("mnuMoveSelectedUpOne");
    EXPECT_EQ(w.List2->items(), (QStringList{a, b, c}));
    EXPECT_EQ(state().CurrentSongIndex, 0);
    // Removing a row before the index moves it up.
    state().CurrentSongIndex = 2;
    w.List2->setListIndex(1);
    run("mnuRemoveSelected");
    EXPECT_EQ(w.List2->items(), (QStringList{a, c}));
    EXPECT_EQ(w.List4->ListIndex(), 1);
    EXPECT_EQ(state().CurrentSongIndex, 1);

    // Duplicates go; the found list stays on screen.
    fileList({a, b, a, c, b});
    chooseGenre("Rock");
    run("mnuRemoveAllDuplicateFilenames");
    EXPECT_EQ(w.List2->items(), (QStringList{a, b, c}));
    EXPECT_EQ(w.List4->ListCount(), 3);
    EXPECT_TRUE(w.List5->isVisibleTo(&w));
    // Clear on the found list empties it alone.
    run("mnuClearThePlaylist");
    EXPECT_EQ(w.List3->ListCount(), 0);
    EXPECT_EQ(w.List2->ListCount(), 3);
    // Dead rows go and the file list is shown.
    QFile::remove(b);
    w.List2->setItems({b, a, b, c});
    run("mnuRemoveAllDeadFilenames");
    EXPECT_EQ(w.List2->items(), (QStringList{a, c}));
    EXPECT_EQ(w.List4->items(), (QStringList{"A - One", "C - Three"}));
    EXPECT_TRUE(w.List4->isVisibleTo(&w));
}

TEST_F(FrmVibrasortCommands, KeysRunOnlyWhileNoSelectorOrSearchBoxHasTheFocus)
{
    FrmVibrasort& w = open();
    const QString a = tagged("a.mp3", "A", "One", Rock);
    const QString b = tagged("b.mp3", "B", "Two", Rock);
    fileList({a, b});
    // Each case gives a key, a shift mask, the rows expected after the key and whether
    // Form_KeyDown consumed the key by setting it to 0.
    struct Case {
        int key;
        int shift;
        int rowsLeft;
        bool taken;
    };
    // The cases share one list, so the counts carry over: Alt+Ctrl+Up leaves two rows,
    // Shift+Delete takes it to one and Ctrl+Delete to none. None of the three sets the key to 0.
    const Case cases[] = {
        {rt::key::Up, rt::ShiftMaskAlt | rt::ShiftMaskCtrl, 2, false},
        {rt::key::Delete, rt::ShiftMaskShift, 1, false},
        {rt::key::Delete, rt::ShiftMaskCtrl, 0, false},
    };
    for (const Case& c : cases) {
        w.List2->setListIndex(0);
        // Form_KeyDown takes key and shift by reference, so copies keep the case table unchanged.
        int key = c.key;
        int shift = c.shift;
        w.Form_KeyDown(key, shift);
        EXPECT_EQ(w.List2->ListCount(), c.rowsLeft);
        EXPECT_EQ(key == 0, c.taken);
    }
    // With the list refilled and row 1 selected, plain Alt+Up moves b above a and consumes the
    // key.
    fileList({a, b});
    w.List2->setListIndex(1);
    int key = rt::key::Up;
    int shift = rt::ShiftMaskAlt;
    w.Form_KeyDown(key, shift);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(w.List2->items(), (QStringList{b, a}));

    // The search box takes the focus: no key runs; it loses it: keys run again.
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(w.Text2, &in);
    EXPECT_FALSE(w.AllowShortcuts);
    EXPECT_EQ(w.Text2->palette().color(QPalette::Base), QColor(255, 224, 192));
    key = rt::key::Delete;
    shift = 0;
    w.Form_KeyDown(key, shift);
    EXPECT_EQ(w.List2->ListCount(), 2);
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(w.Text2, &out);
    EXPECT_TRUE(w.AllowShortcuts);
    EXPECT_EQ(w.Text2->palette().color(QPalette::Base), QColor(Qt::white));
}

TEST_F(FrmVibrasortCommands, SaveAsWritesThePathsAndPrintNamesTheSearch)
{
    FrmVibrasort& w = open();
    const QString a = tagged("a.mp3", "A", "One", Rock);
    const QString b = tagged("b.mp3", "B", "Two", Rock);
    fileList({a, b});
    // Cancelled: nothing written, nothing asked.
    w.mnu(QStringLiteral("mnuSavePlaylistAs")).click();
    EXPECT_TRUE(dialogs().messages.empty());
    // Written whole in tag view, then the saved-playlist offer.
    const QString target = tempPath("out.plf");
    // The No is for the bookmark question that follows a successful save.
    dialogs().saveAnswers.push_back(target);
    dialogs().answers.push_back(platform::Answer::No);
    w.mnu(QStringLiteral("mnuSavePlaylistAs")).click();
    EXPECT_EQ(lines(target), (QStringList{a, b}));
    EXPECT_EQ(lastTitle(), "Bookmark Playlist");
    // A failed write is said and no offer follows.
    dialogs().messages.clear();
    // The parent folder does not exist, so there is exactly one message: an error, not the
    // bookmark question.
    dialogs().saveAnswers.push_back(tempPath("no/such/folder/out.plf"));
    w.mnu(QStringLiteral("mnuSavePlaylistAs")).click();
    ASSERT_EQ(dialogs().messages.size(), 1u);
    EXPECT_NE(lastTitle(), "Bookmark Playlist");

    // The artist tool looks at the found list alone.
    QString toolOpener;
    // The opener for FrmExtendedArtistInfo is replaced by a lambda that records which window
    // asked, and it is reset to an empty function after use.
    window_openers::setDialog(QStringLiteral("FrmExtendedArtistInfo"),
                              [&](const QString& theWindowToCheck) { toolOpener = theWindowToCheck; });
    dialogs().messages.clear();
    // The file list has rows, but the found list is empty, so the tool refuses with EmptyList and
    // the opener is never called.
    w.mnu(QStringLiteral("mnuShowExtendedArtistInformation")).click();
    EXPECT_EQ(lastMessage(), EmptyList);
    EXPECT_TRUE(toolOpener.isEmpty());

    chooseGenre("Rock");
    w.mnu(QStringLiteral("mnuShowExtendedArtistInformation")).click();
    EXPECT_EQ(toolOpener, "FrmVibrasort");
    window_openers::setDialog(QStringLiteral("FrmExtendedArtistInfo"), {});
    // Printing the Rock search gives a heading with the genre, a blank line and the numbered
    // display texts after a tab, at 10 points.
    w.mnu(QStringLiteral("mnuPrintPlaylist")).click();
    EXPECT_EQ(printer().lines, (QStringList{"Vibrasort Playlist For 'Rock':", "", "1.\tA - One", "2.\tB - Two"}));
    EXPECT_EQ(printer().pointSize, 10);

    // Without the printing module the first print says so over this window, and nothing else.
    QTemporaryDir empty;
    // The printer is replaced by a DeferredLinePrinter that looks for its module only in an empty
    // temporary folder, so loading fails; events are processed so that the deferred message
    // appears, exactly once and parented to this window.
    app::services().printer = std::make_unique<platform::DeferredLinePrinter>(
        [&] { return platform::DeferredLinePrinter::moduleLinePrinter({empty.path()}); });
    dialogs().messages.clear();
    w.mnu(QStringLiteral("mnuPrintPlaylist")).click();
    testing_support::processEventsFor(100);
    ASSERT_EQ(dialogs().messages.size(), 1u);
    EXPECT_TRUE(dialogs().messages[0].text.startsWith("The printing module (libtonequill_print.so) could not be loaded."));
    EXPECT_EQ(dialogs().messages[0].parent, &w);
}

TEST_F(FrmVibrasortCommands, PairsFollowEachOtherOnlyAfterTheFirstRebuild)
{
    FrmVibrasort& w = open();
    // With SetIndexForList false, choosing in List4 neither moves List2 nor fills Label3.
    // ScanPlaylist rebuilds the cleared List4 and sets the flag; from then on List2 follows List4
    // and the labels show the song's artist and genre.
    state().SetIndexForList = false;
    const QString a = tagged("a.mp3", "A", "One", Rock);
    const QString b = tagged("b.mp3", "B", "Two", Pop);
    w.List2->setItems({a, b});
    w.List4->setItems({"x", "y"});
    w.List4->setListIndex(1);
    EXPECT_EQ(w.List2->ListIndex(), -1);
    EXPECT_EQ(w.Label3->text(), "");
    w.List4->Clear();
    w.ScanPlaylist();
    EXPECT_TRUE(state().SetIndexForList);
    w.List4->setListIndex(1);
    EXPECT_EQ(w.List2->ListIndex(), 1);
    EXPECT_EQ(w.Label3->text(), "B");
    EXPECT_EQ(w.lblGenderofMusic->text(), "Pop");

    // Quick find: a whole display text, case ignored.
    w.Text2->setText("a - one");
    EXPECT_EQ(w.List4->ListIndex(), 0);
    EXPECT_EQ(w.List2->ListIndex(), 0);
    // "roc" matches no genre whole, so the selector stays on row 0. "rock" selects Rock and runs
    // its search, so the found list holds a.
    w.Text1->setText("roc");
    EXPECT_EQ(w.lstSelectGenre->ListIndex(), 0);
    w.Text1->setText("rock");
    EXPECT_EQ(w.lstSelectGenre->List(w.lstSelectGenre->ListIndex()), "Rock");
    EXPECT_EQ(w.List3->items(), QStringList{a});

    // Open on start-up is saved at once.
    w.mnu(QStringLiteral("mnuOpenVibrasortOnStartup")).click();
    EXPECT_EQ(settings().get(keys::Settings, keys::OpenVibrasortSection, {}), "1");
    w.mnu(QStringLiteral("mnuOpenVibrasortOnStartup")).click();
    EXPECT_EQ(settings().get(keys::Settings, keys::OpenVibrasortSection, {}), "0");
}

}  // namespace
