// A canvas that draws nothing and remembers every call, so that tests and tools
// can check exactly what a drawing routine asked for.
#pragma once

#include "canvas/Canvas.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

struct CanvasCall {
    enum class Kind : std::uint8_t { PenStyle, PenWidth, PenColor, BrushColor, MoveTo, LineTo, Rectangle, FillRect, Text };

    Kind kind = Kind::MoveTo;
    std::int32_t a = 0; // width, or x / x1
    std::int32_t b = 0; // y / y1
    std::int32_t c = 0; // x2, or a text's height
    std::int32_t d = 0; // y2
    PenStyle style = PenStyle::Solid;
    Rgb color;

    static CanvasCall Of(Kind kind, std::int32_t a = 0, std::int32_t b = 0, std::int32_t c = 0, std::int32_t d = 0)
    {
        CanvasCall call;
        call.kind = kind;
        call.a = a;
        call.b = b;
        call.c = c;
        call.d = d;
        return call;
    }

    bool operator==(const CanvasCall&) const = default;
};

// A line as drawn: its two ends and the pen in force when it was drawn.
struct DrawnLine {
    std::int32_t x1 = 0;
    std::int32_t y1 = 0;
    std::int32_t x2 = 0;
    std::int32_t y2 = 0;
    std::int32_t width = 1;
    Rgb color;

    bool operator==(const DrawnLine&) const = default;
};

std::ostream& operator<<(std::ostream& out, const DrawnLine& line);

// A text as drawn: where, how high, what, and the pen's colour.
struct DrawnText {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t height = 0;
    std::string text;
    Rgb color;

    bool operator==(const DrawnText&) const = default;
};

class RecordingCanvas : public Canvas {
public:
    void SetPenStyle(PenStyle style) override;
    void SetPenWidth(std::int32_t width) override;
    void SetPenColor(Rgb color) override;
    void SetBrushColor(Rgb color) override;
    void MoveTo(std::int32_t x, std::int32_t y) override;
    void LineTo(std::int32_t x, std::int32_t y) override;
    void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
    void FillRect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
    void TextOut(std::int32_t x, std::int32_t y, std::int32_t height, const std::string& text) override;

    const std::vector<CanvasCall>& Calls() const { return CallLog; }
    const std::vector<DrawnLine>& Lines() const { return LineLog; }
    const std::vector<DrawnText>& Texts() const { return TextLog; }
    std::int32_t PenWidth() const { return CurrentPenWidth; }
    Rgb PenColor() const { return CurrentPenColor; }
    PenStyle PenStyleInForce() const { return CurrentPenStyle; }
    void Clear();

private:
    std::vector<CanvasCall> CallLog;
    std::vector<DrawnLine> LineLog;
    std::vector<DrawnText> TextLog;
    std::int32_t PositionX = 0;
    std::int32_t PositionY = 0;
    std::int32_t CurrentPenWidth = 1;
    Rgb CurrentPenColor = Colors::Black;
    PenStyle CurrentPenStyle = PenStyle::Solid;
};
