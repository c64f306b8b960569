/*
 * Checks how playlists::DisplayLine builds a playlist row's text from a path, a tag title and a
 * tag artist. A file whose last extension is not mp1, mp2 or mp3 (in any case) shows its file
 * name. An MPEG file shows "artist - title", with placeholders when one field is empty, or the
 * full path plus " - No ID3 Tag" when both are empty. displayLinesOfFiles reads each file's tag,
 * gives one line per input in order, and reads tags only for MPEG names.
 */
#include "playlists/DisplayLine.h"

#include "support/Fixtures.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

namespace {

// One table row: the path, the tag title, the tag artist, and the line expected from them.
struct Case {
    const char* path;
    const char* title;
    const char* artist;
    const char* expected;
};

TEST(DisplayLine, FirstMatchingRuleGivesTheText)
{
    const Case cases[] = {
        // Not MPEG by extension: the file name, whatever the tag says.
        {"/Music/song.wav", "", "", "song.wav"},
        {"/Music/song.wav", "Rain", "Kay", "song.wav"},
        {"/Music/noextension", "Rain", "Kay", "noextension"},
        {"/Music.mp3/track", "", "", "track"},
        {"/Music/song.mp3.bak", "Rain", "Kay", "song.mp3.bak"},
        // MPEG, the extension compared ignoring case.
        {"/Music/SONG.MP3", "Rain", "Kay", "Kay - Rain"},
        {"/Music/a.Mp2", "Rain", "Kay", "Kay - Rain"},
        {"/Music/a.mp1", "Rain", "Kay", "Kay - Rain"},
        {"/Music/gone.mp3", "", "", "/Music/gone.mp3 - No ID3 Tag"},
        {"/Music/a.mp3", "Rain", "", "(No Arist Name In Tag) - Rain - Tag Not Complete"},
        {"/Music/a.mp3", "", "Kay", "Kay - (No Title In Tag) - Tag Not Complete"},
        // Only the empty text is empty.
        {"/Music/a.mp3", " ", "Kay", "Kay -  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(playlists::DisplayLine(QString::fromUtf8(c.path), QString::fromUtf8(c.title),
                                         QString::fromUtf8(c.artist)),
                  QString::fromUtf8(c.expected));
    }
}

class DisplayLineOfFile : public testing_support::TestEnv {};

TEST_F(DisplayLineOfFile, ReadsTheTagOfMpegFilesOnly)
{
    testing_support::Id3v1Fields tag;
    tag.title = QStringLiteral("Rain");
    tag.artist = QStringLiteral("Kay");
    const QString tagged = tempPath(QStringLiteral("tagged.mp3"));
    // Both files get the same MPEG frame with an ID3v1 tag, so only the extension differs between
    // them.
    ASSERT_TRUE(testing_support::writeMpegFrames(tagged, 1, tag));
    // A wav file holding a tag block is still shown by its name.
    const QString wav = tempPath(QStringLiteral("tagged.wav"));
    ASSERT_TRUE(testing_support::writeMpegFrames(wav, 1, tag));
    // This file is never created, so it reads like a tag with both fields empty.
    const QString gone = tempPath(QStringLiteral("gone.mp3"));

    // The duplicate tagged file shows that repeated inputs each get their own line in place.
    EXPECT_EQ(playlists::displayLinesOfFiles({tagged, wav, gone, tagged}),
              (QStringList{"Kay - Rain", "tagged.wav", gone + " - No ID3 Tag", "Kay - Rain"}));
}

}  // namespace
