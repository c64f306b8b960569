// The library window over the main and playlist windows: index choices, the song list and its
// searches, the commands' refusals, the cleaning commands, the export and the frame.

#include "library/FrmMediaLibrary.h"

#include "common/ListFile.h"
#include "common/TagCache.h"
#include "playback/PlaybackFixture.h"
#include "runtime/Conversions.h"
#include "runtime/ListBox.h"
#include "runtime/Twips.h"
#include "shell/FrmOther.h"
#include "shell/WindowOpeners.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

using namespace testing_support;

namespace {

// Each test gets a fresh library window on top of the playback environment, plus a second shell
// window whose own library menu item is checked alongside the main window's.
class MediaLibrary : public PlaybackEnv {
protected:
    void SetUp() override
    {
        // The base set-up runs first so the main and playlist windows exist before the other two
        // windows are built.
        PlaybackEnv::SetUp();
        other = std::make_unique<FrmOther>();
        // The fixture does not own this pointer: a test may close the window and open a new one,
        // so teardown deletes whatever window is registered under the library's name.
        lib = new FrmMediaLibrary();
    }
    void TearDown() override
    {
        // Clears the static ID3 editor hook so that a lambda capturing a test's local variable is
        // never left installed for the next test.
        FrmMediaLibrary::setId3Editor({});
        // Deletes through the registry, not through lib, because a test that closes and reopens
        // the window leaves a different instance registered.
        delete app::windows().window(QStringLiteral("FrmMediaLibrary"));
        other.reset();
        PlaybackEnv::TearDown();
    }

    // Songs a, b, c, d: two artists (one spelled in two cases), two albums, and a missing file.
    QStringList fourSongs()
    {
        // The last path is never written, so it has no tag; song c has no album and its artist is
        // an upper-case spelling of a's.
        const QStringList songs{
            song(QStringLiteral("a.mp3"), QStringLiteral("Alpha"), QStringLiteral("Queen"), QStringLiteral("Opera"),
                 QStringLiteral("1975")),
            song(QStringLiteral("b.mp3"), QStringLiteral("Beta"), QStringLiteral("Abba"), QStringLiteral("Gold"),
                 QStringLiteral("1992")),
            song(QStringLiteral("c.mp3"), QStringLiteral("Gamma"), QStringLiteral("QUEEN"), QString(),
                 QStringLiteral("1975")),
            tempPath(QStringLiteral("songs/missing.mp3")),
        };
        // SortMusic must follow setItems, so that the artist, album and year indexes are built
        // from the new rows.
        lib->lstMusicList->setItems(songs);
        lib->SortMusic();
        return songs;
    }

    // Selects the index row with exactly this text; an absent text gives index -1, the assertion
    // fails and prints the text. ASSERT only leaves this helper, so the calling test goes on.
    void choose(rt::ListBox* index, const QString& text)
    {
        ASSERT_TRUE(index->setListIndex(index->items().indexOf(text))) << text.toStdString();
    }

    // Returns a row's artist, title and album column texts, in that order.
    QStringList columns(int row)
    {
        return {lib->lstSongArtist->List(row), lib->lstSongTitle->List(row), lib->lstSongAlbum->List(row)};
    }

