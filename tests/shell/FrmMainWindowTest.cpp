/*
 * Checks the main window built directly, without start-up, covering several areas. Every row of
 * its menu table must resolve by name with the shown caption and any bound shortcut, and the menu
 * bar must hold its menus in order. The form must have its fixed size, labels, pictures and timer
 * intervals, and a tool button must swap pictures while its window is open. Dragging the bare
 * panel must move the frameless window. The drag tests feed press, move and release events through
 * sendToPanel, whose press records the global anchor that the later events are offset from.
 */
#include "shell/FrmMainWindow.h"

#include "app/WindowRegistry.h"
#include "common/controls/US_wScrollbar.h"
#include "runtime/PictureButton.h"
#include "runtime/Twips.h"
#include "support/TestEnv.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QSet>
#include <QTimer>

namespace {

class FrmMainWindowTest : public testing_support::TestEnv {};

// Builds the text Caption() is expected to return. For example, caption "&Play" with legend "P"
// gives "&Play\tP". The legend's first character is tested, so an empty legend adds no tab.
QString shownText(const rt::MenuEntry& e)
{
    QString text = QString::fromUtf8(e.caption);
    if (*e.legend)
        text += u'\t' + QString::fromUtf8(e.legend);
    return text;
}

}  // namespace

TEST_F(FrmMainWindowTest, EveryMenuRowIsReachableByNameWithItsCaptionAndLegend)
{
    FrmMainWindow w;
    QSet<QString> names;
    // The set catches a second row with the same name, which would otherwise pass each lookup
    // unnoticed.
    for (const auto& e : FrmMainWindow::menuTable()) {
        const QString name = QString::fromUtf8(e.name);
        EXPECT_FALSE(names.contains(name)) << "duplicate " << e.name;
        names.insert(name);
        rt::MenuItem* item = w.menus().item(name);
        ASSERT_NE(item, nullptr) << e.name;
        EXPECT_EQ(item->Caption(), shownText(e)) << e.name;
        EXPECT_EQ(item->isSeparator(), QString::fromUtf8(e.caption) == u"-") << e.name;
        // Only rows with a shortcut are checked here, so an unexpected binding on a row without
        // one is not caught by this loop.
        if (*e.shortcut) {
            EXPECT_EQ(item->action()->shortcut(), QKeySequence(QString::fromUtf8(e.shortcut))) << e.name;
        }
    }
    // A few captions letter for letter, typos included.
    EXPECT_EQ(w.mnu("mnuPlay").Caption(), "&Play\tP");
    EXPECT_EQ(w.mnu("mnuRemoveSelected").Caption(), "Remove Selec&ted...\tDel");
    EXPECT_EQ(w.mnu("mnyShuffleThePlaylist").Caption(), "Shu&ffle The Playlist...");
    EXPECT_EQ(w.mnu("mnuSHowExtendedArtsitInformation").Caption(), "Show &Extended Artist Information...");
    EXPECT_EQ(w.mnu("mnuIncreaseVolume").action()->shortcut(), QKeySequence(Qt::Key_F1));
    // A separator keeps its "-" caption but draws as a plain line, not a titled section.
    EXPECT_EQ(w.mnu("mnuLineBreak1").Caption(), "-");
    EXPECT_TRUE(w.mnu("mnuLineBreak1").action()->text().isEmpty());
    // Built from key codes rather than text, this must equal the sequence parsed from "Shift+F4".
    EXPECT_EQ(w.mnu("mnuBack10Tracks").action()->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F4));
}

TEST_F(FrmMainWindowTest, MenuBarHoldsTheFiveMenusInOrder)
{
    FrmMainWindow w;
    QStringList bar;
    for (QAction* a : w.menuBar()->actions())
        bar << a->text();
    // Menu bar texts keep their access-key ampersands, so "Or&ganise" must match letter for
    // letter.
    EXPECT_EQ(bar, (QStringList{"&File", "&Playback", "Or&ganise", "&Options", "&Help"}));
    // Sub-menus sit under their parents in table order.
    QStringList jump;
    for (QAction* a : w.mnu("mnuJump").subMenu()->actions())
        if (!a->isSeparator())
            jump << a->text().section(u'\t', 0, 0);
    EXPECT_EQ(jump.first(), "&Jump To Song...");
    EXPECT_EQ(jump.last(), "Go To The &End of Playlist...");
}

