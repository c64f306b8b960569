/*
 * Registers a file association for one user. create() takes the program from the Open command and
 * uses the MIME type the system database already knows, writing a MIME package only for a new
 * type; it then updates a desktop entry and the default applications list. Each file is read
 * whole, edited line by line through KeyFile or rebuilt from its parsed types, and written only
 * when its text changed. Changes set flags that refresh() consumes, running a database tool once
 * for each folder that changed. A path that exists but is not a regular file, or is larger than 4
 * MiB, fails its step and is left alone.
 */
#include "platform/XdgAssociations.h"

#include "common/WholeFile.h"
#include "platform/EndSignals.h"

#include <QDir>
#include <algorithm>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace platform {

namespace {

constexpr qint64 MaxFileSize = 4 * 1024 * 1024;  // larger files are not ours to edit

// A missing file reads as empty text with *ok true, so it is created from nothing; anything at the
// path that cannot be read, or is too large, sets *ok false so the caller does not overwrite it.
QString readText(const QString& path, bool* ok)
{
    QFile file(path);
    *ok = true;
    if (!file.exists())
        return {};
    if (!QFileInfo(path).isFile() || file.size() > MaxFileSize || !file.open(QIODevice::ReadOnly)) {
        *ok = false;
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

// Writes the text when it differs from the file's; *changed tells whether it wrote.
bool writeIfDifferent(const QString& path, const QString& oldText, const QString& newText, bool* changed)
{
    *changed = false;
    // A missing file is always written, even when the new text matches the empty old text.
    if (QFileInfo::exists(path) && oldText == newText)
        return true;
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    if (!wholefile::write(path, newText.toUtf8()))
        return false;
    *changed = true;
    return true;
}

// The lines of a key file (desktop entry, mimeapps.list), edited in place: every line that is
// not changed stays as it was.
class KeyFile {
public:
    explicit KeyFile(const QString& text)
    {
        lines_ = text.split(u'\n');
        // A final newline leaves an empty last item after the split; dropping it keeps a round
        // trip stable: "a\nb\n" splits into a, b and "" and joins back to "a\nb\n".
        if (!lines_.isEmpty() && lines_.last().isEmpty())
            lines_.removeLast();
    }

    // An empty file stays empty; otherwise every line, the last included, ends with a newline.
    QString text() const { return lines_.isEmpty() ? QString() : lines_.join(u'\n') + u'\n'; }

    // The value of the first line of the key in the first group of that name, or nothing.
    std::optional<QString> value(const QString& group, const QString& key) const
    {
        const qsizetype line = find(group, key);
        if (line < 0)
            return std::nullopt;
        const QString& text = lines_[line];
        // find() only matches lines with an equals sign after the key, so the value is everything
        // after the first one, trimmed: "Name = Tonequill " gives "Tonequill".
        return text.mid(text.indexOf(u'=') + 1).trimmed();
    }

    void setValue(const QString& group, const QString& key, const QString& value)
    {
        const QString line = key + u'=' + value;
        const qsizetype existing = find(group, key);
        if (existing >= 0) {
            lines_[existing] = line;
            return;
        }
        const qsizetype header = groupStart(group);
        if (header < 0) {
            // A missing group is appended at the end, after one blank line unless the file already
            // ends with a blank line.
            if (!lines_.isEmpty() && !lines_.last().trimmed().isEmpty())
                lines_ << QString();
            lines_ << u'[' + group + u']' << line;
            return;
        }
        // After the group's last line that is not blank.
        qsizetype last = header;
        // The scan stops at the next header and skips trailing blanks, so in "[A]", "x=1", "",
        // "[B]" a new key goes right after "x=1".
        for (qsizetype i = header + 1; i < lines_.size() && !isGroupHeader(lines_[i]); ++i) {
            if (!lines_[i].trimmed().isEmpty())
                last = i;
        }
        lines_.insert(last + 1, line);
    }

private:
    // Any line whose trimmed text starts with '[' ends the group before it.
    static bool isGroupHeader(const QString& line) { return line.trimmed().startsWith(u'['); }

    qsizetype groupStart(const QString& group) const
    {
        const QString header = u'[' + group + u']';
        for (qsizetype i = 0; i < lines_.size(); ++i) {
            if (lines_[i].trimmed() == header)
                return i;
        }
        return -1;
    }

    qsizetype find(const QString& group, const QString& key) const
    {
        const qsizetype header = groupStart(group);
        if (header < 0)
            return -1;
        for (qsizetype i = header + 1; i < lines_.size() && !isGroupHeader(lines_[i]); ++i) {
            const QString& line = lines_[i];
            const qsizetype equals = line.indexOf(u'=');
            // equals > 0 skips blank lines, lines without '=' and lines that start with one.
            if (equals > 0 && line.left(equals).trimmed() == key)
                return i;
        }
        return -1;
    }

    QStringList lines_;
};

QStringList listValue(const std::optional<QString>& value)
{
    // "a;b;" gives a and b; a missing key or empty items give nothing.
    return value ? value->split(u';', Qt::SkipEmptyParts) : QStringList();
}

struct PackageType {
    QString name;
    QString comment;
    QString glob;
};

// The types of our own MIME package.
std::vector<PackageType> readPackage(const QString& text)
{
    std::vector<PackageType> types;
    QXmlStreamReader xml(text);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // Comments and globs belong to the last mime-type opened; a comment with any attribute is
        // skipped, and when there are several globs the last one wins.
        if (xml.name() == u"mime-type") {
            types.push_back({xml.attributes().value(QStringLiteral("type")).toString(), {}, {}});
        } else if (!types.empty() && xml.name() == u"comment" && xml.attributes().isEmpty()) {
            types.back().comment = xml.readElementText();
        } else if (!types.empty() && xml.name() == u"glob") {
            types.back().glob = xml.attributes().value(QStringLiteral("pattern")).toString();
        }
    }
    return types;
}

QString writePackage(const std::vector<PackageType>& types)
{
    // The whole package is rebuilt from the parsed types, so each type keeps only its name, one
    // plain comment and one glob.
    QString text;
    QXmlStreamWriter xml(&text);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("mime-info"));
    xml.writeDefaultNamespace(QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info"));
    for (const PackageType& type : types) {
        xml.writeStartElement(QStringLiteral("mime-type"));
        xml.writeAttribute(QStringLiteral("type"), type.name);
        xml.writeTextElement(QStringLiteral("comment"), type.comment);
        xml.writeEmptyElement(QStringLiteral("glob"));
        // This attribute goes on the empty glob element, and the following writeEndElement closes
        // mime-type.
        xml.writeAttribute(QStringLiteral("pattern"), type.glob);
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return text;
}

QString lowerName(const QString& fileType)
{
    QString name = fileType.toLower();
    // Only a plain name becomes a file name.
    for (QChar& c : name) {
        // "Tone Quill.File" becomes "tone-quill-file"; an empty type becomes "program".
        if (!c.isLetterOrNumber() && c != u'-' && c != u'_')
            c = u'-';
    }
    return name.isEmpty() ? QStringLiteral("program") : name;
}

}  // namespace

XdgAssociations::XdgAssociations()
{
    folders_.dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    folders_.configHome = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    folders_.systemDataFolders = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    // The user's own data folder is left out, so systemMimeType consults only the system's
    // database and not the packages written there.
    folders_.systemDataFolders.removeAll(folders_.dataHome);
    findTool_ = [](const QString& tool) { return QStandardPaths::findExecutable(tool); };
    run_ = &XdgAssociations::startTool;
}

void XdgAssociations::startTool(const QString& program, const QStringList& arguments)
{
    // Held while the tool starts, so the tool begins with the signal state the system gives a
    // program.
    const StartedProgramSignals asTheSystemGivesThem;
    QProcess::startDetached(program, arguments);
}

XdgAssociations::XdgAssociations(Folders folders, ToolFinder findTool, Runner run)
    : folders_(std::move(folders)), findTool_(std::move(findTool)), run_(std::move(run))
{
}

QString XdgAssociations::desktopEntryPath(const QString& fileType) const
{
    return folders_.dataHome + QStringLiteral("/applications/") + lowerName(fileType) + QStringLiteral(".desktop");
}

QString XdgAssociations::mimePackagePath(const QString& fileType) const
{
    return folders_.dataHome + QStringLiteral("/mime/packages/") + lowerName(fileType) + QStringLiteral(".xml");
}

QString XdgAssociations::mimeAppsPath() const
{
    return folders_.configHome + QStringLiteral("/mimeapps.list");
}

QString XdgAssociations::execArgument(const QString& argument)
{
    // Quoted only when it holds a reserved character: some launchers look the first word up
    // with its quotes kept. A percent sign is doubled either way.
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    // An empty argument is quoted too, so that it survives as "". For example, /opt/Tone Quill/tq
    // is quoted, while 50%off is written unquoted as 50%%off.
    const bool quote = argument.isEmpty()
        || std::any_of(argument.begin(), argument.end(), [](QChar c) { return reserved.contains(c); });
    // Inside double quotes a backslash, double quote, backtick and dollar are escaped with a
    // backslash; then the string escapes of the file apply.
    QString quoted;
    for (QChar c : argument) {
        if (quote && (c == u'\\' || c == u'"' || c == u'`' || c == u'$'))
            quoted += u'\\';
        if (c == u'%')
            quoted += u'%';
        quoted += c;
    }
    QString value = quote ? QStringLiteral("\"") : QString();
    // The key file's own escapes come next, so a backslash already escaped for the quotes doubles
    // again: a b\c is written as "a b\\\\c".
    for (QChar c : quoted) {
        switch (c.unicode()) {
        case '\\': value += QStringLiteral("\\\\"); break;
        case '\n': value += QStringLiteral("\\n"); break;
        case '\t': value += QStringLiteral("\\t"); break;
        case '\r': value += QStringLiteral("\\r"); break;
        default: value += c;
        }
    }
    return quote ? value + u'"' : value;
}

QString XdgAssociations::programOfCommand(const QString& command)
{
    static const QString tail = QStringLiteral("\" \"%1\"");
    // The tail is 6 characters, and a command of at most 7 characters is rejected, so the program
    // is never empty. For example, "/usr/bin/tq" "%1" gives /usr/bin/tq.
    if (command.size() <= tail.size() + 1 || !command.startsWith(u'"') || !command.endsWith(tail))
        return {};
    return command.mid(1, command.size() - 1 - tail.size());
}

QString XdgAssociations::systemMimeType(const QString& name) const
{
    QString type = name.toLower();
    // Each folder's aliases can rename the type once, and later folders then look up the new name;
    // the type counts as known only when some folder holds its definition file.
    for (const QString& folder : folders_.systemDataFolders) {
        QFile aliases(folder + QStringLiteral("/mime/aliases"));
        if (!aliases.open(QIODevice::ReadOnly))
            continue;
        while (!aliases.atEnd()) {
            // A line is two names separated by one space; lines of any other shape are skipped.
            const QList<QByteArray> pair = aliases.readLine().trimmed().split(' ');
            if (pair.size() == 2 && QString::fromUtf8(pair[0]) == type) {
                type = QString::fromUtf8(pair[1]);
                break;
            }
        }
    }
    for (const QString& folder : folders_.systemDataFolders) {
        if (QFileInfo(folder + QStringLiteral("/mime/") + type + QStringLiteral(".xml")).isFile())
            return type;
    }
    return {};
}

bool XdgAssociations::create(const FileAssociation& association)
{
    QString extension = association.extension;
    if (extension.startsWith(u'.'))
        extension.remove(0, 1);
    QString program;
    // The verb is matched without regard to case, and when several match the last one wins; a
    // command that is not in the quoted form leaves no program.
    for (const auto& [verb, command] : association.verbs) {
        if (verb.compare(QStringLiteral("Open"), Qt::CaseInsensitive) == 0)
            program = programOfCommand(command);
    }
    if (extension.isEmpty() || program.isEmpty() || association.fileType.isEmpty())
        return false;

    // Without a content type a private name is made: file type "Tone Quill" with extension "TQL"
    // gives application/x-tone-quill-tql.
    const QString wanted = association.contentType.isEmpty()
        ? QStringLiteral("application/x-") + lowerName(association.fileType) + u'-' + extension.toLower()
        : association.contentType.toLower();
    QString mimeType = systemMimeType(wanted);
    bool ok = true;
    // A type the system already defines gets no package here; otherwise the package step's result
    // is carried forward.
    if (mimeType.isEmpty()) {
        mimeType = wanted;
        ok = writeMimePackage(association.fileType, mimeType, extension, association.description);
    }
    // Each step runs even after an earlier step failed; the result is false if any step failed.
    ok = writeDesktopEntry(association.fileType, program, mimeType) && ok;
    // The desktop id is the entry's file name, such as tone-quill.desktop.
    ok = writeDefaultApplication(QFileInfo(desktopEntryPath(association.fileType)).fileName(), mimeType) && ok;
    return ok;
}

bool XdgAssociations::writeMimePackage(const QString& fileType, const QString& mimeType, const QString& extension,
                                       const QString& description)
{
    const QString path = mimePackagePath(fileType);
    bool ok = false;
    const QString old = readText(path, &ok);
    if (!ok)
        return false;
    std::vector<PackageType> types = readPackage(old);
    const PackageType type{mimeType, description, QStringLiteral("*.") + extension.toLower()};
    // A type already in the package is replaced, so its comment and glob follow the latest call,
    // while the other types in the same package stay.
    auto same = std::find_if(types.begin(), types.end(), [&](const PackageType& t) { return t.name == mimeType; });
    if (same == types.end())
        types.push_back(type);
    else
        *same = type;
    bool changed = false;
    ok = writeIfDifferent(path, old, writePackage(types), &changed);
    // Once set, the flag stays set until refresh() runs the tool.
    mimeChanged_ = mimeChanged_ || changed;
    return ok;
}

bool XdgAssociations::writeDesktopEntry(const QString& fileType, const QString& program, const QString& mimeType)
{
    const QString path = desktopEntryPath(fileType);
    bool ok = false;
    const QString old = readText(path, &ok);
    if (!ok)
        return false;
    KeyFile entry(old);
    const QString group = QStringLiteral("Desktop Entry");
    // Types the entry already lists are kept and this one is added once, so associations that
    // share a file type collect in one entry.
    QStringList types = listValue(entry.value(group, QStringLiteral("MimeType")));
    if (!types.contains(mimeType))
        types << mimeType;
    entry.setValue(group, QStringLiteral("Type"), QStringLiteral("Application"));
    entry.setValue(group, QStringLiteral("Name"), fileType);
    // %F lets the launcher pass any number of files, each as its own argument.
    entry.setValue(group, QStringLiteral("Exec"), execArgument(program) + QStringLiteral(" %F"));
    entry.setValue(group, QStringLiteral("Terminal"), QStringLiteral("false"));
    // Only for opening files: no second launcher in the menus.
    entry.setValue(group, QStringLiteral("NoDisplay"), QStringLiteral("true"));
    entry.setValue(group, QStringLiteral("MimeType"), types.join(u';') + u';');
    bool changed = false;
    ok = writeIfDifferent(path, old, entry.text(), &changed);
    desktopChanged_ = desktopChanged_ || changed;
    return ok;
}

bool XdgAssociations::writeDefaultApplication(const QString& desktopId, const QString& mimeType)
{
    const QString path = mimeAppsPath();
    bool ok = false;
    const QString old = readText(path, &ok);
    if (!ok)
        return false;
    KeyFile list(old);
    const QString group = QStringLiteral("Default Applications");
    QStringList applications = listValue(list.value(group, mimeType));
    // When it is already first there is nothing to write, and the file is not touched.
    if (applications.value(0) == desktopId)
        return true;
    // Ours first; the others stay as the next choices.
    applications.removeAll(desktopId);
    applications.prepend(desktopId);
    // For example, "other.desktop;ours.desktop;" becomes "ours.desktop;other.desktop;".
    list.setValue(group, mimeType, applications.join(u';') + u';');
    bool changed = false;
    // refresh() has no tool for this list, so whether it changed is not kept.
    return writeIfDifferent(path, old, list.text(), &changed);
}

void XdgAssociations::refresh()
{
    struct Tool {
        // A reference, so clearing it in the loop resets the member flag itself.
        bool& changed;
        const char* name;
        QString folder;
    };
    const Tool tools[] = {
        {mimeChanged_, "update-mime-database", folders_.dataHome + QStringLiteral("/mime")},
        {desktopChanged_, "update-desktop-database", folders_.dataHome + QStringLiteral("/applications")},
    };
    for (const Tool& tool : tools) {
        if (!tool.changed)
            continue;
        // The flag is cleared before the tool is looked up, so a tool that is not installed is not
        // tried again on the next refresh; the tool is given the whole folder.
        tool.changed = false;
        const QString program = findTool_(QString::fromLatin1(tool.name));
        if (!program.isEmpty())
            run_(program, {tool.folder});
    }
}

}  // namespace platform
