// The plain packing search that the packer's results are compared with.
#include "tests/support/ReferenceSearch.h"

#include "engine/search/QuiloPacker.h"
#include "model/Polyominoes.h"
#include "model/QuiloPattern.h"

#include <algorithm>

namespace {

// A piece's orientations as a sorted list of sorted code lists: equal for copies.
std::vector<std::vector<std::int32_t>> OrientationsOf(const Polyominoes& pieces, std::int32_t j)
{
    std::vector<std::vector<std::int32_t>> orientations;
    for (std::int32_t k = 0; k < pieces.GetOrientationCount(j); ++k) {
        std::vector<std::int32_t>& codes = orientations.emplace_back();
        for (std::int32_t m = 0; m < pieces.GetPiece(j).GetSquareCount(); ++m) {
            codes.push_back(pieces.GetPiece(j).GetCode(k, m));
        }
        std::sort(codes.begin(), codes.end());
    }
    std::sort(orientations.begin(), orientations.end());
    return orientations;
}

} // namespace

ReferenceSearch::ReferenceSearch(const QuiloPattern& pattern, const Polyominoes& pieces)
    : Box(pattern, pieces.GetLargestPieceSize())
    , PieceCount(pieces.GetCount())
    , PieceSize(pieces.GetLargestPieceSize())
    , OrientationTotal(pieces.GetOrientationTotal())
    , Anchors(static_cast<std::size_t>(PieceCount), -1)
{
    std::int32_t nextPieceStart = 0;
    for (std::int32_t j = 0; j < PieceCount; ++j) {
        // Raised before the inner loop, so each entry of this piece points past its last
        // orientation: pieces with 1, 2 and 4 orientations give 1, 3, 3, 7, 7, 7, 7.
        nextPieceStart += pieces.GetOrientationCount(j);
        const std::int32_t squares = pieces.GetPiece(j).GetSquareCount();
        for (std::int32_t k = 0; k < pieces.GetOrientationCount(j); ++k) {
            Placements.push_back(j);
            // Smaller pieces' entries are filled up with the anchor's offset 0.
            for (std::int32_t m = 1; m < PieceSize; ++m) {
                // On a board 12 columns wide, a square one row down and one column left of the
                // anchor gets 12 - 1 = 11. Only the column is taken relative to square 0, so that
                // square must lie in row 0.
                Placements.push_back(m < squares ? pieces.GetRow(j, k, m) * Box.GetBoxColumns()
                                             + pieces.GetColumn(j, k, m) - pieces.GetColumn(j, k, 0)
                                                 : 0);
            }
            NextPiece.push_back(nextPieceStart);
        }
        // The copy before this piece, if any: copies are laid in set order.
        EarlierCopy.push_back(-1);
        // Searching backwards finds the nearest copy, which chains them: copies at 2, 5 and 7 give
        // -1, 2 and 5.
        for (std::int32_t i = j - 1; i >= 0; --i) {
            if (OrientationsOf(pieces, i) == OrientationsOf(pieces, j)) {
                EarlierCopy.back() = i;
                break;
            }
        }
    }
    // The board's hole check knows one piece size only.
    HoleCheckEnabled = pieces.HasOneSize();
    // Only full covers are stored, so when the squares don't add up the first Step already returns
    // -1.
    Finished = pattern.GetCount() != pieces.GetSquareTotal();
}

// A `from` of -1 means a cell just reached, and only then is the hole check made. Any other value
// resumes after a piece taken off, where the check has already passed. A result of -1 makes Step
// backtrack.
std::int32_t ReferenceSearch::FindPlacement(std::int32_t cell, std::int32_t from)
{
    if (from == -1) {
        if (HoleCheckEnabled && Box.HoleCheck(cell) != 0) {
            return -1;
        }
        from = 0;
    }
    while (from < OrientationTotal) {
        const auto piece = static_cast<std::size_t>(Entry(from)[0]);
        const std::int32_t earlier = EarlierCopy[piece];
        // A copy waits until the one before it is laid; otherwise swapping two equal pieces would
        // count the same packing twice.
        if (Anchors[piece] != -1 || (earlier >= 0 && Anchors[static_cast<std::size_t>(earlier)] == -1)) {
            from = NextPiece[static_cast<std::size_t>(from)];
        } else if (Box.TryPlace(cell, Entry(from)) != 0) {
            // TryPlace has already laid the piece on the board, so Push only records it, while Pop
            // has to remove it.
            return from;
        } else {
            ++from;
        }
    }
    return -1;
}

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
    // The anchor must be read before it is cleared, as it tells both where to lift the piece and
    // which cell to resume at.
    CurrentCell = Anchors[piece];
    Anchors[piece] = -1;
    Box.RemovePlacement(CurrentCell, Entry(index));
    // After the last orientation this equals OrientationTotal; FindPlacement then finds nothing
    // and the next piece down is popped as well.
    Candidate = index + 1;
}

std::int32_t ReferenceSearch::Step(std::int32_t budget)
{
    if (Finished || GetSolutionCount() >= QuiloPacker::MAX_SOLUTIONS) {
        return -1;
    }
    // The full board was left standing so that GetBoard shows the packing just stored. Its last
    // piece comes off here, outside the budget, to let the search go on.
    if (Stored) {
        Stored = false;
        Pop();
    }
    for (std::int32_t steps = 0; steps < budget; ++steps) {
        // Cells before CurrentCell are always filled, so looking from there is enough. After a Pop
        // that cell is free again and is found anew, so Candidate still belongs to it.
        CurrentCell = Box.FindFirstEmpty(CurrentCell);
        if (CurrentCell == -1) {
            std::vector<std::int32_t> record;
            for (const std::int32_t index : Stack) {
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
            // Marks the next cell as new, so that FindPlacement starts from index 0 with a hole
            // check.
            Candidate = -1;
        } else if (Stack.empty()) {
            // No piece is left to take off, so every placement at the first cell has been tried.
            Finished = true;
            return -1;
        } else {
            Pop();
        }
    }
    return GetSolutionCount();
}
