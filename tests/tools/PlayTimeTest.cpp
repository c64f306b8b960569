// Summing play times: the HTML export's running sum and the total play time dialog's rounded
// songs, and what both dialogs show for a playlist.

#include "ToolsFixture.h"

#include "app/WindowRegistry.h"
#include "shell/WindowOpeners.h"
#include "tools/FrmGenerateHTML.h"
#include "tools/FrmTotalPlayTime.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>
#include <vector>

using namespace testing_support;

namespace {

TEST(PlayTimeSums, RoundTheRunningSumOrEachSongHalfToEven)
{
    struct Case {
        std::vector<double> seconds;
        qint64 runningSum;
        qint64 eachSong;
    };
    const Case cases[] = {
        {{0.5, 0.5, 0.5}, 0, 0},
        {{1, 2.5}, 4, 3},
        {{12.5}, 12, 12},
        {{13.5}, 14, 14},
        {{0.4, 0.4, 0.4}, 0, 0},
        {{0.6, 0.6}, 2, 2},
        // A duration that could not be had adds nothing.
        {{1, std::nan(""), -3, 2}, 3, 3},
        // No 16-bit limit: more than nine hours are summed whole.
        {{20000, 20000}, 40000, 40000},
    };
    for (const Case& c : cases) {
        qint64 running = 0;
        qint64 each = 0;
        for (double s : c.seconds) {
            running = tools::addToRoundedSum(running, s);
            each = tools::addRoundedSong(each, s);
        }
        EXPECT_EQ(running, c.runningSum) << c.seconds.size() << " songs, first " << c.seconds.front();
        EXPECT_EQ(each, c.eachSong) << c.seconds.size() << " songs, first " << c.seconds.front();
    }
    EXPECT_EQ(tools::formatTotal(40000), QStringLiteral("666:40"));
}

class PlayTimeDialogs : public ToolsEnv {
protected:
    QString totalOfTotalPlayTime()
    {
        QString total;
        onShow = [&total](QWidget& window) {
            auto& dialog = static_cast<FrmTotalPlayTime&>(window);
            dialog.Command2_Click();
            total = dialog.Label4->text();
        };
        main->mnu(QStringLiteral("mnuCheckTotalPlayTime")).click();
        return total;
    }

