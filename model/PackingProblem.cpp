// Packing problems: a box design's fixed pieces matched to the set, the set's
// kinds with their counts, and the plain problem as a set of copies.
#include "model/PackingProblem.h"

#include "model/FileStream.h"
#include "model/Polyominoes.h"
#include "model/RecordLimits.h"
#include "model/ShownText.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

using Codes = std::vector<std::int32_t>;

// Lists are compared element by element with each other and with the sorted list from CodesOf, so
// a match depends on the piece giving its squares in ascending code order.
Codes OrientationCodes(const Polyomino& piece, std::int32_t k)
{
    Codes codes;
    for (std::int32_t m = 0; m < piece.GetSquareCount(); ++m) {
        codes.push_back(piece.GetCode(k, m));
    }
    return codes;
}

// The cells as an orientation's codes: their bounding box moved to row 0 and
// column 0, code r * n + c for n cells, ascending. Nothing for cells spread
// wider or higher than n, which no piece of n squares is.
std::optional<Codes> CodesOf(const std::vector<GridCell>& cells)
{
    if (cells.empty()) {
        return std::nullopt;
    }
    const auto n = static_cast<std::int32_t>(cells.size());
    std::int32_t left = cells.front().x;
    std::int32_t top = cells.front().y;
    for (const GridCell& cell : cells) {
        left = std::min(left, cell.x);
        top = std::min(top, cell.y);
    }
    Codes codes;
    for (const GridCell& cell : cells) {
        // Taken in 64 bits, since two 32-bit coordinates far apart can differ by more than 32 bits
        // hold.
        const std::int64_t column = std::int64_t{cell.x} - left;
        const std::int64_t row = std::int64_t{cell.y} - top;
        if (column >= n || row >= n) {
            return std::nullopt;
        }
        // For the cells (5,2), (5,3) and (6,3), given as x,y, n is 3, left is 5 and top is 2,
        // which gives the codes 0, 3 and 4. The test above keeps column below n, so two different
        // cells cannot share a code.
        codes.push_back(static_cast<std::int32_t>(row) * n + static_cast<std::int32_t>(column));
    }
    std::sort(codes.begin(), codes.end());
    return codes;
}

// Whether some piece of the set has one of the turns or mirror images of the
// shape `codes` among its orientations.
bool IsPieceOfTheSet(const Codes& codes, const Polyominoes& pieces)
{
    const auto n = static_cast<std::int32_t>(codes.size());
    // The pattern has rows of n characters with no separator, so a code is also its index. The
    // codes ascend, so the last one gives the number of rows: 0, 3, 4 with n = 3 needs 4 / 3 + 1 =
    // 2 rows, the six characters "X  XX ". The list must not be empty, which CodesOf ensures.
    std::string pattern(static_cast<std::size_t>((codes.back() / n + 1) * n), ' ');
    for (const std::int32_t code : codes) {
        pattern[static_cast<std::size_t>(code)] = 'X';
    }
    // The shape gets its turns and mirror images whatever the set itself allows. That is how Fix
    // can tell a piece drawn in a forbidden orientation from a shape the set does not have.
    const Polyomino shape(pattern, Turning::TurnAndMirror);
    for (std::int32_t j = 0; j < pieces.GetCount(); ++j) {
        const Polyomino& piece = pieces.GetPiece(j);
        if (piece.GetSquareCount() != n) {
            continue;
        }
        for (std::int32_t k = 0; k < piece.GetOrientationCount(); ++k) {
            for (std::int32_t s = 0; s < shape.GetOrientationCount(); ++s) {
                if (OrientationCodes(piece, k) == OrientationCodes(shape, s)) {
                    return true;
                }
            }
        }
    }
    return false;
}

std::string ShownMark(char mark) { return ShownCharacter(std::string_view(&mark, 1), 0); }

std::string LineOf(const FixedPieceMark& mark) { return "line " + std::to_string(mark.line) + ": "; }

// A cell of the design with what it is, for finding a cell named twice.
struct NamedCell {
    GridCell cell;
    std::int32_t what; // -2 to cover, -1 may stay empty, else the fixed piece's index
};

