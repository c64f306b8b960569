#include "platform/QtLinePrinter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// Tab stops every eight average characters of the chosen type.
constexpr int kTabColumns = 8;
}  // namespace

QtLinePrinter::QtLinePrinter() = default;

QtLinePrinter::QtLinePrinter(const QString& pdfPath) : pdfPath_(pdfPath) {}

QtLinePrinter::~QtLinePrinter()
{
    if (painter_ && painter_->isActive())
        painter_->end();
}

void QtLinePrinter::reset()
{
    painter_.reset();
    printer_.reset();
    y_ = 0;
}

bool QtLinePrinter::begin(const QString& fontFamily, double pointSize)
{
    if (painter_ && painter_->isActive())
        painter_->end();
    reset();

    if (pdfPath_.isEmpty()) {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull())
            return false;
        printer_ = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    } else {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setOutputFileName(pdfPath_);
    }

    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(printer_.get())) {
        reset();
        return false;
    }

    font_ = QFont(fontFamily);
    if (pointSize > 0)
        font_.setPointSizeF(pointSize);
    painter_->setFont(font_);

    const QRectF page = printer_->pageLayout().paintRectPixels(printer_->resolution());
    pageWidth_ = page.width();
    pageHeight_ = page.height();
    const QFontMetricsF metrics(font_, printer_.get());
    lineHeight_ = metrics.lineSpacing();
    tabStop_ = std::max(metrics.averageCharWidth() * kTabColumns, 1.0);
    y_ = 0;
    return true;
}

void QtLinePrinter::startRow()
{
    if (y_ > 0 && y_ + lineHeight_ > pageHeight_) {
        printer_->newPage();
        y_ = 0;
    }
}

void QtLinePrinter::nextRow()
{
    y_ += lineHeight_;
    startRow();
}

void QtLinePrinter::printLine(const QString& line)
{
    if (!painter_ || !painter_->isActive())
        return;
    startRow();

    // Tabs are placed here, in device units: a layout's own tab stops are measured at screen
    // resolution and land far to the right on a printer's page.
    // What does not fit goes on in the rows below at the text column, where the text after the
    // first tab starts (a numbered entry's text), or at the left margin in a line without a tab.
    const QStringList pieces = line.split(u'\t');
    double column = 0;
    double x = 0;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i > 0) {
            x = (std::floor(x / tabStop_) + 1) * tabStop_;
            if (x >= pageWidth_) {
                nextRow();
                x = column;
            }
            if (i == 1)
                column = x;
        }
        x = printPiece(pieces[i], x, column);
    }
    y_ += lineHeight_;
}

double QtLinePrinter::printPiece(const QString& text, double x, double column)
{
    // Broken between words, or between characters in a word wider than a row (a path).
    QTextLayout layout(text, font_, printer_.get());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine row = layout.createLine(); row.isValid(); row = layout.createLine()) {
        row.setLineWidth(pageWidth_ - (row.lineNumber() == 0 ? x : column));
        row.setPosition({});
    }
    layout.endLayout();
    for (int i = 0; i < layout.lineCount(); ++i) {
        if (i > 0) {
            nextRow();
            x = column;
        }
        const QTextLine row = layout.lineAt(i);
        row.draw(painter_.get(), QPointF(x, y_));
        if (i == layout.lineCount() - 1)
            x += row.naturalTextWidth();
    }
    return x;
}

bool QtLinePrinter::end()
{
    if (!painter_ || !painter_->isActive()) {
        reset();
        return false;
    }
    const bool done = painter_->end();
    reset();
    return done;
}

}  // namespace platform
