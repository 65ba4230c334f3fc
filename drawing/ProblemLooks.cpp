#include "drawing/ProblemLooks.h"

#include "engine/board/QuiloBox.h"

#include <algorithm>

std::int32_t HatchSpacing(std::int32_t cellSize) { return std::max(3, cellSize / 3); }

void HatchCell(Canvas& canvas, std::int32_t x, std::int32_t y, std::int32_t cellSize, bool falling)
{
    const std::int32_t step = HatchSpacing(cellSize);
    const std::int64_t last = cellSize - 1;
    // Rising lines are x + y = c, falling ones x - y = c, for c on the lattice;
    // each meets the square's pixels, x to x + s - 1 and y to y + s - 1, in one
    // run, drawn from its first pixel up to the one after its last, which a
    // line leaves out.
    const std::int64_t low = falling ? std::int64_t{x} - y - last : std::int64_t{x} + y;
    const std::int64_t high = low + 2 * last;
    for (std::int64_t c = low - ((low % step) + step) % step; c <= high; c += step) {
        const std::int64_t xa = falling ? std::max<std::int64_t>(x, c + y) : std::max<std::int64_t>(x, c - y - last);
        const std::int64_t xb =
            falling ? std::min<std::int64_t>(x + last, c + y + last) : std::min<std::int64_t>(x + last, c - y);
        if (xb < xa) {
            continue;
        }
        const auto yOf = [&](std::int64_t px) { return falling ? px - c : c - px; };
        canvas.MoveTo(static_cast<std::int32_t>(xa), static_cast<std::int32_t>(yOf(xa)));
        canvas.LineTo(static_cast<std::int32_t>(xb + 1), static_cast<std::int32_t>(yOf(xb + 1)));
    }
}

void HatchFixedPieces(Canvas& canvas, const QuiloBox& board, std::int32_t fixedCount, std::int32_t cellSize,
                      std::int32_t x0, std::int32_t y0, Rgb colour, std::int32_t penWidth)
{
    if (fixedCount <= 0) {
        return;
    }
    canvas.SetPenStyle(PenStyle::Solid);
    canvas.SetPenWidth(penWidth);
    canvas.SetPenColor(colour);
    const std::int32_t columns = board.GetBoxColumns();
    for (std::int32_t i = 1; i < board.GetBoxRows() - 1; ++i) {
        for (std::int32_t j = 1; j < columns - 1; ++j) {
            const std::int32_t code = board.GetCell(i * columns + j);
            if (code >= 0 && code < fixedCount) {
                HatchCell(canvas, x0 + (j - 1) * cellSize, y0 + (i - 1) * cellSize, cellSize, code % 2 == 1);
            }
        }
    }
}

void MarkMayStayEmpty(Canvas& canvas, std::int32_t x, std::int32_t y, std::int32_t cellSize, Rgb colour)
{
    const std::int32_t arm = std::max(1, cellSize / 6);
    const std::int32_t thick = std::max(1, cellSize / 10);
    const std::int32_t mx = x + cellSize / 2;
    const std::int32_t my = y + cellSize / 2;
    canvas.SetBrushColor(colour);
    canvas.FillRect(mx - arm, my - thick / 2, mx + arm + 1, my - thick / 2 + thick);
    canvas.FillRect(mx - thick / 2, my - arm, mx - thick / 2 + thick, my + arm + 1);
}
