// The main window's procedures over the playing playlist: rescan, song labels, the default
// playlist pair and the in-place row updates.

#include "PlaylistFixture.h"

#include "common/ListFile.h"
#include "playlists/DefaultPlaylist.h"
#include "support/MediaFixtures.h"

#include <QFile>
#include <QHash>
#include <QLabel>
#include <array>

namespace {

class FrmMainWindowPlaylist : public testing_support::PlaylistEnv {
protected:
    // Five rows: two tagged songs, a wav, a vanished mp3 and the first song again.
    void fiveRows()
    {
        kay = song(QStringLiteral("kay.mp3"), QStringLiteral("Rain"), QStringLiteral("Kay"), QStringLiteral("Clouds"),
                   QStringLiteral("1999"));
        ann = song(QStringLiteral("ann.mp3"), QStringLiteral("Snow"), QStringLiteral("Ann"), QStringLiteral("Winter"),
                   QStringLiteral("2001"));
        gone = tempPath(QStringLiteral("songs/gone.mp3"));
        setRows({kay, QStringLiteral("/Music/song.wav"), ann, gone, kay}, {QStringLiteral("stale")});
    }

    QStringList labels() const
    {
        return {main->Label2->text(), main->Label3->text(), main->Label4->text(), main->Label5->text()};
    }

