// Consistency of box, piece set and solutions read from one file.
#include "engine/solutionfile/SolutionFileCheck.h"

#include "engine/search/QuiloPacker.h"
#include "model/FileErrors.h"
#include "model/Polyominoes.h"
#include "model/QuiloPattern.h"
#include "model/RecordLimits.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Takes i from 0 but prints it from 1, column before row: cell 0 at column 3, row 2 reads "cell 1
// (3, 2)".
std::string CellText(const QuiloPattern& pattern, std::int32_t i)
{
    return "cell " + std::to_string(i + 1) + " (" + std::to_string(pattern.GetX(i)) + ", "
         + std::to_string(pattern.GetY(i)) + ")";
}

// Both ends are included.
bool OnGrid(std::int32_t coordinate)
{
    return coordinate >= 0 && coordinate <= MAX_GRID_COORDINATE;
}

// Throws when orientation k of the piece breaks an invariant of generated orientations.
void CheckOrientation(const Polyomino& piece, std::int32_t k, const std::string& where)
{
    // A code is row * n + column in the piece's n x n square: with n = 4, code 6 is row 1, column
    // 2.
    const std::int32_t n = piece.GetSquareCount();
    bool touchesLeft = false;
    for (std::int32_t m = 0; m < n; ++m) {
        const std::int32_t code = piece.GetCode(k, m);
        if (code < 0 || code >= n * n) {
            throw FileFormatError(where + " has code " + std::to_string(code) + ", outside its "
                                  + std::to_string(n) + " x " + std::to_string(n) + " square");
        }
        // Strict ascent rules out a square listed twice and gives each shape a single possible
        // list, which the comparison with other orientations below relies on.
        if (m > 0 && code <= piece.GetCode(k, m - 1)) {
            throw FileFormatError(where + " has codes that are not strictly ascending");
        }
        touchesLeft = touchesLeft || code % n == 0;
    }
    // The codes ascend, so the first is the smallest, and it lies in row 0 exactly when it is
    // below n. With n = 4, a first code of 2 passes and 4, the start of row 1, does not.
    if (piece.GetCode(k, 0) >= n) {
        throw FileFormatError(where + " does not touch the top row of its square");
    }
    if (!touchesLeft) {
        throw FileFormatError(where + " does not touch the left column of its square");
    }
    // Looking back at earlier orientations is enough: CheckPieceSet calls this for each k in turn,
    // so each pair is compared once. The shapes are already pushed to the top left, so equal
    // shapes have equal codes.
    for (std::int32_t other = 0; other < k; ++other) {
        bool same = true;
        for (std::int32_t m = 0; m < n && same; ++m) {
            same = piece.GetCode(k, m) == piece.GetCode(other, m);
        }
        if (same) {
            throw FileFormatError(where + " repeats orientation " + std::to_string(other + 1));
        }
    }
}

// What a placement index in a solution stands for: a piece and one of its orientations, both from
// 0.
struct Orientation {
    std::int32_t piece;
    std::int32_t k;
};

} // namespace

void CheckBoxRecord(const QuiloPattern& pattern)
{
    const std::int32_t count = pattern.GetCount();
    // Refused first, so that the bounds taken below are those of at least one cell.
    if (count < 1) {
        throw FileFormatError("the box has no cells");
    }
    for (std::int32_t i = 0; i < count; ++i) {
        if (!OnGrid(pattern.GetX(i)) || !OnGrid(pattern.GetY(i))) {
            throw FileFormatError(CellText(pattern, i) + " of the box lies outside the grid, whose columns and rows are 0 to "
                                  + std::to_string(MAX_GRID_COORDINATE));
        }
        // The first cell has none before it to compare with.
        if (i == 0) {
            continue;
        }
        const std::int32_t y = pattern.GetY(i);
        const std::int32_t previousY = pattern.GetY(i - 1);
        // Comparing neighbours is enough, since strict ascent from each cell to the next makes the
        // whole list ascending and free of repeats. Equality is tested ahead of order only to give
        // a repeat its own message.
        if (y == previousY && pattern.GetX(i) == pattern.GetX(i - 1)) {
            throw FileFormatError(CellText(pattern, i) + " of the box repeats the cell before it");
        }
        if (y < previousY || (y == previousY && pattern.GetX(i) < pattern.GetX(i - 1))) {
            throw FileFormatError(CellText(pattern, i) + " of the box comes before " + CellText(pattern, i - 1)
                                  + " in reading order");
        }
    }
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    pattern.GetBounds(left, top, width, height);
    // The 2 is the border, one cell on each side: a 10 x 4 box needs 12 x 6 = 72 board cells. The
    // product is taken in 64 bits so that a wide spread cannot overflow before it is compared.
    if ((std::int64_t{width} + 2) * (std::int64_t{height} + 2) > MAX_BOARD_CELLS) {
        throw FileFormatError("the box's cells spread over " + std::to_string(width) + " x " + std::to_string(height)
                              + " grid cells, more than a board can hold (at most " + std::to_string(MAX_BOARD_CELLS)
                              + " cells, with a border of one cell around the box)");
    }
}

