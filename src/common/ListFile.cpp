#include "common/ListFile.h"

#include "common/Cp1252.h"
#include "common/WholeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace listfile {

namespace {

// Calls onLine(line) for every line of text; LF, CR LF and a lone CR all end a line.
template <class View, class OnLine>
void forEachLine(View text, OnLine onLine)
{
    const qsizetype size = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const auto c = text[i];
        if (c != '\n' && c != '\r')
            continue;
        onLine(text.sliced(start, i - start));
        if (c == '\r' && i + 1 < size && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        onLine(text.sliced(start));
}

void addEntry(QStringView line, QStringList& entries)
{
    if (line.startsWith(QChar(0xFEFF)))
        line = line.sliced(1);
    qsizetype first = 0;
    while (first < line.size() && (line[first] == u' ' || line[first] == u'\t'))
        ++first;
    line = line.sliced(first);
    if (line.size() >= 2 && line.front() == u'"' && line.back() == u'"')
        line = line.sliced(1, line.size() - 2);
    // An old Windows-1252 line grows when written back as UTF-8: it must still read back.
    if (!line.isEmpty() && fitsInALine(line))
        entries.append(line.toString());
}

// Text is decoded a piece of whole lines at a time: the memory a list costs follows its
// entries, not its size in bytes, and one conversion per piece is much faster than one per line.
constexpr qsizetype PieceBytes = 1 << 20;

constexpr QByteArrayView Mark("\xEF\xBB\xBF");

// The bytes of a line (or of its start) that count against MaxEntryBytes.
qsizetype entryBytes(QByteArrayView line)
{
    return line.startsWith(Mark) ? line.size() - Mark.size() : line.size();
}

// Finds line ends in a text, in order; each byte is searched at most once for LF and once for
// CR, whatever mix of ends the text has.
class LineEnds {
public:
    explicit LineEnds(QByteArrayView text) : text_(text) {}

    // The first LF or CR at or after `from`, or the size of the text.
    qsizetype next(qsizetype from)
    {
        if (lf_ < from)
            lf_ = find('\n', from);
        if (cr_ < from)
            cr_ = find('\r', from);
        return std::min(lf_, cr_);
    }

private:
    qsizetype find(char c, qsizetype from) const
    {
        const auto* at = static_cast<const char*>(std::memchr(text_.data() + from, c, size_t(text_.size() - from)));
        return at ? at - text_.data() : text_.size();
    }

    QByteArrayView text_;
    qsizetype lf_ = -1;
    qsizetype cr_ = -1;
};

// Just past the last line end, or 0.
qsizetype pastLastLineEnd(QByteArrayView data)
{
    const auto* lf = static_cast<const char*>(::memrchr(data.data(), '\n', size_t(data.size())));
    const qsizetype afterLf = lf ? lf - data.data() + 1 : 0;
    const auto* cr = static_cast<const char*>(::memrchr(data.data() + afterLf, '\r', size_t(data.size() - afterLf)));
    return cr ? cr - data.data() + 1 : afterLf;
}

// The text of UTF-8 bytes. A byte-order mark at their start stays a character, so that
// addEntry() drops exactly one at the start of each line.
QString utf8Text(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

void addPiece(QByteArrayView piece, QStringList& entries)
{
    if (piece.isEmpty())
        return;
    if (piece.isValidUtf8()) {
        const QString text = utf8Text(piece);
        forEachLine(QStringView(text), [&](QStringView line) { addEntry(line, entries); });
        return;
    }
    // Some line is not UTF-8: decide line by line, so one old Windows-1252 entry does not
    // spoil the others.
    forEachLine(piece, [&](QByteArrayView line) {
        if (line.isValidUtf8()) {
            addEntry(utf8Text(line), entries);
            return;
        }
        // The mark is no Windows-1252 text either.
        if (line.startsWith(Mark))
            line = line.sliced(Mark.size());
        addEntry(cp1252::decode(line.data(), line.size()), entries);
    });
}

// The one reading of a list file's lines, for text that ends at a line end or at the end of
// the file. A line too long for an entry is passed over undecoded; the others are decoded a
// piece at a time.
void addLines(QByteArrayView text, QStringList& entries)
{
    LineEnds ends(text);
    qsizetype pieceStart = 0;
    // A line start, or the LF of a CR LF (an empty line).
    qsizetype start = 0;
    while (start < text.size()) {
        if (start - pieceStart >= PieceBytes) {
            addPiece(text.sliced(pieceStart, start - pieceStart), entries);
            pieceStart = start;
        }
        // The lines that end within an entry's length from here are short enough: skip them
        // in one step rather than line by line.
        const qsizetype window = std::min(MaxEntryBytes + 1, text.size() - start);
        const qsizetype shortLines = pastLastLineEnd(text.sliced(start, window));
        if (shortLines > 0) {
            start += shortLines;
            continue;
        }
        const qsizetype end = ends.next(start);
        const qsizetype next = std::min(end + 1, text.size());
        if (entryBytes(text.sliced(start, end - start)) > MaxEntryBytes) {
            addPiece(text.sliced(pieceStart, start - pieceStart), entries);
            pieceStart = next;
        }
        start = next;
    }
    addPiece(text.sliced(pieceStart), entries);
}

// A regular file opened for reading, within the size a playlist can have; -1 otherwise.
// Opened without blocking and checked before reading: opening a fifo would wait for a writer,
// and a device may never end.
int openListFile(const QString& path, qint64* size)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > MaxBytes) {
        ::close(fd);
        return -1;
    }
    *size = info.st_size;
    return fd;
}

// Reads up to `length` bytes into data: the count read, 0 at the end, -1 on an error.
qsizetype readSome(int fd, char* data, qsizetype length)
{
    for (;;) {
        const ssize_t got = ::read(fd, data, size_t(length));
        if (got >= 0 || errno != EINTR)
            return got;
    }
}

}  // namespace

