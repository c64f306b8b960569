/*
 * Checks the shared helper module: path splitting, play-time text, word capitals, file checks,
 * folder scans, saving, loading, finding and printing list boxes, text-box highlighting, shell
 * calls, keeping windows on top, modal display, mouse-over checks and the folder browser. Each
 * test runs on the TestEnv fixture. Its tempPath gives a scratch folder for file cases. Its
 * printer, shell and dialogs records let a test read back what a helper sent out and script the
 * answers it gets.
 */
#include "common/modBrowseFolder.h"
#include "common/modCodingPlatform.h"

#include "app/WindowRegistry.h"
#include "runtime/ListBox.h"
#include "runtime/Menu.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QCursor>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace modCodingPlatform;

namespace {

// Creates an empty file under the scratch folder. An ASSERT inside a void helper only returns from
// the helper, so if the open fails the calling test goes on and fails on its own checks.
class ModCodingPlatform : public testing_support::TestEnv {
protected:
    void touch(const QString& relative) const
    {
        QFile file(tempPath(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << relative.toStdString();
    }
};

TEST_F(ModCodingPlatform, PathHelpers)
{
    // The folder is the text before the last slash, and a path with no slash is returned whole as
    // its folder. The extension is the text after the last dot of the name. It is empty when the
    // dot ends the name or there is none, so /My.Music/song has no extension even though its
    // folder has a dot.
    struct Case {
        QString path, folder, name, extension;
    } cases[] = {
        {"/music/Song.mp3", "/music", "Song.mp3", "mp3"},
        {"/music/", "/music", "", ""},
        {"/Song.MP3", "", "Song.MP3", "MP3"},
        {"Song.mp3", "Song.mp3", "Song.mp3", "mp3"},
        {"/My.Music/song", "/My.Music", "song", ""},
        {"/music/song.", "/music", "song.", ""},
        {"/music/a/b.c.flac", "/music/a", "b.c.flac", "flac"},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(Get_Folder_Path(c.path), c.folder);
        EXPECT_EQ(Get_File_Name(c.path), c.name);
        EXPECT_EQ(Get_File_Name_Var(c.path), c.name);
        EXPECT_EQ(Get_File_Extension(c.path), c.extension);
    }
    // A slash is added only when the text does not already end with one; an empty text becomes the
    // single slash.
    EXPECT_EQ(Add_Backslash(""), "/");
    EXPECT_EQ(Add_Backslash("/music"), "/music/");
    EXPECT_EQ(Add_Backslash("/music/"), "/music/");
    EXPECT_EQ(Get_Program_Exe_Path(), app::paths().executablePath());
}

TEST_F(ModCodingPlatform, FormatPlayTime)
{
    // Minutes are never wrapped into hours: 6000 s gives 100:00, and 32767 s gives 546 minutes
    // (32760 s) and 7 seconds. The negative cases fix the exact text produced, such as -61 giving
    // -02:59.
    const std::pair<int, const char*> cases[] = {
        {0, "00:00"}, {61, "01:01"}, {600, "10:00"}, {6000, "100:00"}, {32767, "546:07"}, {-1, "-01:59"},
        {-60, "-01:00"}, {-61, "-02:59"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(Format_Play_Time(seconds), text) << seconds;
}

TEST_F(ModCodingPlatform, CapitaliseWords)
{
    // A letter after a space, dash, slash, backslash, underscore, dot or comma is raised, and
    // capitals already there are kept. "mc" at the very start also raises the letter after it, but
    // not later in the text. An apostrophe does not start a word.
    const std::pair<const char*, const char*> cases[] = {
        {"the beatles - let it be", "The Beatles - Let It Be"},
        {"mcdonald", "McDonald"},
        {"old mcdonald", "Old Mcdonald"},
        {"o'brien", "O'brien"},
        {"AC/DC", "AC/DC"},
        {"a_b.c,d-e/f\\g", "A_B.C,D-E/F\\G"},
        {"", ""},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(Capitalise_Words(text), expected) << text;
}

TEST_F(ModCodingPlatform, FileExistsOnlyForVisibleRegularFiles)
{
    touch("song.mp3");
    touch(".hidden.mp3");
    QDir().mkpath(tempPath("folder.mp3"));
    // Only a visible regular file counts. A hidden file, a folder with a file-like name, a missing
    // file and wildcard patterns are all reported as absent.
    const std::pair<QString, bool> cases[] = {
        {tempPath("song.mp3"), true},   {tempPath(".hidden.mp3"), false}, {tempPath("folder.mp3"), false},
        {tempPath("missing.mp3"), false}, {tempPath("*.mp3"), false},     {tempPath("song.mp?"), false},
        {"", false},
    };
    for (const auto& [path, exists] : cases)
        EXPECT_EQ(File_Exists(path), exists) << path.toStdString();

    // Delete_File removes the visible file, leaves the hidden one on disk, and takes a missing
    // path without the test failing.
    Delete_File(tempPath("song.mp3"));
    Delete_File(tempPath(".hidden.mp3"));
    Delete_File(tempPath("missing.mp3"));
    EXPECT_FALSE(QFile::exists(tempPath("song.mp3")));
    EXPECT_TRUE(QFile::exists(tempPath(".hidden.mp3")));
}

TEST_F(ModCodingPlatform, AddFolderFilesAppendsMatchingAddableFilesSortedIgnoringCase)
{
    QDir().mkpath(tempPath("music/sub"));
    QDir().mkpath(tempPath("music/folder.mp3"));
    QDir().mkpath(tempPath("empty"));
    // Only a.mp3, b.MP3 and C.Mp3 should be added. The extension matches in any letter case.
    // Hidden files, other extensions, a bare name equal to the extension, files in a subfolder,
    // names with a line break or carriage return, and the folder named folder.mp3 are all skipped.
    for (const char* name : {"b.MP3", "C.Mp3", "a.mp3", ".hidden.mp3", "notes.txt", "mp3", "x.mp3.txt", "sub/d.mp3",
                             "two\nlines.mp3", "car\rriage.mp3"})
        touch(QStringLiteral("music/") + name);

    rt::ListBox list;
    list.addItems({"existing"});
    Add_Folder_Files(tempPath("music"), list, "mp3");
    const QString folder = tempPath("music/");
    // New rows come after the existing one, sorted by name ignoring case, each with the folder and
    // a slash in front.
    EXPECT_EQ(list.items(), QStringList({"existing", folder + "a.mp3", folder + "b.MP3", folder + "C.Mp3"}));

    // An empty folder, a missing folder and an empty path each add nothing, so the count stays at
    // four.
    for (const QString& nothing : {tempPath("empty"), tempPath("missing"), QString()})
        Add_Folder_Files(nothing, list, "mp3");
    EXPECT_EQ(list.ListCount(), 4);
}

TEST_F(ModCodingPlatform, LoadAndSaveListBoxes)
{
    const QString path = tempPath("list.plf");
    rt::ListBox source;
    // The comma inside the first path must survive the round trip. The empty middle row does not
    // come back on load, as the expected contents show.
    source.addItems({"/music/Earth, Wind/Song.mp3", "", "b"});
    ASSERT_TRUE(Save_List_To_File(path, source));

    rt::ListBox target;
    target.addItems({"first"});
    Load_List_From_File(path, target);
    // Loading appends after the rows already there, and a missing file adds nothing.
    Load_List_From_File(tempPath("missing.plf"), target);
    EXPECT_EQ(target.items(), QStringList({"first", "/music/Earth, Wind/Song.mp3", "b"}));

    // Saving into a folder that does not exist reports false.
    EXPECT_FALSE(Save_List_To_File(tempPath("missing/list.plf"), source));
}

TEST_F(ModCodingPlatform, FindListItemMatchesWholeTextIgnoringCase)
{
    rt::ListBox list;
    list.addItems({"xyz", "ABC", "abc"});
    // The first whole-text match wins, ignoring case, so "abc" finds ABC at index 1. A partial
    // text or an empty one gives -1.
    EXPECT_EQ(Find_List_Item(list, "abc"), 1);
    EXPECT_EQ(Find_List_Item(list, "XyZ"), 0);
    EXPECT_EQ(Find_List_Item(list, "ab"), -1);
    EXPECT_EQ(Find_List_Item(list, ""), -1);
}

TEST_F(ModCodingPlatform, PrintListNumbersRowsAndEndsTheDocument)
{
    rt::ListBox list;
    list.setFont(QFont("Serif"));
    list.addItems({"A", "B"});
    Print_List(list);
    // The printer takes the list's font family at a fixed 10 points. Each row is numbered from 1,
    // with a tab before its text.
    EXPECT_EQ(printer().fontFamily, list.font().family());
    EXPECT_EQ(printer().pointSize, 10);
    EXPECT_EQ(printer().lines, QStringList({"1.\tA", "2.\tB"}));
    EXPECT_EQ(printer().documentsEnded, 1);

    rt::ListBox empty;
    // An empty list prints no lines but still ends a document, so the count of ended documents
    // rises to two.
    Print_List(empty);
    EXPECT_EQ(printer().lines.size(), 2);
    EXPECT_EQ(printer().documentsEnded, 2);

    printer().available = false;  // no printer: nothing at all
    Print_List(list);
    EXPECT_EQ(printer().lines.size(), 2);
    EXPECT_EQ(printer().documentsEnded, 2);
}

TEST_F(ModCodingPlatform, PrintListColumnsJoinsRowsOfTheFirstListsLength)
{
    rt::ListBox first, second, third;
    first.addItems({"A", "B"});
    second.addItems({"x"});
    third.addItems({"p", "q", "r"});
    Print_List_Columns(first, second, third);
    // The first list decides how many rows print. A row missing from another list prints as empty
    // between the dashes, and the third list's extra row r is left out.
    EXPECT_EQ(printer().lines, QStringList({"1.\tA - x - p", "2.\tB -  - q"}));
    EXPECT_EQ(printer().documentsEnded, 1);
}

TEST_F(ModCodingPlatform, SelectAllTextTurnsTheBoxOrange)
{
    QLineEdit box("some text");
    Select_All_Text(box);
    EXPECT_EQ(box.selectedText(), "some text");
    EXPECT_EQ(box.palette().color(QPalette::Base), QColor(255, 224, 192));
}

TEST_F(ModCodingPlatform, SelectAllTextOnFocusFollowsTheFocus)
{
    QLineEdit box("some text");
    Select_All_Text_On_Focus(box);
    QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
    QApplication::sendEvent(&box, &in);
    EXPECT_EQ(box.selectedText(), "some text");
    EXPECT_EQ(box.palette().color(QPalette::Base), QColor(255, 224, 192));
    QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
    QApplication::sendEvent(&box, &out);
    // Losing focus puts the base colour back to white.
    EXPECT_EQ(box.palette().color(QPalette::Base), QColor(Qt::white));
}

TEST_F(ModCodingPlatform, ShellHelpersGoThroughTheShellService)
{
    // Only the opened text is checked; it reaches the shell service as given, spaces included.
    Shell_Open_File(nullptr, "https://example.org/a b", 3);
    EXPECT_EQ(shell().opened, QStringList{"https://example.org/a b"});

    QWidget owner;
    Show_About_Windows(owner);
    ASSERT_EQ(shell().abouts.size(), 1u);
    EXPECT_EQ(shell().abouts[0].programName, "Tonequill");
    // The about text must end with the current year, so the check reads today's date rather than a
    // fixed year.
    EXPECT_TRUE(shell().abouts[0].extraText.endsWith(QString::number(QDate::currentDate().year())));
}

TEST_F(ModCodingPlatform, SetWindowOnTopKeepsThePlaceAndSizeAndShowsTheWindow)
{
    // The place is the outer frame's (the offscreen desktop draws frames too).
    QWidget window;
    window.move(100, 120);
    window.resize(300, 200);
    // In Qt, changing window flags hides the widget. So the helper must show the window again at
    // its old frame position and size, and it is not shown without activation.
    Set_Window_On_Top(window, true);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(window.frameGeometry().topLeft(), QPoint(100, 120));
    EXPECT_EQ(window.size(), QSize(300, 200));
    EXPECT_FALSE(window.testAttribute(Qt::WA_ShowWithoutActivating));

    // Hidden first, to show that the helper also shows a window that was not visible.
    window.hide();
    Set_Window_On_Top(window, false);
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(window.frameGeometry().topLeft(), QPoint(100, 120));
    EXPECT_EQ(window.size(), QSize(300, 200));
}

TEST_F(ModCodingPlatform, IsMouseOverAllowsForTheBorderStyle)
{
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.setGeometry(100, 100, 200, 200);
    QWidget control(&window);
    control.setGeometry(10, 20, 50, 30);
    window.show();
    ASSERT_EQ(window.pos(), QPoint(100, 100));

    // Style 0 edges: x 110..160, y 120..150; style 2 adds 3 px left, 4 right, 22 top, 23 bottom.
    struct Case {
        int style, x, y;
        bool over;
    } cases[] = {
        {0, 130, 130, true},  {0, 110, 130, false}, {0, 111, 130, true},  {0, 159, 130, true},
        {0, 160, 130, false}, {0, 130, 120, false}, {0, 130, 149, true},  {0, 130, 150, false},
        {2, 113, 143, false}, {2, 114, 143, true},  {2, 114, 142, false}, {2, 163, 172, true},
        {2, 164, 172, false}, {2, 163, 173, false}, {6, 130, 130, false}, {-1, 130, 130, false},
    };
    // Each case moves the real cursor, and the ASSERT stops the test if the platform puts it
    // elsewhere. Both edges are outside the control: at style 0, x 110 and 160 are not over while
    // 111 and 159 are, and y 150 is not over. Styles 6 and -1 are never over.
    for (const Case& c : cases) {
        QCursor::setPos(c.x, c.y);
        ASSERT_EQ(QCursor::pos(), QPoint(c.x, c.y));
        EXPECT_EQ(Is_Mouse_Over(window, control, c.style), c.over) << c.style << " " << c.x << "," << c.y;
    }
}

// A dialog that records what it saw and closes as soon as it is shown.
class SelfClosingDialog : public QDialog {
public:
    // Called from showEvent while the dialog is on screen, so a test can read window state during
    // the modal run.
    std::function<void()> onShow;

protected:
    void showEvent(QShowEvent* event) override
    {
        QDialog::showEvent(event);
        if (onShow)
            onShow();
        // The accept is queued so that it runs once the modal loop is handling events.
        // Show_Form_Modal then returns with no user input.
        QMetaObject::invokeMethod(this, &QDialog::accept, Qt::QueuedConnection);
    }
};

TEST_F(ModCodingPlatform, ShowFormModalLowersAlwaysOnTopWindowsForTheDialog)
{
    static const rt::MenuEntry entries[] = {{"mnuAlwaysOnTop", "", "&Always On Top...", "", ""}};
    QWidget main;
    QWidget playlist;
    rt::MenuSet menus(&main, entries);
    // The checked Always On Top item is what makes Show_Form_Modal take the on-top flag off while
    // the dialog runs and put it back afterwards.
    menus["mnuAlwaysOnTop"].setChecked(true);
    app::windows().add("FrmMainWindow", &main);
    app::windows().add("FrmPlaylist", &playlist);
    Set_Window_On_Top(main, true);

    bool mainOnTopDuringDialog = true;
    SelfClosingDialog dialog;
    dialog.onShow = [&] { mainOnTopDuringDialog = main.windowFlags().testFlag(Qt::WindowStaysOnTopHint); };
    Show_Form_Modal(dialog);
    EXPECT_FALSE(mainOnTopDuringDialog);
    EXPECT_TRUE(main.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // The playlist was never set on top before, yet it has the flag afterwards. With the mark on,
    // both registered windows are set on top after the dialog.
    EXPECT_TRUE(playlist.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(playlist.isVisible());  // back on top, and still hidden as the user left it

    // Without the check mark, the windows are left as they are.
    menus["mnuAlwaysOnTop"].setChecked(false);
    playlist.hide();
    // With the mark off the playlist stays hidden, so nothing showed it again.
    Show_Form_Modal(dialog);
    EXPECT_FALSE(playlist.isVisible());
}

TEST_F(ModCodingPlatform, ShowFormModalRunsAPlainWindowUntilItHides)
{
    QWidget window;
    bool wasModal = false;
    // Queued before Show_Form_Modal starts, this runs inside its loop. It records whether the
    // window was shown as modal, then hides it, which ends the run.
    QMetaObject::invokeMethod(
        &window,
        [&] {
            wasModal = window.isVisible() && window.isModal();
            window.hide();
        },
        Qt::QueuedConnection);
    Show_Form_Modal(window);
    EXPECT_TRUE(wasModal);
    // The modal state is cleared once the run ends.
    EXPECT_FALSE(window.isModal());
}

class ModBrowseFolder : public testing_support::TestEnv {};

TEST_F(ModBrowseFolder, ReturnsTheWholeChosenPathOrNothing)
{
    const QString longPath = QStringLiteral("/music/") + QString(300, u'a');
    // The first scripted answer is a path of 307 characters ("/music/" and 300 letters), which
    // must come back whole. The second is empty and gives an empty result.
    dialogs().folderAnswers = {longPath, QString()};
    EXPECT_EQ(modBrowseFolder::Browse_For_Folder(nullptr), longPath);
    EXPECT_EQ(modBrowseFolder::Browse_For_Folder(nullptr), QString());
    EXPECT_EQ(dialogs().folderPrompts,
              QStringList(2, "Please select the directory that your MP3 Music files are stored in."));
}

}  // namespace
