/*
 * Forwards printing to a LinePrinter made by a Maker, by default the printing module's. Only
 * begin() makes it. printLine() and end() use it only once made, so a document that never began
 * reaches no module, and end() then reports false.
 */
#include "platform/DeferredLinePrinter.h"

namespace platform {

DeferredLinePrinter::DeferredLinePrinter() : DeferredLinePrinter([] { return moduleLinePrinter(); }) {}

DeferredLinePrinter::DeferredLinePrinter(Maker make) : real_(std::move(make)) {}

DeferredLinePrinter::~DeferredLinePrinter() = default;

bool DeferredLinePrinter::begin(const QString& fontFamily, double pointSize)
{
    LinePrinter* real = real_.get();
    // False both when no printer can be made and when the real one refuses. printLine and end
    // still reach a real printer whose begin failed.
    return real && real->begin(fontFamily, pointSize);
}

void DeferredLinePrinter::printLine(const QString& line)
{
    if (LinePrinter* real = real_.ifMade())
        real->printLine(line);
}

bool DeferredLinePrinter::end()
{
    LinePrinter* real = real_.ifMade();
    return real && real->end();
}

std::unique_ptr<LinePrinter> DeferredLinePrinter::moduleLinePrinter(const QStringList& folders)
{
    // takeMissingModuleNotice asks for the notice by the same module name given here.
    static const ModuleFile module{TONEQUILL_PRINT_MODULE, "printing", {MakeLinePrinterName},
                                   QStringLiteral("Nothing can be printed."), {}};
    return makeFromModule<LinePrinter>(folders, module);
}

QString DeferredLinePrinter::takeMissingModuleNotice()
{
    return takeModuleNotice(TONEQUILL_PRINT_MODULE);
}

}  // namespace platform
