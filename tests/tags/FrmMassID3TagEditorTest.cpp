// The mass tag editor: opening and closing through the main window's toggle, the file list and its
// status lines, mass writing, the list commands, the picker and Send To.

#include "tags/TagsFixture.h"

#include "app/SettingsKeys.h"
#include "common/clsMP3Info.h"
#include "runtime/ListBox.h"
#include "runtime/PictureButton.h"
#include "runtime/Twips.h"
#include "shell/FrmOther.h"
#include "support/MenuProbe.h"
#include "tags/FrmMassID3TagEditor.h"
#include "tags/FrmSelectPlaylist.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

using namespace testing_support;

namespace {

// FrmOther is built for every test because Send To is one of its menu items.
class MassEditor : public TagsEnv {
protected:
    void SetUp() override
    {
        TagsEnv::SetUp();
        other = std::make_unique<FrmOther>();
    }

    void TearDown() override
    {
        // Drops the capturing popup runner so no later test calls a lambda whose captures have
        // gone.
        rt::MenuSet::setPopupRunner({});
        // Deletes the editor window, if one is open, before the shared teardown; delete on nullptr
        // does nothing.
        delete editor();
        other.reset();
        TagsEnv::TearDown();
    }

    FrmMassID3TagEditor* editor()
    {
        return app::windows().get<FrmMassID3TagEditor>(QStringLiteral("FrmMassID3TagEditor"));
    }

    // Opens through the main window's toggle, as a user does, and not by constructing the window
    // directly.
    FrmMassID3TagEditor& open()
    {
        main->mnu(QStringLiteral("mnuOpenTheMassTagEditor")).click();
        EXPECT_NE(editor(), nullptr);
        return *editor();
    }

    // Joins the six fields with '|' so a whole tag compares in one expectation.
    static QString tagOf(const QString& path)
    {
        clsMP3Info info;
        info.setFilename(path);
        return QStringList{info.Title(), info.Artist(), info.Album(), info.Year(), info.Comment(), info.Genre()}.join(u'|');
    }

    // Sends a key code with no text, so only the key's own meaning reaches the widget.
    static void key(QWidget* target, int qtKey)
    {
        QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
    }

    // Sends a bare focus event to the widget. The editor sees it as a change of focus, but Qt's
    // real focus widget does not move.
    static void focus(QWidget* target, QEvent::Type type)
    {
        QFocusEvent event(type);
        QApplication::sendEvent(target, &event);
    }

