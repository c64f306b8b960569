#pragma once
// The playing playlist with the main window's player, for the playlist tools: dialogs run by a
// test's own function instead of a modal loop, and song files of known play times.

#include "playback/PlaybackFixture.h"

#include "common/modCodingPlatform.h"
#include "support/MediaFixtures.h"
#include "tools/PlaylistTools.h"

#include <QFile>
#include <functional>

namespace testing_support {

class ToolsEnv : public PlaybackEnv {
protected:
    void SetUp() override
    {
        PlaybackEnv::SetUp();
        modCodingPlatform::setModalRunner([this](QWidget& window) {
            ++shown;
            if (onShow)
                onShow(window);
        });
    }

    void TearDown() override
    {
        modCodingPlatform::setModalRunner({});
        tools::setDurationSource({});
        PlaybackEnv::TearDown();
    }

    // A tagged MPEG file of the given play time (a whole number of 24 ms frames).
    QString mp3(const QString& name, double seconds, const QString& artist, const QString& title,
                const QString& album = {}, const QString& year = {})
    {
        const QString path = tempPath(QStringLiteral("songs/") + name);
        Id3v1Fields tag;
        tag.artist = artist;
        tag.title = title;
        tag.album = album;
        tag.year = year;
        EXPECT_TRUE(writeMpegFile(path, seconds, tag));
        return path;
    }

    QString wav(const QString& name, double seconds)
    {
        const QString path = tempPath(QStringLiteral("songs/") + name);
        EXPECT_TRUE(writeWavFile(path, seconds));
        return path;
    }

    // The playing playlist as the program would hold it after a rescan.
    void load(const QStringList& songs)
    {
        paths().setItems(songs);
        main->ScanPlaylist();
    }

    // What a shown dialog does, with the dialog; counted in shown.
    std::function<void(QWidget&)> onShow;
    int shown = 0;
};

}  // namespace testing_support
