#include "ui/Unit6.h"

TForm6::TForm6(QWidget* owner)
    : QDialog(owner)
{
    setWindowTitle(QStringLiteral("Page Setup"));
}
