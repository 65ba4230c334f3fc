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
#pragma once

#include <QImage>
#include <QRegion>
#include <QWidget>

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
    QRect VisibleArea() const { return {PictureOrigin, size()}; }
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
};
