#pragma once
// List files: playlists, mood lists, quick songs, the genre list. One entry per line, written as
// UTF-8 with CR LF. On reading, LF, CR LF or a lone CR end a line; a line that is not valid UTF-8
// is taken as Windows-1252 (older files); leading blanks are skipped, a line wholly inside double
// quotes loses them, and empty lines are skipped. A comma is part of the entry. A byte-order mark
// at the start of any line is no text (lists joined end to end carry one inside). A line longer
// than any path is no entry: it is passed over without being decoded or held whole.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <climits>
#include <optional>

namespace listfile {

// The most bytes a line takes, as stored: the longest path the system takes (PATH_MAX counts
// the closing zero). Counted without the line end and a byte-order mark, but with leading blanks
// and quotes. An old Windows-1252 line whose UTF-8 would be longer is no entry either, so every
// entry read can be written back and read again.
constexpr qsizetype MaxEntryBytes = PATH_MAX - 1;
// Whether the entry, written as UTF-8, fits within MaxEntryBytes.
bool fitsInALine(QStringView entry);

// The entries held in the bytes of a list file, in file order.
QStringList parse(const QByteArray& bytes);
// The bytes of a list file holding every non-empty entry, in order.
QByteArray format(const QStringList& entries);

// No playlist comes near this size: a larger file is refused as unreadable.
constexpr qint64 MaxBytes = 256 * 1024 * 1024;

// The whole content of a regular file; nothing when it is missing, cannot be read, is larger
// than MaxBytes, or is a folder, fifo or device (which could block or never end).
std::optional<QByteArray> readFile(const QString& path);
// Appends the file's entries to `entries` (nothing is cleared), reading a piece at a time.
// False, with `entries` untouched, when the file cannot be read as readFile() says.
bool load(const QString& path, QStringList& entries);
// Replaces the file with the non-empty entries. The old file stays whole unless the new
// content was written completely; false when it could not be written.
bool save(const QString& path, const QStringList& entries);
// The same with the bytes format() made.
bool saveBytes(const QString& path, const QByteArray& bytes);

// Adds one entry at the end of the file, which is made when missing; the old entries stay as
// they are. False, with the old file whole, when it could not be written.
bool append(const QString& path, const QString& entry);

}  // namespace listfile
