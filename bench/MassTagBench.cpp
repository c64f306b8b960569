// Mass tag writing over 10,000 songs, against the bare file access it cannot avoid: open, read
// the last 128 bytes, write the record back over them, close. The ratio counter is the writing
// pass's time over that baseline, both measured in the same iteration.

#include "common/clsMP3Info.h"
#include "playlists/DisplayLine.h"
#include "support/Fixtures.h"
#include "tags/MassTagWriting.h"
#include "tags/TagEditing.h"

#include "BenchSupport.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int SongCount = 10'000;

const bench::TaggedSongs& songs()
{
    static const bench::TaggedSongs folder(SongCount);
    return folder;
}

// Reading each file's last 128 bytes and writing 125 of them back.
double rewriteLastBlocks(const QList<QByteArray>& nativePaths)
{
    const auto start = std::chrono::steady_clock::now();
    char block[128];
    for (const QByteArray& path : nativePaths) {
        const int fd = ::open(path.constData(), O_RDWR | O_CLOEXEC);
        if (fd < 0)
            continue;
        if (::lseek(fd, -128, SEEK_END) >= 0 && ::read(fd, block, sizeof block) == sizeof block
            && ::lseek(fd, -125, SEEK_END) >= 0)
            benchmark::DoNotOptimize(::write(fd, block + 3, 125));
        ::close(fd);
    }
    return bench::secondsSince(start);
}

void BM_MassTagWritingTenThousandSongs(benchmark::State& state)
{
    const bench::TaggedSongs& folder = songs();
    tags::MassTagValues values;
    values.artist = QStringLiteral("Mass Artist");
    values.year = QStringLiteral("2024");
    double writingSeconds = 0;
    double baselineSeconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // The pass of Start Editing over each listed song.
        for (const QString& path : folder.paths) {
            if (tags::Song_In_Use(path) || !playlists::hasMpegExtension(path))
                continue;
            benchmark::DoNotOptimize(tags::Write_Mass_Tag(path, values));
        }
        const double writing = bench::secondsSince(start);

        const double baseline = rewriteLastBlocks(folder.nativePaths);

        state.SetIterationTime(writing);
        writingSeconds += writing;
        baselineSeconds += baseline;
    }
    state.counters["baseline_ms"] = benchmark::Counter(baselineSeconds * 1000, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = baselineSeconds > 0 ? writingSeconds / baselineSeconds : 0;
    state.SetItemsProcessed(state.iterations() * SongCount);
}

BENCHMARK(BM_MassTagWritingTenThousandSongs)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
