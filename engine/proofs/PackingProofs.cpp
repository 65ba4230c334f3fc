// The checks of PackingProofs.h, each on the box's cells in grid coordinates.
#include "engine/proofs/PackingProofs.h"

#include "engine/symmetry/GridTransform.h"
#include "model/PieceSetName.h"
#include "model/Polyominoes.h"
#include "model/QuiloPattern.h"
#include "model/RecordLimits.h"

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

namespace {

// A weight sum of at most this size either way: every cell weighs +1 or -1 and
// a box holds at most this many cells.
constexpr int kMaxWeight = MAX_BOX_CAPACITY;
using WeightSums = std::bitset<2 * kMaxWeight + 1>; // bit w + kMaxWeight for weight w

// The box's cells in reading order, with a lookup from position to cell.
class BoxCells {
public:
    // Sorts the cells by row, then column, and drops duplicates, so that Count is the number of
    // different cells and an index is a place in reading order. An empty box keeps its bounds at 0
    // and has no table; Find then searches an empty list and gives -1.
    explicit BoxCells(const QuiloPattern& pattern)
    {
        for (std::int32_t i = 0; i < pattern.GetCount(); ++i) {
            Cells.emplace_back(pattern.GetY(i), pattern.GetX(i));
        }
        std::sort(Cells.begin(), Cells.end());
        Cells.erase(std::unique(Cells.begin(), Cells.end()), Cells.end());
        if (Cells.empty()) {
            return;
        }
        Top = Cells.front().first;
        Bottom = Cells.back().first;
        Left = Cells.front().second;
        Right = Left;
        // The sorted order gives the first and last row at once, but the outermost columns can be
        // in any row and need a scan.
        for (const GridCellPosition& c : Cells) {
            Left = std::min(Left, c.second);
            Right = std::max(Right, c.second);
        }
        // A table of the rectangle when it is small enough; scattered boxes are
        // looked up by binary search.
        const std::int64_t area = (Bottom - Top + 1) * (Right - Left + 1);
        if (area <= kMaxTableCells) {
            Table.assign(static_cast<std::size_t>(area), -1);
            for (std::size_t i = 0; i < Cells.size(); ++i) {
                Table[Slot(Cells[i])] = static_cast<std::int32_t>(i);
            }
        }
    }

    int Count() const { return static_cast<int>(Cells.size()); }
    const GridCellPosition& operator[](int i) const { return Cells[static_cast<std::size_t>(i)]; }

    // The cell's number in reading order, or -1 when it is not a box cell.
    int Find(const GridCellPosition& c) const
    {
        // This test must come before Slot: in a box four columns wide, the position just right of
        // the first row would get slot 4, which belongs to the first cell of the second row.
        if (c.first < Top || c.first > Bottom || c.second < Left || c.second > Right) {
            return -1;
        }
        if (!Table.empty()) {
            return Table[Slot(c)];
        }
        const auto at = std::lower_bound(Cells.begin(), Cells.end(), c);
        return at != Cells.end() && *at == c ? static_cast<int>(at - Cells.begin()) : -1;
    }

    // "row R, column C", counted from 1 at the top left of the box's rectangle.
    std::string Name(int i) const
    {
        const GridCellPosition& c = Cells[static_cast<std::size_t>(i)];
        return "row " + std::to_string(c.first - Top + 1) + ", column " + std::to_string(c.second - Left + 1);
    }

private:
    static constexpr std::int64_t kMaxTableCells = std::int64_t{1} << 20;

    std::size_t Slot(const GridCellPosition& c) const
    {
        return static_cast<std::size_t>((c.first - Top) * (Right - Left + 1) + (c.second - Left));
    }

