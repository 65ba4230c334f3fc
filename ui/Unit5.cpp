/*
 * Sets up a dialog with its owner as Qt parent and gives it a title.
 */
#include "ui/Unit5.h"

TForm5::TForm5(QWidget* owner)
    : QDialog(owner)
{
    setWindowTitle(QStringLiteral("Print Preview"));
}
