/*
 * Sets up a titled dialog that belongs to its owner.
 */
#include "ui/Unit3.h"

// The owner becomes the Qt parent, so a dialog still alive when its owner is destroyed goes with
// it.
TForm3::TForm3(QWidget* owner)
    : QDialog(owner)
{
    setWindowTitle(QStringLiteral("About Tilmera"));
}
