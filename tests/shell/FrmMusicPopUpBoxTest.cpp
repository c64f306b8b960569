// The song pop-up: where it stands, what it shows, how long, and its clicks.

#include "shell/FrmMusicPopUpBox.h"

#include "playlists/PlaylistFixture.h"

#include "app/WindowRegistry.h"
#include "runtime/PictureButton.h"
#include "runtime/Twips.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>

namespace {

// Builds on PlaylistEnv, with main and playlist shared by every test here. SetUp turns the pop-up
// option on, so start() shows the box by default.
class FrmMusicPopUpBoxTest : public testing_support::PlaylistEnv {
protected:
    void SetUp() override
    {
        PlaylistEnv::SetUp();
        // Without this check, showSongPopUp leaves the box hidden with empty labels, as the
        // option-off case below shows.
        main->mnu(QStringLiteral("mnuUsePopUpMessages")).setChecked(true);
    }

    // The song just started, as the main window's labels show it.
    FrmMusicPopUpBox& start(const QString& artist, const QString& title)
    {
        // showSongPopUp reads the artist from Label3 and the title from Label2, so both are set
        // before it is called.
        main->Label3->setText(artist);
        main->Label2->setText(title);
        main->showSongPopUp();
        // The registry returns the same box on every call; later tests keep using a reference
        // taken from an earlier start().
        auto* box = app::windows().get<FrmMusicPopUpBox>(QStringLiteral("FrmMusicPopUpBox"));
        // EXPECT, not ASSERT, because gtest's ASSERT macros return from the function and so need a
        // void function.
        EXPECT_NE(box, nullptr);
        return *box;
    }

    static void press(QWidget* target, Qt::MouseButton button)
    {
        const QPoint at(1, 1);
        // Presses at (1,1) inside the target, with the pressed button also reported as held.
        QMouseEvent event(QEvent::MouseButtonPress, QPointF(at), QPointF(target->mapToGlobal(at)), button, button,
                          Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }

    void sendToTray()
    {
        main->showMinimized();
        main->hide();
        playlist->hide();
    }
};

TEST_F(FrmMusicPopUpBoxTest, StandsOnTheWorkAreasBottomEdgeNearItsRightEdge)
{
    FrmMusicPopUpBox& box = start(QStringLiteral("Kay"), QStringLiteral("Rain"));

    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect placed = box.geometry();
    EXPECT_EQ(placed.size(), rt::twipsSize(3495, 2175));
    // Gap from the work area's right edge: 360 twips converted to pixels. The next line checks
    // that the bottom is flush with the work area.
    EXPECT_EQ(area.x() + area.width() - (placed.x() + placed.width()), rt::twipsToPixels(360));
    EXPECT_EQ(placed.y() + placed.height(), area.y() + area.height());
}

TEST_F(FrmMusicPopUpBoxTest, ShowsArtistAndTitleOnlyWhileTheOptionIsChecked)
{
    // "<b>" must appear literally, because the label is set to plain text.
    FrmMusicPopUpBox& box = start(QStringLiteral("Kay <b>"), QStringLiteral("Rain"));
    EXPECT_TRUE(box.isVisible());
    EXPECT_EQ(box.Label4->text(), "Kay <b>");
    EXPECT_EQ(box.Label4->textFormat(), Qt::PlainText);
    EXPECT_EQ(box.Label5->text(), "Rain");
    EXPECT_TRUE(box.Timer1->isActive());

    // An entry with an artist but no title; then a song with the option off.
    start(QStringLiteral("clip.wav"), QString());
    EXPECT_EQ(box.Label4->text(), "clip.wav");
    EXPECT_EQ(box.Label5->text(), "");
    main->hideSongPopUp();
    main->mnu(QStringLiteral("mnuUsePopUpMessages")).setChecked(false);
    start(QStringLiteral("Ann"), QStringLiteral("Snow"));
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.Label4->text(), "");
}

TEST_F(FrmMusicPopUpBoxTest, ClosesAfterFiveSecondsCountedFromTheLastSongStart)
{
    FrmMusicPopUpBox& box = start(QStringLiteral("Kay"), QStringLiteral("Rain"));
    for (int i = 0; i < 4; ++i)
        box.Timer1_Timer();
    // CloseTime counts ticks; four ticks leave it at 4.
    EXPECT_EQ(box.CloseTime, 4);

    start(QStringLiteral("Ann"), QStringLiteral("Snow"));
    // A new song restarts the count from 0, so the five ticks are counted from here.
    EXPECT_EQ(box.CloseTime, 0);
    for (int i = 0; i < 4; ++i)
        box.Timer1_Timer();
    EXPECT_TRUE(box.isVisible());

    // The fifth tick hides the box, resets CloseTime and stops its timer.
    box.Timer1_Timer();
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.CloseTime, 0);
    EXPECT_FALSE(box.Timer1->isActive());
}

TEST_F(FrmMusicPopUpBoxTest, HidingClosesAtOnceOnlyWhileTheOptionIsChecked)
{
    FrmMusicPopUpBox& box = start(QStringLiteral("Kay"), QStringLiteral("Rain"));
    box.Timer1_Timer();

    // Switching the option off leaves a pop-up on screen to its own timer.
    main->mnu(QStringLiteral("mnuUsePopUpMessages")).setChecked(false);
    // With the option off, hiding does nothing, and the box closes only on its own timer.
    main->hideSongPopUp();
    EXPECT_TRUE(box.isVisible());

    main->mnu(QStringLiteral("mnuUsePopUpMessages")).setChecked(true);
    main->hideSongPopUp();
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.CloseTime, 0);
    EXPECT_FALSE(box.Timer1->isActive());
    EXPECT_EQ(box.Label4->text(), "");
    EXPECT_EQ(box.Label5->text(), "");
}

TEST_F(FrmMusicPopUpBoxTest, ALeftClickOnItsTextRestoresTheMainWindowAndClosesIt)
{
    for (bool playlistChecked : {false, true}) {
        SCOPED_TRACE(playlistChecked);
        FrmMusicPopUpBox& box = start(QStringLiteral("Kay"), QStringLiteral("Rain"));
        sendToTray();
        main->mnu(QStringLiteral("mnuShowThePlaylistEditor")).setChecked(playlistChecked);

        // A right click is ignored: the box stays up and the main window stays hidden.
        press(box.Label4, Qt::RightButton);
        EXPECT_TRUE(box.isVisible());
        EXPECT_FALSE(main->isVisible());

        press(box.Label4, Qt::LeftButton);
        EXPECT_FALSE(box.isVisible());
        EXPECT_TRUE(main->isVisible());
        EXPECT_FALSE(main->isMinimized());
        EXPECT_EQ(playlist->isVisible(), playlistChecked);
    }
}

TEST_F(FrmMusicPopUpBoxTest, TheCloseBoxOnlyCloses)
{
    FrmMusicPopUpBox& box = start(QStringLiteral("Kay"), QStringLiteral("Rain"));
    sendToTray();

    // Image21 closes the pop-up but leaves the main window in the tray.
    press(box.Image21, Qt::LeftButton);

    EXPECT_FALSE(box.isVisible());
    EXPECT_FALSE(main->isVisible());
}

}  // namespace
