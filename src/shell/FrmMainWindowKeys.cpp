// The main window's key commands, fed by one key preview for it and the playlist window; the
// Playback pop-ups; and the binding of the frame's own menu commands and tool buttons.

#include "shell/FrmMainWindow.h"

#include "app/WindowRegistry.h"
#include "common/controls/US_CustomPanel.h"
#include "runtime/Conversions.h"
#include "runtime/KeyPreview.h"
#include "runtime/PictureButton.h"
#include "shell/KeyCommands.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>

namespace {

const QString PlaylistWindowName = QStringLiteral("FrmPlaylist");

// A missing item counts as disabled, so its gate stays closed.
bool enabled(const rt::MenuItem* item)
{
    return item && item->Enabled();
}

// Looks the item up by object name on the pop-up menu form. Null when that form is not registered
// or has no such child.
rt::MenuItem* popUpFormItem(const char* name)
{
    QWidget* other = app::windows().window(QStringLiteral("FrmOther"));
    return other ? other->findChild<rt::MenuItem*>(QString::fromLatin1(name)) : nullptr;
}

}  // namespace

// Binds each named menu item's click to its member handler, then the window toggles, the panel's
// right-click, the label's events and the key preview, all on this window.
void FrmMainWindow::bindShellCommands()
{
    using Handler = void (FrmMainWindow::*)();
    const std::pair<const char*, Handler> commands[] = {
        {"mnuShowAdvancedList", &FrmMainWindow::mnuShowAdvancedListClick},
        {"mnuShowThePlaylistBar", &FrmMainWindow::mnuShowThePlaylistBarClick},
        {"mnuShowPlayListSearchBar", &FrmMainWindow::mnuShowPlayListSearchBarClick},
        {"mnuShowThePlaylistEditor", &FrmMainWindow::mnuShowThePlaylistEditorClick},
        {"mnuTimeElasped", &FrmMainWindow::mnuTimeElaspedClick},
        {"mnuTimeRemaining", &FrmMainWindow::mnuTimeRemainingClick},
        {"mnuUsePopUpMessages", &FrmMainWindow::mnuUsePopUpMessagesClick},
        {"mnuAlwaysOnTop", &FrmMainWindow::mnuAlwaysOnTopClick},
        {"mnuAutoPlayOnStartUp", &FrmMainWindow::mnuAutoPlayOnStartUpClick},
        {"mnuSHowExtendedArtsitInformation", &FrmMainWindow::mnuSHowExtendedArtsitInformationClick},
    };
    // The init-capture copies the member pointer into the lambda, because a structured binding
    // cannot be captured directly before C++20.
    for (const auto& [name, handler] : commands)
        mnu(QString::fromLatin1(name)).onClick([this, handler = handler] { (this->*handler)(); });
    bindWindowToggles();

    connect(this, &FrmMainWindow::panelRightClicked, this, [this] { PopUp_Playback_Menu(); });
    // The label's events go first to this window's eventFilter.
    lblCurrentlyPlaying->installEventFilter(this);

    // Every key meant for this window or the playlist window comes here first.
    new rt::KeyPreview(
        this,
        [this](const QWidget* window) {
            // Only keys for this window or the playlist window pass. The playlist window is looked
            // up on each key, so one made after this binding still matches.
            return window == this || window == app::windows().window(PlaylistWindowName);
        },
        [this](int& keyCode, int& shift) { Form_KeyDown(keyCode, shift); });
}

// Returns at once while shortcuts are off. Zeroing keyCode and shift through the references marks
// the key as taken for the caller.
void FrmMainWindow::Form_KeyDown(int& keyCode, int& shift)
{
    if (!AllowShortcuts)
        return;
    // The gates read the items' Enabled states now. So in song-queue or locked mode, where
    // Timer1Tick disables mnuJumpToSong and mnuRemoveSelected, their keys cannot run them.
    key_commands::Gates gates;
    gates.jumpToSong = enabled(menus().item(QStringLiteral("mnuJumpToSong")));
    gates.songQueueList = enabled(popUpFormItem("mnuSongQueueList"));
    gates.removeSelected = enabled(menus().item(QStringLiteral("mnuRemoveSelected")));
    const key_commands::KeyCommand command = key_commands::dispatch(keyCode, shift, AllowShortcuts, gates);
    if (command.takeKey) {
        keyCode = 0;
        shift = 0;
    }
    // A command may take the key without naming any item to run.
    if (!command.item)
        return;
    // The item is clicked rather than its handler called, so a key runs exactly what the menu
    // runs. A missing item does nothing.
    rt::MenuItem* item = command.onPopUpMenuForm ? popUpFormItem(command.item)
                                                 : menus().item(QString::fromLatin1(command.item));
    if (item)
        item->click();
    // Runs after the click, so focus comes back to the main window after any window the command
    // opened.
    if (command.focusMainWindow)
        Make_Window_Focus();
}

void FrmMainWindow::PopUp_Playback_Menu(const QPoint* globalPos)
{
    // Items kept out of this pop-up. Being static, the list is built only once.
    static const QStringList hidden = {
        QStringLiteral("mnuPlayDifferent"),         QStringLiteral("mnuLineBreak32098420984"),
        QStringLiteral("mnuLineBreak30948230984"),  QStringLiteral("mnuLineBreak093284092348dkaldj"),
        QStringLiteral("mnuMoods"),                 QStringLiteral("mnuJump"),
        QStringLiteral("mnuSound"),                 QStringLiteral("mnuBookmarks"),
        QStringLiteral("mnuFurtherOptions"),        QStringLiteral("mnuLineBreak20934802384"),
        QStringLiteral("mnuEditID3Information"),
    };
    menus().popup(QStringLiteral("mnuPlayBack"), QStringLiteral("mnuPlay"), hidden, globalPos);
}

void FrmMainWindow::lblCurrentlyPlayingMouseDown(int button)
{
    // Only the left button opens the menu.
    if (button != rt::ButtonLeft)
        return;
    // Under the now-playing panel, wherever the scrolling label stands inside it.
    const QPoint at = US_CustomPanel2->mapToGlobal(QPoint(0, US_CustomPanel2->height()));
    PopUp_Playback_Menu(&at);
}
