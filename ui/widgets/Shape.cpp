/*
 * Paints one black-framed rectangle over the whole widget, in the brush colour given at
 * construction; its size is read at each paint, so the frame follows a resize.
 */
#include "ui/widgets/Shape.h"

#include "platform/PainterCanvas.h"

#include <QPainter>

Shape::Shape(QWidget* parent, const QRect& place, const QColor& brush)
    : QWidget(parent)
    , Brush(brush)
{
    setGeometry(place);
}

// The default black pen of width 1 around the brush's fill.
void Shape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PainterCanvas canvas(painter);
    canvas.SetPenStyle(PenStyle::Solid);
    canvas.SetPenWidth(1);
    canvas.SetPenColor(Colors::Black);
    canvas.SetBrushColor(ToRgb(Brush));
    canvas.Rectangle(0, 0, width(), height());
}
