#include "common/TagWalk.h"

#include "common/Genres.h"
#include "common/Workers.h"
#include "common/clsMP3Info.h"

namespace tagwalk {

namespace {

// Below this many songs the walk is over before a frame would be missed.
constexpr qsizetype InlineWalk = 2000;
// Songs a worker takes at a time.
constexpr qsizetype WorkerTake = 64;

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
    workers::forEach(n, WorkerTake, [&](qsizetype i) { tags[size_t(i)] = readTag(paths[i]); },
                     workers::Caller::RunsEvents);
    return tags;
}

}  // namespace tagwalk
