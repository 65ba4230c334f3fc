// A packing problem as the files and the window state it: a piece set with a
// count for each piece (PieceCount.h), and a box with cells that must be
// covered, cells that may stay empty and pieces fixed in place (BoxDesign.h).
//
// The plain problem, each piece used exactly once (or as many times as it is
// drawn) in a box covered whole with no piece fixed, is the one the solution
// file (.tlm) holds; every other is saved in the problem file.
#pragma once

#include "model/BoxDesign.h"
#include "model/PieceCount.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class Polyomino;
class Polyominoes;

// A piece of the set laid in place before the search: every packing holds it there.
struct FixedPiece {
    std::int32_t piece = 0;       // its index in the set
    std::int32_t orientation = 0; // of that piece, in stored order
    GridCell anchor;              // the grid cell of the orientation's first square

    bool operator==(const FixedPiece&) const = default;
};

// The grid cells a fixed piece covers, in reading order.
std::vector<GridCell> FixedPieceCells(const FixedPiece& fixed, const Polyominoes& pieces);

// What is wrong with a problem, in one line; where a file is read, the line of
// the picture or of the pieces file it lies in comes first ("line 3: ...").
class ProblemError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

struct PackingProblem {
    const Polyominoes* pieces = nullptr; // not owned; outlives the problem's users
    std::vector<PieceCount> counts;      // per piece of the set
    std::vector<GridCell> cells;         // must be covered, in reading order
    std::vector<GridCell> mayStayEmpty;  // in reading order
    std::vector<FixedPiece> fixed;
};

// Every cell of the problem's design: those to cover, then those that may stay
// empty, then the fixed pieces'.
std::vector<GridCell> DesignCells(const PackingProblem& problem);

// Per orientation of a piece, its squares as offsets from the first square's
// column, rows as the orientation lists them: what a packing's anchor adds to.
std::vector<std::vector<GridCell>> OrientationOffsets(const Polyomino& piece);

// The problem of a set used with `counts` (one per piece) in `design`: each
// fixed piece's mark is matched against the set, the pieces of its shape in
// set order, the first whose orientations hold it as drawn and whose count
// allows one more fixed. Throws ProblemError naming the mark's line for marks
// that are no piece of the set (in any orientation it may be laid in), and
// for more fixed pieces of one kind than its count allows.
PackingProblem MakePackingProblem(const Polyominoes& pieces, std::vector<PieceCount> counts, const BoxDesign& design);

// The kinds of a set: copies of one piece (the same orientation lists, in any
// order, as the search takes copies: a free piece drawn mirrored is a copy) are
// one kind, their counts added up. In set order of their first pieces.
struct PieceKind {
    std::int32_t piece = 0; // the first piece of the kind in the set
    PieceCount count;       // the kind's pieces' counts together
    std::int32_t fixed = 0; // of them, fixed in place
};
std::vector<PieceKind> KindsOf(const PackingProblem& problem);

// Each piece used exactly (copies counted), the box to be covered whole, no
// piece fixed: the problem of the packing search on a set of copies.
bool IsPlainProblem(const PackingProblem& problem);

// For a plain problem: the set with each piece repeated as often as its count
// says, the copies beside it, in set order (a piece counted 0 left out). Null
// when that set would have more than MAX_PIECE_COUNT pieces or none.
std::unique_ptr<Polyominoes> PlainPieceSet(const PackingProblem& problem);

// A plain problem whose pieces have one size and whose set of copies a
// solution file can hold: saved as a .tlm file, which reads back the same.
bool FitsSolutionFile(const PackingProblem& problem);

// The least and the most squares the set covers with its counts, fixed
// pieces included (most: PieceCount::kNoBound when some count has no bound).
std::int64_t LeastSquares(const PackingProblem& problem);
std::int64_t MostSquares(const PackingProblem& problem);

// A piece of a packing as the problem file stores it: which piece of the set,
// in which orientation, with the orientation's first square on which grid cell.
struct PlacedPiece {
    std::int32_t piece = 0;
    std::int32_t orientation = 0;
    GridCell anchor;

    bool operator==(const PlacedPiece&) const = default;
};

// A packing of a problem: its pieces in the order the search laid them, the
// fixed pieces not among them (every packing holds those).
using ProblemPacking = std::vector<PlacedPiece>;