    QString kay, ann, gone;
};

TEST_F(FrmMainWindowPlaylist, RescanRebuildsEveryDisplayTextAndSelectsTheLoadedSong)
{
    struct Case {
        int current;
        int row;  // selected in both lists afterwards
        QStringList labels;
    };
    const Case cases[] = {
        {2, 2, {"Snow", "Ann", "Winter", "2001"}},
        // No such row: both lists stay on the last row, whose tag the labels show.
        {7, 4, {"Rain", "Kay", "Clouds", "1999"}},
        {-1, -1, {"", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        fiveRows();
        paths().setListIndex(1);
        main->CurrentSongIndex = c.current;

        main->ScanPlaylist();

        EXPECT_EQ(names().items(), (QStringList{"Kay - Rain", "song.wav", "Ann - Snow", gone + " - No ID3 Tag",
                                                "Kay - Rain"}));
        EXPECT_EQ(paths().ListIndex(), c.row);
        EXPECT_EQ(names().ListIndex(), c.row);
        EXPECT_EQ(labels(), c.labels);
        EXPECT_TRUE(main->SetIndexForList);
        EXPECT_FALSE(main->Label2->isHidden());
        EXPECT_FALSE(main->Label5->isHidden());
    }
}

TEST_F(FrmMainWindowPlaylist, RescanOfAnEmptyPlaylistChangesNothing)
{
    setRows({}, {QStringLiteral("left over")});
    main->SetIndexForList = false;
    main->ScanPlaylist();
    EXPECT_EQ(names().items(), QStringList{"left over"});
    EXPECT_FALSE(main->SetIndexForList);
}

TEST_F(FrmMainWindowPlaylist, LabelsShowTheSelectedEntry)
{
    fiveRows();
    // The file name until a look off the window's thread brings the tag.
    const auto shown = [this](const QStringList& expected) {
        return testing_support::waitUntil([&] { return labels() == expected; }, 10000);
    };
    paths().setListIndex(0);
    EXPECT_EQ(labels(), (QStringList{"", "kay.mp3", "", ""}));
    EXPECT_TRUE(shown({"Rain", "Kay", "Clouds", "1999"})) << labels().join(u'|').toStdString();
    paths().setListIndex(1);
    EXPECT_EQ(labels(), (QStringList{"", "song.wav", "", ""}));
    paths().setListIndex(3);
    EXPECT_TRUE(shown({"", "", "", ""})) << labels().join(u'|').toStdString();
    paths().setListIndex(4);
    EXPECT_EQ(labels(), (QStringList{"Rain", "Kay", "Clouds", "1999"})) << "kept";
    paths().setListIndex(-1);
    EXPECT_EQ(labels(), (QStringList{"", "", "", ""}));
    // Tag text is never markup.
    EXPECT_EQ(main->Label2->textFormat(), Qt::PlainText);
    EXPECT_EQ(main->Label3->textFormat(), Qt::PlainText);
}

TEST_F(FrmMainWindowPlaylist, DefaultPairIsWrittenAndReadBackRowForRow)
{
    // A comma is part of an entry, so both lists come back with as many rows.
    const QStringList pathRows{"/Music/a, b.mp3", "/Music/c.wav", "/Music/a, b.mp3"};
    const QStringList nameRows{"Kay - Rain, Snow", "c.wav", "Kay - Rain, Snow"};
    setRows(pathRows, nameRows);
    main->Save_Default_Playlist();

    setRows({}, {});
    playlists::Load_Default_Playlist(*main, *playlist);
    EXPECT_EQ(paths().items(), pathRows);
    EXPECT_EQ(names().items(), nameRows);
    EXPECT_TRUE(main->SetIndexForList);
    EXPECT_EQ(paths().ListIndex(), -1);
}

TEST_F(FrmMainWindowPlaylist, SavingAnEmptyPlaylistDeletesThePair)
{
    ASSERT_TRUE(testing_support::writeBytes(playlists::defaultPlaylistPath(), "/a.mp3\r\n"));
    ASSERT_TRUE(testing_support::writeBytes(playlists::defaultNamedPlaylistPath(), "a\r\n"));
    // Only the path list's rows count.
    setRows({}, {QStringLiteral("orphan")});
    main->Save_Default_Playlist();
    EXPECT_FALSE(QFile::exists(playlists::defaultPlaylistPath()));
    EXPECT_FALSE(QFile::exists(playlists::defaultNamedPlaylistPath()));
}

TEST_F(FrmMainWindowPlaylist, APairOfUnequalLengthGetsItsDisplayTextsRebuilt)
{
    const QString kaySong = song(QStringLiteral("kay.mp3"), QStringLiteral("Rain"), QStringLiteral("Kay"));
    ASSERT_TRUE(listfile::save(playlists::defaultPlaylistPath(), {kaySong, QStringLiteral("/Music/b.wav")}));
    ASSERT_TRUE(listfile::save(playlists::defaultNamedPlaylistPath(), {QStringLiteral("only one")}));
    playlists::Load_Default_Playlist(*main, *playlist);
    EXPECT_EQ(names().items(), (QStringList{"Kay - Rain", "b.wav"}));

    // Without the names file the texts are rebuilt as well.
    QFile::remove(playlists::defaultNamedPlaylistPath());
    setRows({}, {});
    playlists::Load_Default_Playlist(*main, *playlist);
    EXPECT_EQ(names().items(), (QStringList{"Kay - Rain", "b.wav"}));
}

TEST_F(FrmMainWindowPlaylist, APairCutShortByAKillShowsEachSongWithItsOwnText)
{
    const QString kaySong = song(QStringLiteral("kay.mp3"), QStringLiteral("Rain"), QStringLiteral("Kay"));
    const QString annSong = song(QStringLiteral("ann.mp3"), QStringLiteral("Snow"), QStringLiteral("Ann"));
    const QString files[] = {playlists::defaultPlaylistStampPath(), playlists::defaultPlaylistPath(),
                             playlists::defaultNamedPlaylistPath()};
    // Two saves of the same songs in other orders, each file as that save left it.
    const auto save = [&](const QStringList& rows, const QStringList& texts) {
        setRows(rows, texts);
        main->Save_Default_Playlist();
        std::array<QByteArray, 3> saved;
        for (int i = 0; i < 3; ++i)
            saved[i] = testing_support::readBytes(files[i]);
        return saved;
    };
    const auto a = save({kaySong, annSong, QStringLiteral("/Music/c.wav")}, {"Kay - Rain", "Ann - Snow", "c.wav"});
    const auto b = save({annSong, kaySong, QStringLiteral("/Music/c.wav")}, {"Ann - Snow", "Kay - Rain", "c.wav"});
    const QHash<QString, QString> textOf{
        {kaySong, "Kay - Rain"}, {annSong, "Ann - Snow"}, {QStringLiteral("/Music/c.wav"), "c.wav"}};

    // A kill may leave any file of the one save beside the others of the other.
    for (int mix = 0; mix < 8; ++mix) {
        SCOPED_TRACE(mix);
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(testing_support::writeBytes(files[i], (mix >> i) & 1 ? b[i] : a[i]));
        setRows({}, {});
        playlists::Load_Default_Playlist(*main, *playlist);
        ASSERT_EQ(paths().ListCount(), 3);
        ASSERT_EQ(names().ListCount(), 3);
        for (int row = 0; row < 3; ++row)
            EXPECT_EQ(names().List(row), textOf.value(paths().List(row))) << row;
    }

    // The names file stays a list file of display texts.
    EXPECT_EQ(testing_support::readBytes(playlists::defaultNamedPlaylistPath()), "Ann - Snow\r\nKay - Rain\r\nc.wav\r\n");
    // An empty playlist leaves no stamp behind.
    setRows({}, {});
    main->Save_Default_Playlist();
    EXPECT_FALSE(QFile::exists(playlists::defaultPlaylistStampPath()));
}

TEST_F(FrmMainWindowPlaylist, UpdatesReplaceOneExistingRowInPlace)
{
    fakeRows(5);
    const QStringList pathsBefore = paths().items();
    const QStringList namesBefore = names().items();
    paths().setListIndex(3);

    main->Update_Selected_Song(QStringLiteral("Kay - Rain"), 3);
    QStringList expectedNames = namesBefore;
    expectedNames[3] = QStringLiteral("Kay - Rain");
    EXPECT_EQ(names().items(), expectedNames);
    EXPECT_EQ(paths().items(), pathsBefore);

    main->Update_Selected_Filename(QStringLiteral("/m/renamed.mp3"), 1);
    QStringList expectedPaths = pathsBefore;
    expectedPaths[1] = QStringLiteral("/m/renamed.mp3");
    EXPECT_EQ(paths().items(), expectedPaths);

    // Rows that do not exist change nothing.
    for (int row : {-1, 5, 70}) {
        main->Update_Selected_Song(QStringLiteral("x"), row);
        main->Update_Selected_Filename(QStringLiteral("x"), row);
    }
    EXPECT_EQ(names().items(), expectedNames);
    EXPECT_EQ(paths().items(), expectedPaths);
    EXPECT_EQ(paths().ListIndex(), 3);
}

}  // namespace
