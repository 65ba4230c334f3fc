#include "ui/PaintBox.h"

#include "platform/PainterCanvas.h"

#include <QMouseEvent>
#include <QPainter>

PaintBox::PaintBox(QWidget* parent)
    : QWidget(parent)
{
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
    repaint();
}

void PaintBox::InvalidateArea(const QRect& area)
{
    const QRect visible = area & rect();
    if (visible.isEmpty()) {
        return;
    }
    StaleArea += visible;
    update(visible);
}

void PaintBox::DrawNow(const std::function<void(Canvas&)>& draw)
{
    if (NeedsRedraw || Surface.size() != size()) {
        RedrawSurface();
    } else {
        RedrawStaleArea();
    }
    {
        QPainter painter(&Surface);
        PainterCanvas canvas(painter);
        draw(canvas);
    }
    repaint();
}

void PaintBox::RedrawSurface()
{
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
        painter.setClipRegion(clip);
    }
    // What lies between the lines drawn is the window's own background.
    const QWidget* behind = parentWidget() != nullptr ? parentWidget() : this;
    painter.fillRect(Surface.rect(), behind->palette().color(QPalette::Window));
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
}

void PaintBox::resizeEvent(QResizeEvent* event)
{
    NeedsRedraw = true;
    QWidget::resizeEvent(event);
}

void PaintBox::mousePressEvent(QMouseEvent* event)
{
    if (OnMouseDown) {
        const QPoint at = event->position().toPoint();
        OnMouseDown(event->button(), event->buttons(), at.x(), at.y());
    }
}

void PaintBox::mouseMoveEvent(QMouseEvent* event)
{
    if (OnMouseMove) {
        const QPoint at = event->position().toPoint();
        OnMouseMove(event->buttons(), at.x(), at.y());
    }
}
