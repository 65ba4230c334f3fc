// Board construction, placement on the board and the first-free-cell scan.
#include "engine/board/QuiloBox.h"

#include "model/QuiloPattern.h"

QuiloBox::QuiloBox(const QuiloPattern& pattern, std::int32_t pieceSize)
    : PieceSize(pieceSize)
{
    pattern.GetBounds(BoxLeft, BoxTop, BoxWidth, BoxHeight);
    BoxColumns = BoxWidth + 2;
    BoxRows = BoxHeight + 2;
    Board.assign(static_cast<std::size_t>(BoxColumns) * static_cast<std::size_t>(BoxRows), CELL_OUTSIDE);
    Marked.assign(static_cast<std::size_t>(pattern.GetCapacity()), 0);

    const std::int32_t count = pattern.GetCount();
    for (std::int32_t i = 0; i < count; ++i) {
        Board[IndexOf(pattern.GetX(i), pattern.GetY(i))] = CELL_EMPTY;
    }
    // The pattern is in reading order, so its last cell has the highest board index.
    LastCell = IndexOf(pattern.GetX(count - 1), pattern.GetY(count - 1));
}

void QuiloBox::ClearBoard()
{
    for (std::int32_t& cell : Board) {
        if (cell != CELL_OUTSIDE) {
            cell = CELL_EMPTY;
        }
    }
}

std::int32_t QuiloBox::FindFirstEmpty(std::int32_t from) const
{
    for (std::int32_t c = from; c <= LastCell; ++c) {
        if (Board[c] == CELL_EMPTY) {
            return c;
        }
    }
    return -1;
}

std::int32_t QuiloBox::TryPlace(std::int32_t anchor, const std::int32_t* entry)
{
    // The offsets ascend, so the squares are tested row by row from the top and a
    // placement sticking out of the box meets the border before leaving the array.
    for (std::int32_t m = 1; m < PieceSize; ++m) {
        if (Board[anchor + entry[m]] != CELL_EMPTY) {
            return 0;
        }
    }
    const std::int32_t piece = entry[0];
    Board[anchor] = piece;
    for (std::int32_t m = 1; m < PieceSize; ++m) {
        Board[anchor + entry[m]] = piece;
    }
    return 1;
}

void QuiloBox::RemovePlacement(std::int32_t anchor, const std::int32_t* entry)
{
    Board[anchor] = CELL_EMPTY;
    for (std::int32_t m = 1; m < PieceSize; ++m) {
        Board[anchor + entry[m]] = CELL_EMPTY;
    }
}
