// The playing playlist at 100,000 songs:
// - the rescan, against the least it must do: open each song, read its last 128 bytes (ratio);
// - loading the default playlist pair into the playlist window, against reading and splitting
//   the two files alone (ratio);
// - the memory one entry takes in the two song lists (bytes_per_entry);
// - Open Playlist of a 100,000-entry file into the shown playlist window, against reading the
//   file and each song's last 128 bytes alone (ratio);
// - the bulk editing commands, against the rescan they end with (ratio);
// - the mood window's genre search over the same songs, against reading each song's last 128
//   bytes alone, in CPU time (cpu_ratio: the search spreads over worker threads) and in wall
//   time on one core, with the longest time the event loop went without running meanwhile
//   (longest_stall_ms).

#include "app/Services.h"
#include "app/WindowRegistry.h"
#include "common/ListFile.h"
#include "common/modCodingPlatform.h"
#include "moods/FrmVibrasort.h"
#include "playlists/DefaultPlaylist.h"
#include "playlists/FrmPlaylist.h"
#include "runtime/ListBox.h"
#include "shell/FrmMainWindow.h"
#include "support/Fixtures.h"

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <QHash>
#include <QTemporaryDir>
#include "BenchServices.h"
#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <fcntl.h>
#include <malloc.h>
#include <memory>
#include <unistd.h>

namespace {

using bench::BenchDialogs;
using bench::BenchPaths;
using bench::BenchSettings;

constexpr int Songs = 100'000;

// The program's two playlist windows over a temporary data folder, and 100,000 tagged songs.
struct Program {
    QTemporaryDir dir;
    QStringList songs;
    QList<QByteArray> nativeSongs;
    std::unique_ptr<FrmMainWindow> main;
    std::unique_ptr<FrmPlaylist> playlist;
    BenchDialogs* dialogs = nullptr;