    std::unique_ptr<FrmOther> other;
};

TEST_F(MassEditor, OpensFromTheToggleEmptyAndItsCloseReportsBack)
{
    // 1500 twips across becomes x = 100 pixels, 15 twips per pixel. The stored value must still
    // read "1500" after the close.
    settings().set(keys::WindowSettings, keys::MassTagEditorWindow_Left, QStringLiteral("1500"));
    FrmMassID3TagEditor& e = open();
    EXPECT_TRUE(e.isVisible());
    EXPECT_TRUE(main->mnu(QStringLiteral("mnuOpenTheMassTagEditor")).Checked());
    EXPECT_TRUE(main->Image22->isOpen());
    EXPECT_EQ(e.pos().x(), 100);
    // Both genre lists hold the same 148 names, Blues first and Synth Pop last, and start with
    // nothing selected.
    for (rt::ListBox* genres : {e.List1, e.List4}) {
        EXPECT_EQ(genres->ListCount(), 148);
        EXPECT_EQ(genres->List(0), QStringLiteral("Blues"));
        EXPECT_EQ(genres->List(147), QStringLiteral("Synth Pop"));
        EXPECT_EQ(genres->ListIndex(), -1);
    }
    EXPECT_TRUE(e.Check1->isChecked());
    EXPECT_EQ(e.List2->ListCount() + e.List3->ListCount(), 0);
    EXPECT_EQ(e.focusWidget(), e.Text1);
    EXPECT_EQ(e.mnu(QStringLiteral("mnuRemoveSelected")).legend(), QStringLiteral("Del"));

    // Cancel: a left release on its picture button.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // Cancel acts on the release; the press comes first so the release is taken as a click.
    QApplication::sendEvent(e.Image2, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(e.Image2, &release);
    // The close schedules the window for deletion. Running the deferred deletes lets the registry
    // lookup come back empty.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(editor(), nullptr);
    EXPECT_FALSE(main->mnu(QStringLiteral("mnuOpenTheMassTagEditor")).Checked());
    EXPECT_FALSE(main->Image22->isOpen());
    EXPECT_EQ(settings().get(keys::WindowSettings, keys::MassTagEditorWindow_Left, {}), QStringLiteral("1500"));
    // The height is written back on close, though the test never set it.
    EXPECT_TRUE(settings().contains(keys::WindowSettings, keys::MassTagEditorWindow_Height));
}

TEST_F(MassEditor, TheFileListFollowsTheWindowsSizeAndKeepsAWidthThatWouldBeNegative)
{
    FrmMassID3TagEditor& e = open();
    QWidget* client = e.List3->parentWidget();
    // At 12000 by 9000 twips both lists end 130 twips from the client's right and 120 from its
    // bottom. The 15-twip margin allows one pixel of rounding.
    e.resize(rt::twipsToPixels(12000), rt::twipsToPixels(9000));
    e.Form_Resize();
    const int right = rt::pixelsToTwips(client->width());
    const int bottom = rt::pixelsToTwips(client->height());
    for (rt::ListBox* list : {e.List2, e.List3}) {
        EXPECT_NEAR(rt::pixelsToTwips(list->geometry().right() + 1), right - 130, 15);
        EXPECT_NEAR(rt::pixelsToTwips(list->geometry().bottom() + 1), bottom - 120, 15);
    }
    EXPECT_NEAR(rt::pixelsToTwips(e.Picture5->geometry().right() + 1), right - 110, 15);
    // The left pane is fixed at 1440, 3360, 3495 by 315 twips and does not follow the resize.
    EXPECT_EQ(e.Text1->geometry(), rt::twipsRect(1440, 3360, 3495, 315)) << "the left pane stays";

    const int width = e.List3->width();
    // The window's minimum size keeps it wider than that; without it the rule still holds.
    client->setMinimumSize(0, 0);
    e.setMinimumSize(0, 0);
    // At 4000 twips the right-anchored width would come out negative, so the list keeps its last
    // width.
    e.resize(rt::twipsToPixels(4000), e.height());
    e.Form_Resize();
    EXPECT_EQ(e.List3->width(), width);
}

TEST_F(MassEditor, StatusLinesFollowTheTagsAndTheLastFileEndsSelected)
{
    Id3v1Fields rnb{.title = QStringLiteral("T"), .artist = QStringLiteral("A"), .genre = 14};
    const QString full = tempPath(QStringLiteral("full.MP3"));
    writeMpegFrames(full, 1, rnb);
    const QString noArtist = song(QStringLiteral("x.mp3"), QStringLiteral("Only Title"), QString(), QStringLiteral("Al"));
    const QString noTitle = song(QStringLiteral("y.mp3"), QString(), QStringLiteral("Only Artist"), QStringLiteral("Al"));
    const QString gone = tempPath(QStringLiteral("gone.mp3"));
    const QString wav = tempPath(QStringLiteral("songs/w.wav"));
    writeBytes(wav, "RIFF");

    FrmMassID3TagEditor& e = open();
    // Rows in order: a tag without an artist, a tag without a title, a missing file, a wav, then a
    // complete tag.
    e.List2->setItems({noArtist, noTitle, gone, wav, full});
    e.ScanPlaylist();
    // A missing title or artist is marked in the line; a missing file shows its full path with " -
    // No ID3 Tag"; a wav shows only its file name.
    EXPECT_EQ(e.List3->items(),
              (QStringList{QStringLiteral("(No Arist Name In Tag) - Only Title - Tag Not Complete"),
                           QStringLiteral("Only Artist - (No Title In Tag) - Tag Not Complete"),
                           gone + QStringLiteral(" - No ID3 Tag"), QStringLiteral("w.wav"), QStringLiteral("A - T")}));
    // After the scan the last row is selected in both lists. Its genre byte 14 is shown as "R&B"
    // and also selected in List4.
    EXPECT_EQ(e.List2->ListIndex(), 4);
    EXPECT_EQ(e.List3->ListIndex(), 4);
    EXPECT_EQ(e.lblGenre->text(), QStringLiteral("R&B"));
    EXPECT_EQ(e.List4->ListIndex(), 14);
    EXPECT_TRUE(e.lblArtist->isVisibleTo(&e));

    // The two lists follow each other; a file of another kind shows only its name.
    e.List3->setListIndex(3);
    EXPECT_EQ(e.List2->ListIndex(), 3);
    EXPECT_EQ(e.lblArtist->text(), QStringLiteral("w.wav"));
    EXPECT_EQ(e.lblTitle->text(), QString());
    EXPECT_EQ(e.List4->ListIndex(), -1);
}

TEST_F(MassEditor, DropsAddExistingMpegFilesOnlyAndRescanEverything)
{
    const QString caps = song(QStringLiteral("c.MP3"), QStringLiteral("T"), QStringLiteral("A"));
    const QString wav = tempPath(QStringLiteral("songs/w.wav"));
    writeBytes(wav, "RIFF");
    FrmMassID3TagEditor& e = open();
    // Of this drop, only the upper-case .MP3 is kept; the folder, the wav and the missing file are
    // dropped. The second drop appends the same file again.
    e.List3FilesDropped({caps, tempPath(QStringLiteral("songs")), wav, tempPath(QStringLiteral("missing.mp3"))});
    e.List3FilesDropped({caps});
    EXPECT_EQ(e.List2->items(), (QStringList{caps, caps}));
    // Both display lines are rebuilt, so the whole list is rescanned after each drop.
    EXPECT_EQ(e.List3->items(), (QStringList{QStringLiteral("A - T"), QStringLiteral("A - T")}));
}

class MassWriting : public MassEditor {
protected:
    void SetUp() override
    {
        MassEditor::SetUp();
        // Every file starts with the same three frames of audio, so each can be checked against
        // this one array.
        audio = mpegFrame().repeated(3);
        tagged = tempPath(QStringLiteral("songs/tagged.mp3"));
        writeBytes(tagged, audio + id3v1Block({.title = QStringLiteral("Own Title"), .artist = QStringLiteral("Own Artist"),
                                               .album = QStringLiteral("Own Album"), .year = QStringLiteral("1999"),
                                               .comment = QStringLiteral("Own Comment"), .genre = 78}));
        // This file has no tag, but its name has an artist and a title in it.
        untagged = tempPath(QStringLiteral("songs/Guessed Artist - Guessed Title.mp3"));
        writeBytes(untagged, audio);
        playing = tempPath(QStringLiteral("songs/playing.mp3"));
        writeBytes(playing, audio);
        wav = tempPath(QStringLiteral("songs/w.wav"));
        writeBytes(wav, audio);
        // The player holds "playing" under an upper-case spelling of its path, so the skip must
        // match the path without regard to case.
        player().setFileName(playing.toUpper());
    }

    FrmMassID3TagEditor& listed()
    {
        FrmMassID3TagEditor& e = open();
        // tagged is listed twice, to show that a second write replaces its tag and does not append
        // another.
        e.List2->setItems({tagged, untagged, playing, wav, tagged});
        e.ScanPlaylist();
        return e;
    }

    // The audio before the tag is the same, and exactly one tag follows it.
    void expectAudioKept(const QString& path)
    {
        const QByteArray bytes = readBytes(path);
        // Exactly 128 bytes beyond the audio: one ID3v1 tag.
        ASSERT_EQ(bytes.size(), audio.size() + 128) << path.toStdString();
        EXPECT_EQ(bytes.left(audio.size()), audio) << path.toStdString();
    }

    QByteArray audio;
    QString tagged, untagged, playing, wav;
};

TEST_F(MassWriting, TypedFieldsReplaceEmptyOnesKeepAndBlanksClear)
{
    FrmMassID3TagEditor& e = listed();
    clsMP3Info guessed;  // what the name of the file without a tag gives
    guessed.setFilename(untagged);
    e.Text1->setText(QStringLiteral("New Artist"));
    // "20245" is cut to the 4-byte year "2024". The single blank in Text4 clears the comment,
    // while the empty boxes keep each file's title and album.
    e.Text2->setText(QStringLiteral("20245"));
    e.Text4->setText(QStringLiteral(" "));
    e.mnu(QStringLiteral("mnuStartEditing")).click();

    EXPECT_EQ(tagOf(tagged), QStringLiteral("Own Title|New Artist|Own Album|2024||Rock & Roll"));
    // The untagged file keeps what its name gave for the title and album, gets the typed artist
    // and year, and ends up with no genre name.
    EXPECT_EQ(tagOf(untagged), guessed.Title() + QStringLiteral("|New Artist|") + guessed.Album() + QStringLiteral("|2024||"));
    EXPECT_EQ(uchar(readBytes(untagged).back()), 255) << "a file without a tag gets no genre";
    expectAudioKept(tagged);  // listed twice: its tag rewritten, not added twice
    expectAudioKept(untagged);
    EXPECT_EQ(readBytes(playing), audio) << "the song a player holds is passed over";
    EXPECT_EQ(readBytes(wav), audio) << "a file of another kind is passed over";
    EXPECT_TRUE(takeMessages().isEmpty());

    // After the run the list is rescanned, so row 0 shows the new artist and the last row is
    // selected again.
    EXPECT_EQ(e.List3->List(0), QStringLiteral("New Artist - Own Title"));
    EXPECT_EQ(e.List2->ListIndex(), 4);
    EXPECT_EQ(e.List3->ListIndex(), 4);
    EXPECT_EQ(e.lblArtist->text(), QStringLiteral("New Artist"));
    EXPECT_TRUE(e.lblArtist->isVisibleTo(&e));
    EXPECT_EQ(e.Text1->text(), QStringLiteral("New Artist")) << "the values stay for the next run";
}

TEST_F(MassWriting, TheChosenGenreGoesIntoEveryFileOnlyWithTheBoxCleared)
{
    FrmMassID3TagEditor& e = listed();
    struct Case {
        bool keep;
        int chosen;
        int taggedGenre;
        int untaggedGenre;
    };
    // Cases, run one after another on the same files: genre 8 with Check1 ticked changes nothing;
    // no genre with Check1 cleared changes nothing; genre 8 with Check1 cleared writes 8 into both
    // files, even the untagged one.
    const Case cases[] = {{true, 8, 78, 255}, {false, -1, 78, 255}, {false, 8, 8, 8}};
    for (const Case& c : cases) {
        e.Check1->setChecked(c.keep);
        e.List1->setListIndex(c.chosen);
        e.mnuStartEditingClick();
        EXPECT_EQ(uchar(readBytes(tagged).back()), c.taggedGenre);
        EXPECT_EQ(uchar(readBytes(untagged).back()), c.untaggedGenre);
    }
    expectAudioKept(tagged);
    expectAudioKept(untagged);
}

TEST_F(MassWriting, AnEmptyListIsRefused)
{
    FrmMassID3TagEditor& e = open();
    e.mnuStartEditingClick();
    // An empty list is refused with its own caption, "Music List Error".
    EXPECT_EQ(takeMessages(), QStringList{QStringLiteral("Music List Error|") + rt::messageText(EmptyListText, NotPerformed)});
}

TEST_F(MassEditor, DeleteRemovesTheSelectedFileOnlyWhileNoTextBoxHasTheFocus)
{
    FrmMassID3TagEditor& e = open();
    const QStringList rows{QStringLiteral("/m/a.wav"), QStringLiteral("/m/b.wav"), QStringLiteral("/m/c.wav")};
    e.List2->setItems(rows);
    e.ScanPlaylist();
    e.List3->setListIndex(1);
    // While a text box has the focus, Delete edits text and leaves the list alone.
    key(e.Text1, Qt::Key_Delete);  // the window opens with the focus in the artist box
    EXPECT_EQ(e.List2->ListCount(), 3);

    focus(e.Text1, QEvent::FocusOut);
    key(e.List3, Qt::Key_Delete);
    // Row 1 leaves both lists, and the selection stays on index 1, which now holds the old row 2.
    EXPECT_EQ(e.List2->items(), (QStringList{rows[0], rows[2]}));
    EXPECT_EQ(e.List3->items(), (QStringList{QStringLiteral("a.wav"), QStringLiteral("c.wav")}));
    EXPECT_EQ(e.List2->ListIndex(), 1);
    EXPECT_EQ(e.List3->ListIndex(), 1);
    // Check1 is not a text box, so Delete there removes the selected row; with one row left the
    // selection falls back to 0.
    key(e.Check1, Qt::Key_Delete);
    EXPECT_EQ(e.List2->items(), QStringList{rows[0]});
    EXPECT_EQ(e.List3->ListIndex(), 0);

    // A focus-in on a text box blocks Delete again.
    focus(e.Text4, QEvent::FocusIn);
    key(e.Text4, Qt::Key_Delete);
    EXPECT_EQ(e.List2->ListCount(), 1);
}

TEST_F(MassEditor, TheListMenuOffersTheSettingsOrTheShortFileMenu)
{
    FrmMassID3TagEditor& e = open();
    QStringList shown;
    // The runner records each popup as text and does not run it, so the test is not blocked.
    rt::MenuSet::setPopupRunner([&](QMenu* menu) { shown << shownMenu(menu); });
    e.List3Menu(QPoint());
    e.List2->setItems({QStringLiteral("/m/a.wav")});
    e.List3Menu(QPoint());
    // The first popup is the Add Files menu, shown while the list is empty. Once a file is listed,
    // the popup offers Remove Selected and the other list commands.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("&Add Files...|&Add Files...,Add P&laylist...,Add &Directory...,&Open "
                                                 "Playlist...,"),
                                  QStringLiteral("&Remove Selected...|&Run,&Playlists,&Remove Selected...,&Clear Just The "
                                                 "Music List...,Reset The &Mass Tag Editor...,")}));
    // The popup hides some File menu items while it is up; afterwards they are all shown again.
    EXPECT_TRUE(e.mnu(QStringLiteral("mnuClose")).Visible()) << "the File menu is whole again";
}

