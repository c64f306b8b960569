// The display options of the main window: check marks saved at once, the playlist window's lists
// and bars, the playlist window itself, the time label, Always On Top, and the artist tool.

#include "playback/PlaybackFixture.h"
#include "runtime/Twips.h"
#include "shell/WindowOpeners.h"

#include <QLabel>

using namespace testing_support;

namespace {

class DisplayOptions : public PlaybackEnv {
protected:
    void TearDown() override
    {
        // Clears the artist-info opener on every teardown, because the last test installs a lambda
        // that captures its own locals by reference, and a later call to it after that test ends
        // would touch dead variables.
        window_openers::setDialog(QStringLiteral("FrmExtendedArtistInfo"), {});
        PlaybackEnv::TearDown();
    }

    // Looks items up by their menu name through the main window, so a renamed item fails here
    // rather than silently testing nothing.
    rt::MenuItem& item(const char* name) { return main->mnu(QString::fromLatin1(name)); }
    // Reports the widget's x in twips, so expectations can use the twip numbers the layout code
    // works in, such as 90 and 2550.
    static int leftOf(const QWidget* w) { return rt::pixelsToTwips(w->x()); }
    // Reads the widget's own stored flags, so the answer does not depend on what a window manager
    // does with the hint.
    static bool onTop(const QWidget& w) { return w.windowFlags().testFlag(Qt::WindowStaysOnTopHint); }
};

// Each item is a check mark whose setting is read back right after every click, so the value has
// to be written during the click itself and not at exit.
TEST_F(DisplayOptions, EachClickFlipsTheMarkAndSavesOneOrZeroAtOnce)
{
    const std::pair<const char*, const char*> options[] = {
        {"mnuShowAdvancedList", "ShowNormalPlaylist"},
        {"mnuShowThePlaylistBar", "ShowThePlaylistBar"},
        {"mnuShowPlayListSearchBar", "ShowThePlaylistSearchBar"},
        {"mnuShowThePlaylistEditor", "ShowThePlaylistEditor"},
        {"mnuUsePopUpMessages", "UsePopUpMessages"},
        {"mnuAlwaysOnTop", "MakeMainWindowAlwaysOnTop"},
        {"mnuAutoPlayOnStartUp", "AutoPlayOnStartUp"},
    };
    for (const auto& [name, key] : options) {
        // The loop shares one set of assertions, so the item name is attached to any failure to
        // show which option broke.
        SCOPED_TRACE(name);
        rt::MenuItem& option = item(name);
        // Sets the mark without a click, so the first click's direction is known whatever the
        // settings held before.
        option.setChecked(false);
        option.click();
        EXPECT_TRUE(option.Checked());
        EXPECT_EQ(setting(QString::fromLatin1(key)), "1");
        option.click();
        EXPECT_FALSE(option.Checked());
        EXPECT_EQ(setting(QString::fromLatin1(key)), "0");
    }
}

TEST_F(DisplayOptions, TheTimePairSavesBothKeysAndTurnsThePositionLabelAtOnce)
{
    // The position label needs a playing row, so one fake row is played and the fake player is
    // moved 30 seconds in before the timer tick formats the label.
    fakeRows(1);
    item("mnuTimeElasped").setChecked(true);
    playRow(0);
    player().advance(30);
    main->Timer3Tick();
    EXPECT_EQ(main->Label10->text(), "00:30");

    // Remaining is clicked twice: the second click on an already checked item must leave it
    // checked, rewrite both keys and keep the label at the remaining time, so the pair acts like
    // radio buttons. The 02:30 shown after 30 seconds played fits a song of 180 seconds, since 180
    // - 30 = 150.
    for (int again = 0; again < 2; ++again) {
        item("mnuTimeRemaining").click();
        EXPECT_FALSE(item("mnuTimeElasped").Checked());
        EXPECT_TRUE(item("mnuTimeRemaining").Checked());
        EXPECT_EQ(setting(QStringLiteral("ShowTimeElasped")), "0");
        EXPECT_EQ(setting(QStringLiteral("ShowTimeRemaining")), "1");
        EXPECT_EQ(main->Label10->text(), "02:30");
    }
    item("mnuTimeElasped").click();
    EXPECT_TRUE(item("mnuTimeElasped").Checked());
    EXPECT_FALSE(item("mnuTimeRemaining").Checked());
    EXPECT_EQ(setting(QStringLiteral("ShowTimeElasped")), "1");
    EXPECT_EQ(setting(QStringLiteral("ShowTimeRemaining")), "0");
    EXPECT_EQ(main->Label10->text(), "00:30");
}

TEST_F(DisplayOptions, ListsAndBarsOfThePlaylistWindow)
{
    fakeRows(3);
    names().setListIndex(2);
    // Starting checked, the click unchecks the item, and unchecking shows the paths list in place
    // of the names list, carrying the selected row 2 across; the next click swaps back with the
    // row kept.
    item("mnuShowAdvancedList").setChecked(true);
    item("mnuShowAdvancedList").click();
    EXPECT_FALSE(paths().isHidden());
    EXPECT_TRUE(names().isHidden());
    EXPECT_EQ(paths().ListIndex(), 2);
    item("mnuShowAdvancedList").click();
    EXPECT_TRUE(paths().isHidden());
    EXPECT_FALSE(names().isHidden());
    EXPECT_EQ(names().ListIndex(), 2);

    // The bar hidden: the song lists and their header take the bar's place.
    item("mnuShowThePlaylistBar").setChecked(true);
    // Records the bar's left edge before hiding it, so the header can be shown to move into
    // exactly the bar's former place.
    const int barLeft = leftOf(playlist->Picture6);
    item("mnuShowThePlaylistBar").click();
    EXPECT_TRUE(playlist->Picture6->isHidden());
    EXPECT_TRUE(bar().isHidden());
    EXPECT_EQ(leftOf(playlist->Picture5), barLeft);
    EXPECT_EQ(leftOf(&names()), 90);
    EXPECT_EQ(leftOf(&paths()), 90);
    item("mnuShowThePlaylistBar").click();
    EXPECT_FALSE(playlist->Picture6->isHidden());
    EXPECT_FALSE(bar().isHidden());
    // The casts give the initializer list a single element type, QWidget*, which it needs before
    // it can be deduced.
    for (const QWidget* w : {playlist->Picture5, static_cast<QWidget*>(&names()), static_cast<QWidget*>(&paths())})
        EXPECT_EQ(leftOf(w), 2550) << w->objectName().toStdString();

    item("mnuShowPlayListSearchBar").setChecked(true);
    item("mnuShowPlayListSearchBar").click();
    EXPECT_TRUE(playlist->picSearchBox->isHidden());
    item("mnuShowPlayListSearchBar").click();
    EXPECT_FALSE(playlist->picSearchBox->isHidden());
}

TEST_F(DisplayOptions, ThePlaylistEditorComesBackAfterItsOwnCloseBox)
{
    // Both windows must be shown first, because only a real close of a visible window can run the
    // playlist window's close handling that clears the item.
    main->show();
    playlist->show();
    item("mnuShowThePlaylistEditor").setChecked(true);
    playlist->close();
    EXPECT_FALSE(playlist->isVisible());
    EXPECT_FALSE(item("mnuShowThePlaylistEditor").Checked());

    item("mnuShowThePlaylistEditor").click();
    EXPECT_TRUE(playlist->isVisible());
    EXPECT_TRUE(item("mnuShowThePlaylistEditor").Checked());
    EXPECT_EQ(setting(QStringLiteral("ShowThePlaylistEditor")), "1");

    // Hidden by its item, it stays hidden when the main window is minimised and restored.
    item("mnuShowThePlaylistEditor").click();
    // Minimising and restoring the main window would otherwise reshow the playlist window while
    // its item is checked; here the item was just unchecked, so it must stay hidden.
    main->setWindowState(Qt::WindowMinimized);
    main->setWindowState(Qt::WindowNoState);
    EXPECT_FALSE(playlist->isVisible());
}

TEST_F(DisplayOptions, AlwaysOnTopLeavesAHiddenPlaylistWindowHidden)
{
    // Changing window flags in Qt hides a shown widget, so Always On Top must reshow only the
    // windows that were visible. Here the hidden playlist stays hidden, and the later pass with it
    // shown brings it back.
    main->show();
    playlist->hide();
    item("mnuAlwaysOnTop").click();
    EXPECT_TRUE(onTop(*main));
    EXPECT_TRUE(onTop(*playlist));
    EXPECT_TRUE(main->isVisible());
    EXPECT_FALSE(playlist->isVisible());

    playlist->show();
    item("mnuAlwaysOnTop").click();
    EXPECT_FALSE(onTop(*main));
    EXPECT_FALSE(onTop(*playlist));
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(playlist->isVisible());
}

TEST_F(DisplayOptions, ExtendedArtistInformationOverThePlayingPlaylist)
{
    QStringList shown;
    bool mainOnTopMeanwhile = true;
    // Records the window name the artist tool is opened for, and samples the main window's on-top
    // flag at the moment the tool runs.
    window_openers::setDialog(QStringLiteral("FrmExtendedArtistInfo"), [&](const QString& theWindowToCheck) {
        shown << theWindowToCheck;
        mainOnTopMeanwhile = onTop(*main);
    });
    main->show();
    // No rows have been faked yet, so the empty list yields the playlist error message and the
    // tool is never opened.
    item("mnuSHowExtendedArtsitInformation").click();
    EXPECT_EQ(takeMessage(), message(QStringLiteral("Playlist Error"), EmptyListText, NotPerformed));
    EXPECT_TRUE(shown.isEmpty());

    fakeRows(2);
    item("mnuAlwaysOnTop").click();
    item("mnuSHowExtendedArtsitInformation").click();
    // With rows present and Always On Top on, the tool opens once over the main window, which
    // loses its on-top flag only while the tool runs. Both windows have it again afterwards, and
    // the playlist window, never shown in this test, stays hidden.
    EXPECT_EQ(shown, QStringList{QStringLiteral("FrmMainWindow")});
    EXPECT_FALSE(mainOnTopMeanwhile);
    EXPECT_TRUE(onTop(*main));
    EXPECT_TRUE(onTop(*playlist));
    EXPECT_FALSE(playlist->isVisible());
    EXPECT_TRUE(dialogs().messages.empty());
}

}  // namespace