    std::vector<GridCellPosition> Cells;
    // Cell numbers by Slot, -1 for gaps in the rectangle. It stays empty when the rectangle is too
    // large, which Find takes as the sign to search Cells instead.
    std::vector<std::int32_t> Table;
    std::int64_t Top = 0;
    std::int64_t Bottom = 0;
    std::int64_t Left = 0;
    std::int64_t Right = 0;
};

// The edge-connected parts of the box, each as its cells in reading order; the
// parts in the order of their first cells.
std::vector<std::vector<int>> Parts(const BoxCells& box)
{
    // Also the mark of visited cells: -1 until a part claims the cell.
    std::vector<int> partOf(static_cast<std::size_t>(box.Count()), -1);
    std::vector<std::vector<int>> parts;
    for (int first = 0; first < box.Count(); ++first) {
        if (partOf[static_cast<std::size_t>(first)] >= 0) {
            continue;
        }
        const int part = static_cast<int>(parts.size());
        std::vector<int>& cells = parts.emplace_back(1, first);
        partOf[static_cast<std::size_t>(first)] = part;
        // A flood fill in which `cells` is both the result and the queue. It grows inside the
        // loop, so it is walked by index and its size read anew each time; iterators would not
        // survive the push_back. The reference itself stays valid because `parts` gets no new
        // element during the fill.
        for (std::size_t next = 0; next < cells.size(); ++next) {
            const auto [row, column] = box[cells[next]];
            for (const GridCellPosition& c : {GridCellPosition{row - 1, column}, GridCellPosition{row + 1, column},
                                              GridCellPosition{row, column - 1}, GridCellPosition{row, column + 1}}) {
                const int neighbour = box.Find(c);
                if (neighbour >= 0 && partOf[static_cast<std::size_t>(neighbour)] < 0) {
                    // Marked when queued, not when visited, so that a cell reached from two
                    // neighbours enters the list once.
                    partOf[static_cast<std::size_t>(neighbour)] = part;
                    cells.push_back(neighbour);
                }
            }
        }
        // The fill leaves the cells in order of distance from the first one; sorting restores
        // reading order.
        std::sort(cells.begin(), cells.end());
    }
    return parts;
}

// Orientation k of piece j as (row, column) offsets from its anchor square.
std::vector<GridCellPosition> Offsets(const Polyominoes& pieces, int j, int k)
{
    std::vector<GridCellPosition> offsets;
    const int squares = pieces.GetPiece(j).GetSquareCount();
    for (int m = 0; m < squares; ++m) {
        // Only the column is made relative to square 0; the row is used as the set gives it.
        offsets.emplace_back(pieces.GetRow(j, k, m), pieces.GetColumn(j, k, m) - pieces.GetColumn(j, k, 0));
    }
    return offsets;
}

// The first box cell that no fitting placement covers, or -1.
int UncoverableCell(const BoxCells& box, const Polyominoes& pieces)
{
    // Each placement is tried alone on the empty box, so a cell counts as covered even if using
    // that placement would spoil the rest. An uncovered cell therefore proves that no packing
    // exists, while full coverage proves nothing.
    std::vector<char> covered(static_cast<std::size_t>(box.Count()), 0);
    std::vector<int> cells;
    for (int j = 0; j < pieces.GetCount(); ++j) {
        for (int k = 0; k < pieces.GetOrientationCount(j); ++k) {
            const std::vector<GridCellPosition> offsets = Offsets(pieces, j, k);
            // The anchor is a square of the piece itself, so trying the box cells as anchors
            // misses no placement that fits.
            for (int anchor = 0; anchor < box.Count(); ++anchor) {
                cells.clear();
                for (const auto& [dr, dc] : offsets) {
                    const int cell = box.Find({box[anchor].first + dr, box[anchor].second + dc});
                    if (cell < 0) {
                        break;
                    }
                    cells.push_back(cell);
                }
                // The loop above stops at the first square outside the box, which leaves `cells`
                // short; such a placement must not mark the squares found before it.
                if (cells.size() == offsets.size()) {
                    for (const int cell : cells) {
                        covered[static_cast<std::size_t>(cell)] = 1;
                    }
                }
            }
        }
    }
    const auto first = std::find(covered.begin(), covered.end(), 0);
    return first == covered.end() ? -1 : static_cast<int>(first - covered.begin());
}

// A pattern of +1 and -1 weights on the grid that repeats every two rows and
// two columns.
struct Colouring {
    NoPackingCheck check;
    const char* name; // as in "on a chessboard colouring"
    // Gives +1 or -1 for any grid position, whether or not it is in the box.
    int (*weight)(std::int64_t row, std::int64_t column);
};

// Testing the lowest bit gives the right parity for negative coordinates too, where a remainder by
// 2 could be -1.
const Colouring kColourings[] = {
    {NoPackingCheck::Chessboard, "a chessboard colouring", [](std::int64_t row, std::int64_t column) { return ((row + column) & 1) == 0 ? 1 : -1; }},
    {NoPackingCheck::ColumnStripes, "a colouring in stripes of alternate columns", [](std::int64_t, std::int64_t column) { return (column & 1) == 0 ? 1 : -1; }},
    {NoPackingCheck::RowStripes, "a colouring in stripes of alternate rows", [](std::int64_t row, std::int64_t) { return (row & 1) == 0 ? 1 : -1; }},
};

// For each total size of squares: the weights that some pieces of the set, of
// that total size, can cover together.
std::vector<WeightSums> ReachableWeights(const Polyominoes& pieces, const Colouring& colouring, int totalSquares)
{
    std::vector<WeightSums> reachable(static_cast<std::size_t>(totalSquares) + 1);
    // No pieces cover no squares, with weight 0, which is the bit at kMaxWeight.
    reachable[0].set(kMaxWeight);
    int largest = 0;
    for (int j = 0; j < pieces.GetCount(); ++j) {
        // The weights this piece covers, in any orientation it has and anywhere in
        // the pattern.
        std::vector<int> weights;
        for (int k = 0; k < pieces.GetOrientationCount(j); ++k) {
            const std::vector<GridCellPosition> offsets = Offsets(pieces, j, k);
            // The colourings repeat every two rows and columns, so four positions show each weight
            // an orientation can have. On column stripes a domino lying in a row gives 0 in each
            // of them, and one standing in a column gives +2 or -2.
            for (int row = 0; row < 2; ++row) {
                for (int column = 0; column < 2; ++column) {
                    int sum = 0;
                    for (const auto& [dr, dc] : offsets) {
                        sum += colouring.weight(row + dr, column + dc);
                    }
                    weights.push_back(sum);
                }
            }
        }
        std::sort(weights.begin(), weights.end());
        weights.erase(std::unique(weights.begin(), weights.end()), weights.end());

        const int size = pieces.GetPiece(j).GetSquareCount();
        const int top = std::min(largest, totalSquares - size);
        // Totals go downwards so that the piece is used at most once: entry `from` is read before
        // this piece has been added to it. Going upwards, a piece of 4 squares would reach 4, then
        // 8 from that 4, as if there were two of it.
        for (int from = top; from >= 0; --from) {
            const WeightSums& before = reachable[static_cast<std::size_t>(from)];
            if (before.none()) {
                continue;
            }
            WeightSums& after = reachable[static_cast<std::size_t>(from + size)];
            for (const int w : weights) {
                // Shifting the whole set of sums by w adds w to each of them at once. No sum is
                // lost at the ends, because a weight is never larger than the number of squares,
                // and that equals the box's cell count here.
                after |= w >= 0 ? before << static_cast<std::size_t>(w) : before >> static_cast<std::size_t>(-w);
            }
        }
        largest = std::min(largest + size, totalSquares);
    }
    return reachable;
}

std::string SetName(const Polyominoes& pieces)
{
    const std::string builtIn = BuiltInSetName(pieces);
    return "the " + std::to_string(pieces.GetCount()) + " " + (builtIn.empty() ? "pieces of the set" : builtIn);
}

// "2, 6, 10, ... or 22" for the values given, ascending.
std::string ListOf(const std::vector<int>& values)
{
    const auto join = [](const std::vector<int>& shown, const std::string& last) {
        std::string text;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            text += (i == 0 ? "" : ", ") + std::to_string(shown[i]);
        }
        return text + (last.starts_with("...") ? ", " : " or ") + last;
    };
    // The list needs at least one value. Up to six are written out; longer ones show three and the
    // last. 2, 6, 10, 14, 18, 22, 26 has equal steps and gives "2, 6, 10, ... or 26"; uneven steps
    // give the number of values instead.
    if (values.size() == 1) {
        return std::to_string(values.front());
    }
    if (values.size() <= 6) {
        return join(std::vector<int>(values.begin(), values.end() - 1), std::to_string(values.back()));
    }
    const int step = values[1] - values[0];
    bool even = true;
    for (std::size_t i = 1; i < values.size(); ++i) {
        even = even && values[i] - values[i - 1] == step;
    }
    const std::vector<int> first(values.begin(), values.begin() + 3);
    if (even) {
        return join(first, "... or " + std::to_string(values.back()));
    }
    return join(first, "another of " + std::to_string(values.size()) + " differences up to "
                           + std::to_string(values.back()));
}