TEST_F(MassEditor, SavedPlaylistsLoadThroughThePickerOrSayWhyNot)
{
    const QString a = song(QStringLiteral("a.mp3"), QStringLiteral("T1"), QStringLiteral("A1"));
    const QString b = song(QStringLiteral("b.mp3"), QStringLiteral("T2"), QStringLiteral("A2"));
    const QString list = tempPath(QStringLiteral("list.plf"));
    writeBytes(list, (a + QStringLiteral("\r\n") + b + QStringLiteral("\r\n")).toUtf8());
    settings().set(keys::PlaylistBookmarks, keys::BookmarkName(1), QStringLiteral("Mine"));
    settings().set(keys::PlaylistBookmarks, keys::BookmarkLocation(1), list);
    settings().set(keys::PlaylistBookmarks, keys::BookmarkName(2), QStringLiteral("Gone"));
    settings().set(keys::PlaylistBookmarks, keys::BookmarkLocation(2), tempPath(QStringLiteral("gone.plf")));

    FrmMassID3TagEditor& e = open();
    e.List2->setItems({QStringLiteral("/m/old.wav")});
    e.ScanPlaylist();
    // Slot 3 has no saved name and is refused as empty. Slot 2 names a file that is missing and is
    // refused as not existing. Neither touches the list.
    e.Load_Bookmark(3);
    e.Load_Bookmark(2);
    EXPECT_EQ(takeMessages(),
              (QStringList{playlistError()
                               + rt::messageText(QStringLiteral("There is currently no information stored in this playlist."),
                                                 NotPerformed),
                           playlistError()
                               + rt::messageText(QStringLiteral("The bookmark that you are trying to open does not exist."),
                                                 QStringLiteral("Please check the playlist filename before continuing."))}));
    EXPECT_EQ(e.List2->items(), QStringList{QStringLiteral("/m/old.wav")});

    // The picker lists the saved names in slot order with the first selected; its button loads
    // slot 1.
    onDialog = [&](QDialog& dialog) {
        auto& picker = static_cast<FrmSelectPlaylist&>(dialog);
        EXPECT_EQ(picker.List1->items(), (QStringList{QStringLiteral("Mine"), QStringLiteral("Gone")}));
        EXPECT_EQ(picker.List1->ListIndex(), 0);
        EXPECT_TRUE(picker.Command2->isEnabled());
        picker.Command2_Click();
    };
    e.mnu(QStringLiteral("mnuLoadPlaylist")).click();
    // The loaded playlist replaces the old row, is scanned, and has its first row selected in both
    // lists.
    EXPECT_EQ(e.List2->items(), (QStringList{a, b}));
    EXPECT_EQ(e.List3->items(), (QStringList{QStringLiteral("A1 - T1"), QStringLiteral("A2 - T2")}));
    EXPECT_EQ(e.List2->ListIndex(), 0);
    EXPECT_EQ(e.List3->ListIndex(), 0);
    EXPECT_EQ(e.lblArtist->text(), QStringLiteral("A1"));
}

