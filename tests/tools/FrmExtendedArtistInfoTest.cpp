// Extended artist information over its three sources: the playing playlist, the media library's
// songs and the mood window's search results.

#include "ToolsFixture.h"

#include "app/WindowRegistry.h"
#include "shell/WindowOpeners.h"
#include "tools/FrmExtendedArtistInfo.h"

#include <QLabel>
#include <QLineEdit>

using namespace testing_support;

namespace {

class FrmExtendedArtistInfoTest : public ToolsEnv {
protected:
    // Three of the MP3s share one artist spelled in three cases. Two of them carry albums that
    // differ only in case. The WAV carries the artist only in its file name.
    QStringList songs()
    {
        return {mp3(QStringLiteral("1.mp3"), 1, QStringLiteral("The Band"), QStringLiteral("One"),
                    QStringLiteral("mcdonald hits")),
                mp3(QStringLiteral("2.mp3"), 1, QStringLiteral("Someone"), QStringLiteral("Two"), QStringLiteral("X")),
                mp3(QStringLiteral("3.mp3"), 1, QStringLiteral("THE BAND"), QStringLiteral("Three"),
                    QStringLiteral("McDonald Hits")),
                mp3(QStringLiteral("4.mp3"), 1, QStringLiteral("the band"), QStringLiteral("Four")),
                wav(QStringLiteral("The Band.wav"), 1)};
    }

    // The dialog's lists and labels are copied out here while it is shown, so they can be checked
    // after showDialog returns.
    struct Result {
        QStringList songs;
        QStringList albums;
        QString songsFound;
        QString albumsFound;
    };

    // The dialog from the opener table, with the name typed and Scan pressed twice.
    Result scanTwice(const QString& source, const QString& artist)
    {
        Result result;
        // result is filled by reference inside the callback, so the test relies on showDialog
        // calling onShow before it returns.
        onShow = [&](QWidget& window) {
            auto& dialog = static_cast<FrmExtendedArtistInfo&>(window);
            // Before any scan the songs-found label reads None.
            EXPECT_EQ(dialog.Label5->text(), QStringLiteral("None"));
            dialog.Text1->setText(artist);
            // Scanning twice appends the same three songs again, so six are listed. The album list
            // still holds one entry, so albums are kept distinct.
            dialog.Command2_Click();
            dialog.Command2_Click();
            result = {dialog.List1->items(), dialog.List2->items(), dialog.Label5->text(), dialog.Label7->text()};
        };
        window_openers::showDialog(QStringLiteral("FrmExtendedArtistInfo"), source);
        return result;
    }
};

TEST_F(FrmExtendedArtistInfoTest, ListsTheArtistsSongsAndDistinctAlbumsFromEachSource)
{
    const QStringList files = songs();
    // The expected rows follow file order: 1.mp3, 3.mp3, 4.mp3, and never the WAV or the other
    // artist.
    const QStringList found{"The Band - One", "THE BAND - Three", "the band - Four"};
    const QStringList twice = found + found;

    // A stand-in library and mood window with their lists under their own names.
    QWidget library;
    // The lists are given the object names the dialog looks up and are registered under the window
    // names used as sources.
    auto* musicList = new rt::ListBox(&library);
    musicList->setObjectName(QStringLiteral("lstMusicList"));
    QWidget moods;
    auto* moodList = new rt::ListBox(&moods);
    moodList->setObjectName(QStringLiteral("List3"));
    app::windows().add(QStringLiteral("FrmMediaLibrary"), &library);
    app::windows().add(QStringLiteral("FrmVibrasort"), &moods);
    musicList->setItems(files);
    moodList->setItems(files);
    int moodClicks = 0;
    // Scanning from the mood window must click its list at least once, which this counter records.
    QObject::connect(moodList, &rt::ListBox::Click, [&moodClicks] { ++moodClicks; });

    load(files);
    // Loaded song 1 and selected row 3 differ, so the main-window source is checked against both.
    main->CurrentSongIndex = 1;
    paths().setListIndex(3);

    struct Case {
        const char* source;
        rt::ListBox* list;
        QString album;
        int lastSelected;
    };
    // The main window yields the album in the case of 3.mp3, the other sources that of 1.mp3.
    // Afterwards the main playlist is back on row 1, while the other two lists end on row 4.
    const Case cases[] = {
        {"FrmMainWindow", &paths(), QStringLiteral("McDonald Hits"), 1},
        {"FrmMediaLibrary", musicList, QStringLiteral("mcdonald hits"), 4},
        {"FrmVibrasort", moodList, QStringLiteral("mcdonald hits"), 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        const Result result = scanTwice(QString::fromLatin1(c.source), QStringLiteral("THE band"));
        EXPECT_EQ(result.songs, twice);
        EXPECT_EQ(result.albums, QStringList{c.album});
        EXPECT_EQ(result.songsFound, QStringLiteral("6"));
        EXPECT_EQ(result.albumsFound, QStringLiteral("1"));
        EXPECT_EQ(c.list->ListIndex(), c.lastSelected);
    }
    // The names list of the main window also ends on the loaded song.
    EXPECT_EQ(names().ListIndex(), 1);
    EXPECT_GE(moodClicks, 1);

    // A trailing space matches no song, and both counters then read None instead of 0.
    const Result none = scanTwice(QStringLiteral("FrmVibrasort"), QStringLiteral("The Band "));
    EXPECT_TRUE(none.songs.isEmpty());
    EXPECT_EQ(none.songsFound, QStringLiteral("None"));
    EXPECT_EQ(none.albumsFound, QStringLiteral("None"));
    EXPECT_TRUE(dialogs().messages.empty());
}

TEST_F(FrmExtendedArtistInfoTest, TheOpenersRefuseWhatTheyCannotScan)
{
    // With no songs loaded the command refuses before any dialog is shown.
    main->mnu(QStringLiteral("mnuSHowExtendedArtsitInformation")).click();
    EXPECT_EQ(takeMessage(), message(QStringLiteral("Playlist Error"), EmptyListText, NotPerformed));

    // This Artist: the selected song's artist is scanned for before the dialog shows.
    load(songs());
    main->CurrentSongIndex = 0;
    // The artist typed for the dialog comes from the selected row 2, whose tag reads THE BAND, not
    // from loaded song 0.
    paths().setListIndex(2);
    QStringList listed;
    QString typed;
    onShow = [&](QWidget& window) {
        auto& dialog = static_cast<FrmExtendedArtistInfo&>(window);
        listed = dialog.List1->items();
        typed = dialog.Text1->text();
        // Clearing the box and pressing Scan shows that an empty name is refused under this
        // command's own error title.
        dialog.Text1->clear();
        dialog.Command2_Click();
    };
    main->mnu(QStringLiteral("mnuEntendedInformationForArtist")).click();
    EXPECT_EQ(typed, QStringLiteral("THE BAND"));
    // The three songs were already listed when the dialog first showed, before any press of Scan.
    EXPECT_EQ(listed.size(), 3);
    EXPECT_EQ(takeMessage(), message(QStringLiteral("Finding Entended Artist Information Error"),
                                     QStringLiteral("It has been detected that you have not entered an artist name."),
                                     NotPerformed));
}

}  // namespace
