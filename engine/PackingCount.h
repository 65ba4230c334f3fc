// Counting every packing of a box without storing any: the search tree is split
// at its first levels into subtrees that are searched independently, on as many
// threads as asked; the counts do not depend on the number of threads. Besides
// the total, it counts the packings that are different up to the box's own
// symmetries. A count can also be run in parts, in separate processes on any
// number of machines, whose counts add up to the whole (SearchSplit.h).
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
    std::int64_t partsDone = 0; // subtrees of the split search counted to their ends
    std::int64_t parts = 0;     // subtrees to count
    // The share of the count done, from 0 to 1: the subtrees done and the
    // progress estimates inside the running ones, each weighed by its subtree's
    // share of the search tree. It never decreases.
    double share = 0;
};

// Counts the packings of a box; one that a proof rules out (PackingProofs.h),
// such as one with more or fewer cells than the set has squares, has none.
// `report` is called on the calling thread now and then while the count runs
// and once at the end. Throws std::invalid_argument for a box or set too large
// to search.
PackingCount CountPackings(const QuiloPattern& pattern, const Polyominoes& pieces, int threads,
                           const std::function<void(const CountProgress&)>& report);

// Part `part` of a count run in `parts` parts, numbered from 1.
struct CountPart {
    std::int64_t part = 1;
    std::int64_t parts = 1;
};

// As many parts as a scheduler is likely to run (a Kubernetes indexed job
// allows as many); every part walks the whole level of the split, at least 64
// nodes per part, which takes seconds at this many.
inline constexpr std::int64_t kMaxCountParts = 100000;

// The packings of one part of the count (SearchSplit.h), and those of them
// that are the first of their classes: the parts of a count add up to
// CountPackings for any number of parts, and a part finds the same packings
// on any number of threads. A box that a proof rules out has none in every
// part. Throws std::invalid_argument as CountPackings does, and for a part
// out of range.
PackingCount CountPackingsPart(const QuiloPattern& pattern, const Polyominoes& pieces, CountPart part, int threads,
                               const std::function<void(const CountProgress&)>& report);

// How many subtrees the parts of a count in `parts` parts share out: parts
// after that many have none. 0 for a box that a proof rules out.
std::int64_t CountPartSubtrees(const QuiloPattern& pattern, const Polyominoes& pieces, std::int64_t parts);
