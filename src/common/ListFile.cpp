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
    qsizetype first = 0;
    while (first < line.size() && (line[first] == u' ' || line[first] == u'\t'))
        ++first;
    line = line.sliced(first);
    if (line.size() >= 2 && line.front() == u'"' && line.back() == u'"')
        line = line.sliced(1, line.size() - 2);
    if (!line.isEmpty())
        entries.append(line.toString());
}

// Text is decoded a piece of whole lines at a time: the memory a list costs follows its
// entries, not its size in bytes, and one conversion per piece is much faster than one per line.
constexpr qsizetype PieceBytes = 1 << 20;

// Just past the first line end at or after `from`, or -1.
qsizetype pastLineEndFrom(QByteArrayView data, qsizetype from)
{
    const char* begin = data.data() + from;
    const auto* lf = static_cast<const char*>(std::memchr(begin, '\n', size_t(data.size() - from)));
    // A CR is looked for only before the LF, so no byte is searched twice.
    const auto* cr = static_cast<const char*>(std::memchr(begin, '\r', size_t((lf ? lf : data.end()) - begin)));
    const char* end = cr ? cr : lf;
    return end ? end - data.data() + 1 : -1;
}

// Just past the last line end, or 0.
qsizetype pastLastLineEnd(QByteArrayView data)
{
    const auto* lf = static_cast<const char*>(::memrchr(data.data(), '\n', size_t(data.size())));
    const qsizetype afterLf = lf ? lf - data.data() + 1 : 0;
    const auto* cr = static_cast<const char*>(::memrchr(data.data() + afterLf, '\r', size_t(data.size() - afterLf)));
    return cr ? cr - data.data() + 1 : afterLf;
}

// The text of UTF-8 bytes. A byte-order mark at their start stays a character: only the
// file's first one is no text, and QString::fromUtf8 would drop one wherever a piece began.
QString utf8Text(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

void addPiece(QByteArrayView piece, QStringList& entries)
{
    if (piece.isValidUtf8()) {
        const QString text = utf8Text(piece);
        forEachLine(QStringView(text), [&](QStringView line) { addEntry(line, entries); });
        return;
    }
    // Some line is not UTF-8: decide line by line, so one old Windows-1252 entry does not
    // spoil the others.
    forEachLine(piece, [&](QByteArrayView line) {
        addEntry(line.isValidUtf8() ? utf8Text(line) : cp1252::decode(line.data(), line.size()), entries);
    });
}

// Adds the entries of text that ends at a line end or at the end of the file. A piece may end
// between a CR and its LF: that only makes an empty line, which is skipped.
void addLines(QByteArrayView data, QStringList& entries)
{
    qsizetype start = 0;
    while (start < data.size()) {
        qsizetype end = data.size();
        if (end - start > PieceBytes) {
            const qsizetype cut = pastLineEndFrom(data, start + PieceBytes - 1);
            if (cut > 0)
                end = cut;
        }
        addPiece(data.sliced(start, end - start), entries);
        start = end;
    }
}

// The one reading of a list file, handed its bytes in order a part at a time: adds the entries
// of the lines that end in `data` (all of it with `atEnd`) and says how many bytes that used.
// The bytes before `fresh` were handed over before and hold no line end, so each byte is
// searched once. A byte-order mark counts only at the very start of the file.
qsizetype addCompleteLines(QByteArrayView data, qsizetype fresh, bool atFileStart, bool atEnd, QStringList& entries)
{
    const qsizetype used = atEnd ? data.size() : fresh + pastLastLineEnd(data.sliced(fresh));
    if (used == fresh && !atEnd)
        return 0;
    QByteArrayView text = data.first(used);
    if (atFileStart && text.startsWith("\xEF\xBB\xBF"))
        text = text.sliced(3);
    addLines(text, entries);
    return used;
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

QStringList parse(const QByteArray& bytes)
{
    QStringList entries;
    addCompleteLines(bytes, 0, true, true, entries);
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
    // Read a piece at a time; the bytes after the last line end wait for the next piece.
    QStringList read;
    QByteArray buffer(PieceBytes, Qt::Uninitialized);
    qsizetype held = 0;
    qint64 total = 0;
    bool ok = true;
    for (;;) {
        if (buffer.size() - held < PieceBytes)
            buffer.resize(held + PieceBytes);
        const qsizetype got = readSome(fd, buffer.data() + held, buffer.size() - held);
        total += std::max<qsizetype>(got, 0);
        if (got < 0 || total > MaxBytes) {
            ok = false;
            break;
        }
        const QByteArrayView data(buffer.constData(), held + got);
        const qsizetype used = addCompleteLines(data, held, total - held - got == 0, got == 0, read);
        held += got - used;
        if (used > 0)
            std::memmove(buffer.data(), buffer.constData() + used, size_t(held));
        if (got == 0)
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