std::string WhatCell(const NamedCell& named, const BoxDesign& design)
{
    switch (named.what) {
    case -2: return "a cell to cover";
    case -1: return "a cell that may stay empty";
    default:
        return "a cell of the fixed piece marked "
               + ShownMark(design.fixed[static_cast<std::size_t>(named.what)].mark);
    }
}

// A picture names each cell once; a design built otherwise may not.
void CheckEachCellOnce(const BoxDesign& design)
{
    std::vector<NamedCell> named;
    named.reserve(design.CellTotal());
    for (const GridCell& cell : design.cells) {
        named.push_back({cell, -2});
    }
    for (const GridCell& cell : design.mayStayEmpty) {
        named.push_back({cell, -1});
    }
    for (std::size_t i = 0; i < design.fixed.size(); ++i) {
        for (const GridCell& cell : design.fixed[i].cells) {
            named.push_back({cell, static_cast<std::int32_t>(i)});
        }
    }
    // Sorting by row and then column brings equal cells together, so one pass over neighbours
    // finds a repeat, and the one reported is the topmost, then leftmost. Being stable, the sort
    // keeps the order of insertion among equal cells, so the message names a cell to cover first,
    // then one that may stay empty, then fixed pieces in design order.
    std::stable_sort(named.begin(), named.end(), [](const NamedCell& a, const NamedCell& b) {
        return a.cell.y != b.cell.y ? a.cell.y < b.cell.y : a.cell.x < b.cell.x;
    });
    const auto twice = std::adjacent_find(named.begin(), named.end(), [](const NamedCell& a, const NamedCell& b) {
        return a.cell == b.cell;
    });
    if (twice != named.end()) {
        throw ProblemError("line " + std::to_string(twice->cell.y + 1) + ": the cell in column "
                           + std::to_string(twice->cell.x + 1) + " is both " + WhatCell(*twice, design) + " and "
                           + WhatCell(*(twice + 1), design));
    }
}

// Wrong counts raise std::invalid_argument, while ProblemError is used here for what is wrong in
// the design. A count from 0 to 0 is accepted and means the piece is not used. The sizes must
// agree because later code indexes counts by piece number without checking.
void CheckCounts(const Polyominoes& pieces, const std::vector<PieceCount>& counts)
{
    if (counts.size() != static_cast<std::size_t>(pieces.GetCount())) {
        throw std::invalid_argument("a problem needs a count for each of the set's " + std::to_string(pieces.GetCount())
                                    + " pieces, not " + std::to_string(counts.size()));
    }
    for (std::size_t j = 0; j < counts.size(); ++j) {
        if (counts[j].least < 0 || counts[j].most < counts[j].least) {
            throw std::invalid_argument("piece " + std::to_string(j + 1) + " has no count: from "
                                        + std::to_string(counts[j].least) + " to " + std::to_string(counts[j].most));
        }
    }
}

// A piece that lays a mark as drawn, in that orientation.
struct Match {
    std::int32_t piece = 0;
    std::int32_t orientation = 0;
};

