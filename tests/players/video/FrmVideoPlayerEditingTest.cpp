// The video playlist's content and order commands, the lock, the keys, the lists' drag,
// drops and pop-ups, and the font size: what the lists, CurrentSongIndex and the messages show.

#include "players/video/VideoFixture.h"

#include "app/ProgramRandom.h"
#include "app/SettingsKeys.h"
#include "common/ListOperations.h"
#include "common/modCodingPlatform.h"
#include "runtime/Conversions.h"
#include "support/MenuProbe.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>

using namespace testing_support;

namespace {

class FrmVideoPlayerEditingTest : public VideoEnv {
protected:
    // Creates an empty file under the test's temporary folder and fails the test if it cannot; the
    // returned path is real, so dead-file and delete checks find it.
    QString file(const QString& name)
    {
        const QString path = tempPath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return path;
    }
    // Sets the full paths in List1, then rebuilds List2's short names from them, then selects row
    // 0. names() reads List2, so the rebuild must come before any check.
    void rows(const QStringList& paths)
    {
        video->List1->setItems(paths);
        video->Sort_Short_Filenames();
        video->List1->setListIndex(0);
    }
    QStringList names() const { return video->List2->items(); }
    void key(int qtKey, Qt::KeyboardModifiers modifiers)
    {
        QKeyEvent press(QEvent::KeyPress, qtKey, modifiers);
        // The press goes straight to List2 through the application, so it passes through whatever
        // key handling the window has installed.
        QApplication::sendEvent(video->List2, &press);
    }
};

// The same title is used for the in-use refusal and for a delete that fails.
const QString DeleteTitle = QStringLiteral("Physically Delete File Error");

TEST_F(FrmVideoPlayerEditingTest, ClearCopyPasteAndTheirMessages)
{
    openVideo();
    video->mnuClearThePlaylistClick();
    EXPECT_EQ(takeMessage(), message(QStringLiteral("Playlist Error"), VideoEmptyText, NotPerformed));
    video->mnuPasteCopiedFilenameClick();
    EXPECT_EQ(takeMessage(), message(QStringLiteral("Paste New Video Filename Error"),
                                     QStringLiteral("It has been detected that there has been no filename copied."),
                                     NotPerformed));
    // Three clips with row 1 selected and clip 2 loaded. The two pastes append clip1 twice at the
    // end, then List1 selects the new last row 4 and List2 selects nothing.
    clips(3, 1, 2);
    video->mnuCopySelectedFileClick();
    video->mnuPasteCopiedFilenameClick();
    video->mnuPasteCopiedFilenameClick();
    EXPECT_EQ(names(), QStringList({"clip0.avi", "clip1.avi", "clip2.avi", "clip1.avi", "clip1.avi"}));
    EXPECT_EQ(video->List1->ListIndex(), 4);
    EXPECT_EQ(video->List2->ListIndex(), -1);
    // Pasting does not move the loaded clip's index.
    EXPECT_EQ(video->CurrentSongIndex, 2);

    video->List1->setListIndex(-1);
    video->mnuCopySelectedFileClick();
    EXPECT_EQ(takeMessage(), message(QStringLiteral("Playlist Error"), VideoNotSelected, VideoSelectFirst));

    playClip(2);
    // Clearing empties both lists without stopping playback or resetting CurrentSongIndex.
    video->mnuClearThePlaylistClick();
    EXPECT_EQ(video->List1->ListCount(), 0);
    EXPECT_EQ(video->List2->ListCount(), 0);
    EXPECT_EQ(videoPlayer().playState(), platform::MediaControl::Playing);
    EXPECT_EQ(video->CurrentSongIndex, 2);
}

TEST_F(FrmVideoPlayerEditingTest, RemovalsAndTheCurrentRow)
{
    openVideo();
    // Remove Selected: the row after it takes its place; a row before the current clip lowers it.
    const struct {
        int rows, selected, current;
        int selectedAfter, currentAfter;
    } cases[] = {{5, 1, 3, 1, 2}, {5, 3, 3, 3, 3}, {5, 4, 1, 3, 1}, {1, 0, 0, -1, 0}};
    for (const auto& c : cases) {
        clips(c.rows, c.selected, c.current);
        video->mnuRemoveSelectedClick();
        EXPECT_EQ(video->List1->ListCount(), c.rows - 1);
        EXPECT_EQ(video->List2->ListCount(), c.rows - 1);
        EXPECT_EQ(video->List1->ListIndex(), c.selectedAfter);
        EXPECT_EQ(video->List2->ListIndex(), c.selectedAfter);
        EXPECT_EQ(video->CurrentSongIndex, c.currentAfter);
    }
    // The last case left the list empty, so this removal is refused.
    video->mnuRemoveSelectedClick();
    EXPECT_EQ(takeMessage(), message(QStringLiteral("Playlist Item Removal Error"), VideoEmptyText, NotPerformed));

    // Dead entries go; duplicates go when the path is the same letter for letter.
    const QString upper = file(QStringLiteral("A.avi"));
    const QString lower = file(QStringLiteral("a.avi"));
    const QString b = file(QStringLiteral("b.avi"));
    // "gone.avi" is never created, so row 1 is the only dead entry.
    rows({upper, tempPath(QStringLiteral("gone.avi")), b, upper, lower, b});
    video->CurrentSongIndex = 2;
    video->mnuRemoveAllDeadFilenamesClick();
    EXPECT_EQ(video->List1->items(), QStringList({upper, b, upper, lower, b}));
    // The dead row before the current clip goes, yet CurrentSongIndex stays at 2, and both lists
    // select row 2.
    EXPECT_EQ(video->CurrentSongIndex, 2);
    EXPECT_EQ(video->List1->ListIndex(), 2);
    EXPECT_EQ(video->List2->ListIndex(), 2);
    video->mnuRemoveAllDuplicateFilenamesClick();
    // The first entry of each exact path is kept in its place: the later upper and b go, while
    // lower stays because its case differs.
    EXPECT_EQ(video->List1->items(), QStringList({upper, b, lower}));
    EXPECT_EQ(names(), QStringList({"A.avi", "b.avi", "a.avi"}));
    EXPECT_EQ(video->List1->ListIndex(), 2);
}

TEST_F(FrmVideoPlayerEditingTest, PhysicallyDelete)
{
    openVideo();
    const QString a = file(QStringLiteral("a.avi"));
    const QString b = file(QStringLiteral("b.avi"));
    rows({a, b, b});

    // Loaded in this window's player or the main window's, whatever the case: refused.
    playClip(0);
    video->List1->setListIndex(0);
    video->mnuPhysicallyDeleteSelectedFileClick();
    const QString inUse = message(DeleteTitle,
                                  QStringLiteral("It has been detected that the song you are trying to delete is currently "
                                                 "being played or being access somewhere else."),
                                  NotPerformed);
    EXPECT_EQ(takeMessage(), inUse);
    videoPlayer().unload();
    // The main player holds b in upper case and the refusal still comes, so the in-use check
    // ignores case.
    player().setFileName(b.toUpper());
    video->List1->setListIndex(1);
    video->mnuPhysicallyDeleteSelectedFileClick();
    EXPECT_EQ(takeMessage(), inUse);
    player().unload();

    // No: nothing. Yes: the file and only the selected row go.
    video->CurrentSongIndex = 2;
    dialogs().answers.push_back(platform::Answer::No);
    video->mnuPhysicallyDeleteSelectedFileClick();
    EXPECT_EQ(dialogs().messages.back().title, QStringLiteral("Physically Delete Confirmation"));
    EXPECT_EQ(dialogs().messages.back().text,
              QStringLiteral("You are about to physically delete the file from your computer:\r\n") + b
                  + QStringLiteral("\r\n\r\nAre you sure that you want to physically delete this file from your "
                                   "comptuer?\r\n"));
    dialogs().messages.clear();
    EXPECT_TRUE(QFile::exists(b));
    dialogs().answers.push_back(platform::Answer::Yes);
    video->mnuPhysicallyDeleteSelectedFileClick();
    EXPECT_FALSE(QFile::exists(b));
    EXPECT_EQ(video->List1->items(), QStringList({a, b}));
    EXPECT_EQ(video->List1->ListIndex(), 1);
    // A Yes deletes b from disk and removes row 1 alone, leaving the second b row; the current
    // index drops from 2 to 1.
    EXPECT_EQ(video->CurrentSongIndex, 1);

    // The file already gone: the row goes silently.
    dialogs().messages.clear();
    dialogs().answers.push_back(platform::Answer::Yes);
    // The remaining b row now names a deleted file: the question is asked, and on Yes the row is
    // removed with no error message.
    video->mnuPhysicallyDeleteSelectedFileClick();
    EXPECT_EQ(video->List1->items(), QStringList({a}));
    ASSERT_EQ(dialogs().messages.size(), 1u);  // the question only

    // A file that cannot be deleted keeps its row, and the user is told.
    const QString lockedFolder = tempPath(QStringLiteral("locked"));
    QDir().mkpath(lockedFolder);
    const QString kept = file(QStringLiteral("locked/kept.avi"));
    // The folder keeps read and execute rights but loses write, so the file inside cannot be
    // removed.
    QFile::setPermissions(lockedFolder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    rows({kept});
    dialogs().messages.clear();
    dialogs().answers.push_back(platform::Answer::Yes);
    video->mnuPhysicallyDeleteSelectedFileClick();
    // Rights are restored before the checks so the temporary folder can still be cleaned up; the
    // checks run only when the delete really failed.
    QFile::setPermissions(lockedFolder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (QFile::exists(kept) && dialogs().messages.size() == 2) {  // not when running with every right
        EXPECT_EQ(dialogs().messages.back().title, DeleteTitle);
        EXPECT_EQ(video->List1->items(), QStringList({kept}));
    }
    // An entry naming a folder cannot be deleted as a file, whatever the rights.
    rows({lockedFolder});
    dialogs().messages.clear();
    dialogs().answers.push_back(platform::Answer::Yes);
    video->mnuPhysicallyDeleteSelectedFileClick();
    // Two messages arrive, the question and then the error, and the row and the folder both stay.
    ASSERT_EQ(dialogs().messages.size(), 2u);
    EXPECT_EQ(dialogs().messages.back().title, DeleteTitle);
    EXPECT_EQ(dialogs().messages.back().text,
              rt::messageText(QStringLiteral("The file could not be deleted from your computer."),
                              NotPerformed));
    EXPECT_EQ(video->List1->items(), QStringList({lockedFolder}));
    EXPECT_TRUE(QFileInfo(lockedFolder).isDir());
}

TEST_F(FrmVideoPlayerEditingTest, MovesFollowTheLoadedClipOnly)
{
    openVideo();
    const struct {
        void (FrmVideoPlayer::*command)();
        int selected, current;
        int selectedAfter, currentAfter;
        QStringList order;
    } cases[] = {
        {&FrmVideoPlayer::mnuMoveSelectedDownOneClick, 2, 2, 3, 3, {"0", "1", "3", "2", "4"}},
        {&FrmVideoPlayer::mnuMoveSelectedDownOneClick, 1, 2, 2, 2, {"0", "2", "1", "3", "4"}},
        {&FrmVideoPlayer::mnuMoveSelectedDownOneClick, 4, 4, 4, 4, {"0", "1", "2", "3", "4"}},
        {&FrmVideoPlayer::mnuMoveSelectedUpOneClick, 0, 0, 0, 0, {"0", "1", "2", "3", "4"}},
        {&FrmVideoPlayer::mnuMoveSelectedUpOneClick, 3, 3, 2, 2, {"0", "1", "3", "2", "4"}},
    };
    for (const auto& c : cases) {
        clips(5, c.selected, c.current);
        (video->*c.command)();
        QStringList order;
        for (const QString& name : names())
            order << name.mid(4, 1);
        EXPECT_EQ(order, c.order);
        EXPECT_EQ(video->List1->ListIndex(), c.selectedAfter);
        EXPECT_EQ(video->List2->ListIndex(), c.selectedAfter);
        EXPECT_EQ(video->CurrentSongIndex, c.currentAfter);
    }
    // An empty list and a list with no selection each give their own error.
    clips(0, -1, -1);
    video->mnuMoveSelectedUpOneClick();
    EXPECT_EQ(takeMessage(), message(QStringLiteral("Playlist Modification Error"), VideoEmptyText, NotPerformed));
    clips(3, -1, 0);
    video->mnuMoveSelectedDownOneClick();
    EXPECT_EQ(takeMessage(), message(QStringLiteral("Playlist Modification Error"), VideoNotSelected, VideoSelectFirst));
}

TEST_F(FrmVideoPlayerEditingTest, ShuffleDrawsFromTheSharedSequence)
{
    openVideo();
    // A single row shuffles to itself.
    clips(1, 0, 0);
    video->mnuShuffleThePlaylistClick();
    EXPECT_EQ(names(), QStringList({"clip0.avi"}));

    // Same seed, same order, as the shared list operation gives it; List2 rebuilt to match.
    clips(20, 3, 3);
    app::seedRandom(7);
    const std::vector<int> expected = listops::shuffleOrder(20);
    // The random source is seeded alike for the expected order and for the command, so the
    // playlist must draw from listops::shuffleOrder on the shared source. expected[i] is the clip
    // found at row i.
    app::seedRandom(7);
    video->mnuShowNormalPlaylistClick();  // paths shown: hidden while shuffling, shown after
    video->mnuShuffleThePlaylistClick();
    EXPECT_TRUE(video->List1->isVisibleTo(video));
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(video->List1->List(i), QStringLiteral("/v/clip%1.avi").arg(expected[size_t(i)]));
    EXPECT_EQ(video->List2->List(5), modCodingPlatform::Get_File_Name(video->List1->List(5)));
    // After shuffling, List1 selects its last row, List2 selects nothing, and the loaded index is
    // unchanged.
    EXPECT_EQ(video->List1->ListIndex(), 19);
    EXPECT_EQ(video->List2->ListIndex(), -1);
    EXPECT_EQ(video->CurrentSongIndex, 3);
}

TEST_F(FrmVideoPlayerEditingTest, LockAndTheKeys)
{
    openVideo();
    video->show();
    video->mnuLockThisPlaylistClick();
    // Locking an empty playlist is refused, and the lists stay enabled.
    EXPECT_EQ(takeMessage(), message(QStringLiteral("Playlist Error"), VideoEmptyText, NotPerformed));
    EXPECT_TRUE(video->List2->isEnabled());

    clips(4, 1, 0);
    video->List2->setFocus();
    // Locking disables both lists, while Form_KeyDown still acts.
    video->mnuLockThisPlaylistClick();
    EXPECT_FALSE(video->List1->isEnabled());
    EXPECT_FALSE(video->List2->isEnabled());
    // The keys run their commands while locked.
    int code = rt::key::Down;
    int shift = rt::ShiftMaskAlt;
    // Alt+Down moves selected row 1 down one, so clip1 ends up at row 2.
    video->Form_KeyDown(code, shift);
    EXPECT_EQ(code, 0);  // taken from the control
    EXPECT_EQ(names().at(2), QStringLiteral("clip1.avi"));
    code = rt::key::letter('B');
    shift = rt::ShiftMaskShift | rt::ShiftMaskCtrl;
    // Ctrl+Shift+B leaves the key code as it was, and the loaded file is still clip0, the current
    // clip.
    video->Form_KeyDown(code, shift);
    EXPECT_EQ(code, rt::key::letter('B'));  // letters reach the control
    EXPECT_EQ(videoPlayer().fileName(), QStringLiteral("/v/clip0.avi"));
    // Locking a second time unlocks the lists again.
    video->mnuLockThisPlaylistClick();
    EXPECT_TRUE(video->List2->isEnabled());

    // Real key presses through the preview.
    video->List2->setFocus();
    video->List1->setListIndex(2);  // rows now 0, 2, 1, 3
    // Alt+Up moves selected row 2 (clip1) back to row 1, restoring the first order.
    key(Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(names(), QStringList({"clip0.avi", "clip1.avi", "clip2.avi", "clip3.avi"}));
    EXPECT_EQ(video->List1->ListIndex(), 1);
    // With Shift too the key only reaches the list, which moves its selection.
    key(Qt::Key_Up, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(names(), QStringList({"clip0.avi", "clip1.avi", "clip2.avi", "clip3.avi"}));
    key(Qt::Key_E, Qt::NoModifier);
    EXPECT_EQ(videoPlayer().fileName(), QStringLiteral("/v/clip3.avi"));
    const double size = video->List1->fontSize();
    // Alt+Right raises the font size by one, and List3 shows it.
    key(Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(video->List3->fontSize(), size + 1);
}

TEST_F(FrmVideoPlayerEditingTest, FontSizeLimits)
{
    openVideo();
    // Each tuple gives the starting size, the step, the expected size and whether the change is
    // refused. The size stays within 6 to 30: stepping past either end is refused with one
    // message.
    for (const auto& [from, step, to, refused] : {std::tuple{29, 1, 30, false}, std::tuple{30, 1, 30, true},
                                                  std::tuple{7, -1, 6, false}, std::tuple{6, -1, 6, true}}) {
        video->List1->setFontSize(from);
        if (step > 0)
            video->mnuIncreasePlaylistFontsizeClick();
        else
            video->mnuDecreasePlaylistFontsizeClick();
        EXPECT_EQ(video->List1->fontSize(), to);
        if (refused) {
            EXPECT_EQ(dialogs().messages.size(), 1u);
            EXPECT_EQ(dialogs().messages.back().title, QStringLiteral("Playlist Fontsize Error"));
            dialogs().messages.clear();
        } else {
            EXPECT_EQ(video->List2->fontSize(), to);
            EXPECT_EQ(video->List3->fontSize(), to);
            // An accepted change reaches all three lists and is saved to the settings.
            EXPECT_EQ(settings().get(keys::Settings, keys::VideoWindowPlaylistFontSize, {}), QString::number(to));
        }
    }
}

TEST_F(FrmVideoPlayerEditingTest, DragSwapsRowsStepByStep)
{
    openVideo();
    // Seven clips, with row 0 selected and clip 2 loaded.
    clips(7, 0, 2);
    // A slow drag of row 2 down to row 5, in the short-name list.
    video->listMouseDown(*video->List2, rt::ButtonLeft, 2);
    // Each move trades the dragged row with its neighbour, so clip2 walks from row 2 to row 5; the
    // repeated move to row 3 does nothing.
    for (int row : {3, 3, 4, 5})
        video->listMouseMove(*video->List2, row);
    video->listMouseUp();
    EXPECT_EQ(names(), QStringList({"clip0.avi", "clip1.avi", "clip3.avi", "clip4.avi", "clip5.avi", "clip2.avi",
                                    "clip6.avi"}));
    EXPECT_EQ(video->List1->List(5), QStringLiteral("/v/clip2.avi"));
    // The release ends the drag, and the selection and current index land where the row did.
    EXPECT_EQ(video->CurrentSongIndex, 5);  // the loaded clip followed
    EXPECT_EQ(video->List1->ListIndex(), 5);
    EXPECT_FALSE(video->isDraggingItem());

    // A jump trades two rows only, and the loaded clip is found where it went.
    video->listMouseDown(*video->List1, rt::ButtonLeft, 0);
    // A single move from row 0 to row 5 trades just those two rows, and the index follows clip2 to
    // row 0.
    video->listMouseMove(*video->List1, 5);
    video->listMouseUp();
    EXPECT_EQ(video->List1->List(0), QStringLiteral("/v/clip2.avi"));
    EXPECT_EQ(video->CurrentSongIndex, 0);

    // Onto a row with the same path: nothing.
    video->List1->setItems({"/v/x.avi", "/v/x.avi", "/v/y.avi"});
    video->Sort_Short_Filenames();
    // Rows 0 and 1 hold the same path, so the move finds nothing to trade.
    video->listMouseDown(*video->List1, rt::ButtonLeft, 0);
    video->listMouseMove(*video->List1, 1);
    video->listMouseUp();
    EXPECT_EQ(video->List1->items(), QStringList({"/v/x.avi", "/v/x.avi", "/v/y.avi"}));
}

TEST_F(FrmVideoPlayerEditingTest, DropsAddFilesThatAreThere)
{
    openVideo();
    clips(1, 0, 0);
    const QString text = file(QStringLiteral("notes.txt"));
    QDir().mkpath(tempPath(QStringLiteral("folder")));
    // Any existing file is added whatever its extension; the folder and the missing path are
    // skipped.
    emit video->List2->filesDropped({text, tempPath(QStringLiteral("folder")), tempPath(QStringLiteral("gone.avi"))});
    EXPECT_EQ(video->List1->items(), QStringList({"/v/clip0.avi", text}));
    EXPECT_EQ(names(), QStringList({"clip0.avi", "notes.txt"}));
    // After a drop, List1 selects the new last row, List2 selects nothing, and the loaded index is
    // unchanged.
    EXPECT_EQ(video->List1->ListIndex(), 1);
    EXPECT_EQ(video->List2->ListIndex(), -1);
    EXPECT_EQ(video->CurrentSongIndex, 0);
}

TEST_F(FrmVideoPlayerEditingTest, PopUpMenus)
{
    openVideo();
    QStringList shown;
    // The runner records each menu instead of showing it; a recorded menu begins with its bold
    // item and a "|".
    rt::MenuSet::setPopupRunner([&](QMenu* menu) { shown << shownMenu(menu); });

    // An empty list pops up the add menu. PopUp_Small_Menu gives the play menu. Rows without a
    // selection give no menu, and a selected row gives a menu led by Play, three menus in all.
    video->listPopUp(QPoint(1, 1));
    video->PopUp_Small_Menu();
    clips(2, -1, 0);
    video->listPopUp(QPoint(1, 1));  // rows but no selection: nothing
    video->List1->setListIndex(0);
    video->listPopUp(QPoint(1, 1));
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[0], QStringLiteral("&Add Files...|&Add Files...,Add P&laylist...,Add &Directory...,&Open Playlist...,"));
    EXPECT_EQ(shown[1], QStringLiteral("&Play|&Play,&Stop,Pa&use,&Next Track...,Pre&vious Track...,Rando&m...,"));
    EXPECT_TRUE(shown[2].startsWith(QStringLiteral("&Play|&Play,")));
    // Everything hidden for a pop-up is back afterwards.
    for (const char* name : {"mnuSound", "mnuJump", "mnuBookmarks", "mnuLineBreak340982048", "mnuClose", "mnuPrintPlaylist"})
        EXPECT_TRUE(video->mnu(QString::fromLatin1(name)).Visible()) << name;

    // The pop-up's items reach the window's commands while they are enabled.
    other->mnu(QStringLiteral("mnuRemoveSelected2")).click();
    EXPECT_EQ(video->List1->ListCount(), 1);
    video->mnu(QStringLiteral("mnuLockThisPlaylist")).click();
    // The lock is followed by a timer tick before the next clicks. After it the pop-up's clear
    // item changes nothing, while its play item still starts playback.
    video->Timer1Tick();
    other->mnu(QStringLiteral("mnuClearThePlaylist2")).click();
    EXPECT_EQ(video->List1->ListCount(), 1);
    other->mnu(QStringLiteral("mnuPlay2")).click();
    EXPECT_EQ(videoPlayer().playState(), platform::MediaControl::Playing);
}

TEST_F(FrmVideoPlayerEditingTest, HeaderStripsAnswerOnlyALeftPressOnTheirLabel)
{
    openVideo();
    video->show();
    QStringList shown;
    rt::MenuSet::setPopupRunner([&](QMenu* menu) { shown << shownMenu(menu); });
    const auto press = [](QWidget* widget, Qt::MouseButton button) {
        const QPointF at(2, 2);
        QMouseEvent event(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), button, button, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    };
    const struct {
        QWidget* widget;
        Qt::MouseButton button;
        const char* menuDefault;  // nullptr: no menu
    } cases[] = {
        {video->Label4, Qt::LeftButton, "&Add Playlist..."},
        {video->Label11, Qt::LeftButton, "Remove Selec&ted..."},
        {video->Label4, Qt::RightButton, nullptr},
        {video->Label11, Qt::RightButton, nullptr},
        {video->Label4, Qt::MiddleButton, nullptr},
        {video->Image2, Qt::RightButton, nullptr},
        {video->Image19, Qt::RightButton, nullptr},
        {video->Picture2, Qt::RightButton, nullptr},
        {video->Picture5, Qt::RightButton, nullptr},
        {video->Picture1, Qt::RightButton, "&Play"},
        {video->lblVolume, Qt::RightButton, "&Play"},
    };
    for (const auto& c : cases) {
        // The trace names the widget and the button's number, so a failing case can be told apart.
        SCOPED_TRACE(qPrintable(c.widget->objectName() + QStringLiteral(" button %1").arg(int(c.button))));
        shown.clear();
        press(c.widget, c.button);
        if (!c.menuDefault) {
            EXPECT_TRUE(shown.isEmpty()) << qPrintable(shown.join(u'/'));
            continue;
        }
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown.front().startsWith(QString::fromLatin1(c.menuDefault) + u'|')) << qPrintable(shown.front());
    }
}

TEST_F(FrmVideoPlayerEditingTest, AddPlaylistOpensTheSavedPlaylistManager)
{
    openVideo();
    QStringList opened;
    // The modal runner records each window's object name instead of showing it, and is cleared
    // again after the three requests.
    modCodingPlatform::setModalRunner([&](QWidget& window) { opened << window.objectName(); });
    // The user takes each pop-up's bold item.
    rt::MenuSet::setPopupRunner([](QMenu* menu) { menu->defaultAction()->trigger(); });

    video->mnu(QStringLiteral("mnuAddPlaylistBookmark")).click();
    video->popUpPlaylistsMenu();
    emit video->List3->contextMenuRequested(QPoint(1, 1));
    modCodingPlatform::setModalRunner({});
    // The bookmark item, popUpPlaylistsMenu and List3's context menu each open the same window
    // once.
    EXPECT_EQ(opened, QStringList(3, QStringLiteral("FrmModifiyBookmarks")));
}

}  // namespace
