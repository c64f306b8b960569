// Jumps through the playing playlist and finding the song in the player.

#include "PlaybackFixture.h"

#include "playlists/DisplayLine.h"

#include <QApplication>
#include <QLabel>

using namespace testing_support;

namespace {

// Uses the playback fixture unchanged; fakeRows fills the playlist with /m/song<n>.wav rows.
class FrmMainWindowJumps : public PlaybackEnv {};

TEST_F(FrmMainWindowJumps, JumpsPlayTheEntryFoundOrDoNothing)
{
    struct Case {
        int rows;
        int selected;
        const char* command;
        // Each case gives the row count, the selected row, the menu item and the row expected to
        // start, or -1 when the player, the selection and the current row must stay untouched.
        // stopsFirst means a stop comes before the new file.
        int started;  // -1 nothing happens
        bool stopsFirst;
    };
    // Jumps count from the selected row and do nothing when they would leave the list. Forward 10
    // from 1 of 12 reaches 11, while from 2 it would be 12. Back 10 from 10 reaches 0, while from
    // 9 it would be -1. No selection counts as row -1, so forward 5 reaches 4 and any back jump
    // falls off.
    const Case cases[] = {
        {12, 1, "mnuForward10Tracks", 11, false},
        {12, 2, "mnuForward10Tracks", -1, false},
        {10, 0, "mnuForward10Tracks", -1, false},
        {10, 0, "mnuForward5Tracks", 5, false},
        {12, 9, "mnuBack10Tracks", -1, false},
        {12, 10, "mnuBack10Tracks", 0, false},
        {12, 7, "mnuBack5Tracks", 2, false},
        {12, 0, "mnuBack5Tracks", -1, false},
        // With no selection every song lies ahead and none behind.
        {20, -1, "mnuForward5Tracks", 4, false},
        {10, -1, "mnuForward10Tracks", 9, false},
        {20, -1, "mnuBack5Tracks", -1, false},
        {12, 6, "mnuPlayFromBeginning", 0, true},
        {12, 6, "mnuGoToTheEnd", 11, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 of %2 rows, %3").arg(c.selected).arg(c.rows).arg(c.command).toStdString());
        fakeRows(c.rows);
        paths().setListIndex(c.selected);
        // Current row 3 and paused are set before each jump. A taken jump must overwrite both, and
        // a skipped one must leave them.
        main->CurrentSongIndex = 3;
        main->IsPaused = true;
        settings().values.clear();
        player().calls.clear();

        main->mnu(QString::fromLatin1(c.command)).click();

        EXPECT_TRUE(dialogs().messages.empty());
        if (c.started < 0) {
            EXPECT_TRUE(player().calls.isEmpty());
            EXPECT_EQ(paths().ListIndex(), c.selected);
            EXPECT_EQ(main->CurrentSongIndex, 3);
            continue;
        }
        // The player gets the file of the started row, then play. Beginning and end stop first.
        QStringList expected{QStringLiteral("setFileName /m/song%1.wav").arg(c.started), "play"};
        if (c.stopsFirst)
            expected.prepend("stop");
        EXPECT_EQ(player().calls, expected);
        EXPECT_EQ(paths().ListIndex(), c.started);
        EXPECT_EQ(names().ListIndex(), c.started);
        EXPECT_EQ(main->CurrentSongIndex, c.started);
        EXPECT_EQ(setting(QStringLiteral("LastPlayed")), QString::number(c.started));
        checkPauseCleared();
    }
}

TEST_F(FrmMainWindowJumps, MessagesForAnEmptyPlaylistOrNoSelection)
{
    // Every jump command, and also the currently-playing and jump-to-song commands, shows the
    // empty-list message.
    const QString emptyList = message(QStringLiteral("Playlist Error"), EmptyListText, NotPerformed);
    for (const char* command : {"mnuForward10Tracks", "mnuForward5Tracks", "mnuBack5Tracks", "mnuBack10Tracks",
                                "mnuPlayFromBeginning", "mnuGoToTheEnd", "mnuCurrentlyPlaying", "mnuJumpToSong"}) {
        SCOPED_TRACE(command);
        main->mnu(QString::fromLatin1(command)).click();
        EXPECT_EQ(takeMessage(), emptyList);
    }
    fakeRows(20);
    // With rows but no selection, only these two ask for a selection. The counted jumps treat no
    // selection as row -1, as in the earlier cases.
    for (const char* command : {"mnuPlayFromBeginning", "mnuGoToTheEnd"}) {
        SCOPED_TRACE(command);
        main->mnu(QString::fromLatin1(command)).click();
        EXPECT_EQ(takeMessage(), message(QStringLiteral("Playlist Error"), NoSelectionText, SelectFirstText));
    }
    EXPECT_TRUE(player().calls.isEmpty());
}

TEST_F(FrmMainWindowJumps, JumpToCurrentlyPlayingFindsTheSongByItsNowPlayingText)
{
    const QString kay = song(QStringLiteral("kay.mp3"), QStringLiteral("Rain"), QStringLiteral("Kay"));
    const QString untagged = song(QStringLiteral("untagged.mp3"), {}, {});
    fakeRows(60);
    QStringList pathRows = paths().items(), nameRows = names().items();
    pathRows[30] = kay;
    // One tagged and one untagged song sit among plain rows at rows 30 and 40. Their display lines
    // are built the way the playlist builds them.
    nameRows[30] = playlists::displayLineOfFile(kay);
    pathRows[40] = untagged;
    nameRows[40] = playlists::displayLineOfFile(untagged);
    setRows(pathRows, nameRows);
    // Shown and sized so the list has a real visible height and its top row can be checked after
    // scrolling.
    playlist->resize(640, 400);
    playlist->show();
    QApplication::processEvents();

    // Stopped: nothing happens.
    paths().setListIndex(30);
    // While stopped nothing is looked up, even with the song's row selected.
    main->mnuCurrentlyPlayingClick();
    EXPECT_TRUE(dialogs().messages.empty());

    // Playing, then the playlist moved under it: the selection and the loaded row follow the song.
    main->mnuPlayClick();
    main->Timer1Tick();
    paths().setListIndex(2);
    main->CurrentSongIndex = 2;
    player().calls.clear();
    main->mnuCurrentlyPlayingClick();
    EXPECT_TRUE(dialogs().messages.empty());
    EXPECT_EQ(paths().ListIndex(), 30);
    EXPECT_EQ(names().ListIndex(), 30);
    EXPECT_EQ(main->CurrentSongIndex, 30);
    // Finding row 30 scrolls the list so its top row is 27.
    EXPECT_EQ(names().TopIndex(), 27);
    // Finding the song selects and marks its row without reloading or restarting it.
    EXPECT_TRUE(player().calls.isEmpty());

    // The text looked up is the one the now-playing label shows, not one worked out afresh.
    main->lblCurrentlyPlaying->setText(nameRows[7]);
    main->mnuCurrentlyPlayingClick();
    EXPECT_TRUE(dialogs().messages.empty());
    EXPECT_EQ(paths().ListIndex(), 7);
    EXPECT_EQ(main->CurrentSongIndex, 7);
    EXPECT_EQ(player().fileName(), kay);

    // Paused counts too; a display line with a placeholder is not the now-playing text.
    paths().setListIndex(40);
    main->mnuPlayClick();
    main->mnuPauseClick();
    main->Timer1Tick();
    paths().setListIndex(5);
    main->mnuCurrentlyPlayingClick();
    // The untagged song's display line holds a placeholder, so it is not taken as the now-playing
    // text. The lookup fails with this message even though the song is paused at row 40.
    EXPECT_EQ(takeMessage(),
              message(QStringLiteral("Finding Currently Playing Song Error"),
                      QStringLiteral("The song playing is currently not in the opened playlist, or you have removed "
                                     "it by mistake."),
                      NotPerformed));
    // After the failed lookup the selection stays on 5 and the current row on 40.
    EXPECT_EQ(paths().ListIndex(), 5);
    EXPECT_EQ(main->CurrentSongIndex, 40);
}

}  // namespace
