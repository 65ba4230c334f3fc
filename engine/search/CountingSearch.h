// The packing search in its count mode (BitSearch.h): it adds up the packings
// below a node, keeping the count of every state it finishes in a table and
// adding a state met again from there, so its work grows with the states of
// the search rather than with the packings. The count is exact whatever the
// table forgets.
#pragma once

#include "engine/tables/CountNumber.h"
#include "engine/tables/CountTable.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <vector>

class PackingLayout;

class CountingSearch {
public:
    virtual ~CountingSearch() = default;

    // Counts below the node reached through `prefix` (placement indexes, as
    // PackingSearch::Restart takes them), or below the root for an empty one;
    // false when the prefix is not a path of the search. The table of counts
    // is kept from one subtree to the next.
    virtual bool Restart(std::span<const std::int32_t> prefix) = 0;
    // Counts on by at most `budget` steps; true once the subtree is counted.
    virtual bool Advance(std::int64_t budget) = 0;
    // The share of the subtree counted, from 0 to 1 (PackingSearch::Progress).
    virtual double Progress() const = 0;
    // The packings of the subtree, once counted; false when they pass
    // kMaxCountNumber.
    virtual bool Counted(CountNumber& count) const = 0;
    virtual std::uint64_t NodesEntered() const = 0;
    // Once Advance has stopped short of the subtree's end: the packings below
    // the nodes counted to their ends so far, and the nodes not yet entered
    // that hold the rest, each as its prefix (for Restart) with its share of
    // the subtree, so that the count can go on elsewhere, on other threads;
    // false when the packings pass kMaxCountNumber.
    virtual bool CountedSoFar(CountNumber& count, std::vector<std::vector<std::int32_t>>& rest,
                              std::vector<double>& shares) const = 0;
};

// A table of counts of this size holds every state of most counts measured
// (docs/PERFORMANCE.md, "Counting by states") with room to spare; the one-sided
// pentominoes in 6 x 15 meet 76 million states, over a gigabyte of them.
inline constexpr std::size_t kCountTableBytes = std::size_t{64} << 20;
// The table of counts that all threads of one count share, however many they
// are (engine/counting/CountMemory.h): a count whose states fill it keeps
// eight times as many as in 64 MB (the one-sided pentominoes in 6 x 15 count
// in half the time). The table only grows as states fill it, so a count with
// fewer states touches less memory.
inline constexpr std::size_t kCountMemoryBytes = std::size_t{512} << 20;

// A table of counts that the counting searches of one layout share, on any
// number of threads at once (CountTable.h): a state counted by one search is
// found by the others. Made for one layout by MakeSharedCounts.
class SharedCounts {
public:
    virtual ~SharedCounts() = default;
    // The memory it takes, once every bucket is in use; 0 for none.
    virtual std::size_t Bytes() const = 0;
};

// A table of counts of at most `bytes` for the counting searches of `layout`,
// to be shared by `threads` threads at once (1: by one thread at a time).
// Throws std::bad_alloc when the system has no room.
std::shared_ptr<SharedCounts> MakeSharedCounts(const PackingLayout& layout, std::size_t bytes, int threads);

// The memory of a counting search's tables: its table of counts, `shared`
// or else one of its own of at most `counts` bytes (0: none, the search
// counts without one), and its dead-end table, of its usual size or at most
// `deadEnds` bytes where that is less.
struct CountingTables {
    std::size_t counts = 0;
    std::size_t deadEnds = std::numeric_limits<std::size_t>::max();
    CountTableTrials trials = {};
    std::shared_ptr<SharedCounts> shared = nullptr;
};

// The counting search over `layout` (built with MakePackingLayout, and
// outliving the search). `weights` as BitSearch takes them: empty, or per
// anchor bit and placement what a placement there weighs.
std::unique_ptr<CountingSearch> MakeCountingSearch(const PackingLayout& layout, std::span<const std::uint8_t> weights,
                                                   const CountingTables& tables);
// The same with a table of counts of at most `tableBytes` and a dead-end table
// of its usual size.
std::unique_ptr<CountingSearch> MakeCountingSearch(const PackingLayout& layout, std::span<const std::uint8_t> weights,
                                                   std::size_t tableBytes, CountTableTrials trials = {});
