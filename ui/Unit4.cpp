/*
 * Sets up a dialog as a child of its owner and gives it a title.
 */
#include "ui/Unit4.h"

TForm4::TForm4(QWidget* owner)
    : QDialog(owner)
{
    setWindowTitle(QStringLiteral("Tilmera Help"));
}