bool fitsInALine(QStringView entry)
{
    // A UTF-16 unit takes one to three bytes, a pair of them four.
    if (entry.size() > MaxEntryBytes)
        return false;
    return entry.size() * 3 <= MaxEntryBytes || entry.toUtf8().size() <= MaxEntryBytes;
}

QStringList parse(const QByteArray& bytes)
{
    QStringList entries;
    addLines(bytes, entries);
    return entries;
}

QByteArray format(const QStringList& entries)
{
    // One conversion of the whole text is much faster than one per entry.
    qsizetype length = 0;
    for (const QString& entry : entries)
        length += entry.size() + 2;
    QString text;
    text.reserve(length);
    for (const QString& entry : entries) {
        if (entry.isEmpty())
            continue;
        text += entry;
        text += QLatin1String("\r\n");
    }
    return text.toUtf8();
}

std::optional<QByteArray> readFile(const QString& path)
{
    qint64 size = 0;
    const int fd = openListFile(path, &size);
    if (fd < 0)
        return std::nullopt;
    // The size may be wrong (a file that grows, a kernel file that says 0): read to the end,
    // never past the limit.
    QByteArray bytes(qsizetype(size) + 1, Qt::Uninitialized);
    qsizetype held = 0;
    for (;;) {
        if (held == bytes.size())
            bytes.resize(std::min<qsizetype>(MaxBytes + 1, held + std::max<qsizetype>(held, 4096)));
        const qsizetype got = readSome(fd, bytes.data() + held, bytes.size() - held);
        if (got < 0 || held + got > MaxBytes) {
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0)
            break;
        held += got;
    }
    ::close(fd);
    bytes.truncate(held);
    return bytes;
}

bool load(const QString& path, QStringList& entries)
{
    qint64 size = 0;
    const int fd = openListFile(path, &size);
    if (fd < 0)
        return false;
    // Read a piece at a time; the bytes after the last line end wait for the next piece. Once
    // they are too many for an entry, the rest of their line is passed over instead, so the
    // buffer never grows.
    QStringList read;
    QByteArray buffer(Mark.size() + MaxEntryBytes + PieceBytes, Qt::Uninitialized);
    qsizetype held = 0;
    bool skipping = false;
    qint64 total = 0;
    bool ok = true;
    for (;;) {
        const qsizetype got = readSome(fd, buffer.data() + held, buffer.size() - held);
        total += std::max<qsizetype>(got, 0);
        if (got < 0 || total > MaxBytes) {
            ok = false;
            break;
        }
        const bool atEnd = got == 0;
        const QByteArrayView data(buffer.constData(), held + got);
        qsizetype from = 0;
        if (skipping) {
            // A CR ending the skipped line may leave its LF to the next part: an empty line.
            const qsizetype end = LineEnds(data).next(0);
            skipping = end == data.size();
            from = skipping ? end : end + 1;
        }
        const qsizetype used = atEnd ? data.size() : from + pastLastLineEnd(data.sliced(from));
        addLines(data.sliced(from, used - from), read);
        const QByteArrayView rest = data.sliced(used);
        held = 0;
        if (entryBytes(rest) > MaxEntryBytes) {
            skipping = true;
        } else {
            held = rest.size();
            std::memmove(buffer.data(), rest.data(), size_t(held));
        }
        if (atEnd)
            break;
    }
    ::close(fd);
    if (!ok)
        return false;
    entries.append(std::move(read));
    return true;
}

bool saveBytes(const QString& path, const QByteArray& bytes)
{
    return wholefile::write(path, bytes);
}

bool save(const QString& path, const QStringList& entries)
{
    return saveBytes(path, format(entries));
}

bool append(const QString& path, const QString& entry)
{
    QByteArray bytes;
    if (QFileInfo::exists(path)) {
        // Only a regular file is read and replaced.
        std::optional<QByteArray> old = readFile(path);
        if (!old)
            return false;
        bytes = std::move(*old);
        if (!bytes.isEmpty() && !bytes.endsWith('\n') && !bytes.endsWith('\r'))
            bytes += "\r\n";
    }
    bytes += format({entry});
    return saveBytes(path, bytes);
}

}  // namespace listfile
