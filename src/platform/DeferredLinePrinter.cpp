#include "platform/DeferredLinePrinter.h"

namespace platform {

DeferredLinePrinter::DeferredLinePrinter() : DeferredLinePrinter([] { return moduleLinePrinter(); }) {}

DeferredLinePrinter::DeferredLinePrinter(Maker make) : make_(std::move(make)) {}

DeferredLinePrinter::~DeferredLinePrinter() = default;

bool DeferredLinePrinter::begin(const QString& fontFamily, double pointSize)
{
    if (!tried_) {
        tried_ = true;
        real_ = make_ ? make_() : nullptr;
    }
    return real_ && real_->begin(fontFamily, pointSize);
}

void DeferredLinePrinter::printLine(const QString& line)
{
    if (real_)
        real_->printLine(line);
}

bool DeferredLinePrinter::end()
{
    return real_ && real_->end();
}

std::unique_ptr<LinePrinter> DeferredLinePrinter::moduleLinePrinter(const QStringList& folders)
{
    using Maker = LinePrinter* (*)();
    const std::vector<QFunctionPointer> entry = loadModule(folders, TONEQUILL_PRINT_MODULE, "printing", {MakeLinePrinterName});
    return entry.empty() ? nullptr : std::unique_ptr<LinePrinter>(reinterpret_cast<Maker>(entry.front())());
}

}  // namespace platform
