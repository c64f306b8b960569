// The main window's now-playing texts: the label and its marquee, the tray tip, and the 150 ms
// timer that also decides the Enabled states of the commands that change the playing playlist.

#include "shell/FrmMainWindow.h"

#include "app/ProgramValues.h"
#include "app/WindowRegistry.h"
#include "common/clsMP3Info.h"
#include "common/controls/US_CustomPanel.h"
#include "common/modCodingPlatform.h"
#include "platform/MediaControl.h"
#include "runtime/Twips.h"
#include "shell/FrmOther.h"

#include <QLabel>
#include <QTimer>

namespace {

// The player's "no media open" state, which stops the texts like a stop does.
constexpr int Closed = 6;

bool isMpegFile(const QString& path)
{
    const QString ext = modCodingPlatform::Get_File_Extension(path).toLower();
    return ext == u"mp3" || ext == u"mp2" || ext == u"mp1";
}

// Clearing a label repaints it; the timers clear only what shows something.
void clearLabel(QLabel* label)
{
    if (!label->text().isEmpty())
        label->clear();
}

// The label keeps its width fitted to its text, as the marquee measures it.
void setNowPlaying(QLabel* label, const QString& text)
{
    if (label->text() == text)
        return;
    label->setText(text);
    label->adjustSize();
}

enum class Mode { SongQueue, Locked, Free };

// One row of the Enabled table: which window, the item, and its state in each mode
// (nothing = the item keeps its state).
struct EnabledRow {
    bool other;  // an item of the pop-up menu form, else of this window
    const char* item;
    std::optional<bool> songQueue;
    std::optional<bool> locked;
};

constexpr bool Off = false;

const EnabledRow EnabledTable[] = {
    {false, "mnuAdvancedCrop", Off, Off},
    {false, "mnuRemoveAllDeadFilenames", Off, Off},
    {false, "mnuRemoveAllDuplicateFilenames", Off, Off},
    {false, "mnuRenameSongFilename2", Off, Off},
    {true, "mnuRemoveSelected", Off, Off},
    {true, "mnuClearThePlaylist", Off, Off},
    {true, "mnuRenameSongFilename", Off, Off},
    {false, "mnuCopySelected", Off, Off},
    {false, "mnuLockThisPlaylist", Off, std::nullopt},
    {false, "mnuOpenTheSongQueueWindow", std::nullopt, Off},
    {false, "mnuJumpToSong", Off, Off},
    {false, "mnuAddFiles", Off, Off},
    {false, "mnuAddDirectory", Off, Off},
    {false, "mnuOpenVibrasort", Off, Off},
    {true, "mnuOpenVibrasort", Off, Off},
    {false, "mnuOpenMediaLibrary", Off, Off},
    {true, "mnuOpenMediaLibrary", Off, Off},
    {false, "mnuMoveUp", Off, Off},
    {false, "mnuMoveDown", Off, Off},
    {false, "mnuClearPlayList", Off, Off},
    {false, "mnuRemoveSelected", Off, Off},
    {false, "mnuOpenPlaylist", Off, Off},
    {false, "mnuForward10Tracks", Off, Off},
    {false, "mnuForward5Tracks", Off, Off},
    {false, "mnuBack5Tracks", Off, Off},
    {false, "mnuBack10Tracks", Off, Off},
    {false, "mnuPlayFromBeginning", Off, Off},
    {false, "mnuPaste", Off, Off},
    {false, "mnuPhysicallyDeleteFile", Off, Off},
};

}  // namespace

void FrmMainWindow::bindFrameCommands()
{
    connect(Timer1, &QTimer::timeout, this, &FrmMainWindow::Timer1Tick, Qt::UniqueConnection);
    connect(tmrSongMover, &QTimer::timeout, this, &FrmMainWindow::tmrSongMoverTick, Qt::UniqueConnection);
    mnu(QStringLiteral("mnuExit")).onClick([this] { mnuExitClick(); });
    Timer1->start();
    tmrSongMover->start();
}

