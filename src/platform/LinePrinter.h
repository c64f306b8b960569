#pragma once
// Line-by-line printing to the default printer.

#include <QString>

namespace platform {

class LinePrinter {
public:
    virtual ~LinePrinter() = default;
    // Starts a document in the given type face and size; false when there is no printer.
    virtual bool begin(const QString& fontFamily, double pointSize) = 0;
    // Prints one line; tabs expand to tab stops; what does not fit between the margins goes on in
    // the rows below at the text after the first tab; a new page starts when the page is full.
    virtual void printLine(const QString& line) = 0;
    // Ends the document and sends it to the printer.
    virtual bool end() = 0;
};

}  // namespace platform
