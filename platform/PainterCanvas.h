// The canvas that draws with a QPainter on any Qt paint device (widget, image,
// printer), pixel for pixel by the canvas conventions, and the conversions
// between the core's Rgb and QColor.
#pragma once

#include "canvas/Canvas.h"

#include <QColor>

#include <cstdint>

class QPainter;
class QRect;

QColor ToQColor(Rgb color);
Rgb ToRgb(const QColor& color);

// Pixel rules:
// - A line drawn with a 1-pixel pen paints the pixels from its start up to, but
//   not including, its end point (Bresenham for slanted lines).
// - A pen of width w > 1 paints a w x w square on every pixel of the 1-pixel line
//   and on its end point too. The square covers w / 2 pixels before the pixel
//   and (w - 1) / 2 after it, so an even width sits symmetrically on the grid
//   line between two pixels and an odd width puts its spare pixel to the right
//   and below. Because the end point is included, two wide segments that meet at
//   a corner, or continue each other, overlap there and leave no notch.
// - Rectangle(x1, y1, x2, y2) covers the pixels x1 .. x2 - 1, y1 .. y2 - 1: the
//   brush fills all of them, then the pen outlines the border inside that area,
//   w pixels deep.
// - FillRect fills the same area with the brush only.
// - With the Clear pen style, lines draw nothing and rectangles are only filled.
// - TextOut draws one line of text with its top at y, in the pen's colour.
// A width below 1 draws as 1. Antialiasing is switched off on the painter.
// Until set, the pen is solid, 1 pixel wide and black, and the brush white.
//
// A scaled canvas draws every pixel of these rules as a block of the painter's
// pixels: the canvas's coordinate c becomes the painter's pixel
// round(c * numerator / denominator), and a pixel covers the painter's pixels
// from its own coordinate up to the next one's. Every area keeps its edges on
// whole pixels, so nothing is blended; and where a length of `denominator`
// (a grid cell) is a whole number of painter pixels, every cell, and every line
// at the same place within a cell, is drawn the same number of pixels wide.
class PainterCanvas final : public Canvas {
public:
    explicit PainterCanvas(QPainter& painter);
    PainterCanvas(QPainter& painter, std::int32_t numerator, std::int32_t denominator);

    void SetPenStyle(PenStyle style) override;
    void SetPenWidth(std::int32_t width) override;
    void SetPenColor(Rgb color) override;
    void SetBrushColor(Rgb color) override;

    void MoveTo(std::int32_t x, std::int32_t y) override;
    void LineTo(std::int32_t x, std::int32_t y) override;
    void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
    void FillRect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
    // Drawn as Qt draws text, antialiased as the font asks, in the pen's colour.
    void TextOut(std::int32_t x, std::int32_t y, std::int32_t height, const std::string& text) override;

private:
    void DrawLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
    // Paints the pen's square on the pixel (x, y).
    void Stamp(std::int32_t x, std::int32_t y);
    void Fill(const QRect& area, Rgb color);

    QPainter& Painter;
    std::int32_t Numerator = 1;
    std::int32_t Denominator = 1;
    PenStyle Style = PenStyle::Solid;
    std::int32_t Width = 1;
    Rgb PenColor = Colors::Black;
    Rgb BrushColor = Colors::White;
    std::int32_t PositionX = 0;
    std::int32_t PositionY = 0;
};
