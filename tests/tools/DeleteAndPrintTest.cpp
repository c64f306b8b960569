// The main window's Physically Delete Selected File and Print Playlist.

#include "ToolsFixture.h"

#include "app/Services.h"
#include "app/WindowRegistry.h"
#include "platform/DeferredLinePrinter.h"
#include "platform/QtLinePrinter.h"
#include "runtime/MessageText.h"
#include "support/MediaFixtures.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <vector>

using namespace testing_support;

namespace {

// A word of a PDF and its box, in points.
struct PrintedWord {
    QString text;
    double left = 0;
    double right = 0;
    double top = 0;
    double bottom = 0;
};

struct PrintedPages {
    double width = 0;
    double height = 0;
    // The words of each printed line, left to right, by page and then by height on the page.
    std::map<std::pair<int, int>, std::vector<PrintedWord>> lines;
};

// The words of a PDF where they stand, through pdftotext (poppler-utils).
PrintedPages printedWords(const QString& pdf)
{
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    PrintedPages pages;
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext (poppler-utils) did not read the PDF: " << tool.errorString().toStdString();
        return pages;
    }
    const QString out = QString::fromUtf8(tool.readAllStandardOutput());
    static const QRegularExpression tag(
        QStringLiteral(R"re(<page width="([\d.]+)" height="([\d.]+)"|<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    int page = -1;
    for (auto it = tag.globalMatch(out); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!m.captured(1).isEmpty()) {
            ++page;
            pages.width = m.captured(1).toDouble();
            pages.height = m.captured(2).toDouble();
            continue;
        }
        const double top = m.captured(4).toDouble();
        pages.lines[{page, int(std::lround(top))}].push_back(
            {m.captured(7), m.captured(3).toDouble(), m.captured(5).toDouble(), top, m.captured(6).toDouble()});
    }
    return pages;
}

class DeleteAndPrint : public ToolsEnv {
protected:
    void deleteSelected(platform::Answer answer = platform::Answer::Yes)
    {
        dialogs().answers.push_back(answer);
        main->mnu(QStringLiteral("mnuPhysicallyDeleteFile")).click();
    }

    // Prints a playlist of the given number of rows, the entries over and over, to a PDF and
    // reads it back.
    PrintedPages printToPdf(const QStringList& entries, int rows)
    {
        QStringList paths, lines;
        for (int i = 0; i < rows; ++i) {
            paths << QStringLiteral("/m/song%1.mp3").arg(i);
            lines << entries[i % entries.size()];
        }
        setRows(paths, lines);
        const QString pdf = tempPath(QStringLiteral("playlist.pdf"));
        app::services().printer = std::make_unique<platform::QtLinePrinter>(pdf);
        main->mnu(QStringLiteral("mnuPrintPlaylist")).click();
        return printedWords(pdf);
    }

