/*
 * Turns rich text into a QTextDocument in one pass. Reader walks the bytes once, keeps a stack of
 * GroupState entries that braces push and pop, and gathers the visible characters in a pending
 * string. Before any change of format, group or paragraph, the pending run is written at the
 * cursor with the format of the group on top, so each run keeps the format it was read under. The
 * colour table is collected as it is read and is indexed later by \cf. read() runs one Reader over
 * the bytes, and load() feeds it at most MaxBytes of a regular file.
 */
#include "shell/RichTextReader.h"

#include "common/Cp1252.h"

#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QTextCursor>
#include <QTextDocument>
#include <vector>

namespace rich_text {

namespace {

struct GroupState {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int halfPoints = 24;
    int colour = 0;
    int unicodeSkip = 1;
    bool skip = false;       // a destination whose text is not shown
    // Set by \colortbl for its own group. Only there does ';' close a colour entry, and only there
    // do \red, \green and \blue set its parts.
    bool colourTable = false;
};

class Reader {
public:
    // The bytes are cut to MaxBytes here as well, so read() keeps the cap whatever its caller
    // passes.
    Reader(const QByteArray& rtf, QTextDocument& document)
        : data_(rtf.left(MaxBytes)), document_(document), cursor_(&document)
    {
        document_.clear();
        // The cursor is made anew on the emptied document, so the text goes in from its start.
        cursor_ = QTextCursor(&document_);
        // The bottom entry holds the defaults and is never popped, because closeGroup keeps at
        // least one. state() therefore always has an entry, even after a stray '}'.
        states_.push_back({});
    }

    void run()
    {
        // One edit for the whole text: a shown document lays out a paragraph again after every
        // change, so inserting run by run took time growing with the square of a paragraph.
        // Inside the edit the layout and the cursor's place are worked out once, at its end.
        cursor_.beginEditBlock();
        while (pos_ < data_.size()) {
            const char c = data_[pos_++];
            if (c == '{') {
                openGroup();
            } else if (c == '}') {
                closeGroup();
            } else if (c == '\\') {
                controlWord();
            } else if (c == '\r' || c == '\n') {
                // Line ends in the source are not text.
            } else if (c == ';' && state().colourTable) {
                // Each ';' ends one entry. The first, usually right after \colortbl with no parts,
                // becomes entry 0, and the colour is reset to black for the next entry.
                colours_.push_back(pendingColour_);
                pendingColour_ = QColor(Qt::black);
            } else {
                // Any other byte is taken as one Latin-1 character; only \'hh goes through code
                // page 1252.
                text(QString(QChar::fromLatin1(c)));
            }
        }
        // The text after the last change of format is still pending until this flush.
        flush();
        cursor_.endEditBlock();
    }

private:
    GroupState& state() { return states_.back(); }
    // Text is dropped while inside groups past the depth limit or inside a skipped destination.
    // The top entry is read directly because state() is not const.
    bool hidden() const { return overflow_ > 0 || states_.back().skip; }

    void openGroup()
    {
        // states_ starts with one entry, so the 33rd nested '{' finds 33 entries and starts the
        // overflow: 32 levels are read, and deeper ones are only counted.
        if (overflow_ > 0 || int(states_.size()) > MaxDepth) {
            ++overflow_;  // deeper groups are skipped whole
            return;
        }
        // The run so far goes out with the outer format before the copy can change it.
        flush();
        states_.push_back(states_.back());
        // A group starting with \* is a destination this reader may not know.
        if (data_.mid(pos_, 2) == "\\*")
            state().skip = true;
    }

    void closeGroup()
    {
        // While overflowing, a '}' only undoes one counted '{', since no state was pushed for it.
        if (overflow_ > 0) {
            --overflow_;
            return;
        }
        flush();
        if (states_.size() > 1)
            states_.pop_back();
    }

    void controlWord()
    {
        // A backslash at the very end of the input is ignored.
        if (pos_ >= data_.size())
            return;
        const char first = data_[pos_];
        // A non-letter after the backslash is a one-character control symbol, such as \{ or \'.
        if (!std::isalpha(static_cast<unsigned char>(first))) {
            ++pos_;
            controlSymbol(first);
            return;
        }
        // Over-long words and numbers are read whole but only their start counts.
        const qsizetype start = pos_;
        while (pos_ < data_.size() && std::isalpha(static_cast<unsigned char>(data_[pos_])))
            ++pos_;
        const QByteArray word = data_.mid(start, std::min<qsizetype>(pos_ - start, 32));
        bool hasNumber = false;
        long number = 0;
        const qsizetype numberStart = pos_;
        if (pos_ < data_.size() && data_[pos_] == '-')
            ++pos_;
        const qsizetype digits = pos_;
        while (pos_ < data_.size() && std::isdigit(static_cast<unsigned char>(data_[pos_])))
            ++pos_;
        if (pos_ > digits) {
            hasNumber = true;
            // At most 10 characters, sign included, reach strtol. For example "\fs48" gives the
            // word "fs" and the number 48.
            number = std::strtol(data_.mid(numberStart, std::min<qsizetype>(pos_ - numberStart, 10)).constData(),
                                 nullptr, 10);
        } else {
            pos_ = numberStart;  // a lone "-" is text
        }
        // One space after a control word is its delimiter, not text.
        if (pos_ < data_.size() && data_[pos_] == ' ')
            ++pos_;
        apply(word, hasNumber, number);
    }