TEST_F(MassEditor, ThePickerWithoutSavedPlaylistsCannotSelect)
{
    FrmMassID3TagEditor& e = open();
    FrmSelectPlaylist picker(e);
    EXPECT_EQ(picker.List1->ListCount(), 0);
    EXPECT_FALSE(picker.Command2->isEnabled());
    EXPECT_FALSE(picker.Command2->isDefault());
    // With nothing to select, the picker's timer is not running.
    EXPECT_FALSE(picker.Timer1->isActive()) << "no wake-ups while the list stays as it is";
    // A name in the list enables the button at once.
    picker.List1->setItems({QStringLiteral("Mine")});
    EXPECT_TRUE(picker.Command2->isEnabled());
    picker.List1->setItems({});
    EXPECT_FALSE(picker.Command2->isEnabled());
}

TEST_F(MassEditor, OpenPlaylistKeepsTheListWhenTheFileCannotBeRead)
{
    FrmMassID3TagEditor& e = open();
    e.List2->setItems({QStringLiteral("/m/old.wav")});
    e.ScanPlaylist();
    // The fake open dialog returns one path to a file that does not exist.
    dialogs().openAnswers.push_back({tempPath(QStringLiteral("missing.plf"))});
    e.mnuOpenPlaylistClick();
    EXPECT_EQ(takeMessages().size(), 1);
    // After the one error message, the old list and its display line stay as they were.
    EXPECT_EQ(e.List2->items(), QStringList{QStringLiteral("/m/old.wav")});
    EXPECT_EQ(e.List3->items(), QStringList{QStringLiteral("old.wav")});
}

