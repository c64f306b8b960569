// The video window as a whole: load from the default video playlist and the settings, the main
// player section, the layout, sound, closing and what survives it, the saved playlists, the File
// commands, and how the main window and the other windows reach it.

#include "players/video/VideoFixture.h"

#include "app/SettingsKeys.h"
#include "common/ListFile.h"
#include "common/controls/US_wScrollbar.h"
#include "runtime/Conversions.h"
#include "runtime/PictureButton.h"
#include "runtime/Twips.h"
#include "runtime/WindowPlace.h"
#include "shell/WindowOpeners.h"

#include <QDir>
#include <QFile>
#include <QLabel>

using namespace testing_support;

namespace {

// Shorthand over VideoEnv: the default playlist path, plain writes to the settings store, and
// widget geometry converted from pixels to twips so layout checks can use the window's twip
// figures.
class FrmVideoPlayerTest : public VideoEnv {
protected:
    QString defaultPlaylist() const { return FrmVideoPlayer::defaultPlaylistPath(); }
    // Every write goes to the keys::Settings section; other sections are written through
    // settings() directly.
    void store(const QString& key, const QString& value) { settings().set(keys::Settings, key, value); }
    QString stored(const QString& section, const QString& key)
    {
        // "(none)" comes back for a key that was never written, so a test can tell an absent key
        // from an empty value.
        return settings().get(section, key, QStringLiteral("(none)"));
    }
    // Pixel-to-twip conversion can round, which is why several layout checks below allow 15 twips
    // either way.
    static int twipsTop(const QWidget* w) { return rt::pixelsToTwips(w->y()); }
    static int twipsHeight(const QWidget* w) { return rt::pixelsToTwips(w->height()); }
};

TEST_F(FrmVideoPlayerTest, OpensOnTheDefaultVideoPlaylistOrEmpty)
{
    // openVideo never shows the window, so visibility below is asked with isVisibleTo, which
    // follows the widgets' own show/hide state.
    openVideo();
    EXPECT_EQ(video->List1->ListCount(), 0);
    EXPECT_EQ(video->List2->ListCount(), 0);
    EXPECT_EQ(video->CurrentSongIndex, -1);
    EXPECT_EQ(video->List2->ListIndex(), -1);
    EXPECT_TRUE(video->List2->isVisibleTo(video));
    EXPECT_FALSE(video->List1->isVisibleTo(video));
    EXPECT_FALSE(video->videoArea->isVisibleTo(video));
    EXPECT_EQ(video->windowTitle(), QStringLiteral("Video Player - Tonequill"));
    closeVideo();

    // The short name in List2 is the part after the last slash, with its case kept ("First
    // Clip.AVI").
    ASSERT_TRUE(listfile::save(defaultPlaylist(), {QStringLiteral("/v/First Clip.AVI"), QStringLiteral("/w/b.mpg")}));
    openVideo();
    EXPECT_EQ(video->List1->items(), QStringList({"/v/First Clip.AVI", "/w/b.mpg"}));
    EXPECT_EQ(video->List2->items(), QStringList({"First Clip.AVI", "b.mpg"}));
    EXPECT_EQ(video->List1->ListIndex(), 0);
    EXPECT_EQ(video->List2->ListIndex(), 0);
    EXPECT_EQ(video->CurrentSongIndex, 0);
    // The shortcut text follows a tab in each menu caption.
    EXPECT_EQ(video->mnu(QStringLiteral("mnuPlay")).Caption(), QStringLiteral("&Play\tP"));
    EXPECT_EQ(video->mnu(QStringLiteral("mnuMoveSelectedUpOne")).Caption(), QStringLiteral("Move Selected &Up One...\tAlt+Up"));
}

TEST_F(FrmVideoPlayerTest, StoredOptionsAreApplied)
{
    // All options are stored before openVideo because the window reads them while it loads.
    store(keys::ShowTimeElasped_VideoWindow, QStringLiteral("0"));
    store(keys::ShowTimeRemaining_VideoWindow, QStringLiteral("1"));
    store(keys::OpenVideoPlayerSection, QStringLiteral("5"));
    store(keys::VideoWindowPlaylistFontSize, QStringLiteral("12"));
    // Balance level 80 reaches the control as (80 - 50) * 100 = 3000, so 0..100 maps onto
    // -5000..5000 with 50 at the centre.
    store(keys::VideoBalanceLevel, QStringLiteral("80"));
    openVideo();
    EXPECT_FALSE(video->mnu(QStringLiteral("mnuTimeElasped")).Checked());
    EXPECT_TRUE(video->mnu(QStringLiteral("mnuTimeRemaining")).Checked());
    EXPECT_TRUE(video->mnu(QStringLiteral("mnuOpenVideoWindowAtStartUp")).Checked());
    // The stored font size applies to all three lists, including List3 of saved playlists.
    for (rt::ListBox* list : {video->List1, video->List2, video->List3})
        EXPECT_EQ(list->fontSize(), 12);
    EXPECT_EQ(videoPlayer().balance, 3000);
}

TEST_F(FrmVideoPlayerTest, TheMainPlayerSectionHiddenAndToggledBack)
{
    store(keys::ShowMainPlayerSectionForVideoPlayer, QStringLiteral("0"));
    openVideo();
    // A fixed size in twips gives the positions below known values.
    video->resize(rt::twipsSize(7000, 8000));
    const int hiddenVideoHeight = twipsHeight(video->videoArea);
    EXPECT_EQ(twipsHeight(video->Picture1), FrmVideoPlayer::PanelHeightHidden);
    EXPECT_EQ(twipsTop(video->Picture5), 0);
    // Hidden, Picture5 sits at the panel top and List2 300 twips under it; shown, both drop by the
    // same amount (1900 and 2200).
    EXPECT_EQ(twipsTop(video->List2), 300);
    EXPECT_FALSE(video->Image3->isVisibleTo(video));

    video->mnu(QStringLiteral("mnuShowMainPlayerSection")).click();
    EXPECT_EQ(stored(keys::Settings, keys::ShowMainPlayerSectionForVideoPlayer), QStringLiteral("1"));
    EXPECT_EQ(twipsHeight(video->Picture1), FrmVideoPlayer::PanelHeightShown);
    EXPECT_NEAR(twipsTop(video->Picture5), 1900, 15);
    EXPECT_NEAR(twipsTop(video->List2), 2200, 15);
    EXPECT_TRUE(video->Image3->isVisibleTo(video));
    // The video area gives up exactly what the panel gains, so the window's own size is unchanged.
    EXPECT_EQ(hiddenVideoHeight - twipsHeight(video->videoArea), FrmVideoPlayer::PanelHeightShown - FrmVideoPlayer::PanelHeightHidden);
    // The lists keep nearly their height.
    EXPECT_NEAR(twipsHeight(video->List2), 1895, 30);

    video->mnu(QStringLiteral("mnuShowMainPlayerSection")).click();
    EXPECT_EQ(stored(keys::Settings, keys::ShowMainPlayerSectionForVideoPlayer), QStringLiteral("0"));
    // Toggling back restores the exact hidden height, so the two layouts undo each other.
    EXPECT_EQ(twipsHeight(video->videoArea), hiddenVideoHeight);
    EXPECT_EQ(twipsTop(video->List2), 300);
}

TEST_F(FrmVideoPlayerTest, LayoutHangsThePanelUnderTheVideo)
{
    openVideo();
    video->resize(rt::twipsSize(9000, 9000));
    const QWidget* area = video->videoArea;
    const int clientWidth = rt::pixelsToTwips(video->client->width());
    const int clientHeight = rt::pixelsToTwips(video->client->height());
    // The video area is 240 twips narrower than the client area; Picture1 is 160 twips narrower
    // and ends 120 twips above the client bottom.
    EXPECT_NEAR(rt::pixelsToTwips(area->width()), clientWidth - 240, 15);
    // Compared in pixels: no gap is left between the video area's bottom and the panel's top.
    EXPECT_EQ(area->y() + area->height(), video->Picture1->y());
    EXPECT_NEAR(twipsTop(video->Picture1) + twipsHeight(video->Picture1), clientHeight - 120, 15);
    EXPECT_NEAR(rt::pixelsToTwips(video->Picture1->width()), clientWidth - 160, 15);
    // Very small: the steps that can be done are done.
    video->resize(30, 30);
    EXPECT_GE(video->videoArea->height(), 0);
}

TEST_F(FrmVideoPlayerTest, VolumeFromTheStoreAndItsCommands)
{
    const struct {
        const char* stored;
        const char* shown;
        int level;
    } cases[] = {{nullptr, "50", -3000}, {"100", "100", 0}, {"abc", "50", -3000}, {"150", "150", 0}, {"0", "0", -6000}};
    // The x of Label6 at volume 50 is taken from the first case, the one with no stored key, so
    // the "100" case can check that the caption moved right. The table order matters.
    int captionAt50 = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(none)");
        // A null case leaves the key unwritten; each later case overwrites the same key.
        if (c.stored)
            store(keys::VideoVolumeLevel, QString::fromLatin1(c.stored));
        openVideo();
        EXPECT_EQ(video->lblVolume->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(videoPlayer().volume, c.level);
        if (!c.stored)
            captionAt50 = video->Label6->x();
        if (c.stored && std::string_view(c.stored) == "100") {
            EXPECT_GT(video->Label6->x(), captionAt50);
        }
        closeVideo();
    }

    // From 99, one step up reaches 100 and a second step stays at 100. Lowest gives 0 with the
    // slider at 0, and a step down from 0 stays at 0.
    store(keys::VideoVolumeLevel, QStringLiteral("99"));
    openVideo();
    video->mnuIncreaseVolumeClick();
    EXPECT_EQ(video->lblVolume->text(), QStringLiteral("100"));
    EXPECT_EQ(videoPlayer().volume, 0);
    video->mnuIncreaseVolumeClick();
    EXPECT_EQ(video->lblVolume->text(), QStringLiteral("100"));
    video->mnuLowestVolumeClick();
    EXPECT_EQ(videoPlayer().volume, -6000);
    EXPECT_EQ(video->pgbVolumeSlider->Value(), 0);
    video->mnuDecreaseVolumeClick();
    EXPECT_EQ(video->lblVolume->text(), QStringLiteral("0"));
    video->pgbVolumeSlider->setValue(80);
    // The slider's value reaches the label and the control through the mouse-move handler with the
    // left button held: 80 gives (80 - 100) * 60 = -1200.
    video->pgbVolumeSliderMouseMove(rt::ButtonLeft);
    EXPECT_EQ(video->lblVolume->text(), QStringLiteral("80"));
    EXPECT_EQ(videoPlayer().volume, -1200);
}

TEST_F(FrmVideoPlayerTest, StoredVolumesBeyondTheScalePlayAtItsNearestEnd)
{
    // Hand-edited figures: shown as stored, played within the control's scale.
    const struct {
        const char* stored;
        int level;
    } cases[] = {{"-2147483649", -6000}, {"-1e300", -6000}, {"-1", -6000},     {"2147483648", 0},
                 {"1e300", 0},           {"101", 0},         {"12.5", -5250}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        store(keys::VideoVolumeLevel, QString::fromLatin1(c.stored));
        openVideo();
        EXPECT_EQ(video->lblVolume->text(), QString::fromLatin1(c.stored));
        EXPECT_EQ(videoPlayer().volume, c.level);
        closeVideo();
    }
}

TEST_F(FrmVideoPlayerTest, BalanceStepsOnTheGridOfTens)
{
    openVideo();
    const struct {
        const char* from;
        void (FrmVideoPlayer::*command)();
        const char* to;
        std::optional<int> sent;
    } cases[] = {
        {"90", &FrmVideoPlayer::mnuIncreaseBalanceToRightClick, "100", 5000},
        {"100", &FrmVideoPlayer::mnuIncreaseBalanceToRightClick, "100", std::nullopt},
        {"10", &FrmVideoPlayer::mnuIncreaseBalanceToLeftClick, "0", -5000},
        {"55", &FrmVideoPlayer::mnuIncreaseBalanceToLeftClick, "45", std::nullopt},
        {"30", &FrmVideoPlayer::mnuCenterTheBalanceClick, "50", 0},
    };
    for (const auto& c : cases) {
        // Each command reads its starting level from the label text, so setting the label is
        // enough to begin a case.
        video->lblBalanceLevel->setText(QString::fromLatin1(c.from));
        // The calls are cleared so each case sees only what its own command sent.
        videoPlayer().calls.clear();
        (video->*c.command)();
        EXPECT_EQ(video->lblBalanceLevel->text(), QString::fromLatin1(c.to)) << c.from;
        const QStringList sent = c.sent ? QStringList({QStringLiteral("setBalance %1").arg(*c.sent)}) : QStringList();
        EXPECT_EQ(videoPlayer().calls, sent) << c.from;
    }
}

TEST_F(FrmVideoPlayerTest, ClosingSavesAndReportsToTheMainWindow)
{
    // Opening from the main window's menu checks that item and marks Image23 open; the window is
    // then found in the windows registry.
    main->mnu(QStringLiteral("mnuPlayVideoFile")).click();
    video = app::windows().get<FrmVideoPlayer>(QStringLiteral("FrmVideoPlayer"));
    ASSERT_TRUE(video);
    EXPECT_TRUE(main->mnu(QStringLiteral("mnuPlayVideoFile")).Checked());
    EXPECT_TRUE(main->Image23->isOpen());
    // The expected stored figures follow from these steps: volume 50 plus one step is 51, balance
    // 50 less one step is 40, and the size and place are in twips.
    clips(2);
    playClip(1);
    video->mnuPauseClick();
    video->mnuIncreaseVolumeClick();
    video->mnuIncreaseBalanceToLeftClick();
    video->resize(rt::twipsSize(7500, 8100));
    rt::moveFrame(*video, rt::twipsPoint(600, 900));
    videoPlayer().calls.clear();

    // Clicking the checked menu item again closes the window.
    main->mnu(QStringLiteral("mnuPlayVideoFile")).click();
    // Deferred deletes are flushed so that the QPointer drops to null once the window is gone.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(video);
    EXPECT_FALSE(main->mnu(QStringLiteral("mnuPlayVideoFile")).Checked());
    EXPECT_FALSE(main->Image23->isOpen());
    EXPECT_EQ(stored(keys::Settings, keys::VideoVolumeLevel), QStringLiteral("51"));
    EXPECT_EQ(stored(keys::Settings, keys::VideoBalanceLevel), QStringLiteral("40"));
    EXPECT_EQ(stored(keys::WindowSettings, keys::VideoPlayerWindow_Left), QStringLiteral("600"));
    EXPECT_EQ(stored(keys::WindowSettings, keys::VideoPlayerWindow_Top), QStringLiteral("900"));
    EXPECT_EQ(stored(keys::WindowSettings, keys::VideoPlayerWindow_Width), QStringLiteral("7500"));
    EXPECT_EQ(stored(keys::WindowSettings, keys::VideoPlayerWindow_Height), QStringLiteral("8100"));
    QStringList saved;
    ASSERT_TRUE(listfile::load(defaultPlaylist(), saved));
    // The default playlist is saved from List1, so it holds full paths.
    EXPECT_EQ(saved, QStringList({"/v/clip0.avi", "/v/clip1.avi"}));

    // Reopened in the same run: the copied path is still there; an empty list deletes the file.
    app::videoPlayer().CopiedFilename = QStringLiteral("/v/kept.avi");
    openVideo();
    EXPECT_EQ(video->List1->ListCount(), 2);
    EXPECT_EQ(video->lblVolume->text(), QStringLiteral("51"));
    video->mnuClearThePlaylistClick();
    closeVideo();
    // Closing with an empty list removes the default playlist file rather than writing an empty
    // one.
    EXPECT_FALSE(QFile::exists(defaultPlaylist()));
    openVideo();
    video->mnuPasteCopiedFilenameClick();
    EXPECT_EQ(video->List1->items(), QStringList({"/v/kept.avi"}));
}

TEST_F(FrmVideoPlayerTest, WhatThePlayerHoldsIsAskedWithoutOpeningIt)
{
    int opened = 0;
    // The opener counts calls and returns null, so any attempt to open the window would show in
    // the count.
    window_openers::setOpener(QStringLiteral("FrmVideoPlayer"), [&]() -> QWidget* {
        ++opened;
        return nullptr;
    });
    EXPECT_TRUE(app::videoPlayerFile().isEmpty());
    EXPECT_EQ(opened, 0);
    // The counting opener is removed before the window is made for the second half.
    window_openers::setOpener(QStringLiteral("FrmVideoPlayer"), {});
    openVideo();
    clips(2);
    playClip(1);
    // With the window open, the file asked for is the full path of the row that Play started.
    EXPECT_EQ(app::videoPlayerFile(), QStringLiteral("/v/clip1.avi"));
}

TEST_F(FrmVideoPlayerTest, SavedPlaylistsOpenFromList3)
{
    const QString good = tempPath(QStringLiteral("good.plf"));
    ASSERT_TRUE(listfile::save(good, {QStringLiteral("/v/a.avi"), QStringLiteral("/m/song.mp3")}));
    const QString empty = tempPath(QStringLiteral("empty.plf"));
    ASSERT_TRUE(listfile::save(empty, {}));
    // The file is cut to zero bytes, whatever listfile::save wrote for an empty list.
    QFile::resize(empty, 0);
    const struct {
        const char* name;
        QString location;
    } records[] = {{"Good", good}, {"Blank", QString()}, {"Gone", tempPath(QStringLiteral("gone.plf"))}, {"Empty", empty}};
    for (int i = 0; i < 4; ++i) {
        // Bookmark keys count from 1, while List3 rows count from 0.
        settings().set(keys::PlaylistBookmarks, keys::BookmarkName(i + 1), QString::fromLatin1(records[i].name));
        settings().set(keys::PlaylistBookmarks, keys::BookmarkLocation(i + 1), records[i].location);
    }
    settings().set(keys::Settings, keys::LastPlaylistUsed_VPW, QStringLiteral("2"));
    openVideo();
    EXPECT_EQ(video->List3->ListCount(), 4);
    // The last-used index only selects the row; List1 stays empty until a row is chosen.
    EXPECT_EQ(video->List3->ListIndex(), 2);  // selected without opening it
    EXPECT_EQ(video->List1->ListCount(), 0);

    // Choosing a row loads it, rewrites the default playlist and stores the row as last used.
    video->List3->setListIndex(0);
    EXPECT_EQ(video->List2->items(), QStringList({"a.avi", "song.mp3"}));
    EXPECT_EQ(video->CurrentSongIndex, 0);
    EXPECT_TRUE(QFile::exists(defaultPlaylist()));
    EXPECT_EQ(stored(keys::Settings, keys::LastPlaylistUsed_VPW), QStringLiteral("0"));

    // A blank location loads nothing and gives a refusal message.
    video->List3->setListIndex(1);
    EXPECT_EQ(takeMessage(), message(QStringLiteral("Playlist Error"),
                                     QStringLiteral("There is currently no information stored in this playlist."),
                                     NotPerformed));
    // A missing file gives its own message; List1 keeps the two rows from the Good bookmark.
    video->List3->setListIndex(2);
    EXPECT_EQ(takeMessage(), message(QStringLiteral("Playlist Error"),
                                     QStringLiteral("The bookmark that you are trying to open does not exist."),
                                     QStringLiteral("Please check the playlist filename before continuing.")));
    EXPECT_EQ(video->List1->ListCount(), 2);
    // The stored index follows the selected row even though nothing was loaded from it.
    EXPECT_EQ(stored(keys::Settings, keys::LastPlaylistUsed_VPW), QStringLiteral("2"));

    // A zero-byte file empties the list, leaves no current row and removes the default playlist.
    video->List3->setListIndex(3);
    EXPECT_EQ(video->List1->ListCount(), 0);
    EXPECT_EQ(video->CurrentSongIndex, -1);
    EXPECT_FALSE(QFile::exists(defaultPlaylist()));
}

TEST_F(FrmVideoPlayerTest, FileCommandsFillTheLists)
{
    openVideo();
    // Add Files: short names capitalised until the next rebuild.
    dialogs().openAnswers.push_back({QStringLiteral("/v/my clip.avi"), QStringLiteral("/v/other.wmv")});
    video->mnuAddFilesToPlaylistClick();
    EXPECT_EQ(dialogs().fileDialogs.back().title, QStringLiteral("Add File(s) To Playlist..."));
    EXPECT_TRUE(dialogs().fileDialogs.back().folder.isEmpty());
    // Every word is capitalised, the extension included: "my clip.avi" becomes "My Clip.Avi".
    EXPECT_EQ(video->List2->items(), QStringList({"My Clip.Avi", "Other.Wmv"}));
    // The last added row is selected in both lists.
    EXPECT_EQ(video->List1->ListIndex(), 1);
    EXPECT_EQ(video->List2->ListIndex(), 1);

    // Add Directory: that folder's videos by extension; a cancelled picker adds nothing.
    const QString folder = tempPath(QStringLiteral("videos"));
    QDir().mkpath(folder + QStringLiteral("/sub"));
    // The files are created empty: c.txt is left out by its extension, and sub/d.avi is not
    // reached because subfolders are not searched.
    for (const char* name : {"b.mpg", "a.avi", "c.txt", "sub/d.avi"}) {
        QFile file(folder + u'/' + QString::fromLatin1(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // An empty folder answer is a cancelled picker.
    dialogs().folderAnswers.push_back(QString());
    video->mnuAddDirectoryClick();
    EXPECT_EQ(video->List1->ListCount(), 2);
    dialogs().folderAnswers.push_back(folder);
    video->mnuAddDirectoryClick();
    // List2 was rebuilt from List1, so the earlier names lose their capitals.
    EXPECT_EQ(video->List2->items(), QStringList({"my clip.avi", "other.wmv", "a.avi", "b.mpg"}));
    EXPECT_EQ(video->List1->ListIndex(), 3);
    // After Add Directory, List1 selects the last row, but List2 has no selection and there is no
    // current row.
    EXPECT_EQ(video->List2->ListIndex(), -1);
    EXPECT_EQ(video->CurrentSongIndex, -1);

    // Add Playlist appends and selects row 0; Open Playlist replaces.
    const QString plf = tempPath(QStringLiteral("list.plf"));
    ASSERT_TRUE(listfile::save(plf, {QStringLiteral("/x/one.avi")}));
    dialogs().openAnswers.push_back({plf});
    // One entry is appended to the four already there, and row 0 is selected and made current.
    video->mnuAddPlaylistClick();
    EXPECT_EQ(video->List1->ListCount(), 5);
    EXPECT_EQ(video->List2->ListIndex(), 0);
    EXPECT_EQ(video->CurrentSongIndex, 0);
    dialogs().openAnswers.push_back({plf});
    video->mnuOpenPlaylistClick();
    EXPECT_EQ(video->List2->items(), QStringList({"one.avi"}));

    // Print: the heading, then the numbered short names; the current row selected again.
    video->mnuPrintPlaylistClick();
    EXPECT_EQ(printer().lines, QStringList({"Tonequill's Video Playlist:", "", "1.\tone.avi"}));
    EXPECT_EQ(printer().pointSize, 10);
}

TEST_F(FrmVideoPlayerTest, PrintingWithoutAPrinterSaysSo)
{
    openVideo();
    // Row 0 is selected but row 1 is current.
    clips(2, 0, 1);
    printer().available = false;
    video->mnuPrintPlaylistClick();
    EXPECT_EQ(takeMessage(), message(QStringLiteral("Printing Error"),
                                     QStringLiteral("It has been detected that there is no printer available."),
                                     NotPerformed));
    EXPECT_TRUE(printer().lines.isEmpty());
    // After the refused print, both lists select row 1, the current row, again.
    EXPECT_EQ(video->List1->ListIndex(), 1);
    EXPECT_EQ(video->List2->ListIndex(), 1);
}

TEST_F(FrmVideoPlayerTest, EmptyListRefusesSaveAndPrint)
{
    openVideo();
    // Save As and Print give the same refusal on an empty list, and nothing reaches the printer.
    const QString refusal = message(QStringLiteral("Playlist Error"), VideoEmptyText, NotPerformed);
    video->mnuSavePlaylistAsClick();
    EXPECT_EQ(takeMessage(), refusal);
    video->mnuPrintPlaylistClick();
    EXPECT_EQ(takeMessage(), refusal);
    EXPECT_TRUE(printer().lines.isEmpty());
}

}  // namespace
