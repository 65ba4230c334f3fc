// The rules a problem file keeps beyond the shape of its text: that its set
// is one the search can use, its box and fixed pieces lie on the grid apart
// from one another, and every stored packing is a packing of the problem.
#include "engine/problemfile/ProblemFile.h"
#include "engine/problemfile/StoredProblem.h"

#include "model/FileErrors.h"
#include "model/Polyomino.h"
#include "model/RecordLimits.h"

#include <algorithm>
#include <string>
#include <unordered_map>

namespace {

// The first broken rule ends the whole check by throwing, so a later step may index and divide on
// the strength of the earlier ones. Moving a check means seeing what the steps after it rely on.
[[noreturn]] void Refuse(const std::string& why)
{
    throw FileFormatError(why);
}

std::string CellText(std::int64_t x, std::int64_t y)
{
    std::string text = "(";
    text += std::to_string(x) + ", " + std::to_string(y) + ")";
    return text;
}

std::string CellText(GridCell cell)
{
    return CellText(cell.x, cell.y);
}

// Takes 64-bit coordinates because a square computed from an anchor near the largest 32-bit number
// can lie past that range; narrowing it first could wrap it back onto the grid.
bool OnGrid(std::int64_t coordinate)
{
    return coordinate >= 0 && coordinate <= MAX_GRID_COORDINATE;
}

// Packs a cell into one number, the row in the high 32 bits and the column in the low 32, so cell
// (9, 4) becomes 4 * 2^32 + 9. Distinct cells get distinct keys only when neither coordinate is
// negative or wider than 32 bits, so callers test OnGrid first.
std::uint64_t Key(std::int64_t x, std::int64_t y)
{
    return (static_cast<std::uint64_t>(y) << 32) | static_cast<std::uint32_t>(x);
}

// Reading order: row by row from the top, and from left to right within a row, so (7, 2) comes
// before (0, 3).
bool Before(GridCell a, GridCell b)
{
    return a.y < b.y || (a.y == b.y && a.x < b.x);
}

// The codes of all orientations lie in one flat list, piece.squares of them to an orientation.
// With 5 squares, code 2 of orientation 3 is element 17. Nothing is bounds-checked here;
// CheckPiece compares the list's size with squares times orientations before the first call.
std::int32_t Code(const StoredPiece& piece, std::int32_t k, std::int32_t m)
{
    return piece.codes[static_cast<std::size_t>(k * piece.squares + m)];
}

// Refuses an orientation that breaks a rule every generated orientation keeps,
// as the solution file's check does: ascending codes inside the n x n square,
// touching its top row and its left column, and no orientation twice.
void CheckOrientation(const StoredPiece& piece, std::int32_t k, const std::string& where)
{
    const std::int32_t n = piece.squares;
    bool touchesLeft = false;
    for (std::int32_t m = 0; m < n; ++m) {
        const std::int32_t code = Code(piece, k, m);
        // A code is row * n + column in an n x n square, so with n = 4 the codes run from 0 to 15
        // and code 6 is column 2 of row 1.
        if (code < 0 || code >= n * n) {
            Refuse(where + " has code " + std::to_string(code) + ", outside its " + std::to_string(n) + " x "
                   + std::to_string(n) + " square");
        }
        // Strict ascent also rules out a square listed twice, which lets CheckPacking take any
        // doubly covered cell for a clash between two entries.
        if (m > 0 && code <= Code(piece, k, m - 1)) {
            Refuse(where + " has codes that are not strictly ascending");
        }
        touchesLeft = touchesLeft || code % n == 0;
    }
    // The codes ascend, so the first is the smallest, and it alone tells whether some square lies
    // in row 0. The left column needs the scan above, since any code may be the one divisible by
    // n: codes 1, 4, 5, 6 with n = 4 touch it through 4.
    if (Code(piece, k, 0) >= n) {
        Refuse(where + " does not touch the top row of its square");
    }
    if (!touchesLeft) {
        Refuse(where + " does not touch the left column of its square");
    }
    // Compares with the earlier orientations only, so the later one of an equal pair is the one
    // refused. Since both lists ascend, equal sets of squares have equal lists and comparing place
    // by place is enough.
    for (std::int32_t other = 0; other < k; ++other) {
        bool same = true;
        for (std::int32_t m = 0; m < n && same; ++m) {
            same = Code(piece, k, m) == Code(piece, other, m);
        }
        if (same) {
            Refuse(where + " repeats orientation " + std::to_string(other + 1));
        }
    }
}

// The order matters: the ranges of squares and orientations are settled first, which keeps their
// product small, then the number of codes is compared with that product, and only then are codes
// read.
void CheckPiece(const StoredPiece& piece, const std::string& where)
{
    if (piece.squares < 1 || piece.squares > MAX_PIECE_SIZE) {
        Refuse(where + " has " + std::to_string(piece.squares) + " squares; a piece has 1 to "
               + std::to_string(MAX_PIECE_SIZE));
    }
    if (piece.orientations < 1 || piece.orientations > Polyomino::MAX_ORIENTATIONS) {
        Refuse(where + " has " + std::to_string(piece.orientations) + " orientations; a piece has 1 to "
               + std::to_string(Polyomino::MAX_ORIENTATIONS));
    }
    if (piece.codes.size() != static_cast<std::size_t>(piece.squares * piece.orientations)) {
        Refuse(where + " has " + std::to_string(piece.codes.size()) + " codes for its "
               + std::to_string(piece.orientations) + " orientations of " + std::to_string(piece.squares) + " squares");
    }
    for (std::int32_t k = 0; k < piece.orientations; ++k) {
        CheckOrientation(piece, k, "orientation " + std::to_string(k + 1) + " of " + where);
    }
    const PieceCount count = piece.count;
    // An upper bound is either the marker kNoBound or a number up to kLargestNumber. The
    // comparisons with count.most here and in CheckPacking take the marker as a plain number, so
    // they need it to order above every real count.
    const bool bounded = count.most == PieceCount::kNoBound || count.most <= PieceCount::kLargestNumber;
    if (count.least < 0 || count.least > count.most || !bounded || count.least > PieceCount::kLargestNumber) {
        Refuse(where + " has a count that is none");
    }
}

// The count is left out on purpose, as copies may carry different counts and KindsOf adds them up.
// The orientation lists must agree in order too: one shape with its orientations listed
// differently makes a second kind.
bool SamePiece(const StoredPiece& a, const StoredPiece& b)
{
    return a.squares == b.squares && a.orientations == b.orientations && a.codes == b.codes;
}

// The cells a piece covers in orientation k with its first square on `anchor`,
// without bounds: the caller checks that they lie on the grid.
struct Square {
    std::int64_t x;
    std::int64_t y;
};

// Shifts the orientation so that its first code falls on the anchor. With n = 4, codes 1, 4, 5, 6
// and anchor (5, 2), the first square is column 1 of row 0, so the squares are (5, 2), (4, 3), (5,
// 3) and (6, 3). Squares may thus lie to the left of the anchor.
std::vector<Square> SquaresOf(const StoredPiece& piece, std::int32_t k, GridCell anchor)
{
    const std::int32_t n = piece.squares;
    const std::int32_t first = Code(piece, k, 0);
    std::vector<Square> squares;
    for (std::int32_t m = 0; m < n; ++m) {
        const std::int32_t code = Code(piece, k, m);
        // The sum starts from a 64-bit anchor, so an anchor at either end of the 32-bit range does
        // not overflow before the caller's OnGrid test.
        squares.push_back({std::int64_t{anchor.x} + code % n - first % n, std::int64_t{anchor.y} + code / n - first / n});
    }
    return squares;
}

// The kinds of a set: copies of one piece (the same orientation lists, code
// for code) are one kind, whose count is their counts added up.
struct Kinds {
    std::vector<std::int32_t> of;       // per piece: its kind's first piece
    std::vector<PieceCount> count;      // per first piece: the kind's count
    std::vector<std::int32_t> copies;   // per first piece: the kind's pieces
};

// For pieces A, B, A the result is of = 0, 1, 0 and copies = 2, 1, 0, with the counts of both A
// pieces added in count[0]. The slots of a later copy stay at zero and mean nothing, so readers go
// through `of` or skip pieces that are not their own first.
Kinds KindsOf(const std::vector<StoredPiece>& pieces)
{
    Kinds kinds;
    kinds.of.resize(pieces.size());
    kinds.count.assign(pieces.size(), PieceCount{0, 0});
    kinds.copies.assign(pieces.size(), 0);
    for (std::size_t j = 0; j < pieces.size(); ++j) {
        std::size_t first = 0;
        // Ends at j at the latest, because a piece equals itself; no bound on `first` is needed.
        while (!SamePiece(pieces[first], pieces[j])) {
            ++first;
        }
        kinds.of[j] = static_cast<std::int32_t>(first);
        kinds.count[first] = kinds.count[first] + pieces[j].count;
        ++kinds.copies[first];
    }
    return kinds;
}

std::string KindName(const Kinds& kinds, std::int32_t first)
{
    return "piece " + std::to_string(first + 1)
         + (kinds.copies[static_cast<std::size_t>(first)] > 1 ? " and its copies" : "");
}

std::string KindCountText(const Kinds& kinds, std::int32_t first)
{
    return std::string(kinds.copies[static_cast<std::size_t>(first)] > 1 ? "their counts together are "
                                                                         : "its count is ")
         + "\"" + PieceCountText(kinds.count[static_cast<std::size_t>(first)]) + "\"";
}

// What lies on each cell of the problem: a box cell to cover, one that may stay
// empty, or a square of a fixed piece.
struct Occupant {
    enum Kind { Must, May, Fixed } kind;
    std::int32_t index; // the cell's place in its list, or the fixed piece
};

// Called once for each of the two lists with the same map, so the second call also finds cells
// shared with the first. The stored index is the cell's place in its own list, which CheckPacking
// turns into a slot.
void CheckCellList(const std::vector<GridCell>& cells, const std::string& name,
                   std::unordered_map<std::uint64_t, Occupant>& occupants, Occupant::Kind kind)
{
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const GridCell cell = cells[i];
        const std::string where = name + " " + std::to_string(i + 1) + " " + CellText(cell);
        if (!OnGrid(cell.x) || !OnGrid(cell.y)) {
            Refuse(where + " lies outside the grid, whose columns and rows are 0 to "
                   + std::to_string(MAX_GRID_COORDINATE));
        }
        if (i > 0 && cell == cells[i - 1]) {
            Refuse(where + " repeats the cell before it");
        }
        // Together with the test for equal neighbours this makes the list strictly ascending, so a
        // cell cannot occur twice in it, however far apart.
        if (i > 0 && Before(cell, cells[i - 1])) {
            Refuse(where + " comes before " + name + " " + std::to_string(i) + " " + CellText(cells[i - 1])
                   + " in reading order");
        }
        const auto [found, added] = occupants.try_emplace(Key(cell.x, cell.y), Occupant{kind, static_cast<std::int32_t>(i)});
        // Within one list all cells differ by now, so a key already taken must come from the other
        // list, and the message can say so without looking at the occupant.
        if (!added) {
            Refuse(CellText(cell) + " is both a cell to cover and one that may stay empty");
        }
    }
}

