/*
 * Looks for a reason why a cover problem has no packing, running conditions every packing must
 * meet from simple counts up to a subset-sum over squares and colour weights. FindCoverProof
 * returns the first failed condition as a sentence; finding none does not mean a packing exists.
 * The later checks lean on the first, which has already shown that the compulsory pieces fit in
 * the cells by number of squares. The problem is only read, through its placements' cells and
 * neighbour pairs, neither of which needs Finish to have run.
 */
#include "engine/cover/CoverProofs.h"

#include <algorithm>
#include <cstdlib>
#include <set>

namespace {

// How many pieces of a kind a packing may hold at most: its most, or as many
// as the cells hold.
std::int64_t MostPieces(const CoverProblem::Kind& kind, int cells)
{
    // The division is sound because the problem refuses kinds of fewer than 1 square. A kind of 4
    // squares with a most of 5 in 18 cells gives min(5, 4) = 4.
    return std::min<std::int64_t>(kind.most, cells / kind.squares);
}

// Leaves out only the outside cells; a cell that may stay empty is still listed. The order is
// ascending, which the callers use to name the lowest cell at fault.
std::vector<int> FreeCells(const CoverProblem& problem)
{
    std::vector<int> cells;
    for (int c = 0; c < problem.CellCount(); ++c) {
        if (!problem.IsOutside(c)) {
            cells.push_back(c);
        }
    }
    return cells;
}

// Compares totals only. The pieces that must be laid may not exceed all cells, while the most the
// pieces can cover is held against the must cells alone, since the others can stay empty.
std::optional<std::string> SquaresProof(const CoverProblem& problem)
{
    const int cells = static_cast<int>(FreeCells(problem).size());
    const int must = problem.MustCellCount();
    std::int64_t least = 0;
    std::int64_t most = 0;
    bool bounded = true;
    for (int k = 0; k < problem.KindCount(); ++k) {
        const CoverProblem::Kind& kind = problem.KindAt(k);
        least += static_cast<std::int64_t>(kind.least) * kind.squares;
        // One kind without an upper bound makes the total of the mosts meaningless, so the second
        // comparison is then skipped.
        if (kind.most == CoverProblem::kNoBound) {
            bounded = false;
        } else {
            most += static_cast<std::int64_t>(kind.most) * kind.squares;
        }
    }
    if (least > cells) {
        return "No packing exists: the pieces that must be laid have " + std::to_string(least)
            + " squares, and the box has " + std::to_string(cells) + " cells.";
    }
    if (bounded && most < must) {
        return "No packing exists: the box has " + std::to_string(must) + " cells to cover, and the pieces have at most "
            + std::to_string(most) + " squares.";
    }
    return std::nullopt;
}

std::optional<std::string> CoverageProof(const CoverProblem& problem, const std::function<std::string(int)>& cellName)
{
    std::vector<char> covered(static_cast<std::size_t>(problem.CellCount()), 0);
    for (int p = 0; p < problem.PlacementCount(); ++p) {
        // A kind with a most of 0 can never be laid, so its placements cover nothing.
        if (problem.KindAt(problem.KindOfPlacement(p)).most == 0) {
            continue;
        }
        for (const std::int32_t c : problem.CellsOf(p)) {
            covered[static_cast<std::size_t>(c)] = 1;
        }
    }
    for (const int c : FreeCells(problem)) {
        if (!problem.MayStayEmpty(c) && covered[static_cast<std::size_t>(c)] == 0) {
            return "No packing exists: no piece fits over the cell in " + cellName(c) + ".";
        }
    }
    return std::nullopt;
}

// The parts of the cells, joined through neighbours, each in ascending order.
std::vector<std::vector<int>> Parts(const CoverProblem& problem)
{
    std::vector<int> part(static_cast<std::size_t>(problem.CellCount()), -1);
    std::vector<std::vector<int>> parts;
    for (const int start : FreeCells(problem)) {
        if (part[static_cast<std::size_t>(start)] >= 0) {
            continue;
        }
        std::vector<int> cells{start};
        part[static_cast<std::size_t>(start)] = static_cast<int>(parts.size());
        // `cells` is both the queue and the result. It grows inside the loop, hence the index
        // rather than iterators, and a cell is marked when queued so that it enters once.
        for (std::size_t i = 0; i < cells.size(); ++i) {
            // Only pairs from AddNeighbours are followed, not neighbour shifts. Cells joined by a
            // shift alone would fall into separate parts, and PartsProof could then refuse a
            // problem that has a packing.
            for (const std::int32_t next : problem.NeighboursOf(cells[i])) {
                if (part[static_cast<std::size_t>(next)] < 0) {
                    part[static_cast<std::size_t>(next)] = static_cast<int>(parts.size());
                    cells.push_back(next);
                }
            }
        }
        std::sort(cells.begin(), cells.end());
        parts.push_back(std::move(cells));
    }
    return parts;
}

std::optional<std::string> PartsProof(const CoverProblem& problem, const std::vector<std::vector<int>>& parts,
                                      const std::function<std::string(int)>& cellName)
{
    // Skipping a single part can only miss a proof, never give a wrong one.
    if (parts.size() < 2) {
        return std::nullopt;
    }
    const int cells = static_cast<int>(FreeCells(problem).size());
    // The totals some pieces make up, each kind at most its most times.
    std::vector<char> sizes(static_cast<std::size_t>(cells) + 1, 0);
    sizes[0] = 1;
    // The kinds' least numbers are ignored on purpose: the pieces that must be laid may lie in
    // another part.
    for (int k = 0; k < problem.KindCount(); ++k) {
        const CoverProblem::Kind& kind = problem.KindAt(k);
        for (std::int64_t t = 0; t < MostPieces(kind, cells); ++t) {
            // Runs downwards so that a pass adds at most one piece; upwards, a total just set
            // would be used again in the same pass. Two passes of a 3-square kind reach 0, 3 and
            // 6.
            for (int total = cells - kind.squares; total >= 0; --total) {
                sizes[static_cast<std::size_t>(total + kind.squares)] |= sizes[static_cast<std::size_t>(total)];
            }
        }
    }
    for (const std::vector<int>& part : parts) {
        const auto must = static_cast<int>(std::count_if(part.begin(), part.end(), [&](int c) { return !problem.MayStayEmpty(c); }));
        const auto all = static_cast<int>(part.size());
        bool fits = false;
        // Any total from the must cells to the whole part will do, as the rest may stay empty. A
        // part of 5 cells with 4 to cover fails with pieces of 3 squares, which make 3 or 6 but
        // not 4 or 5.
        for (int total = must; total <= all && !fits; ++total) {
            fits = sizes[static_cast<std::size_t>(total)] != 0;
        }
        if (!fits) {
            return "No packing exists: the part of the box that holds the cell in " + cellName(part.front()) + " has "
                + std::to_string(must) + (must == all ? "" : " to " + std::to_string(all)) + " cells to fill"
                + ", which no choice of the pieces fills exactly.";
        }
    }
    return std::nullopt;
}

// Sums of squares and weights, as a grid of bits: bit size * Width + weight +
// Offset. A sum of s squares weighs at most s either way, so moving a sum by
// a piece's squares and weight at once, as one shift of the whole grid, never
// carries it into another row.
class Sums {
public:
    // The fields are initialised in the order they are declared, and Width, Length and Words each
    // use earlier ones, so that order must stay. For 3 cells the offset is 3, the width 7 and the
    // length 28 bits. The grid starts with the empty sum alone, at bit 3.
    explicit Sums(int cells)
        : Cells(cells)
        , Offset(cells)
        , Width(2 * cells + 1)
        , Length(static_cast<std::size_t>(cells + 1) * static_cast<std::size_t>(Width))
        , Words((Length + 63) / 64, 0)
    {
        Set(Index(0, 0));
    }

