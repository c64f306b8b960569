// The main window's open/close switches of the secondary windows, their tool buttons, and the
// one-line openers of the crop dialog and of resetting the saved playlists.

#include "shell/FrmMainWindow.h"

#include "app/WindowRegistry.h"
#include "playlists/modBookmarks.h"
#include "runtime/Conversions.h"
#include "runtime/PictureButton.h"
#include "shell/WindowOpeners.h"

namespace {

// One member of the toggle family. The check mark of the item is the record that the window is
// open; the library and mood window are also on the pop-up menu form, and five have a button.
struct ToolWindow {
    const char* item;
    const char* window;
    bool onPopUpMenuForm;
    rt::PictureButton* FrmMainWindow::*button;
    bool gatedButton;  // the button acts only while the item is enabled
    bool markFirst;    // the mark is set before the window loads (the mass tag editor reads it)
};

const ToolWindow ToolWindows[] = {
    {"mnuOpenMediaLibrary", "FrmMediaLibrary", true, &FrmMainWindow::Image14, true, false},
    {"mnuOpenVibrasort", "FrmVibrasort", true, &FrmMainWindow::Image15, true, false},
    {"mnuOpenMiniBrowser", "FrmMiniBrowser", false, &FrmMainWindow::Image16, false, false},
    {"mnuOpenTheMassTagEditor", "FrmMassID3TagEditor", false, &FrmMainWindow::Image22, false, true},
    {"mnuPlayVideoFile", "FrmVideoPlayer", false, &FrmMainWindow::Image23, false, false},
    {"mnuPlayAudioCD", "FrmCDPlayer", false, nullptr, false, false},
};

const ToolWindow* toolWindow(const QString& item)
{
    for (const ToolWindow& row : ToolWindows) {
        if (item == QLatin1String(row.item))
            return &row;
    }
    return nullptr;
}

}  // namespace

void FrmMainWindow::bindWindowToggles()
{
    for (const ToolWindow& row : ToolWindows) {
        const QString item = QString::fromLatin1(row.item);
        mnu(item).onClick([this, item] { toggleWindow(item); });
        if (!row.button)
            continue;
        rt::PictureButton* button = this->*row.button;
        connect(button, &rt::PictureButton::MouseUp, this,
                [this, button](int mouseButton, int, double, double) { toolButtonMouseUp(*button, mouseButton); });
    }

    // "Add Playlist..." and "Play Quick-Song..." are bound with the saved-playlist manager and the
    // quick songs, which own those dialogs.
    mnu(QStringLiteral("mnuDeleteAllPlaylistBookmarks")).onClick([] { modBookmarks::Reset_All_Playlists(); });
    mnu(QStringLiteral("mnuAdvancedCrop")).onClick([] { window_openers::showDialog(QStringLiteral("FrmCrop")); });
}

void FrmMainWindow::toggleWindow(const QString& openerItem)
{
    const ToolWindow* row = toolWindow(openerItem);
    if (!row)
        return;
    if (mnu(openerItem).Checked()) {
        closeToolWindow(openerItem);
        return;
    }
    if (row->markFirst)
        Set_Tool_Window_Open(openerItem, true);
    const bool opened = window_openers::open(QString::fromLatin1(row->window)) != nullptr;
    Set_Tool_Window_Open(openerItem, opened);
}

void FrmMainWindow::closeToolWindow(const QString& openerItem)
{
    const ToolWindow* row = toolWindow(openerItem);
    if (!row)
        return;
    if (row->markFirst)
        Set_Tool_Window_Open(openerItem, false);
    // Its own close handler saves its settings; the window goes when that has run.
    if (QWidget* window = app::windows().window(QString::fromLatin1(row->window)))
        window->close();
    Set_Tool_Window_Open(openerItem, false);
}

void FrmMainWindow::Set_Tool_Window_Open(const QString& openerItem, bool open)
{
    const ToolWindow* row = toolWindow(openerItem);
    if (!row)
        return;
    mnu(openerItem).setChecked(open);
    if (row->onPopUpMenuForm) {
        if (QWidget* other = app::windows().window(QStringLiteral("FrmOther"))) {
            if (auto* item = other->findChild<rt::MenuItem*>(openerItem))
                item->setChecked(open);
        }
    }
    if (row->button)
        (this->*row->button)->setOpen(open);
}

void FrmMainWindow::toolButtonMouseUp(rt::PictureButton& button, int mouseButton)
{
    const ToolWindow* row = nullptr;
    for (const ToolWindow& candidate : ToolWindows) {
        if (candidate.button && this->*candidate.button == &button)
            row = &candidate;
    }
    if (!row)
        return;
    rt::MenuItem& item = mnu(QString::fromLatin1(row->item));
    button.setOpen(false);
    if (mouseButton == rt::ButtonLeft && (!row->gatedButton || item.Enabled())) {
        item.click();  // the toggle shows the new state
        return;
    }
    if (item.Checked())
        button.setOpen(true);
}
