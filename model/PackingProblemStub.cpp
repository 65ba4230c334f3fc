// Temporary: the parts of model/PackingProblem.cpp the engine needs first.
#include "model/PackingProblem.h"
#include "model/Polyominoes.h"
#include <algorithm>

// Turns a fixed piece into grid cells, and merges copies in a piece set into kinds with summed
// counts and fixed tallies. Cells are the anchor plus each square's offset, in the orientation's
// order.
std::vector<GridCell> FixedPieceCells(const FixedPiece& fixed, const Polyominoes& pieces)
{
    const Polyomino& piece = pieces.GetPiece(fixed.piece);
    const std::int32_t n = piece.GetSquareCount();
    // The anchor is the first square's cell, so columns count from that square: with columns 1, 0,
    // 1, 2 and anchor x 5, the cells get x 5, 4, 5, 6. Rows are added unshifted.
    const std::int32_t col0 = piece.GetColumn(fixed.orientation, 0);
    std::vector<GridCell> cells;
    for (std::int32_t m = 0; m < n; ++m) {
        cells.push_back({fixed.anchor.x + piece.GetColumn(fixed.orientation, m) - col0,
                         fixed.anchor.y + piece.GetRow(fixed.orientation, m)});
    }
    return cells;
}

std::vector<PieceKind> KindsOf(const PackingProblem& problem)
{
    const Polyominoes& pieces = *problem.pieces;
    std::vector<PieceKind> kinds;
    // Maps each piece index to its kind's index, -1 until one is found, so that fixed copies can
    // be tallied below.
    std::vector<std::int32_t> kindOf(static_cast<std::size_t>(pieces.GetCount()), -1);
    for (std::int32_t j = 0; j < pieces.GetCount(); ++j) {
        for (std::size_t k = 0; k < kinds.size(); ++k) {
            if (SameOrientations(pieces.GetPiece(kinds[k].piece), pieces.GetPiece(j))) {
                kindOf[static_cast<std::size_t>(j)] = static_cast<std::int32_t>(k);
                kinds[k].count = kinds[k].count + problem.counts[static_cast<std::size_t>(j)];
                break;
            }
        }
        if (kindOf[static_cast<std::size_t>(j)] < 0) {
            // Taken before the push, the size is the new kind's index.
            kindOf[static_cast<std::size_t>(j)] = static_cast<std::int32_t>(kinds.size());
            kinds.push_back({j, problem.counts[static_cast<std::size_t>(j)], 0});
        }
    }
    for (const FixedPiece& f : problem.fixed) {
        ++kinds[static_cast<std::size_t>(kindOf[static_cast<std::size_t>(f.piece)])].fixed;
    }
    return kinds;
}

PieceCount operator+(PieceCount a, PieceCount b)
{
    // kNoBound is the largest int32, so adding to it would overflow; 0-2 plus 1+ gives 1+.
    const std::int32_t most = a.most == PieceCount::kNoBound || b.most == PieceCount::kNoBound ? PieceCount::kNoBound : a.most + b.most;
    return {a.least + b.least, most};
}
