// The media library at 100,000 tagged songs:
// - the first build of the three index lists, against opening each song and reading its last
//   128 bytes, in CPU time (cpu_ratio; goal at most 2) and in wall time on one core;
// - a rebuild with nothing changed: only the size and time checks (goal under 1 s);
// - choosing an artist, an artist search keystroke and a song search keystroke (goal under 50 ms
//   each), and choosing the whole library;
// - Remove All Duplicate Filenames and Remove All Dead Filenames at 10,000 and 100,000 rows
//   (per_row_us should stay level: no quadratic walk);
// - the memory one library song takes with its cached tag, index entry and song-list rows
//   (bytes_per_song; goal under 1 KB).

#include "app/Services.h"
#include "app/WindowRegistry.h"
#include "common/TagCache.h"
#include "library/FrmMediaLibrary.h"
#include "runtime/ListBox.h"
#include "shell/FrmMainWindow.h"
#include "support/Fixtures.h"

#include <QDateTime>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include "BenchServices.h"
#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <memory>

namespace {

constexpr int Songs = 100'000;

struct Library {
    QTemporaryDir dir;
    QStringList songs;
    QList<QByteArray> nativeSongs;
    std::unique_ptr<FrmMainWindow> main;
    FrmMediaLibrary* window = nullptr;

    Library()
    {
        app::Services services;
        services.dialogs = std::make_unique<bench::BenchDialogs>();
        services.paths = std::make_unique<bench::BenchPaths>(dir.path());
        services.settings = std::make_unique<bench::BenchSettings>();
        app::installServices(std::move(services));
        app::settings().set(QStringLiteral("Settings"), QStringLiteral("AllowDockingWithMainWindows"),
                            QStringLiteral("0"));
        // Untouched for a day, as a collection is: a kept tag is trusted on size and time.
        const qint64 dayAgo = QDateTime::currentSecsSinceEpoch() - 86'400;
        songs.reserve(Songs);
        for (int i = 0; i < Songs; ++i) {
            const QString path = dir.path()
                + QStringLiteral("/songs/Artist %1/Album %2/%3 - Song Title %4.mp3").arg(i / 100).arg(i / 10 % 10)
                      .arg(i % 100, 2, 10, QChar(u'0'))
                      .arg(i);
            testing_support::Id3v1Fields tag;
            tag.title = QStringLiteral("Song Title %1").arg(i);
            tag.artist = QStringLiteral("Artist %1").arg(i / 100);  // 1,000 artists of 100 songs
            tag.album = QStringLiteral("Album %1 of %2").arg(i / 10 % 10).arg(i / 100);
            tag.year = QString::number(1950 + i % 70);
            testing_support::writeMpegFrames(path, 1, tag);
            testing_support::setModifiedTime(path, dayAgo);
            songs.append(path);
            nativeSongs.append(QFile::encodeName(path));
        }
        main = std::make_unique<FrmMainWindow>();
        window = new FrmMediaLibrary();
    }

    void fill(const QStringList& paths)
    {
        window->lstMusicList->setItems(paths);
        window->SortMusic();
    }
};

Library& library()
{
    static Library l;
    return l;
}

void BM_LibraryFirstBuild(benchmark::State& state)
{
    Library& l = library();
    l.window->lstMusicList->setItems(l.songs);
    bench::WalkAgainstReads walk;
    for (auto _ : state) {
        state.SetIterationTime(walk.run([] { tagcache::shared().clear(); }, [&] { l.window->SortMusic(); }));
        walk.readBare(l.nativeSongs);
    }
    if (l.window->lstSelectArtist->ListCount() != 1 + Songs / 100)
        state.SkipWithError("the artist list is not whole");
    walk.report(state);
}
BENCHMARK(BM_LibraryFirstBuild)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LibraryRebuildUnchanged(benchmark::State& state)
{
    Library& l = library();
    l.fill(l.songs);
    const std::uint64_t readsBefore = tagcache::shared().reads();
    for (auto _ : state)
        l.window->SortMusic();
    state.counters["files_read"] = double(tagcache::shared().reads() - readsBefore);
}
BENCHMARK(BM_LibraryRebuildUnchanged)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LibraryChooseAndSearch(benchmark::State& state)
{
    Library& l = library();
    l.fill(l.songs);
    const int which = int(state.range(0));
    rt::ListBox& artists = *l.window->lstSelectArtist;
    for (auto _ : state) {
        switch (which) {
        case 0:  // an artist of 100 songs
            artists.setListIndex(-1);
            artists.setListIndex(500);
            break;
        case 1:  // one keystroke completing an artist's name in the artist search box
            l.window->txtSearchArtist->setText(QStringLiteral("Artist 77"));
            l.window->txtSearchArtist->setText(QStringLiteral("Artist 777"));
            break;
        case 2: {  // the whole library
            artists.setListIndex(-1);
            artists.setListIndex(0);
            break;
        }
        case 3:  // a song search keystroke over the whole library's title column
            state.PauseTiming();
            if (l.window->List3->ListCount() != Songs) {
                artists.setListIndex(-1);
                artists.setListIndex(0);
            }
            l.window->txtSongSearch->setText(QStringLiteral("Song Title 9999"));
            state.ResumeTiming();
            l.window->txtSongSearch->setText(QStringLiteral("Song Title 99999"));
            break;
        }
    }
    state.counters["songs_listed"] = double(l.window->List3->ListCount());
}
BENCHMARK(BM_LibraryChooseAndSearch)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LibraryCleaning(benchmark::State& state)
{
    Library& l = library();
    const int rows = int(state.range(0));
    const bool duplicates = state.range(1) == 1;
    QStringList paths = l.songs.mid(0, rows);
    // A tenth of the rows again, in other case for the duplicate removal.
    for (int i = 0; i < rows / 10; ++i)
        paths.append(duplicates ? paths[i].toUpper() : paths[i] + QStringLiteral(".gone.mp3"));
    for (auto _ : state) {
        state.PauseTiming();
        l.window->lstMusicList->setItems(paths);
        state.ResumeTiming();
        if (duplicates)
            l.window->mnuRemoveAllDuplicateFilenamesClick();
        else
            l.window->mnuRemoveAllDeadFilenamesClick();
    }
    if (l.window->lstMusicList->ListCount() != rows)
        state.SkipWithError("the cleaning left other rows");
    state.counters["per_row_us"] =
        benchmark::Counter(double(paths.size()) * double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                           benchmark::Counter::kIs1000);
}
BENCHMARK(BM_LibraryCleaning)
    ->ArgNames({"rows", "dups"})
    ->Args({10'000, 1})
    ->Args({100'000, 1})
    ->Args({10'000, 0})
    ->Args({100'000, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_LibraryMemoryPerSong(benchmark::State& state)
{
    Library& l = library();
    double bytesPerSong = 0;
    for (auto _ : state) {
        l.window->mnuClearTheMediaLibraryClick();
        tagcache::shared().clear();
        malloc_trim(0);
        const size_t before = mallinfo2().uordblks;
        // Paths of their own, as read from a playlist file, not shared with the fixture's list.
        QStringList own;
        own.reserve(l.songs.size());
        for (const QString& path : l.songs)
            own.append(QString(path.constData(), path.size()));
        l.fill(own);
        own.clear();
        l.window->lstSelectArtist->setListIndex(0);  // every song in the song list and its columns
        const size_t after = mallinfo2().uordblks;
        bytesPerSong = double(after - before) / Songs;
    }
    state.counters["bytes_per_song"] = bytesPerSong;
}
BENCHMARK(BM_LibraryMemoryPerSong)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
