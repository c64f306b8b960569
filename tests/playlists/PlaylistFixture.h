#pragma once
// The main window and the playlist window of a running program, with song files made on demand.

#include "app/ProgramValues.h"
#include "playlists/FrmPlaylist.h"
#include "runtime/ListBox.h"
#include "runtime/MessageText.h"
#include "shell/FrmMainWindow.h"
#include "support/Fixtures.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QStringList>
#include <memory>

namespace testing_support {

class PlaylistEnv : public TestEnv {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        QDir().mkpath(dataPath(QStringLiteral("Playlists")));
        main = std::make_unique<FrmMainWindow>();
        main->AllowBookmarkSelecting = true;
        playlist = std::make_unique<FrmPlaylist>();
    }

    void TearDown() override
    {
        app::program().IsExiting = true;  // lets the playlist window close
        playlist.reset();
        main.reset();
        TestEnv::TearDown();
    }

    // A song with an ID3v1 tag (no tag when title and artist are both empty and album is too).
    QString song(const QString& name, const QString& title, const QString& artist, const QString& album = {},
                 const QString& year = {})
    {
        const QString path = tempPath(QStringLiteral("songs/") + name);
        std::optional<Id3v1Fields> tag;
        if (!title.isEmpty() || !artist.isEmpty() || !album.isEmpty()) {
            Id3v1Fields fields;
            fields.title = title;
            fields.artist = artist;
            fields.album = album;
            fields.year = year;
            tag = fields;
        }
        writeMpegFrames(path, 1, tag);
        return path;
    }

    // Puts rows into both lists as they would stand after a rescan.
    void setRows(const QStringList& paths, const QStringList& names)
    {
        playlist->lstFilenames->setItems(paths);
        playlist->lstID3SongNames->setItems(names);
    }

    // Rows "/m/song0.mp3".. and "Artist i - Title i".
    void fakeRows(int count)
    {
        QStringList paths, names;
        for (int i = 0; i < count; ++i) {
            paths << QStringLiteral("/m/song%1.wav").arg(i);
            names << QStringLiteral("Artist %1 - Title %1").arg(i);
        }
        setRows(paths, names);
    }

    // The one message shown since the last call, as "title|text"; checks its icon.
    QString takeMessage()
    {
        auto& shown = dialogs().messages;
        if (shown.size() != 1)
            return QStringLiteral("%1 messages").arg(shown.size());
        EXPECT_EQ(shown.front().icon, platform::Icon::Exclamation);
        const QString result = shown.front().title + u'|' + shown.front().text;
        shown.clear();
        return result;
    }

    static QString message(const QString& title, const QString& problem, const QString& advice)
    {
        return title + u'|' + rt::messageText(problem, advice);
    }

    rt::ListBox& paths() { return *playlist->lstFilenames; }
    rt::ListBox& names() { return *playlist->lstID3SongNames; }
    rt::ListBox& bar() { return *playlist->lstPlaylists; }

    std::unique_ptr<FrmMainWindow> main;
    std::unique_ptr<FrmPlaylist> playlist;
};

}  // namespace testing_support
