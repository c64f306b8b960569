// The song tag editor: its Save checks, the record it writes, the genre it keeps, its typing
// limits, and the main window's Edit ID3 Information command with its call back.

#include "tags/TagsFixture.h"

#include "common/clsMP3Info.h"
#include "runtime/ListBox.h"
#include "tags/FrmID3Editor.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

using namespace testing_support;

namespace {

// The caption every refusal and failed write in these tests carries; each expected message is this
// caption, then '|', then the body rt::messageText builds.
const QString SaveError = QStringLiteral("Updating Current Songs ID3 Information Error");

class SongTagEditor : public TagsEnv {
protected:
    // An editor on the song, filled from its tag as an opener fills it.
    std::unique_ptr<FrmID3Editor> editorOn(const QString& path)
    {
        // Text7 carries the song's path, and Fill_From_File reads from it, so the path must be set
        // before the fill.
        auto editor = std::make_unique<FrmID3Editor>();
        editor->Text7->setText(path);
        editor->Fill_From_File();
        return editor;
    }

    // Sends one KeyPress per character, with key code 0 and the character as its text, so the
    // box's own typing rules apply; setText skips those rules.
    static void type(QLineEdit* box, const QString& text)
    {
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &press);
        }
    }
};

// Each row breaks one rule, and the order of the rows pins the order of the checks. Row 2 has an
// artist with a comma but no title, and the missing title is reported, so both empty-field checks
// run before the character check. Row 3 puts commas in both boxes and the artist box gets the
// focus, so the artist is checked first. Row 4 has a comma in the title and a song in use, and the
// character error wins, so the in-use check comes last.
TEST_F(SongTagEditor, SaveRefusesInOrderWritesNothingAndKeepsTheDialogOpen)
{
    struct Case {
        const char* artist;
        const char* title;
        bool inUse;
        const char* problem;
        const char* focus;
    };
    const char* const unsupported = "It has been detected that you have entered a character that is not supported.";
    const Case cases[] = {
        {"", "", false, "It has been detected that you have not entered an artist name for the selected song.", "Text2"},
        {"A, B", "", false, "It has been detected that you have not entered a title for the selected song.", "Text1"},
        {"A, B", "T, U", false, unsupported, "Text2"},
        {"Artist", "T, U", true, unsupported, "Text1"},
        {"Artist", "Title", true,
         "It has been detected that the song you are trying to edit is currently being played or being access "
         "somewhere else.",
         "Text6"},
    };
    const QString path = song(QStringLiteral("a.mp3"), QStringLiteral("Old Title"), QStringLiteral("Old Artist"));
    const QByteArray before = readBytes(path);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        auto editor = editorOn(path);
        // Focus starts on Text6, so each case shows where the refusal leaves it; the in-use case
        // expects it to stay there.
        editor->Text6->setFocus();
        // Loaded under the same path in other letters.
        player().setFileName(c.inUse ? path.toUpper() : QString());
        editor->Text2->setText(QString::fromUtf8(c.artist));
        editor->Text1->setText(QString::fromUtf8(c.title));
        editor->Command2_Click();
        // Exactly one message per attempt: the first failing check stops the save.
        EXPECT_EQ(takeMessages(), QStringList{SaveError + u'|' + rt::messageText(QString::fromUtf8(c.problem), NotPerformed)});
        EXPECT_EQ(editor->focusWidget()->objectName(), QString::fromLatin1(c.focus));
        EXPECT_NE(editor->result(), QDialog::Accepted);
        // The whole file, audio and old tag alike, is byte-for-byte what it was before the
        // attempt.
        EXPECT_EQ(readBytes(path), before);
    }
}

TEST_F(SongTagEditor, SaveWritesTheBoxesAsWindows1252CutToTheirWidths)
{
    const QString path = song(QStringLiteral("a.mp3"), QStringLiteral("Old"), QStringLiteral("Old"));
    // The size is kept so the end of the test can show the file did not grow.
    const qint64 size = readBytes(path).size();
    auto editor = editorOn(path);
    // A title of 40 characters put in by an opener, an artist holding characters Windows-1252
    // has and has not, a year of two characters, blanks as an album, a comma in the comment.
    editor->Text1->setText(QStringLiteral("0123456789012345678901234567890123456789"));
    editor->Text2->setText(QStringLiteral("Caf\u00e9 \u20ac \u4e2d\u6587 \u0141"));
    editor->Text3->setText(QStringLiteral("   "));
    editor->Text4->setText(QStringLiteral("99"));
    editor->Text6->setText(QStringLiteral("a, b"));
    editor->Select_Genre(QStringLiteral("Rock & Roll"));
    editor->Command2_Click();

    EXPECT_TRUE(takeMessages().isEmpty());
    EXPECT_EQ(editor->result(), QDialog::Accepted);
    // The 128-byte block: "TAG", then 30 title bytes; the 40-character title keeps only its first
    // 30.
    QByteArray expected("TAG");
    expected += "012345678901234567890123456789";
    // é and € each become their single Windows-1252 byte; each of the two CJK characters and Ł has
    // no byte in that code page and becomes '?'. The field is then padded with spaces to 30.
    expected += QByteArray("Caf\xe9 \x80 ?? ?").leftJustified(30, ' ');
    // The album of three blanks still fills its whole 30-byte field with spaces.
    expected += QByteArray(30, ' ');
    // The year field is 4 bytes, so "99" is padded with two spaces.
    expected += "99  ";
    expected += QByteArray("a, b").leftJustified(30, ' ');
    // The last byte is the genre: the index Select_Genre chose for "Rock & Roll".
    expected += char(78);
    EXPECT_EQ(tagBlock(path), expected);
    EXPECT_EQ(readBytes(path).size(), size) << "the old tag is replaced, not added to";
}

