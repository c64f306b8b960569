#include "platform/QtLinePrinter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextLayout>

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
    tabStop_ = metrics.averageCharWidth() * kTabColumns;
    y_ = 0;
    return true;
}

void QtLinePrinter::printLine(const QString& line)
{
    if (!painter_ || !painter_->isActive())
        return;
    if (y_ > 0 && y_ + lineHeight_ > pageHeight_) {
        printer_->newPage();
        y_ = 0;
    }

    QTextLayout layout(line, font_, printer_.get());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTabStopDistance(tabStop_);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine textLine = layout.createLine();
    if (textLine.isValid())
        textLine.setLineWidth(pageWidth_);
    layout.endLayout();
    // Text past the right edge is cut off, as on paper.
    layout.draw(painter_.get(), QPointF(0, y_), {}, QRectF(0, y_, pageWidth_, lineHeight_));
    y_ += lineHeight_;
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
