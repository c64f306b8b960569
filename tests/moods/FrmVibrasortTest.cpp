/*
 * Checks how the Vibrasort window opens and closes, builds its genre list and display texts, sends
 * songs to moods, keeps its status line, exports to the playlist window, deletes files and hands
 * songs to the tag editor, using the same fixture as the command tests. The window reads and
 * writes its place and size in settings, a genre search list file and one list file per mood; each
 * test prepares these, opens the window with open() and compares what is shown and written. The
 * main, other and playlist windows are reached through fixture members, and mood becomes null once
 * the closed window's deferred delete has run.
 */
#include "moods/VibrasortFixture.h"

#include "runtime/Look.h"
#include "support/FullDisk.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

namespace {

using namespace vibrasort_testing;
using FrmVibrasortTest = VibrasortFixture;

TEST_F(FrmVibrasortTest, FirstOpeningWithNoFilesTakesTheDefaultsAndWritesTheGenreList)
{
    FrmVibrasort& w = open();
    // With no stored place the window opens at 480, 480 twips.
    EXPECT_EQ(w.pos(), rt::twipsPoint(480, 480));
    // The default width is narrower than the window may be: it opens at its smallest width.
    EXPECT_EQ(w.size(), rt::twipsSize(FrmVibrasort::DesignWidth, 8000));
    // Opening checks mnuOpenVibrasort in both main and other and opens Image15.
    EXPECT_TRUE(main->mnu(QStringLiteral("mnuOpenVibrasort")).Checked());
    EXPECT_TRUE(other->mnu(QStringLiteral("mnuOpenVibrasort")).Checked());
    EXPECT_TRUE(main->Image15->isOpen());

    // The default list: 149 lines in code order, two names capitalised.
    const QStringList written = lines(moods::genreSearchListPath());
    ASSERT_EQ(written.size(), 149);
    EXPECT_EQ(written[0], moods::MyPlaylist);
    EXPECT_EQ(written[1], "Blues");
    EXPECT_EQ(written[1 + PowerBallad], "Power Ballad");
    EXPECT_EQ(written[1 + 131], "Indie");
    EXPECT_EQ(written[1 + 67], "Phychedelic");
    EXPECT_EQ(written[148], "Synth Pop");

    EXPECT_EQ(w.lstSelectGenre->ListCount(), 149);
    EXPECT_EQ(w.lstSelectGenre->ListIndex(), 0);
    EXPECT_EQ(w.lstSelectGenre->List(0), moods::MyPlaylist);
    EXPECT_EQ(w.lstSelectGenre->List(1), "A Capella");
    // Label8 names the file list, shown through List4 with List2 hidden; genre mode is checked,
    // saving a mood is disabled and lstSelectMood lists ten moods.
    EXPECT_EQ(w.Label8->text(), "Files In Current Playlist:");
    EXPECT_TRUE(w.List4->isVisibleTo(&w));
    EXPECT_FALSE(w.List2->isVisibleTo(&w));
    EXPECT_TRUE(w.mnu(QStringLiteral("mnuShowGenreTypes")).Checked());
    EXPECT_FALSE(w.mnu(QStringLiteral("mnuSaveSelectedMood")).Enabled());
    EXPECT_EQ(w.lstSelectMood->ListCount(), 10);
    EXPECT_EQ(w.mnu(QStringLiteral("mnuClose")).Caption(), "&Close\tAlt+F4");

    // Closing keeps the place and clears both marks and the button.
    w.move(rt::twipsPoint(900, 600));
    w.close();
    EXPECT_EQ(settings().get("WindowSettings", "VibrasortWindow_Left", {}), "900");
    EXPECT_EQ(settings().get("WindowSettings", "VibrasortWindow_Top", {}), "600");
    EXPECT_FALSE(main->mnu(QStringLiteral("mnuOpenVibrasort")).Checked());
    EXPECT_FALSE(other->mnu(QStringLiteral("mnuOpenVibrasort")).Checked());
    EXPECT_FALSE(main->Image15->isOpen());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(mood, nullptr);
}

// A stored size larger than the screen is made to fit it, frame and all, also when the stored
// place is no number: an unreadable coordinate is where the window stands.
TEST_F(FrmVibrasortTest, ASizeLargerThanTheScreenFitsItWhateverThePlaceSays)
{
    // The stored size is twice the available area, Left is text that is no number and Top is
    // empty; the frame, not just the client area, must equal the available geometry exactly.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize stored = area.size() * 2;
    settings().set("WindowSettings", "VibrasortWindow_Width", QString::number(rt::pixelsToTwips(stored.width())));
    settings().set("WindowSettings", "VibrasortWindow_Height", QString::number(rt::pixelsToTwips(stored.height())));
    settings().set("WindowSettings", "VibrasortWindow_Left", QStringLiteral("left"));
    settings().set("WindowSettings", "VibrasortWindow_Top", QString());
    FrmVibrasort& w = open();
    ASSERT_TRUE(w.isVisible());
    const QRect frame = w.frameGeometry();
    EXPECT_EQ(frame, area) << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
}

TEST_F(FrmVibrasortTest, AGenreListThatCannotBeWrittenStillFillsTheSelector)
{
    // Without the Lists folder nothing is written, yet the selector still gets all 149 rows with
    // row 0 selected.
    QDir(dataPath(QStringLiteral("Lists"))).removeRecursively();
    FrmVibrasort& w = open();
    EXPECT_FALSE(QFile::exists(moods::genreSearchListPath()));
    EXPECT_EQ(w.lstSelectGenre->ListCount(), 149);
    EXPECT_EQ(w.lstSelectGenre->List(0), moods::MyPlaylist);
    EXPECT_EQ(w.lstSelectGenre->ListIndex(), 0);
}

TEST_F(FrmVibrasortTest, MyPlaylistStaysOnRowZeroWhateverIsAdded)
{
    // A list without the entry gains it in the selector only.
    listfile::save(moods::genreSearchListPath(), {"Rock", "!Punk", "Blues"});
    FrmVibrasort& w = open();
    EXPECT_EQ(w.lstSelectGenre->items(), (QStringList{moods::MyPlaylist, "!Punk", "Blues", "Rock"}));
    EXPECT_EQ(lines(moods::genreSearchListPath()).size(), 3);
    // "#1 Hits" lands on row 2, after "!Punk", and My Playlist stays on row 0 ahead of every name
    // added.
    ASSERT_TRUE(w.Add_Search_Type("#1 Hits"));
    EXPECT_EQ(w.lstSelectGenre->List(0), moods::MyPlaylist);
    EXPECT_EQ(w.lstSelectGenre->List(1), "!Punk");
    EXPECT_EQ(w.lstSelectGenre->List(2), "#1 Hits");
}

TEST_F(FrmVibrasortTest, DisplayTextsFollowTheTagRulesWithoutTheFileTypeRule)
{
    FrmVibrasort& w = open();
    const QString both = tagged("both.mp3", "Band", "Song", Rock);
    const QString artistOnly = tagged("artist.mp3", "Band", "", Rock);
    const QString titleOnly = tagged("title.mp3", "", "Song", Rock);
    const QString neither = tagged("neither.mp3", "", "", Rock);
    const QString wav = tempPath("music/tone.wav");
    ASSERT_TRUE(testing_support::writeWavFile(wav, 0.1));
    const QString missing = tempPath("music/gone.mp3");
    state().CurrentSongIndex = 0;
    // Six cases: both fields, artist only, title only, an all-empty tag, a WAV file and a path
    // that does not exist. A missing field gets a placeholder and " - Tag Not Complete"; the other
    // three show the path plus " - No ID3 Tag".
    fileList({both, artistOnly, titleOnly, neither, wav, missing});
    EXPECT_EQ(w.List4->items(), (QStringList{
                                    "Band - Song",
                                    "Band - (No Title In Tag) - Tag Not Complete",
                                    "(No Arist Name In Tag) - Song - Tag Not Complete",
                                    neither + " - No ID3 Tag",
                                    wav + " - No ID3 Tag",
                                    missing + " - No ID3 Tag",
                                }));
    // The rebuild selects CurrentSongIndex in both lists, the labels holding its tag.
    EXPECT_EQ(w.List2->ListIndex(), 0);
    EXPECT_EQ(w.List4->ListIndex(), 0);
    EXPECT_EQ(w.Label3->text(), "Band");
    EXPECT_EQ(w.Label2->text(), "Song");
    EXPECT_EQ(w.lblGenderofMusic->text(), "Rock");

    // A CurrentSongIndex past the end leaves the last row selected.
    state().CurrentSongIndex = 40;
    w.List4->Clear();
    w.ScanPlaylist();
    EXPECT_EQ(w.List4->ListCount(), 6);
    EXPECT_EQ(w.List2->ListIndex(), 5);
    EXPECT_EQ(w.List4->ListIndex(), 5);
}

TEST_F(FrmVibrasortTest, SendToAppendsOneLinePerSendFromBothMenus)
{
    FrmVibrasort& w = open();
    const QString a = tagged("a.mp3", "A", "One", Pop);
    const QString b = tagged("b.mp3", "B", "Two", Pop);
    fileList({a, b});
    // Two clicks of mnuAddToHappy with row 1 selected append b twice, and two of other's
    // mnuSendToHappy with playlist row 0 append a twice: four lines, each ending in CRLF, and no
    // message.
    w.List2->setListIndex(1);
    w.mnu(QStringLiteral("mnuAddToHappy")).click();
    w.mnu(QStringLiteral("mnuAddToHappy")).click();
    playlist->lstFilenames->setItems({a});
    playlist->lstID3SongNames->setItems({"A - One"});
    playlist->lstFilenames->setListIndex(0);
    other->mnu(QStringLiteral("mnuSendToHappy")).click();
    other->mnu(QStringLiteral("mnuSendToHappy")).click();
    EXPECT_EQ(lines(moods::moodListPath("Happy")), (QStringList{b, b, a, a}));
    EXPECT_TRUE(dialogs().messages.empty());
    const QByteArray bytes = testing_support::readBytes(moods::moodListPath("Happy"));
    EXPECT_EQ(bytes.count("\r\n"), 4);

    // The refusals of both forms.
    playlist->lstFilenames->setListIndex(-1);
    other->mnu(QStringLiteral("mnuSendToSad")).click();
    EXPECT_EQ(lastMessage(), "It has been detected that you have not selected a music filename.\r\n\r\n"
                             "Please select a music filename before continuing.\r\n");
    w.List2->Clear();
    w.List4->Clear();
    w.mnu(QStringLiteral("mnuAddToSad")).click();
    EXPECT_EQ(lastMessage(), "There are currently no music files available in the list.\r\n\r\n"
                             "This function will not be proformed.\r\n");
    EXPECT_EQ(lastTitle(), "Playlist Error");
    EXPECT_FALSE(QFile::exists(moods::moodListPath("Sad")));

    // Choosing the mood in mood mode shows the song twice.
    w.mnu(QStringLiteral("mnuShowMoodTypes")).click();
    w.lstSelectMood->setListIndex(0);
    EXPECT_EQ(w.List2->items(), (QStringList{b, b, a, a}));
    EXPECT_EQ(w.List4->items(), (QStringList{"B - Two", "B - Two", "A - One", "A - One"}));
}

TEST_F(FrmVibrasortTest, SendToOnAFullDiskKeepsTheMoodWholeAndSaysNothing)
{
    using testing_support::FullDisk;
    FrmVibrasort& w = open();
    const QString a = tagged("a.mp3", "A", "One", Pop);
    fileList({a});
    w.List2->setListIndex(0);
    playlist->lstFilenames->setItems({a});
    playlist->lstID3SongNames->setItems({"A - One"});
    playlist->lstFilenames->setListIndex(0);
    // Under and over the 16 KiB a buffered writer holds back until it closes the file.
    for (int songs : {5, 1000}) {
        SCOPED_TRACE(songs);
        QStringList old;
        // A line such as "/music/Artist 999/Song 999.mp3" is 30 bytes, so 5 lines stay far below
        // 16 KiB and 1000 lines, about 31 KB, go over it.
        for (int i = 0; i < songs; ++i)
            old << QStringLiteral("/music/Artist %1/Song %1.mp3").arg(i);
        ASSERT_TRUE(listfile::save(moods::moodListPath("Happy"), old));
        const QByteArray bytes = testing_support::readBytes(moods::moodListPath("Happy"));
        {
            // The inner scope ends FullDisk before the file is read back.
            FullDisk disk(FullDisk::Kind::FileSizeLimit, {});
            disk.fill();
            other->mnu(QStringLiteral("mnuSendToHappy")).click();
            w.mnu(QStringLiteral("mnuAddToHappy")).click();
        }
        EXPECT_TRUE(testing_support::readBytes(moods::moodListPath("Happy")) == bytes);
        EXPECT_TRUE(dialogs().messages.empty());
    }
}

TEST_F(FrmVibrasortTest, TheGenreSearchComparesWholeNamesIgnoringCase)
{
    FrmVibrasort& w = open();
    const QString ballad = tagged("ballad.mp3", "Slow", "Ballad", PowerBallad);
    const QString rock1 = tagged("rock1.mp3", "R", "One", Rock);
    const QString roll = tagged("roll.mp3", "RR", "Roll", RockAndRoll);
    const QString rock2 = tagged("rock2.mp3", "R", "", Rock);
    const QString untagged = song("none.mp3", std::nullopt);
    fileList({ballad, rock1, roll, rock2, untagged});

    // Only the Power Ballad song matches. The found list is shown and Label8 changes; the search
    // walks List2 and leaves it on its last row, 4, while List3 selects row 0.
    chooseGenre("Power Ballad");
    EXPECT_EQ(w.List3->items(), QStringList{ballad});
    EXPECT_EQ(w.List5->items(), QStringList{"Slow - Ballad"});
    EXPECT_EQ(w.Label8->text(), "Files Found For Selected Search:");
    EXPECT_TRUE(w.List5->isVisibleTo(&w));
    EXPECT_FALSE(w.List4->isVisibleTo(&w));
    EXPECT_EQ(w.windowTitle(), "Vibrasort - Tonequill");
    EXPECT_EQ(w.List2->ListIndex(), 4);  // the walk ends on the last row
    EXPECT_EQ(w.List3->ListIndex(), 0);

    // Names match whole only: the Rock & Roll song is left out although its genre starts with
    // "Rock". rock2 shows the title placeholder.
    chooseGenre("Rock");
    EXPECT_EQ(w.List3->items(), (QStringList{rock1, rock2}));
    EXPECT_EQ(w.List5->items(), (QStringList{"R - One", "R - (No Title In Tag) - Tag Not Complete"}));

    // "rock" becomes its own row; choosing it finds the same two songs as "Rock" because case is
    // ignored. Blues is chosen in between and shows the found list empty.
    ASSERT_TRUE(w.Add_Search_Type("rock"));
    chooseGenre("Blues");  // a genre no song has: the found list is shown, empty
    EXPECT_EQ(w.List3->ListCount(), 0);
    EXPECT_TRUE(w.List5->isVisibleTo(&w));
    w.lstSelectGenre->setListIndex(w.lstSelectGenre->items().indexOf("rock"));
    EXPECT_EQ(w.List3->items(), (QStringList{rock1, rock2}));

    // Back to the whole file list.
    w.lstSelectGenre->setListIndex(0);
    EXPECT_EQ(w.List3->ListCount(), 0);
    EXPECT_TRUE(w.List4->isVisibleTo(&w));
    EXPECT_EQ(w.Label8->text(), "Files In Current Playlist:");
}

TEST_F(FrmVibrasortTest, AddGenreTakesOneToThirtyCharacters)
{
    FrmVibrasort& w = open();
    const QString thirty(30, u'x');
    struct Case {
        QString type;
        bool added;
        const char* problem;
    };
    // Thirty characters are added with no message; thirty-one characters and the empty string are
    // refused, each with its own text under one title, and neither reaches the selector or the
    // file.
    const Case cases[] = {
        {thirty, true, nullptr},
        {thirty + u'y', false, "The Search Type that you have entered is larger than 30 characters."},
        {QString(), false, "You have not entered a new Search Type to be added to the Search list."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type.toStdString());
        dialogs().messages.clear();
        const int before = w.lstSelectGenre->ListCount();
        EXPECT_EQ(w.Add_Search_Type(c.type), c.added);
        EXPECT_EQ(w.lstSelectGenre->ListCount(), before + (c.added ? 1 : 0));
        EXPECT_EQ(lines(moods::genreSearchListPath()).contains(c.type), c.added);
        if (c.problem) {
            EXPECT_TRUE(lastMessage().startsWith(QString::fromLatin1(c.problem)));
            EXPECT_EQ(lastTitle(), "Search Type Adding Error");
        } else {
            EXPECT_TRUE(dialogs().messages.empty());
        }
    }
    // The saved list keeps the selector's order.
    EXPECT_EQ(lines(moods::genreSearchListPath()), w.lstSelectGenre->items());
}

TEST_F(FrmVibrasortTest, TheStatusLineCountsTheShownList)
{
    FrmVibrasort& w = open();
    const QString roll = tagged("roll.mp3", "RR", "Roll", RockAndRoll);
    struct Case {
        const char* genre;
        QStringList files;
        const char* caption;
        const char* shown;
    };
    // Each case gives a genre, the file list, statusCaption() and Label11's text. "None" stands
    // for a count of zero; Rock & Roll's ampersand is doubled in the caption but single on the
    // label; Drum & Bass finds none because roll's genre is Rock & Roll.
    const Case cases[] = {
        {":::... My Playlist", {}, "Songs In The Current Playlist:  None", "Songs In The Current Playlist:  None"},
        {":::... My Playlist", {roll, roll}, "Songs In The Current Playlist:  2", "Songs In The Current Playlist:  2"},
        {"Rock & Roll", {}, "All Songs Found For 'Rock && Roll':  None", "All Songs Found For 'Rock & Roll':  None"},
        {"Rock & Roll", {roll, roll, roll}, "All Songs Found For 'Rock && Roll':  3",
         "All Songs Found For 'Rock & Roll':  3"},
        {"Drum & Bass", {roll}, "All Songs Found For 'Drum & Bass':  None", "All Songs Found For 'Drum & Bass':  None"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        // Row 0 first, so every case starts from the file list; Timer3Tick refreshes the status
        // line at once instead of waiting for Timer3.
        w.lstSelectGenre->setListIndex(0);
        fileList(c.files);
        chooseGenre(QString::fromLatin1(c.genre));
        w.Timer3Tick();
        EXPECT_EQ(w.statusCaption(), QString::fromLatin1(c.caption));
        EXPECT_EQ(w.Label11->text(), QString::fromLatin1(c.shown));
    }

    // A long genre name in the narrowest window: the line stays whole and its count in sight.
    chooseGenre(QStringLiteral("Christian Gangsta Rap"));
    w.Timer3Tick();
    const auto& line = dynamic_cast<const rt::ElidingLabel&>(*w.Label11);
    EXPECT_EQ(line.text(), "All Songs Found For 'Christian Gangsta Rap':  None");
    EXPECT_NE(line.shownText(), line.text());
    EXPECT_TRUE(line.shownText().endsWith(QStringLiteral("':  None")));
    EXPECT_LE(line.fontMetrics().horizontalAdvance(line.shownText()), line.width());
    EXPECT_TRUE(QRect(QPoint(), w.Picture4->size()).contains(line.geometry()));
}

TEST_F(FrmVibrasortTest, TheStatusLineWakesOnlyAfterAChange)
{
    FrmVibrasort& w = open();
    // Once stopped and with events processed, Timer3 stays idle; adding a row to List2 or changing
    // the genre row starts it again.
    w.Timer3->stop();
    QApplication::processEvents();
    EXPECT_FALSE(w.Timer3->isActive());
    w.List2->AddItem(QStringLiteral("/m/a.mp3"));
    EXPECT_TRUE(w.Timer3->isActive());
    w.Timer3->stop();
    w.lstSelectGenre->setListIndex(1);
    EXPECT_TRUE(w.Timer3->isActive());
}

TEST_F(FrmVibrasortTest, ExportReplacesThePlayingPlaylistWithTheFoundList)
{
    FrmVibrasort& w = open();
    const QString rock1 = tagged("rock1.mp3", "R", "One", Rock);
    const QString pop = tagged("pop.mp3", "P", "Pop", Pop);
    const QString rock2 = tagged("rock2.mp3", "S", "Two", Rock);
    fileList({rock1, pop, rock2});
    chooseGenre("Rock");
    // The playlist window holds pop with a saved playlist selected, and the player is playing pop.
    playlist->lstFilenames->setItems({pop});
    playlist->lstID3SongNames->setItems({"P - Pop"});
    playlist->lstPlaylists->setItems({"Saved"});
    playlist->lstPlaylists->setListIndex(0);
    main->CurrentSongIndex = 0;
    auto* player = testing_support::FakeMediaControl::last();
    ASSERT_NE(player, nullptr);
    player->setFileName(pop);
    player->play();

    // Export replaces both playlist lists with the found list's paths and texts, selects row 0 in
    // both, clears the lstPlaylists selection, stops the player and leaves List3 on its last row,
    // all without a message.
    w.mnu(QStringLiteral("mnuImportToGullwhirl")).click();
    EXPECT_EQ(playlist->lstFilenames->items(), (QStringList{rock1, rock2}));
    EXPECT_EQ(playlist->lstID3SongNames->items(), (QStringList{"R - One", "S - Two"}));
    EXPECT_EQ(playlist->lstFilenames->ListIndex(), 0);
    EXPECT_EQ(playlist->lstID3SongNames->ListIndex(), 0);
    EXPECT_EQ(playlist->lstPlaylists->ListIndex(), -1);
    EXPECT_EQ(player->playState(), platform::MediaControl::Stopped);
    EXPECT_EQ(w.List3->ListIndex(), 1);
    EXPECT_TRUE(dialogs().messages.empty());

    // An empty found list is refused under the command's own title.
    chooseGenre("Blues");
    w.mnu(QStringLiteral("mnuImportToGullwhirl")).click();
    EXPECT_EQ(lastTitle(), "Playlist Modification Error");
    EXPECT_EQ(playlist->lstFilenames->ListCount(), 2);
}

// The video window, as far as the check for a loaded file reads it.
class VideoWindowStandIn : public QWidget {
public:
    // The window is registered with app::windows() as FrmVideoPlayer, and the player, a child
    // named App_Player1, goes when the widget does.
    VideoWindowStandIn()
    {
        player = new testing_support::FakeMediaControl();
        player->setParent(this);
        player->setObjectName(QStringLiteral("App_Player1"));
        app::windows().add(QStringLiteral("FrmVideoPlayer"), this);
    }
    testing_support::FakeMediaControl* player;
};

TEST_F(FrmVibrasortTest, PhysicallyDeleteRefusesLoadedSongsAsksAndKeepsAnUndeletableRow)
{
    FrmVibrasort& w = open();
    const QString a = tagged("a.mp3", "A", "One", Pop);
    const QString b = tagged("b.mp3", "B", "Two", Pop);
    // A folder cannot be deleted as a file: it stands for a file the system refuses to delete.
    const QString stuck = tempPath("music/stuck.mp3");
    // A folder named stuck.mp3 with a subfolder makes the path exist but refuse deletion as a
    // file.
    QDir().mkpath(stuck + "/inside");
    const QString gone = tempPath("music/gone.mp3");
    fileList({a, b, stuck, gone});
    auto select = [&](int row) {
        w.List2->setListIndex(row);
        w.List4->setListIndex(row);
    };
    auto run = [&] { w.mnu(QStringLiteral("mnuPhysicallyDeleteSelectedFile")).click(); };
    const QString inUse = "It has been detected that the song you are trying to delete is currently being played or "
                          "being access somewhere else.\r\n\r\nThis function will not be proformed.\r\n";

    // Loaded in the main window's player, the path in other letter case.
    main->App_Player1->setFileName(a.toUpper());
    select(0);
    run();
    EXPECT_EQ(lastMessage(), inUse);
    EXPECT_EQ(lastTitle(), "Physically Delete File Error");
    main->App_Player1->unload();
    // Loaded in the video window's player.
    {
        // The video window's player is found by its name and refuses the same way; leaving the
        // scope removes the widget.
        VideoWindowStandIn video;
        video.player->setFileName(a);
        dialogs().messages.clear();
        run();
        EXPECT_EQ(lastMessage(), inUse);
    }
    EXPECT_TRUE(QFile::exists(a));

    // Answered No.
    dialogs().messages.clear();
    // Answering No keeps the file and all four rows; the question carries the full path.
    dialogs().answers.push_back(platform::Answer::No);
    run();
    ASSERT_EQ(dialogs().messages.size(), 1u);
    EXPECT_EQ(dialogs().messages[0].title, "Physically Delete Confirmation");
    EXPECT_EQ(dialogs().messages[0].text, "You are about to physically delete the file from your computer:\r\n" + a
                                              + "\r\n\r\nAre you sure that you want to physically delete this file "
                                                "from your comptuer?\r\n");
    EXPECT_TRUE(QFile::exists(a));
    EXPECT_EQ(w.List2->ListCount(), 4);

    // Yes: the file and its row go, the next row is selected.
    state().CurrentSongIndex = 3;
    dialogs().answers.push_back(platform::Answer::Yes);
    run();
    EXPECT_FALSE(QFile::exists(a));
    EXPECT_EQ(w.List2->items(), (QStringList{b, stuck, gone}));
    EXPECT_EQ(w.List4->ListCount(), 3);
    EXPECT_EQ(w.List2->ListIndex(), 0);
    EXPECT_EQ(state().CurrentSongIndex, 2);

    // A file the system does not delete keeps its row, and the user is told.
    select(1);
    dialogs().messages.clear();
    dialogs().answers.push_back(platform::Answer::Yes);
    run();
    EXPECT_EQ(w.List2->items(), (QStringList{b, stuck, gone}));
    EXPECT_EQ(lastTitle(), "Physically Delete File Error");
    EXPECT_TRUE(lastMessage().startsWith("The file could not be deleted"));

    // A file already gone loses its row silently; the new last row is selected.
    select(2);
    dialogs().messages.clear();
    dialogs().answers.push_back(platform::Answer::Yes);
    run();
    EXPECT_EQ(dialogs().messages.size(), 1u);  // the question alone
    EXPECT_EQ(w.List2->items(), (QStringList{b, stuck}));
    EXPECT_EQ(w.List2->ListIndex(), 1);
    EXPECT_EQ(w.List4->ListIndex(), 1);
}

TEST_F(FrmVibrasortTest, ClosingFromTheTrayWhileItsTagEditorIsOpenWaitsForTheEditor)
{
    FrmVibrasort& w = open();
    const QString a = tagged("a.mp3", "A", "One", Pop);
    fileList({a});
    w.List2->setListIndex(0);
    bool stillThereInside = false;
    // The editor gets the window's name, the row and the path. Inside it the tray's item closes
    // the window and deferred deletes are processed, yet the window still exists, so its deletion
    // waits until the editor returns; Update_Selected_Song is called only while app::windows()
    // still finds it.
    id3_editor::setEditor([&](QWidget*, const id3_editor::Request& request) {
        EXPECT_EQ(request.theWindowToCheck, "FrmVibrasort");
        EXPECT_EQ(request.songIndex, 0);
        EXPECT_EQ(request.path, a);
        // The tray's item closes the window while the editor is open; events keep running.
        other->mnu(QStringLiteral("mnuOpenVibrasort")).click();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        stillThereInside = mood != nullptr;
        // The editor's save reaches the window only while it is there.
        if (auto* opener = app::windows().get<FrmVibrasort>(request.theWindowToCheck))
            opener->Update_Selected_Song("A - New", request.songIndex);
    });
    // After the editor returns, the menu and Image15 show the window closed, and the next deferred
    // delete frees it.
    w.mnu(QStringLiteral("mnuEditID3Info")).click();
    EXPECT_TRUE(stillThereInside);
    EXPECT_FALSE(main->mnu(QStringLiteral("mnuOpenVibrasort")).Checked());
    EXPECT_FALSE(main->Image15->isOpen());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(mood, nullptr);

    // Opened again: lists empty, genre mode, the kept index unchanged.
    state().CurrentSongIndex = 7;
    FrmVibrasort& again = open();
    EXPECT_EQ(again.List2->ListCount(), 0);
    EXPECT_EQ(state().CurrentSongIndex, 7);
}

TEST_F(FrmVibrasortTest, EditId3RefusesInOrder)
{
    FrmVibrasort& w = open();
    const QString a = tagged("a.mp3", "A", "One", Pop);
    const QString wav = tempPath("music/tone.wav");
    ASSERT_TRUE(testing_support::writeWavFile(wav, 0.1));
    int opened = 0;
    id3_editor::setEditor([&](QWidget*, const id3_editor::Request&) { ++opened; });
    auto run = [&] { w.mnu(QStringLiteral("mnuEditID3Info")).click(); };
    // Refusals come in order: an empty list, then a WAV row under "File Type Error", then a song
    // loaded in main's player. The editor is called only once nothing refuses.
    run();
    EXPECT_EQ(lastTitle(), "Playlist Error");
    fileList({a, wav});
    w.List2->setListIndex(1);
    run();
    EXPECT_EQ(lastTitle(), "File Type Error");
    main->App_Player1->setFileName(a);
    w.List2->setListIndex(0);
    run();
    EXPECT_TRUE(lastMessage().contains("trying to edit"));
    EXPECT_EQ(opened, 0);
    main->App_Player1->unload();
    run();
    EXPECT_EQ(opened, 1);
}

}  // namespace