// Finds the pieces whose shape matches the mark and gives it to the first one with count left.
// fixedOf is shared by all calls for one design and holds how many marks each piece has taken. If
// pieces 2 and 5 are alike and each may be used once, the first mark takes piece 2, the second
// piece 5, and the third raises "3 fixed pieces of piece 2's shape, but its count allows at most
// 2".
FixedPiece Fix(const FixedPieceMark& mark, const Polyominoes& pieces, const std::vector<PieceCount>& counts,
               std::vector<std::int32_t>& fixedOf)
{
    // A mark larger than every piece is none, whatever its shape; its codes
    // and turns are not worth making.
    const bool fits = mark.cells.size() <= static_cast<std::size_t>(pieces.GetLargestPieceSize());
    const std::optional<Codes> codes = fits ? CodesOf(mark.cells) : std::nullopt;
    std::vector<Match> matches;
    if (codes) {
        for (std::int32_t j = 0; j < pieces.GetCount(); ++j) {
            const Polyomino& piece = pieces.GetPiece(j);
            if (piece.GetSquareCount() != static_cast<std::int32_t>(codes->size())) {
                continue;
            }
            for (std::int32_t k = 0; k < piece.GetOrientationCount(); ++k) {
                if (OrientationCodes(piece, k) == *codes) {
                    matches.push_back({j, k});
                    // Stopping at the first orientation enters each piece in matches once, so the
                    // sums for the message below count it once.
                    break;
                }
            }
        }
    }
    const std::string marked = "the cells marked " + ShownMark(mark.mark);
    if (matches.empty()) {
        // codes is tested first because it is empty for a mark that is too large or too spread
        // out; such a mark gets the plainer message below.
        if (codes && IsPieceOfTheSet(*codes, pieces)) {
            throw ProblemError(LineOf(mark) + marked
                               + " are a piece of the set, but in no orientation the set may lay");
        }
        throw ProblemError(LineOf(mark) + marked + " are no piece of the set");
    }
    std::int64_t fixedSoFar = 0;
    std::int64_t allowed = 0;
    for (const Match& match : matches) {
        const auto j = static_cast<std::size_t>(match.piece);
        // Only the upper count limits fixed pieces; a mark may go beyond least.
        if (fixedOf[j] < counts[j].most) {
            ++fixedOf[j];
            const Polyomino& piece = pieces.GetPiece(match.piece);
            std::int32_t left = mark.cells.front().x;
            std::int32_t top = mark.cells.front().y;
            for (const GridCell& cell : mark.cells) {
                left = std::min(left, cell.x);
                top = std::min(top, cell.y);
            }
            // The anchor is the cell of the orientation's square 0, not the corner of the bounding
            // box. For an S of four squares with square 0 in column 1 of row 0, left 3 and top 2
            // give the anchor (4,2), although (3,2) is not part of the piece.
            const GridCell anchor{left + piece.GetColumn(match.orientation, 0),
                                  top + piece.GetRow(match.orientation, 0)};
            return FixedPiece{match.piece, match.orientation, anchor};
        }
        fixedSoFar += fixedOf[j];
        allowed += counts[j].most;
    }
    const std::string shape =
        " of piece " + std::to_string(matches.front().piece + 1) + "'s shape, but its count allows ";
    if (allowed == 0) {
        throw ProblemError(LineOf(mark) + "a fixed piece" + shape + "none");
    }
    throw ProblemError(LineOf(mark) + std::to_string(fixedSoFar + 1) + " fixed pieces" + shape + "at most "
                       + std::to_string(allowed));
}

// A copy of a piece with its orientation lists code for code: the piece's own
// record read back.
std::optional<Polyomino> CopyOf(const Polyomino& piece)
{
    // The record holds pieces of at most MAX_PIECE_SIZE squares, which every
    // set but one built by hand from larger templates keeps to.
    if (piece.GetSquareCount() > MAX_PIECE_SIZE) {
        return std::nullopt;
    }
    FileStream record = FileStream::InMemory();
    piece.Write(record);
    // A second stream is needed because the first one's position stands at the end of what was
    // written. FromBytes copies the bytes, so the two do not depend on each other.
    FileStream reading = FileStream::FromBytes(record.Bytes());
    return Polyomino(reading);
}

// Copies of a piece: the same orientations, as shapes, in whatever order.
// Drawn turned or mirrored, a piece of a free set is the same piece with its
// orientations in another order, and the search takes it for a copy.
bool SameShapes(const Polyomino& a, const Polyomino& b)
{
    // With equal orientation counts, finding each of a's orientations in b is enough and b need
    // not be searched in a, as long as a piece lists no orientation twice.
    if (a.GetSquareCount() != b.GetSquareCount() || a.GetOrientationCount() != b.GetOrientationCount()) {
        return false;
    }
    for (std::int32_t k = 0; k < a.GetOrientationCount(); ++k) {
        const Codes codes = OrientationCodes(a, k);
        bool found = false;
        for (std::int32_t l = 0; l < b.GetOrientationCount() && !found; ++l) {
            found = OrientationCodes(b, l) == codes;
        }
        if (!found) {
            return false;
        }
    }
    return true;
}

} // namespace

