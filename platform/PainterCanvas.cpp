/*
 * Draws lines and rectangles of whole pixels, and text, on a QPainter. The pen, the brush and the
 * current position are state that the setters, MoveTo and LineTo change and later drawing calls
 * use. Lines and rectangles are all reduced to filled rectangles in Fill, the one place where
 * coordinates are scaled by Numerator over Denominator; TextOut goes to the painter directly.
 */
#include "platform/PainterCanvas.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QRect>

#include <algorithm>
#include <cstdlib>

QColor ToQColor(Rgb color) { return QColor(color.red, color.green, color.blue); }

Rgb ToRgb(const QColor& color)
{
    const QColor rgb = color.toRgb();
    return {static_cast<std::uint8_t>(rgb.red()), static_cast<std::uint8_t>(rgb.green()),
            static_cast<std::uint8_t>(rgb.blue())};
}

PainterCanvas::PainterCanvas(QPainter& painter)
    : PainterCanvas(painter, 1, 1)
{
}

// Draws with the caller's own painter, which must outlive the canvas, and switches its
// antialiasing off. Both parts of the scale are raised to at least 1, so Fill cannot divide by
// zero.
PainterCanvas::PainterCanvas(QPainter& painter, std::int32_t numerator, std::int32_t denominator)
    : Painter(painter)
    , Numerator(std::max<std::int32_t>(numerator, 1))
    , Denominator(std::max<std::int32_t>(denominator, 1))
{
    // Every rule above is about whole pixels; blending would smear them.
    Painter.setRenderHint(QPainter::Antialiasing, false);
}

void PainterCanvas::SetPenStyle(PenStyle style) { Style = style; }

void PainterCanvas::SetPenWidth(std::int32_t width) { Width = std::max<std::int32_t>(width, 1); }

void PainterCanvas::SetPenColor(Rgb color) { PenColor = color; }

void PainterCanvas::SetBrushColor(Rgb color) { BrushColor = color; }

void PainterCanvas::MoveTo(std::int32_t x, std::int32_t y)
{
    PositionX = x;
    PositionY = y;
}

void PainterCanvas::LineTo(std::int32_t x, std::int32_t y)
{
    if (Style == PenStyle::Solid) {
        DrawLine(PositionX, PositionY, x, y);
    }
    // The position moves on even when the pen draws nothing, so the next line starts from here.
    PositionX = x;
    PositionY = y;
}

void PainterCanvas::Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
{
    if (x2 < x1) {
        std::swap(x1, x2);
    }
    if (y2 < y1) {
        std::swap(y1, y2);
    }
    if (x1 == x2 || y1 == y2) {
        return;
    }
    const QRect area(x1, y1, x2 - x1, y2 - y1);
    Fill(area, BrushColor);
    if (Style != PenStyle::Solid) {
        return;
    }
    const std::int32_t w = Width;
    // The border lies inside the area, over the fill: with width 2 on rows 0 to 9 the bottom strip
    // takes rows 8 and 9. Intersecting keeps a pen wider than the rectangle from painting outside
    // it.
    Fill(QRect(x1, y1, x2 - x1, w).intersected(area), PenColor);     // top
    Fill(QRect(x1, y2 - w, x2 - x1, w).intersected(area), PenColor); // bottom
    Fill(QRect(x1, y1, w, y2 - y1).intersected(area), PenColor);     // left
    Fill(QRect(x2 - w, y1, w, y2 - y1).intersected(area), PenColor); // right
}

void PainterCanvas::FillRect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
{
    if (x2 < x1) {
        std::swap(x1, x2);
    }
    if (y2 < y1) {
        std::swap(y1, y2);
    }
    Fill(QRect(x1, y1, x2 - x1, y2 - y1), BrushColor);
}