    std::unique_ptr<FrmOther> other;
    FrmMediaLibrary* lib = nullptr;
};

TEST_F(MediaLibrary, OpensEmptyInTheTagViewAtItsStoredOrDefaultPlace)
{
    EXPECT_EQ(lib->windowTitle(), QStringLiteral("Media Library - Tonequill"));
    EXPECT_EQ(lib->lstSelectArtist->items(), QStringList{QStringLiteral("((All Music))")});
    EXPECT_EQ(lib->lstSelectAlbum->items(), QStringList{QStringLiteral("((All Music))")});
    EXPECT_EQ(lib->lstSelectYear->items(), QStringList{QStringLiteral("((None))")});
    EXPECT_TRUE(lib->mnu(QStringLiteral("mnuShowNormalPlaylist")).Checked());
    EXPECT_TRUE(lib->List3->isHidden());
    EXPECT_FALSE(lib->mnu(QStringLiteral("mnuOpenOnStartUp")).Checked());
    // The default width (10000 twips) is below the smallest the album column allows: the window
    // has the width it shows with as soon as it is placed.
    EXPECT_EQ(lib->width(), rt::twipsToPixels(FrmMediaLibrary::MinimumClientWidth));
    EXPECT_EQ(lib->pos(), QPoint(40, 40));
    // The empty-library status line has its own spacing for the zeros, unlike the counted form
    // checked in the next test.
    EXPECT_EQ(lib->lblStatusMessage->text(), QStringLiteral("Artists:  0   |   Albums: 0   |   Songs Found Via Search:   0"));
    EXPECT_EQ(lib->mnu(QStringLiteral("mnuClose")).Caption(), QStringLiteral("&Close\tAlt+F4"));

    // The option is stored as "1" as soon as it is clicked, before the window closes.
    lib->mnu(QStringLiteral("mnuOpenOnStartUp")).click();
    EXPECT_EQ(settings().get(QStringLiteral("Settings"), QStringLiteral("OpenMediaLibrarySection"), {}), QStringLiteral("1"));
    // Marks the tool window open in the main window, so the close below can be seen clearing both
    // menu checks.
    main->Set_Tool_Window_Open(QStringLiteral("mnuOpenMediaLibrary"), true);
    // 700 pixels are stored as 10500 twips, 15 twips per pixel here; closing and flushing deferred
    // deletes runs the window's close handling and destruction before the settings are read.
    lib->resize(700, 500);
    lib->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(settings().get(QStringLiteral("WindowSettings"), QStringLiteral("MediaLibraryWindow_Width"), {}),
              QStringLiteral("10500"));
    EXPECT_FALSE(main->mnu(QStringLiteral("mnuOpenMediaLibrary")).Checked());
    EXPECT_FALSE(other->mnu(QStringLiteral("mnuOpenMediaLibrary")).Checked());

    // The main window's toggle opens it again, with the stored place and option.
    main->mnu(QStringLiteral("mnuOpenMediaLibrary")).click();
    // The toggle builds a new window, so lib is looked up again; the stored 10500 twips come back
    // as 700 pixels.
    lib = app::windows().get<FrmMediaLibrary>(QStringLiteral("FrmMediaLibrary"));
    ASSERT_NE(lib, nullptr);
    EXPECT_TRUE(main->mnu(QStringLiteral("mnuOpenMediaLibrary")).Checked());
    EXPECT_EQ(lib->width(), 700);
    EXPECT_TRUE(lib->mnu(QStringLiteral("mnuOpenOnStartUp")).Checked());
}

TEST_F(MediaLibrary, IndexChoicesListTheirSongsWithTagColumnsAndTheStatusLineCountsThem)
{
    const QStringList songs = fourSongs();
    // Timer1 is stopped and the status update is called directly, so the line is read at a known
    // moment.
    lib->Timer1->stop();
    lib->Show_Playlist_Songs_Info();
    // Two artists because Queen and QUEEN count once, with Abba; two albums, Opera and Gold, since
    // c and the missing file have none; no choice yet gives "None".
    EXPECT_EQ(lib->lblStatusMessage->text(),
              QStringLiteral("Artists:  2   |   Albums:  2   |   Songs Found Via Search:  None"));

    // The whole-library row lists every song, duplicates and missing files too.
    lib->lstMusicList->AddItem(songs[0]);
    choose(lib->lstSelectYear, QStringLiteral("((None))"));
    EXPECT_EQ(lib->List3->items(), songs + QStringList{songs[0]});
    // Row 3 is the missing file, so every column takes its placeholder; row 2 is c, whose artist
    // keeps its upper-case spelling and whose album gets the placeholder.
    EXPECT_EQ(columns(3), (QStringList{QStringLiteral("(No Arist Name In Tag)"), QStringLiteral("(No Title Name In Tag)"),
                                       QStringLiteral("(No Album Name In Tag)")}));
    EXPECT_EQ(columns(2), (QStringList{QStringLiteral("QUEEN"), QStringLiteral("Gamma"),
                                       QStringLiteral("(No Album Name In Tag)")}));
    // One selection in every view: none after a choice.
    for (rt::ListBox* list : {lib->List3, lib->lstSongArtist, lib->lstSongTitle, lib->lstSongAlbum})
        EXPECT_EQ(list->ListIndex(), -1);

    // An artist in one spelling lists the songs tagged in any case.
    choose(lib->lstSelectArtist, QStringLiteral("Queen"));
    // Queen covers a, c and the appended copy of a, in library order: three rows, which the status
    // line then counts.
    EXPECT_EQ(lib->List3->items(), (QStringList{songs[0], songs[2], songs[0]}));
    lib->Show_Playlist_Songs_Info();
    EXPECT_TRUE(lib->lblStatusMessage->text().endsWith(QStringLiteral("Search:  3")));

    // A click in the title column puts the other three lists on its row and shows its tag.
    lib->lstSongTitle->setListIndex(1);
    EXPECT_EQ(lib->List3->ListIndex(), 1);
    EXPECT_EQ(lib->lstSongAlbum->ListIndex(), 1);
    // Label2 shows the selected song's title and Label5 its year.
    EXPECT_EQ(lib->Label2->text(), QStringLiteral("Gamma"));
    EXPECT_EQ(lib->Label5->text(), QStringLiteral("1975"));

    // The editor's row update writes the texts as they are; a row outside changes nothing.
    lib->Update_Selected_Song(QStringLiteral("X"), QStringLiteral("Y"), QString(), 1);
    lib->Update_Selected_Song(QStringLiteral("X"), QStringLiteral("Y"), QString(), 7);
    EXPECT_EQ(columns(1), (QStringList{QStringLiteral("X"), QStringLiteral("Y"), QString()}));
}

TEST_F(MediaLibrary, QuickSearchesFindWholeTextsIgnoringCase)
{
    const QStringList songs = fourSongs();
    // "abb" is only part of "Abba", so no artist is selected; the whole text in other case selects
    // Abba and lists song b alone.
    lib->txtSearchArtist->setText(QStringLiteral("abb"));
    EXPECT_EQ(lib->lstSelectArtist->ListIndex(), -1);
    lib->txtSearchArtist->setText(QStringLiteral("abba"));
    EXPECT_EQ(lib->lstSelectArtist->List(lib->lstSelectArtist->ListIndex()), QStringLiteral("Abba"));
    EXPECT_EQ(lib->List3->items(), QStringList{songs[1]});

    // The album search chooses Opera the same way, listing song a.
    lib->txtSearchAlbum->setText(QStringLiteral("OPERA"));
    EXPECT_EQ(lib->List3->items(), QStringList{songs[0]});

    // The song search looks in the artist column before the title column.
    choose(lib->lstSelectArtist, QStringLiteral("((All Music))"));
    // Row 3's title is set to Abba, while row 1's artist is Abba; finding row 1 shows the artist
    // column wins.
    lib->lstSongTitle->setList(3, QStringLiteral("Abba"));
    lib->txtSongSearch->setText(QStringLiteral("ABBA"));
    EXPECT_EQ(lib->List3->ListIndex(), 1);
    // A text with no match clears the selection in the song list and in the columns.
    lib->txtSongSearch->setText(QStringLiteral("nothing"));
    EXPECT_EQ(lib->List3->ListIndex(), -1);
    EXPECT_EQ(lib->lstSongArtist->ListIndex(), -1);
}

TEST_F(MediaLibrary, SongListCommandsRefuseInTheirOrderUnderTheirTitles)
{
    const QString Empty = EmptyListText;
    const QString NoSel = QStringLiteral("It has been detected that you have not selected a music filename.");
    const QString Select = QStringLiteral("Please select a music filename before continuing.");
    struct Case {
        const char* item;
        const char* title;
        QString problem;
        QString advice;
    };
    // With an empty library every command refuses with its own title; emptiness is checked before
    // anything else.
    const Case empties[] = {
        {"mnuSavePlaylistAs", "Playlist Error", Empty, NotPerformed},
        {"mnuPrintPlaylist", "Playlist Error", Empty, NotPerformed},
        {"mnuImportToGullwhirl", "Playlist Modification Error", Empty, NotPerformed},
        {"mnuMoveSelectedUpOne", "Playlist Modification Error", Empty, NotPerformed},
        {"mnuPhysicallyDeleteSelectedFile", "Physically Delete File Error", Empty, NotPerformed},
        {"mnuRemove", "Playlist Item Removal Error", Empty, NotPerformed},
        {"mnuClearPlaylist", "Playlist Error", Empty, NotPerformed},
        {"mnuCheckTotalPlayTime", "Playlist Error", Empty, NotPerformed},
        {"mnuShowExtendedInformationForArtist", "Playlist Error", Empty, NotPerformed},
        {"mnuEditID3Info", "Playlist Error", Empty, NotPerformed},
        {"mnuRemoveAllDeadFilenames", "Playlist Error", Empty, NotPerformed},
        {"mnuReScanArtists", "Media Library Music List Error", Empty, NotPerformed},
    };
    for (const Case& c : empties) {
        lib->mnu(QString::fromLatin1(c.item)).click();
        // The item name is streamed so a failed comparison names the command.
        EXPECT_EQ(takeMessage(), message(QString::fromLatin1(c.title), c.problem, c.advice)) << c.item;
    }

    // Extended artist information needs the library, not the song list.
    const QStringList songs = fourSongs();
    QString toolFor;
    // The dialog opener is swapped for a lambda that records the window name it receives, then
    // removed again so later clicks open nothing recorded.
    window_openers::setDialog(QStringLiteral("FrmExtendedArtistInfo"), [&toolFor](const QString& w) { toolFor = w; });
    lib->mnu(QStringLiteral("mnuShowExtendedInformationForArtist")).click();
    window_openers::setDialog(QStringLiteral("FrmExtendedArtistInfo"), {});
    EXPECT_EQ(toolFor, QStringLiteral("FrmMediaLibrary"));
    EXPECT_TRUE(dialogs().messages.empty());

    // With rows but no selection.
    choose(lib->lstSelectArtist, QStringLiteral("((All Music))"));
    // Remove refuses with the "not performed" advice rather than asking for a selection like the
    // other three.
    const Case unselected[] = {
        {"mnuMoveSelectedDownOne", "Playlist Modification Error", NoSel, Select},
        {"mnuPhysicallyDeleteSelectedFile", "Physically Delete File Error", NoSel, Select},
        {"mnuRemove", "Playlist Item Removal Error", NoSel, NotPerformed},
        {"mnuEditID3Info", "Playlist Error", NoSel, Select},
    };
    for (const Case& c : unselected) {
        lib->mnu(QString::fromLatin1(c.item)).click();
        EXPECT_EQ(takeMessage(), message(QString::fromLatin1(c.title), c.problem, c.advice)) << c.item;
    }

    // In use before the file type; the path compared ignoring case.
    const QString wav = tempPath(QStringLiteral("songs/clip.WAV"));
    // The four lists are filled by hand with one row each, so row 0 can be selected independently
    // of the library.
    lib->List3->setItems({wav});
    lib->lstSongArtist->setItems({QStringLiteral("a")});
    lib->lstSongTitle->setItems({QStringLiteral("t")});
    lib->lstSongAlbum->setItems({QStringLiteral("l")});
    lib->List3->setListIndex(0);
    // The player holds the lower-cased path, which differs from the row only in case, yet both
    // edit and delete refuse because the song is in use.
    main->App_Player1->setFileName(wav.toLower());
    lib->mnu(QStringLiteral("mnuEditID3Info")).click();
    EXPECT_EQ(takeMessage(), message(QStringLiteral("Playlist Error"),
                                     QStringLiteral("It has been detected that the song you are trying to edit is "
                                                    "currently being played or being access somewhere else."),
                                     NotPerformed));
    lib->mnu(QStringLiteral("mnuPhysicallyDeleteSelectedFile")).click();
    EXPECT_EQ(takeMessage(), message(QStringLiteral("Physically Delete File Error"),
                                     QStringLiteral("It has been detected that the song you are trying to delete is "
                                                    "currently being played or being access somewhere else."),
                                     NotPerformed));
    // With the player unloaded, editing reaches the file type check and refuses the .WAV file.
    main->App_Player1->unload();
    lib->mnu(QStringLiteral("mnuEditID3Info")).click();
    EXPECT_EQ(takeMessage(), message(QStringLiteral("File Type Error"),
                                     QStringLiteral("It has been detected that the file you want to edit is not a "
                                                    "valid file type."),
                                     NotPerformed));

    // An upper-case .MP3 opens the editor with the row.
    lib->List3->setList(0, songs[0].toUpper().replace(songs[0].toUpper().left(songs[0].size() - 6), songs[0].left(songs[0].size() - 6)));
    int editedRow = -1;
    // The hook records the row it is given; teardown removes it.
    FrmMediaLibrary::setId3Editor([&editedRow](FrmMediaLibrary&, const QString&, int row) { editedRow = row; });
    lib->mnu(QStringLiteral("mnuEditID3Info")).click();
    EXPECT_EQ(editedRow, 0);
    EXPECT_TRUE(dialogs().messages.empty());
}

TEST_F(MediaLibrary, CleaningCommandsKeepFirstRowsAndRebuildTheIndex)
{
    const QString a = song(QStringLiteral("A.mp3"), QStringLiteral("t"), QStringLiteral("One"));
    const QString b = song(QStringLiteral("B.mp3"), QStringLiteral("t"), QStringLiteral("Two"));
    const QString c = song(QStringLiteral("C.mp3"), QStringLiteral("t"), QStringLiteral("Three"));
    // The library holds a three times; removing duplicates keeps each path's first row, giving a,
    // b, c.
    lib->lstMusicList->setItems({a, b, a, c, a});
    lib->SortMusic();
    choose(lib->lstSelectArtist, QStringLiteral("((All Music))"));
    lib->mnu(QStringLiteral("mnuRemoveAllDuplicateFilenames")).click();
    EXPECT_EQ(lib->lstMusicList->items(), (QStringList{a, b, c}));
    // The cleaning clears the song list and leaves SetIndexForList set.
    EXPECT_EQ(lib->List3->ListCount(), 0);
    EXPECT_TRUE(lib->SetIndexForList);

    // With b gone from disk, the dead-file cleaning drops it and rebuilds the artist index from
    // the two remaining songs.
    QFile::remove(b);
    lib->mnu(QStringLiteral("mnuRemoveAllDeadFilenames")).click();
    EXPECT_EQ(lib->lstMusicList->items(), (QStringList{a, c}));
    EXPECT_EQ(lib->lstSelectArtist->items(),
              (QStringList{QStringLiteral("((All Music))"), QStringLiteral("One"), QStringLiteral("Three")}));

    // After clearing, only the whole-library row is left, and a rescan refuses as the empty
    // library does.
    lib->mnu(QStringLiteral("mnuClearTheMediaLibrary")).click();
    EXPECT_EQ(lib->lstMusicList->ListCount(), 0);
    EXPECT_EQ(lib->lstSelectArtist->items(), QStringList{QStringLiteral("((All Music))")});
    lib->mnu(QStringLiteral("mnuReScanArtists")).click();
    EXPECT_EQ(takeMessage(), message(QStringLiteral("Media Library Music List Error"), EmptyListText, NotPerformed));
}

TEST_F(MediaLibrary, FileCommandsFillTheLibraryOnlyWithWhatWasRead)
{
    const QString a = song(QStringLiteral("a.mp3"), QStringLiteral("t"), QStringLiteral("One"));
    lib->lstMusicList->setItems({a});

    // A playlist that cannot be read leaves the library as it was.
    dialogs().openAnswers.push_back({tempPath(QStringLiteral("none.plf"))});
    lib->mnu(QStringLiteral("mnuOpenPlaylist")).click();
    EXPECT_EQ(lib->lstMusicList->items(), QStringList{a});
    dialogs().messages.clear();

    // The program's list files keep a comma inside its entry.
    const QString list = tempPath(QStringLiteral("list.plf"));
    // Lines end in CRLF; the second line's comma stays inside one entry, and its untagged paths
    // add no artist.
    ASSERT_TRUE(writeBytes(list, QStringLiteral("%1\r\n/x/one.mp3,/x/two.mp3\r\n").arg(a).toUtf8()));
    dialogs().openAnswers.push_back({list});
    lib->mnu(QStringLiteral("mnuOpenPlaylist")).click();
    EXPECT_EQ(lib->lstMusicList->items(), (QStringList{a, QStringLiteral("/x/one.mp3,/x/two.mp3")}));
    EXPECT_EQ(lib->lstSelectArtist->items(), (QStringList{QStringLiteral("((All Music))"), QStringLiteral("One")}));

    // A cancelled folder picker adds nothing; a cancelled file dialog adds nothing but rebuilds.
    dialogs().folderAnswers.push_back(QString());
    lib->mnu(QStringLiteral("mnuAddDirectory")).click();
    dialogs().openAnswers.push_back({});
    lib->mnu(QStringLiteral("mnuAddFileToPlaylist")).click();
    EXPECT_EQ(lib->lstMusicList->ListCount(), 2);
    // The default dialog path setting is still absent, so the fallback "(none)" comes back.
    EXPECT_EQ(settings().get(QStringLiteral("Settings"), QStringLiteral("DefaultDialogPath"), QStringLiteral("(none)")),
              QStringLiteral("(none)"));

    // Files of other types are skipped; the same file twice gives two rows.
    dialogs().openAnswers.push_back({a, tempPath(QStringLiteral("songs/x.wav"))});
    lib->mnu(QStringLiteral("mnuAddFileToPlaylist")).click();
    EXPECT_EQ(lib->lstMusicList->items().count(a), 2);
    EXPECT_EQ(lib->lstMusicList->ListCount(), 3);
}

TEST_F(MediaLibrary, ExportReplacesThePlayingPlaylistAndImportCopiesIt)
{
    const QStringList songs = fourSongs();
    // The playlist has five rows with row 4 playing and a saved playlist selected in the bar, so
    // each of these can be seen changing.
    setRows({QStringLiteral("/old/1.mp3"), QStringLiteral("/old/2.mp3"), QStringLiteral("/old/3.mp3"),
             QStringLiteral("/old/4.mp3"), QStringLiteral("/old/5.mp3")},
            {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")});
    bar().setItems({QStringLiteral("Saved")});
    bar().setListIndex(0);
    playRow(4);
    choose(lib->lstSelectArtist, QStringLiteral("Queen"));

    // Exporting Queen's songs replaces the playlist with a and c, selects their first row,
    // deselects the bar and stops the player once.
    lib->mnu(QStringLiteral("mnuImportToGullwhirl")).click();
    EXPECT_EQ(paths().items(), (QStringList{songs[0], songs[2]}));
    EXPECT_EQ(names().ListCount(), 2);
    EXPECT_EQ(paths().ListIndex(), 0);
    EXPECT_EQ(names().ListIndex(), 0);
    EXPECT_EQ(bar().ListIndex(), -1);
    // The current index 4 no longer fits two rows and is clamped to 1, the last row.
    EXPECT_EQ(main->CurrentSongIndex, 1);  // clamped to the new playlist
    EXPECT_EQ(player().calls, QStringList{QStringLiteral("stop")});
    // The library keeps its four rows; the song list and artist column end with row 1 selected.
    EXPECT_EQ(lib->lstMusicList->ListCount(), 4);
    EXPECT_EQ(lib->List3->ListIndex(), 1);
    EXPECT_EQ(lib->lstSongArtist->ListIndex(), 1);

    // Import: the library becomes the playlist, whose selection ends on the loaded song.
    main->CurrentSongIndex = 0;
    paths().setListIndex(1);
    lib->mnu(QStringLiteral("mnuImportCurrentList")).click();
    EXPECT_EQ(lib->lstMusicList->items(), (QStringList{songs[0], songs[2]}));
    EXPECT_EQ(paths().ListIndex(), 0);
}

TEST_F(MediaLibrary, MovesRemovalsAndPhysicalDeletionKeepTheFourListsTogether)
{
    const QStringList songs = fourSongs();
    choose(lib->lstSelectYear, QStringLiteral("((None))"));
    // "((None))" lists all four rows; moving row 2 down swaps it with row 3, and the title column
    // and the selection follow to row 3.
    lib->List3->setListIndex(2);
    lib->mnu(QStringLiteral("mnuMoveSelectedDownOne")).click();
    EXPECT_EQ(lib->List3->items(), (QStringList{songs[0], songs[1], songs[3], songs[2]}));
    EXPECT_EQ(lib->lstSongTitle->List(3), QStringLiteral("Gamma"));
    EXPECT_EQ(lib->lstSongTitle->ListIndex(), 3);

    // Deleting a file that vanished meanwhile removes its row silently; the last row's removal
    // selects the new last row.
    QFile::remove(songs[2]);
    // One Yes answer is queued for the confirmation; exactly one message means the missing file
    // raised no error after it.
    dialogs().answers.push_back(platform::Answer::Yes);
    lib->mnu(QStringLiteral("mnuPhysicallyDeleteSelectedFile")).click();
    ASSERT_EQ(dialogs().messages.size(), 1u);
    EXPECT_EQ(dialogs().messages.front().title, QStringLiteral("Physically Delete Confirmation"));
    EXPECT_EQ(dialogs().messages.front().text,
              QStringLiteral("You are about to physically delete the file from your computer:\r\n") + songs[2]
                  + QStringLiteral("\r\n\r\nAre you sure that you want to physically delete this file from your "
                                   "comptuer?\r\n"));
    dialogs().messages.clear();
    // The removed row was the last one, so the new last row, 2, is selected in every list.
    EXPECT_EQ(lib->List3->ListCount(), 3);
    EXPECT_EQ(lib->lstSongAlbum->ListCount(), 3);
    EXPECT_EQ(lib->List3->ListIndex(), 2);
    EXPECT_EQ(lib->lstSongArtist->ListIndex(), 2);

    // No keeps the file; Yes deletes it.
    lib->List3->setListIndex(0);
    dialogs().answers.push_back(platform::Answer::No);
    lib->mnu(QStringLiteral("mnuPhysicallyDeleteSelectedFile")).click();
    EXPECT_TRUE(QFile::exists(songs[0]));
    dialogs().answers.push_back(platform::Answer::Yes);
    lib->mnu(QStringLiteral("mnuPhysicallyDeleteSelectedFile")).click();
    EXPECT_FALSE(QFile::exists(songs[0]));
    EXPECT_EQ(lib->List3->items(), (QStringList{songs[1], songs[3]}));
    EXPECT_EQ(lib->lstSongTitle->List(0), QStringLiteral("Beta"));
    // Deletion leaves the library's rows as they were.
    EXPECT_EQ(lib->lstMusicList->ListCount(), 4);  // the library keeps its rows
}

TEST_F(MediaLibrary, SavedPlaylistsLoadIntoTheLibraryOrSayWhyNot)
{
    const QString a = song(QStringLiteral("a.mp3"), QStringLiteral("t"), QStringLiteral("One"));
    const QString file = tempPath(QStringLiteral("saved.plf"));
    ASSERT_TRUE(writeBytes(file, (a + QStringLiteral("\r\n")).toUtf8()));
    // Bookmark 1 points to a written playlist, bookmark 2 to a file that was never written, and
    // bookmark 3 is not set.
    settings().set(QStringLiteral("PlaylistBookmarks"), QStringLiteral("BookmarkName1"), QStringLiteral("Mine"));
    settings().set(QStringLiteral("PlaylistBookmarks"), QStringLiteral("BookmarkLocation1"), file);
    settings().set(QStringLiteral("PlaylistBookmarks"), QStringLiteral("BookmarkName2"), QStringLiteral("Gone"));
    settings().set(QStringLiteral("PlaylistBookmarks"), QStringLiteral("BookmarkLocation2"), tempPath(QStringLiteral("gone.plf")));

    lib->Load_Bookmark(3);
    EXPECT_EQ(takeMessage(), message(QStringLiteral("Playlist Error"),
                                     QStringLiteral("There is currently no information stored in this playlist."),
                                     NotPerformed));
    lib->Load_Bookmark(2);
    EXPECT_EQ(takeMessage(), message(QStringLiteral("Playlist Error"),
                                     QStringLiteral("The bookmark that you are trying to open does not exist."),
                                     QStringLiteral("Please check the playlist filename before continuing.")));
    // Loading the same bookmark twice still gives one row, so a load replaces the library rather
    // than appending; the window title stays as it was.
    for (int twice = 0; twice < 2; ++twice)
        lib->Load_Bookmark(1);
    EXPECT_EQ(lib->lstMusicList->items(), QStringList{a});
    EXPECT_EQ(lib->lstSelectArtist->items(), (QStringList{QStringLiteral("((All Music))"), QStringLiteral("One")}));
    EXPECT_EQ(lib->windowTitle(), QStringLiteral("Media Library - Tonequill"));
}

TEST_F(MediaLibrary, KeysActOnlyWhileShortcutsAreAllowed)
{
    const QStringList songs = fourSongs();
    choose(lib->lstSelectYear, QStringLiteral("((None))"));
    lib->List3->setListIndex(1);
    // Alt+Up on row 1 moves it to row 0 and sets key to 0.
    int key = rt::key::Up, shift = rt::ShiftMaskAlt;
    lib->Form_KeyDown(key, shift);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(lib->List3->List(0), songs[1]);
    key = rt::key::Up;
    // Alt with Ctrl leaves the list as it was.
    shift = rt::ShiftMaskAlt | rt::ShiftMaskCtrl;
    lib->Form_KeyDown(key, shift);
    EXPECT_EQ(lib->List3->List(0), songs[1]);
    lib->AllowShortcuts = false;
    key = rt::key::Delete;
    shift = 0;
    // With shortcuts refused, Delete removes nothing.
    lib->Form_KeyDown(key, shift);
    EXPECT_EQ(lib->List3->ListCount(), 4);
    lib->AllowShortcuts = true;
    // key still holds Delete here; the removal below shows the refused press left it unchanged.
    // Shift+Delete then removes one row.
    shift = rt::ShiftMaskShift;
    lib->Form_KeyDown(key, shift);
    EXPECT_EQ(lib->List3->ListCount(), 3);
}

}  // namespace
