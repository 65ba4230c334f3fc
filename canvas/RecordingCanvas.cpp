/*
 * Writes each drawing call into a call log in the order made and draws nothing. The pen setters
 * and MoveTo also keep the current pen and position, which LineTo and TextOut copy into separate
 * logs of lines and texts, so an entry there can be read without replaying the calls before it.
 */
#include "canvas/RecordingCanvas.h"

#include <ostream>

std::ostream& operator<<(std::ostream& out, const DrawnLine& line)
{
    // The colour parts are bytes, which a stream would print as characters; cast to int, red comes
    // out as rgb(255, 0, 0).
    return out << "(" << line.x1 << ", " << line.y1 << ")-(" << line.x2 << ", " << line.y2 << ") width "
               << line.width << " rgb(" << int(line.color.red) << ", " << int(line.color.green) << ", "
               << int(line.color.blue) << ")";
}

void RecordingCanvas::SetPenStyle(PenStyle style)
{
    CurrentPenStyle = style;
    CanvasCall call = CanvasCall::Of(CanvasCall::Kind::PenStyle);
    call.style = style;
    CallLog.push_back(call);
}

void RecordingCanvas::SetPenWidth(std::int32_t width)
{
    CurrentPenWidth = width;
    CallLog.push_back(CanvasCall::Of(CanvasCall::Kind::PenWidth, width));
}

void RecordingCanvas::SetPenColor(Rgb color)
{
    CurrentPenColor = color;
    CanvasCall call = CanvasCall::Of(CanvasCall::Kind::PenColor);
    call.color = color;
    CallLog.push_back(call);
}

void RecordingCanvas::SetBrushColor(Rgb color)
{
    CanvasCall call = CanvasCall::Of(CanvasCall::Kind::BrushColor);
    call.color = color;
    CallLog.push_back(call);
}

void RecordingCanvas::MoveTo(std::int32_t x, std::int32_t y)
{
    PositionX = x;
    PositionY = y;
    CallLog.push_back(CanvasCall::Of(CanvasCall::Kind::MoveTo, x, y));
}

void RecordingCanvas::LineTo(std::int32_t x, std::int32_t y)
{
    CallLog.push_back(CanvasCall::Of(CanvasCall::Kind::LineTo, x, y));
    // Logged before the position moves, since the old position is the line's start. A Clear pen's
    // lines are logged too.
    LineLog.push_back({PositionX, PositionY, x, y, CurrentPenWidth, CurrentPenColor});
    PositionX = x;
    PositionY = y;
}

void RecordingCanvas::Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
{
    CallLog.push_back(CanvasCall::Of(CanvasCall::Kind::Rectangle, x1, y1, x2, y2));
}

void RecordingCanvas::FillRect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
{
    CallLog.push_back(CanvasCall::Of(CanvasCall::Kind::FillRect, x1, y1, x2, y2));
}

void RecordingCanvas::TextOut(std::int32_t x, std::int32_t y, std::int32_t height, const std::string& text)
{
    // The call entry has no room for the string, so calls differing in text alone compare equal
    // here; TextLog tells them apart.
    CallLog.push_back(CanvasCall::Of(CanvasCall::Kind::Text, x, y, height));
    TextLog.push_back({x, y, height, text, CurrentPenColor});
}

void RecordingCanvas::Clear()
{
    // The pen and the position stay in force for what is drawn next.
    CallLog.clear();
    LineLog.clear();
    TextLog.clear();
}
