/*
 * Counts a problem's packings without storing them, or shows by a proof that there are none.
 * CountProblem states the problem in the image that CountImage picks, tries ProblemProof, and only
 * when no proof is found runs the cover count and copies its totals into the result. The list of
 * symmetries is filled before the proof is tried, so a problem with a proof still reports each of
 * them, with zero packings kept.
 */
#include "engine/problem/ProblemCount.h"

#include "engine/counting/CountMemory.h"
#include "engine/cover/CoverCount.h"
#include "engine/cover/CoverProofs.h"
#include "engine/problem/GridProblem.h"

#include <algorithm>
#include <limits>

std::optional<std::string> ProblemProof(const GridProblem& problem)
{
    const CoverProblem& cover = problem.Cover();
    // The proof names cells relative to the box's own corner, so the smallest row and column are
    // found first; holes of the numbering would pull both down to -1 and are skipped.
    std::int32_t top = std::numeric_limits<std::int32_t>::max();
    std::int32_t left = top;
    for (int c = 0; c < cover.CellCount(); ++c) {
        const GridCell cell = problem.CellOnGrid(c);
        if (cell.x >= 0) {
            top = std::min(top, cell.y);
            left = std::min(left, cell.x);
        }
    }
    // The names are paired with the weights by index, so they must stand in the order in which
    // Colourings returns them.
    static const char* const kNames[] = {"a chessboard colouring", "a colouring in stripes of alternate columns",
                                         "a colouring in stripes of alternate rows"};
    std::vector<CoverColouring> colourings;
    const std::vector<std::vector<std::int8_t>> weights = problem.Colourings();
    for (std::size_t i = 0; i < weights.size(); ++i) {
        colourings.push_back({kNames[i], weights[i]});
    }
    return FindCoverProof(cover, colourings, [&](int c) {
        const GridCell cell = problem.CellOnGrid(c);
        // Rows and columns count from 1: with the top at 4, a cell at y = 7 is in row 4.
        return "row " + std::to_string(cell.y - top + 1) + ", column " + std::to_string(cell.x - left + 1);
    });
}

GridTransform CountImage(const PackingProblem& problem)
{
    const std::vector<GridCell> cells = DesignCells(problem);
    if (cells.empty()) {
        return GridTransform::Identity;
    }
    const auto [minX, maxX] = std::minmax_element(cells.begin(), cells.end(),
                                                  [](const GridCell& a, const GridCell& b) { return a.x < b.x; });
    const auto [minY, maxY] = std::minmax_element(cells.begin(), cells.end(),
                                                  [](const GridCell& a, const GridCell& b) { return a.y < b.y; });
    // Widened to 64 bits before the subtraction, so that coordinates far apart cannot overflow.
    const std::int64_t columns = static_cast<std::int64_t>(maxX->x) - minX->x + 1;
    const std::int64_t rows = static_cast<std::int64_t>(maxY->y) - minY->y + 1;
    // A box of 3 rows and 10 columns is transposed and counted with 3 columns; a box with as many
    // rows as columns stays as drawn.
    return rows < columns ? GridTransform::Transpose : GridTransform::Identity;
}

PackingCount CountProblem(const PackingProblem& problem, int threads,
                          const std::function<void(const CountProgress&)>& report, CountPart part)
{
    const GridProblem grid(problem, CountImage(problem));
    PackingCount result;
    result.boxSymmetries = grid.BoxSymmetryCount();
    result.symmetries = 1 + static_cast<int>(grid.Cover().Symmetries().size());
    for (const CoverProblem::Symmetry& s : grid.Cover().Symmetries()) {
        result.fixed.push_back({static_cast<GridTransform>(s.name), 0});
    }
    if (const std::optional<std::string> proof = ProblemProof(grid)) {
        result.noPackingProof = *proof;
        if (report) {
            // No packings, one subtree of one done and a share of 1, so that a progress display
            // ends as complete.
            report({0, 1, 1, 1, -1});
        }
        return result;
    }
    CoverCountOptions options;
    options.threads = std::max(threads, 1);
    // For a whole count both numbers go in as 0, whatever part.part holds.
    options.part = part.parts > 0 ? part.part : 0;
    options.parts = part.parts > 0 ? part.parts : 0;
    options.tableBytes = CountMemoryBudget(PhysicalMemoryBytes()).counts;
    const CoverCountResult count = CountCover(grid.Cover(), options, [&](const CoverCountProgress& progress) {
        if (report) {
            report({progress.packings, progress.subtreesDone, progress.subtrees, progress.share, -1});
        }
    });
    result.packings = count.packings;
    // The kept counts are matched by index, which relies on their having the order of the cover
    // problem's symmetries, as result.fixed has.
    for (std::size_t s = 0; s < count.kept.size(); ++s) {
        result.fixed[s].packings = count.kept[s].packings;
    }
    // parts is tested first, so CoverClasses is not called for a part and distinct keeps its
    // initial value.
    if (part.parts == 0 && !CoverClasses(count, result.distinct)) {
        throw std::overflow_error("the classes of the count pass 2^128 - 1");
    }
    return result;
}
