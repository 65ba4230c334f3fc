// Counting the packings of a cover problem without storing any: the whole
// count or one part of it, on any number of threads, and the packings each
// symmetry of the problem keeps, from which the classes follow (Burnside's
// lemma: the classes are the mean, over the symmetries and the identity, of
// the packings each keeps).
//
// The search tree is split at one of its first levels into subtrees that are
// counted independently, each thread taking the next subtree when it is done
// with one; all threads share one table of states (StateTable.h), so a state
// one thread has counted the others add unsearched. A count in parts deals
// out the nodes of a level of the plain tree (CoverSearch::DisablePruning:
// nothing cut but what does not fit, so that no change to the tests moves a
// subtree to another part), node i to part i mod N + 1, and each part counts
// those the tested tree has; the parts add up to the whole, packings and kept
// packings alike, for any number of threads.
#pragma once

#include "engine/cover/CoverProblem.h"
#include "engine/tables/CountNumber.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

struct CoverCountOptions {
    int threads = 1;
    // Part `part` of `parts`, from 1; 0 of 0 counts the whole.
    std::int64_t part = 0;
    std::int64_t parts = 0;
    // What the table of states of the count may take.
    std::size_t tableBytes = std::size_t{512} << 20;
};

struct CoverCountProgress {
    CountNumber packings = 0;   // in the subtrees counted so far
    std::int64_t subtreesDone = 0;
    std::int64_t subtrees = 0;
    double share = 0; // of the count done, from 0 to 1, never decreasing
};

struct CoverKeptPackings {
    std::int32_t symmetry = 0; // its index among the problem's symmetries
    CountNumber packings = 0;
};

struct CoverCountResult {
    CountNumber packings = 0;
    std::vector<CoverKeptPackings> kept; // per symmetry of the problem, in its order
};

// The most parts a count may be run in.
inline constexpr std::int64_t kMaxCoverParts = 100000;

// Counts the packings of a finished problem and the packings each of its
// symmetries keeps. `report` is called on the calling thread now and then and
// once at the end; it may be empty. Throws std::overflow_error for a count
// past kMaxCountNumber, std::invalid_argument for a part out of range, and
// std::system_error when a thread cannot be started.
CoverCountResult CountCover(const CoverProblem& problem, const CoverCountOptions& options,
                            const std::function<void(const CoverCountProgress&)>& report = {});

// The classes of packings, from a whole count; false when the sum passes
// kMaxCountNumber or is no multiple of the symmetries and the identity.
bool CoverClasses(const CoverCountResult& count, CountNumber& classes);
