#pragma once
// Shared pieces of the benchmarks: wall-clock and CPU seconds, the bare tag-block read baseline
// and the comparison of a walk over songs with it.

#include <QByteArray>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <functional>
#include <fcntl.h>
#include <sched.h>
#include <string>
#include <unistd.h>
#include <QFile>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>

#include "support/Fixtures.h"

namespace bench {

inline double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Wall seconds and process CPU seconds (every thread) of some work.
struct Cost {
    double wall = 0;
    double cpu = 0;

    Cost& operator+=(const Cost& other)
    {
        wall += other.wall;
        cpu += other.cpu;
        return *this;
    }
};

inline double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

inline Cost costOf(const std::function<void()>& work)
{
    const double cpu = processCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    work();
    const double wall = secondsSince(start);
    return {wall, processCpuSeconds() - cpu};
}

inline double cpuSecondsOf(const std::function<void()>& work)
{
    return costOf(work).cpu;
}

// The work with the calling thread, and every thread it starts meanwhile, on one core: its wall
// time is then the same whatever the machine's core count.
inline Cost oneCoreCostOf(const std::function<void()>& work)
{
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return costOf(work);
    int first = 0;
    while (first < CPU_SETSIZE - 1 && !CPU_ISSET(first, &allowed))
        ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    sched_setaffinity(0, sizeof one, &one);
    const Cost cost = costOf(work);
    sched_setaffinity(0, sizeof allowed, &allowed);
    return cost;
}

// Seconds to open each file, seek to its last 128 bytes, read them and close it: the least any
// tag reader must do.
inline double readLastBlocks(const QList<QByteArray>& nativePaths)
{
    const auto start = std::chrono::steady_clock::now();
    char block[128];
    for (const QByteArray& path : nativePaths) {
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        if (::lseek(fd, -128, SEEK_END) >= 0)
            benchmark::DoNotOptimize(::read(fd, block, sizeof block));
        ::close(fd);
    }
    return secondsSince(start);
}

// A walk over songs (the tools' and the library's tag walks) against the least any tag reader
// does for the same songs (readLastBlocks), totalled over the iterations. The walk may spread
// over worker threads and the reads do not, so the two are compared in CPU time of the whole
// process and in wall time on one core: ratios that do not change with the core count.
struct WalkAgainstReads {
    Cost asRun;    // the walk as the program runs it, on every core it is given
    Cost oneCore;  // the same walk on one core
    Cost reads;    // the bare reads, on one core

    // The walk as run, after `prepare`; its wall seconds.
    double runAsRun(const std::function<void()>& prepare, const std::function<void()>& work)
    {
        prepare();
        const Cost cost = costOf(work);
        asRun += cost;
        return cost.wall;
    }

    void runOnOneCore(const std::function<void()>& prepare, const std::function<void()>& work)
    {
        prepare();
        oneCore += oneCoreCostOf(work);
    }

    // The walk as run and then on one core, each after `prepare` (which puts back what the walk
    // starts from); the wall seconds as run.
    double run(const std::function<void()>& prepare, const std::function<void()>& work)
    {
        const double wall = runAsRun(prepare, work);
        runOnOneCore(prepare, work);
        return wall;
    }

    void readBare(const QList<QByteArray>& nativePaths)
    {
        reads += oneCoreCostOf([&] { readLastBlocks(nativePaths); });
    }

    // Milliseconds per iteration and the ratios, each counter name followed by `suffix`.
    void report(benchmark::State& state, const std::string& suffix = {}) const
    {
        const auto perIteration = [](double seconds) {
            return benchmark::Counter(seconds * 1000, benchmark::Counter::kAvgIterations);
        };
        const auto ratio = [](double part, double whole) { return whole > 0 ? part / whole : 0; };
        state.counters["cpu_ms" + suffix] = perIteration(asRun.cpu);
        state.counters["one_core_ms" + suffix] = perIteration(oneCore.wall);
        state.counters["baseline_cpu_ms" + suffix] = perIteration(reads.cpu);
        state.counters["cpu_ratio" + suffix] = ratio(asRun.cpu, reads.cpu);
        state.counters["one_core_ratio" + suffix] = ratio(oneCore.wall, reads.wall);
    }
};

// Songs with complete ID3v1 tags in a temporary folder: four frames each, a hundred per artist,
// the genres in turn.
struct TaggedSongs {
    QTemporaryDir dir;
    QStringList paths;
    QList<QByteArray> nativePaths;

    explicit TaggedSongs(int count)
    {
        for (int i = 0; i < count; ++i) {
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

}  // namespace bench
