// The HTML export: the page written, its escaping and encoding, and a page that cannot be written.

#include "ToolsFixture.h"

#include "support/FullDisk.h"
#include "tools/FrmGenerateHTML.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>

using namespace testing_support;

namespace {

class FrmGenerateHTMLTest : public ToolsEnv {
protected:
    // Runs Create in the dialog the command opens, with the name typed and the file chosen.
    void create(const QString& name, const QString& target, bool closeAfter = false)
    {
        // The save dialog answers with this path; an empty path stands for a cancelled save.
        dialogs().saveAnswers.push_back(target);
        // Captured by reference is enough because the callback runs inside click() below, while
        // name and target still exist.
        onShow = [&](QWidget& window) {
            auto& dialog = static_cast<FrmGenerateHTML&>(window);
            dialog.Text1->setText(name);
            dialog.Check1->setChecked(closeAfter);
            dialog.Command2_Click();
        };
        main->mnu(QStringLiteral("mnuGeneratePlaylist")).click();
    }
};

TEST_F(FrmGenerateHTMLTest, WritesThePageOfThePlaylistWithOutsideTextEscaped)
{
    // Each field holds a character that HTML must escape: ampersand, double quote, apostrophe,
    // angle brackets. The untagged WAV adds letters outside Latin-1 and shows its file name with
    // an empty title.
    load({mp3(QStringLiteral("one.mp3"), 60, QStringLiteral("Tom & Jerry"), QStringLiteral("Chase \"Theme\"")),
          mp3(QStringLiteral("two.mp3"), 30, QStringLiteral("Mallory's"), QStringLiteral("<script>alert(1)</script>")),
          wav(QStringLiteral("\u03A9mega caf\u00E9.wav"), 12.5)});
    main->CurrentSongIndex = 1;
    paths().setListIndex(2);
    // The page is written to exactly the chosen path, even without an .html ending.
    const QString page = tempPath(QStringLiteral("out/My Mix"));  // no extension added
    QDir().mkpath(tempPath(QStringLiteral("out")));
    // Yes to the view confirmation, so the page should be opened afterwards.
    dialogs().answers.push_back(platform::Answer::Yes);

    create(QStringLiteral("Road Trip"), page);

    // 60 + 30 + 12.5: the running sum 102.5 rounds to the even 102.
    const QByteArray expected =
        "<html>\r\n"
        "<head>\r\n"
        "\r\n"
        "<title>Road Trip</title>\r\n"
        "</head>\r\n"
        "\r\n"
        "<body bgcolor=\"#000080\" link=\"#FFFFFF\" vlink=\"#FFFFFF\" alink=\"#FFFFFF\" text=\"#FFFFFF\">\r\n"
        "<p><b><font size=\"6\" face=\"Verdana\" color=\"#FFFFFF\">Road Trip</font></b></p>\r\n"
        "<hr>\r\n"
        "<p><font size=\"1\" face=\"Verdana\" color=\"#FFFFFF\">\r\n"
        "1.  Tom &amp; Jerry - Chase &quot;Theme&quot;<br>\r\n"
        "2.  Mallory&#39;s - &lt;script&gt;alert(1)&lt;/script&gt;<br>\r\n"
        "3.  &#937;mega caf\xE9.wav - <br>\r\n"
        "<br>\r\n"
        "<hr>\r\n"
        "<br>\r\n"
        "Total Songs In Playlist:  3<br>\r\n"
        "Total Play Time:  01:42<br>\r\n"
        "\r\n"
        "<p>&nbsp;</p>\r\n"
        "\r\n"
        "</body>\r\n"
        "\r\n"
        "</html>\r\n";
    // Lines end in CRLF. é is written as the single byte E9 while Ω becomes &#937;, so characters
    // outside Latin-1 turn into numeric references.
    EXPECT_EQ(readBytes(page), expected);

    // The confirmation is the only message, asked with Yes and No buttons.
    ASSERT_EQ(dialogs().messages.size(), 1u);
    EXPECT_EQ(dialogs().messages[0].title, QStringLiteral("View HTML Playlist Confirmation"));
    EXPECT_EQ(dialogs().messages[0].buttons, platform::Buttons::YesNo);
    EXPECT_EQ(shell().opened, QStringList{page});
    // The walk put the selection back on the loaded song.
    EXPECT_EQ(paths().ListIndex(), 1);
    EXPECT_EQ(names().ListIndex(), 1);
    // Label2 shows the raw title unescaped; only the page escapes it.
    EXPECT_EQ(main->Label2->text(), QStringLiteral("<script>alert(1)</script>"));
}

// The name the user types is text in the title and the heading, never markup: the page shows it
// whole and runs nothing when it opens.
TEST_F(FrmGenerateHTMLTest, ThePlaylistNameIsTextInTheTitleAndTheHeading)
{
    load({mp3(QStringLiteral("one.mp3"), 1, QStringLiteral("A"), QStringLiteral("T"))});
    const struct {
        QString name;
        QByteArray shown;  // as the page holds it
    } cases[] = {
        {QStringLiteral("<script>alert(1)</script> & \"Mine\""),
         "&lt;script&gt;alert(1)&lt;/script&gt; &amp; &quot;Mine&quot;"},
        {QStringLiteral("Rock 'n' Roll <3 </title><b>"), "Rock &#39;n&#39; Roll &lt;3 &lt;/title&gt;&lt;b&gt;"},
        {QStringLiteral("&amp; caf\u00E9 \u03A9"), "&amp;amp; caf\xE9 &#937;"},
    };
    // The markup of the page: as many tags whatever the name.
    const QString plain = tempPath(QStringLiteral("plain.html"));
    dialogs().answers.push_back(platform::Answer::No);
    create(QStringLiteral("Mix"), plain);
    // The number of '<' in a plain page is the baseline; any markup let through by a name would
    // raise it.
    const qsizetype tags = readBytes(plain).count('<');
    ASSERT_GT(tags, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const QString target = tempPath(QStringLiteral("named.html"));
        dialogs().answers.push_back(platform::Answer::No);
        create(c.name, target);
        const QByteArray page = readBytes(target);
        // The escaped name must sit between the exact title tags and in the heading's font tag.
        EXPECT_TRUE(page.contains("\r\n<title>" + c.shown + "</title>\r\n"));
        EXPECT_TRUE(page.contains("color=\"#FFFFFF\">" + c.shown + "</font></b></p>\r\n"));
        EXPECT_FALSE(page.contains("<script")) << page.toStdString();
        EXPECT_EQ(page.count('<'), tags);
    }
}

TEST_F(FrmGenerateHTMLTest, APageThatCannotBeWrittenIsReportedAndNotOffered)
{
    load({mp3(QStringLiteral("one.mp3"), 1, QStringLiteral("A"), QStringLiteral("T"))});
    // blocker is an ordinary file, so blocker/page.html cannot be created below it.
    const QString blocker = tempPath(QStringLiteral("blocker"));
    ASSERT_TRUE(writeBytes(blocker, "x"));
    const QString older = tempPath(QStringLiteral("older.html"));
    // The older page must keep its bytes when the new one cannot be written over it.
    ASSERT_TRUE(writeBytes(older, "old page"));
    struct Case {
        const char* name;
        QString target;
        QString kept;  // a file that stays as it was
        QByteArray keptBytes;
        bool fullDisk;
    } cases[] = {
        {"a file stands where the folder should be", blocker + QStringLiteral("/page.html"), blocker, "x", false},
        {"an older page on a full disk", older, older, "old page", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // The file-size limit applies only inside this block and is filled only for the
            // full-disk case. It is lifted before the checks read the kept file.
            FullDisk disk(FullDisk::Kind::FileSizeLimit, {});
            if (c.fullDisk)
                disk.fill();
            // Close-after is on, yet the failure is still reported and no page is offered for
            // viewing.
            create(QStringLiteral("Mix"), c.target, true);
        }
        EXPECT_EQ(takeMessage(),
                  message(QStringLiteral("Creating HTML Playlist Error"),
                          QStringLiteral("The HTML playlist could not be written to the file:\r\n") + c.target,
                          QStringLiteral("Please choose another file before continuing.")));
        EXPECT_TRUE(shell().opened.isEmpty());
        EXPECT_EQ(readBytes(c.kept), c.keptBytes);
    }
}

TEST_F(FrmGenerateHTMLTest, RefusesWithoutANameOrSongsAndStopsWhenTheSaveIsCancelled)
{
    main->mnu(QStringLiteral("mnuGeneratePlaylist")).click();
    // With no songs the command refuses without showing the dialog.
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(takeMessage(), message(QStringLiteral("Playlist Error"), EmptyListText, NotPerformed));

    fakeRows(2);
    // An empty name is refused before the save dialog is used, so its queued answer is never
    // taken.
    create(QString(), tempPath(QStringLiteral("unused.html")));
    EXPECT_EQ(takeMessage(), message(QStringLiteral("Creating HTML Playlist Error"),
                                     QStringLiteral("You have not entered a name to give this playlist when viewed."),
                                     QStringLiteral("Please enter a playlist name before continuing.")));

    // Clearing the queue leaves only the empty answer pushed by create.
    dialogs().saveAnswers.clear();
    // A single space passes the name check, and the cancelled save then stops with no message at
    // all.
    create(QStringLiteral(" "), QString());  // cancelled
    EXPECT_TRUE(dialogs().messages.empty());
}

TEST_F(FrmGenerateHTMLTest, ViewHtmlPlaylistOpensTheChosenPage)
{
    // The first open dialog returns one file; the second returns none and opens nothing.
    dialogs().openAnswers.push_back({tempPath(QStringLiteral("a.htm"))});
    main->mnu(QStringLiteral("mnuViewHTMLPlaylist")).click();
    dialogs().openAnswers.push_back({});
    main->mnu(QStringLiteral("mnuViewHTMLPlaylist")).click();
    EXPECT_EQ(shell().opened, QStringList{tempPath(QStringLiteral("a.htm"))});
    ASSERT_FALSE(dialogs().fileDialogs.empty());
    EXPECT_EQ(dialogs().fileDialogs.front().title, QStringLiteral("View HTML Playlist..."));
    EXPECT_TRUE(dialogs().messages.empty());
}

}  // namespace
