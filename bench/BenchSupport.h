#pragma once
// Shared pieces of the benchmarks: wall-clock seconds and the bare tag-block read baseline.

#include <QByteArray>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <functional>
#include <fcntl.h>
#include <unistd.h>
#include <QFile>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>

#include "support/Fixtures.h"

namespace bench {

// Process CPU seconds (every thread) spent on the work.
inline double cpuSecondsOf(const std::function<void()>& work)
{
    timespec start{}, end{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &start);
    work();
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &end);
    return double(end.tv_sec - start.tv_sec) + double(end.tv_nsec - start.tv_nsec) / 1e9;
}

inline double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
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
