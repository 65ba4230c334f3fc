// The Help menu: the help and about windows, shown modally; a running search goes
// on behind them.
#include "ui/help/Unit3.h"
#include "ui/help/Unit4.h"
#include "ui/mainwindow/Unit1.h"

void TForm1::About1Click() { Windows.Help->exec(); }

void TForm1::About3Click() { Windows.About->exec(); }
