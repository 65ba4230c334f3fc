// The memory that the tables of one count share among its threads.
//
// The threads of a count keep the states they have counted in one table of
// counts that they share (CountingSearch.h), which grows as states fill it,
// and each thread the dead ends it has met in a dead-end table of its own
// (DeadEndMemo.h). The tables together stay within a budget, however many
// threads are asked for, so that a count on many threads cannot take the
// machine's memory: 1024 threads, each with a table of counts of 64 MB and a
// dead-end table of 8 MB, had passed 8 GB within seconds. The table of counts
// takes kCountMemoryBytes, the dead-end tables share kDeadEndMemoryBytes,
// each budget less on a machine with little memory (a quarter and an eighth
// of it). The dead-end tables share theirs evenly, each at its usual size
// where that is less than its share. A count is exact whatever its tables
// hold.
#pragma once

#include <cstddef>

// The dead-end tables of one count together: 32 threads keep the usual 8 MB
// each, more threads smaller ones.
inline constexpr std::size_t kDeadEndMemoryBytes = std::size_t{256} << 20;

// The machine's physical memory in bytes, or 0 where it cannot be told.
std::size_t PhysicalMemoryBytes();

// What the tables of one count may take together, on a machine with
// `physical` bytes of memory (0: unknown).
struct CountMemory {
    std::size_t counts = 0;   // the table of counts the threads share
    std::size_t deadEnds = 0; // the dead-end tables
};
CountMemory CountMemoryBudget(std::size_t physical);

// The most each of `threads` threads' dead-end table may take, sharing
// `budget` bytes (a table is never smaller than DeadEndMemo::kSmallestBytes,
// a page).
std::size_t DeadEndShare(std::size_t budget, int threads);