    QString totalOfHtmlExport()
    {
        QString total;
        dialogs().saveAnswers.push_back(tempPath(QStringLiteral("page.html")));
        dialogs().answers.push_back(platform::Answer::No);
        onShow = [&total](QWidget& window) {
            auto& dialog = static_cast<FrmGenerateHTML&>(window);
            dialog.Text1->setText(QStringLiteral("Mix"));
            dialog.Command2_Click();
            total = dialog.Label4->text();
        };
        main->mnu(QStringLiteral("mnuGeneratePlaylist")).click();
        dialogs().messages.clear();
        return total;
    }
};

TEST_F(PlayTimeDialogs, AnUnreadableSongAddsNothingInBothTools)
{
    // 1 s, a file that is gone, 2.5 s: each song rounded gives 1 + 0 + 2, the running sum 1, 1, 4.
    load({wav(QStringLiteral("one.wav"), 1), tempPath(QStringLiteral("songs/gone.mp3")),
          wav(QStringLiteral("two and a half.wav"), 2.5)});
    EXPECT_EQ(totalOfTotalPlayTime(), QStringLiteral("00:03"));
    EXPECT_EQ(totalOfHtmlExport(), QStringLiteral("00:04"));
}

TEST_F(PlayTimeDialogs, AMidiSongCountsEachTempoForItsOwnBeats)
{
    // Two beats of 0.5 s, then two of 1.5 s: 4 s (the last tempo over every beat would give 6 s).
    const QString song = tempPath(QStringLiteral("songs/tempo.mid"));
    ASSERT_TRUE(writeBytes(song, midiSong(0, 96,
                                          {midiTempo(0, 500000) + midiEvent(0, QByteArray("\x90\x3C\x64", 3))
                                           + midiTempo(192, 1500000) + midiEvent(192, QByteArray("\x80\x3C\x40", 3))
                                           + midiEndOfTrack(0)})));
    load({song});
    EXPECT_EQ(totalOfTotalPlayTime(), QStringLiteral("00:04"));
    EXPECT_EQ(totalOfHtmlExport(), QStringLiteral("00:04"));
}

TEST_F(PlayTimeDialogs, LongPlaylistsAreSummedWhole)
{
    fakeRows(3);
    tools::setDurationSource([](const QString&) { return 15000.0; });
    EXPECT_EQ(totalOfTotalPlayTime(), QStringLiteral("750:00"));
    EXPECT_EQ(totalOfHtmlExport(), QStringLiteral("750:00"));
}

TEST_F(PlayTimeDialogs, CheckReturnsThePlaylistToTheLoadedSongAndGoesIdle)
{
    fakeRows(5);
    tools::setDurationSource([](const QString&) { return 10.0; });
    paths().setListIndex(1);
    main->CurrentSongIndex = 3;
    FrmTotalPlayTime dialog(QStringLiteral("FrmMainWindow"));
    EXPECT_EQ(dialog.Label3->text(), QStringLiteral("5"));
    EXPECT_EQ(dialog.Label4->text(), QStringLiteral("00:00"));
    dialog.Command2_Click();
    EXPECT_EQ(dialog.Label4->text(), QStringLiteral("00:50"));
    EXPECT_EQ(paths().ListIndex(), 3);
    EXPECT_EQ(names().ListIndex(), 3);
    EXPECT_TRUE(main->SetIndexForList);
    EXPECT_FALSE(main->Label3->isHidden());
    EXPECT_EQ(dialog.Label6->text(), tools::Inactive);
    EXPECT_TRUE(dialog.Command1->isEnabled());
    EXPECT_TRUE(dialog.Command2->isEnabled() && dialog.Command2->isDefault());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // Past the last row the walk leaves the last row selected in both lists.
    main->CurrentSongIndex = 9;
    dialog.Command2_Click();
    EXPECT_EQ(paths().ListIndex(), 4);
    EXPECT_EQ(names().ListIndex(), 4);
}

// Both tools over the playing playlist: the rows in between are never selected (nothing follows
// them), and the lists and the main window's labels end on the loaded song.
class PlaylistWalk : public PlayTimeDialogs, public ::testing::WithParamInterface<bool> {};

TEST_P(PlaylistWalk, SelectsNoRowInBetweenAndEndsOnTheLoadedSong)
{
    const QStringList titles{QStringLiteral("First"), QStringLiteral("Second"), QStringLiteral("Third"),
                             QStringLiteral("Fourth"), QStringLiteral("Fifth")};
    QStringList songs;
    for (const QString& title : titles)  // 100 frames of 24 ms each
        songs << mp3(title + QStringLiteral(".mp3"), 2.4, QStringLiteral("Band"), title);
    load(songs);
    main->CurrentSongIndex = 3;
    paths().setListIndex(1);
    QObject watcher;
    std::vector<int> selected;
    QObject::connect(&paths(), &rt::ListBox::Click, &watcher, [&] { selected.push_back(paths().ListIndex()); });

    const bool html = GetParam();
    EXPECT_EQ(html ? totalOfHtmlExport() : totalOfTotalPlayTime(), QStringLiteral("00:10"));

    // Only the start (none), the last row and the loaded song, as the walk leaves the lists.
    for (const int row : selected)
        EXPECT_TRUE(row == -1 || row == 4 || row == 3) << row;
    EXPECT_EQ(paths().ListIndex(), 3);
    EXPECT_EQ(names().ListIndex(), 3);
    EXPECT_EQ(main->Label2->text(), QStringLiteral("Fourth"));
    EXPECT_FALSE(main->Label2->isHidden());
}

INSTANTIATE_TEST_SUITE_P(Tools, PlaylistWalk, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
    return std::string(info.param ? "HtmlExport" : "TotalPlayTime");
});

TEST_F(PlayTimeDialogs, TheLibraryListIsTotalledAndLeftOnItsLastRowWithItsOtherListsStill)
{
    tools::setDurationSource([](const QString& path) { return path.endsWith(QStringLiteral("b")) ? 2.5 : 1.0; });
    // A stand-in library whose song list moves its artist column along.
    QWidget library;
    auto* list3 = new rt::ListBox(&library);
    list3->setObjectName(QStringLiteral("List3"));
    rt::ListBox artists;
    QObject::connect(list3, &rt::ListBox::Click, [&] { artists.setListIndex(list3->ListIndex()); });
    app::windows().add(QStringLiteral("FrmMediaLibrary"), &library);
    list3->setItems({QStringLiteral("/l/a"), QStringLiteral("/l/b"), QStringLiteral("/l/c")});
    artists.setItems(list3->items());
    list3->setListIndex(0);

    QString total;
    onShow = [&total](QWidget& window) {
        auto& dialog = static_cast<FrmTotalPlayTime&>(window);
        EXPECT_EQ(dialog.Label3->text(), QStringLiteral("3"));
        dialog.Command2_Click();
        total = dialog.Label4->text();
    };
    // The playing playlist is empty, which does not matter here.
    window_openers::showDialog(QStringLiteral("FrmTotalPlayTime"), QStringLiteral("FrmMediaLibrary"));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(total, QStringLiteral("00:04"));  // 1 + 2 + 1
    EXPECT_EQ(list3->ListIndex(), 2);
    EXPECT_EQ(artists.ListIndex(), 0);
    // Its selection handling answers again afterwards.
    list3->setListIndex(1);
    EXPECT_EQ(artists.ListIndex(), 1);
}

}  // namespace
