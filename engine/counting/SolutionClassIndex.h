// The classes of the stored solutions one by one, as a window browses them: which
// class each solution falls in, and for each class its first stored solution and
// how many it has. Classes are those of SolutionClasses.h (turns and mirror images
// of the box that keep the set), numbered from 0 in the order of their first
// stored solution, so that stepping through the classes shows one packing of each
// in the order the search found them.
//
// The index grows with the search: Update sorts the solutions stored since the
// last call, each by its smallest image, looked up among the images seen, so a
// search of 10000 solutions costs one sort of each and no more.
#pragma once

#include "engine/board/PackingLabels.h"
#include "engine/symmetry/BoxSymmetry.h"

#include <cstdint>
#include <map>
#include <vector>

class Polyominoes;
class QuiloPacker;

class SolutionClassIndex {
public:
    // For the solutions of `packer`, a packer of `pieces`; its box is taken from
    // the packer's board. Sorts none yet.
    SolutionClassIndex(const QuiloPacker& packer, const Polyominoes& pieces);

    // Sorts the solutions that `packer`, the one the index was built for, has
    // stored since the last call.
    void Update(const QuiloPacker& packer);
    // True when `packer` holds what the index was built from: a board of the same
    // box, the same placements, and for every solution sorted the same record,
    // so that the classes found are its classes. A window that replaces its
    // packer asks this rather than trust the packer's address.
    bool Describes(const QuiloPacker& packer) const;

    // The solutions sorted so far: 0 to SolutionCount() - 1.
    std::int32_t SolutionCount() const { return static_cast<std::int32_t>(ClassOfSolution.size()); }
    std::int32_t ClassCount() const { return static_cast<std::int32_t>(FirstSolution.size()); }
    // Class c's first stored solution, and its number of stored solutions.
    std::int32_t FirstOf(std::int32_t c) const { return FirstSolution[static_cast<std::size_t>(c)]; }
    std::int32_t SizeOf(std::int32_t c) const { return ClassSize[static_cast<std::size_t>(c)]; }
    // The class of stored solution k.
    std::int32_t ClassOf(std::int32_t k) const { return ClassOfSolution[static_cast<std::size_t>(k)]; }
    // The symmetries the classes are taken under, the identity among them.
    int Symmetries() const { return Symmetry.Count(); }

private:
    BoxSymmetry Symmetry;
    PackingLabels Labeller;
    std::map<std::vector<std::int32_t>, std::int32_t> ClassOfImage;
    std::vector<std::int32_t> FirstSolution;
    std::vector<std::int32_t> ClassSize;
    std::vector<std::int32_t> ClassOfSolution;
    // What Describes compares: the board's box cells, the placement table and
    // the records sorted.
    std::int32_t BoardColumns = 0;
    std::vector<bool> BoxCells;
    std::vector<std::int32_t> Placements;
    std::vector<std::int32_t> Records;
    std::vector<std::int32_t> Labels;
    std::vector<std::int32_t> Smallest;
    std::vector<std::int32_t> Scratch;
};