    Program()
    {
        app::Services services;
        auto benchDialogs = std::make_unique<BenchDialogs>();
        dialogs = benchDialogs.get();
        services.dialogs = std::move(benchDialogs);
        services.paths = std::make_unique<bench::BenchPaths>(dir.path());
        services.settings = std::make_unique<bench::BenchSettings>();
        app::installServices(std::move(services));
        QDir().mkpath(app::paths().dataFolder() + QStringLiteral("/Playlists"));
        // No edge snapping: it plays no part in these figures.
        app::settings().set(QStringLiteral("Settings"), QStringLiteral("AllowDockingWithMainWindows"),
                            QStringLiteral("0"));

        songs.reserve(Songs);
        for (int i = 0; i < Songs; ++i) {
            const QString path = dir.path()
                + QStringLiteral("/songs/Artist %1/Album %2/%3 - Song Title %4.mp3").arg(i / 1000).arg(i / 100 % 10)
                      .arg(i % 100, 2, 10, QChar(u'0'))
                      .arg(i);
            testing_support::Id3v1Fields tag;
            tag.title = QStringLiteral("Song Title %1").arg(i);
            tag.artist = QStringLiteral("Artist %1").arg(i / 1000);
            tag.album = QStringLiteral("Album %1").arg(i / 100 % 10);
            tag.year = QStringLiteral("1999");
            tag.genre = i % 148;
            testing_support::writeMpegFrames(path, 1, tag);
            songs.append(path);
            nativeSongs.append(QFile::encodeName(path));
        }
        main = std::make_unique<FrmMainWindow>();
        playlist = std::make_unique<FrmPlaylist>();
    }
};

Program& program()
{
    static Program p;
    return p;
}

void BM_ScanPlaylistHundredThousandSongs(benchmark::State& state)
{
    Program& p = program();
    p.playlist->lstFilenames->setItems(p.songs);
    p.main->CurrentSongIndex = Songs / 2;
    double scanSeconds = 0;
    double baselineSeconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        p.main->ScanPlaylist();
        p.playlist->lstID3SongNames->TopIndex();  // the view's layout of the new rows
        const double scan = bench::secondsSince(start);

        const double baseline = bench::readLastBlocks(p.nativeSongs);

        state.SetIterationTime(scan);
        scanSeconds += scan;
        baselineSeconds += baseline;
    }
    if (p.playlist->lstID3SongNames->ListCount() != Songs
        || p.playlist->lstID3SongNames->ListIndex() != Songs / 2)
        state.SkipWithError("the rescan did not rebuild the list");
    state.counters["baseline_ms"] = benchmark::Counter(baselineSeconds * 1000, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = baselineSeconds > 0 ? scanSeconds / baselineSeconds : 0;
    state.SetItemsProcessed(state.iterations() * Songs);
}

BENCHMARK(BM_ScanPlaylistHundredThousandSongs)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LoadDefaultPlaylistPair(benchmark::State& state)
{
    Program& p = program();
    // The pair as the last exit saved it.
    p.playlist->lstFilenames->setItems(p.songs);
    p.main->ScanPlaylist();
    p.main->Save_Default_Playlist();
    const QString pathsFile = playlists::defaultPlaylistPath();
    const QString namesFile = playlists::defaultNamedPlaylistPath();

    double loadSeconds = 0;
    double baselineSeconds = 0;
    for (auto _ : state) {
        p.playlist->lstFilenames->Clear();
        p.playlist->lstID3SongNames->Clear();
        auto start = std::chrono::steady_clock::now();
        playlists::Load_Default_Playlist(*p.main, *p.playlist);
        p.playlist->lstFilenames->TopIndex();
        p.playlist->lstID3SongNames->TopIndex();
        const double load = bench::secondsSince(start);

        start = std::chrono::steady_clock::now();
        QStringList paths, names;
        listfile::load(pathsFile, paths);
        listfile::load(namesFile, names);
        const double baseline = bench::secondsSince(start);
        benchmark::DoNotOptimize(paths);
        benchmark::DoNotOptimize(names);

        state.SetIterationTime(load);
        loadSeconds += load;
        baselineSeconds += baseline;
    }
    if (p.playlist->lstFilenames->ListCount() != Songs || p.playlist->lstID3SongNames->ListCount() != Songs)
        state.SkipWithError("the pair did not load whole");
    state.counters["baseline_ms"] = benchmark::Counter(baselineSeconds * 1000, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = baselineSeconds > 0 ? loadSeconds / baselineSeconds : 0;
    state.SetItemsProcessed(state.iterations() * Songs);
}

BENCHMARK(BM_LoadDefaultPlaylistPair)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Heap held by the two song lists (strings, rows and the views' layout) after the pair loaded.
void BM_MemoryPerPlaylistEntry(benchmark::State& state)
{
    Program& p = program();
    p.playlist->lstFilenames->setItems(p.songs);
    p.main->ScanPlaylist();
    p.main->Save_Default_Playlist();
    double bytesPerEntry = 0;
    for (auto _ : state) {
        p.playlist->lstFilenames->Clear();
        p.playlist->lstID3SongNames->Clear();
        p.playlist->lstFilenames->TopIndex();
        p.playlist->lstID3SongNames->TopIndex();
        malloc_trim(0);
        const size_t before = mallinfo2().uordblks;
        playlists::Load_Default_Playlist(*p.main, *p.playlist);
        p.playlist->lstFilenames->TopIndex();
        p.playlist->lstID3SongNames->TopIndex();
        const size_t after = mallinfo2().uordblks;
        bytesPerEntry = double(after - before) / Songs;
    }
    state.counters["bytes_per_entry"] = bytesPerEntry;
    // The text the strings hold, for comparison: average characters of a path and a display text.
    double pathChars = 0, nameChars = 0;
    for (const QString& path : p.playlist->lstFilenames->items())
        pathChars += path.size();
    for (const QString& name : p.playlist->lstID3SongNames->items())
        nameChars += name.size();
    state.counters["path_chars"] = pathChars / Songs;
    state.counters["name_chars"] = nameChars / Songs;
}

BENCHMARK(BM_MemoryPerPlaylistEntry)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_OpenPlaylistIntoShownWindow(benchmark::State& state)
{
    Program& p = program();
    const QString file = p.dir.path() + QStringLiteral("/big.plf");
    listfile::save(file, p.songs);
    p.dialogs->openAnswer = file;
    p.playlist->show();
    p.main->CurrentSongIndex = Songs / 2;

    double openSeconds = 0;
    double baselineSeconds = 0;
    for (auto _ : state) {
        p.playlist->lstFilenames->setItems({QStringLiteral("/m/old.mp3")});
        p.playlist->lstID3SongNames->setItems({QStringLiteral("old")});
        auto start = std::chrono::steady_clock::now();
        p.main->mnu(QStringLiteral("mnuOpenPlaylist")).click();
        p.playlist->lstID3SongNames->TopIndex();  // the shown list's layout of the new rows
        const double open = bench::secondsSince(start);

        start = std::chrono::steady_clock::now();
        QStringList entries;
        listfile::load(file, entries);
        benchmark::DoNotOptimize(entries);
        const double baseline = bench::secondsSince(start) + bench::readLastBlocks(p.nativeSongs);

        state.SetIterationTime(open);
        openSeconds += open;
        baselineSeconds += baseline;
    }
    p.playlist->hide();
    if (p.playlist->lstFilenames->ListCount() != Songs || p.playlist->lstID3SongNames->ListCount() != Songs
        || p.playlist->lstID3SongNames->ListIndex() != Songs / 2 || p.dialogs->messages != 0)
        state.SkipWithError("the playlist did not open whole");
    state.counters["baseline_ms"] = benchmark::Counter(baselineSeconds * 1000, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = baselineSeconds > 0 ? openSeconds / baselineSeconds : 0;
    state.SetItemsProcessed(state.iterations() * Songs);
}

BENCHMARK(BM_OpenPlaylistIntoShownWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

namespace {

// The main window's bulk editing commands on 100,000 entries: the list change and the rescan
// each ends with, against that rescan alone (ratio), so the share of the change shows.
// Duplicates: 90,000 songs and 10,000 repeats; dead: 90,000 songs and 10,000 missing files.
void playlistCommand(benchmark::State& state, const char* item, int expectedRows)
{
    Program& p = program();
    QStringList rows = p.songs.mid(0, Songs - Songs / 10);
    const QString name = QString::fromLatin1(item);
    if (name == QStringLiteral("mnuRemoveAllDuplicateFilenames"))
        rows += p.songs.mid(0, Songs / 10);
    else if (name == QStringLiteral("mnuRemoveAllDeadFilenames"))
        for (int i = 0; i < Songs / 10; ++i)
            rows << p.dir.path() + QStringLiteral("/gone/%1.mp3").arg(i);
    else
        rows = p.songs;
    double commandSeconds = 0, rescanSeconds = 0;
    for (auto _ : state) {
        p.playlist->lstFilenames->setItems(rows);
        p.playlist->lstID3SongNames->setItems(rows);
        p.main->CurrentSongIndex = Songs / 2;
        auto start = std::chrono::steady_clock::now();
        p.main->mnu(name).click();
        p.playlist->lstID3SongNames->TopIndex();
        const double command = bench::secondsSince(start);

        start = std::chrono::steady_clock::now();
        p.main->ScanPlaylist();
        p.playlist->lstID3SongNames->TopIndex();
        rescanSeconds += bench::secondsSince(start);

        state.SetIterationTime(command);
        commandSeconds += command;
    }
    if (p.playlist->lstFilenames->ListCount() != expectedRows || p.playlist->lstID3SongNames->ListCount() != expectedRows)
        state.SkipWithError("wrong rows left");
    state.counters["rescan_ms"] = benchmark::Counter(rescanSeconds * 1000, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = rescanSeconds > 0 ? commandSeconds / rescanSeconds : 0;
}

BENCHMARK_CAPTURE(playlistCommand, RemoveAllDuplicateFilenames, "mnuRemoveAllDuplicateFilenames", Songs - Songs / 10)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(playlistCommand, RemoveAllDeadFilenames, "mnuRemoveAllDeadFilenames", Songs - Songs / 10)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(playlistCommand, ShuffleThePlaylist, "mnyShuffleThePlaylist", Songs)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MoodWindowGenreSearch(benchmark::State& state)
{
    Program& p = program();
    QDir().mkpath(app::paths().dataFolder() + QStringLiteral("/Lists"));
    auto* window = new FrmVibrasort();
    window->show();
    window->List2->setItems(p.songs);
    const int rock = modCodingPlatform::Find_List_Item(*window->lstSelectGenre, QStringLiteral("Rock"));

    // A timer that should run every 5 ms: the longest gap between its runs is the longest time
    // the window could not paint.
    using Clock = std::chrono::steady_clock;
    Clock::time_point lastRun;
    double longestStall = 0;
    bool searching = false;
    QTimer heartbeat;
    heartbeat.setInterval(5);
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
        if (!searching)
            return;
        const Clock::time_point now = Clock::now();
        longestStall = std::max(longestStall, std::chrono::duration<double>(now - lastRun).count());
        lastRun = now;
    });
    heartbeat.start();

    bench::WalkAgainstReads walk;
    const auto chooseNoGenre = [&] {
        window->lstSelectGenre->setListIndex(0);
        QApplication::processEvents();
    };
    const auto chooseRock = [&] { window->lstSelectGenre->setListIndex(rock); };
    for (auto _ : state) {
        // The stalls are those of the search as run.
        const double search = walk.runAsRun(chooseNoGenre, [&] {
            lastRun = Clock::now();
            searching = true;
            chooseRock();
            searching = false;
            longestStall = std::max(longestStall, bench::secondsSince(lastRun));
        });
        walk.runOnOneCore(chooseNoGenre, chooseRock);
        walk.readBare(p.nativeSongs);
        state.SetIterationTime(search);
    }
    heartbeat.stop();
    // Genre 17 is every 148th song.
    if (window->List3->ListCount() != (Songs + 147 - 17) / 148)
        state.SkipWithError("the search did not find the Rock songs");
    walk.report(state);
    state.counters["longest_stall_ms"] = longestStall * 1000;
    state.SetItemsProcessed(state.iterations() * Songs);
    window->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

BENCHMARK(BM_MoodWindowGenreSearch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
