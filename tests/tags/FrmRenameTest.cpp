// The rename dialog: its checks in order, the move that never replaces a file, the playlist row
// it updates, the proposal from the tag, and the commands that open it.

#include "tags/TagsFixture.h"

#include "runtime/ListBox.h"
#include "tags/FrmID3Editor.h"
#include "tags/FrmRename.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>

#include <unistd.h>

using namespace testing_support;

namespace {

// Every rename refusal is shown under this title, and takeMessages joins title and text with "|",
// so an expected entry is RenameError followed by the formatted problem and advice.
const QString RenameError = QStringLiteral("Renaming Selected Song Filename Error|");
// Expected whenever the new name matches any entry already in the folder: the unchanged name, a
// change of letter case only, a hidden file, a directory, a dangling symlink, or a wildcard
// pattern that matches b.mp3.
const QString Exists =
    QStringLiteral("It has been detected that the new filename you have entered already exists in that specific location.");
const QString Unsupported =
    QStringLiteral("It has been detected that you have entered a character that is not supported.");
// Only the unsupported-character refusal gets this list as its advice; every other refusal uses
// NotPerformed.
const QString CharacterAdvice = QStringLiteral("You cannot use any of the following characters:\r\n\\ / : * ? \" < > |\r\n\r\n")
    + NotPerformed;

// Two tagged songs in one folder, with old on playlist row 1 and other on row 0, so each test can
// check that only row 1 is ever rewritten.
class Rename : public TagsEnv {
protected:
    void SetUp() override
    {
        TagsEnv::SetUp();
        folder = tempPath(QStringLiteral("songs"));
        old = song(QStringLiteral("a.mp3"), QStringLiteral("Title"), QStringLiteral("Artist"));
        other = song(QStringLiteral("b.mp3"), QStringLiteral("T"), QStringLiteral("A"));
        // The order puts old at index 1, which is the row that dialogNaming hands to Fill.
        setRows({other, old}, {QStringLiteral("A - T"), QStringLiteral("Artist - Title")});
    }

    // The dialog on the old file, playlist row 1, with the new name typed.
    std::unique_ptr<FrmRename> dialogNaming(const QString& newName)
    {
        auto dialog = std::make_unique<FrmRename>();
        // Fill takes the path and the playlist row to update; the tests pass -1 when the dialog
        // should have no row.
        dialog->Fill(old, 1);
        dialog->Text2->setText(newName);
        return dialog;
    }