// "as many dark cells as light ones" or "4 more cells of one colour than of the other".
std::string Balance(int weight)
{
    return weight == 0 ? "as many cells of one colour as of the other"
                       : std::to_string(std::abs(weight)) + " more cells of one colour than of the other";
}

// What the whole set covers on the colouring, as "always cover 2, 6, ... or 22
// more of one colour".
std::string SetCovers(const WeightSums& sums)
{
    std::vector<int> differences;
    for (int w = 0; w <= kMaxWeight; ++w) {
        // Both signs count as one difference. Nothing is lost by this: moving a piece by one row
        // or column can turn its weight into the opposite, so w is reachable just when -w is.
        if (sums.test(static_cast<std::size_t>(kMaxWeight + w)) || sums.test(static_cast<std::size_t>(kMaxWeight - w))) {
            differences.push_back(w);
        }
    }
    // A difference of 0 needs words of its own, so it is taken out before the others are listed.
    if (!differences.empty() && differences.front() == 0) {
        differences.erase(differences.begin());
        return differences.empty() ? "always cover as many of each colour"
                                   : "cover as many of each colour or " + ListOf(differences) + " more of one";
    }
    return "always cover " + ListOf(differences) + " more of one colour";
}

int WeightOf(const BoxCells& box, const std::vector<int>& cells, const Colouring& colouring)
{
    int weight = 0;
    for (const int cell : cells) {
        weight += colouring.weight(box[cell].first, box[cell].second);
    }
    return weight;
}

} // namespace

