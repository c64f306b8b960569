// Which song follows: the song queue, the play modes, the saved-playlist switch; Next, Previous
// and Random; the play-mode check marks.

#include "PlaybackFixture.h"

#include "common/ListFile.h"
#include "playlists/modBookmarks.h"

#include <QSet>

using namespace testing_support;

namespace {

// Adds three saved-playlist bookmarks to the playback fixture, numbered 1 to 3 under
// PlaylistBookmarks. The first two point at saved lists of two files each. The third names a file
// that does not exist, so switching to it fails.
class FrmMainWindowNextSong : public PlaybackEnv {
protected:
    void SetUp() override
    {
        PlaybackEnv::SetUp();
        // Saved playlists 1 and 2 exist; 3 names a file that is gone.
        const QString first = dataPath(QStringLiteral("Playlists/first.plf"));
        const QString second = dataPath(QStringLiteral("Playlists/second.plf"));
        ASSERT_TRUE(listfile::save(first, {"/p1/a.wav", "/p1/b.wav"}));
        ASSERT_TRUE(listfile::save(second, {"/p2/a.wav", "/p2/b.wav"}));
        const QString locations[] = {first, second, tempPath(QStringLiteral("gone.plf"))};
        for (int n = 1; n <= 3; ++n) {
            settings().set(QStringLiteral("PlaylistBookmarks"), QStringLiteral("BookmarkName%1").arg(n),
                           QStringLiteral("List %1").arg(n));
            settings().set(QStringLiteral("PlaylistBookmarks"), QStringLiteral("BookmarkLocation%1").arg(n),
                           locations[n - 1]);
        }
    }

    // Play-mode marks from letters: R repeat current, D random, S stop after current,
    // W switch playlists (else repeat playlist).
    void setModes(const QString& letters)
    {
        main->mnu(QStringLiteral("mnuRepeatSelectedSong")).setChecked(letters.contains(u'R'));
        main->mnu(QStringLiteral("mnuRandom")).setChecked(letters.contains(u'D'));
        main->mnu(QStringLiteral("mnuStopAfterCurrentlyPlayingSong")).setChecked(letters.contains(u'S'));
        main->mnu(QStringLiteral("mnuSwitchPlaylists")).setChecked(letters.contains(u'W'));
        // Repeat-after-ending is always the opposite of switch-playlists, as the two marks exclude
        // each other.
        main->mnu(QStringLiteral("mnuRepeatAfterEnding")).setChecked(!letters.contains(u'W'));
    }