    bool Test(int size, int weight) const
    {
        // The bounds are tested before the bit is read, since a weight out of range would land in
        // another row: with 3 cells, weight 4 has the bit of weight -3 one size up.
        return size >= 0 && size <= Cells && std::abs(weight) <= Offset && Get(Index(size, weight));
    }

    // Each sum moved by one of `steps` (squares, weight): the sums with one
    // more piece that must be there; or, `optional`, with or without it.
    // False when nothing changed.
    bool Add(const std::vector<std::pair<int, int>>& steps, bool optional)
    {
        // Built in a second grid so that every step starts from the old sums; adding in place
        // could lay several pieces in one call.
        std::vector<std::uint64_t> next(Words.size(), 0);
        if (optional) {
            next = Words;
        }
        for (const auto& [squares, weight] : steps) {
            // For 3 cells, a piece of 2 squares and weight -1 moves sums by 2 * 7 - 1 = 13 bits,
            // taking the empty sum from bit 3 to bit 16, which is Index(2, -1).
            const std::int64_t shift = static_cast<std::int64_t>(squares) * Width + weight;
            OrShifted(next, shift);
        }
        // Clears bits past the grid, which stand for more squares than there are cells. Left in,
        // they could make `changed` true when no real sum is new.
        if ((Length & 63) != 0) {
            next.back() &= (std::uint64_t{1} << (Length & 63)) - 1;
        }
        const bool changed = next != Words;
        Words.swap(next);
        return changed;
    }

private:
    std::size_t Index(int size, int weight) const
    {
        return static_cast<std::size_t>(size) * static_cast<std::size_t>(Width) + static_cast<std::size_t>(weight + Offset);
    }
    void Set(std::size_t bit) { Words[bit >> 6] |= std::uint64_t{1} << (bit & 63); }
    bool Get(std::size_t bit) const { return (Words[bit >> 6] >> (bit & 63) & 1) != 0; }

