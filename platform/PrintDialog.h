// The print dialog: asks which printer or file to print on and how many copies,
// and sets the printer up for them. Tests answer it in place of the user.
#pragma once

#include <functional>

class Printer;
class QWidget;

// Shows the dialog for `printer`; false when the user cancels. A printer that has
// no dialog of its own prints as it is set up.
bool ExecutePrintDialog(Printer& printer, QWidget* parent);

// Replaces the dialog: `handler` sets the printer up and returns false for a
// cancel. An empty handler brings the real dialog back.
using PrintDialogHandler = std::function<bool(Printer& printer)>;
void SetPrintDialogHandler(PrintDialogHandler handler);
