// The main window's key commands, fed by one key preview for it and the playlist window; the
// Playback pop-ups; and the binding of the frame's own menu commands and tool buttons.

#include "shell/FrmMainWindow.h"

#include "app/WindowRegistry.h"
#include "common/controls/US_CustomPanel.h"
#include "runtime/Conversions.h"
#include "runtime/PictureButton.h"
#include "shell/KeyCommands.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>

namespace {

const QString PlaylistWindowName = QStringLiteral("FrmPlaylist");

// Sees every key meant for the main or the playlist window before the focused control does. A
// key the control does not take goes on to its parents; only its first delivery counts, so a key
// runs its command once.
class KeyPreview : public QObject {
public:
    explicit KeyPreview(FrmMainWindow& main) : QObject(&main), main_(main) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        QWidget* window = widget->window();
        if (window != &main_ && window != app::windows().window(PlaylistWindowName))
            return false;
        QWidget* firstReceiver = window->focusWidget() ? window->focusWidget() : window;
        if (widget != firstReceiver)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        int code = rt::keyCode(*key);
        if (code == 0)
            return false;
        int shift = rt::shiftMask(key->modifiers());
        main_.Form_KeyDown(code, shift);
        return code == 0;  // the handler took the key
    }

private:
    FrmMainWindow& main_;
};

bool enabled(const rt::MenuItem* item)
{
    return item && item->Enabled();
}

rt::MenuItem* popUpFormItem(const char* name)
{
    QWidget* other = app::windows().window(QStringLiteral("FrmOther"));
    return other ? other->findChild<rt::MenuItem*>(QString::fromLatin1(name)) : nullptr;
}

}  // namespace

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
    for (const auto& [name, handler] : commands)
        mnu(QString::fromLatin1(name)).onClick([this, handler = handler] { (this->*handler)(); });
    bindWindowToggles();

    connect(this, &FrmMainWindow::panelRightClicked, this, [this] { PopUp_Playback_Menu(); });
    lblCurrentlyPlaying->installEventFilter(this);

    new KeyPreview(*this);
}

void FrmMainWindow::Form_KeyDown(int& keyCode, int& shift)
{
    if (!AllowShortcuts)
        return;
    key_commands::Gates gates;
    gates.jumpToSong = enabled(menus().item(QStringLiteral("mnuJumpToSong")));
    gates.songQueueList = enabled(popUpFormItem("mnuSongQueueList"));
    gates.removeSelected = enabled(menus().item(QStringLiteral("mnuRemoveSelected")));
    const key_commands::KeyCommand command = key_commands::dispatch(keyCode, shift, AllowShortcuts, gates);
    if (command.takeKey) {
        keyCode = 0;
        shift = 0;
    }
    if (!command.item)
        return;
    rt::MenuItem* item = command.onPopUpMenuForm ? popUpFormItem(command.item)
                                                 : menus().item(QString::fromLatin1(command.item));
    if (item)
        item->click();
    if (command.focusMainWindow)
        Make_Window_Focus();
}

void FrmMainWindow::PopUp_Playback_Menu(const QPoint* globalPos)
{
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
    if (button != rt::ButtonLeft)
        return;
    // Under the now-playing panel, wherever the scrolling label stands inside it.
    const QPoint at = US_CustomPanel2->mapToGlobal(QPoint(0, US_CustomPanel2->height()));
    PopUp_Playback_Menu(&at);
}