// Lays the entries one by one into coveredBy, which holds the entry covering each box cell or -1,
// then looks for cells left open, then compares the number of pieces of each kind with its count.
// Both vectors are scratch space owned by the caller and refilled here, so nothing carries over
// from the packing before.
void CheckPacking(const StoredProblem& problem, const Kinds& kinds, const std::vector<std::int32_t>& fixedOfKind,
                  const std::unordered_map<std::uint64_t, Occupant>& occupants, const ProblemPacking& packing,
                  std::size_t number, std::vector<std::int32_t>& coveredBy, std::vector<std::int32_t>& used)
{
    const std::string where = "packing " + std::to_string(number + 1);
    const auto pieceCount = static_cast<std::int32_t>(problem.pieces.size());
    if (packing.size() > static_cast<std::size_t>(MAX_BOX_CAPACITY)) {
        Refuse(where + " holds more than " + std::to_string(MAX_BOX_CAPACITY) + " pieces, more than a box has cells");
    }
    std::fill(coveredBy.begin(), coveredBy.end(), -1);
    std::fill(used.begin(), used.end(), 0);
    for (std::size_t e = 0; e < packing.size(); ++e) {
        const PlacedPiece& placed = packing[e];
        const std::string entry = where + ", entry " + std::to_string(e + 1) + " " + PlacedPieceText(placed);
        if (placed.piece < 0 || placed.piece >= pieceCount) {
            // Widened before adding 1, since the piece number may be the largest 32-bit integer at
            // this point.
            Refuse(entry + ": the set has no piece " + std::to_string(std::int64_t{placed.piece} + 1) + "; its pieces are 1 to "
                   + std::to_string(pieceCount));
        }
        const StoredPiece& piece = problem.pieces[static_cast<std::size_t>(placed.piece)];
        if (placed.orientation < 0 || placed.orientation >= piece.orientations) {
            Refuse(entry + ": piece " + std::to_string(placed.piece + 1) + " has no orientation "
                   + std::to_string(std::int64_t{placed.orientation} + 1) + "; it has 1 to "
                   + std::to_string(piece.orientations));
        }
        for (const Square& square : SquaresOf(piece, placed.orientation, placed.anchor)) {
            // The grid test comes before the key is built: a square off the grid could otherwise
            // share its key with a real cell. Off the grid and on no cell are the same refusal.
            const auto found = OnGrid(square.x) && OnGrid(square.y) ? occupants.find(Key(square.x, square.y))
                                                                    : occupants.end();
            if (found == occupants.end()) {
                Refuse(entry + ": its square " + CellText(square.x, square.y) + " is no cell of the box");
            }
            const Occupant occupant = found->second;
            if (occupant.kind == Occupant::Fixed) {
                Refuse(entry + ": its square " + CellText(square.x, square.y) + " lies on fixed piece "
                       + std::to_string(occupant.index + 1));
            }
            // Cells to cover take the first slots and cells that may stay empty follow them. With
            // 60 cells to cover, the third cell that may stay empty (index 2) has slot 62.
            const std::size_t cell = static_cast<std::size_t>(occupant.index)
                                   + (occupant.kind == Occupant::May ? problem.cells.size() : 0);
            if (coveredBy[cell] >= 0) {
                Refuse(entry + ": its square " + CellText(square.x, square.y) + " is covered by entry "
                       + std::to_string(coveredBy[cell] + 1) + " too");
            }
            coveredBy[cell] = static_cast<std::int32_t>(e);
        }
        // Counted under the kind's first piece, so it makes no difference which of several equal
        // copies a packing names.
        ++used[static_cast<std::size_t>(kinds.of[static_cast<std::size_t>(placed.piece)])];
    }
    // Looks only at the first slots, those of the cells to cover; an open slot after them is a
    // cell allowed to stay empty.
    for (std::size_t c = 0; c < problem.cells.size(); ++c) {
        if (coveredBy[c] < 0) {
            Refuse(where + " leaves " + CellText(problem.cells[c]) + " uncovered, a cell that must be covered");
        }
    }
    for (std::int32_t first = 0; first < pieceCount; ++first) {
        if (kinds.of[static_cast<std::size_t>(first)] != first) {
            continue;
        }
        const auto f = static_cast<std::size_t>(first);
        // Fixed pieces count towards the kind's range. With a count of 1 to 3 and one piece fixed,
        // a packing may lay up to two more: two give 3 and pass, three give 4 and are refused.
        const std::int32_t laid = used[f] + fixedOfKind[f];
        const PieceCount count = kinds.count[f];
        if (laid < count.least || laid > count.most) {
            Refuse(where + " lays " + std::to_string(laid) + " of " + KindName(kinds, first)
                   + (fixedOfKind[f] > 0 ? ", fixed ones counted" : "") + ", but " + KindCountText(kinds, first));
        }
    }
}

} // namespace