TEST_F(MassEditor, AddFilesTakesMpegFilesWithPlainLinesAndNoRescan)
{
    const QString a = song(QStringLiteral("a.mp3"), QStringLiteral("T1"), QString());
    const QString wav = tempPath(QStringLiteral("songs/w.wav"));
    writeBytes(wav, "RIFF");
    const QString b = song(QStringLiteral("b.mp2"), QStringLiteral("T2"), QStringLiteral("A2"));
    FrmMassID3TagEditor& e = open();
    // The fake open dialog returns an mp3, a wav and an mp2; the wav is dropped and both MPEG
    // files are kept.
    dialogs().openAnswers.push_back({a, wav, b});
    e.mnu(QStringLiteral("mnuAddMusicFiles")).click();
    EXPECT_EQ(e.List2->items(), (QStringList{a, b}));
    // Lines are plain "artist - title" with no status marks: a's missing artist leaves " - T1".
    // List3 has no selection, because no rescan ran.
    EXPECT_EQ(e.List3->items(), (QStringList{QStringLiteral(" - T1"), QStringLiteral("A2 - T2")}));
    EXPECT_EQ(e.List2->ListIndex(), 1);
    EXPECT_EQ(e.List3->ListIndex(), -1);
    // The folder of the chosen files is stored as the next default dialog path.
    EXPECT_EQ(settings().get(keys::Settings, keys::DefaultDialogPath, {}), tempPath(QStringLiteral("songs")));
}

