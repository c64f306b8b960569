/*
 * Test fixture that builds the main window, the window joined to the playlist window, and the
 * playlist window over the base environment, and makes a Lists folder in its data path. The mood
 * window exists only after open() clicks the main menu entry and fetches it from the window
 * registry. The fixture holds that window through a QPointer, so tear-down can delete it whether
 * or not it has already gone. The song makers write two MPEG frames under the temp music folder,
 * with an optional ID3v1 tag.
 */
#pragma once
// The mood window with the main, pop-up menu and playlist windows around it, over a fresh data
// folder with its Lists folder, and makers of tagged songs.

#include "moods/FrmVibrasort.h"

#include "app/ProgramValues.h"
#include "app/WindowRegistry.h"
#include "common/ListFile.h"
#include "common/modCodingPlatform.h"
#include "moods/GenreSearchList.h"
#include "moods/MoodListFile.h"
#include "playlists/FrmPlaylist.h"
#include "runtime/ListBox.h"
#include "runtime/PictureButton.h"
#include "runtime/Twips.h"
#include "shell/FrmMainWindow.h"
#include "shell/FrmOther.h"
#include "support/FakeMediaControl.h"
#include "support/Fixtures.h"
#include "support/MediaFixtures.h"
#include "support/TestEnv.h"
#include "tags/Id3EditorSeam.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <memory>

namespace vibrasort_testing {

using testing_support::Id3v1Fields;

// ID3v1 genre numbers, written into the tag's genre field by tagged().
constexpr int PowerBallad = 117;
constexpr int Rock = 17;
constexpr int RockAndRoll = 78;
constexpr int Pop = 13;

class VibrasortFixture : public testing_support::TestEnv {
protected:
    void SetUp() override
    {
        // The base set-up runs before any window is made, and the playlist window is joined before
        // the mood window can exist.
        TestEnv::SetUp();
        main = std::make_unique<FrmMainWindow>();
        other = std::make_unique<FrmOther>();
        playlist = std::make_unique<FrmPlaylist>();
        other->connectPlaylistWindow(*playlist);
        QDir().mkpath(dataPath(QStringLiteral("Lists")));
    }
    void TearDown() override
    {
        // Clears any tag editor a test installed, so it does not reach the next test.
        id3_editor::setEditor({});
        // If the window has already closed, the QPointer is null and the delete does nothing.
        delete mood.data();
        app::program().IsExiting = true;  // lets the playlist window close
        // Windows go in the reverse of the order SetUp made them.
        playlist.reset();
        other.reset();
        main.reset();
        TestEnv::TearDown();
    }

    // Opens the window as the main window's toggle does.
    FrmVibrasort& open()
    {
        main->mnu(QStringLiteral("mnuOpenVibrasort")).click();
        // Fetched from the registry under its name after the click, because the click, not the
        // fixture, creates the window.
        mood = app::windows().get<FrmVibrasort>(QStringLiteral("FrmVibrasort"));
        EXPECT_NE(mood, nullptr);
        return *mood;
    }

    QString song(const QString& name, std::optional<Id3v1Fields> tag)
    {
        // Passing nullopt for the tag writes the frames with no tag. The path is returned even if
        // writing failed, and the EXPECT then fails the test.
        const QString path = tempPath(QStringLiteral("music/") + name);
        EXPECT_TRUE(testing_support::writeMpegFrames(path, 2, tag));
        return path;
    }
    QString tagged(const QString& name, const QString& artist, const QString& title, int genre)
    {
        Id3v1Fields tag;
        tag.artist = artist;
        tag.title = title;
        tag.genre = genre;
        return song(name, tag);
    }

    // The file list as a command that loads it leaves it.
    void fileList(const QStringList& paths)
    {
        // List4 is emptied before ScanPlaylist runs over the paths set in List2.
        mood->List2->setItems(paths);
        mood->List4->Clear();
        mood->ScanPlaylist();
    }
    void chooseGenre(const QString& genre)
    {
        // A negative row means the genre is not listed; ASSERT then ends this helper and prints
        // the genre.
        const int row = modCodingPlatform::Find_List_Item(*mood->lstSelectGenre, genre);
        ASSERT_GE(row, 0) << genre.toStdString();
        mood->lstSelectGenre->setListIndex(row);
    }
    QStringList lines(const QString& path)
    {
        QStringList entries;
        // The result of load is not checked, so an unreadable file gives whatever load leaves in
        // the empty list.
        listfile::load(path, entries);
        return entries;
    }
    static app::MoodWindowState& state() { return FrmVibrasort::state(); }
    // Empty when no message was shown; otherwise the text of the last one.
    QString lastMessage() const { return dialogs().messages.empty() ? QString() : dialogs().messages.back().text; }
    QString lastTitle() const { return dialogs().messages.empty() ? QString() : dialogs().messages.back().title; }

    std::unique_ptr<FrmMainWindow> main;
    std::unique_ptr<FrmOther> other;
    std::unique_ptr<FrmPlaylist> playlist;
    QPointer<FrmVibrasort> mood;
};

}  // namespace vibrasort_testing