// Checks the shapes first, then the area. CheckSolutionRecord relies on the shapes being sound
// when it lays them on the board.
void CheckPieceSet(const Polyominoes& pieces, const QuiloPattern& pattern)
{
    for (std::int32_t j = 0; j < pieces.GetCount(); ++j) {
        const Polyomino& piece = pieces.GetPiece(j);
        for (std::int32_t k = 0; k < piece.GetOrientationCount(); ++k) {
            CheckOrientation(piece, k,
                             "orientation " + std::to_string(k + 1) + " of piece " + std::to_string(j + 1));
        }
    }
    const std::int32_t squares = pieces.GetCount() * pieces.GetPieceSize();
    // The capacity is compared, not the number of cells present: 12 pieces of 5 squares need a
    // capacity of exactly 60.
    if (pattern.GetCapacity() != squares) {
        throw FileFormatError("the box has room for " + std::to_string(pattern.GetCapacity()) + " cells, but the "
                              + std::to_string(pieces.GetCount()) + " pieces of " + std::to_string(pieces.GetPieceSize())
                              + " squares cover " + std::to_string(squares));
    }
}

void CheckSolutionRecord(const Polyominoes& pieces, const QuiloPacker& packer)
{
    // A mismatch here is the caller's mistake and not the file's, hence another exception type,
    // which ReadSolutionFile does not report as a bad file. The loops below read the packer's
    // records by the counts of this set, so the two must agree.
    if (pieces.GetCount() != packer.GetPieceCount() || pieces.GetPieceSize() != packer.GetPieceSize()
        || pieces.GetOrientationTotal() != packer.GetOrientationTotal()) {
        throw std::invalid_argument("CheckSolutionRecord needs the set that the packer was built from");
    }
    // Flattens the set so that a placement index finds its piece directly. If the first piece has
    // 2 orientations and the second 4, indexes 0 and 1 belong to the first, and index 3 is the
    // second orientation of the second piece.
    std::vector<Orientation> orientations;
    orientations.reserve(static_cast<std::size_t>(pieces.GetOrientationTotal()));
    for (std::int32_t j = 0; j < pieces.GetCount(); ++j) {
        for (std::int32_t k = 0; k < pieces.GetOrientationCount(j); ++k) {
            orientations.push_back({j, k});
        }
    }

    const QuiloBox& board = packer.GetSearchBoard();
    const std::int32_t columns = board.GetBoxColumns();
    const std::int32_t rows = board.GetBoxRows();
    const std::int32_t cells = board.GetCellCount();
    const std::int32_t n = pieces.GetPieceSize();
    // Stamped with the number of the solution being checked, so nothing is cleared between solutions.
    std::vector<std::int32_t> coveredIn(static_cast<std::size_t>(cells), -1);
    // Starts at -1 because 0 is already the number of the first solution.
    std::vector<std::int32_t> placedIn(static_cast<std::size_t>(pieces.GetCount()), -1);

    for (std::int32_t s = 0; s < packer.GetSolutionCount(); ++s) {
        const std::string where = "solution " + std::to_string(s + 1);
        const std::int32_t* record = packer.GetSolution(s);
        for (std::int32_t i = 0; i < pieces.GetCount(); ++i) {
            // A solution is a run of pairs, placement index then anchor. Which piece a pair places
            // follows from its index, not from its position i in the run.
            const std::int32_t index = record[2 * i];
            const std::int32_t anchor = record[2 * i + 1];
            if (index < 0 || index >= pieces.GetOrientationTotal()) {
                throw FileFormatError(where + " names orientation " + std::to_string(index)
                                      + ", but the set has orientations 0 to "
                                      + std::to_string(pieces.GetOrientationTotal() - 1));
            }
            const Orientation o = orientations[static_cast<std::size_t>(index)];
            const std::string piece = where + " places piece " + std::to_string(o.piece + 1);
            // There are as many pairs as pieces, so if none is placed twice, none is missing
            // either.
            if (placedIn[static_cast<std::size_t>(o.piece)] == s) {
                throw FileFormatError(piece + " twice");
            }
            placedIn[static_cast<std::size_t>(o.piece)] = s;
            // Must hold before the anchor is split into row and column below.
            if (anchor < 0 || anchor >= cells) {
                throw FileFormatError(piece + " at board index " + std::to_string(anchor) + ", outside the board's "
                                      + std::to_string(cells) + " cells");
            }
            // The anchor is the board cell of the orientation's first square. CheckOrientation has
            // that square in row 0, so only its column has to be taken off the others.
            const std::int32_t anchorColumn = pieces.GetColumn(o.piece, o.k, 0);
            for (std::int32_t m = 0; m < n; ++m) {
                // With 10 columns, anchor 34 is row 3, column 4. If the first square is in column
                // 1 of its shape, a square at row 1, column 0 lands on row 4, column 3, which is
                // cell 43.
                const std::int32_t row = anchor / columns + pieces.GetRow(o.piece, o.k, m);
                const std::int32_t column = anchor % columns + pieces.GetColumn(o.piece, o.k, m) - anchorColumn;
                // Row and column are tested apart because a square past the right edge would
                // otherwise count as a cell of the next row. GetCell comes last, so it is asked
                // only about indexes on the board.
                if (row < 0 || row >= rows || column < 0 || column >= columns
                    || board.GetCell(row * columns + column) == CELL_OUTSIDE) {
                    throw FileFormatError(piece + " partly outside the box");
                }
                const std::int32_t cell = row * columns + column;
                // The squares of one orientation are all different, so a cell already stamped s
                // was taken by an earlier piece of this solution.
                if (coveredIn[static_cast<std::size_t>(cell)] == s) {
                    throw FileFormatError(piece + " over another piece");
                }
                coveredIn[static_cast<std::size_t>(cell)] = s;
            }
        }
    }
}