std::vector<GridCell> FixedPieceCells(const FixedPiece& fixed, const Polyominoes& pieces)
{
    const Polyomino& piece = pieces.GetPiece(fixed.piece);
    const std::int32_t k = fixed.orientation;
    std::vector<GridCell> cells;
    for (std::int32_t m = 0; m < piece.GetSquareCount(); ++m) {
        // Undoes the anchor made in Fix: offsets are taken from square 0, which lands on the
        // anchor itself. For the S anchored at (4,2), the square in column 0 of row 1 lands on
        // (3,3).
        cells.push_back({fixed.anchor.x + piece.GetColumn(k, m) - piece.GetColumn(k, 0),
                         fixed.anchor.y + piece.GetRow(k, m) - piece.GetRow(k, 0)});
    }
    return cells;
}

// The cells are joined in a fixed order, those to cover, those that may stay empty, then the fixed
// pieces', and repeats are not removed. They are distinct only if the problem was built from a
// checked design, as MakePackingProblem does.
std::vector<GridCell> DesignCells(const PackingProblem& problem)
{
    std::vector<GridCell> cells = problem.cells;
    cells.insert(cells.end(), problem.mayStayEmpty.begin(), problem.mayStayEmpty.end());
    for (const FixedPiece& fixed : problem.fixed) {
        const std::vector<GridCell> own = FixedPieceCells(fixed, *problem.pieces);
        cells.insert(cells.end(), own.begin(), own.end());
    }
    return cells;
}

std::vector<std::vector<GridCell>> OrientationOffsets(const Polyomino& piece)
{
    std::vector<std::vector<GridCell>> orientations;
    for (std::int32_t o = 0; o < piece.GetOrientationCount(); ++o) {
        std::vector<GridCell> offsets;
        for (std::int32_t m = 0; m < piece.GetSquareCount(); ++m) {
            // Only the column is taken from square 0; the row is left as it is, which fits a
            // square 0 lying in row 0. Column offsets can be negative: an S with columns 1, 2 in
            // row 0 and 0, 1 in row 1 gives (0,0), (1,0), (-1,1), (0,1).
            offsets.push_back({piece.GetColumn(o, m) - piece.GetColumn(o, 0), piece.GetRow(o, m)});
        }
        orientations.push_back(std::move(offsets));
    }
    return orientations;
}

PackingProblem MakePackingProblem(const Polyominoes& pieces, std::vector<PieceCount> counts, const BoxDesign& design)
{
    // Both checks must come before Fix, which indexes counts by piece and takes the number of a
    // mark's cells as the size of its shape.
    CheckCounts(pieces, counts);
    CheckEachCellOnce(design);
    std::vector<std::int32_t> fixedOf(counts.size(), 0);
    std::vector<FixedPiece> fixed;
    for (const FixedPieceMark& mark : design.fixed) {
        fixed.push_back(Fix(mark, pieces, counts, fixedOf));
    }
    // The problem keeps the address of pieces, not a copy, so the set must outlive it. counts is
    // moved only now because Fix was still reading it.
    return PackingProblem{&pieces, std::move(counts), design.cells, design.mayStayEmpty, std::move(fixed)};
}