    // The saved-playlists bar filled (or left empty) and row `row` selected without opening it.
    void setBar(bool filled, int row)
    {
        bar().Clear();
        if (filled)
            modBookmarks::Load_Bookmark_Names(bar());
        // Turned off while the row is set, so selecting it does not open that saved playlist, then
        // turned back on.
        main->AllowBookmarkSelecting = false;
        bar().setListIndex(row);
        main->AllowBookmarkSelecting = true;
    }
};

// Far below -1 - cursor for any cursor these cases use, so it cannot be mistaken for a
// cleared-queue code.
constexpr int NoQueue = -99;

TEST_F(FrmMainWindowNextSong, RulesInTheirOrder)
{
    // Six playlist rows, song5 the last. A queue, when there is one, holds playlist rows 4, 1, 3.
    // started: the file started; "" stopped and unloaded; "-" the player untouched; "*" any row.
    struct Case {
        const char* name;
        const char* modes;
        int current;
        int selected;
        bool user;
        // For example -1 - 3 = -4 decodes back to cursor 3, and the queue is then cleared.
        int cursor;  // NoQueue outside song-queue mode; the queue is cleared when it is -1 - cursor
        bool barFilled;
        int barRow;
        QString started;
        int currentAfter;
        QString lastPlaylistUsed;
        QString shown;  // title of the one message, or ""
        int cursorAfter;
    };
    const QString none = QStringLiteral("(none)");
    const QString p2 = QStringLiteral("/p2/a.wav"), p1 = QStringLiteral("/p1/a.wav");
    auto song = [](int i) { return QStringLiteral("/m/song%1.wav").arg(i); };
    // The cases follow the rules in order. Without a queue the next row follows the loaded row,
    // not the selection, unless repeat-current picks the selection. Stop-after-current halts only
    // at a song's natural end, not on the user's Next. On the last row repeat-playlist wraps to 0,
    // and random yields to it. With switching, bar row 0 opens saved list 2, which is row 1, as
    // /p2/a.wav. Bar row 1 opens the missing file, so the error shows and song 5 plays again. With
    // a queue of rows 4, 1, 3, cursor 0 plays playlist row 1 and cursor 1 plays row 3.
    const Case cases[] = {
        {"next entry", "", 2, 2, false, NoQueue, true, 0, song(3), 3, none, "", 0},
        {"next entry, by the user", "", 2, 2, true, NoQueue, true, 0, song(3), 3, none, "", 0},
        {"next after the loaded entry, not the selection", "", 2, 4, false, NoQueue, true, 0, song(3), 3, none, "", 0},
        {"repeat current replays the selection", "R", 2, 2, false, NoQueue, true, 0, song(2), 2, none, "", 0},
        {"repeat current plays the user's pick", "R", 2, 4, false, NoQueue, true, 0, song(4), 4, none, "", 0},
        {"random", "D", 2, 2, false, NoQueue, true, 0, "*", 0, none, "", 0},
        {"stop after current at the end of a song", "SD", 2, 2, false, NoQueue, true, 0, "", 2, none, "", 0},
        {"stop after current lets the user go on", "SD", 2, 2, true, NoQueue, true, 0, song(3), 3, none, "", 0},
        {"last entry: repeat playlist", "", 5, 5, false, NoQueue, true, 0, song(0), 0, none, "", 0},
        {"last entry: random yields to repeat playlist", "D", 5, 5, false, NoQueue, true, 0, song(0), 0, none, "", 0},
        {"last entry: repeat current", "RW", 5, 5, false, NoQueue, true, 0, song(5), 5, none, "", 0},
        {"last entry: stop after current", "SW", 5, 5, false, NoQueue, true, 0, "", 5, none, "", 0},
        {"switch to the next saved playlist", "W", 5, 5, false, NoQueue, true, 0, p2, 0, "1", "", 0},
        {"switch, by the user", "W", 5, 5, true, NoQueue, true, 0, p2, 0, "1", "", 0},
        {"switch with none selected opens the first", "W", 5, 5, false, NoQueue, true, -1, p1, 0, "0", "", 0},
        {"switch at the last saved playlist", "W", 5, 5, false, NoQueue, true, 2, "", 5, none, "", 0},
        {"switch with no saved playlists", "W", 5, 5, false, NoQueue, false, -1, "", 5, none, "", 0},
        {"switch with no playlist entry selected", "W", 5, -1, false, NoQueue, true, 0, "", 5, none, "", 0},
        {"switch after a failed load restarts the selection", "W", 5, 5, false, NoQueue, true, 1, song(5), 5, "2",
         "Playlist Error", 0},
        {"queue: the next queued row", "", 2, 2, false, 0, true, 0, song(1), 1, none, "", 1},
        {"queue: the play modes do not count", "RSD", 5, 5, true, 1, true, 0, song(3), 3, none, "", 2},
        {"queue: the last queued row stops", "", 2, 2, false, 2, true, 0, "", 2, none, "", 2},
        {"queue: cleared while the song played", "", 2, 2, false, -1 - 3, true, 0, "-", 2, none, "Playlist Error", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with no queue window and the queue menu unchecked, so nothing carries
        // over from the previous case.
        delete queueWindow();
        main->mnu(QStringLiteral("mnuOpenTheSongQueueWindow")).setChecked(false);
        fakeRows(6);
        setModes(QString::fromLatin1(c.modes));
        setBar(c.barFilled, c.barRow);
        settings().remove(QStringLiteral("Settings"), QStringLiteral("LastPlaylistUsed"));
        // The song is loaded first and the selection moved afterwards, which is how the loaded and
        // selected rows can differ.
        playRow(c.current);
        paths().setListIndex(c.selected);
        if (c.cursor != NoQueue) {
            FrmSongQueue& queue = openQueue({4, 1, 3});
            // Decodes the cursor: -1 or above is used as is, and anything lower comes back to -1 -
            // cursor before the queue is cleared.
            queue.CurrentSongIndex = c.cursor >= -1 ? c.cursor : -1 - c.cursor;
            if (c.cursor < -1)
                queue.mnuClearTheListClick();
        }

        // Only this step's writes are compared, not those made by playRow or setup.
        settings().writes.clear();
        if (c.user)
            main->Next_TQ_Track(true);
        else
            ASSERT_TRUE(player().finish());

        const QStringList calls = player().calls;
        // An empty start means the player was stopped and unloaded, "-" that it got no call, and
        // "*" any row from the random pick.
        if (c.started.isEmpty()) {
            EXPECT_EQ(calls, (QStringList{"stop", "unload"}));
        } else if (c.started == "-") {
            EXPECT_TRUE(calls.isEmpty()) << calls.join(u',').toStdString();
        } else if (c.started == "*") {
            ASSERT_EQ(calls.size(), 2);
            EXPECT_EQ(calls[0], "setFileName " + song(main->CurrentSongIndex));
            EXPECT_GE(main->CurrentSongIndex, 0);
            EXPECT_LE(main->CurrentSongIndex, 5);
        } else {
            EXPECT_EQ(calls, (QStringList{"setFileName " + c.started, "play"}));
            // The stored last-played value is the row index of the new song.
            EXPECT_EQ(setting(QStringLiteral("LastPlayed")), QString::number(c.currentAfter));
        }
        if (c.started != "*") {
            EXPECT_EQ(main->CurrentSongIndex, c.currentAfter);
        }
        EXPECT_EQ(setting(QStringLiteral("LastPlaylistUsed")), c.lastPlaylistUsed);
        // A song start stores its row; a switch stores the saved playlist as its click opens
        // it, and again once the new song has started.
        QStringList writes;
        if (c.lastPlaylistUsed != none)
            writes << "Settings/LastPlaylistUsed=" + c.lastPlaylistUsed;
        if (c.started != "" && c.started != "-")
            writes << "Settings/LastPlayed=" + QString::number(main->CurrentSongIndex);
        if (c.lastPlaylistUsed != none)
            writes << "Settings/LastPlaylistUsed=" + c.lastPlaylistUsed;
        EXPECT_EQ(settings().writes, writes);
        QStringList titles;
        for (const auto& shown : dialogs().messages)
            titles << shown.title;
        EXPECT_EQ(titles, c.shown.isEmpty() ? QStringList() : QStringList{c.shown});
        dialogs().messages.clear();
        if (c.cursor != NoQueue) {
            EXPECT_EQ(queueWindow()->CurrentSongIndex, c.cursorAfter);
            // The queue keeps its rows when it ends.
            if (c.cursor >= 0) {
                EXPECT_EQ(queueWindow()->List1->ListCount(), 3);
            }
        }
    }
}

TEST_F(FrmMainWindowNextSong, NextAndPreviousCommands)
{
    // Next Track on the last entry and Previous Track on the first do nothing, whatever the modes.
    fakeRows(4);
    // Random is on, yet the next and previous commands at the list's ends still do nothing.
    setModes(QStringLiteral("D"));
    playRow(3);
    main->mnu(QStringLiteral("mnuNextTrack")).click();
    playRow(0);
    main->mnu(QStringLiteral("mnuPreviousTrack")).click();
    EXPECT_TRUE(player().calls.isEmpty());

    // Stop after current: Next plays the following entry, Previous the preceding one.
    setModes(QStringLiteral("S"));
    playRow(1);
    main->mnuNextTrackClick();
    EXPECT_EQ(player().calls, (QStringList{"setFileName /m/song2.wav", "play"}));
    main->mnuPreviousTrackClick();
    // Two previous steps from row 2 end on row 0, with the name list moved along.
    main->mnuPreviousTrackClick();
    EXPECT_EQ(main->CurrentSongIndex, 0);
    EXPECT_EQ(names().ListIndex(), 0);

    setModes(QString());
    playRow(2);
    main->mnuPreviousTrackClick();
    EXPECT_EQ(player().calls, (QStringList{"setFileName /m/song1.wav", "play"}));
}

TEST_F(FrmMainWindowNextSong, QueueCommandsWalkTheQueue)
{
    fakeRows(6);
    FrmSongQueue& queue = openQueue({4, 1, 3});
    // Play with a queue open starts at the queue's first row; the calls are cleared so only the
    // steps below count.
    main->mnuPlayClick();
    player().calls.clear();

    main->mnuNextTrackClick();
    main->mnuNextTrackClick();
    main->mnuNextTrackClick();  // on the last queued row: nothing
    // The queue maps its rows to playlist rows 4, 1, 3, so stepping on plays song1, then song3. A
    // third step at the last queued row does nothing.
    EXPECT_EQ(player().calls, (QStringList{"setFileName /m/song1.wav", "play", "setFileName /m/song3.wav", "play"}));
    EXPECT_EQ(queue.CurrentSongIndex, 2);
    // List2 follows the cursor, so the queue's visible selection matches the row playing.
    EXPECT_EQ(queue.List2->ListIndex(), 2);

    player().calls.clear();
    main->mnuPreviousTrackClick();
    EXPECT_EQ(player().calls, (QStringList{"setFileName /m/song1.wav", "play"}));
    EXPECT_EQ(queue.CurrentSongIndex, 1);
    EXPECT_EQ(queue.List2->ListIndex(), 1);

    // Random picks a queued row: both lists and the cursor on it, its playlist row playing.
    for (int i = 0; i < 10; ++i) {
        main->mnuPlayRandomClick();
        const int row = queue.CurrentSongIndex;
        ASSERT_GE(row, 0);
        ASSERT_LE(row, 2);
        EXPECT_EQ(queue.List1->ListIndex(), row);
        EXPECT_EQ(queue.List2->ListIndex(), row);
        EXPECT_EQ(main->CurrentSongIndex, queue.List1->List(row).toInt());
    }
}

TEST_F(FrmMainWindowNextSong, CommandsOnAnEmptyListShowTheirMessages)
{
    const QString emptyList = message(QStringLiteral("Playlist Error"), EmptyListText, NotPerformed);
    const QString emptyQueue = message(QStringLiteral("Playlist Error"), EmptyQueueText, NotPerformed);
    const char* commands[] = {"mnuNextTrack", "mnuPreviousTrack", "mnuPlayRandom"};
    for (const char* command : commands) {
        SCOPED_TRACE(command);
        main->mnu(QString::fromLatin1(command)).click();
        EXPECT_EQ(takeMessage(), emptyList);
    }
    fakeRows(3);
    // An open but empty queue takes over from the three-row playlist, so the same commands report
    // the empty queue instead.
    openQueue({});
    for (const char* command : commands) {
        SCOPED_TRACE(command);
        main->mnu(QString::fromLatin1(command)).click();
        EXPECT_EQ(takeMessage(), emptyQueue);
    }
    EXPECT_TRUE(player().calls.isEmpty());
}

TEST_F(FrmMainWindowNextSong, RandomStopsFirstAndReachesEveryRow)
{
    fakeRows(4);
    QSet<int> seen;
    // Tries up to 200 times until all four rows have come up, stopping early once they have.
    for (int i = 0; i < 200 && seen.size() < 4; ++i) {
        player().calls.clear();
        main->mnuPlayRandomClick();
        // Random stops the current song first, then loads and plays: three calls.
        ASSERT_EQ(player().calls.size(), 3);
        EXPECT_EQ(player().calls[0], "stop");
        EXPECT_EQ(paths().ListIndex(), main->CurrentSongIndex);
        seen.insert(main->CurrentSongIndex);
    }
    EXPECT_EQ(seen.size(), 4);

    fakeRows(1);
    main->mnuPlayRandomClick();
    // With a single row the only pick is row 0.
    EXPECT_EQ(main->CurrentSongIndex, 0);
}

TEST_F(FrmMainWindowNextSong, PlayModeMarksAreSavedAtOnce)
{
    struct Case {
        const char* start;  // letters as setModes reads them
        const char* item;
        const char* marks;  // afterwards, as letters
        QStringList saved;  // "Key=value" in the order written
    };
    // Turning repeat-current on clears random, and turning random or stop-after on clears
    // repeat-current. Turning a mark off writes only its own key. Repeat-after-ending and
    // switch-playlists always write both keys. Clicking one that is already on leaves it on.
    const Case cases[] = {
        {"D", "mnuRepeatSelectedSong", "R", {"RepeatSelectedSong=1", "RandomSongSelect=0"}},
        {"RS", "mnuRepeatSelectedSong", "S", {"RepeatSelectedSong=0"}},
        {"RS", "mnuRandom", "DS", {"RandomSongSelect=1", "RepeatSelectedSong=0"}},
        {"D", "mnuRandom", "", {"RandomSongSelect=0"}},
        {"R", "mnuStopAfterCurrentlyPlayingSong", "S", {"StopAfterCurrentlyPlayingSong=1", "RepeatSelectedSong=0"}},
        {"SD", "mnuStopAfterCurrentlyPlayingSong", "D", {"StopAfterCurrentlyPlayingSong=0"}},
        {"W", "mnuRepeatAfterEnding", "", {"RepeatAfterEnding=1", "SwitchPlaylistAfterFinishingCurrent=0"}},
        {"", "mnuRepeatAfterEnding", "", {"RepeatAfterEnding=1", "SwitchPlaylistAfterFinishingCurrent=0"}},
        {"", "mnuSwitchPlaylists", "W", {"RepeatAfterEnding=0", "SwitchPlaylistAfterFinishingCurrent=1"}},
        {"W", "mnuSwitchPlaylists", "W", {"RepeatAfterEnding=0", "SwitchPlaylistAfterFinishingCurrent=1"}},
    };
    auto marks = [this] {
        QString letters;
        const std::pair<char, const char*> items[] = {{'R', "mnuRepeatSelectedSong"},
                                                      {'D', "mnuRandom"},
                                                      {'S', "mnuStopAfterCurrentlyPlayingSong"},
                                                      {'W', "mnuSwitchPlaylists"}};
        for (const auto& [letter, item] : items)
            if (main->mnu(QString::fromLatin1(item)).Checked())
                letters += QLatin1Char(letter);
        // Every check also confirms repeat-after-ending is on exactly when switch-playlists is
        // off.
        EXPECT_NE(main->mnu(QStringLiteral("mnuRepeatAfterEnding")).Checked(), letters.contains(u'W'));
        return letters;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " " + c.item);
        setModes(QString::fromLatin1(c.start));
        settings().values.clear();
        settings().writes.clear();
        main->mnu(QString::fromLatin1(c.item)).click();
        EXPECT_EQ(marks(), QString::fromLatin1(c.marks));
        QStringList writes;
        for (const QString& entry : c.saved)
            writes << "Settings/" + entry;
        EXPECT_EQ(settings().writes, writes);
        QStringList saved;
        for (const QString& entry : c.saved) {
            const QString key = entry.section(u'=', 0, 0);
            saved << key + u'=' + setting(key);
        }
        EXPECT_EQ(saved, c.saved);
        // The value count matches the expected keys, so no other setting was written.
        EXPECT_EQ(settings().values.size(), c.saved.size());
    }
}

}  // namespace
