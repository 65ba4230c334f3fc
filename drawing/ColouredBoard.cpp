/*
 * Paints a board in two passes: fills first, row by row, with the cell code as index into the
 * colours, then the edges, which the fills would otherwise cover.
 */
#include "drawing/ColouredBoard.h"

#include "drawing/PackingPicture.h"
#include "drawing/PieceColours.h"
#include "engine/board/QuiloBox.h"

#include <vector>

void DrawColouredBoard(Canvas& canvas, const QuiloBox& board, std::int32_t pieceCount, std::int32_t cellSize,
                       std::int32_t x0, std::int32_t y0, std::int32_t penWidth)
{
    const std::vector<Rgb> colours = PieceColours(board, pieceCount);
    const std::int32_t columns = board.GetBoxColumns();
    // Each run of cells of one piece along a row is one rectangle.
    for (std::int32_t i = 1; i < board.GetBoxRows() - 1; ++i) {
        std::int32_t j = 1;
        while (j < columns - 1) {
            const std::int32_t code = board.GetCell(i * columns + j);
            std::int32_t end = j + 1;
            // Codes 3 3 5 from column 1 stop `end` at 3: the fill spans x0 to x0 + 2 * cellSize,
            // and the next run starts at column 3.
            while (end < columns - 1 && board.GetCell(i * columns + end) == code) {
                ++end;
            }
            const bool piece = code >= 0 && static_cast<std::size_t>(code) < colours.size();
            // Any other code paints nothing, but its run is still stepped over.
            if (piece || code == CELL_EMPTY) {
                canvas.SetBrushColor(piece ? colours[static_cast<std::size_t>(code)] : Colors::White);
                canvas.FillRect(x0 + (j - 1) * cellSize, y0 + (i - 1) * cellSize, x0 + (end - 1) * cellSize,
                                y0 + i * cellSize);
            }
            j = end;
        }
    }
    canvas.SetPenStyle(PenStyle::Solid);
    canvas.SetPenWidth(penWidth);
    canvas.SetPenColor(kPictureOutline);
    board.DrawEdges(canvas, cellSize, x0, y0);
}
