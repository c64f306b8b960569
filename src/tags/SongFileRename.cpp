/*
 * Checks a proposed song file name against its folder and the file system's limits, and moves the
 * file without overwriting anything. Name_Taken turns the name into an anchored, case-insensitive
 * pattern and tests every entry of the folder. Move_Without_Replacing first tries renameat2 with
 * RENAME_NOREPLACE. When the file system lacks that flag, it falls back to a hard link followed by
 * removing the old name.
 */
#include "tags/SongFileRename.h"

#include "common/TagCache.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace tags {

bool Name_Taken(const QString& folder, const QString& name)
{
    if (name.isEmpty())
        return false;
    // Each character is escaped except * and ?. For example, "a*.mp3" becomes "a.*\.mp3", which
    // matches "ABC.MP3" but not "xa.mp3".
    QString pattern;
    for (const QChar c : name) {
        if (c == u'*')
            pattern += QStringLiteral(".*");
        else if (c == u'?')
            pattern += u'.';
        else
            pattern += QRegularExpression::escape(QString(c));
    }
    const QRegularExpression match(QRegularExpression::anchoredPattern(pattern),
                                   QRegularExpression::CaseInsensitiveOption);
    // An empty folder is read as the root folder.
    const QStringList entries = QDir(folder.isEmpty() ? QStringLiteral("/") : folder)
                                    .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (match.match(entry).hasMatch())
            return true;
    }
    return false;
}

bool Has_Unsupported_Character(const QString& name)
{
    static const QString unsupported = QStringLiteral("\\/:*?\"<>|");
    for (const QChar c : name) {
        if (unsupported.contains(c) || c.category() == QChar::Other_Control)
            return true;
    }
    return false;
}

bool Name_Too_Long(const QString& name)
{
    // Counts encoded bytes, not characters. With UTF-8 names, 128 two-byte characters give 256
    // bytes and fail.
    return QFile::encodeName(name).size() > 255;
}

MoveResult Move_Without_Replacing(const QString& oldPath, const QString& newPath)
{
    // The kept tag of the old name no longer belongs to any file there.
    tagcache::shared().forget(oldPath);
    const QByteArray from = QFile::encodeName(oldPath);
    const QByteArray to = QFile::encodeName(newPath);
    // The kernel checks and moves in one step and fails with EEXIST when the new path exists.
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return MoveResult::Moved;
    if (errno == EEXIST)
        return MoveResult::TargetExists;
    // Only EINVAL and ENOSYS, meaning the flag is unsupported, lead on to the link fallback.
    if (errno != EINVAL && errno != ENOSYS)
        return MoveResult::Failed;
    // A file system without the no-replace move: a new link cannot replace anything either.
    if (::link(from.constData(), to.constData()) != 0)
        return errno == EEXIST ? MoveResult::TargetExists : MoveResult::Failed;
    // When the old name cannot be removed, the new link is removed again, leaving the file under
    // its old name.
    if (::unlink(from.constData()) != 0) {
        ::unlink(to.constData());
        return MoveResult::Failed;
    }
    return MoveResult::Moved;
}

}  // namespace tags
