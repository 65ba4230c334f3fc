// The memory that the tables of one count share among its threads.
//
// Each thread of a count keeps the states it has counted in a table of counts
// of its own (CountingSearch.h), which grows as states fill it, and the dead
// ends it has met in a dead-end table (DeadEndMemo.h). The tables of all
// threads together stay within a budget, however many threads are asked for,
// so that a count on many threads cannot take the machine's memory: 1024
// threads, each with a table of counts of 64 MB and a dead-end table of 8 MB,
// had passed 8 GB within seconds. The tables of counts share
// kCountMemoryBytes, the dead-end tables kDeadEndMemoryBytes, each budget less
// on a machine with little memory (a quarter and an eighth of it).
//
// The tables of counts share their budget evenly; where the shares would be
// smaller than the size every table starts at, as many threads as the budget
// allows get a table of that size and the rest count without one. The
// dead-end tables share theirs evenly, each at its usual size where that is
// less than its share. A count is exact whatever its tables hold.
#pragma once

#include <cstddef>
#include <vector>

// The smallest table of counts a thread is given: the size every table
// starts at before it grows (CountTable.h).
inline constexpr std::size_t kSmallestCountTable = std::size_t{1} << 20;

// The dead-end tables of one count together: 32 threads keep the usual 8 MB
// each, more threads smaller ones.
inline constexpr std::size_t kDeadEndMemoryBytes = std::size_t{256} << 20;

// The machine's physical memory in bytes, or 0 where it cannot be told.
std::size_t PhysicalMemoryBytes();

// What the tables of one count may take together, on a machine with
// `physical` bytes of memory (0: unknown).
struct CountMemory {
    std::size_t counts = 0;   // the tables of counts
    std::size_t deadEnds = 0; // the dead-end tables
};
CountMemory CountMemoryBudget(std::size_t physical);

// Each of `threads` threads' table of counts, in bytes, sharing `budget`
// bytes; 0 for a thread that counts without one. They never add up to more
// than `budget`.
std::vector<std::size_t> ShareCountMemory(std::size_t budget, int threads);

// The most each of `threads` threads' dead-end table may take, sharing
// `budget` bytes (a table is never smaller than DeadEndMemo::kSmallestBytes,
// a page).
std::size_t DeadEndShare(std::size_t budget, int threads);