bool BoxMatchesSearch(const QuiloPattern& pattern, const QuiloPacker& packer)
{
    const QuiloBox& board = packer.GetSearchBoard();
    std::int32_t boxCells = 0;
    for (std::int32_t c = 0; c < board.GetCellCount(); ++c) {
        boxCells += board.GetCell(c) != CELL_OUTSIDE ? 1 : 0;
    }
    // Needed for the loop below to prove equality: without it, a pattern that had merely lost
    // cells would pass.
    if (pattern.GetCount() != boxCells) {
        return false;
    }
    // The pattern holds no cell twice, so as many cells, each on the board, are the same cells.
    for (std::int32_t i = 0; i < pattern.GetCount(); ++i) {
        // Board coordinates start at the border, so the box's leftmost column becomes column 1 and
        // its top row becomes row 1. The 64 bits keep the subtraction from overflowing for far-off
        // coordinates.
        const std::int64_t column = std::int64_t{pattern.GetX(i)} - board.GetBoxLeft() + 1;
        const std::int64_t row = std::int64_t{pattern.GetY(i)} - board.GetBoxTop() + 1;
        // Inside the border, columns run from 1 to GetBoxColumns() - 2, and rows likewise. Beyond
        // that the index below could name a cell of another row or none at all, so this test must
        // come before it.
        if (column < 1 || column > board.GetBoxColumns() - 2 || row < 1 || row > board.GetBoxRows() - 2) {
            return false;
        }
        if (board.GetCell(static_cast<std::int32_t>(row * board.GetBoxColumns() + column)) == CELL_OUTSIDE) {
            return false;
        }
    }
    return true;
}
