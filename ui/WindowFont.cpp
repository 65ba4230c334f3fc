/*
 * Builds a new font per call, sized in pixels, not points.
 */
#include "ui/WindowFont.h"

QFont WindowFont()
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    return font;
}
