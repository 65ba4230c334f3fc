// The packing search written the plain way, to check the packer against: at the
// first free cell of the board, every orientation of every unused piece in
// placement-index order, laid and tested square by square on the integer board,
// and the board's hole check each time the search turns to a new cell (in a set
// of one piece size). Copies of a piece are laid in set order, so each packing
// is found once. Budgeted steps and the solution store behave as QuiloPacker's
// do.
#pragma once

#include "engine/board/QuiloBox.h"

#include <cstdint>
#include <vector>

class Polyominoes;
class QuiloPattern;

class ReferenceSearch {
public:
    ReferenceSearch(const QuiloPattern& pattern, const Polyominoes& pieces);

    // At most `budget` steps (a placement, a backtrack, or storing a solution) and
    // at most one new solution; the number of stored solutions, or -1 when the
    // search is over (exhausted, or QuiloPacker::MAX_SOLUTIONS stored).
    std::int32_t Step(std::int32_t budget);

    void DisableHoleCheck() { HoleCheckEnabled = false; }

    std::int32_t GetSolutionCount() const { return static_cast<std::int32_t>(Solutions.size()); }
    // Record k: (placement index, anchor board index) per piece, in the order placed.
    const std::vector<std::int32_t>& GetSolution(std::int32_t k) const
    {
        return Solutions[static_cast<std::size_t>(k)];
    }
    const QuiloBox& GetBoard() const { return Box; }
    // Pieces laid on the board so far, a measure of the work done.
    std::int64_t GetPlacementsMade() const { return PlacementsMade; }

private:
    const std::int32_t* Entry(std::int32_t index) const
    {
        return &Placements[static_cast<std::size_t>(index * PieceSize)];
    }
    std::int32_t FindPlacement(std::int32_t cell, std::int32_t from);
    void Push(std::int32_t cell, std::int32_t index);
    // Takes the last piece off; the search goes on with its next orientation.
    void Pop();

    QuiloBox Box;
    std::int32_t PieceCount;
    std::int32_t PieceSize;
    std::int32_t OrientationTotal;
    std::vector<std::int32_t> Placements; // piece index, then the offsets of squares 1 to n - 1
    std::vector<std::int32_t> NextPiece;  // first placement index of the next piece
    std::vector<std::int32_t> Anchors;    // per piece: anchor board index, or -1 when unused
    std::vector<std::int32_t> EarlierCopy; // per piece: the copy before it in the set, or -1
    std::vector<std::int32_t> Stack;
    std::vector<std::vector<std::int32_t>> Solutions;
    std::int32_t CurrentCell = 0;
    std::int32_t Candidate = -1;
    bool Stored = false;
    bool Finished = false;
    bool HoleCheckEnabled = true;
    std::int64_t PlacementsMade = 0;
};
