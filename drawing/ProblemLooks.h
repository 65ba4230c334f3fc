// How the cells of a problem beyond a plain box look wherever a box or a
// packing is drawn (the grid, printed pages, pictures, the gallery): a piece
// kept in place is hatched, its cells crossed by thin diagonal lines over
// whatever fill they have, and a cell that may stay empty carries a small
// plus in its middle. The hatching's lines lie on one lattice of the whole
// drawing, so they run on unbroken from cell to cell of a piece.
#pragma once

#include "canvas/Canvas.h"

#include <cstdint>

class QuiloBox;

// The lines' spacing for cell size s: a third of the cell, at least 3 pixels.
std::int32_t HatchSpacing(std::int32_t cellSize);

// Hatches the square of side `cellSize` at (x, y), with the canvas's pen in
// force: lines rising to the right, or falling to the right when `falling`.
void HatchCell(Canvas& canvas, std::int32_t x, std::int32_t y, std::int32_t cellSize, bool falling);

// Hatches every cell of `board` labelled 0 to fixedCount - 1 (the pieces kept
// in place, ProblemPacker.h), board column j spanning x0 + (j - 1) * s to
// x0 + j * s as in QuiloBox::DrawOutlines; one piece in two falls, so that two
// kept pieces side by side are told apart. With no kept piece it draws
// nothing and leaves the pen alone; else the pen is left solid, `colour` and
// `penWidth` wide.
void HatchFixedPieces(Canvas& canvas, const QuiloBox& board, std::int32_t fixedCount, std::int32_t cellSize,
                      std::int32_t x0, std::int32_t y0, Rgb colour, std::int32_t penWidth);

// The small plus of a cell that may stay empty, in the middle of the square
// of side `cellSize` at (x, y): arms of a sixth of the cell, at least 1 pixel.
void MarkMayStayEmpty(Canvas& canvas, std::int32_t x, std::int32_t y, std::int32_t cellSize, Rgb colour);
