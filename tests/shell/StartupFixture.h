#pragma once
// A program started the way the executable starts it: the start-up runs over the service
// doubles, and ending the program only counts.

#include "app/ProgramValues.h"
#include "app/Services.h"
#include "app/WindowRegistry.h"
#include "common/ListFile.h"
#include "common/controls/US_wScrollbar.h"
#include "playlists/DefaultPlaylist.h"
#include "playlists/FrmPlaylist.h"
#include "runtime/ListBox.h"
#include "runtime/Menu.h"
#include "runtime/PictureButton.h"
#include "shell/FrmExit.h"
#include "shell/FrmMainWindow.h"
#include "shell/FrmOther.h"
#include "shell/FrmSettingsLoader.h"
#include "support/ExtraDoubles.h"
#include "support/FakeMediaControl.h"
#include "support/Fixtures.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QLabel>
#include <QTimer>
#include <memory>

namespace testing_support {

class StartupEnv : public TestEnv {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        FrmExit::setProgramEnd([this] { ++ends; });
    }

    void TearDown() override
    {
        rt::MenuSet::setPopupRunner({});
        FrmExit::setProgramEnd({});
        loader.reset();
        FrmSettingsLoader::Unload_Long_Lived_Windows();
        TestEnv::TearDown();
    }

    // Runs the start-up with these command-line arguments; false when the program ended.
    bool start(const QStringList& arguments = {})
    {
        loader = std::make_unique<FrmSettingsLoader>(arguments);
        return loader->Form_Load();
    }

    FrmMainWindow& main() { return *loader->mainWindow(); }
    FrmPlaylist& playlist() { return *loader->playlistWindow(); }
    FrmOther& other() { return *loader->otherWindow(); }
    rt::ListBox& paths() { return *playlist().lstFilenames; }
    rt::ListBox& names() { return *playlist().lstID3SongNames; }
    FakeMediaControl& player() { return *static_cast<FakeMediaControl*>(main().App_Player1); }

    bool checked(const char* item) { return main().mnu(QString::fromLatin1(item)).Checked(); }
    bool otherChecked(const char* item) { return other().mnu(QString::fromLatin1(item)).Checked(); }

    void set(const QString& section, const QString& key, const QString& value) { settings().set(section, key, value); }
    void set(const QString& key, const QString& value) { set(QStringLiteral("Settings"), key, value); }
    QString stored(const QString& section, const QString& key)
    {
        return settings().get(section, key, QStringLiteral("(none)"));
    }
    QString stored(const QString& key) { return stored(QStringLiteral("Settings"), key); }

    // The default playlist pair as the last session left it.
    void writeDefaultPair(const QStringList& songPaths, const QStringList& lines)
    {
        QDir().mkpath(dataPath(QStringLiteral("Playlists")));
        listfile::save(playlists::defaultPlaylistPath(), songPaths);
        listfile::save(playlists::defaultNamedPlaylistPath(), lines);
    }

    // n rows "/m/song<i>.wav" shown as "Artist <i> - Title <i>".
    void writeDefaultRows(int n)
    {
        QStringList songPaths, lines;
        for (int i = 0; i < n; ++i) {
            songPaths << QStringLiteral("/m/song%1.wav").arg(i);
            lines << QStringLiteral("Artist %1 - Title %1").arg(i);
        }
        writeDefaultPair(songPaths, lines);
    }

    // An MPEG song with a tag, made in the test's folder.
    QString song(const QString& name, const QString& title, const QString& artist)
    {
        const QString path = tempPath(QStringLiteral("songs/") + name);
        Id3v1Fields fields;
        fields.title = title;
        fields.artist = artist;
        writeMpegFrames(path, 1, fields);
        return path;
    }

    int ends = 0;
    std::unique_ptr<FrmSettingsLoader> loader;
};

}  // namespace testing_support