// Runs the chosen checks in a fixed order, sizes first and colourings last, and returns the first
// proof found. Each check tests something that any packing must satisfy, so a failed one settles
// the matter; no result means only that these checks rule nothing out, not that a packing exists.
std::optional<NoPackingProof> FindNoPackingProof(const QuiloPattern& pattern, const Polyominoes& pieces,
                                                 unsigned checks)
{
    const auto checking = [&](NoPackingCheck check) { return (checks & static_cast<unsigned>(check)) != 0; };
    const BoxCells box(pattern);
    int squares = 0;
    for (int j = 0; j < pieces.GetCount(); ++j) {
        squares += pieces.GetPiece(j).GetSquareCount();
    }
    // Past this point the box and the set have equal size, which keeps part sizes within the
    // tables built below. When the cell count check is not asked for, a mismatch ends the search
    // without a proof.
    if (box.Count() != squares) {
        // The other checks need a box of the set's size.
        if (!checking(NoPackingCheck::CellCount)) {
            return std::nullopt;
        }
        return NoPackingProof{NoPackingCheck::CellCount, "No packing exists: the box has " + std::to_string(box.Count())
                                  + " cells, and " + SetName(pieces) + " have " + std::to_string(squares) + " squares."};
    }

    const std::vector<std::vector<int>> parts = Parts(box);
    if (checking(NoPackingCheck::PartSizes)) {
        // Which totals of squares some of the pieces make up.
        std::vector<char> sizes(static_cast<std::size_t>(squares) + 1, 0);
        sizes[0] = 1;
        for (int j = 0; j < pieces.GetCount(); ++j) {
            const int size = pieces.GetPiece(j).GetSquareCount();
            // Downwards, so that each piece is counted once. Pieces of 4, 4 and 5 squares make 0,
            // 4, 5, 8, 9 and 13, so a part of 6 cells is a proof.
            for (int total = squares - size; total >= 0; --total) {
                sizes[static_cast<std::size_t>(total + size)] |= sizes[static_cast<std::size_t>(total)];
            }
        }
        for (const std::vector<int>& part : parts) {
            // No piece can span two parts, as they share no edge, so some of the pieces must fill
            // this part exactly.
            if (sizes[part.size()] == 0) {
                const int n = pieces.GetPieceSize();
                return NoPackingProof{
                    NoPackingCheck::PartSizes,
                    "No packing exists: the part of the box that holds the cell in " + box.Name(part.front()) + " has "
                        + std::to_string(part.size()) + " cells, which "
                        + (n > 0 ? "is not a whole number of pieces of " + std::to_string(n) + " squares."
                                 : "no choice of the set's pieces fills exactly.")};
            }
        }
    }

    if (checking(NoPackingCheck::Coverage)) {
        if (const int cell = UncoverableCell(box, pieces); cell >= 0) {
            return NoPackingProof{NoPackingCheck::Coverage,
                                  "No packing exists: no piece fits over the box cell in " + box.Name(cell) + "."};
        }
    }

    std::vector<int> allCells(static_cast<std::size_t>(box.Count()));
    std::iota(allCells.begin(), allCells.end(), 0);
    for (const Colouring& colouring : kColourings) {
        if (!checking(colouring.check)) {
            continue;
        }
        const std::vector<WeightSums> reachable = ReachableWeights(pieces, colouring, squares);
        const int weight = WeightOf(box, allCells, colouring);
        // The classic case is a chessboard without two opposite corners, to be filled by 31
        // dominoes. Both corners have the same colour, so the box weighs 2 or -2, while each
        // domino covers one cell of each colour and the set reaches only 0.
        if (!reachable[static_cast<std::size_t>(squares)].test(static_cast<std::size_t>(kMaxWeight + weight))) {
            return NoPackingProof{colouring.check, "No packing exists: on " + std::string(colouring.name)
                                                       + " the box has " + Balance(weight) + ", and " + SetName(pieces)
                                                       + " " + SetCovers(reachable[static_cast<std::size_t>(squares)])
                                                       + "."};
        }
        // A single part is the whole box, which has just been tested.
        if (parts.size() < 2) {
            continue;
        }
        for (const std::vector<int>& part : parts) {
            const int partWeight = WeightOf(box, part, colouring);
            // Each part is tested on its own against any choice of pieces with its total size. Two
            // parts may pass by relying on the same piece, so passing is no sign that both can be
            // filled together.
            if (!reachable[part.size()].test(static_cast<std::size_t>(kMaxWeight + partWeight))) {
                return NoPackingProof{colouring.check,
                                      "No packing exists: on " + std::string(colouring.name)
                                          + " the part of the box that holds the cell in " + box.Name(part.front())
                                          + " has " + std::to_string(part.size()) + " cells, " + Balance(partWeight)
                                          + ", and no pieces of the set that fill " + std::to_string(part.size())
                                          + " cells cover that."};
            }
        }
    }
    return std::nullopt;
}