TEST_F(MassEditor, SendToOpensTheEditorOrAppendsAndRefusesWhatItCannotEdit)
{
    const QString a = song(QStringLiteral("a.mp3"), QStringLiteral("T1"), QStringLiteral("A1"));
    const QString wav = tempPath(QStringLiteral("songs/w.wav"));
    writeBytes(wav, "RIFF");
    setRows({a, wav}, {QStringLiteral("A1 - T1"), QStringLiteral("w.wav")});
    // Send To is reached through FrmOther's menu and works on the main playlist's selected row.
    rt::MenuItem& sendTo = other->mnu(QStringLiteral("mnuMassID3TagEditor"));

    paths().setListIndex(1);
    sendTo.click();
    EXPECT_EQ(takeMessages(), QStringList{QStringLiteral("File Type Error|") + rt::messageText(tags::WrongTypeText, NotPerformed)});
    paths().setListIndex(0);
    player().setFileName(a);
    sendTo.click();
    EXPECT_EQ(takeMessages(), QStringList{playlistError() + rt::messageText(tags::InUseText, NotPerformed)});
    // Neither refusal opens the editor.
    EXPECT_EQ(editor(), nullptr);

    player().unload();
    sendTo.click();
    ASSERT_NE(editor(), nullptr);
    EXPECT_TRUE(main->mnu(QStringLiteral("mnuOpenTheMassTagEditor")).Checked());
    // With the editor already open, Send To appends the song, a duplicate included, and the title
    // label shows it.
    sendTo.click();
    EXPECT_EQ(editor()->List2->items(), (QStringList{a, a}));
    EXPECT_EQ(editor()->List3->items(), (QStringList{QStringLiteral("A1 - T1"), QStringLiteral("A1 - T1")}));
    EXPECT_EQ(editor()->lblTitle->text(), QStringLiteral("T1"));
}

TEST_F(MassEditor, ClearRefusesAnEmptyListAndResetEmptiesEverythingSilently)
{
    FrmMassID3TagEditor& e = open();
    e.mnuClearJustThePlaylistClick();
    EXPECT_EQ(takeMessages(), QStringList{playlistError() + rt::messageText(EmptyListText, NotPerformed)});
    e.List2->setItems({QStringLiteral("/m/a.wav")});
    e.ScanPlaylist();
    e.Text1->setText(QStringLiteral("x"));
    e.List1->setListIndex(3);
    // Reset asks nothing and shows no message. It empties both lists, the artist box, the labels
    // and the genre choice.
    e.mnuResetTheMassEditorClick();
    EXPECT_TRUE(takeMessages().isEmpty());
    EXPECT_EQ(e.List2->ListCount() + e.List3->ListCount(), 0);
    EXPECT_EQ(e.Text1->text(), QString());
    EXPECT_EQ(e.lblArtist->text(), QString());
    EXPECT_EQ(e.List1->ListIndex(), -1);
}

}  // namespace