// Writes piece and orientation counted from 1, as the file does, and widens them before adding so
// that even the largest 32-bit value can be shown in a refusal.
std::string PlacedPieceText(const PlacedPiece& placed)
{
    std::string text = "[";
    text += std::to_string(std::int64_t{placed.piece} + 1) + ", " + std::to_string(std::int64_t{placed.orientation} + 1)
          + ", " + std::to_string(placed.anchor.x) + ", " + std::to_string(placed.anchor.y) + "]";
    return text;
}

// Works from the inside out: pieces, then box, then fixed pieces, then packings, each stage using
// what the one before has established. Problems with no packings pass through all but the last
// loop.
void CheckStoredProblem(const StoredProblem& problem, std::span<const ProblemPacking> packings)
{
    const auto pieceCount = static_cast<std::int32_t>(problem.pieces.size());
    if (pieceCount < 1 || pieceCount > MAX_PIECE_COUNT) {
        Refuse("the set has " + std::to_string(pieceCount) + " pieces; a set has 1 to " + std::to_string(MAX_PIECE_COUNT));
    }
    for (std::int32_t j = 0; j < pieceCount; ++j) {
        CheckPiece(problem.pieces[static_cast<std::size_t>(j)], "piece " + std::to_string(j + 1));
    }
    if (problem.setName.size() > kMaxSetNameBytes) {
        Refuse("its \"set name\" is longer than " + std::to_string(kMaxSetNameBytes) + " bytes");
    }
    const Kinds kinds = KindsOf(problem.pieces);

    // Every cell of the box once, then every square of every fixed piece on a
    // cell of its own.
    const std::size_t boxCells = problem.cells.size() + problem.mayStayEmpty.size();
    if (boxCells == 0) {
        Refuse("the box has no cells");
    }
    // Tested before the map is filled, which bounds the work and lets a cell's index fit 32 bits.
    if (boxCells > static_cast<std::size_t>(MAX_BOX_CAPACITY)) {
        Refuse("the box has " + std::to_string(boxCells) + " cells; a box has at most "
               + std::to_string(MAX_BOX_CAPACITY));
    }
    std::unordered_map<std::uint64_t, Occupant> occupants;
    CheckCellList(problem.cells, "cell", occupants, Occupant::Must);
    CheckCellList(problem.mayStayEmpty, "cell that may stay empty", occupants, Occupant::May);

    std::vector<std::int32_t> fixedOfKind(problem.pieces.size(), 0);
    std::size_t fixedSquares = 0;
    for (std::size_t i = 0; i < problem.fixed.size(); ++i) {
        const FixedPiece& fixed = problem.fixed[i];
        const std::string where = "fixed piece " + std::to_string(i + 1) + " "
                                + PlacedPieceText({fixed.piece, fixed.orientation, fixed.anchor});
        if (fixed.piece < 0 || fixed.piece >= pieceCount) {
            Refuse(where + ": the set has no piece " + std::to_string(std::int64_t{fixed.piece} + 1)
                   + "; its pieces are 1 to " + std::to_string(pieceCount));
        }
        const StoredPiece& piece = problem.pieces[static_cast<std::size_t>(fixed.piece)];
        if (fixed.orientation < 0 || fixed.orientation >= piece.orientations) {
            Refuse(where + ": piece " + std::to_string(fixed.piece + 1) + " has no orientation "
                   + std::to_string(std::int64_t{fixed.orientation} + 1) + "; it has 1 to "
                   + std::to_string(piece.orientations));
        }
        // The squares are added up before any are placed, so a long list of fixed pieces is
        // refused as soon as the total passes the limit. Each piece has at least one square, which
        // bounds the loop too.
        fixedSquares += static_cast<std::size_t>(piece.squares);
        if (boxCells + fixedSquares > static_cast<std::size_t>(MAX_BOX_CAPACITY)) {
            Refuse("the box and its fixed pieces have more than " + std::to_string(MAX_BOX_CAPACITY)
                   + " cells together; a box has at most " + std::to_string(MAX_BOX_CAPACITY));
        }
        for (const Square& square : SquaresOf(piece, fixed.orientation, fixed.anchor)) {
            if (!OnGrid(square.x) || !OnGrid(square.y)) {
                Refuse(where + ": its square " + CellText(square.x, square.y)
                       + " lies outside the grid, whose columns and rows are 0 to " + std::to_string(MAX_GRID_COORDINATE));
            }
            // Each square enters the map as it is checked, so it collides with box cells and with
            // fixed pieces earlier in the list; `found` then tells which of them is in the way.
            const auto [found, added]
                = occupants.try_emplace(Key(square.x, square.y), Occupant{Occupant::Fixed, static_cast<std::int32_t>(i)});
            if (!added) {
                Refuse(where + ": its square " + CellText(square.x, square.y) + " lies on "
                       + (found->second.kind == Occupant::Fixed ? "fixed piece " + std::to_string(found->second.index + 1)
                                                                : std::string("a cell of the box")));
            }
        }
        ++fixedOfKind[static_cast<std::size_t>(kinds.of[static_cast<std::size_t>(fixed.piece)])];
    }
    for (std::int32_t first = 0; first < pieceCount; ++first) {
        const auto f = static_cast<std::size_t>(first);
        // Only the upper bound can be broken by fixed pieces alone. Too few is no fault here, as a
        // packing may lay the rest, and CheckPacking tests the lower bound on the total.
        if (kinds.of[f] == first && fixedOfKind[f] > kinds.count[f].most) {
            Refuse("the fixed pieces lay " + std::to_string(fixedOfKind[f]) + " of " + KindName(kinds, first) + ", but "
                   + KindCountText(kinds, first));
        }
    }

    // The bordered rectangle of the box and the fixed pieces, as a board lays it out.
    std::int64_t left = MAX_GRID_COORDINATE;
    std::int64_t top = MAX_GRID_COORDINATE;
    std::int64_t right = 0;
    std::int64_t bottom = 0;
    for (const auto& [key, occupant] : occupants) {
        // Undoes Key: the cast keeps the low 32 bits, the column, and the shift below brings down
        // the row.
        const std::int64_t x = static_cast<std::uint32_t>(key);
        const std::int64_t y = static_cast<std::int64_t>(key >> 32);
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    const std::int64_t width = right - left + 1;
    const std::int64_t height = bottom - top + 1;
    // One border cell on each side adds 2 to both lengths: a box spread over 8 x 8 needs 10 x 10 =
    // 100 board cells. Few cells set far apart can fail here although their number is small. The
    // product is taken in 64 bits.
    if ((width + 2) * (height + 2) > MAX_BOARD_CELLS) {
        Refuse("the box's cells spread over " + std::to_string(width) + " x " + std::to_string(height)
               + " grid cells, more than a board can hold");
    }

    if (packings.size() > static_cast<std::size_t>(kMaxProblemPackings)) {
        Refuse("it holds " + std::to_string(packings.size()) + " packings; a file holds at most "
               + std::to_string(kMaxProblemPackings));
    }
    // Allocated once for all packings, with one slot for each box cell of either sort;
    // CheckPacking resets the contents.
    std::vector<std::int32_t> coveredBy(boxCells);
    std::vector<std::int32_t> used(problem.pieces.size());
    for (std::size_t s = 0; s < packings.size(); ++s) {
        CheckPacking(problem, kinds, fixedOfKind, occupants, packings[s], s, coveredBy, used);
    }
}