// Each piece joins the first kind with the same shapes or starts a new one, so a kind is
// represented by its lowest piece index. kindOf remembers the choice: for three pieces of which 0
// and 2 are alike, the kinds stand for pieces 0 and 1, and kindOf is 0, 1, 0.
std::vector<PieceKind> KindsOf(const PackingProblem& problem)
{
    const Polyominoes& pieces = *problem.pieces;
    std::vector<PieceKind> kinds;
    std::vector<std::size_t> kindOf(static_cast<std::size_t>(pieces.GetCount()), 0);
    for (std::int32_t j = 0; j < pieces.GetCount(); ++j) {
        const auto same = std::find_if(kinds.begin(), kinds.end(), [&](const PieceKind& kind) {
            return SameShapes(pieces.GetPiece(kind.piece), pieces.GetPiece(j));
        });
        const PieceCount count = problem.counts[static_cast<std::size_t>(j)];
        if (same == kinds.end()) {
            kindOf[static_cast<std::size_t>(j)] = kinds.size();
            kinds.push_back(PieceKind{j, count, 0});
        } else {
            kindOf[static_cast<std::size_t>(j)] = static_cast<std::size_t>(same - kinds.begin());
            same->count = same->count + count;
        }
    }
    // Counted by kind because Fix picks among like pieces merely by which has count left; a mark
    // given to piece 2 above raises the number for the kind of piece 0.
    for (const FixedPiece& piece : problem.fixed) {
        ++kinds[kindOf[static_cast<std::size_t>(piece.piece)]].fixed;
    }
    return kinds;
}

// An empty list of counts passes as exact too; PlainPieceSet turns that case away by its total of
// 0.
bool IsPlainProblem(const PackingProblem& problem)
{
    return problem.mayStayEmpty.empty() && problem.fixed.empty()
           && std::all_of(problem.counts.begin(), problem.counts.end(),
                          [](const PieceCount& count) { return count.IsExact(); });
}

std::unique_ptr<Polyominoes> PlainPieceSet(const PackingProblem& problem)
{
    if (!IsPlainProblem(problem)) {
        return nullptr;
    }
    std::int64_t total = 0;
    for (const PieceCount& count : problem.counts) {
        total += count.least;
    }
    // Tested before anything is reserved or copied, so a huge count costs no memory. The 64-bit
    // total keeps the sum itself from overflowing.
    if (total == 0 || total > MAX_PIECE_COUNT) {
        return nullptr;
    }
    std::vector<Polyomino> copies;
    copies.reserve(static_cast<std::size_t>(total));
    for (std::int32_t j = 0; j < problem.pieces->GetCount(); ++j) {
        // Copies of a piece stand next to each other and a piece with count 0 is left out: counts
        // 2, 0, 1 give pieces 0, 0, 2. The counts are exact here, so least is the whole count.
        for (std::int32_t c = 0; c < problem.counts[static_cast<std::size_t>(j)].least; ++c) {
            std::optional<Polyomino> copy = CopyOf(problem.pieces->GetPiece(j));
            if (!copy) {
                return nullptr;
            }
            copies.push_back(std::move(*copy));
        }
    }
    return std::make_unique<Polyominoes>(std::move(copies));
}

bool FitsSolutionFile(const PackingProblem& problem)
{
    const std::unique_ptr<Polyominoes> copies = PlainPieceSet(problem);
    // The size test runs on the copies, not on the problem's set, so a piece of another size with
    // count 0 does no harm. The null result for a problem that is not plain, is empty or has too
    // many pieces counts as not fitting.
    return copies && copies->HasOneSize();
}

std::int64_t LeastSquares(const PackingProblem& problem)
{
    std::int64_t squares = 0;
    for (const PieceKind& kind : KindsOf(problem)) {
        // A kind's fixed pieces are laid whatever its least count says.
        const std::int64_t laid = std::max<std::int64_t>(kind.count.least, kind.fixed);
        squares += laid * problem.pieces->GetPiece(kind.piece).GetSquareCount();
    }
    return squares;
}

std::int64_t MostSquares(const PackingProblem& problem)
{
    std::int64_t squares = 0;
    for (const PieceKind& kind : KindsOf(problem)) {
        if (!kind.count.IsBounded()) {
            // One kind without a bound settles the result, whatever the others add, so a caller
            // must test for kNoBound before using the number as a count of squares.
            return PieceCount::kNoBound;
        }
        // Widened before the multiplication, which could overflow 32 bits. Fixed pieces need no
        // extra term, as Fix never takes more of a piece than its most.
        squares += std::int64_t{kind.count.most} * problem.pieces->GetPiece(kind.piece).GetSquareCount();
    }
    return squares;
}
