// The Help menu: the help and about windows, shown modally; a running search goes
// on behind them.
#include "ui/Forms.h"
#include "ui/Unit1.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"

void TForm1::About1Click() { Form4->exec(); }

void TForm1::About3Click() { Form3->exec(); }
