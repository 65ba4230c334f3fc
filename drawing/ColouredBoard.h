// A board drawn in the pictures' colours wherever it is shown at a size of its
// own: in the grid, on a printed page and in the gallery's tiles. Each piece is
// filled with its palette colour (PieceColours.h) and free box cells white, then
// every edge the outline drawing draws is drawn over the fills in the pictures'
// dark grey. Cells outside the box are left as they are.
#pragma once

#include "canvas/Canvas.h"

#include <cstdint>

class QuiloBox;

// With cell size s, board column j spans x0 + (j - 1) * s to x0 + j * s, and row
// i likewise from y0, as in QuiloBox::DrawOutlines; the lines are `penWidth`
// pixels wide. The pen is left solid, dark grey and that wide.
void DrawColouredBoard(Canvas& canvas, const QuiloBox& board, std::int32_t pieceCount, std::int32_t cellSize,
                       std::int32_t x0, std::int32_t y0, std::int32_t penWidth);