    // to |= Words moved `shift` bits up (shift > 0 only: every step adds squares).
    void OrShifted(std::vector<std::uint64_t>& to, std::int64_t shift) const
    {
        const auto words = static_cast<std::size_t>(shift >> 6);
        const int bits = static_cast<int>(shift & 63);
        // A shift of 70 bits is one word and 6 bits, so word 2 takes word 1 moved up 6 and the top
        // 6 bits of word 0. A shift beyond the grid never enters the loop, dropping sums that are
        // too large.
        for (std::size_t i = Words.size(); i-- > words;) {
            std::uint64_t v = Words[i - words] << bits;
            // With no bits left over, the shift below would be by 64, which is undefined for a
            // 64-bit word.
            if (bits != 0 && i - words >= 1) {
                v |= Words[i - words - 1] >> (64 - bits);
            }
            to[i] |= v;
        }
    }

    int Cells;
    int Offset;
    int Width;
    std::size_t Length;
    std::vector<std::uint64_t> Words;
};

// Only the size of the difference is told, not which colour has more: 3 and -3 read the same.
std::string Balance(int weight)
{
    if (weight == 0) {
        return "as many cells of one colour as of the other";
    }
    return std::to_string(std::abs(weight)) + (std::abs(weight) == 1 ? " more cell" : " more cells")
        + " of one colour than of the other";
}

// Treats a packing as a sum: its pieces and its empty cells together must reach exactly n squares
// and the weight of all cells. Which placements overlap is ignored, so this can refute a packing
// but not show one.
std::optional<std::string> ColouringProof(const CoverProblem& problem, const CoverColouring& colouring)
{
    const std::vector<int> cells = FreeCells(problem);
    const int n = static_cast<int>(cells.size());
    int total = 0;
    for (const int c : cells) {
        total += colouring.weights[static_cast<std::size_t>(c)];
    }
    Sums sums(n);
    for (int k = 0; k < problem.KindCount(); ++k) {
        const CoverProblem::Kind& kind = problem.KindAt(k);
        // Placements of equal weight are interchangeable here, so a set keeps the steps few. On a
        // chessboard colouring each domino weighs 0, leaving one step for all of them.
        std::set<int> weights;
        for (int p = 0; p < problem.PlacementCount(); ++p) {
            if (problem.KindOfPlacement(p) == k) {
                int w = 0;
                for (const std::int32_t c : problem.CellsOf(p)) {
                    w += colouring.weights[static_cast<std::size_t>(c)];
                }
                weights.insert(w);
            }
        }
        if (weights.empty()) {
            // No placement at all is fatal only for a kind that must be used; otherwise the kind
            // adds nothing to the sums.
            if (kind.least > 0) {
                return "No packing exists: a piece that must be laid fits nowhere in the box.";
            }
            continue;
        }
        std::vector<std::pair<int, int>> steps;
        for (const int w : weights) {
            steps.emplace_back(kind.squares, w);
        }
        const std::int64_t most = MostPieces(kind, n);
        // The first `least` rounds force a piece and the later ones allow it. SquaresProof has
        // already passed, so `least` is no greater than `most` here and every compulsory piece
        // gets its round.
        for (std::int64_t t = 0; t < most; ++t) {
            // Once one more optional piece changes nothing, no further one does.
            if (!sums.Add(steps, t >= kind.least) && t >= kind.least) {
                break;
            }
        }
    }
    // The cells left empty: each one that may stay empty, or not.
    for (const int c : cells) {
        if (problem.MayStayEmpty(c)) {
            // An empty cell acts as an optional piece of one square, added once because it can be
            // left empty only once.
            sums.Add({{1, colouring.weights[static_cast<std::size_t>(c)]}}, true);
        }
    }
    // An 8 by 8 board without two corners of one colour has n = 62 and a total of 2 or -2.
    // Dominoes only reach weight 0, so the sum is missing and no packing exists.
    if (!sums.Test(n, total)) {
        return "No packing exists: on " + colouring.name + " the box has " + Balance(total)
            + ", which no choice of the pieces" + (problem.MustCellCount() < n ? " and of the cells left empty" : "")
            + " covers.";
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> FindCoverProof(const CoverProblem& problem, std::span<const CoverColouring> colourings,
                                          const std::function<std::string(int cell)>& cellName)
{
    // This check has to stay ahead of the colourings, which count on the compulsory pieces fitting
    // by squares.
    if (auto proof = SquaresProof(problem)) {
        return proof;
    }
    if (auto proof = CoverageProof(problem, cellName)) {
        return proof;
    }
    if (auto proof = PartsProof(problem, Parts(problem), cellName)) {
        return proof;
    }
    // Each colouring is tried on its own, and its weights need an entry for every cell number,
    // outside cells included.
    for (const CoverColouring& colouring : colourings) {
        if (auto proof = ColouringProof(problem, colouring)) {
            return proof;
        }
    }
    return std::nullopt;
}
