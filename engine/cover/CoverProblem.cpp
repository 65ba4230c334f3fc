/*
 * Builds a cover problem piece by piece, checking what it is given, and then indexes it for the
 * search. Placements go into flat arrays read through start offsets; Finish derives from them the
 * lists by cell and the usable shapes. Cells outside the problem have to be marked before
 * placements are added, as a placement is tested against the marks of that moment, and symmetries
 * come after the placements, whose number they must match. A new placement or neighbour pair makes
 * the derived lists stale until Finish runs again.
 */
#include "engine/cover/CoverProblem.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

// The sizes are clamped at 0 because the initialisers run before the range check below: a negative
// count cast to size_t would ask for a huge vector instead of reaching the throw.
CoverProblem::CoverProblem(int cells, std::vector<Kind> kinds)
    : Cells(cells)
    , Optional(static_cast<std::size_t>(std::max(cells, 0)), 0)
    , Kinds(std::move(kinds))
    , Adjacent(static_cast<std::size_t>(std::max(cells, 0)))
{
    if (cells < 1 || cells > kMaxCells) {
        throw std::invalid_argument("a cover problem has 1 to " + std::to_string(kMaxCells) + " cells");
    }
    // A kind with least and most both 0 is accepted and never used, but the default of 0 squares
    // is not: later code divides by squares.
    for (const Kind& kind : Kinds) {
        if (kind.least < 0 || kind.most < kind.least || kind.squares < 1) {
            throw std::invalid_argument("a kind's range or size is out of order");
        }
    }
    // CellStart holds one entry more than there are placements, so CellsOf can read p + 1 even for
    // the last. Placements of 2 and 3 cells give 0, 2, 5.
    CellStart.push_back(0);
}

// One byte holds all three states, so the last call wins: `may` false also turns an outside cell
// back into one to cover. Finish does not read these marks and need not run again.
void CoverProblem::SetMayStayEmpty(int cell, bool may)
{
    Optional.at(static_cast<std::size_t>(cell)) = may ? 1 : 0;
}

void CoverProblem::SetOutside(int cell)
{
    Optional.at(static_cast<std::size_t>(cell)) = 2;
}

void CoverProblem::AddNeighbourShift(std::int32_t shift, std::vector<std::uint8_t> from)
{
    if (shift == 0 || from.size() != static_cast<std::size_t>(Cells)) {
        throw std::invalid_argument("a neighbour shift must move every cell it names");
    }
    for (std::size_t c = 0; c < from.size(); ++c) {
        // Added in 64 bits, so a shift near the limits of int32 cannot wrap back into range.
        const std::int64_t to = static_cast<std::int64_t>(c) + shift;
        // Only the numbering's ends are tested. With rows of 5, cell 4 moved by +1 gives 5, which
        // is in range, so the caller must leave row ends unset in `from`.
        if (from[c] != 0 && (to < 0 || to >= Cells)) {
            throw std::invalid_argument("a neighbour shift moves a cell off the problem");
        }
    }
    Shifts.push_back({shift, std::move(from)});
}

std::int32_t CoverProblem::AddPlacement(std::int32_t kind, std::span<const std::int32_t> cells, std::int32_t shape)
{
    if (kind < 0 || kind >= KindCount() || cells.empty()) {
        throw std::invalid_argument("a placement needs a kind and at least one cell");
    }
    // The limit also keeps the offsets in CellStart within int32: 2^20 placements of at most 512
    // cells make 2^29 entries.
    if (PlacementCount() >= kMaxPlacements) {
        throw std::invalid_argument("more than " + std::to_string(kMaxPlacements) + " placements");
    }
    std::vector<std::int32_t> sorted(cells.begin(), cells.end());
    std::sort(sorted.begin(), sorted.end());
    // The range tests come before IsOutside, which indexes without a check; sorting makes the
    // first and last cell enough to test.
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end() || sorted.front() < 0
        || sorted.back() >= Cells
        || std::any_of(sorted.begin(), sorted.end(), [&](std::int32_t c) { return IsOutside(c); })) {
        throw std::invalid_argument("a placement's cells must be distinct cells of the problem");
    }
    // The proofs count squares by kind alone, which holds only if each placement has exactly that
    // many cells.
    if (static_cast<std::int32_t>(sorted.size()) != Kinds[static_cast<std::size_t>(kind)].squares) {
        throw std::invalid_argument("a placement must have as many cells as its kind's squares");
    }
    KindOf.push_back(kind);
    // Stored unchecked; Finish decides whether the shapes can be used.
    ShapeOfPlacement.push_back(shape);
    CellList.insert(CellList.end(), sorted.begin(), sorted.end());
    CellStart.push_back(static_cast<std::int32_t>(CellList.size()));
    Finished = false;
    return static_cast<std::int32_t>(KindOf.size() - 1);
}

