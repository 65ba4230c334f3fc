// The classes of the stored packings of a problem, one by one, as a window
// browses them: packings that are turns or mirror images of each other, by the
// turns and mirror images that take the whole problem onto itself (its cells to
// cover, those that may stay empty, its fixed pieces and its kinds with their
// counts, GridProblem.h), form a class. Classes are numbered from 0 in the
// order of their first stored packing.
//
// A packing is compared by the piece on each cell: per cell of the cover
// problem its kind and the rank of its piece among the pieces in cell order,
// or none for a cell left empty; the smallest of its images stands for its
// class. The index grows with the search: Update sorts the packings stored
// since the last call.
#pragma once

#include "model/PackingProblem.h"

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <vector>

class GridProblem;

class ProblemClassIndex {
public:
    // For the packings of `problem`; copies what it needs. Throws ProblemError
    // for a problem the search cannot state.
    explicit ProblemClassIndex(const PackingProblem& problem);
    ~ProblemClassIndex();
    ProblemClassIndex(const ProblemClassIndex&) = delete;
    ProblemClassIndex& operator=(const ProblemClassIndex&) = delete;

    // Sorts the packings of `packings` past the ones sorted so far; they are
    // the packings the index has seen, in the same order, and more.
    void Update(std::span<const ProblemPacking> packings);
    // Sorts the next packing, the one numbered SolutionCount().
    void Add(const ProblemPacking& packing);

    std::int32_t SolutionCount() const { return static_cast<std::int32_t>(ClassOfSolution.size()); }
    std::int32_t ClassCount() const { return static_cast<std::int32_t>(FirstSolution.size()); }
    std::int32_t FirstOf(std::int32_t c) const { return FirstSolution[static_cast<std::size_t>(c)]; }
    std::int32_t SizeOf(std::int32_t c) const { return ClassSize[static_cast<std::size_t>(c)]; }
    std::int32_t ClassOf(std::int32_t k) const { return ClassOfSolution[static_cast<std::size_t>(k)]; }
    // The symmetries the classes are taken under, the identity among them.
    int Symmetries() const;

private:
    std::vector<std::int32_t> SmallestImage(const ProblemPacking& packing);

    std::unique_ptr<GridProblem> Grid;
    // Grid cell (as a row-major key) to cover cell.
    std::map<std::pair<std::int32_t, std::int32_t>, std::int32_t> CellAt;
    // Per piece of the set: its kind in the cover problem's order; per piece and
    // orientation: the squares' offsets from the anchor.
    std::vector<std::int32_t> KindOfPiece;
    std::vector<std::vector<std::vector<GridCell>>> Offsets;
    std::map<std::vector<std::int32_t>, std::int32_t> ClassOfImage;
    std::vector<std::int32_t> FirstSolution;
    std::vector<std::int32_t> ClassSize;
    std::vector<std::int32_t> ClassOfSolution;
};
