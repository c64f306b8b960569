/*
 * Builds the HTML-playlist dialog and writes the page. The constructor counts the playlist's
 * entries once. Command2_Click checks the name and the playlist, then asks for a file. It walks
 * the playing playlist, summing each song's seconds and gathering artist and title, renders the
 * text with page and writes the file whole. BusyState is given the buttons, status label and name
 * box for the span of the walk and write. After a successful write, View_HTML_Playlist offers to
 * open the page, and Check1 decides whether the dialog then closes. escapeHtml is applied to every
 * text that page puts into the markup.
 */
#include "tools/FrmGenerateHTML.h"

#include "app/Services.h"
#include "common/Cp1252.h"
#include "common/ListFileDialogs.h"
#include "common/WholeFile.h"
#include "common/controls/US_3DWidthLine.h"
#include "common/modCodingPlatform.h"
#include "playlists/DisplayLine.h"
#include "playlists/FrmPlaylist.h"
#include "runtime/Conversions.h"
#include "runtime/DialogControls.h"
#include "runtime/ListBox.h"
#include "runtime/MessageText.h"
#include "runtime/Twips.h"
#include "shell/FrmMainWindow.h"
#include "tools/PlaylistTools.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

FrmGenerateHTML::FrmGenerateHTML(QWidget* parent) : QDialog(parent)
{
    tools::setUpDialog(*this, QStringLiteral("FrmGenerateHTML"), QStringLiteral("Generate HTML Playlist - Tonequill"),
                       5415, 3495);

    Frame1 = tools::dialogFrame(this, QStringLiteral("HTML And Total Playtime Information:"), 240, 240, 4935, 2055);

    Label1 = tools::dialogLabel(Frame1, QStringLiteral("Label1"), QStringLiteral("Songs In Playlist:"), 240, 360);
    Label3 = tools::dialogLabel(Frame1, QStringLiteral("Label3"), QStringLiteral("0"), 2040, 360);
    Label2 = tools::dialogLabel(Frame1, QStringLiteral("Label2"), QStringLiteral("Total Play Time:"), 240, 600);
    Label4 = tools::dialogLabel(Frame1, QStringLiteral("Label4"), QStringLiteral("0:00"), 2040, 600);
    Label7 = tools::dialogLabel(Frame1, QStringLiteral("Label7"), QStringLiteral("Playlist Name:"), 240, 1020);
    Text1 = tools::dialogTextBox(Frame1, 2040, 960, 2655);
    WidthLine3D1 = new US_3DWidthLine(Frame1);
    WidthLine3D1->setObjectName(QStringLiteral("WidthLine3D1"));
    WidthLine3D1->setGeometry(rt::twipsRect(240, 1320, 4455, 255));
    Label5 = tools::dialogLabel(Frame1, QStringLiteral("Label5"), QStringLiteral("Creating Status:"), 240, 1560);
    Label6 = tools::dialogLabel(Frame1, QStringLiteral("Label6"), tools::Inactive, 2040, 1560, true);
    // Room for the longest text each label shows.
    for (QLabel* label : {Label3, Label4, Label6})
        label->resize(rt::twipsSize(2600, 240));

    // Unchecked at start, as a new QCheckBox is, so the dialog stays open after creating unless
    // the user ticks it.
    Check1 = new QCheckBox(QStringLiteral("Close This Window After Finishing..."), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setGeometry(rt::twipsRect(240, 2400, 4935, 255));

    const tools::DialogButtons buttons = tools::dialogButtons(*this, QStringLiteral("C&reate >"), 1785, 2880, 4080, 2880);
    Command3 = buttons.Command3;
    Command2 = buttons.Command2;
    Command1 = buttons.Command1;
    connect(Command2, &QPushButton::clicked, this, &FrmGenerateHTML::Command2_Click);

    // Load: the count is taken once for every run of this opening.
    FrmPlaylist* playlist = tools::playlistWindow();
    // With no playlist window this shows "0". The count is not refreshed later, so the page
    // reports the count from when the dialog opened.
    Label3->setText(QString::number(playlist ? playlist->lstFilenames->ListCount() : 0));
    // "00:00" replaces the "0:00" set on the label above.
    Label4->setText(QStringLiteral("00:00"));
}

FrmGenerateHTML::~FrmGenerateHTML() = default;

void FrmGenerateHTML::keyPressEvent(QKeyEvent* event)
{
    // Keys reach QDialog's handling only when holdEscapeWhileBusy returns false.
    if (!tools::holdEscapeWhileBusy(*event, *Command2))
        QDialog::keyPressEvent(event);
}

void FrmGenerateHTML::Command2_Click()
{
    using namespace tools;
    // The name is checked before the playlist and before any file is asked for.
    if (Text1->text().isEmpty()) {
        exclaim(this, msg::NoPlaylistName, msg::EnterPlaylistName, msg::CreatingHtmlError);
        Text1->setFocus();
        return;
    }
    FrmMainWindow* main = mainWindow();
    FrmPlaylist* playlist = playlistWindow();
    // A missing main or playlist window gives the same empty-list message as an empty playlist.
    if (!main || !playlist || playlist->lstFilenames->ListCount() == 0) {
        exclaim(this, msg::EmptyList, msg::NotPerformed, msg::PlaylistSelectionError);
        return;
    }
    platform::FileDialogOptions options;
    options.title = QStringLiteral("Save The HTML Playlist As...");
    options.filter = listFileDialogs::toQtFilter(QStringLiteral("HTML File (*.html)|*.html|All Files (*.*)|*.*|"));
    const QString path = app::dialogs().saveFile(this, options);
    // Cancelling the save dialog gives an empty path, and nothing is written.
    if (path.isEmpty())
        return;

    // Kept outside the block so BusyState is destroyed before the error message or the viewing
    // question appears.
    bool written = false;
    {
        BusyState busy(*Command2, *Command1, *Label6, Text1);
        // Reset so a second run does not add onto the first run's total.
        TotalTimeCount = 0;
        Label4->setText(QStringLiteral("00:00"));
        QList<Entry> entries;
        entries.reserve(playlist->lstFilenames->ListCount());
        // Every song is measured first: the measurement looked at each file and keeps its tag, so
        // the labels read nothing more.
        std::vector<double> times;
        // The last argument runs songSeconds over all the songs first, filling times indexed by
        // row; the per-row callback then reads times[row], so times needs an entry for each row
        // the walk visits.
        walkPlaylistPaths(
            *main, *playlist,
            [this, &entries, &times](int row, const QString& song) {
                TotalTimeCount = addToRoundedSum(TotalTimeCount, times[size_t(row)]);
                const playlists::SongLabels labels = playlists::knownSongLabels(song);
                entries.append({labels.artist, labels.title});
            },
            Reselect::AfterLabels, [&times](const QStringList& songs) { times = songSeconds(songs); });
        Label4->setText(formatTotal(TotalTimeCount));

        // The page is written whole or not at all: an old file of that name stays as it was.
        written = wholefile::write(path, page(Text1->text(), entries, Label3->text(), Label4->text()));
    }
    if (!written) {
        // The failed path is shown on its own line under the message.
        exclaim(this, msg::PageNotWritten + QStringLiteral("\r\n") + path, msg::ChooseAnotherFile,
               msg::CreatingHtmlError);
        return;
    }
    // The offer to view comes only after the file has been written.
    View_HTML_Playlist(this, path);
    if (Check1->isChecked())
        accept();
}

// Lines are collected into one QString and encoded once at the end; empty lines get CR LF too.
// Entries are numbered from 1: entry 0 with artist "A&B" and title "X" gives "1.  A&amp;B -
// X<br>".
QByteArray FrmGenerateHTML::page(const QString& name, const QList<Entry>& entries, const QString& count,
                                 const QString& time)
{
    QString text;
    // Only a capacity guess of 1024 plus 64 per entry; the text grows past it as needed.
    text.reserve(1024 + entries.size() * 64);
    const QString heading = tools::escapeHtml(name);
    auto line = [&text](const QString& content) { text += content + QStringLiteral("\r\n"); };
    line(QStringLiteral("<html>"));
    line(QStringLiteral("<head>"));
    line({});
    line(QStringLiteral("<title>") + heading + QStringLiteral("</title>"));
    line(QStringLiteral("</head>"));
    line({});
    line(QStringLiteral(
        "<body bgcolor=\"#000080\" link=\"#FFFFFF\" vlink=\"#FFFFFF\" alink=\"#FFFFFF\" text=\"#FFFFFF\">"));
    line(QStringLiteral("<p><b><font size=\"6\" face=\"Verdana\" color=\"#FFFFFF\">") + heading
         + QStringLiteral("</font></b></p>"));
    line(QStringLiteral("<hr>"));
    line(QStringLiteral("<p><font size=\"1\" face=\"Verdana\" color=\"#FFFFFF\">"));
    for (qsizetype i = 0; i < entries.size(); ++i) {
        line(QString::number(i + 1) + QStringLiteral(".  ") + tools::escapeHtml(entries[i].artist)
             + QStringLiteral(" - ") + tools::escapeHtml(entries[i].title) + QStringLiteral("<br>"));
    }
    line(QStringLiteral("<br>"));
    line(QStringLiteral("<hr>"));
    line(QStringLiteral("<br>"));
    // The count and the time are the label texts, escaped like every other text.
    line(QStringLiteral("Total Songs In Playlist:  ") + tools::escapeHtml(count) + QStringLiteral("<br>"));
    line(QStringLiteral("Total Play Time:  ") + tools::escapeHtml(time) + QStringLiteral("<br>"));
    line({});
    line(QStringLiteral("<p>&nbsp;</p>"));
    line({});
    line(QStringLiteral("</body>"));
    line({});
    line(QStringLiteral("</html>"));
    // A character outside Windows-1252 is written as a decimal reference; for example, U+263A
    // becomes "&#9786;".
    return cp1252::encode(text, [](char32_t point) { return "&#" + QByteArray::number(quint32(point)) + ';'; });
}

namespace tools {

// Each character is looked at once and replaced at most once, so an existing "&amp;" becomes
// "&amp;amp;"; "a<b" becomes "a&lt;b".
QString escapeHtml(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&': out += QStringLiteral("&amp;"); break;
        case u'<': out += QStringLiteral("&lt;"); break;
        case u'>': out += QStringLiteral("&gt;"); break;
        case u'"': out += QStringLiteral("&quot;"); break;
        case u'\'': out += QStringLiteral("&#39;"); break;
        default: out += c;
        }
    }
    return out;
}

void View_HTML_Playlist(QWidget* askingWindow, const QString& path)
{
    const platform::Answer answer =
        app::dialogs().message(askingWindow, rt::messageText(msg::ViewQuestion, msg::WouldYouView),
                               platform::Icon::Exclamation, platform::Buttons::YesNo, msg::ViewHtmlConfirmation);
    // Only Yes opens the file; any other answer does nothing.
    if (answer == platform::Answer::Yes)
        modCodingPlatform::Shell_Open_File(askingWindow, path, 3);
}

}  // namespace tools
