// The printing module's entry point (libtonequill_print.so); DeferredLinePrinter.cpp loads it.

#include "platform/QtLinePrinter.h"

extern "C" Q_DECL_EXPORT platform::LinePrinter* tonequill_make_line_printer()
{
    return new platform::QtLinePrinter;
}
