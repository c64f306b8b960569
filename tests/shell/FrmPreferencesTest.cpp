/*
 * Tests the preferences dialog after a full start-up: its default page and ticks, Apply and OK
 * writing every option in a fixed order, how the two number fields are checked, random overriding
 * repeat, the playlist-bar layout change, Cancel and Escape, page switching by label, and the
 * button that opens the registered FrmTQSA window modally. SetUp clears the settings writes made
 * during start-up, so each test sees only the dialog's own writes.
 */
#include "shell/FrmPreferences.h"

#include "StartupFixture.h"
#include "shell/FrmTQSA.h"
#include "common/modCodingPlatform.h"
#include "runtime/Twips.h"
#include <QMouseEvent>

#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class FrmPreferencesTest : public testing_support::StartupEnv {
protected:
    void SetUp() override
    {
        StartupEnv::SetUp();
        ASSERT_TRUE(start());
        settings().writes.clear();
    }
    // Strips the "Settings/" section prefix, so "Settings/DefaultSkipTime=5" compares as
    // "DefaultSkipTime=5".
    QStringList settingsWrites() const
    {
        QStringList writes;
        for (const QString& w : settings().writes)
            writes << w.mid(QStringLiteral("Settings/").size());
        return writes;
    }
};

// Opens on the General page with Apply disabled; Text1 holds the skip time (5) and Text2 the
// bookmark count (200). OK with nothing changed writes no settings.
TEST_F(FrmPreferencesTest, OpensOnTheDefaultsAndOkWithoutAChangeWritesNothing)
{
    FrmPreferences dialog;
    EXPECT_TRUE(dialog.picGeneral->isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.picPlayback->isVisibleTo(&dialog));
    EXPECT_TRUE(dialog.Label7->font().bold());
    EXPECT_FALSE(dialog.Command1->isEnabled());
    const std::vector<bool> ticks = {dialog.Check5->isChecked(),  dialog.Check2->isChecked(),  dialog.Check9->isChecked(),
                                     dialog.Check7->isChecked(),  dialog.Check16->isChecked(), dialog.Check18->isChecked(),
                                     dialog.Check19->isChecked(), dialog.Check14->isChecked(), dialog.Check11->isChecked()};
    EXPECT_EQ(ticks, (std::vector<bool>{true, false, true, true, true, true, true, false, false}));
    EXPECT_EQ(dialog.Text1->text(), "5");
    EXPECT_EQ(dialog.Text2->text(), "200");

    dialog.Command3->click();  // OK
    EXPECT_TRUE(settings().writes.isEmpty());
}

TEST_F(FrmPreferencesTest, ApplyWritesEveryOptionInItsOrderAndOkSavesAPendingChange)
{
    FrmPreferences dialog;
    dialog.Check11->click();
    // Any click marks the dialog changed and enables Apply, even when the box ends as it started.
    dialog.Check11->click();  // ticked and unticked again still counts
    EXPECT_TRUE(dialog.Command1->isEnabled());
    dialog.Command1->click();  // Apply
    // Apply writes all twenty options, booleans as 1 or 0, in this fixed order, then disables
    // Apply again; the main window's mnuSwitchPlaylists tick follows
    // SwitchPlaylistAfterFinishingCurrent=1.
    EXPECT_EQ(settingsWrites(),
              (QStringList{"AllowDockingWithMainWindows=1", "RegisterFileAssociations=1", "PlaylistBookmarksCount=200",
                           "ShowThePlaylistBar=1", "CheckForUpdatesOnProgramLoad=1", "AllowMultipleInstances=0",
                           "DefaultSkipTime=5", "OpenVibrasortSection=0", "OpenMediaLibrarySection=0",
                           "OpenVideoPlayerSection=0", "AutoPlayOnStartUp=0", "ShowThePlaylistSearchBar=1",
                           "MakeMainWindowAlwaysOnTop=0", "UsePopUpMessages=0", "ShowNormalPlaylist=1",
                           "RepeatSelectedSong=0", "RepeatAfterEnding=0", "SwitchPlaylistAfterFinishingCurrent=1",
                           "RandomSongSelect=0", "StopAfterCurrentlyPlayingSong=0"}));
    EXPECT_FALSE(dialog.Command1->isEnabled());
    EXPECT_TRUE(checked("mnuSwitchPlaylists"));

    // OK saves a change made just before, with nothing between the change and the click.
    settings().writes.clear();
    dialog.Check13->click();
    // OK with a change still pending writes it and updates the matching main-window tick.
    dialog.Command3->click();
    EXPECT_TRUE(settingsWrites().contains("StopAfterCurrentlyPlayingSong=1"));
    EXPECT_TRUE(checked("mnuStopAfterCurrentlyPlayingSong"));
}

