// Counting packings by frontiers: the work grows with the frontiers of the box
// and the sets of pieces that can lie behind them, not with the search's nodes.
//
// A packing is built at successive first free cells in reading order, as the
// search builds it; what is left to pack depends only on the frontier (the
// first free cell and which of the cells after it are covered) and on the
// pieces used, so the frontiers of the box, found once without regard to the
// pieces (FrontierGraph), form a graph whose every path from the empty box to
// the full one is a packing with pieces of the set, some perhaps used too
// often. Each frontier then carries, in one dense array, the number of ways of
// reaching it per multiset of pieces used (UseSpace: the multisets of one
// total area, the only ones a frontier can have behind it), and each edge of
// the graph, a kind of piece laid at the first free cell, adds its source's
// array into its target's, shifted to the multisets with one more of that
// kind. The count is the entry of the full multiset at the full box.
//
// The arrays of a multiset of area a are laid out by the kinds of one half
// ("high" kinds: a mixed-radix index h) and, within each h, by the other half
// ("low" kinds) ranked among those of area a - area(h): laying a high kind
// adds whole runs at once, laying a low kind adds through a small table of
// ranks that stays in the first-level cache.
//
// Only frontiers from which the full box can still be reached are kept; the
// arrays of the frontiers at one first free cell are made when the first edge
// reaches them and dropped once their own edges are laid, so the memory at a
// time is that of the frontiers at a cut of the box. The work and that memory
// are known exactly before counting (FrontierPlan), which is what the count
// chooses its method by.
//
// Threads: each thread adds into its own frontiers (by number, mod the
// threads), from the frontiers of one first free cell at a time, which are
// only read meanwhile, and the threads meet after each first free cell.
//
// Parts: at a cut (the first free cell at a quarter of the work), the states
// there (the frontier reached across the cut and the multiset used) are dealt
// out by the multiset of their high kinds, h to part h mod N + 1; each part
// counts the box to the cut in full, keeps its own states, and counts on from
// them, its blocks of other high multisets left unmade. A part past the number
// of high multisets has none.
#pragma once

#include "engine/tables/CountNumber.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class PackingLayout;

// The limits within which a box is counted by frontiers.
struct FrontierLimits {
    // The graph is built no further: a box 6 wide has some 330 thousand
    // frontiers, one 9 wide far more than this (9.3 million live ones).
    std::size_t maxFrontiers = std::size_t{2} << 20;
    std::size_t maxEdges = std::size_t{24} << 20;
    std::uint64_t maxMultisets = std::uint64_t{1} << 24; // of the whole set
    // The arrays alive at once, as dense as they can be (the blocks that hold
    // nothing are not made: the one-sided pentominoes in 6 x 15, forecast at
    // 1.2 GB, peak at 1.2 GB, two sets of the pentominoes in 6 x 20 at 1.9 GB
    // of 1.9): four times the budget of the search's tables of counts
    // (CountMemory.h), which this way of counting does without.
    std::size_t maxBytes = std::size_t{2048} << 20;
    // The additions of one run: about half an hour of one thread (two sets of
    // the pentominoes in 6 x 20 add 9.2e9), so that a count this way ends on
    // one machine; a longer one is the search's, whose parts split it.
    double maxWork = 1e12;
};

struct FrontierPlanInfo {
    std::size_t frontiers = 0;   // from which the full box is reached
    std::size_t edges = 0;       // between them
    double work = 0;             // array entries added, in all
    std::size_t peakBytes = 0;   // of the arrays alive at once, counts of 32 bits
    std::uint64_t multisets = 0; // of the set's pieces, by kind
    // The paths of the graph from the empty box to the full one: at least the
    // packings, which a count in counts of 32 bits gives mod 2^32, and as many
    // runs more, mod primes, as this many paths need (FrontierPlan::Count).
    double paths = 0;
};

// What one addition of a count takes, for a forecast of a count's time: the
// one-sided pentominoes in 6 x 15 add 3.4e9 entries in 5.6 s on one thread of
// the build machine under load (1.7e-9 s each), two sets of the pentominoes in
// 6 x 20 9.2e9 in each of its three runs of 12.5 s (1.4e-9 s).
inline constexpr double kFrontierSecondsPerEntry = 1.7e-9;

// The runs of the arrays a count takes: one where its packings fit 32 bits
// (`wraps` false), else as many as its paths need (FrontierPlan::Count), a run
// in counts of 128 bits weighing four.
int FrontierRuns(const FrontierPlanInfo& info, bool wraps);

// The seconds a count by frontiers is forecast to take on `threads` threads,
// in `runs` runs: the additions at kFrontierSecondsPerEntry, the threads
// sharing them at a third of a thread each past the first, for the threads
// meet after every first free cell and share the memory's bandwidth (two
// threads count the one-sided pentominoes in 6 x 15 in 5.2 s, two sets of
// the pentominoes in 6 x 20 in 29.5 s, on the build machine under load).
double FrontierSeconds(const FrontierPlanInfo& info, int runs, int threads);

// Progress of a frontier count: the share of its work done, from 0 to 1.
using FrontierProgress = std::function<void(double share)>;

class FrontierPlan {
public:
    // The plan for the grid layout `layout` (every placement, no symmetry
    // reduction), or nothing when the box is not counted so: a layout without
    // the grid numbering, a piece reaching 64 cells past its anchor, or a graph,
    // a set or arrays past `limits`.
    static std::unique_ptr<FrontierPlan> Make(const PackingLayout& layout, const FrontierLimits& limits = {});
    ~FrontierPlan();
    FrontierPlan(const FrontierPlan&) = delete;
    FrontierPlan& operator=(const FrontierPlan&) = delete;

    const FrontierPlanInfo& Info() const;

    // The packings of part `part` of `parts` (from 1; 1 of 1: all of them), on
    // `threads` threads; the same on any number of threads. `report` is called
    // on one of the threads now and then, with the share of all the runs done,
    // `runs` the runs expected before the first has shown how many there are
    // (FrontierRuns); the share may go back once it has. Throws
    // std::overflow_error past kMaxCountNumber and std::bad_alloc when the
    // arrays cannot be had.
    CountNumber Count(std::int64_t part, std::int64_t parts, int threads, const FrontierProgress& report,
                      int runs = 1) const;

    struct Impl;

private:
    explicit FrontierPlan(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> Data;
};