TEST_F(SongTagEditor, SavingWithoutAChosenGenreKeepsTheFilesOwnGenreByte)
{
    // Genre 200 has no name in the genre list, so the editor cannot select it.
    Id3v1Fields fields{.title = QStringLiteral("T"), .artist = QStringLiteral("A"), .genre = 200};
    const QString tagged = tempPath(QStringLiteral("tagged.mp3"));
    writeMpegFrames(tagged, 2, fields);
    const QString untagged = tempPath(QStringLiteral("Artist - Title.mp3"));
    writeMpegFrames(untagged, 2);

    // The tagged file must keep 200. The untagged file has no genre byte of its own, and 255 is
    // what the save writes for it.
    for (const auto& [path, genre] : {std::pair{tagged, 200}, std::pair{untagged, 255}}) {
        auto editor = editorOn(path);
        EXPECT_EQ(editor->List1->ListIndex(), -1) << "a genre without a name has no row";
        editor->Text2->setText(QStringLiteral("Artist"));
        editor->Text1->setText(QStringLiteral("Title"));
        editor->Command2_Click();
        EXPECT_EQ(takeMessages(), QStringList());
        EXPECT_EQ(editor->result(), QDialog::Accepted);
        // Byte 127 is the genre, the last byte of the 128-byte tag.
        EXPECT_EQ(uchar(tagBlock(path).at(127)), genre) << path.toStdString();
    }
}

TEST_F(SongTagEditor, AFailedWriteIsReportedAndNothingIsCalledBack)
{
    const QString path = song(QStringLiteral("a.mp3"), QStringLiteral("T"), QStringLiteral("A"));
    auto editor = editorOn(path);
    int calls = 0;
    tags::EditorOpener opener;
    opener.window = QStringLiteral("FrmMainWindow");
    // Both callbacks bump one counter, so a single check shows that neither was called.
    opener.refreshLabels = [&] { ++calls; };
    opener.updateRow = [&](const tags::SavedSong&) { ++calls; };
    editor->setOpener(opener);
    QFile::remove(path);  // gone while the dialog was open: nothing may be made in its place
    editor->Command2_Click();
    EXPECT_EQ(takeMessages(),
              QStringList{SaveError + u'|'
                          + rt::messageText(QStringLiteral("It has been detected that the ID3 information could not be "
                                                           "written to the selected song."),
                                            NotPerformed)});
    // The failed write must not create a new file under the old path.
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(calls, 0);
    EXPECT_NE(editor->result(), QDialog::Accepted);
}

TEST_F(SongTagEditor, TypingStopsAtTheLimitButAnOpenersLongerTextStaysWhole)
{
    // The path names no file; the typing limits do not need a song.
    auto editor = editorOn(tempPath(QStringLiteral("none.mp3")));
    const QString forty = QString(40, u'x');
    // An opener may put in more than the box lets a user type; the 40 characters stay, and a typed
    // 'y' is refused, not appended.
    editor->Text1->setText(forty);
    type(editor->Text1, QStringLiteral("y"));
    EXPECT_EQ(editor->Text1->text(), forty);
    // The artist box takes 30 typed characters: of 35 keystrokes, the last five are dropped.
    type(editor->Text2, QString(35, u'z'));
    EXPECT_EQ(editor->Text2->text(), QString(30, u'z'));
    // The year box stops at 4 characters, so "200123" leaves "2001".
    type(editor->Text4, QStringLiteral("200123"));
    EXPECT_EQ(editor->Text4->text(), QStringLiteral("2001"));
}

