/*
 * Reads, loads, saves and deletes the default playlist pair in the data folder's Playlists folder.
 * Saving formats both lists, writes a stamp holding each file's name and the fingerprint of its
 * bytes, and then writes the two files. Reading checks any stamp against fingerprints of the bytes
 * just read and rebuilds the display texts from the tags when they disagree or differ in count.
 * Loading adds both lists to the playlist window's list boxes with SetIndexForList off.
 */
#include "playlists/DefaultPlaylist.h"

#include "app/Services.h"
#include "common/ListFile.h"
#include "common/modCodingPlatform.h"
#include "playlists/DisplayLine.h"
#include "playlists/FrmPlaylist.h"
#include "runtime/ListBox.h"
#include "shell/FrmMainWindow.h"

#include <QtEndian>
#include <bit>
#include <optional>

namespace playlists {

namespace {

QString playlistsFolder()
{
    return app::paths().dataFolder() + QStringLiteral("/Playlists/");
}

// A 64-bit fingerprint of the bytes, eight at a time: a cryptographic hash of a 100,000-song
// pair costs tens of milliseconds at every start and exit, and only accidents need catching.
quint64 fingerprint(const QByteArray& bytes)
{
    constexpr quint64 Multiplier = 0x9E3779B97F4A7C15ull;
    // Seeding with the length tells apart inputs that the tail word alone would confuse: "ab" and
    // "ab" plus a zero byte build the same tail.
    quint64 hash = quint64(bytes.size()) * Multiplier;
    const char* data = bytes.constData();
    // whole is the size rounded down to a multiple of 8: of 21 bytes, 16 are read as two
    // little-endian words and 5 go to the tail.
    const qsizetype whole = bytes.size() / 8 * 8;
    const auto mix = [&](quint64 word) { hash = std::rotl(hash ^ word, 31) * Multiplier; };
    for (qsizetype i = 0; i < whole; i += 8)
        mix(qFromLittleEndian<quint64>(data + i));
    quint64 tail = 0;
    // The tail is built backwards, so the last byte lands highest and the result equals a
    // little-endian read of the zero-padded tail; empty input mixes a single zero tail.
    for (qsizetype i = bytes.size() - 1; i >= whole; --i)
        tail = (tail << 8) | quint8(data[i]);
    mix(tail);
    return hash ^ (hash >> 29);
}

// The stamp's lines: each file's name and the fingerprint of its bytes.
QStringList stampOf(const QByteArray& pathsBytes, const QByteArray& namesBytes)
{
    // Each line is a bare file name, a space and the fingerprint in hex, so the stamp still
    // matches if the data folder moves.
    const auto line = [](const QString& path, const QByteArray& bytes) {
        return modCodingPlatform::Get_File_Name(path) + u' ' + QString::number(fingerprint(bytes), 16);
    };
    return {line(defaultPlaylistPath(), pathsBytes), line(defaultNamedPlaylistPath(), namesBytes)};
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

QString defaultPlaylistStampPath()
{
    return playlistsFolder() + QStringLiteral("default_playlist_pair.stamp");
}

DefaultPair Read_Default_Pair()
{
    // A missing paths or names file reads as an empty list, and a missing stamp counts as a
    // matching one.
    const std::optional<QByteArray> pathsBytes = listfile::readFile(defaultPlaylistPath());
    const std::optional<QByteArray> namesBytes = listfile::readFile(defaultNamedPlaylistPath());
    const std::optional<QByteArray> stamp = listfile::readFile(defaultPlaylistStampPath());
    DefaultPair pair;
    if (pathsBytes)
        pair.paths = listfile::parse(*pathsBytes);
    if (namesBytes)
        pair.names = listfile::parse(*namesBytes);
    // The stamp is compared with the bytes just parsed, so a mismatch means the two files came
    // from different saves.
    const bool together =
        !stamp || listfile::parse(*stamp) == stampOf(pathsBytes.value_or(QByteArray()), namesBytes.value_or(QByteArray()));
    // With 3 paths and 2 names, the names are rebuilt from the tags of the 3 paths: the paths file
    // always wins.
    if (!together || pair.names.size() != pair.paths.size())
        pair.names = displayLinesOfFiles(pair.paths);
    return pair;
}

void Load_Default_Playlist(FrmMainWindow& main, FrmPlaylist& playlist)
{
    const DefaultPair pair = Read_Default_Pair();
    rt::ListBox& paths = *playlist.lstFilenames;
    rt::ListBox& names = *playlist.lstID3SongNames;
    // SetIndexForList is off only while rows are added; afterwards it is set to true whatever it
    // held before.
    main.SetIndexForList = false;
    if (!pair.paths.isEmpty())
        paths.addItems(pair.paths);
    if (!pair.names.isEmpty())
        names.addItems(pair.names);
    main.SetIndexForList = true;
    // Rows already there stay paired as well.
    if (names.ListCount() != paths.ListCount())
        names.setItems(displayLinesOfFiles(paths.items()));
}

void Save_Default_Pair(const QStringList& paths, const QStringList& names)
{
    const QByteArray pathsBytes = listfile::format(paths);
    const QByteArray namesBytes = listfile::format(names);
    // The fingerprints come from the same bytes that are written next, so a complete save reads
    // back as matching.
    listfile::save(defaultPlaylistStampPath(), stampOf(pathsBytes, namesBytes));
    listfile::saveBytes(defaultPlaylistPath(), pathsBytes);
    listfile::saveBytes(defaultNamedPlaylistPath(), namesBytes);
}

void Delete_Default_Pair()
{
    modCodingPlatform::Delete_File(defaultPlaylistPath());
    modCodingPlatform::Delete_File(defaultNamedPlaylistPath());
    modCodingPlatform::Delete_File(defaultPlaylistStampPath());
}

}  // namespace playlists
