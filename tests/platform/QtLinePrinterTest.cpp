/*
 * Prints 300 numbered lines into a PDF in a temporary folder and checks the result. The printer
 * must begin with a font and size before lines are printed. A second end fails because there is
 * nothing left to end. The file must start with the PDF header and hold more than one page.
 */
#include "platform/QtLinePrinter.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::QtLinePrinter;

TEST(QtLinePrinter, PrintsLongListsOverSeveralPagesOfAPdf)
{
    QTemporaryDir dir;
    const QString pdf = dir.path() + QStringLiteral("/list.pdf");
    QtLinePrinter printer(pdf);
    ASSERT_TRUE(printer.begin(QStringLiteral("DejaVu Sans"), 10));
    for (int i = 0; i < 300; ++i)
        printer.printLine(QString::number(i + 1) + QStringLiteral(".\tArtist ") + QString::number(i)
                          + QStringLiteral(" - Title"));
    EXPECT_TRUE(printer.end());
    EXPECT_FALSE(printer.end());  // nothing left to end

    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();
    EXPECT_TRUE(data.startsWith("%PDF"));
    // Each "/Type /Pages" also matches "/Type /Page", so subtracting the page-tree count leaves
    // only the page objects.
    const qsizetype pages = data.count("/Type /Page") - data.count("/Type /Pages");
    EXPECT_GT(pages, 1);
}
