// engine/board: the board, a box copied into a bordered grid of cells addressed by
// board index, that pieces are laid on, drawn in outline and read off cell by cell.
//
// The board of the search: the box copied into a grid of integer cells with a
// one-cell border of CELL_OUTSIDE around it, so that placement tests and region
// fills never need bounds checks. Cells are addressed by board index,
// row * BoxColumns + column, which follows the grid's reading order.
#pragma once

#include <cstdint>
#include <vector>

class Canvas;
class QuiloPattern;

inline constexpr std::int32_t CELL_OUTSIDE = -1; // border, non-box cell, or cell marked by a hole check
inline constexpr std::int32_t CELL_EMPTY = -2;   // free box cell

class QuiloBox {
public:
    // Builds the board from a pattern with at least one cell.
    QuiloBox(const QuiloPattern& pattern, std::int32_t pieceSize);

    QuiloBox(const QuiloBox&) = delete;
    QuiloBox& operator=(const QuiloBox&) = delete;

    // Every covered box cell becomes free again.
    void ClearBoard();
    // First free cell at board index `from` or later, up to LastCell; -1 when none.
    std::int32_t FindFirstEmpty(std::int32_t from) const;
    // Lays the placement entry (piece index, then n - 1 offsets from the anchor)
    // with its anchor square on `anchor`: 1 when it fits, else 0 and nothing changes.
    // The anchor cell itself must be free; it is not tested.
    std::int32_t TryPlace(std::int32_t anchor, const std::int32_t* entry);
    void RemovePlacement(std::int32_t anchor, const std::int32_t* entry);
    // 1 when some connected free region from `start` onward has a size that is not
    // a multiple of the piece size. Every box cell before `start` must be covered.
    // The board is left exactly as it was.
    std::int32_t HoleCheck(std::int32_t start);
    // Draws a line along every edge between two board cells with different codes.
    void DrawOutlines(Canvas& canvas, std::int32_t cellSize, std::int32_t x0, std::int32_t y0) const;
    // The same segments as DrawOutlines, with the pen the canvas has in force.
    void DrawEdges(Canvas& canvas, std::int32_t cellSize, std::int32_t x0, std::int32_t y0) const;

    std::int32_t GetBoxColumns() const { return BoxColumns; }
    std::int32_t GetBoxRows() const { return BoxRows; }
    std::int32_t GetBoxLeft() const { return BoxLeft; }
    std::int32_t GetBoxTop() const { return BoxTop; }
    std::int32_t GetBoxWidth() const { return BoxWidth; }
    std::int32_t GetBoxHeight() const { return BoxHeight; }
    std::int32_t GetLastCell() const { return LastCell; }
    std::int32_t GetPieceSize() const { return PieceSize; }
    std::int32_t GetPenWidth() const { return PenWidth; }
    void SetPenWidth(std::int32_t width) { PenWidth = width; }

    std::int32_t GetCell(std::int32_t index) const { return Board[index]; }
    void SetCell(std::int32_t index, std::int32_t code) { Board[index] = code; }
    std::int32_t GetCellCount() const { return static_cast<std::int32_t>(Board.size()); }
    // Board index of grid cell (x, y), which must lie inside the box's rectangle.
    std::int32_t IndexOf(std::int32_t x, std::int32_t y) const
    {
        return (y - BoxTop + 1) * BoxColumns + (x - BoxLeft + 1);
    }

private:
    std::int32_t FillRegion(std::int32_t seed, std::int32_t step, std::int32_t parentLeft, std::int32_t parentRight);

    std::vector<std::int32_t> Board;
    std::int32_t BoxColumns = 0;
    std::int32_t BoxRows = 0;
    std::int32_t BoxLeft = 0;
    std::int32_t BoxTop = 0;
    std::int32_t BoxWidth = 0;
    std::int32_t BoxHeight = 0;
    std::vector<std::int32_t> Marked;
    std::int32_t MarkedCount = 0;
    std::int32_t PieceSize = 0;
    std::int32_t LastCell = 0;
    std::int32_t PenWidth = 2;
};