void PainterCanvas::TextOut(std::int32_t x, std::int32_t y, std::int32_t height, const std::string& text)
{
    if (height < 1 || text.empty()) {
        return;
    }
    // The font is sized in the device's own pixels, then shrunk until its lines
    // are no further apart than asked.
    QFont font(QStringLiteral("sans-serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(height);
    const int spacing = QFontMetrics(font, Painter.device()).lineSpacing();
    if (spacing > height) {
        // With height 12 and a spacing of 14 the size becomes 144 / 14 = 10.
        font.setPixelSize(std::max(1, height * height / spacing));
    }
    Painter.save();
    Painter.setFont(font);
    Painter.setPen(ToQColor(PenColor));
    // drawText takes the baseline, so the ascent is added to make y the top of the text; it is
    // measured anew because the font may have shrunk.
    Painter.drawText(x, y + QFontMetrics(font, Painter.device()).ascent(), QString::fromStdString(text));
    Painter.restore();
}

void PainterCanvas::DrawLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
{
    const bool wide = Width > 1;
    const std::int32_t stepX = x2 > x1 ? 1 : (x2 < x1 ? -1 : 0);
    const std::int32_t stepY = y2 > y1 ? 1 : (y2 < y1 ? -1 : 0);

    if (stepX == 0 || stepY == 0) {
        // Horizontal and vertical lines, the only ones the program draws, are one
        // rectangle of pen squares.
        std::int32_t lastX = x2;
        std::int32_t lastY = y2;
        // A pen of width 1 leaves out the end point, so (2,5) to (6,5) fills pixels 2 to 5, and a
        // line of no length draws nothing.
        if (!wide) {
            if (stepX == 0 && stepY == 0) {
                return;
            }
            lastX -= stepX;
            lastY -= stepY;
        }
        // An even width reaches one pixel further left and up, as in Stamp: width 4 gives 2 before
        // and 1 after.
        const std::int32_t before = Width / 2;
        const std::int32_t after = (Width - 1) / 2;
        const QRect area(QPoint(std::min(x1, lastX) - before, std::min(y1, lastY) - before),
                         QPoint(std::max(x1, lastX) + after, std::max(y1, lastY) + after));
        Fill(area, PenColor);
        return;
    }

    // Bresenham from the start point; the end point only for wide pens.
    const std::int32_t dx = std::abs(x2 - x1);
    const std::int32_t dy = -std::abs(y2 - y1);
    std::int32_t error = dx + dy;
    std::int32_t x = x1;
    std::int32_t y = y1;
    while (x != x2 || y != y2) {
        Stamp(x, y);
        // Both tests need the error from before this step. From (0,0) to (3,1) it starts at 2, and
        // the points stamped are (0,0), (1,0) and (2,1).
        const std::int32_t twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += stepX;
        }
        if (twice <= dx) {
            error += dx;
            y += stepY;
        }
    }
    if (wide) {
        Stamp(x2, y2);
    }
}

void PainterCanvas::Stamp(std::int32_t x, std::int32_t y)
{
    Fill(QRect(x - Width / 2, y - Width / 2, Width, Width), PenColor);
}

void PainterCanvas::Fill(const QRect& area, Rgb color)
{
    if (area.isEmpty()) {
        return;
    }
    if (Numerator == Denominator) {
        Painter.fillRect(area, ToQColor(color));
        return;
    }
    // Rounded to the nearest painter pixel, halves up, in whole numbers.
    const auto scaled = [this](std::int32_t c) {
        // Adding Denominator before dividing by twice Denominator rounds to the nearest; the
        // negative branch rounds down, where plain division would round toward zero. At 3/2, 1
        // becomes 8 / 4 = 2 and -1 becomes -(7 / 4) = -1.
        const std::int64_t twice = 2 * static_cast<std::int64_t>(c) * Numerator + Denominator;
        const std::int64_t below = 2 * static_cast<std::int64_t>(Denominator);
        return static_cast<int>(twice >= 0 ? twice / below : -((below - 1 - twice) / below));
    };
    // Edges are scaled, not sizes, so areas that touch still touch after rounding: at 3/2 two
    // neighbours of width 1 get the edges 0, 2 and 3. QRect's right() would give the last pixel,
    // not the edge, so the width is added instead.
    const int left = scaled(area.left());
    const int top = scaled(area.top());
    const int right = scaled(area.left() + area.width());
    const int bottom = scaled(area.top() + area.height());
    if (right > left && bottom > top) {
        Painter.fillRect(QRect(left, top, right - left, bottom - top), ToQColor(color));
    }
}
