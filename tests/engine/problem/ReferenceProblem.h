// Plain ways of solving packing problems, for checking the cover search
// against: share no code with it but the model.
//
// EnumerateReferencePackings lists every packing of a small problem by
// covering the cell that must be covered with the fewest placements left
// first, then choosing any further pieces on the cells that may stay empty,
// and checking the counts at the end; the classes come from each packing's
// smallest image under the turns and mirror images that keep the problem,
// found here by comparing shapes.
//
// CountTilingsByRows counts the packings of a rectangle with pieces of any
// number of each kind by a transfer over the cells in reading order, keeping
// for each cell the ways to reach each pattern of covered cells ahead of it:
// a breadth-first sweep, where the search is depth-first.
#pragma once

#include "engine/tables/CountNumber.h"
#include "model/PackingProblem.h"

#include <cstdint>
#include <set>
#include <vector>

// A packing as a set: per piece, its kind (the index of its shape list among
// the kinds found here) and its cells, sorted.
using ReferencePacking = std::vector<std::pair<std::int32_t, std::vector<GridCell>>>;

// Packings in order: piece by piece, by kind, then cells in reading order.
struct ReferencePackingLess {
    bool operator()(const ReferencePacking& a, const ReferencePacking& b) const;
};
using ReferencePackings = std::set<ReferencePacking, ReferencePackingLess>;

struct ReferenceResult {
    ReferencePackings packings;
    std::int64_t classes = 0;
};

ReferenceResult EnumerateReferencePackings(const PackingProblem& problem);

// The same packing as a ProblemPacker or problem file stores it.
ReferencePacking AsReference(const PackingProblem& problem, const ProblemPacking& packing);

// The tilings of a `columns` x `rows` rectangle by the set's pieces, each used
// any number of times.
CountNumber CountTilingsByRows(const Polyominoes& pieces, int columns, int rows);
