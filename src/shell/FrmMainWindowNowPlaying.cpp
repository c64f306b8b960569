// The main window's now-playing texts: the label and its marquee, the tray tip, and the 150 ms
// timer that also decides the Enabled states of the commands that change the playing playlist.

#include "shell/FrmMainWindow.h"

#include "app/ProgramValues.h"
#include "app/WindowRegistry.h"
#include "common/TagCache.h"
#include "common/TagLooks.h"
#include "common/controls/US_CustomPanel.h"
#include "common/modCodingPlatform.h"
#include "platform/MediaControl.h"
#include "runtime/TimerGate.h"
#include "runtime/Twips.h"
#include "shell/FrmOther.h"

#include <QAction>
#include <QLabel>
#include <QTimer>

namespace {

// The player's "no media open" state, which stops the texts like a stop does.
constexpr int Closed = 6;

bool playingOrPaused(const platform::MediaControl* player)
{
    const int state = player ? player->playState() : int(platform::MediaControl::Stopped);
    return state == platform::MediaControl::Playing || state == platform::MediaControl::Paused;
}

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
    // The label and the tray tip only change with the song and its tag; the marquee only moves a
    // label wider than its strip.
    timer1Gate_ = new rt::TimerGate(Timer1, this, [this] { return playingOrPaused(App_Player1); });
    songMoverGate_ = new rt::TimerGate(tmrSongMover, this, [this] {
        return US_CustomPanel2->width() <= lblCurrentlyPlaying->width();
    });
    // Our own changes of the modes and of the copied file show at once.
    for (const char* mode : {"mnuLockThisPlaylist", "mnuOpenTheSongQueueWindow"})
        connect(mnu(QString::fromLatin1(mode)).action(), &QAction::toggled, this, &FrmMainWindow::Timer1Tick);
    // Once the start-up has made the other windows whose items follow the modes.
    QTimer::singleShot(0, this, &FrmMainWindow::Timer1Tick);
    refreshTimers();
}

void FrmMainWindow::refreshTimers()
{
    for (rt::TimerGate* gate : {timer1Gate_, timer3Gate_, songMoverGate_}) {
        if (gate)
            gate->refresh();
    }
    if (songMoverGate_ && !songMoverGate_->running() && nowPlayingLeft_ != 0)
        tmrSongMoverTick();
}

bool FrmMainWindow::Get_Playing_Song_Tag()
{
    if (!App_Player1)
        return false;
    const QString file = App_Player1->fileName();
    if (file.isEmpty())
        return false;
    const tagcache::Tag* tag = tagcache::shared().kept(file);
    // The player's own look brings a new song's tag. Then a look every few ticks shows an outside
    // edit (it reads the tag again only after the file's size or time changed), and a tag dropped
    // since (our own edit) is looked for at once.
    if (file != tagFile_) {
        tagFile_ = file;
        tagTicks_ = 0;
    } else if (++tagTicks_ >= TagRecheckTicks || (!tag && playerLooked_ == file)) {
        tagcache::looks().ask(file);
        tagTicks_ = 0;
    }
    if (!tag)
        return false;
    lblSongTitle->setText(tag->title);
    lblBandName->setText(tag->artist);
    return true;
}

void FrmMainWindow::ShowTitleBarInfo()
{
    if (!App_Player1)
        return;
    const int state = App_Player1->playState();
    if (state == platform::MediaControl::Playing || state == platform::MediaControl::Paused) {
        const QString file = App_Player1->fileName();
        QString song;
        if (isMpegFile(file) && Get_Playing_Song_Tag()) {
            song = lblBandName->text() + QStringLiteral(" - ") + lblSongTitle->text();
        } else {
            // Until its tag is known, a song shows as one without a tag would.
            song = modCodingPlatform::Get_File_Name(file);
        }
        setNowPlaying(lblCurrentlyPlaying, song);
        refreshTimers();
        const QString end = state == platform::MediaControl::Playing ? QStringLiteral(" - Tonequill (Playing)")
                                                                     : QStringLiteral(" - Tonequill (Paused)");
        ChangeSystemTrayTooltip(QString::number(CurrentSongIndex) + QStringLiteral(". ") + song + end);
        return;
    }
    setNowPlaying(lblCurrentlyPlaying, QStringLiteral("Not Playing"));
    refreshTimers();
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
