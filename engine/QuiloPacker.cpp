// The resumable first-free-cell backtracking search and its solution store.
#include "engine/QuiloPacker.h"

#include "model/Polyominoes.h"
#include "model/QuiloPattern.h"

QuiloPacker::QuiloPacker(const QuiloPattern& pattern, const Polyominoes& pieces)
    : Box(pattern, pieces.GetPieceSize())
    , DisplayBox(pattern, pieces.GetPieceSize())
    , OrientationTotal(pieces.GetOrientationTotal())
    , PieceCount(pieces.GetCount())
    , PieceSize(pieces.GetPieceSize())
{
    const std::int32_t columns = Box.GetBoxColumns();
    Stack.assign(static_cast<std::size_t>(PieceCount), 0);
    Anchors.assign(static_cast<std::size_t>(PieceCount), -1);
    NextPiece.assign(static_cast<std::size_t>(OrientationTotal), 0);
    Placements.reserve(static_cast<std::size_t>(OrientationTotal) * PieceSize);
    Solutions.assign(static_cast<std::size_t>(MAX_SOLUTIONS) * 2 * PieceCount, 0);

    // Entry of (piece j, orientation k): j, then for each later square its board
    // offset from the anchor square, which is the leftmost square of the top row.
    std::int32_t index = 0;
    std::int32_t nextPieceStart = 0;
    for (std::int32_t j = 0; j < PieceCount; ++j) {
        nextPieceStart += pieces.GetOrientationCount(j);
        for (std::int32_t k = 0; k < pieces.GetOrientationCount(j); ++k) {
            Placements.push_back(j);
            const std::int32_t anchorColumn = pieces.GetColumn(j, k, 0);
            for (std::int32_t m = 1; m < PieceSize; ++m) {
                Placements.push_back(pieces.GetRow(j, k, m) * columns + pieces.GetColumn(j, k, m) - anchorColumn);
            }
            NextPiece[index++] = nextPieceStart;
        }
    }
    // Only a box with exactly as many cells as the pieces have squares can be
    // packed; any other box is over before it starts (and the search never meets
    // a full board with pieces left over).
    if (pattern.GetCount() != PieceCount * PieceSize) {
        Finished = true;
    }
}

void QuiloPacker::SetPenWidth(std::int32_t width)
{
    Box.SetPenWidth(width);
    DisplayBox.SetPenWidth(width);
}

std::int32_t QuiloPacker::FindPlacement(std::int32_t cell, std::int32_t from)
{
    if (from == -1) {
        // A new target cell. After a backtrack the board before the cell is as it was
        // when the cell was first tried, so the check is not repeated then.
        if (HoleCheckEnabled && Box.HoleCheck(cell) != 0) {
            return -1;
        }
        from = 0;
    }
    while (from < OrientationTotal) {
        const std::int32_t* entry = GetPlacement(from);
        if (Anchors[entry[0]] == -1) {
            if (Box.TryPlace(cell, entry) != 0) {
                return from;
            }
            ++from;
        } else {
            // The piece is on the board: skip its remaining orientations at once.
            from = NextPiece[from];
        }
    }
    return -1;
}

void QuiloPacker::PushPlacement(std::int32_t cell, std::int32_t index)
{
    Stack[StackTop++] = index;
    Anchors[GetPlacement(index)[0]] = cell;
}

QuiloPacker::Undone QuiloPacker::PopPlacement()
{
    const std::int32_t index = Stack[--StackTop];
    const std::int32_t* entry = GetPlacement(index);
    const std::int32_t cell = Anchors[entry[0]];
    Anchors[entry[0]] = -1;
    Box.RemovePlacement(cell, entry);
    return {cell, index};
}

void QuiloPacker::StoreSolution()
{
    std::int32_t* record = &Solutions[RecordOffset(SolutionCount)];
    for (std::int32_t k = 0; k < PieceCount; ++k) {
        record[2 * k] = Stack[k];
        record[2 * k + 1] = Anchors[GetPlacement(Stack[k])[0]];
    }
    ++SolutionCount;
    // The search's board now holds the new solution; that is what is drawn next.
    ShownSolution = -1;
}

std::int32_t QuiloPacker::Step(std::int32_t budget)
{
    if (Finished || SolutionCount >= MAX_SOLUTIONS) {
        return -1;
    }
    if (StackTop == PieceCount && CurrentCell == -1) {
        // The previous call stored a solution: go on with the next placement at the
        // last piece's cell.
        const Undone last = PopPlacement();
        CurrentCell = last.cell;
        Candidate = last.index + 1;
    }
    for (std::int32_t steps = 0; steps < budget; ++steps) {
        CurrentCell = Box.FindFirstEmpty(CurrentCell);
        if (CurrentCell == -1) {
            StoreSolution();
            break;
        }
        Candidate = FindPlacement(CurrentCell, Candidate);
        if (Candidate == -1) {
            if (StackTop == 0) {
                Finished = true;
                return -1;
            }
            const Undone last = PopPlacement();
            CurrentCell = last.cell;
            Candidate = last.index + 1;
        } else {
            PushPlacement(CurrentCell, Candidate);
            Candidate = -1;
        }
    }
    return SolutionCount;
}

void QuiloPacker::ShowSolution(std::int32_t k)
{
    DisplayBox.ClearBoard();
    const std::int32_t* record = GetSolution(k);
    for (std::int32_t i = 0; i < PieceCount; ++i) {
        DisplayBox.TryPlace(record[2 * i + 1], GetPlacement(record[2 * i]));
    }
    ShownSolution = k;
}

void QuiloPacker::Draw(Canvas& canvas, std::int32_t cellSize, std::int32_t x0, std::int32_t y0) const
{
    GetBoardOnView().DrawOutlines(canvas, cellSize, x0, y0);
}
