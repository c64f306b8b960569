/*
 * Maps a window's name to the function that opens it, for modeless windows and for modal dialogs.
 * open and showDialog first look in a process-wide table filled by setOpener and setDialog, and
 * only fall back to the fixed name tables below when that table has no entry for the name. Passing
 * an empty function to a setter removes the entry, so the fixed row applies again. A name found in
 * neither place makes open return null and showDialog do nothing.
 */
#include "shell/WindowOpeners.h"

#include "library/FrmMediaLibrary.h"
#include "moods/FrmVibrasort.h"
#include "players/cd/FrmCDPlayer.h"
#include "players/video/FrmVideoPlayer.h"
#include "tags/FrmMassID3TagEditor.h"
#include "tools/FrmCrop.h"
#include "tools/FrmExtendedArtistInfo.h"
#include "tools/FrmMiniBrowser.h"
#include "tools/FrmTotalPlayTime.h"

#include <QHash>

namespace window_openers {

namespace {

QWidget* openVideoPlayer()
{
    auto* player = new FrmVideoPlayer;
    player->show();
    return player;
}

QWidget* openCdPlayer()
{
    auto* player = new FrmCDPlayer;
    player->show();
    return player;
}

// Null: the window is not built yet.
struct WindowRow {
    const char* window;
    QWidget* (*open)();
};

constexpr WindowRow Windows[] = {
    {"FrmMediaLibrary", &library::openWindow},
    {"FrmVibrasort", &FrmVibrasort::open},
    {"FrmMiniBrowser", &FrmMiniBrowser::open},
    {"FrmMassID3TagEditor", &tags::Open_Mass_Tag_Editor},
    {"FrmVideoPlayer", &openVideoPlayer},
    {"FrmCDPlayer", &openCdPlayer},
};

struct DialogRow {
    const char* window;
    void (*show)(const QString& theWindowToCheck);
};

constexpr DialogRow Dialogs[] = {
    {"FrmCrop", &FrmCrop::showModal},
    {"FrmExtendedArtistInfo", &FrmExtendedArtistInfo::showModal},
    {"FrmTotalPlayTime", &FrmTotalPlayTime::showModal},
};

// A function-local static, so the table is built on first use and is shared by open and setOpener
// for the life of the process.
QHash<QString, Opener>& standInOpeners()
{
    static QHash<QString, Opener> openers;
    return openers;
}

QHash<QString, Dialog>& standInDialogs()
{
    static QHash<QString, Dialog> dialogs;
    return dialogs;
}

}  // namespace

QWidget* open(const QString& window)
{
    // QHash::value gives an empty std::function for an unknown name, which tests false, so the
    // fixed table is searched next.
    if (const Opener opener = standInOpeners().value(window))
        return opener();
    // The first row whose name matches decides the result; a matching row with a null open returns
    // null at once.
    for (const WindowRow& row : Windows) {
        if (window == QLatin1String(row.window))
            return row.open ? row.open() : nullptr;
    }
    return nullptr;
}

void showDialog(const QString& window, const QString& theWindowToCheck)
{
    if (const Dialog dialog = standInDialogs().value(window)) {
        dialog(theWindowToCheck);
        return;
    }
    // Unlike open, this loop does not stop at a match: every row with the same name and a non-null
    // show is called.
    for (const DialogRow& row : Dialogs) {
        if (window == QLatin1String(row.window) && row.show)
            row.show(theWindowToCheck);
    }
}

void setOpener(const QString& window, Opener opener)
{
    // insert replaces an earlier entry for the same name.
    if (opener)
        standInOpeners().insert(window, std::move(opener));
    else
        standInOpeners().remove(window);
}

void setDialog(const QString& window, Dialog dialog)
{
    if (dialog)
        standInDialogs().insert(window, std::move(dialog));
    else
        standInDialogs().remove(window);
}

}  // namespace window_openers
