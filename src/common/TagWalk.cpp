#include "common/TagWalk.h"

#include "common/Genres.h"
#include "common/clsMP3Info.h"

#include <QEventLoop>

#include <algorithm>
#include <atomic>
#include <thread>

namespace tagwalk {

namespace {

// Below this many songs the walk is over before a frame would be missed.
constexpr qsizetype InlineWalk = 2000;
constexpr unsigned MostWorkers = 4;

}  // namespace

SongTag readTag(const QString& path)
{
    clsMP3Info info;
    info.setFilename(path);
    return {info.Title(), info.Artist(), info.Album(), info.Year(), info.Comment(), info.Genre()};
}

std::vector<SongTag> readTags(const QStringList& paths)
{
    const qsizetype n = paths.size();
    std::vector<SongTag> tags(static_cast<size_t>(n));
    if (n <= InlineWalk) {
        for (qsizetype i = 0; i < n; ++i)
            tags[size_t(i)] = readTag(paths[i]);
        return tags;
    }

    // The genre table is made once, here, before any worker asks for a name.
    (void)genres::genreName(0);
    const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, MostWorkers);
    QEventLoop loop;
    std::atomic<unsigned> running{workers};
    std::vector<std::thread> threads;
    threads.reserve(workers);
    for (unsigned w = 0; w < workers; ++w) {
        const qsizetype begin = n * w / workers;
        const qsizetype end = n * (w + 1) / workers;
        threads.emplace_back([&, begin, end] {
            for (qsizetype i = begin; i < end; ++i)
                tags[size_t(i)] = readTag(paths[i]);
            if (running.fetch_sub(1) == 1)
                QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        });
    }
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    for (std::thread& thread : threads)
        thread.join();
    return tags;
}

}  // namespace tagwalk
