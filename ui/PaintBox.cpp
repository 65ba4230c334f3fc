/*
 * Keeps the visible part of the picture in an image, Surface, and copies it to the screen when
 * painting. NeedsRedraw asks for the whole image to be drawn again, StaleArea for a part;
 * paintEvent and DrawNow both settle these before using the image. PictureOrigin is subtracted on
 * the way from picture to widget pixels and added to mouse positions on the way back.
 */
#include "ui/PaintBox.h"

#include "platform/PainterCanvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

PaintBox::PaintBox(QWidget* parent)
    : QWidget(parent)
{
    // Qt then erases nothing before paintEvent, which covers the exposed pixels itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PaintBox::Invalidate()
{
    NeedsRedraw = true;
    update();
}

void PaintBox::InvalidateAndUpdate()
{
    NeedsRedraw = true;
    // Unlike update(), this paints before returning. A hidden widget is not painted, and the flag
    // then stays set for its next paint.
    repaint();
}

void PaintBox::InvalidateArea(const QRect& area)
{
    // Parts out of view can be dropped, because moving the origin redraws everything. The empty
    // case must stop here, as PaintSurface takes an empty region to mean no clipping.
    const QRect visible = area & VisibleArea();
    if (visible.isEmpty()) {
        return;
    }
    StaleArea += visible;
    update(visible.translated(-PictureOrigin));
}

void PaintBox::SetOrigin(QPoint origin)
{
    if (origin == PictureOrigin) {
        return;
    }
    PictureOrigin = origin;
    Invalidate();
}

void PaintBox::DrawNow(const std::function<void(Canvas&)>& draw)
{
    // Pending redraws come first; done later, they would paint over what `draw` adds.
    if (NeedsRedraw || Surface.size() != size()) {
        RedrawSurface();
    } else {
        RedrawStaleArea();
    }
    {
        // The inner block ends this painter before repaint() uses Surface again.
        QPainter painter(&Surface);
        painter.translate(-PictureOrigin);
        PainterCanvas canvas(painter);
        draw(canvas);
    }
    repaint();
}

void PaintBox::RedrawSurface()
{
    // A new QImage holds undefined pixels until PaintSurface fills it.
    Surface = QImage(size(), QImage::Format_RGB32);
    PaintSurface(QRegion());
    NeedsRedraw = false;
    StaleArea = QRegion();
}

void PaintBox::RedrawStaleArea()
{
    if (!StaleArea.isEmpty()) {
        PaintSurface(StaleArea);
        StaleArea = QRegion();
    }
}

void PaintBox::PaintSurface(const QRegion& clip)
{
    QPainter painter(&Surface);
    if (!clip.isEmpty()) {
        // Set before the painter is translated, so the clip has to be in the image's own pixels.
        painter.setClipRegion(clip.translated(-PictureOrigin));
    }
    // What lies between the lines drawn is the window's own background.
    const QWidget* behind = parentWidget() != nullptr ? parentWidget() : this;
    // Also wipes the old drawing within the clip, so the handler starts on a plain background.
    painter.fillRect(Surface.rect(), behind->palette().color(QPalette::Window));
    painter.translate(-PictureOrigin);
    if (OnPaint) {
        PainterCanvas canvas(painter);
        OnPaint(canvas);
    }
}

void PaintBox::paintEvent(QPaintEvent* event)
{
    if (NeedsRedraw || Surface.size() != size()) {
        RedrawSurface();
    } else {
        RedrawStaleArea();
    }
    QPainter painter(this);
    painter.drawImage(event->rect(), Surface, event->rect());
    // Drawn on the widget and not on Surface, so a selection can change without running the paint
    // handler.
    if (!SelectedArea.isEmpty()) {
        // A see-through wash with a dashed frame: the cells under it stay readable.
        const QColor colour = SelectionErases ? QColor(200, 0, 0) : QColor(0, 120, 215);
        QColor wash = colour;
        wash.setAlpha(60);
        const QRect selected = SelectedArea.translated(-PictureOrigin);
        painter.fillRect(selected, wash);
        painter.setPen(QPen(colour, 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        // A one-pixel pen makes drawRect cover one pixel more each way: a 48-pixel area would get
        // a 49-pixel frame, reaching outside what SetSelection refreshes.
        painter.drawRect(selected.adjusted(0, 0, -1, -1));
    }
}

void PaintBox::SetSelection(const QRect& area, bool erase)
{
    if (area == SelectedArea && erase == SelectionErases) {
        return;
    }
    // The old place is refreshed as well as the new one, or the former wash would stay on screen.
    update(SelectedArea.translated(-PictureOrigin));
    SelectedArea = area;
    SelectionErases = erase;
    update(SelectedArea.translated(-PictureOrigin));
}

void PaintBox::resizeEvent(QResizeEvent* event)
{
    NeedsRedraw = true;
    QWidget::resizeEvent(event);
}

void PaintBox::mousePressEvent(QMouseEvent* event)
{
    if (OnMouseDown) {
        // With the origin at 48 across, a press 10 pixels into the widget is reported as 58.
        const QPoint at = event->position().toPoint() + PictureOrigin;
        OnMouseDown(event->button(), event->buttons(), event->modifiers(), at.x(), at.y());
    }
}

void PaintBox::mouseMoveEvent(QMouseEvent* event)
{
    if (OnMouseMove) {
        const QPoint at = event->position().toPoint() + PictureOrigin;
        OnMouseMove(event->buttons(), at.x(), at.y());
    }
}

void PaintBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (OnMouseUp) {
        const QPoint at = event->position().toPoint() + PictureOrigin;
        OnMouseUp(event->button(), at.x(), at.y());
    }
}

void PaintBox::wheelEvent(QWheelEvent* event)
{
    if (OnWheel) {
        OnWheel(event->angleDelta());
        // Accepting keeps the turn from going on to the parent as well.
        event->accept();
    } else {
        QWidget::wheelEvent(event);
    }
}
