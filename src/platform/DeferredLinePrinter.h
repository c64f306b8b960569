#pragma once
// Printing through the printing module (libtonequill_print.so, QtLinePrinter on the default
// printer), loaded with the first document, so that the program starts without Qt's printing
// library. Without the module there is no printer: begin() fails, and the user is told once.

#include "platform/LinePrinter.h"
#include "platform/ModuleLoader.h"

#include <QStringList>
#include <functional>
#include <memory>

namespace platform {

class DeferredLinePrinter : public LinePrinter {
public:
    using Maker = MadeOnFirstUse<LinePrinter>::Maker;

    // Prints through the module's printer.
    DeferredLinePrinter();
    explicit DeferredLinePrinter(Maker make);
    ~DeferredLinePrinter() override;

    bool begin(const QString& fontFamily, double pointSize) override;
    void printLine(const QString& line) override;
    bool end() override;

    // The printing module's printer on the default printer, from the first of the folders that
    // holds the module; null when it is missing or does not load.
    static std::unique_ptr<LinePrinter> moduleLinePrinter(const QStringList& folders = moduleFolders());
    // What the user has not yet been told of a printing module that did not load, taken
    // (takeModuleNotice).
    static QString takeMissingModuleNotice();

private:
    MadeOnFirstUse<LinePrinter> real_;
};

inline constexpr char MakeLinePrinterName[] = "tonequill_make_line_printer";

}  // namespace platform
