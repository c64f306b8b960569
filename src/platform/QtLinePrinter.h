#pragma once
// Line printing through QPrinter: the default printer, or a PDF file.

#include "platform/LinePrinter.h"

#include <QFont>
#include <memory>

class QPainter;
class QPrinter;

namespace platform {

class QtLinePrinter : public LinePrinter {
public:
    // Prints on the system's default printer.
    QtLinePrinter();
    // Prints into a PDF file instead (machines without printers, tests).
    explicit QtLinePrinter(const QString& pdfPath);
    ~QtLinePrinter() override;

    bool begin(const QString& fontFamily, double pointSize) override;
    void printLine(const QString& line) override;
    bool end() override;

private:
    void reset();
    // Starts a new page when the next row does not fit on this one.
    void startRow();
    void nextRow();
    // Prints text from x on the current row, going on in rows at column; where it ends.
    double printPiece(const QString& text, double x, double column);

    QString pdfPath_;
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPainter> painter_;
    QFont font_;
    double pageWidth_ = 0;
    double pageHeight_ = 0;
    double lineHeight_ = 0;
    double tabStop_ = 0;
    double y_ = 0;
};

}  // namespace platform
