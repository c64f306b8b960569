/*
 * Wraps the platform file dialogs and the playlist file reads and writes for the list windows.
 * Each function fills a FileDialogOptions with a title and a filter converted by toQtFilter, and
 * the song and open-playlist dialogs also get the folder stored under DefaultDialogPath. It then
 * calls the app's dialog service. Playlist files go through listfile, and any failure reaches the
 * user through listops::showRefusal with one fixed advice sentence. The stored folder is only read
 * here; rememberDialogFolder writes it when a caller passes it a chosen file.
 */
#include "common/ListFileDialogs.h"

#include "app/Services.h"
#include "app/SettingsKeys.h"
#include "common/ListFile.h"
#include "common/ListOperations.h"
#include "common/modCodingPlatform.h"
#include "playlists/modBookmarks.h"

#include <QFileInfo>

namespace listFileDialogs {

namespace {

const QString SavePlaylistTitle = QStringLiteral("Save The Playlist As...");
const QString& PlaylistErrorTitle = listops::texts::PlaylistError;
// The advice sentence of every refusal in this file; sayProblem puts it between the problem and
// the title.
const QString CheckTheName = QStringLiteral("Please check the playlist filename before continuing.");

void sayProblem(QWidget* parent, const QString& problem, const QString& title)
{
    listops::showRefusal({problem, CheckTheName, title}, parent);
}

QString dialogFolder()
{
    // An empty string when the key was never stored, which leaves the dialog's folder empty.
    return app::settings().get(keys::Settings, keys::DefaultDialogPath, QString());
}

}  // namespace

QString toQtFilter(const QString& filter)
{
    // For "MIDI Files (*.mid *.rmi *.midi)|*.mid;*.rmi;*.midi|" this gives the label, the pattern
    // part and a trailing empty part. The loop takes indexes 0 and 1 and then stops, because 2 + 1
    // is not below 3.
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    // Pairs of label and patterns; a trailing empty part (after the final "|") ends the list.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString label = parts[i].trimmed();
        // Empty pieces from ";;" or a trailing ";" are dropped, so they never become empty
        // patterns.
        QStringList patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts);
        for (QString& pattern : patterns) {
            pattern = pattern.trimmed();
            if (pattern == u"*.*")
                pattern = QStringLiteral("*");
        }
        const QString joined = patterns.join(u' ');
        // "All Files (*.*)" becomes "All Files", then gains " (*)" below, so the label shows the
        // converted patterns.
        if (label.endsWith(u')') && label.contains(u'('))
            label = label.left(label.lastIndexOf(u'(')).trimmed();
        filters << label + QStringLiteral(" (") + joined + u')';
    }
    // The playlist filter comes out as two entries joined by ";;", the second being "All Files
    // (*)".
    return filters.join(QStringLiteral(";;"));
}

QStringList chooseSongFiles(QWidget* parent, const QString& title, const QString& filter)
{
    platform::FileDialogOptions options;
    options.title = title;
    options.folder = dialogFolder();
    options.filter = toQtFilter(filter);
    options.multiSelect = true;
    return app::dialogs().openFiles(parent, options);
}

void rememberDialogFolder(const QString& chosenFile)
{
    app::settings().set(keys::Settings, keys::DefaultDialogPath, modCodingPlatform::Get_Folder_Path(chosenFile));
}

std::optional<QStringList> openPlaylistFile(QWidget* parent, const QString& title, bool useDialogFolder)
{
    platform::FileDialogOptions options;
    options.title = title;
    if (useDialogFolder)
        options.folder = dialogFolder();
    options.filter = toQtFilter(PlaylistFilter);
    // Only the first chosen path is used, even if the dialog returns several.
    const QStringList chosen = app::dialogs().openFiles(parent, options);
    if (chosen.isEmpty())
        return std::nullopt;
    const QString& path = chosen.first();
    QStringList entries;
    if (listfile::load(path, entries))
        return entries;
    // When the load fails, whether the path exists decides which of the two messages is shown.
    if (QFileInfo::exists(path))
        sayProblem(parent, QStringLiteral("The playlist that you are trying to open could not be read."),
                   PlaylistErrorTitle);
    else
        sayProblem(parent, QStringLiteral("The playlist that you are trying to open does not exist."),
                   PlaylistErrorTitle);
    return std::nullopt;
}

bool writePlaylistFile(QWidget* parent, const QString& path, const QStringList& entries, const QString& errorTitle)
{
    if (listfile::save(path, entries))
        return true;
    sayProblem(parent, QStringLiteral("The playlist could not be saved to this file."), errorTitle);
    return false;
}

void savePlaylistAs(QWidget* parent, const QStringList& entries)
{
    platform::FileDialogOptions options;
    options.title = SavePlaylistTitle;
    options.filter = toQtFilter(PlaylistFilter);
    const QString path = app::dialogs().saveFile(parent, options);
    // An empty path means the dialog was cancelled; nothing is written or bookmarked.
    if (path.isEmpty())
        return;
    // The failure message was already shown by writePlaylistFile, so a failed write just stops
    // here without a bookmark.
    if (!writePlaylistFile(parent, path, entries, PlaylistErrorTitle))
        return;
    modBookmarks::Bookmark_Playlist(path);
}

}  // namespace listFileDialogs
