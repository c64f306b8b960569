#include "common/modOpenCMDFiles.h"

#include "app/ProgramValues.h"
#include "app/WindowRegistry.h"
#include "common/ListOperations.h"
#include "common/modCodingPlatform.h"
#include "playlists/FrmPlaylist.h"
#include "runtime/ListBox.h"
#include "shell/FrmMainWindow.h"

#include <QDir>

namespace modOpenCMDFiles {

namespace {

FrmMainWindow* mainWindow()
{
    return app::windows().get<FrmMainWindow>(QStringLiteral("FrmMainWindow"));
}

FrmPlaylist* playlistWindow()
{
    return app::windows().get<FrmPlaylist>(QStringLiteral("FrmPlaylist"));
}

void rescan()
{
    if (FrmMainWindow* main = mainWindow())
        main->ScanPlaylist();
}

QString fullPath(const QString& path)
{
    if (QDir::isAbsolutePath(path))
        return path;
    return QDir::cleanPath(QDir::current().absoluteFilePath(path));
}

}  // namespace

void Open_CMD_Files(const QStringList& arguments)
{
    if (arguments.isEmpty())
        return;
    const QStringList CmdLineArgs = arguments;
    app::ProgramValues& program = app::program();
    FrmPlaylist* playlist = playlistWindow();

    for (const QString& token : CmdLineArgs) {
        if (token.isEmpty())
            continue;
        const QString ext = modCodingPlatform::Get_File_Extension(token).toLower();
        if (ext == u"mp3" || ext == u"mp2" || ext == u"mp1") {
            // A song that cannot be added (its path, the current folder's included, holds a line
            // break or is too long) is passed over like any other file not taken.
            const QString path = fullPath(token);
            if (!listops::isAddableEntry(path))
                continue;
            if (playlist)
                playlist->lstFilenames->AddItem(path);
            program.PlaylistFileFromCommandLine = false;
            program.MusicFilesFromCommandLine = true;
        } else if (ext == u"plf") {
            // The playlist file's own rescan covers the whole playlist; a second one would read
            // every tag again.
            Open_CMD_Playlist(fullPath(token));
            return;
        }
    }
    rescan();
}

void Open_CMD_Playlist(const QString& path)
{
    FrmPlaylist* playlist = playlistWindow();
    if (playlist) {
        playlist->lstFilenames->Clear();
        playlist->lstID3SongNames->Clear();
    }
    app::program().PlaylistFileFromCommandLine = true;
    app::program().MusicFilesFromCommandLine = false;
    FrmMainWindow* main = mainWindow();
    if (playlist && modCodingPlatform::File_Exists(path)) {
        if (main)
            main->SetIndexForList = false;
        modCodingPlatform::Load_List_From_File(path, *playlist->lstFilenames);
        if (main)
            main->SetIndexForList = true;
    }
    rescan();
}

}  // namespace modOpenCMDFiles
