/*
 * Answers a print request from the one shared handler if it is set, otherwise from the printer's
 * own dialog.
 */
#include "platform/PrintDialog.h"

#include "platform/QtPrinter.h"

#include <utility>

namespace {

PrintDialogHandler& Handler()
{
    static PrintDialogHandler handler;
    return handler;
}

} // namespace

bool ExecutePrintDialog(Printer& printer, QWidget* parent)
{
    if (Handler()) {
        return Handler()(printer);
    }
    // The cast gives null for any other kind of Printer, which then counts as accepted.
    if (auto* device = dynamic_cast<QtPrinter*>(&printer)) {
        return device->ExecuteDialog(parent);
    }
    return true;
}

void SetPrintDialogHandler(PrintDialogHandler handler) { Handler() = std::move(handler); }
