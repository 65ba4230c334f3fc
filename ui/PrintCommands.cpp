// Page setup, printing and the print preview.
#include "engine/QuiloPacker.h"
#include "ui/Forms.h"
#include "ui/Unit1.h"
#include "ui/Unit5.h"
#include "ui/Unit6.h"

void TForm1::PageSetup1Click() { Form6->exec(); }

void TForm1::PrintPreview1Click()
{
    if (!Packer) {
        return;
    }
    Form5->exec();
}
