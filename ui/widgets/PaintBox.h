// ui/widgets: the controls the windows are built from, knowing no box, piece or
// window: the paint box, tool buttons and their glyphs, arrows, labels, tab
// rows, aligned pages, shapes and the windows' font.
//
// A drawing area that keeps what is drawn on it: the paint handler draws the whole
// picture into the area's own image when it is invalidated, or only a part of it
// when only that part changed, and a command can also draw straight onto that
// image at once (as box editing does for one cell) without a full repaint. The
// area paints no background of its own beyond the colour of the window behind it.
// A selection (the rectangle of a Shift+drag) is shown over the picture without
// becoming part of it.
//
// The area may show a part of a larger picture: its origin is the picture's pixel
// at the area's top-left corner. Drawing, invalidated parts, the selection and the
// mouse's positions are all in the picture's pixels, wherever the area stands;
// only the part on view is kept.
//
// The picture may also be shown larger or smaller than pixel for pixel (a zoom):
// then it is drawn on the screen's own pixels, whatever their ratio to the
// window's, through a scaled canvas (platform/PainterCanvas.h), so that its lines
// stay sharp; the origin is then in the window's pixels of the scaled picture, as
// the scroll bars that move it count. The mouse's positions are still reported in
// the picture's pixels.
#pragma once

#include <QImage>
#include <QRegion>
#include <QWidget>

#include <cstdint>
#include <functional>

class Canvas;

class PaintBox : public QWidget {
    Q_OBJECT

public:
    explicit PaintBox(QWidget* parent = nullptr);

    std::function<void(Canvas&)> OnPaint;
    // Button pressed, all buttons held, keys held, position in the picture's pixels.
    std::function<void(Qt::MouseButton, Qt::MouseButtons, Qt::KeyboardModifiers, int, int)> OnMouseDown;
    std::function<void(Qt::MouseButtons, int, int)> OnMouseMove;
    // Button released, position in the picture's pixels.
    std::function<void(Qt::MouseButton, int, int)> OnMouseUp;
    // The wheel's turn in eighths of a degree (120 a notch), up and left positive.
    std::function<void(QPoint)> OnWheel;
    // The wheel turned with Ctrl held, with the pointer's position in the area;
    // without this handler such a turn goes to OnWheel as any other.
    std::function<void(QPoint, QPointF)> OnCtrlWheel;

    // Marks the whole area for repainting by the paint handler.
    void Invalidate();
    // Repaints the whole area through the paint handler before returning.
    void InvalidateAndUpdate();
    // Marks one part of the area for repainting at the next paint: the paint handler
    // runs clipped to it, and only that part goes to the screen.
    void InvalidateArea(const QRect& area);
    // Draws on the area's current picture at once, outside the paint handler.
    void DrawNow(const std::function<void(Canvas&)>& draw);
    // The part on view of the picture as last drawn (paint handler and direct
    // drawing); its pixel (0, 0) is the picture's pixel Origin().
    const QImage& Picture() const { return Surface; }
    // Shows the part of the picture from `origin` on, redrawn by the paint handler.
    void SetOrigin(QPoint origin);
    QPoint Origin() const { return PictureOrigin; }
    // The picture's pixels on view.
    QRect VisibleArea() const;
    // Shows the picture at a scale: `viewUnit` pixels of the window for every
    // `pictureUnit` pixels of the picture (a grid cell), drawn on the screen's own
    // pixels with every cell a whole number of them wide.
    void SetScale(int pictureUnit, int viewUnit);
    // The window's pixels that a length of the picture, from its corner, takes
    // (rounded up), and the picture's pixels within a length of the window's.
    int ViewLength(int pictureLength) const;
    int PictureLength(int viewLength) const;
    // A rectangle of the picture in the window's pixels of the whole scaled picture
    // (not moved by the origin), covering every pixel of it.
    QRect ViewRect(const QRect& area) const;
    // The picture's pixel at a position of the area (its own coordinates).
    QPoint PictureAt(QPointF position) const;
    // The ratio of the screen's pixels to the window's that the picture is drawn at.
    qreal DrawingRatio() const;

    // Shows `area` (pixels) as selected over the picture, marked for erasing or for
    // filling; an empty area shows none.
    void SetSelection(const QRect& area, bool erase);
    const QRect& Selection() const { return SelectedArea; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // The picture's coordinate c on the screen's pixels, and back: the picture's
    // pixel that covers a screen pixel.
    int ToDevice(int c) const;
    int FromDevice(int d) const;
    // The scale in screen pixels per picture pixel, as a fraction.
    std::int64_t Numerator() const;
    std::int64_t Denominator() const { return Scaled ? PictureUnit : 1; }
    // The screen pixel at the area's top-left corner.
    QPoint DeviceOrigin() const;
    // A rectangle of the picture in the surface's pixels, and in the area's.
    QRect SurfaceRect(const QRect& area) const;
    QRect AreaRect(const QRect& area) const;
    QSize SurfaceSize() const;
    bool SurfaceIsStale() const;
    void RedrawSurface();
    void RedrawStaleArea();
    // Runs the paint handler on the picture, within `clip` unless it is empty.
    void PaintSurface(const QRegion& clip);

    QImage Surface;
    QPoint PictureOrigin;
    bool NeedsRedraw = true;
    QRegion StaleArea;
    QRect SelectedArea;
    bool SelectionErases = false;
    bool Scaled = false; // drawn through SetScale, on the screen's pixels
    int PictureUnit = 1;
    int ViewUnit = 1;
    qreal SurfaceRatio = 1; // the ratio the surface was drawn at
};
