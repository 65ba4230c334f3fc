// engine/counting: counting the packings of a box without storing them, whole, on
// threads or in parts, and the classes that they and a search's stored
// solutions fall into under the box's symmetries.
//
// Counting every packing of a box without storing any, and the classes of
// packings under the box's own symmetries, without looking at each packing.
//
// The packings: the search's count mode (CountingSearch.h) counts each state
// of the search once, keeping counts in a table, in the box's fastest image
// and up to its symmetries (SymmetryReduction.h, a found packing weighing the
// packings it stands for). A count too long for the calling thread alone is
// split at the first levels of its tree into subtrees that are counted
// independently, on as many threads as asked, which share one table of counts,
// so that a state counted by one is found by the others; the counts do not
// depend on the number of threads nor on what the table forgets.
//
// The classes: by Burnside's lemma, the mean over the symmetries that keep the
// box and the set of the packings each keeps (FixedPackings.h, counted in the
// box's narrowest image), the identity keeping them all.
//
// A count can also be run in parts, in separate processes on any number of
// machines (SearchSplit.h): each part counts its share of the packings and of
// every symmetry's kept packings, and the parts add up, per symmetry, to the
// whole.
#pragma once

#include "engine/counting/CountMethod.h"
#include "engine/counting/FixedPackings.h"
#include "engine/search/CountingSearch.h"
#include "engine/tables/CountNumber.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

class Polyominoes;
class QuiloPattern;

struct PackingCount {
    CountNumber packings = 0;
    // One per class of packings that are turns or mirror images of each other
    // (whole counts only: a part's share of the classes is no whole number).
    CountNumber distinct = 0;
    int symmetries = 1;         // turns and mirror images that keep the box and the set, with the identity
    int boxSymmetries = 1;      // those that keep the box, whether or not they keep the set
    std::string noPackingProof; // why there is no packing, when that was known before counting
    // Per symmetry that keeps the box and the set, the identity left out, in
    // the order of GridTransform: the packings it keeps (a part: its share).
    std::vector<FixedPackings> fixed;
    // How the packings were counted, and so how the parts of a count add up.
    CountScheme scheme = CountScheme::KeptPackings;
};

// A thread or memory that a count needs and the system does not give: the
// count is given up, its threads joined, and what() says which.
class CountResourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A count of this many nodes costs less on the calling thread alone than
// starting other threads would (a few milliseconds; a thread and its tables
// cost most of a millisecond of processor time to start).
inline constexpr std::int64_t kAloneNodes = std::int64_t{1} << 14;

struct CountProgress {
    CountNumber packings = 0;   // counted so far, in the subtrees done
    std::int64_t partsDone = 0; // subtrees of the split search counted to their ends
    std::int64_t parts = 0;     // subtrees to count
    // The share of the count done, from 0 to 1: the subtrees done and the
    // progress estimates inside the running ones, each weighed by its subtree's
    // share of the search tree (CountShare.h). It never decreases.
    double share = 0;
    // The whole count's seconds, estimated (CountEstimate.h), once the share
    // done has stayed under 0.1 % for 10 s; negative before, and after.
    double estimatedSeconds = -1;
};

// The sizes of the tables of counts: one that every thread of the count
// shares, one for the kept packings; and of each thread's dead-end table.
// Smaller tables forget more and count the same.
struct CountTables {
    // The threads' shared table; unset: CountMemoryBudget (CountMemory.h); 0:
    // none.
    std::optional<std::size_t> packings = std::nullopt;
    std::size_t fixed = kFixedTableBytes;
    CountTableTrials trials = {};
    // Each thread's dead-end table at most; unset: its share of the budget.
    std::optional<std::size_t> deadEnds = std::nullopt;
    // The nodes the calling thread counts alone before it starts the other
    // threads (kAloneNodes); a count that ends within them starts none.
    std::int64_t aloneNodes = kAloneNodes;
};

// Counts the packings of a box; one that a proof rules out (PackingProofs.h),
// such as one with more or fewer cells than the set has squares, has none.
// `report` is called on the calling thread: once before the count starts, with
// nothing counted and a share of 0, now and then while it runs, and once at the
// end, with the whole count and a share of 1; for a box that a proof rules out,
// once only, at the end. Throws std::invalid_argument for a box or set too large
// to search, std::overflow_error for a count past kMaxCountNumber, and
// CountResourceError for a thread or a table that cannot be had.
PackingCount CountPackings(const QuiloPattern& pattern, const Polyominoes& pieces, int threads,
                           const std::function<void(const CountProgress&)>& report, const CountTables& tables = {});

// Part `part` of a count run in `parts` parts, numbered from 1.
struct CountPart {
    std::int64_t part = 1;
    std::int64_t parts = 1;
};

// As many parts as a scheduler is likely to run (a Kubernetes indexed job
// allows as many); every part walks the whole level of the split, at least 64
// nodes per part, which takes seconds at this many.
inline constexpr std::int64_t kMaxCountParts = 100000;

// The packings of one part of the count (SearchSplit.h), and the part's share
// of the packings each symmetry keeps: the parts of a count add up, packings
// and kept packings of every symmetry, to CountPackings for any number of
// parts, and a part counts the same on any number of threads. A box that a
// proof rules out has none in every part. Throws as CountPackings does, and
// std::invalid_argument for a part out of range.
PackingCount CountPackingsPart(const QuiloPattern& pattern, const Polyominoes& pieces, CountPart part, int threads,
                               const std::function<void(const CountProgress&)>& report,
                               const CountTables& tables = {});

// A count tried for a short while, for an estimate of the whole before it is
// run: counted to its end within the trial, or how long the whole count is
// estimated to need.
struct CountTrial {
    bool counted = false;     // the count ended within the trial
    double seconds = 0;       // the trial's
    CountNumber packings = 0; // when counted
    // The whole count's seconds on its threads, estimated, when not counted.
    double estimatedSeconds = 0;
    std::string noPackingProof; // why there is no packing, when a proof ruled the box out
};

// Counts on `threads` threads for about `trialSeconds`, and until they have
// entered kLeastTrialNodes nodes (EstimateTrial.h), as CountPackings would,
// then gives the count up and estimates how long the whole would take on them
// (CountEstimate.h), from the nodes the trial entered and its rate on all of
// them; the classes, counted after the packings, are left out. Throws
// as CountPackings does.
CountTrial TryCount(const QuiloPattern& pattern, const Polyominoes& pieces, int threads, double trialSeconds);

// How many subtrees the parts of a count in `parts` parts share out: parts
// after that many have none. 0 for a box that a proof rules out.
std::int64_t CountPartSubtrees(const QuiloPattern& pattern, const Polyominoes& pieces, std::int64_t parts);

// The classes of a count's packings by Burnside's lemma: the packings and the
// kept packings of every other symmetry, added up and divided by the
// symmetries. False when the sum passes kMaxCountNumber or is no multiple of
// `symmetries` (kept packings of different counts).
bool ClassesOf(CountNumber packings, const std::vector<FixedPackings>& fixed, int symmetries, CountNumber& classes);
