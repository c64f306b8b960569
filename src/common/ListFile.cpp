#include "common/ListFile.h"

#include "common/Cp1252.h"
#include "common/WholeFile.h"

#include <QFile>
#include <QFileInfo>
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

}  // namespace

QStringList parse(const QByteArray& bytes)
{
    QByteArrayView data(bytes);
    if (data.startsWith("\xEF\xBB\xBF"))
        data = data.sliced(3);

    QStringList entries;
    if (data.isValidUtf8()) {
        const QString whole = QString::fromUtf8(data);
        forEachLine(QStringView(whole), [&](QStringView line) { addEntry(line, entries); });
        return entries;
    }
    // Some line is not UTF-8: decide line by line, so one old Windows-1252 entry does not
    // spoil the others.
    forEachLine(data, [&](QByteArrayView line) {
        addEntry(line.isValidUtf8() ? QString::fromUtf8(line) : cp1252::decode(line.data(), line.size()),
                 entries);
    });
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
    // Opened without blocking and checked before reading: opening a fifo would wait for a
    // writer, and a device may never end.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat info {};
    QFile file;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)
        || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

bool load(const QString& path, QStringList& entries)
{
    const std::optional<QByteArray> bytes = readFile(path);
    if (!bytes)
        return false;
    entries.append(parse(*bytes));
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
