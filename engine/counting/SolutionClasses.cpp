/*
 * Lays each stored record out as one label per box cell, replaces that by the smallest of its
 * images under the symmetries, and counts the different results. Two solutions share a class when
 * their smallest images are equal, so they never have to be compared under each symmetry in turn.
 * The images lie in one flat array, and the sort moves only views into it.
 */
#include "engine/counting/SolutionClasses.h"

#include "engine/board/PackingLabels.h"
#include "engine/search/QuiloPacker.h"
#include "engine/symmetry/BoxSymmetry.h"
#include "engine/symmetry/PieceSetSymmetry.h"

#include <algorithm>
#include <span>
#include <vector>

SolutionClasses CountSolutionClasses(const QuiloPattern& pattern, const Polyominoes& pieces,
                                     const QuiloPacker& packer)
{
    const BoxSymmetry symmetry(pattern, SymmetriesOfSet(pieces));
    const PackingLabels labeller(packer.GetSearchBoard(), pieces);
    const std::size_t cells = labeller.CellCount();
    const std::int32_t count = packer.GetSolutionCount();
    // Each solution's smallest image, one after the other; one class each once
    // the duplicates are gone.
    std::vector<std::int32_t> smallest(static_cast<std::size_t>(count) * cells);
    std::vector<std::int32_t> labels(cells);
    std::vector<std::int32_t> scratch(cells);
    // A record is read as two numbers for each piece.
    const std::size_t pairs = 2 * static_cast<std::size_t>(packer.GetPieceCount());
    for (std::int32_t k = 0; k < count; ++k) {
        labeller.LayRecord(std::span(packer.GetSolution(k), pairs), labels);
        symmetry.SmallestImage(labels, std::span(smallest).subspan(static_cast<std::size_t>(k) * cells, cells),
                               scratch);
    }
    // These views point into `smallest`, which must not be resized from here on.
    std::vector<std::span<const std::int32_t>> images;
    for (std::int32_t k = 0; k < count; ++k) {
        images.push_back(std::span<const std::int32_t>(smallest).subspan(static_cast<std::size_t>(k) * cells, cells));
    }
    const auto less = [](std::span<const std::int32_t> a, std::span<const std::int32_t> b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end());
    };
    const auto equal = [](std::span<const std::int32_t> a, std::span<const std::int32_t> b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    };
    std::sort(images.begin(), images.end(), less);
    // The sort puts equal images side by side, as unique needs; no solutions give 0 classes.
    const auto classes = std::unique(images.begin(), images.end(), equal) - images.begin();
    return {static_cast<std::int32_t>(classes), symmetry.Count()};
}
