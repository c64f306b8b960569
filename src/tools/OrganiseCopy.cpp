#include "tools/OrganiseCopy.h"

#include "common/WholeFile.h"
#include "common/modCodingPlatform.h"
#include "tags/SongFileRename.h"

#include <QFile>
#include <QTemporaryFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>

namespace organise {

namespace {

std::optional<struct stat> statOf(const QString& path)
{
    struct stat st {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return st;
}

// Whether anything lies at the path, a dangling link included.
bool taken(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

bool copyWhole(const QString& source, const QString& folder, const QString& destination)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const std::optional<struct stat> sourceStat = statOf(source);
    if (!sourceStat || !S_ISREG(sourceStat->st_mode))
        return false;
    QTemporaryFile out(folder + QStringLiteral("/.tonequill-copy-XXXXXX"));
    if (!out.open())
        return false;
    char buffer[1 << 16];
    for (;;) {
        const qint64 got = in.read(buffer, sizeof buffer);
        if (got < 0)
            return false;
        if (got == 0)
            break;
        if (out.write(buffer, got) != got)
            return false;
    }
    // The temporary file was made private; the copy is readable by whoever could read the song.
    // A file system without modes refuses, and its own rule stands.
    ::fchmod(out.handle(), sourceStat->st_mode & (S_IRWXU | S_IRWXG | S_IRWXO));
    if (!out.flush() || ::fsync(out.handle()) != 0 || out.size() != sourceStat->st_size)
        return false;
    // Whatever took the name meanwhile stays; the copy goes only to a free name.
    if (tags::Move_Without_Replacing(out.fileName(), destination) != tags::MoveResult::Moved)
        return false;
    out.setAutoRemove(false);  // it is the destination now
    wholefile::syncFolder(folder);
    return true;
}

}  // namespace

bool sameFile(const QString& a, const QString& b)
{
    const std::optional<struct stat> first = statOf(a);
    const std::optional<struct stat> second = statOf(b);
    return first && second && first->st_dev == second->st_dev && first->st_ino == second->st_ino;
}

CopyResult copySongs(const QStringList& sources, const QString& folder)
{
    CopyResult result;
    for (const QString& source : sources) {
        const QString name = modCodingPlatform::Get_File_Name(source);
        const QString destination = modCodingPlatform::Add_Backslash(folder) + name;
        // A name is taken by what already lay in the folder, the song itself included, and by
        // an earlier copy of this run: none of them is replaced.
        if (name.isEmpty() || taken(destination) || !copyWhole(source, folder, destination)) {
            ++result.notCopied;
            continue;
        }
        const std::optional<struct stat> placed = statOf(destination);
        if (!placed) {
            ++result.notCopied;
            continue;
        }
        result.copied.push_back({source, destination, name, static_cast<quint64>(placed->st_dev),
                                 static_cast<quint64>(placed->st_ino), static_cast<qint64>(placed->st_size)});
    }
    return result;
}

int deleteSources(const std::vector<CopiedSong>& copied, const std::function<bool(const QString&)>& inUse)
{
    int deleted = 0;
    for (const CopiedSong& song : copied) {
        const std::optional<struct stat> placed = statOf(song.destination);
        const std::optional<struct stat> source = statOf(song.source);
        if (!placed || !source || static_cast<quint64>(placed->st_dev) != song.device
            || static_cast<quint64>(placed->st_ino) != song.inode || placed->st_size != song.size
            || source->st_size != song.size || sameFile(song.source, song.destination))
            continue;
        if (inUse && inUse(song.source))
            continue;
        if (QFile::remove(song.source))
            ++deleted;
    }
    return deleted;
}

}  // namespace organise
