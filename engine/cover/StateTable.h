// The table of states the cover search remembers: for each state met, the
// packings below it (0 for a dead end). A state's key is a few 64-bit words
// (its free cells, short or whole, and the counts of pieces used where they
// still matter); the packings that complete a state depend on nothing else.
//
// The table forgets, as the packing search's table of counts does
// (engine/tables/CountTable.h): a bucket holds four states, three of them the
// dearest to count again and the fourth the latest, and an entry is only
// trusted when its whole key matches, so whatever it forgets, a count is
// exact. It may be shared by the threads of one count: each bucket then has a
// lock of its own, taken for a few loads and stores, so that a state counted
// by one thread is found by the others.
//
// Keys of one word, the common case (the first free cell and the stretch of
// cells after it), take entries of two words, the key and the count with the
// work, four to a cache line; a count past 2^56 is then not kept. Longer keys
// take entries of their words and two more.
//
// The threads of a shared table also tell one another which states they are
// counting: a thread about to count a state claims it, and another that meets
// the state meanwhile finds it busy and counts something else until the
// first has kept its count, instead of counting it too.
//
// The buckets in use start at 1 MB of the table and double each time states
// could have filled half of them, so that a small count touches few pages of
// a large table. A state kept before the last doubling is still looked for in
// the bucket it was kept in; one kept before that may be forgotten.
#pragma once

#include "engine/tables/CountNumber.h"
#include "engine/tables/ZeroedBlock.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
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
    ~StateTable();

    int KeyWords() const { return Words; }
    bool IsShared() const { return Shared; }

    enum class Lookup { Absent, Found, Busy };
    std::size_t Capacity() const { return Buckets * kEntries; }

    // The hash of a key; the bucket it falls in is fetched towards the cache
    // meanwhile.
    std::uint64_t HashOf(std::span<const std::uint64_t> key) const;
    // The count of a state and about how many nodes counting it took (a power
    // of two, at most twice the nodes), when the table holds it.
    bool Find(std::uint64_t hash, std::span<const std::uint64_t> key, CountNumber& count, std::uint64_t& work) const;
    // As Find, and whether another thread has claimed the state.
    Lookup Look(std::uint64_t hash, std::span<const std::uint64_t> key, CountNumber& count, std::uint64_t& work) const;
    // Marks a state as being counted, unless the table holds it or another
    // thread claimed it first (kNoClaim); else the bucket of the claim, which
    // ends when the state's count is kept with Add.
    std::size_t Claim(std::uint64_t hash, std::span<const std::uint64_t> key);
    // No claim (Claim).
    static constexpr std::size_t kNoClaim = ~std::size_t{0};

    // Keeps a state; `work` is what counting it took (nodes of its subtree).
    // `claimed`: the bucket Claim gave for the state, whose claim ends here
    // even where the buckets in use have doubled since.
    void Add(std::uint64_t hash, std::span<const std::uint64_t> key, CountNumber count, std::uint64_t work,
             std::size_t claimed = kNoClaim);
    // The states kept since the caller's last call, which decide when the
    // buckets in use double: each thread tells them now and then rather than
    // at every state, so that the threads do not all write one counter.
    void NoteAdded(std::size_t states);

private:
    static constexpr int kEntries = 4;
    static constexpr std::size_t kFirstBytes = std::size_t{1} << 20;
    static constexpr int kWorkShift = 56;
    static constexpr std::uint64_t kLowMask = (std::uint64_t{1} << kWorkShift) - 1;
    // The value word of a state claimed and not yet counted: no kept count has
    // it (a work's bit width is at most 64, under 0x7f).
    static constexpr std::uint64_t kBusy = ~std::uint64_t{0} >> 1;
    // A shared bucket's lock (LockWord).
    static constexpr std::uint64_t kLockBit = std::uint64_t{1} << 63;

    // Where every bucket's words start, and how many a bucket has: an entry
    // of a one-word key is the key and a word of the count + 1 (an empty entry
    // reads 0 there) with the work's bit width in the top byte; a longer key's
    // entry is its words, the count's low word, and the count's high word with
    // the work's bit width in its top byte (never 0 in a kept entry).
    std::size_t EntryWords() const { return Compact ? 2 : static_cast<std::size_t>(Words) + 2; }
    std::uint64_t* BucketWords(std::size_t bucket) const;
    Lookup FindIn(std::size_t bucket, std::span<const std::uint64_t> key, CountNumber& count, std::uint64_t& work) const;
    // Keeps a key in its bucket with the value words given, the bucket locked.
    void Place(std::size_t bucket, std::span<const std::uint64_t> key, std::uint64_t low, std::uint64_t high,
               std::uint64_t dear);
    // Empties the entry of `key` in `bucket` where it is a claim.
    void EndClaim(std::size_t bucket, std::span<const std::uint64_t> key);
    std::uint64_t& LockWord(std::size_t bucket) const;
    void Lock(std::size_t bucket) const;
    void Unlock(std::size_t bucket) const;
    // An entry's last word (the count's high word or the count with the work),
    // without a lock bit; and the same written, the bucket locked.
    std::uint64_t TailOf(const std::uint64_t* entry) const;
    void SetTail(std::uint64_t* entry, std::uint64_t value, bool first) const;

    int Words;
    bool Compact; // keys of one word
    bool Shared;
    std::size_t BucketBytes;
    std::size_t Buckets;
    ZeroedBlock Storage;
    std::size_t Mask;
    mutable std::atomic<std::size_t> InUse;    // the mask of the buckets in use
    mutable std::atomic<std::size_t> Previous; // the mask before the last doubling
    std::atomic<std::size_t> Added{0};         // states kept since the last doubling
};
