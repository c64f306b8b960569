#include "common/ListFile.h"

#include "common/Cp1252.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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

bool load(const QString& path, QStringList& entries)
{
    // A pipe or device named in a dialog would block the reader; only regular files are read.
    if (!QFileInfo(path).isFile())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    entries.append(parse(bytes));
    return true;
}

namespace {

// Replaces the file with the bytes; the old file stays whole unless all were written.
bool writeWhole(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

}  // namespace

bool save(const QString& path, const QStringList& entries)
{
    return writeWhole(path, format(entries));
}

bool append(const QString& path, const QString& entry)
{
    QByteArray bytes;
    const QFileInfo info(path);
    if (info.exists()) {
        // Only a regular file is read and replaced.
        if (!info.isFile())
            return false;
        QFile old(path);
        if (!old.open(QIODevice::ReadOnly))
            return false;
        bytes = old.readAll();
        if (old.error() != QFileDevice::NoError)
            return false;
        if (!bytes.isEmpty() && !bytes.endsWith('\n') && !bytes.endsWith('\r'))
            bytes += "\r\n";
    }
    bytes += format({entry});
    return writeWhole(path, bytes);
}

}  // namespace listfile