    void controlSymbol(char c)
    {
        switch (c) {
        case '\\':
        case '{':
        case '}':
            text(QString(QChar::fromLatin1(c)));
            break;
        case '~':
            // \~ is a no-break space.
            text(QString(QChar(0x00A0)));
            break;
        case '\'': {
            // The two bytes after \' are consumed whatever they are. Only a valid hex pair adds
            // its byte, decoded as code page 1252.
            const QByteArray hex = data_.mid(pos_, 2);
            pos_ += hex.size();
            bool ok = false;
            const int code = hex.toInt(&ok, 16);
            if (ok) {
                const char byte = char(code);
                text(cp1252::decode(&byte, 1));
            }
            break;
        }
        // A backslash before a line end is a paragraph break.
        case '\r':
        case '\n':
            paragraph();
            break;
        case '*':
            // \* marks the current group as a destination to skip, in case openGroup's look-ahead
            // has not already done so.
            state().skip = true;
            break;
        default:
            break;  // \- and others show nothing
        }
    }

    void apply(const QByteArray& word, bool hasNumber, long number)
    {
        GroupState& s = state();
        // A word with no number, or with a non-zero number, turns an option on: "\b" and "\b1" set
        // bold, and "\b0" clears it.
        const bool on = !hasNumber || number != 0;
        if (word == "par") {
            paragraph();
        } else if (word == "line") {
            text(QString(QChar::LineSeparator));
        } else if (word == "tab") {
            text(QStringLiteral("\t"));
        } else if (word == "b") {
            setFormat([&] { s.bold = on; });
        } else if (word == "i") {
            setFormat([&] { s.italic = on; });
        } else if (word == "ul") {
            setFormat([&] { s.underline = on; });
        } else if (word == "ulnone") {
            setFormat([&] { s.underline = false; });
        } else if (word == "fs" && hasNumber && number > 0 && number <= 400) {
            setFormat([&] { s.halfPoints = int(number); });
        } else if (word == "cf" && hasNumber && number >= 0) {
            setFormat([&] { s.colour = int(number); });
        } else if (word == "plain") {
            setFormat([&] {
                s.bold = s.italic = s.underline = false;
                s.halfPoints = 24;
                s.colour = 0;
            });
        } else if (word == "uc" && hasNumber && number >= 0 && number <= 4) {
            s.unicodeSkip = int(number);
        } else if (word == "u" && hasNumber) {
            const char16_t code = char16_t(number < 0 ? number + 65536 : number);
            text(QString(QChar(code)));
            skipFallback(s.unicodeSkip);
        } else if (word == "colortbl") {
            // The table's group is hidden so that its numbers and ';' show no text, and a new
            // table replaces any older one.
            s.skip = true;
            s.colourTable = true;
            colours_.clear();
        } else if (s.colourTable && (word == "red" || word == "green" || word == "blue") && hasNumber) {
            // Each part is clamped to 0..255.
            const int value = int(std::clamp(number, 0L, 255L));
            if (word == "red")
                pendingColour_.setRed(value);
            else if (word == "green")
                pendingColour_.setGreen(value);
            else
                pendingColour_.setBlue(value);
        } else if (word == "fonttbl" || word == "stylesheet" || word == "info" || word == "pict" || word == "header"
                   || word == "footer" || word == "listtable" || word == "listoverridetable" || word == "generator") {
            // Tables and destinations that have no text to show.
            s.skip = true;
        }
    }

    // The characters that stand in for a Unicode character in older readers.
    void skipFallback(int count)
    {
        for (int k = 0; k < count && pos_ < data_.size(); ++k) {
            if (data_[pos_] == '\\' && pos_ + 1 < data_.size() && data_[pos_ + 1] == '\'')
                pos_ += 4;
            else if (data_[pos_] == '{' || data_[pos_] == '}' || data_[pos_] == '\\')
                break;
            else
                ++pos_;
        }
    }

    template <class Change>
    void setFormat(Change change)
    {
        // Flushing first keeps the old format on the text read so far; only what follows takes the
        // change.
        flush();
        change();
    }

    void text(const QString& t)
    {
        // Hidden text is dropped, not kept for later.
        if (!hidden())
            pending_ += t;
    }

    void paragraph()
    {
        if (hidden())
            return;
        flush();
        // insertBlock starts a new paragraph after the text flushed just before it.
        cursor_.insertBlock();
    }

    void flush()
    {
        if (pending_.isEmpty())
            return;
        const GroupState& s = states_.back();
        // The format is built whole from the top state each time, so nothing carries over from the
        // previous run.
        QTextCharFormat format;
        format.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(s.italic);
        format.setFontUnderline(s.underline);
        format.setFontPointSize(s.halfPoints / 2.0);
        // Entry 0 of the colour table is the default colour.
        if (s.colour > 0 && s.colour < int(colours_.size()))
            format.setForeground(colours_[s.colour]);
        cursor_.insertText(pending_, format);
        pending_.clear();
    }

    QByteArray data_;
    qsizetype pos_ = 0;
    QTextDocument& document_;
    QTextCursor cursor_;
    std::vector<GroupState> states_;
    int overflow_ = 0;
    QString pending_;
    std::vector<QColor> colours_;
    QColor pendingColour_{Qt::black};
};

}  // namespace

void read(const QByteArray& rtf, QTextDocument& document)
{
    Reader(rtf, document).run();
}

bool load(const QString& path, QTextDocument& document)
{
    // Only a regular file is read; a directory or a missing path gives false.
    if (!QFileInfo(path).isFile())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Once the file is opened, load reports true even if the read returns nothing, and the
    // document is cleared in either case.
    read(file.read(MaxBytes), document);
    return true;
}

}  // namespace rich_text
