#pragma once
// Where the secondary windows meet the main window's toggles and the start-up. Each window has
// one opener, listed by the window's name in WindowOpeners.cpp: a modeless window's opener makes
// the window, shows it and returns it; a dialog's shows it modally and returns when it closed.
// A window still to be built has no opener: opening it gives null (its toggle then leaves its check
// mark clear and its button closed) and showing it does nothing. When a window is built, its entry
// in the table names its opener. Its own close reports back with FrmMainWindow::Set_Tool_Window_Open.

#include <QString>
#include <functional>

class QWidget;

namespace window_openers {

// Modeless windows: "FrmMediaLibrary", "FrmVibrasort", "FrmMiniBrowser", "FrmMassID3TagEditor",
// "FrmVideoPlayer", "FrmCDPlayer". Null when the window cannot open.
QWidget* open(const QString& window);

// Dialogs: "FrmCrop", "FrmExtendedArtistInfo", "FrmTotalPlayTime".
// theWindowToCheck is handed to a dialog that has one (the form name of the opener).
void showDialog(const QString& window, const QString& theWindowToCheck = {});

// Stand-ins for tests; an empty function puts the listed opener back.
using Opener = std::function<QWidget*()>;
using Dialog = std::function<void(const QString& theWindowToCheck)>;
void setOpener(const QString& window, Opener opener);
void setDialog(const QString& window, Dialog dialog);

}  // namespace window_openers