    QString folder, old, other;
};

TEST_F(Rename, RefusesInOrderAndChangesNothing)
{
    // A hidden file, a directory and a symlink to nothing, all with .mp3 names, so each kind of
    // folder entry must count as an existing name.
    writeBytes(folder + QStringLiteral("/.hidden.mp3"), "x");
    QDir().mkpath(folder + QStringLiteral("/folder.mp3"));
    ::symlink("nowhere", QFile::encodeName(folder + QStringLiteral("/link.mp3")).constData());
    struct Case {
        QString name;
        QString problem;
        QString advice;
    };
    const QString none = QStringLiteral("It has been detected that you have not entered a new filename.");
    const QString noExtension =
        QStringLiteral("It has been detected that the new filename you have entered does not contain an extension.");
    const QString inUse = tags::InUseText;
    // Each case fails exactly one check, and the order shows which check runs first: "new|name."
    // gets the extension message, not the character one, and "b*.mp3" gets Exists rather than
    // Unsupported. The 252 letters plus ".mp3" make 256 characters. "new.mp3" passes every other
    // check and is refused only because the song is loaded.
    const Case cases[] = {
        {QString(), none, NotPerformed},
        {QStringLiteral("new name"), noExtension, NotPerformed},
        {QStringLiteral("new|name."), noExtension, NotPerformed},  // the extension test comes first
        {QStringLiteral("a.mp3"), Exists, NotPerformed},           // unchanged
        {QStringLiteral("A.Mp3"), Exists, NotPerformed},           // only the letter case changed
        {QStringLiteral("b.mp3"), Exists, NotPerformed},
        {QStringLiteral(".HIDDEN.mp3"), Exists, NotPerformed},
        {QStringLiteral("folder.mp3"), Exists, NotPerformed},
        {QStringLiteral("link.mp3"), Exists, NotPerformed},
        {QStringLiteral("b*.mp3"), Exists, NotPerformed},  // a pattern that finds a file
        {QStringLiteral("x*.mp3"), Unsupported, CharacterAdvice},
        {QStringLiteral("x?.mp3"), Unsupported, CharacterAdvice},
        {QStringLiteral("x\\.mp3"), Unsupported, CharacterAdvice},
        {QStringLiteral("x/y.mp3"), Unsupported, CharacterAdvice},
        {QStringLiteral("x:.mp3"), Unsupported, CharacterAdvice},
        {QStringLiteral("x\".mp3"), Unsupported, CharacterAdvice},
        {QStringLiteral("x<.mp3"), Unsupported, CharacterAdvice},
        {QStringLiteral("x>.mp3"), Unsupported, CharacterAdvice},
        {QStringLiteral("x|.mp3"), Unsupported, CharacterAdvice},
        {QStringLiteral("x\ty.mp3"), Unsupported, CharacterAdvice},
        {QString(252, u'n') + QStringLiteral(".mp3"),
         QStringLiteral("It has been detected that the new filename you have entered is too long."), NotPerformed},
        {QStringLiteral("new.mp3"), inUse, NotPerformed},
    };
    player().setFileName(old.toUpper());
    // A snapshot of all entries, hidden and system ones included, so any entry that a refused case
    // creates, removes or renames fails the comparison inside the loop.
    const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // Only the in-use case loads the old path, and in upper case, so a path that differs only
        // in letter case counts as loaded. Every other case clears the player so that being in use
        // cannot be what refuses it.
        player().setFileName(c.problem == inUse ? old.toUpper() : QString());
        auto dialog = dialogNaming(c.name);
        // Focus is moved away first, so the focus check below proves that a refusal puts the focus
        // back into the new-name box.
        dialog->Text1->setFocus();
        dialog->Command2_Click();
        EXPECT_EQ(takeMessages(), QStringList{RenameError + rt::messageText(c.problem, c.advice)});
        EXPECT_EQ(dialog->focusWidget(), dialog->Text2);
        EXPECT_NE(dialog->result(), QDialog::Accepted);
        // A refusal keeps the name as typed, so the user can edit it.
        EXPECT_EQ(dialog->Text2->text(), c.name);
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System), entries);
        EXPECT_EQ(paths().items(), (QStringList{other, old}));
    }
}

TEST_F(Rename, MovesTheFileAndPutsTheNewPathIntoTheRowOnly)
{
    // The content is read before the move so it can be compared with the renamed file afterwards.
    const QByteArray bytes = readBytes(old);
    // The selection is on row 0, not the edited row 1, so the test can show that the rename leaves
    // the selection where it was.
    paths().setListIndex(0);
    auto dialog = dialogNaming(QStringLiteral("Renamed Song.MP3"));
    dialog->Command2_Click();
    // The new name is joined to the same folder, so the move renames the file and never relocates
    // it.
    const QString renamed = folder + QStringLiteral("/Renamed Song.MP3");
    EXPECT_TRUE(takeMessages().isEmpty());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(QFile::exists(old));
    EXPECT_EQ(readBytes(renamed), bytes);
    EXPECT_EQ(paths().items(), (QStringList{other, renamed}));
    EXPECT_EQ(names().List(1), QStringLiteral("Artist - Title")) << "the display line waits for the next rescan";
    EXPECT_EQ(paths().ListIndex(), 0);
}