TEST_F(FrmMainWindowTest, FormHasItsFixedSizeControlsAndPictures)
{
    FrmMainWindow w;
    EXPECT_TRUE(w.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_FALSE(w.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(w.centralWidget()->size(), rt::twipsSize(6615, 2865));
    EXPECT_EQ(app::windows().window("FrmMainWindow"), &w);
    EXPECT_EQ(w.lblTitles[1]->text(), "Playing:");
    EXPECT_EQ(w.lblTitles[8]->text(), "Current Position:");
    EXPECT_EQ(w.lblCurrentlyPlaying->text(), "Not Playing");
    EXPECT_EQ(w.lblCurrentlyPlaying->textFormat(), Qt::PlainText);
    EXPECT_EQ(w.Label3->text(), "Informaton");
    EXPECT_EQ(w.imgPlay->toolTip(), "Play");
    EXPECT_EQ(w.imgPrevoiusTrack->geometry(), rt::twipsRect(45, 2235, 510, 435));
    EXPECT_EQ(w.Image23->toolTip(), "Video Player");
    EXPECT_EQ(w.Image16->geometry(), rt::twipsRect(0, 600, 465, 255));
    // A null picture means a button drew nothing. The object name in the message tells which one.
    for (rt::PictureButton* b : {w.imgPrevoiusTrack, w.imgPlay, w.imgStop, w.imgPause, w.imgNextTrack,
                                 w.imgAddFiles, w.imgClearPLaylist, w.Image14, w.Image15, w.Image16,
                                 w.Image22, w.Image23})
        EXPECT_FALSE(b->picture().isNull()) << b->objectName().toStdString();
    EXPECT_EQ(w.Timer1->interval(), 150);
    EXPECT_EQ(w.Timer3->interval(), 50);
    EXPECT_EQ(w.tmrSongMover->interval(), 50);
    EXPECT_EQ(w.pgbPositionSlider->Max(), 100);
}

TEST_F(FrmMainWindowTest, ToolButtonShowsOpenPictureWhileItsWindowIsOpen)
{
    FrmMainWindow w;
    const QImage closed = w.Image14->picture().toImage();
    w.Image14->setOpen(true);
    // The images are compared, not the pixmaps, so only a change in content counts. Closing again
    // must give back exactly the picture it had before.
    EXPECT_NE(w.Image14->picture().toImage(), closed);
    w.Image14->setOpen(false);
    EXPECT_EQ(w.Image14->picture().toImage(), closed);
}

// A mouse event on a bare spot of the main window's panel, by pixels from that spot.
void sendToPanel(FrmMainWindow& w, QEvent::Type type, QPoint by, Qt::MouseButton button, Qt::MouseButtons held)
{
    // A fixed local point on Picture7. global is static so that the move and release events after
    // a press carry the anchor taken at that press. A move sent before any press would use a
    // default (0,0) global.
    static const QPoint spot(300, 150);
    static QPoint global;
    if (type == QEvent::MouseButtonPress)
        global = w.Picture7->mapToGlobal(spot);  // where the window was when the button went down
    // Local and global positions shift by the same offset, as a pointer does while the panel under
    // it has not yet moved.
    QMouseEvent event(type, spot + by, global + by, button, held, Qt::NoModifier);
    QApplication::sendEvent(w.Picture7, &event);
}

TEST_F(FrmMainWindowTest, DraggingThePanelMovesTheFramelessWindow)
{
    FrmMainWindow w;
    w.move(100, 100);
    w.show();
    const QPoint start = w.pos();
    sendToPanel(w, QEvent::MouseButtonPress, {}, Qt::LeftButton, Qt::LeftButton);
    sendToPanel(w, QEvent::MouseMove, {40, 25}, Qt::NoButton, Qt::LeftButton);
    sendToPanel(w, QEvent::MouseButtonRelease, {40, 25}, Qt::LeftButton, Qt::NoButton);
    // A single 40 by 25 move while the button is held moves the window by exactly that amount.
    EXPECT_EQ(w.pos(), start + QPoint(40, 25));
}

TEST_F(FrmMainWindowTest, APanelMoveStartsWithAStepOfTheHeldButtonAndEndsWithItsRelease)
{
    FrmMainWindow w;
    w.move(100, 100);
    w.show();
    const QPoint start = w.pos();

    // A quick click starts nothing that could follow the pointer afterwards.
    sendToPanel(w, QEvent::MouseButtonPress, {}, Qt::LeftButton, Qt::LeftButton);
    sendToPanel(w, QEvent::MouseButtonRelease, {}, Qt::LeftButton, Qt::NoButton);
    sendToPanel(w, QEvent::MouseMove, {60, 30}, Qt::NoButton, Qt::LeftButton);
    // After the release, a move with the left button flagged as held still leaves the window where
    // it was.
    EXPECT_EQ(w.pos(), start);

    // A click with a jitter of the hand is a click too.
    sendToPanel(w, QEvent::MouseButtonPress, {}, Qt::LeftButton, Qt::LeftButton);
    sendToPanel(w, QEvent::MouseMove, {2, 1}, Qt::NoButton, Qt::LeftButton);
    // A 2 by 1 step is not enough to start a move. The next step of 10 by 5 from the press point
    // then moves the window by the full 10 by 5, not by the 8 by 4 left after the jitter.
    EXPECT_EQ(w.pos(), start);
    sendToPanel(w, QEvent::MouseMove, {10, 5}, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(w.pos(), start + QPoint(10, 5));
    sendToPanel(w, QEvent::MouseButtonRelease, {10, 5}, Qt::LeftButton, Qt::NoButton);
    sendToPanel(w, QEvent::MouseMove, {90, 40}, Qt::NoButton, Qt::LeftButton);
    // Once the button is released, the later 90 by 40 move is ignored and the window stays at its
    // last position.
    EXPECT_EQ(w.pos(), start + QPoint(10, 5));
}
