#include "playlists/DefaultPlaylist.h"

#include "app/Services.h"
#include "common/modCodingPlatform.h"
#include "playlists/DisplayLine.h"
#include "playlists/FrmPlaylist.h"
#include "runtime/ListBox.h"
#include "shell/FrmMainWindow.h"

namespace playlists {

namespace {

QString playlistsFolder()
{
    return app::paths().dataFolder() + QStringLiteral("/Playlists/");
}

}  // namespace

QString defaultPlaylistPath()
{
    return playlistsFolder() + QStringLiteral("default_playlist.plf");
}

QString defaultNamedPlaylistPath()
{
    return playlistsFolder() + QStringLiteral("default_named_playlist.plf");
}

void Load_Default_Playlist(FrmMainWindow& main, FrmPlaylist& playlist)
{
    const std::pair<QString, rt::ListBox*> pair[] = {{defaultPlaylistPath(), playlist.lstFilenames},
                                                     {defaultNamedPlaylistPath(), playlist.lstID3SongNames}};
    for (const auto& [path, list] : pair) {
        if (!modCodingPlatform::File_Exists(path))
            continue;
        main.SetIndexForList = false;
        modCodingPlatform::Load_List_From_File(path, *list);
        main.SetIndexForList = true;
    }
    rt::ListBox& paths = *playlist.lstFilenames;
    rt::ListBox& names = *playlist.lstID3SongNames;
    if (names.ListCount() != paths.ListCount())
        names.setItems(displayLinesOfFiles(paths.items()));
}

}  // namespace playlists
