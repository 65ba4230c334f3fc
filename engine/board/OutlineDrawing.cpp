// Outline drawing of the board: a segment along every edge between two board
// cells whose codes differ, which outlines the box, its holes and every piece.
#include "canvas/Canvas.h"
#include "engine/board/QuiloBox.h"

void QuiloBox::DrawOutlines(Canvas& canvas, std::int32_t cellSize, std::int32_t x0, std::int32_t y0) const
{
    if (BoxColumns <= 2) {
        return;
    }
    canvas.SetPenStyle(PenStyle::Solid);
    canvas.SetPenWidth(PenWidth);
    canvas.SetPenColor(Colors::Red);
    DrawEdges(canvas, cellSize, x0, y0);
}

void QuiloBox::DrawEdges(Canvas& canvas, std::int32_t cellSize, std::int32_t x0, std::int32_t y0) const
{
    // Board row i spans y0 + (i - 1) * s to y0 + i * s, and likewise for columns,
    // so the box's first row and column start at the origin. The last row and
    // column hold only border cells and are only compared from the cell before.
    for (std::int32_t i = 0; i <= BoxRows - 2; ++i) {
        for (std::int32_t j = 0; j <= BoxColumns - 2; ++j) {
            const std::int32_t index = i * BoxColumns + j;
            const std::int32_t code = Board[index];
            if (code != Board[index + 1]) {
                canvas.MoveTo(x0 + j * cellSize, y0 + (i - 1) * cellSize);
                canvas.LineTo(x0 + j * cellSize, y0 + i * cellSize);
            }
            if (code != Board[index + BoxColumns]) {
                canvas.MoveTo(x0 + (j - 1) * cellSize, y0 + i * cellSize);
                canvas.LineTo(x0 + j * cellSize, y0 + i * cellSize);
            }
        }
    }
}
