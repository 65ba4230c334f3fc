/*
 * Keeps the visible part of a picture in an image and copies that image to the screen.
 * Invalidating only marks what is out of date; the next paint event or DrawNow runs OnPaint for
 * it, on everything or clipped to the stale part. Three kinds of coordinates meet here: the
 * picture's pixels, the window's pixels and the screen pixels in which the surface is kept.
 * ToDevice and FromDevice convert between the first and the last, and the other conversions build
 * on them. The selection is painted over the copy and does not touch the surface.
 */
#include "ui/widgets/PaintBox.h"

#include "platform/PainterCanvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// Division rounded toward minus infinity, for coordinates left of or above the
// picture's corner too.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a >= 0 ? a / b : -((b - 1 - a) / b); }

} // namespace

PaintBox::PaintBox(QWidget* parent)
    : QWidget(parent)
{
    // Qt then erases nothing before a paint, so paintEvent has to cover all of the exposed area.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PaintBox::SetScale(int pictureUnit, int viewUnit)
{
    pictureUnit = std::max(pictureUnit, 1);
    viewUnit = std::max(viewUnit, 1);
    // Scaled is tested too, because the units start as 1 and 1: a first SetScale(1, 1) still has
    // to switch to drawing on the screen's pixels.
    if (Scaled && pictureUnit == PictureUnit && viewUnit == ViewUnit) {
        return;
    }
    Scaled = true;
    PictureUnit = pictureUnit;
    ViewUnit = viewUnit;
    Invalidate();
}

// Until SetScale is called the surface is in window pixels, and Qt enlarges it on a dense screen.
qreal PaintBox::DrawingRatio() const { return Scaled ? devicePixelRatioF() : 1.0; }

std::int64_t PaintBox::Numerator() const
{
    if (!Scaled) {
        return 1;
    }
    // Rounding makes each picture unit a whole number of screen pixels: a view unit of 15 at ratio
    // 1.25 is 18.75 and becomes 19. The minimum of 1 keeps FromDevice from dividing by zero.
    return std::max<std::int64_t>(1, std::llround(ViewUnit * DrawingRatio()));
}

int PaintBox::ToDevice(int c) const
{
    const std::int64_t denominator = Denominator();
    // This is c * numerator / denominator rounded to the nearest whole, halves upward. At 3/2,
    // coordinates 0, 1 and 2 go to 0, 2 and 3.
    return static_cast<int>(FloorDiv(2 * static_cast<std::int64_t>(c) * Numerator() + denominator, 2 * denominator));
}

// The largest picture coordinate whose screen pixel is at or before d.
int PaintBox::FromDevice(int d) const
{
    // Solves ToDevice(c) <= d for c in whole numbers. At 3/2, d = 1 gives 5 / 6 = 0 and d = 2
    // gives 9 / 6 = 1, so picture pixel 0 covers screen pixels 0 and 1.
    return static_cast<int>(FloorDiv(Denominator() * (2 * static_cast<std::int64_t>(d) + 1) - 1, 2 * Numerator()));
}

QPoint PaintBox::DeviceOrigin() const
{
    const qreal ratio = DrawingRatio();
    return {static_cast<int>(std::lround(PictureOrigin.x() * ratio)),
            static_cast<int>(std::lround(PictureOrigin.y() * ratio))};
}

QSize PaintBox::SurfaceSize() const
{
    const qreal ratio = DrawingRatio();
    return {static_cast<int>(std::ceil(width() * ratio)), static_cast<int>(std::ceil(height() * ratio))};
}

QRect PaintBox::SurfaceRect(const QRect& area) const
{
    if (area.isEmpty()) {
        return {};
    }
    // The far edge is where the next picture pixel starts, less one, so neighbouring areas meet
    // without a gap or an overlap.
    const QRect device(QPoint(ToDevice(area.left()), ToDevice(area.top())),
                       QPoint(ToDevice(area.right() + 1) - 1, ToDevice(area.bottom() + 1) - 1));
    return device.translated(-DeviceOrigin());
}

QRect PaintBox::AreaRect(const QRect& area) const
{
    const QRect device = SurfaceRect(area);
    // When shrunk, an area may cover no screen pixel: at 1/4, picture pixel 0 alone runs from 0 to
    // -1.
    if (device.isEmpty()) {
        return {};
    }
    const qreal ratio = DrawingRatio();
    return QRect(QPoint(static_cast<int>(std::floor(device.left() / ratio)),
                        static_cast<int>(std::floor(device.top() / ratio))),
                 QPoint(static_cast<int>(std::ceil((device.right() + 1) / ratio)) - 1,
                        static_cast<int>(std::ceil((device.bottom() + 1) / ratio)) - 1));
}

int PaintBox::ViewLength(int pictureLength) const
{
    return static_cast<int>(std::ceil(ToDevice(pictureLength) / DrawingRatio()));
}

int PaintBox::PictureLength(int viewLength) const
{
    // Finds the picture pixel under the last screen pixel of the length, then adds one to turn a
    // position into a count.
    return FromDevice(static_cast<int>(std::lround(viewLength * DrawingRatio())) - 1) + 1;
}

QRect PaintBox::ViewRect(const QRect& area) const
{
    if (area.isEmpty()) {
        return {};
    }
    const qreal ratio = DrawingRatio();
    return QRect(QPoint(static_cast<int>(std::floor(ToDevice(area.left()) / ratio)),
                        static_cast<int>(std::floor(ToDevice(area.top()) / ratio))),
                 QPoint(static_cast<int>(std::ceil(ToDevice(area.right() + 1) / ratio)) - 1,
                        static_cast<int>(std::ceil(ToDevice(area.bottom() + 1) / ratio)) - 1));
}

QPoint PaintBox::PictureAt(QPointF position) const
{
    const qreal ratio = DrawingRatio();
    const QPoint origin = DeviceOrigin();
    return {FromDevice(static_cast<int>(std::floor(position.x() * ratio)) + origin.x()),
            FromDevice(static_cast<int>(std::floor(position.y() * ratio)) + origin.y())};
}

QRect PaintBox::VisibleArea() const
{
    const QPoint origin = DeviceOrigin();
    const QSize surface = SurfaceSize();
    return QRect(QPoint(FromDevice(origin.x()), FromDevice(origin.y())),
                 QPoint(FromDevice(origin.x() + surface.width() - 1), FromDevice(origin.y() + surface.height() - 1)));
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
    const QRect visible = area & VisibleArea();
    if (visible.isEmpty()) {
        return;
    }
    // Kept in picture pixels and converted when painted. A new origin or scale invalidates
    // everything, so the list is not carried over to another view.
    StaleArea += visible;
    update(AreaRect(visible));
}

void PaintBox::SetOrigin(QPoint origin)
{
    if (origin == PictureOrigin) {
        return;
    }
    PictureOrigin = origin;
    Invalidate();
}

bool PaintBox::SurfaceIsStale() const
{
    // The size and ratio are compared as well, which catches a window moved to a screen of another
    // density.
    return NeedsRedraw || Surface.size() != SurfaceSize() || SurfaceRatio != DrawingRatio();
}

void PaintBox::DrawNow(const std::function<void(Canvas&)>& draw)
{
    // Pending redraws go first; left for the repaint below, they would run OnPaint over what draw
    // adds. That drawing lasts only until OnPaint next covers the place, so the handler must be
    // able to reproduce it.
    if (SurfaceIsStale()) {
        RedrawSurface();
    } else {
        RedrawStaleArea();
    }
    {
        // The inner block ends this painter before repaint() reads the surface.
        QPainter painter(&Surface);
        painter.translate(-DeviceOrigin());
        PainterCanvas canvas(painter, static_cast<std::int32_t>(Numerator()), static_cast<std::int32_t>(Denominator()));
        draw(canvas);
    }
    repaint();
}

void PaintBox::RedrawSurface()
{
    Surface = QImage(SurfaceSize(), QImage::Format_RGB32);
    SurfaceRatio = DrawingRatio();
    PaintSurface(QRegion());
    NeedsRedraw = false;
    StaleArea = QRegion();
}

void PaintBox::RedrawStaleArea()
{
    // The test matters: PaintSurface takes an empty region to mean no clip and would redraw the
    // whole surface.
    if (!StaleArea.isEmpty()) {
        PaintSurface(StaleArea);
        StaleArea = QRegion();
    }
}

void PaintBox::PaintSurface(const QRegion& clip)
{
    QPainter painter(&Surface);
    if (!clip.isEmpty()) {
        QRegion device;
        for (const QRect& area : clip) {
            device += SurfaceRect(area);
        }
        // Set before the translation below, as the region is already in surface pixels. It also
        // confines the background fill to the stale part.
        painter.setClipRegion(device);
    }
    // What lies between the lines drawn is the window's own background.
    const QWidget* behind = parentWidget() != nullptr ? parentWidget() : this;
    painter.fillRect(Surface.rect(), behind->palette().color(QPalette::Window));
    painter.translate(-DeviceOrigin());
    if (OnPaint) {
        PainterCanvas canvas(painter, static_cast<std::int32_t>(Numerator()), static_cast<std::int32_t>(Denominator()));
        OnPaint(canvas);
    }
}

void PaintBox::paintEvent(QPaintEvent* event)
{
    if (SurfaceIsStale()) {
        RedrawSurface();
    } else {
        RedrawStaleArea();
    }
    QPainter painter(this);
    const qreal ratio = SurfaceRatio;
    if (ratio == 1.0) {
        painter.drawImage(event->rect(), Surface, event->rect());
    } else {
        // The surface is in the screen's pixels: laid on them one for one.
        painter.scale(1 / ratio, 1 / ratio);
        const QRect area = event->rect();
        // Rounded outward to take in partly touched pixels: at ratio 1.25, columns 3 to 6 become 3
        // to 8. The intersection stops it at the surface's edge.
        const QRect device = QRect(QPoint(static_cast<int>(std::floor(area.left() * ratio)),
                                          static_cast<int>(std::floor(area.top() * ratio))),
                                   QPoint(static_cast<int>(std::ceil((area.right() + 1) * ratio)) - 1,
                                          static_cast<int>(std::ceil((area.bottom() + 1) * ratio)) - 1))
                             & Surface.rect();
        painter.drawImage(device.topLeft(), Surface, device);
    }
    if (!SelectedArea.isEmpty()) {
        // A see-through wash with a dashed frame: the cells under it stay readable.
        const QColor colour = SelectionErases ? QColor(200, 0, 0) : QColor(0, 120, 215);
        QColor wash = colour;
        wash.setAlpha(60);
        const QRect selected = SurfaceRect(SelectedArea);
        const int pen = std::max(1, static_cast<int>(std::lround(ratio)));
        painter.fillRect(selected, wash);
        painter.setPen(QPen(colour, pen, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        // Inset so that the pen stays within the selection, which is all that SetSelection
        // repaints. With a pen of 2 on 10 pixels, the lines lie at 1 and 9 and paint pixels 0-1
        // and 8-9.
        painter.drawRect(selected.adjusted(pen / 2, pen / 2, -1 - (pen - 1) / 2, -1 - (pen - 1) / 2));
    }
}

void PaintBox::SetSelection(const QRect& area, bool erase)
{
    if (area == SelectedArea && erase == SelectionErases) {
        return;
    }
    // Both the old and the new place are repainted, from the kept surface without running OnPaint.
    update(AreaRect(SelectedArea));
    SelectedArea = area;
    SelectionErases = erase;
    update(AreaRect(SelectedArea));
}

void PaintBox::resizeEvent(QResizeEvent* event)
{
    NeedsRedraw = true;
    QWidget::resizeEvent(event);
}

void PaintBox::mousePressEvent(QMouseEvent* event)
{
    if (OnMouseDown) {
        const QPoint at = PictureAt(event->position());
        OnMouseDown(event->button(), event->buttons(), event->modifiers(), at.x(), at.y());
    }
}

void PaintBox::mouseMoveEvent(QMouseEvent* event)
{
    if (OnMouseMove) {
        const QPoint at = PictureAt(event->position());
        OnMouseMove(event->buttons(), at.x(), at.y());
    }
}

void PaintBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (OnMouseUp) {
        const QPoint at = PictureAt(event->position());
        OnMouseUp(event->button(), at.x(), at.y());
    }
}

void PaintBox::wheelEvent(QWheelEvent* event)
{
    if ((event->modifiers() & Qt::ControlModifier) && OnCtrlWheel) {
        OnCtrlWheel(event->angleDelta(), event->position());
        event->accept();
    } else if (OnWheel) {
        OnWheel(event->angleDelta());
        event->accept();
    } else {
        // QWidget ignores the event, which passes it on to the parent.
        QWidget::wheelEvent(event);
    }
}
