/*
 * Shows how many entries one list holds and, on Check, totals their play times: every song's
 * seconds are measured first, then added one row at a time, each rounded by itself, and the
 * formatted total is shown. The list is found by window name each time it is needed: the playing
 * playlist's lstFilenames, or the library's List3 handed in through the SongList that showModal
 * builds. For the library, that SongList carries a hook that holds back List3's signals while the
 * walk moves its selection.
 */
#include "tools/FrmTotalPlayTime.h"

#include "app/WindowRegistry.h"
#include "common/controls/US_3DWidthLine.h"
#include "common/modCodingPlatform.h"
#include "playlists/FrmPlaylist.h"
#include "runtime/Conversions.h"
#include "runtime/DialogControls.h"
#include "runtime/ListBox.h"
#include "runtime/Twips.h"
#include "shell/FrmMainWindow.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {
// Compared with TheWindowToCheck; MediaLibrary is also the name under which the window registry
// finds the library.
const QString PlayingPlaylist = QStringLiteral("FrmMainWindow");
const QString MediaLibrary = QStringLiteral("FrmMediaLibrary");
}  // namespace

FrmTotalPlayTime::FrmTotalPlayTime(const QString& theWindowToCheck, tools::SongList library, QWidget* parent)
    : QDialog(parent), TheWindowToCheck(theWindowToCheck), library_(std::move(library))
{
    tools::setUpDialog(*this, QStringLiteral("FrmTotalPlayTime"), QStringLiteral("Total Play Time - Tonequill"), 5415,
                       2535);

    Frame1 = tools::dialogFrame(this, QStringLiteral("Total Play Time Information:"), 240, 240, 4935, 1455);
    Label1 = tools::dialogLabel(Frame1, QStringLiteral("Label1"), QStringLiteral("Songs In Playlist:"), 240, 360);
    Label3 = tools::dialogLabel(Frame1, QStringLiteral("Label3"), QStringLiteral("0"), 2040, 360);
    Label2 = tools::dialogLabel(Frame1, QStringLiteral("Label2"), QStringLiteral("Total Play Time:"), 240, 600);
    Label4 = tools::dialogLabel(Frame1, QStringLiteral("Label4"), QStringLiteral("0:00"), 2040, 600);
    WidthLine3D1 = new US_3DWidthLine(Frame1);
    WidthLine3D1->setObjectName(QStringLiteral("WidthLine3D1"));
    WidthLine3D1->setGeometry(rt::twipsRect(240, 840, 4455, 255));
    Label5 = tools::dialogLabel(Frame1, QStringLiteral("Label5"), QStringLiteral("Checking Status:"), 240, 1080);
    Label6 = tools::dialogLabel(Frame1, QStringLiteral("Label6"), tools::Inactive, 2040, 1080, true);
    for (QLabel* label : {Label3, Label4, Label6})
        label->resize(rt::twipsSize(2600, 240));

    const tools::DialogButtons buttons = tools::dialogButtons(*this, QStringLiteral("C&heck"), 1785, 2880, 4080, 1920);
    Command3 = buttons.Command3;
    Command2 = buttons.Command2;
    Command1 = buttons.Command1;
    connect(Command2, &QPushButton::clicked, this, &FrmTotalPlayTime::Command2_Click);

    const rt::ListBox* list = theList();
    // Counted once here; Check does not update this number.
    Label3->setText(QString::number(list ? list->ListCount() : 0));
    Label4->setText(QStringLiteral("00:00"));
}

FrmTotalPlayTime::~FrmTotalPlayTime() = default;

rt::ListBox* FrmTotalPlayTime::theList() const
{
    // Looked up on every call, so a closed playlist window gives no list rather than a stale one.
    if (TheWindowToCheck == PlayingPlaylist) {
        FrmPlaylist* playlist = tools::playlistWindow();
        return playlist ? playlist->lstFilenames : nullptr;
    }
    if (TheWindowToCheck == MediaLibrary)
        return library_.paths;
    return nullptr;
}

void FrmTotalPlayTime::keyPressEvent(QKeyEvent* event)
{
    if (!tools::holdEscapeWhileBusy(*event, *Command2))
        QDialog::keyPressEvent(event);
}

void FrmTotalPlayTime::Command2_Click()
{
    using namespace tools;
    rt::ListBox* list = theList();
    // A missing list and an empty one are refused alike.
    if (!list || list->ListCount() == 0) {
        exclaim(this, msg::EmptyList, msg::NotPerformed, msg::PlaylistSelectionError);
        return;
    }
    BusyState busy(*Command2, *Command1, *Label6);
    // Reset so that a repeated Check does not add to the previous total.
    TotalTimeCount = 0;
    Label4->setText(QStringLiteral("00:00"));
    // Every song is measured before the first is added, so the long part can run on workers.
    std::vector<double> times;
    auto measure = [&times](const QStringList& songs) { times = songSeconds(songs); };
    // Indexes times by row, so measure must have run over the same rows before any add.
    auto add = [this, &times](int row, const QString&) {
        TotalTimeCount = addRoundedSong(TotalTimeCount, times[size_t(row)]);
    };
    if (TheWindowToCheck == PlayingPlaylist) {
        FrmMainWindow* main = mainWindow();
        FrmPlaylist* playlist = playlistWindow();
        // If either window is gone, nothing is walked and the total stays 00:00.
        if (main && playlist)
            walkPlaylistPaths(*main, *playlist, add, Reselect::AfterLabels, measure);
    } else {
        walkSongList(*list, add, library_.followRows, measure);
    }
    Label4->setText(formatTotal(TotalTimeCount));
}

void FrmTotalPlayTime::showModal(const QString& theWindowToCheck)
{
    tools::SongList library;
    if (theWindowToCheck == MediaLibrary) {
        // List3 is looked up by object name; a closed library window leaves paths null, which
        // Check refuses.
        QWidget* owner = app::windows().window(MediaLibrary);
        library.paths = owner ? owner->findChild<rt::ListBox*>(QStringLiteral("List3")) : nullptr;
        // Guarded pointer, so the hook does nothing once the list has been destroyed.
        QPointer<rt::ListBox> list = library.paths;
        library.followRows = [list](bool on) {
            if (list)
                list->blockSignals(!on);
        };
    }
    FrmTotalPlayTime dialog(theWindowToCheck, library, tools::mainWindow());
    modCodingPlatform::Show_Form_Modal(dialog);
}

namespace tools {

void Check_Total_Play_Time(QWidget* mainWindow)
{
    // An empty playlist is refused there, and the dialog only opens for a playlist with songs.
    if (tools::playlistWithSongs(mainWindow))
        FrmTotalPlayTime::showModal(PlayingPlaylist);
}

}  // namespace tools
