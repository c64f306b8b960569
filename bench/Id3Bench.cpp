// Reading the ID3v1 tags of 10,000 songs, against the bare file access it cannot avoid:
// open, seek to the last 128 bytes, read them. The ratio counter is clsMP3Info's time over
// that baseline, both measured in the same iteration.

#include "common/clsMP3Info.h"
#include "support/Fixtures.h"

#include <QStringList>
#include <QTemporaryDir>
#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int SongCount = 10'000;

const bench::TaggedSongs& songs()
{
    static const bench::TaggedSongs folder(SongCount);
    return folder;
}

void BM_Id3ReadTenThousandTags(benchmark::State& state)
{
    const bench::TaggedSongs& folder = songs();
    double readerSeconds = 0;
    double baselineSeconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (const QString& path : folder.paths) {
            clsMP3Info info;
            info.setFilename(path);
            QString genre = info.Genre();
            benchmark::DoNotOptimize(genre);
        }
        const double reader = bench::secondsSince(start);

        const double baseline = bench::readLastBlocks(folder.nativePaths);

        state.SetIterationTime(reader);
        readerSeconds += reader;
        baselineSeconds += baseline;
    }
    state.counters["baseline_ms"] = benchmark::Counter(baselineSeconds * 1000, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = baselineSeconds > 0 ? readerSeconds / baselineSeconds : 0;
    state.SetItemsProcessed(state.iterations() * SongCount);
}

BENCHMARK(BM_Id3ReadTenThousandTags)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