// Two tagged songs fill both playlist lists; only a has an album, which the prefill check below
// relies on.
class EditCommand : public SongTagEditor {
protected:
    void SetUp() override
    {
        SongTagEditor::SetUp();
        a = song(QStringLiteral("a.mp3"), QStringLiteral("Title A"), QStringLiteral("Artist A"), QStringLiteral("Album"));
        b = song(QStringLiteral("b.mp3"), QStringLiteral("Title B"), QStringLiteral("Artist B"));
        setRows({a, b}, {QStringLiteral("Artist A - Title A"), QStringLiteral("Artist B - Title B")});
    }
    QString a, b;
};

TEST_F(EditCommand, RefusesAnEmptyPlaylistNoSelectionASongInUseAndOtherFileTypes)
{
    // The name holds ".MP3" but ends in ".wav"; the refusal below shows the file-type check is not
    // fooled by it.
    const QString wav = tempPath(QStringLiteral("c.MP3.wav"));
    writeBytes(wav, "RIFF");
    struct Case {
        QStringList rows;
        int selected;
        bool playSelected;
        QString expected;
    };
    // Rows in order: empty list, no selection, the wav selected while it plays, and the wav not
    // playing. The third row expects the in-use message and not the file-type message, so the
    // in-use check runs first.
    const Case cases[] = {
        {{}, -1, false, playlistError() + rt::messageText(EmptyListText, NotPerformed)},
        {{a}, -1, false,
         playlistError()
             + rt::messageText(QStringLiteral("It has been detected that you have not selected a music filename."),
                               QStringLiteral("Please select a music filename before continuing."))},
        {{a, wav}, 1, true, playlistError() + rt::messageText(tags::InUseText, NotPerformed)},
        {{a, wav}, 1, false, QStringLiteral("File Type Error|") + rt::messageText(tags::WrongTypeText, NotPerformed)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        paths().setItems(c.rows);
        names().setItems(c.rows);
        paths().setListIndex(c.selected);
        player().setFileName(c.playSelected ? c.rows[c.selected] : QString());
        main->mnu(QStringLiteral("mnuEditID3Information")).click();
        EXPECT_EQ(takeMessages(), QStringList{c.expected});
        // No case may get as far as showing the dialog.
        EXPECT_EQ(dialogsShown, 0);
    }
}

TEST_F(EditCommand, SaveRefreshesTheLabelsAndTheEditedRowThenTheScanFlagIsBack)
{
    paths().setListIndex(0);
    // onDialog runs while the editor is shown modally. It checks the prefill from song a and the
    // scan flag held off, then saves from inside the dialog.
    onDialog = [&](QDialog& dialog) {
        auto& editor = static_cast<FrmID3Editor&>(dialog);
        EXPECT_EQ(editor.Text2->text(), QStringLiteral("Artist A"));
        EXPECT_EQ(editor.Text3->text(), QStringLiteral("Album"));
        EXPECT_EQ(editor.SongIndex, 0);
        EXPECT_FALSE(main->AllowPlaylistScan);
        editor.Text2->setText(QStringLiteral("New Artist"));
        editor.Text1->setText(QStringLiteral("A title longer than thirty characters"));
        editor.Command2_Click();
    };
    main->mnu(QStringLiteral("mnuEditID3Information")).click();
    EXPECT_EQ(dialogsShown, 1);
    EXPECT_TRUE(main->AllowPlaylistScan);
    // The playlist row takes the title as typed, 37 characters. Label2 shows only its first 30, as
    // many as the tag's title field holds.
    EXPECT_EQ(names().List(0), QStringLiteral("New Artist - A title longer than thirty characters"));
    EXPECT_EQ(main->Label3->text(), QStringLiteral("New Artist"));
    EXPECT_EQ(main->Label2->text(), QStringLiteral("A title longer than thirty cha"));
}

TEST_F(EditCommand, ARowThatNoLongerHoldsTheSongIsLeftAlone)
{
    paths().setListIndex(0);
    onDialog = [&](QDialog& dialog) {
        // The playlist is replaced while the dialog is open.
        setRows({b, a}, {QStringLiteral("Artist B - Title B"), QStringLiteral("Artist A - Title A")});
        auto& editor = static_cast<FrmID3Editor&>(dialog);
        editor.Text2->setText(QStringLiteral("New Artist"));
        editor.Command2_Click();
    };
    main->mnu(QStringLiteral("mnuEditID3Information")).click();
    // The row update is skipped because the row no longer holds the edited song, so b's name is
    // not overwritten.
    EXPECT_EQ(names().items(), (QStringList{QStringLiteral("Artist B - Title B"), QStringLiteral("Artist A - Title A")}));
    clsMP3Info written;
    written.setFilename(a);
    EXPECT_EQ(written.Artist(), QStringLiteral("New Artist")) << "the file is written all the same";
}

}  // namespace
