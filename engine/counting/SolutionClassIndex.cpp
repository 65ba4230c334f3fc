/*
 * Sorts a packer's solutions into classes: each record is laid out as cell labels, reduced to its
 * smallest image under the symmetries, and looked up in a map from image to class number. The
 * constructor copies the box and the placements, and Update the records, so that Describes can
 * compare them with a packer later. Update does not compare the earlier records itself, so a
 * packer that may have been replaced goes through Describes first.
 */
#include "engine/counting/SolutionClassIndex.h"

#include "engine/board/BoardPattern.h"
#include "engine/board/QuiloBox.h"
#include "engine/search/QuiloPacker.h"
#include "engine/symmetry/PieceSetSymmetry.h"
#include "model/QuiloPattern.h"

#include <algorithm>
#include <span>

namespace {

std::vector<bool> BoxCellsOf(const QuiloBox& board)
{
    std::vector<bool> cells(static_cast<std::size_t>(board.GetCellCount()));
    for (std::int32_t index = 0; index < board.GetCellCount(); ++index) {
        cells[static_cast<std::size_t>(index)] = board.GetCell(index) != CELL_OUTSIDE;
    }
    return cells;
}

std::vector<std::int32_t> PlacementsOf(const QuiloPacker& packer)
{
    const auto length = static_cast<std::size_t>(packer.GetOrientationTotal()) * static_cast<std::size_t>(packer.GetPieceSize());
    if (length == 0) {
        return {};
    }
    const std::int32_t* first = packer.GetPlacement(0);
    return std::vector<std::int32_t>(first, first + length);
}

} // namespace

SolutionClassIndex::SolutionClassIndex(const QuiloPacker& packer, const Polyominoes& pieces)
    : Symmetry(*PatternOfBoard(packer.GetSearchBoard()), SymmetriesOfSet(pieces))
    , Labeller(packer.GetSearchBoard(), pieces)
    , BoardColumns(packer.GetBoxColumns())
    , BoxCells(BoxCellsOf(packer.GetSearchBoard()))
    , Placements(PlacementsOf(packer))
    , Labels(Labeller.CellCount())
    , Smallest(Labeller.CellCount())
    , Scratch(Labeller.CellCount())
{
}

bool SolutionClassIndex::Describes(const QuiloPacker& packer) const
{
    const std::size_t recorded = Records.size();
    const std::size_t pairs = 2 * static_cast<std::size_t>(packer.GetPieceCount());
    // The solution count is tested before the records, since std::equal reads as many values from
    // the packer, starting at its first record, as Records holds.
    return packer.GetBoxColumns() == BoardColumns && BoxCellsOf(packer.GetSearchBoard()) == BoxCells
        && PlacementsOf(packer) == Placements && packer.GetSolutionCount() >= SolutionCount()
        && (recorded == 0 || (pairs > 0 && std::equal(Records.begin(), Records.end(), packer.GetSolution(0))));
}

void SolutionClassIndex::Update(const QuiloPacker& packer)
{
    const std::size_t pairs = 2 * static_cast<std::size_t>(packer.GetPieceCount());
    for (std::int32_t k = SolutionCount(); k < packer.GetSolutionCount(); ++k) {
        Records.insert(Records.end(), packer.GetSolution(k), packer.GetSolution(k) + pairs);
        Labeller.LayRecord(std::span(packer.GetSolution(k), pairs), Labels);
        Symmetry.SmallestImage(Labels, Smallest, Scratch);
        // ClassCount() is taken before the new class is added, so with 3 classes known a new image
        // becomes class 3; an image already seen keeps its number and its first solution.
        const auto [entry, added] = ClassOfImage.try_emplace(Smallest, ClassCount());
        if (added) {
            FirstSolution.push_back(k);
            ClassSize.push_back(0);
        }
        ++ClassSize[static_cast<std::size_t>(entry->second)];
        ClassOfSolution.push_back(entry->second);
    }
}