void FrmMainWindow::Get_Playing_Song_Tag()
{
    if (!App_Player1)
        return;
    const QString file = App_Player1->fileName();
    if (file.isEmpty())
        return;
    clsMP3Info info;
    info.setFilename(file);
    lblSongTitle->setText(info.Title());
    lblBandName->setText(info.Artist());
}

void FrmMainWindow::ShowTitleBarInfo()
{
    if (!App_Player1)
        return;
    const int state = App_Player1->playState();
    if (state == platform::MediaControl::Playing || state == platform::MediaControl::Paused) {
        const QString file = App_Player1->fileName();
        QString song;
        if (isMpegFile(file)) {
            Get_Playing_Song_Tag();
            song = lblBandName->text() + QStringLiteral(" - ") + lblSongTitle->text();
        } else {
            song = modCodingPlatform::Get_File_Name(file);
        }
        setNowPlaying(lblCurrentlyPlaying, song);
        const QString end = state == platform::MediaControl::Playing ? QStringLiteral(" - Tonequill (Playing)")
                                                                     : QStringLiteral(" - Tonequill (Paused)");
        ChangeSystemTrayTooltip(QString::number(CurrentSongIndex) + QStringLiteral(". ") + song + end);
        return;
    }
    setNowPlaying(lblCurrentlyPlaying, QStringLiteral("Not Playing"));
    if (state == platform::MediaControl::Stopped || state == Closed) {
        ChangeSystemTrayTooltip(QStringLiteral("Tonequill (Stopped)"));
        clearLabel(lblBandName);
        clearLabel(lblSongTitle);
        return;
    }
    // A passing state of the player.
    const app::ProgramValues& program = app::program();
    ChangeSystemTrayTooltip(QStringLiteral("Tonequill %1.%2").arg(program.VersionMajor).arg(program.VersionMinor));
}

void FrmMainWindow::Timer1Tick()
{
    ShowTitleBarInfo();

    Mode mode = Mode::Free;
    if (mnu(QStringLiteral("mnuOpenTheSongQueueWindow")).Checked())
        mode = Mode::SongQueue;
    else if (mnu(QStringLiteral("mnuLockThisPlaylist")).Checked())
        mode = Mode::Locked;
    auto* other = app::windows().get<FrmOther>(QStringLiteral("FrmOther"));
    for (const EnabledRow& row : EnabledTable) {
        rt::MenuItem* item = row.other ? (other ? other->menus().item(QString::fromLatin1(row.item)) : nullptr)
                                       : menus().item(QString::fromLatin1(row.item));
        if (!item)
            continue;
        std::optional<bool> enabled = true;
        if (mode == Mode::SongQueue)
            enabled = row.songQueue;
        else if (mode == Mode::Locked)
            enabled = row.locked;
        if (mode == Mode::Free && !row.other && qstrcmp(row.item, "mnuPaste") == 0)
            enabled = !CopiedFilename.isEmpty();
        if (enabled)
            item->setEnabled(*enabled);
    }

    const int state = App_Player1 ? App_Player1->playState() : int(platform::MediaControl::Stopped);
    if (state != platform::MediaControl::Playing && state != platform::MediaControl::Paused) {
        clearLabel(Label9);
        clearLabel(Label10);
    }
}

void FrmMainWindow::tmrSongMoverTick()
{
    const int panelWidth = rt::pixelsToTwips(US_CustomPanel2->width());
    const int labelWidth = rt::pixelsToTwips(lblCurrentlyPlaying->width());
    if (panelWidth > labelWidth) {
        nowPlayingLeft_ = 0;
    } else {
        nowPlayingLeft_ -= 20;
        // Gone past the strip's left edge: back in from beyond its right edge.
        if (nowPlayingLeft_ < -labelWidth)
            nowPlayingLeft_ = panelWidth + 120;
    }
    const int x = rt::twipsToPixels(nowPlayingLeft_);
    if (lblCurrentlyPlaying->x() != x)
        lblCurrentlyPlaying->move(x, lblCurrentlyPlaying->y());
}