    const QString deleteError = QStringLiteral("Physically Delete File Error");
    const QString inUse = QStringLiteral(
        "It has been detected that the song you are trying to delete is currently being played or being access "
        "somewhere else.");
};

TEST_F(DeleteAndPrint, DeletesTheFileAndItsRowKeepingTheLoadedSong)
{
    const QStringList files{wav(QStringLiteral("0.wav"), 1), wav(QStringLiteral("1.wav"), 1),
                            wav(QStringLiteral("2.wav"), 1), wav(QStringLiteral("3.wav"), 1)};
    load(files);
    playRow(2);
    paths().setListIndex(0);

    deleteSelected();
    ASSERT_EQ(dialogs().messages.size(), 1u);
    EXPECT_EQ(dialogs().messages[0].title, QStringLiteral("Physically Delete Confirmation"));
    EXPECT_EQ(dialogs().messages[0].text,
              QStringLiteral("You are about to physically delete the file from your computer:\r\n") + files[0]
                  + QStringLiteral("\r\n\r\nAre you sure that you want to physically delete this file from your "
                                   "comptuer?\r\n"));
    dialogs().messages.clear();
    EXPECT_FALSE(QFile::exists(files[0]));
    EXPECT_EQ(paths().items(), files.mid(1));
    EXPECT_EQ(names().ListCount(), 3);
    EXPECT_EQ(main->CurrentSongIndex, 1);
    EXPECT_EQ(paths().ListIndex(), 0);
    EXPECT_EQ(names().ListIndex(), 0);

    // No keeps everything; a file already gone only loses its row, the last row's successor is
    // the new last row.
    paths().setListIndex(2);
    deleteSelected(platform::Answer::No);
    EXPECT_TRUE(QFile::exists(files[3]));
    ASSERT_TRUE(QFile::remove(files[3]));
    dialogs().messages.clear();
    deleteSelected();
    dialogs().messages.clear();
    EXPECT_EQ(paths().items(), files.mid(1, 2));
    EXPECT_EQ(paths().ListIndex(), 1);
    EXPECT_EQ(names().ListIndex(), 1);
}

TEST_F(DeleteAndPrint, RefusesALoadedSongAndKeepsAnUndeletableOne)
{
    const QString song = wav(QStringLiteral("Song.wav"), 1);
    const QString link = tempPath(QStringLiteral("songs/link.wav"));
    ASSERT_TRUE(QFile::link(song, link));
    // A file no one may delete, not even the super-user.
    const QString undeletable = QStringLiteral("/proc/version");
    ASSERT_TRUE(QFileInfo(undeletable).isFile());
    load({song, link, undeletable});

    // The same path in other letters, or the same file by another name, counts as loaded.
    main->App_Player1->setFileName(song.toUpper());
    paths().setListIndex(0);
    deleteSelected();
    EXPECT_EQ(takeMessage(), message(deleteError, inUse, NotPerformed));
    main->App_Player1->setFileName(song);
    paths().setListIndex(1);
    deleteSelected();
    EXPECT_EQ(takeMessage(), message(deleteError, inUse, NotPerformed));

    // Loaded in the video window's player.
    main->App_Player1->unload();
    QWidget video;
    auto* videoPlayer = new FakeMediaControl;
    videoPlayer->setParent(&video);
    videoPlayer->setObjectName(QStringLiteral("App_Player1"));
    videoPlayer->setFileName(link);
    app::windows().add(QStringLiteral("FrmVideoPlayer"), &video);
    paths().setListIndex(0);
    deleteSelected();
    EXPECT_EQ(takeMessage(), message(deleteError, inUse, NotPerformed));
    videoPlayer->unload();

    paths().setListIndex(2);
    dialogs().answers.push_back(platform::Answer::Yes);
    main->mnu(QStringLiteral("mnuPhysicallyDeleteFile")).click();
    ASSERT_EQ(dialogs().messages.size(), 2u);
    dialogs().messages.erase(dialogs().messages.begin());
    EXPECT_EQ(takeMessage(),
              message(deleteError, QStringLiteral("It has been detected that the file could not be deleted from your computer."),
                      NotPerformed));
    EXPECT_EQ(paths().ListCount(), 3);
    EXPECT_TRUE(QFile::exists(song));

    paths().setListIndex(-1);
    deleteSelected();
    EXPECT_EQ(takeMessage(), message(deleteError, NoSelectionText, SelectFirstText));
}

TEST_F(DeleteAndPrint, PrintsTheHeadingAndNumberedLinesThenSelectsTheLoadedSong)
{
    fakeRows(3);
    main->CurrentSongIndex = 1;
    paths().setListIndex(2);
    main->mnu(QStringLiteral("mnuPrintPlaylist")).click();
    EXPECT_EQ(printer().lines, QStringList({"Tonequill Playlist:", "", "1.\tArtist 0 - Title 0",
                                            "2.\tArtist 1 - Title 1", "3.\tArtist 2 - Title 2"}));
    EXPECT_EQ(printer().pointSize, 10);
    EXPECT_EQ(printer().fontFamily, names().font().family());
    EXPECT_EQ(paths().ListIndex(), 1);
    EXPECT_EQ(names().ListIndex(), 1);

    printer().lines.clear();
    main->AllowBookmarkSelecting = false;
    bar().addItems({QStringLiteral("Rock")});
    bar().setListIndex(0);
    main->mnu(QStringLiteral("mnuPrintPlaylist")).click();
    EXPECT_EQ(printer().lines.first(), QStringLiteral("Tonequill Playlist (Rock):"));
    EXPECT_TRUE(dialogs().messages.empty());

    printer().available = false;
    main->CurrentSongIndex = -1;
    main->mnu(QStringLiteral("mnuPrintPlaylist")).click();
    EXPECT_EQ(takeMessage(),
              message(QStringLiteral("Printing Error"),
                      QStringLiteral("It has been detected that there is no printer available."), NotPerformed));
    EXPECT_EQ(paths().ListIndex(), -1);
}

// Without the printing module the first print says why, in one box over the main window; the
// prints after it say there is no printer.
TEST_F(DeleteAndPrint, WithoutThePrintingModuleOneBoxOverTheMainWindowSaysWhy)
{
    QTemporaryDir empty;
    app::services().printer = std::make_unique<platform::DeferredLinePrinter>(
        [&] { return platform::DeferredLinePrinter::moduleLinePrinter({empty.path()}); });
    fakeRows(2);
    const struct {
        const char* name;
        QString title, text;
    } prints[] = {
        {"first", QStringLiteral("Tonequill"),
         rt::messageText(QStringLiteral("The printing module (libtonequill_print.so) could not be loaded."),
                         QStringLiteral("Nothing can be printed."))},
        {"second", QStringLiteral("Printing Error"),
         rt::messageText(QStringLiteral("It has been detected that there is no printer available."), NotPerformed)},
    };
    for (const auto& p : prints) {
        SCOPED_TRACE(p.name);
        dialogs().messages.clear();
        main->mnu(QStringLiteral("mnuPrintPlaylist")).click();
        processEventsFor(100);  // nothing more comes from the event loop
        ASSERT_EQ(dialogs().messages.size(), 1u);
        const auto& box = dialogs().messages[0];
        EXPECT_EQ(box.title, p.title);
        EXPECT_EQ(box.text, p.text);
        EXPECT_EQ(box.icon, platform::Icon::Exclamation);
        EXPECT_EQ(box.parent, main.get());
    }
}

TEST_F(DeleteAndPrint, TwoHundredEntriesPrintToMoreThanOnePdfPage)
{
    fakeRows(200);
    const QString pdf = tempPath(QStringLiteral("playlist.pdf"));
    app::services().printer = std::make_unique<platform::QtLinePrinter>(pdf);
    main->mnu(QStringLiteral("mnuPrintPlaylist")).click();
    const QByteArray data = readBytes(pdf);
    ASSERT_TRUE(data.startsWith("%PDF"));
    EXPECT_GT(data.count("/Type /Page") - data.count("/Type /Pages"), 1);
    EXPECT_TRUE(dialogs().messages.empty());
}

TEST_F(DeleteAndPrint, EachPrintedEntryStartsRightAfterItsNumberInsideThePage)
{
    // Numbers of one and two digits, a short entry and one far wider than the page.
    const QStringList entries{QStringLiteral("Abba - Waterloo"), QStringLiteral("Blur - Song 2"),
                              QStringLiteral("Cure - ") + QStringLiteral("Very Long Title ").repeated(20)};
    const PrintedPages pages = printToPdf(entries, 12);
    ASSERT_GT(pages.width, 0);
    // A tab stop is eight average characters of 10-point type: well under an inch.
    constexpr double MostAfterNumber = 72;
    int numbered = 0;
    for (const auto& [place, words] : pages.lines) {
        ASSERT_FALSE(words.empty());
        if (!words.front().text.endsWith(u'.') || words.size() < 2)
            continue;  // the heading
        ++numbered;
        const PrintedWord& number = words[0];
        const PrintedWord& entry = words[1];
        const QString which = number.text + u' ' + entry.text;
        EXPECT_EQ(number.text, QStringLiteral("%1.").arg(numbered));
        EXPECT_EQ(entry.text, names().List(numbered - 1).section(u' ', 0, 0)) << which.toStdString();
        EXPECT_GT(entry.left, number.right) << which.toStdString();
        EXPECT_LT(entry.left - number.left, MostAfterNumber) << which.toStdString();
        EXPECT_GE(number.left, 0) << which.toStdString();
        EXPECT_LT(entry.left, pages.width) << which.toStdString();
    }
    EXPECT_EQ(numbered, names().ListCount());
}

// Entries wider than the page, spaced words and a path with no space to break at, go on in rows
// of their own under the entry's text, never past the right margin, and across page ends.
TEST_F(DeleteAndPrint, AnEntryWiderThanThePageGoesOnUnderItsTextInsideTheMargins)
{
    const QStringList entries{
        QStringLiteral("Abba - Waterloo"),
        QStringLiteral("Cure - ") + QStringLiteral("Very Long Title ").repeated(20).trimmed(),
        QStringLiteral("/home/listener/Music/") + QStringLiteral("AFolderWithAVeryLongName/").repeated(9) +
            QStringLiteral("Song.mp3"),
    };
    const PrintedPages pages = printToPdf(entries, 90);
    ASSERT_GT(pages.width, 0);
    // The page's margins: where the numbers and the first row start; the same on the far sides (a
    // word's box may reach a little below its row).
    double margin = pages.width, topMargin = pages.height;
    for (const auto& [place, words] : pages.lines) {
        margin = std::min(margin, words.front().left);
        topMargin = std::min(topMargin, words.front().top);
    }
    ASSERT_GT(margin, 0);
    struct Entry {
        QString text;            // its words as printed, without the blanks between them
        double column = 0;       // where its text starts after the number
        std::set<int> pagesOn;
    };
    std::vector<Entry> printed;
    for (const auto& [place, words] : pages.lines) {
        const QString where = QStringLiteral("page %1 at %2: ").arg(place.first + 1).arg(place.second);
        for (const PrintedWord& word : words) {
            EXPECT_LE(word.right, pages.width - margin + 0.5) << (where + word.text).toStdString();
            EXPECT_LE(word.bottom, pages.height - topMargin + 2) << (where + word.text).toStdString();
        }
        qsizetype first = 0;
        if (words.size() > 1 && words.front().text == QStringLiteral("%1.").arg(printed.size() + 1)) {
            printed.push_back({QString(), words[1].left, {}});
            first = 1;
        } else if (printed.empty()) {
            continue;  // the heading
        } else {
            EXPECT_NEAR(words.front().left, printed.back().column, 0.5) << (where + words.front().text).toStdString();
        }
        printed.back().pagesOn.insert(place.first);
        for (qsizetype i = first; i < qsizetype(words.size()); ++i)
            printed.back().text += words[i].text;
    }
    ASSERT_EQ(printed.size(), std::size_t(names().ListCount()));
    bool acrossAPageEnd = false;
    for (std::size_t i = 0; i < printed.size(); ++i) {
        EXPECT_EQ(printed[i].text, names().List(int(i)).remove(u' ')) << i + 1;
        acrossAPageEnd = acrossAPageEnd || printed[i].pagesOn.size() > 1;
    }
    EXPECT_TRUE(acrossAPageEnd) << "no entry went on over a page end";
}

}  // namespace
