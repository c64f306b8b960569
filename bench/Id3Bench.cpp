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

struct SongFolder {
    QTemporaryDir dir;
    QStringList paths;
    QList<QByteArray> nativePaths;

    SongFolder()
    {
        for (int i = 0; i < SongCount; ++i) {
            const QString path = dir.path() + QStringLiteral("/Artist %1 - %2 - Song.mp3").arg(i / 100).arg(i % 100);
            testing_support::Id3v1Fields tag;
            tag.title = QStringLiteral("Song %1").arg(i);
            tag.artist = QStringLiteral("Artist %1").arg(i / 100);
            tag.album = QStringLiteral("Album");
            tag.year = QStringLiteral("2001");
            tag.genre = i % 148;
            testing_support::writeMpegFrames(path, 4, tag);
            paths.append(path);
            nativePaths.append(QFile::encodeName(path));
        }
    }
};

const SongFolder& songs()
{
    static const SongFolder folder;
    return folder;
}

void BM_Id3ReadTenThousandTags(benchmark::State& state)
{
    const SongFolder& folder = songs();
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
