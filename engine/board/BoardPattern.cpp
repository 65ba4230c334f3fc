/*
 * Scans the board twice, first counting the box cells to size the pattern, then adding them in
 * reading order.
 */
#include "engine/board/BoardPattern.h"

#include "engine/board/QuiloBox.h"
#include "model/QuiloPattern.h"

std::unique_ptr<QuiloPattern> PatternOfBoard(const QuiloBox& board)
{
    std::int32_t cells = 0;
    for (std::int32_t index = 0; index < board.GetCellCount(); ++index) {
        cells += board.GetCell(index) != CELL_OUTSIDE ? 1 : 0;
    }
    auto pattern = std::make_unique<QuiloPattern>(cells);
    const std::int32_t columns = board.GetBoxColumns();
    for (std::int32_t index = 0; index < board.GetCellCount(); ++index) {
        if (board.GetCell(index) != CELL_OUTSIDE) {
            // Subtracting 1 undoes the border: with 7 columns, index 9 is row 1, column 2, so grid
            // cell (left + 1, top).
            pattern->AddCell(board.GetBoxLeft() + index % columns - 1, board.GetBoxTop() + index / columns - 1);
        }
    }
    return pattern;
}
