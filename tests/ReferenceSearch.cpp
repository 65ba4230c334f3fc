// The plain packing search that the packer's results are compared with.
#include "ReferenceSearch.h"

#include "engine/QuiloPacker.h"
#include "model/Polyominoes.h"
#include "model/QuiloPattern.h"

ReferenceSearch::ReferenceSearch(const QuiloPattern& pattern, const Polyominoes& pieces)
    : Box(pattern, pieces.GetPieceSize())
    , PieceCount(pieces.GetCount())
    , PieceSize(pieces.GetPieceSize())
    , OrientationTotal(pieces.GetOrientationTotal())
    , Anchors(static_cast<std::size_t>(PieceCount), -1)
{
    std::int32_t nextPieceStart = 0;
    for (std::int32_t j = 0; j < PieceCount; ++j) {
        nextPieceStart += pieces.GetOrientationCount(j);
        for (std::int32_t k = 0; k < pieces.GetOrientationCount(j); ++k) {
            Placements.push_back(j);
            // Squares after the first are stored as index offsets from square 0: with 22 box
            // columns, a square at row 1, column 0 of a piece whose square 0 is in column 2 gives
            // 22 + 0 - 2 = 20.
            for (std::int32_t m = 1; m < PieceSize; ++m) {
                Placements.push_back(pieces.GetRow(j, k, m) * Box.GetBoxColumns() + pieces.GetColumn(j, k, m)
                                     - pieces.GetColumn(j, k, 0));
            }
            // For each orientation, the index where the next piece begins; pieces with 2 and 1
            // orientations give 2, 2, 3.
            NextPiece.push_back(nextPieceStart);
        }
    }
    // Pieces must fill the pattern exactly: 12 pieces of 5 squares need 60 cells, and with any
    // other count Step returns -1 at once.
    Finished = pattern.GetCount() != PieceCount * PieceSize;
}

std::int32_t ReferenceSearch::FindPlacement(std::int32_t cell, std::int32_t from)
{
    // -1 marks a cell reached for the first time, the only case that runs the hole check; a cell
    // returned to by Pop resumes at a later index.
    if (from == -1) {
        if (HoleCheckEnabled && Box.HoleCheck(cell) != 0) {
            return -1;
        }
        from = 0;
    }
    while (from < OrientationTotal) {
        if (Anchors[static_cast<std::size_t>(Entry(from)[0])] != -1) {
            // An anchor other than -1 means the piece is in use, so its remaining orientations are
            // skipped together.
            from = NextPiece[static_cast<std::size_t>(from)];
        } else if (Box.TryPlace(cell, Entry(from)) != 0) {
            return from;
        } else {
            ++from;
        }
    }
    return -1;
}

// Only records the placement; the successful TryPlace has already filled the box.
void ReferenceSearch::Push(std::int32_t cell, std::int32_t index)
{
    Stack.push_back(index);
    Anchors[static_cast<std::size_t>(Entry(index)[0])] = cell;
    ++PlacementsMade;
}

void ReferenceSearch::Pop()
{
    const std::int32_t index = Stack.back();
    Stack.pop_back();
    const std::size_t piece = static_cast<std::size_t>(Entry(index)[0]);
    CurrentCell = Anchors[piece];
    Anchors[piece] = -1;
    Box.RemovePlacement(CurrentCell, Entry(index));
    // After index 7 is removed the search resumes at 8, in the same cell, so no placement is tried
    // twice there.
    Candidate = index + 1;
}

std::int32_t ReferenceSearch::Step(std::int32_t budget)
{
    if (Finished || GetSolutionCount() >= QuiloPacker::MAX_SOLUTIONS) {
        return -1;
    }
    // The last solution stayed in the box for the caller to look at; taking off its last piece now
    // continues the search as from a dead end.
    if (Stored) {
        Stored = false;
        Pop();
    }
    for (std::int32_t steps = 0; steps < budget; ++steps) {
        CurrentCell = Box.FindFirstEmpty(CurrentCell);
        if (CurrentCell == -1) {
            std::vector<std::int32_t> record;
            for (const std::int32_t index : Stack) {
                // Two numbers per piece, orientation index then anchor cell, in the order placed.
                record.push_back(index);
                record.push_back(Anchors[static_cast<std::size_t>(Entry(index)[0])]);
            }
            Solutions.push_back(record);
            Stored = true;
            break;
        }
        Candidate = FindPlacement(CurrentCell, Candidate);
        if (Candidate != -1) {
            Push(CurrentCell, Candidate);
            Candidate = -1;
        } else if (Stack.empty()) {
            // With no piece left to take back, the first cell has run out of choices and the
            // search is over.
            Finished = true;
            return -1;
        } else {
            Pop();
        }
    }
    return GetSolutionCount();
}
