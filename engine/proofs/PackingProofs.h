// engine/proofs: proofs, found before any search, that a box cannot be packed
// with a piece set.
//
// Each check is a condition that every packing meets, so a box that has a
// packing is never refused; a box that fails one has none, however long a
// search would take to find that out. The checks, cheapest first:
//
// - The box has as many cells as the set has squares.
// - Every edge-connected part of the box holds whole pieces: its size is the
//   total size of some of the pieces.
// - Every box cell lies under some placement of some piece that fits the box.
// - Colourings. Give each grid cell a weight of +1 or -1 in a repeating
//   pattern: a chessboard, or alternate columns, or alternate rows. A piece laid
//   anywhere covers a weight that depends only on its orientation and on where
//   in the pattern it lies, so each piece can cover only a few weights (for the
//   chessboard, +d or -d, where d is the difference between its dark and light
//   squares, which no turn or mirror image changes). The pieces laid in a part
//   of the box must cover exactly that part's weight. Which sums some pieces of
//   a given total size can make is a small subset-sum over the set.
#pragma once

#include <optional>
#include <string>

class Polyominoes;
class QuiloPattern;

// The checks, in the order they are made.
enum class NoPackingCheck : unsigned {
    CellCount = 1,
    PartSizes = 2,
    Coverage = 4,
    Chessboard = 8,
    ColumnStripes = 16,
    RowStripes = 32,
};
inline constexpr unsigned kEveryNoPackingCheck = 63;

struct NoPackingProof {
    NoPackingCheck check;
    std::string reason; // one sentence with the figures: "No packing exists: ..."
};

// The first check that fails among `checks` (NoPackingCheck values or-ed
// together), or nothing when every one passes.
std::optional<NoPackingProof> FindNoPackingProof(const QuiloPattern& pattern, const Polyominoes& pieces,
                                                 unsigned checks = kEveryNoPackingCheck);
