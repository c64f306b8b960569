#pragma once
// A small reader of the rich text the program's own documents use (the change log and the
// shortcut list): paragraphs, line breaks, tabs, bold, italic, underline, font sizes, the colours
// of the colour table, escaped, code-page and Unicode characters. Groups it does not know (font
// and style tables, destinations marked \*) are skipped. Input is capped: at most MaxBytes are
// read and text nested deeper than MaxDepth groups is skipped, so no input can exhaust memory
// or the stack.

#include <QByteArray>
#include <QString>

class QTextDocument;

namespace rich_text {

inline constexpr qint64 MaxBytes = 512 * 1024;
inline constexpr int MaxDepth = 32;

// Replaces the document's contents with the text of the rich text.
void read(const QByteArray& rtf, QTextDocument& document);
// Reads at most MaxBytes of a regular file into the document; false when it cannot be read.
bool load(const QString& path, QTextDocument& document);

}  // namespace rich_text
