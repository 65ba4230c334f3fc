// canvas: the drawing surface, free of Qt, that everything the program draws goes
// through, with a canvas that records every call for the tests.
//
// The drawing surface that the outline drawing, the grid, the counter control and
// the printed page all draw through. It follows the conventions of the program's
// pictures: a line leaves out its end point, and a rectangle covers the pixels from
// (x1, y1) to (x2 - 1, y2 - 1), outlined with the pen and filled with the brush.
#pragma once

#include <cstdint>
#include <string>

enum class PenStyle : std::uint8_t {
    Solid,
    Clear, // draws nothing; a rectangle is then only filled
};

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    constexpr bool operator==(const Rgb&) const = default;
};

namespace Colors {
inline constexpr Rgb Black{0, 0, 0};
inline constexpr Rgb Red{255, 0, 0};
inline constexpr Rgb Navy{0, 0, 128};
inline constexpr Rgb White{255, 255, 255};
} // namespace Colors

class Canvas {
public:
    virtual ~Canvas() = default;

    virtual void SetPenStyle(PenStyle style) = 0;
    virtual void SetPenWidth(std::int32_t width) = 0;
    virtual void SetPenColor(Rgb color) = 0;
    virtual void SetBrushColor(Rgb color) = 0;

    virtual void MoveTo(std::int32_t x, std::int32_t y) = 0;
    // Draws from the current position to (x, y), leaving out (x, y), which becomes
    // the current position.
    virtual void LineTo(std::int32_t x, std::int32_t y) = 0;
    // Outline with the pen and inside with the brush; right and bottom exclusive.
    virtual void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) = 0;
    // Brush only, no outline; right and bottom exclusive.
    virtual void FillRect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) = 0;
    // One line of text (UTF-8) in the pen's colour, in a plain sans-serif font
    // whose lines are `height` pixels apart, its top-left corner at (x, y).
    virtual void TextOut(std::int32_t x, std::int32_t y, std::int32_t height, const std::string& text) = 0;
};
