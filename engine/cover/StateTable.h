// The table of states the cover search remembers: for each state met, the
// packings below it (0 for a dead end). A state's key is a few 64-bit words
// (its free cells, short or whole, and the counts of pieces used where they
// still matter); the packings that complete a state depend on nothing else.
//
// The table forgets, as the packing search's table of counts does
// (engine/tables/CountTable.h): a bucket holds four states, three of them the
// dearest to count again and the fourth the latest, and an entry is only
// trusted when its whole key matches, so whatever it forgets, a count is
// exact. It may be shared by the threads of one count: each bucket has a lock
// of its own, taken for a few loads and stores, so that a state counted by
// one thread is found by the others.
//
// The buckets in use start at 1 MB of the table and double each time states
// could have filled half of them (a state kept before a doubling may then be
// looked for in another bucket, and is forgotten), so a small count touches
// few pages of a large table.
#pragma once

#include "engine/tables/CountNumber.h"
#include "engine/tables/ZeroedBlock.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>

class StateTable {
public:
    // The most words a key may have.
    static constexpr int kMaxKeyWords = 12;

    // A table of about `bytes` bytes (at least one bucket) for keys of
    // `keyWords` words, to be used by one thread only, or `shared` among
    // several. Throws std::bad_alloc when the system has no room.
    StateTable(std::size_t bytes, int keyWords, bool shared = false);
    StateTable(const StateTable&) = delete;
    StateTable& operator=(const StateTable&) = delete;

    int KeyWords() const { return Words; }
    std::size_t Capacity() const { return Buckets * kEntries; }

    // Where a key lives; the bucket is fetched towards the cache meanwhile.
    std::size_t BucketOf(std::span<const std::uint64_t> key) const;
    // The count of a state and about how many nodes counting it took (a power
    // of two, at most twice the nodes), when the table holds it.
    bool Find(std::size_t bucket, std::span<const std::uint64_t> key, CountNumber& count, std::uint64_t& work) const;
    // Keeps a state; `work` is what counting it took (nodes of its subtree).
    // A count past 2^120 is not kept.
    void Add(std::size_t bucket, std::span<const std::uint64_t> key, CountNumber count, std::uint64_t work);

private:
    static constexpr int kEntries = 4;
    static constexpr std::size_t kFirstBytes = std::size_t{1} << 20;
    static constexpr int kWorkShift = 56;
    static constexpr std::uint64_t kHighMask = (std::uint64_t{1} << kWorkShift) - 1;

    // An entry is its key's words, the count's low word, and the count's high
    // word with the work's bit width in its top byte (never 0 in a kept entry,
    // so that an empty entry reads 0 there). A bucket is its lock word and
    // four entries.
    std::size_t EntryWords() const { return static_cast<std::size_t>(Words) + 2; }
    std::uint64_t* BucketWords(std::size_t bucket) const;
    void Lock(std::uint64_t* bucket) const;
    void Unlock(std::uint64_t* bucket) const;

    int Words;
    bool Shared;
    std::size_t BucketBytes;
    std::size_t Buckets;
    ZeroedBlock Storage;
    std::size_t Mask;
    mutable std::atomic<std::size_t> InUse; // the mask of the buckets in use
    std::atomic<std::size_t> Added{0};      // states kept since the last doubling
};