// A pair given twice is stored twice until Finish removes the repeats.
void CoverProblem::AddNeighbours(std::int32_t a, std::int32_t b)
{
    if (a < 0 || b < 0 || a >= Cells || b >= Cells || a == b) {
        throw std::invalid_argument("neighbours must be two cells of the problem");
    }
    Adjacent[static_cast<std::size_t>(a)].push_back(b);
    Adjacent[static_cast<std::size_t>(b)].push_back(a);
    Finished = false;
}

void CoverProblem::AddSymmetry(Symmetry symmetry)
{
    // Only the lengths are checked; that the images really map the problem onto itself is up to
    // the caller.
    if (symmetry.cell.size() != static_cast<std::size_t>(Cells)
        || symmetry.placement.size() != static_cast<std::size_t>(PlacementCount())
        || symmetry.kind.size() != static_cast<std::size_t>(KindCount())) {
        throw std::invalid_argument("a symmetry must map every cell, placement and kind");
    }
    Maps.push_back(std::move(symmetry));
}

int CoverProblem::MustCellCount() const
{
    return static_cast<int>(std::count(Optional.begin(), Optional.end(), 0));
}

std::span<const std::int32_t> CoverProblem::CellsOf(int placement) const
{
    const auto p = static_cast<std::size_t>(placement);
    return std::span<const std::int32_t>(CellList).subspan(static_cast<std::size_t>(CellStart[p]),
                                                           static_cast<std::size_t>(CellStart[p + 1] - CellStart[p]));
}

// Needs Finish first, which fills AtStart. The span views AtList, so it does not outlive a Finish
// that rebuilds the list.
std::span<const std::int32_t> CoverProblem::PlacementsAt(int cell) const
{
    const auto c = static_cast<std::size_t>(cell);
    return std::span<const std::int32_t>(AtList).subspan(static_cast<std::size_t>(AtStart[c]),
                                                         static_cast<std::size_t>(AtStart[c + 1] - AtStart[c]));
}

std::span<const std::int32_t> CoverProblem::NeighboursOf(int cell) const
{
    return Adjacent[static_cast<std::size_t>(cell)];
}

void CoverProblem::Finish()
{
    if (Finished) {
        return;
    }
    // The placements by their lowest cell, each cell's in the order added.
    std::vector<std::int32_t> perCell(static_cast<std::size_t>(Cells) + 1, 0);
    // A counting sort, with each count stored one place up so that the running sums become start
    // offsets. Three cells and lowest cells 0, 2, 0 give counts 0, 2, 0, 1 and starts 0, 2, 2, 3.
    for (int p = 0; p < PlacementCount(); ++p) {
        ++perCell[static_cast<std::size_t>(CellsOf(p).front()) + 1];
    }
    std::partial_sum(perCell.begin(), perCell.end(), perCell.begin());
    // Copied before the next loop, which moves the entries of perCell forward as it fills each
    // cell's list.
    AtStart = perCell;
    AtList.assign(static_cast<std::size_t>(PlacementCount()), 0);
    for (int p = 0; p < PlacementCount(); ++p) {
        AtList[static_cast<std::size_t>(perCell[static_cast<std::size_t>(CellsOf(p).front())]++)] = p;
    }
    for (std::vector<std::int32_t>& around : Adjacent) {
        std::sort(around.begin(), around.end());
        around.erase(std::unique(around.begin(), around.end()), around.end());
    }
    // The shapes hold only where every placement has one and those of one
    // shape, kind and cells counted from the lowest, are all alike.
    Shapes = 0;
    std::vector<std::int32_t> first; // per shape: a placement of it
    bool alike = true;
    for (int p = 0; p < PlacementCount() && alike; ++p) {
        const std::int32_t shape = ShapeOfPlacement[static_cast<std::size_t>(p)];
        // The upper bound keeps a stray large number from growing `first` without limit; the
        // default of -1 on a single placement turns the shapes off.
        if (shape < 0 || shape >= PlacementCount()) {
            alike = false;
            break;
        }
        if (static_cast<std::size_t>(shape) >= first.size()) {
            first.resize(static_cast<std::size_t>(shape) + 1, -1);
        }
        std::int32_t& q = first[static_cast<std::size_t>(shape)];
        if (q < 0) {
            q = p;
            continue;
        }
        const std::span<const std::int32_t> a = CellsOf(p);
        const std::span<const std::int32_t> b = CellsOf(q);
        alike = KindOf[static_cast<std::size_t>(p)] == KindOf[static_cast<std::size_t>(q)] && a.size() == b.size();
        for (std::size_t i = 0; i < a.size() && alike; ++i) {
            // Compares offsets from the lowest cell: 3, 4, 8 and 10, 11, 15 are both 0, 1, 5, so
            // they are one shape.
            alike = a[i] - a[0] == b[i] - b[0];
        }
    }
    if (alike && PlacementCount() > 0) {
        // This is the highest shape number plus one, so gaps count: shapes 0 and 2 give 3.
        Shapes = static_cast<int>(first.size());
    }
    Finished = true;
}