TEST_F(Rename, AFailedMoveIsReportedAndTheRowKeepsItsPath)
{
    auto dialog = dialogNaming(QStringLiteral("new.mp3"));
    // Removing the file after the dialog is filled makes the move fail, which is the failure this
    // test drives.
    QFile::remove(old);
    dialog->Command2_Click();
    EXPECT_EQ(takeMessages(),
              QStringList{RenameError
                          + rt::messageText(
                              QStringLiteral("It has been detected that the selected song filename could not be renamed."),
                              NotPerformed)});
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(paths().items(), (QStringList{other, old}));
}

TEST_F(Rename, ARowThatNoLongerHoldsTheOldPathIsLeftAlone)
{
    auto dialog = dialogNaming(QStringLiteral("new.mp3"));
    // The playlist was replaced while the dialog was open.
    setRows({old, other}, {QStringLiteral("Artist - Title"), QStringLiteral("A - T")});
    // The file is still moved and the dialog accepted, but row 1 now holds other rather than old,
    // so no row is rewritten.
    dialog->Command2_Click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/new.mp3")));
    EXPECT_EQ(paths().items(), (QStringList{old, other}));
}

TEST_F(Rename, EscClosesWithAnyShiftStateAndRenamesNothing)
{
    const struct {
        const char* name;
        Qt::KeyboardModifiers modifiers;
    } states[] = {
        {"none", Qt::NoModifier},
        {"Shift", Qt::ShiftModifier},
        {"Ctrl", Qt::ControlModifier},
        {"Alt", Qt::AltModifier},
        {"Shift+Ctrl+Alt", Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier},
    };
    for (const auto& state : states) {
        SCOPED_TRACE(state.name);
        auto dialog = dialogNaming(QStringLiteral("new.mp3"));
        dialog->show();
        // Pressed in the new-name box, where the focus stands.
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, state.modifiers);
        // Sent straight to the new-name box, where the focus stands after Fill.
        QApplication::sendEvent(dialog->Text2, &esc);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
        EXPECT_TRUE(QFile::exists(old));
        EXPECT_EQ(paths().items(), (QStringList{other, old}));
    }
    // Another key with Shift leaves it open.
    auto dialog = dialogNaming(QStringLiteral("new.mp3"));
    dialog->show();
    // Shift with a different key shows that the modifiers alone do not close the dialog; only
    // Escape does.
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::ShiftModifier);
    QApplication::sendEvent(dialog->Text2, &space);
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(Rename, UseId3ProposesArtistAndTitleWithTheOldExtension)
{
    // An upper-case extension, an empty artist and a title with a colon, so the proposal must keep
    // the extension's case, fill in the artist placeholder and, further down, be refused for the
    // colon.
    const QString upper = song(QStringLiteral("c.MP3"), QStringLiteral("Song: One"), QString(), QStringLiteral("Album"));
    const QString wav = tempPath(QStringLiteral("songs/d.wav"));
    writeBytes(wav, "RIFF");
    struct Case {
        QString path;
        QString proposal;  // empty: refused
    };
    const Case cases[] = {
        {old, QStringLiteral("Artist - Title.mp3")},
        {upper, QStringLiteral("(No Artist) - Song: One.MP3")},
        {folder + QStringLiteral("/gone.mp3"), QStringLiteral("(No Artist) - (No Title).mp3")},
        {wav, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        FrmRename dialog;
        // Row -1, because proposing a name touches no playlist row.
        dialog.Fill(c.path, -1);
        dialog.Command4_Click();
        if (c.proposal.isEmpty()) {
            EXPECT_EQ(takeMessages(), QStringList{QStringLiteral("File Type Error|")
                                                  + rt::messageText(tags::WrongTypeText, NotPerformed)});
            EXPECT_EQ(dialog.Text2->text(), QStringLiteral("d.wav"));
        } else {
            EXPECT_TRUE(takeMessages().isEmpty());
            EXPECT_EQ(dialog.Text2->text(), c.proposal);
        }
    }
    // A proposal holding one of the characters is refused until the user edits it.
    FrmRename dialog;
    dialog.Fill(upper, -1);
    dialog.Command4_Click();
    dialog.Command2_Click();
    EXPECT_EQ(takeMessages(), QStringList{RenameError + rt::messageText(Unsupported, CharacterAdvice)});
}

TEST_F(Rename, TheCommandRefusesThenOpensOnTheSelectedRowOfAnyFileType)
{
    const QString wav = tempPath(QStringLiteral("songs/d.wav"));
    writeBytes(wav, "RIFF");
    rt::MenuItem& command = main->mnu(QStringLiteral("mnuRenameSongFilename2"));
    // With no row selected, the command refuses before it checks whether the song is loaded.
    paths().setListIndex(-1);
    command.click();
    EXPECT_EQ(takeMessages(), QStringList{playlistError()
                                          + rt::messageText(QStringLiteral("It has been detected that you have not "
                                                                           "selected a music filename."),
                                                            QStringLiteral("Please select a music filename before continuing."))});
    paths().setListIndex(1);
    player().setFileName(old);
    // A paused song still counts as loaded, and dialogsShown staying 0 shows that the dialog never
    // opened for either refusal.
    player().pause();
    command.click();
    EXPECT_EQ(takeMessages(), QStringList{playlistError() + rt::messageText(tags::InUseText, NotPerformed)});
    EXPECT_EQ(dialogsShown, 0);

    player().unload();
    // A .wav row shows that the command, unlike Use ID3, opens for any file type.
    setRows({other, wav}, {QStringLiteral("A - T"), QStringLiteral("d.wav")});
    paths().setListIndex(1);
    // Runs in place of the modal loop. It checks what Fill put in: the folder in Text1, the old
    // file name in both Text3 and Text2, and the row in SongIndex. It then confirms a new name as
    // a user would.
    onDialog = [&](QDialog& dialog) {
        auto& rename = static_cast<FrmRename&>(dialog);
        EXPECT_EQ(rename.SongIndex, 1);
        EXPECT_EQ(rename.Text1->text(), folder);
        EXPECT_EQ(rename.Text3->text(), QStringLiteral("d.wav"));
        EXPECT_EQ(rename.Text2->text(), QStringLiteral("d.wav"));
        rename.Text2->setText(QStringLiteral("e.wav"));
        rename.Command2_Click();
    };
    command.click();
    // The selected row now holds the new path, so the dialog updated the row it was given.
    EXPECT_EQ(paths().List(1), folder + QStringLiteral("/e.wav"));

    // With an empty playlist the command reports EmptyListText instead of the no-selection
    // message.
    setRows({}, {});
    command.click();
    EXPECT_EQ(takeMessages(), QStringList{playlistError() + rt::messageText(EmptyListText, NotPerformed)});
}

TEST_F(Rename, TheTagEditorHandsOverItsRowOnlyWhenTheMainWindowOpenedIt)
{
    for (const QString& opener : {QStringLiteral("FrmMainWindow"), QStringLiteral("FrmVibrasort")}) {
        SCOPED_TRACE(opener.toStdString());
        // -2 is never a row that Fill receives, so if no rename dialog is shown, the value fails
        // the check below.
        int shownRow = -2;
        onDialog = [&](QDialog& dialog) {
            if (auto* rename = qobject_cast<FrmRename*>(&dialog))
                shownRow = rename->SongIndex;
        };
        FrmID3Editor editor;
        editor.Text7->setText(old);
        editor.TheWindowToCheck = opener;
        editor.SongIndex = 1;
        editor.Command4_Click();
        // Only an editor opened from the main window passes on its row (1); any other opener
        // leaves the rename dialog with -1, so it updates no playlist row.
        EXPECT_EQ(shownRow, opener == u"FrmMainWindow" ? 1 : -1);
        // The editor hides itself once it has handed over to the rename dialog.
        EXPECT_FALSE(editor.isVisible());
    }
}

}  // namespace
