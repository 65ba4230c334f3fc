// Counting every packing of a box without storing any: the search tree is split
// at its first levels into parts that are searched independently, on as many
// threads as asked; the counts do not depend on the number of threads. Besides
// the total, it counts the packings that are different up to the box's own
// symmetries.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class Polyominoes;
class QuiloPattern;

struct PackingCount {
    std::uint64_t packings = 0;
    std::uint64_t distinct = 0; // one per class of packings that are turns or mirror images of each other
    int symmetries = 1;         // turns and mirror images that keep the box and the set, with the identity
    int boxSymmetries = 1;      // those that keep the box, whether or not they keep the set
    std::string noPackingProof; // why there is no packing, when that was known before counting
};

struct CountProgress {
    std::uint64_t packings = 0; // counted so far
    std::int64_t partsDone = 0;
    std::int64_t parts = 0;
    // The share of the count done, from 0 to 1: the parts done and the progress
    // estimates inside the running parts, each weighed by its part's share of
    // the search tree. It never decreases.
    double share = 0;
};

// Counts the packings of a box; one that a proof rules out (PackingProofs.h),
// such as one with more or fewer cells than the set has squares, has none. `report` is called on the calling thread now and then while
// the count runs and once at the end. Throws std::invalid_argument for a box or
// set too large to search.
PackingCount CountPackings(const QuiloPattern& pattern, const Polyominoes& pieces, int threads,
                           const std::function<void(const CountProgress&)>& report);