// A fresh dialog per case. Valid text is stored as typed but trimmed ("007" stays "007", yet
// counts as 7); empty, signed, fractional, letter-bearing or above-32767 text makes Apply store
// the default instead. For example, "32768" after "32767" stores "200" and "5" again.
TEST_F(FrmPreferencesTest, NumberFieldsTakeWholeNumbersUpTo32767AndDefaultsOtherwise)
{
    struct Case {
        const char* typed;
        const char* stored;  // as stored when it is a count, blanks trimmed; nullptr: no count
        int count;
    };
    const Case cases[] = {{"007", "007", 7},     {" 12 ", "12", 12}, {"0", "0", 0},        {"32767", "32767", 32767},
                          {"", nullptr, 0},      {"-3", nullptr, 0}, {"32768", nullptr, 0}, {"12abc", nullptr, 0},
                          {"1.5", nullptr, 0},   {"+4", nullptr, 0}};
    for (const Case& c : cases) {
        FrmPreferences dialog;
        dialog.Text2->setText(QString::fromLatin1(c.typed));
        dialog.Text1->setText(QString::fromLatin1(c.typed));
        dialog.Command1->click();
        EXPECT_EQ(stored("PlaylistBookmarksCount"), c.stored ? c.stored : "200") << c.typed;
        EXPECT_EQ(app::program().PlaylistBookmarksCount, c.stored ? c.count : 200) << c.typed;
        EXPECT_EQ(stored("DefaultSkipTime"), c.stored ? c.stored : "5") << c.typed;
        EXPECT_EQ(app::program().DefaultSkipTime, c.stored ? c.count : 5) << c.typed;
    }
}

TEST_F(FrmPreferencesTest, RandomWinsOverRepeatAndTheWindowsFollow)
{
    set("RepeatSelectedSong", "-1");  // a stored -1 shows ticked
    FrmPreferences dialog;
    EXPECT_TRUE(dialog.Check10->isChecked());
    dialog.Check12->click();
    dialog.Check18->click();  // hide the playlist bar
    dialog.Check9->click();   // paths instead of tag-style lines
    dialog.Command1->click();
    // With both random and repeat ticked, Apply stores repeat as 0 and random as 1, and the main
    // menu ticks follow; the dialog's own repeat box is not changed.
    EXPECT_EQ(stored("RepeatSelectedSong"), "0");
    EXPECT_EQ(stored("RandomSongSelect"), "1");
    EXPECT_TRUE(checked("mnuRandom"));
    EXPECT_FALSE(checked("mnuRepeatSelectedSong"));
    EXPECT_TRUE(dialog.Check10->isChecked());  // the dialog's own boxes stay

    // Hiding the playlist bar hides lstPlaylists and moves lstFilenames to 120 twips, and Picture5
    // lines up with Picture6.
    EXPECT_FALSE(playlist().lstPlaylists->isVisibleTo(&playlist()));
    EXPECT_EQ(playlist().lstFilenames->x(), rt::twipsToPixels(120));
    EXPECT_EQ(playlist().Picture5->x(), playlist().Picture6->x());
    EXPECT_FALSE(checked("mnuShowThePlaylistBar"));
    EXPECT_TRUE(playlist().lstFilenames->isVisibleTo(&playlist()));
    EXPECT_FALSE(checked("mnuShowAdvancedList"));

    dialog.Check18->click();
    dialog.Command1->click();
    // Showing the bar again puts lstFilenames back at 2520 twips and Picture5 at 2550.
    EXPECT_EQ(playlist().lstFilenames->x(), rt::twipsToPixels(2520));
    EXPECT_EQ(playlist().Picture5->x(), rt::twipsToPixels(2550));
}

TEST_F(FrmPreferencesTest, CancelAndEscapeWriteNothingSectionsAndKeeper)
{
    {
        FrmPreferences dialog;
        dialog.Check6->click();
        dialog.Command2->click();  // Cancel
    }
    {
        FrmPreferences dialog;
        dialog.Check6->click();
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&dialog, &escape);
    }
    // Cancel and Escape both close without writing the pending Check6 change.
    EXPECT_TRUE(settings().writes.isEmpty());

    FrmPreferences dialog;
    QMouseEvent right(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    // A right press on Label9 leaves the General page showing; only a left press switches pages.
    QCoreApplication::sendEvent(dialog.Label9, &right);
    EXPECT_TRUE(dialog.picGeneral->isVisibleTo(&dialog));
    QMouseEvent left(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(dialog.Label9, &left);
    EXPECT_TRUE(dialog.picAdvanced->isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.picGeneral->isVisibleTo(&dialog));
    // The label of the shown page is bold and the previous page's label is not.
    EXPECT_TRUE(dialog.Label9->font().bold());
    EXPECT_FALSE(dialog.Label7->font().bold());

    QWidget* shown = nullptr;
    // The modal runner records the window instead of running it, and is cleared right after, so
    // later tests open real modals again.
    modCodingPlatform::setModalRunner([&](QWidget& w) { shown = &w; });
    dialog.Command4->click();
    modCodingPlatform::setModalRunner({});
    EXPECT_EQ(shown, app::windows().window(QStringLiteral("FrmTQSA")));
}

}  // namespace
