// engine/tables: the bit sets that the searches hold cells and placements in, the
// fixed-size tables that remember their states (dead ends, counts), and the
// 128-bit numbers that counts are kept in.
//
// A fixed-size table of search states with the number of packings below each:
// the count's memory of what it has already counted. A state of the first-free-
// cell search is its free cells and the placements of its unused pieces (copies
// are laid in order, so these name the unused pieces exactly); the packings that
// complete it depend on nothing else, so a state met again, by another
// arrangement of the same pieces on the same cells, adds its known count
// instead of being searched again. A state with no packing below it is a dead
// end, and is kept with the count 0.
//
// The table forgets: a bucket holds four states, and an entry is only trusted
// when its whole key matches, so a forgotten state is merely counted again, and
// a count is exact whatever the table holds. A search meets far more states
// than a table of a reasonable size holds on some sets (the one-sided
// pentominoes, docs/PERFORMANCE.md), so what a bucket keeps matters: three of its
// entries keep the states whose subtrees took the most nodes to count (the
// dearest to count again), the fourth the latest state that was not dearer
// than those. A count too large for an entry is not kept. The table is
// allocated once and zeroed by the system; a bucket is fetched as soon as its
// state is known, well before it is looked at.
//
// Only the memory touched costs time (the system zeroes a page when it is
// first touched), and a count of a few thousand states should not spread them
// over every page of a large table: the buckets in use start at 1 MB, in
// ordinary pages rather than a huge page that would be zeroed whole, and
// double each time their states could have filled half of them. A state kept
// before a doubling may then be looked for in another bucket, and is forgotten.
//
// One table for all threads of a count: a state counted by one thread is found
// by the others. Every word of it is read and written atomically, and no
// thread waits for another. A short entry (below) is written whole by one
// 16-byte compare-and-exchange, and a key found matching is confirmed by one
// too (AtomicWords.h), so a key is never read with another key's count; a
// whole-state entry is guarded by a version, odd while an entry is written,
// read before and after the entry (a sequence lock), and a reader that sees
// it change takes the entry for absent. The versions are kept apart from the
// entries, one to 4096 buckets' stripe (an entry of two words of cells and two
// of placements stays 48 bytes, four to three cache lines), so that a reader
// may see a write to another bucket of its stripe and miss, which is rare. A writer that finds an entry changed under it,
// or being written, drops its own state: the table forgets it, as it forgets
// any state, and the count stays exact. A table used by one thread only, as
// its maker says, writes its short entries with plain stores and takes the
// keys it finds as they are. The buckets in use grow as states are kept,
// counted in a sample of one state in 64 when the table is shared, so that
// the threads do not all write one counter.
//
// Short keys, as the dead-end table makes them (DeadEndMemo.h): in the grid
// numbering, the first free cell, the short stretch of cells after it that
// pieces anchored before it may cover, and the unused pieces name a state
// exactly; when they fit in 64 bits, an entry is that key and a word holding
// the count and the work, four to a cache line. Otherwise an entry holds the
// free cells and the placements whole.
#pragma once

#include "engine/tables/AtomicWords.h"
#include "engine/tables/BitSet.h"
#include "engine/tables/CountNumber.h"
#include "engine/tables/ZeroedBlock.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>

// How a count uses its table of counts where the table may not pay
// (BitSearch.h): after a trial in which it was asked for `trial` states it did
// not hold, a table whose answers saved too few nodes rests for `rest` nodes.
struct CountTableTrials {
    std::uint64_t trial = std::uint64_t{1} << 16;
    std::uint64_t rest = std::uint64_t{1} << 22;
};

template <int W, int PW>
class CountTable {
public:
    struct Slot {
        void* bucket = nullptr;
        std::uint64_t key = 0; // short keys: the key; whole states: the state's hash
    };

    // A table of at most `bytes` bytes (but at least one bucket) for a set of
    // `pieces` pieces in a box of `cells` cell bits, `reach` being the longest
    // reach of a placement in the grid numbering, or 0 when the cells are not
    // numbered as a grid (no short keys). A table of 0 bytes holds nothing and
    // takes no memory; it is never to be asked. A `shared` table may be asked
    // and written by many threads at once; any other by one thread at a time.
    explicit CountTable(std::size_t bytes, int pieces = 64, int cells = 0, int reach = 0, bool shared = false)
        : Short(reach > 0 && reach <= 64 && pieces < 64
                && std::bit_width(static_cast<unsigned>(cells)) + (reach - 1) + pieces <= 64)
        , IsShared(shared)
        , Buckets(bytes == 0 ? 0
                             : std::bit_floor(std::max<std::size_t>(
                                   bytes / (Short ? sizeof(ShortBucket) : sizeof(Bucket)), 1)))
        , Storage(Buckets * (Short ? sizeof(ShortBucket) : sizeof(Bucket)), 64, kSmallPagesBytes)
        , Mask(Buckets == 0 ? 0 : Buckets - 1)
        , Used(Buckets == 0 ? 0
                            : std::min(Buckets, std::bit_floor(std::max<std::size_t>(
                                                    kFirstBytes / (Short ? sizeof(ShortBucket) : sizeof(Bucket)), 1)))
                    - 1)
        , Reach(reach)
        , CellBits(std::bit_width(static_cast<unsigned>(cells)))
        , Stripes(Short || Buckets == 0 ? nullptr : std::make_unique<Stripe[]>(kStripes))
    {
    }

    CountTable(const CountTable&) = delete;
    CountTable& operator=(const CountTable&) = delete;

    // The states it holds at most.
    std::size_t Capacity() const { return Buckets * kEntries; }
    // The memory it takes, once every bucket is in use.
    std::size_t Bytes() const { return Buckets * (Short ? sizeof(ShortBucket) : sizeof(Bucket)); }
    bool Shared() const { return IsShared; }

    // The slot of a state, its bucket fetched towards the cache; `unused` has
    // bit j set for each unused piece j.
    Slot SlotOf(const BitSet<W>& free, const BitSet<PW>& avail, std::uint64_t unused) const
    {
        Slot slot;
        std::uint64_t h = 0x9e3779b97f4a7c15u;
        if (Short) {
            const int first = free.Lowest();
            const std::uint64_t stretch = (free.Window(first) >> 1) & ((std::uint64_t{1} << (Reach - 1)) - 1);
            slot.key = static_cast<std::uint64_t>(first) | stretch << CellBits | unused << (CellBits + Reach - 1);
            h = (h ^ slot.key) * 0xd6e8feb86659fd93u;
        } else {
            for (int i = 0; i < W; ++i) {
                h = (h ^ free.word[i]) * 0xd6e8feb86659fd93u;
            }
            for (int i = 0; i < PW; ++i) {
                h = (h ^ avail.word[i]) * 0xd6e8feb86659fd93u;
            }
            slot.key = h;
        }
        h ^= h >> 32;
        const std::size_t index = static_cast<std::size_t>(h & Used.load(std::memory_order_relaxed));
        if (Short) {
            slot.bucket = ShortTable() + index;
            __builtin_prefetch(slot.bucket);
        } else {
            slot.bucket = Table() + index;
            for (std::size_t line = 0; line < sizeof(Bucket); line += 64) {
                __builtin_prefetch(static_cast<const char*>(slot.bucket) + line);
            }
        }
        return slot;
    }

    // The count of a state, when the table still holds it, and about how many
    // nodes counting it took (a power of two, at most twice the nodes).
    bool Find(const Slot& slot, const BitSet<W>& free, const BitSet<PW>& avail, CountNumber& count,
              std::uint64_t& work) const
    {
        if (Short) {
            for (ShortEntry& e : static_cast<ShortBucket*>(slot.bucket)->entry) {
                std::uint64_t value = 0;
                if (ReadShort(e, slot.key, value)) {
                    count = (value & kShortCountMask) - 1;
                    work = std::uint64_t{1} << (value >> kWorkShift);
                    return true;
                }
            }
            return false;
        }
        if (!IsShared) {
            for (const Entry& e : static_cast<const Bucket*>(slot.bucket)->entry) {
                if (e.free == free && e.avail == avail) {
                    count = CountNumber{e.high & kWideHighMask} << 64 | e.low;
                    work = std::uint64_t{1} << (e.high >> kWorkShift);
                    return true;
                }
            }
            return false;
        }
        for (Entry& e : static_cast<Bucket*>(slot.bucket)->entry) {
            std::uint64_t low = 0;
            std::uint64_t high = 0;
            if (ReadWhole(slot, e, free, avail, low, high)) {
                count = CountNumber{high & kWideHighMask} << 64 | low;
                work = std::uint64_t{1} << (high >> kWorkShift);
                return true;
            }
        }
        return false;
    }
    bool Find(const Slot& slot, const BitSet<W>& free, const BitSet<PW>& avail, CountNumber& count) const
    {
        std::uint64_t work = 0;
        return Find(slot, free, avail, count, work);
    }

    // Keeps a state with its count; `work` measures what counting it took
    // (the nodes of its subtree). A short key that a shared bucket holds
    // already (another thread counted it meanwhile) is kept once.
    [[gnu::always_inline]] void Add(const Slot& slot, const BitSet<W>& free, const BitSet<PW>& avail, CountNumber count,
             std::uint64_t work) const
    {
        const auto dear = static_cast<std::uint64_t>(std::bit_width(work));
        if (Used.load(std::memory_order_relaxed) < Mask) {
            NoteAdded(slot.key);
        }
        if (Short) {
            if (count >= kShortCountMask) {
                return;
            }
            ShortBucket& b = *static_cast<ShortBucket*>(slot.bucket);
            std::uint64_t keys[kEntries];
            std::uint64_t values[kEntries];
            for (int i = 0; i < kEntries; ++i) {
                keys[i] = atomic_words::Load(b.entry[i].key);
                values[i] = atomic_words::Load(b.entry[i].value);
                if (IsShared && keys[i] == slot.key && values[i] != 0) {
                    return;
                }
            }
            const int i = Place(values, dear);
            const std::uint64_t value = dear << kWorkShift | (static_cast<std::uint64_t>(count) + 1);
            ShortEntry& e = b.entry[i];
            if (IsShared) {
                atomic_words::CompareExchangePair(&e.key, keys[i], values[i], slot.key, value);
            } else {
                atomic_words::Store(e.key, slot.key);
                atomic_words::Store(e.value, value);
            }
            return;
        }
        if ((count >> 64) > kWideHighMask) {
            return;
        }
        Bucket& b = *static_cast<Bucket*>(slot.bucket);
        const std::uint64_t high = static_cast<std::uint64_t>(count >> 64) | dear << kWorkShift;
        // Whole states are not looked for again: a state another thread kept
        // meanwhile takes a second entry at worst.
        std::uint64_t works[kEntries];
        if (!IsShared) {
            for (int i = 0; i < kEntries; ++i) {
                works[i] = b.entry[i].free.None() ? 0 : (b.entry[i].high >> kWorkShift) << kWorkShift | 1;
            }
            b.entry[Place(works, dear)] = Entry{free, avail, static_cast<std::uint64_t>(count), high};
            return;
        }
        for (int i = 0; i < kEntries; ++i) {
            works[i] = FreeNone(b.entry[i]) ? 0 : (atomic_words::Load(b.entry[i].high) >> kWorkShift) << kWorkShift | 1;
        }
        Entry& e = b.entry[Place(works, dear)];
        std::uint64_t& stripe = StripeOf(slot);
        const std::uint64_t version = atomic_words::Load(stripe);
        if ((version & 1) != 0 || !atomic_words::CompareExchangeAcquire(stripe, version, version + 1)) {
            return; // its stripe is being written by another thread
        }
        for (int i = 0; i < W; ++i) {
            atomic_words::Store(e.free.word[i], free.word[i]);
        }
        for (int i = 0; i < PW; ++i) {
            atomic_words::Store(e.avail.word[i], avail.word[i]);
        }
        atomic_words::Store(e.low, static_cast<std::uint64_t>(count));
        atomic_words::Store(e.high, high);
        atomic_words::StoreRelease(stripe, version + 2);
    }

private:
    static constexpr int kEntries = 4;
    static constexpr std::size_t kFirstBytes = std::size_t{1} << 20;
    static constexpr std::size_t kSmallPagesBytes = std::size_t{2} << 20;
    // The work of an entry, as the bit width of its nodes, in the top byte of
    // its count word; the rest holds the count (short keys: the count + 1, so
    // that an empty entry reads 0).
    static constexpr int kWorkShift = 56;
    static constexpr std::uint64_t kShortCountMask = (std::uint64_t{1} << kWorkShift) - 1;
    static constexpr std::uint64_t kWideHighMask = kShortCountMask;
    // A shared table counts one state kept in this many, chosen by its key.
    static constexpr int kSampleBits = 6;
    // Whole states: the buckets' stripes, each with its version.
    static constexpr std::size_t kStripes = 4096;
    struct alignas(8) Stripe {
        std::uint64_t version = 0; // even when its entries are whole, odd while one is written
    };

    struct alignas(16) ShortEntry {
        std::uint64_t key;
        std::uint64_t value;
    };
    struct alignas(64) ShortBucket {
        ShortEntry entry[kEntries];
    };
    struct Entry {
        BitSet<W> free;
        BitSet<PW> avail;
        std::uint64_t low;
        std::uint64_t high;
    };
    struct Bucket {
        Entry entry[kEntries];
    };

    // Whether short entry `e` holds `key`, and its value then. A shared
    // table confirms the key and the value as one pair.
    bool ReadShort(ShortEntry& e, std::uint64_t key, std::uint64_t& value) const
    {
        if (atomic_words::Load(e.key) != key) {
            return false;
        }
        value = atomic_words::Load(e.value);
        return value != 0 && (!IsShared || atomic_words::CompareExchangePair(&e.key, key, value, key, value));
    }

    // Whether whole-state entry `e` (of the bucket of `slot`) of a shared
    // table holds the state, read whole between two equal even versions of
    // its stripe, and its count words then.
    bool ReadWhole(const Slot& slot, const Entry& e, const BitSet<W>& free, const BitSet<PW>& avail,
                   std::uint64_t& low, std::uint64_t& high) const
    {
        // Most entries hold another state, told by their first word.
        if (atomic_words::Load(e.free.word[0]) != free.word[0]) {
            return false;
        }
        const std::uint64_t& stripe = StripeOf(slot);
        const std::uint64_t version = atomic_words::LoadAcquire(stripe);
        if ((version & 1) != 0) {
            return false;
        }
        for (int i = 0; i < W; ++i) {
            if (atomic_words::Load(e.free.word[i]) != free.word[i]) {
                return false;
            }
        }
        for (int i = 0; i < PW; ++i) {
            if (atomic_words::Load(e.avail.word[i]) != avail.word[i]) {
                return false;
            }
        }
        low = atomic_words::Load(e.low);
        high = atomic_words::Load(e.high);
        atomic_words::AcquireFence();
        return atomic_words::Load(stripe) == version && free.Any();
    }

    static bool FreeNone(const Entry& e)
    {
        for (int i = 0; i < W; ++i) {
            if (atomic_words::Load(e.free.word[i]) != 0) {
                return false;
            }
        }
        return true;
    }

    // The entry a new state of work `dear` takes, from a word per entry of
    // the bucket (0: empty; else its work in the top byte): an empty one,
    // else the cheapest of the first three when it is no dearer, else the
    // fourth.
    static int Place(const std::uint64_t (&words)[kEntries], std::uint64_t dear)
    {
        int cheapest = 0;
        for (int i = 0; i < kEntries; ++i) {
            if (words[i] == 0) {
                return i;
            }
            if (i < kEntries - 1 && (words[i] >> kWorkShift) < (words[cheapest] >> kWorkShift)) {
                cheapest = i;
            }
        }
        return (words[cheapest] >> kWorkShift) <= dear ? cheapest : kEntries - 1;
    }

    // Counts a state kept towards the next doubling of the buckets in use:
    // once they could have filled half of them.
    void NoteAdded(std::uint64_t key) const
    {
        const std::size_t used = Used.load(std::memory_order_relaxed);
        const std::size_t half = (used + 1) * kEntries / 2;
        if (!IsShared) {
            const std::size_t added = Added.load(std::memory_order_relaxed) + 1;
            Added.store(added, std::memory_order_relaxed);
            if (added > half) {
                Used.store(2 * used + 1, std::memory_order_relaxed);
                Added.store(0, std::memory_order_relaxed);
            }
            return;
        }
        if ((Mixed(key) >> (64 - kSampleBits)) != 0) {
            return;
        }
        const std::size_t added = Added.fetch_add(1, std::memory_order_relaxed) + 1;
        std::size_t expected = used;
        if (added << kSampleBits > half && Used.compare_exchange_strong(expected, 2 * used + 1, std::memory_order_relaxed)) {
            Added.store(0, std::memory_order_relaxed);
        }
    }

    // A key with every bit of it spread over every bit (the finalizer of
    // splitmix64). A key times a constant alone is no sample: the keys of a
    // count's states differ in a few bits, whose products with the constant
    // leave few patterns in the top bits, and one state in 943 was sampled in
    // place of one in 64 (dominoes and monominoes in 4 x 21), so that a shared
    // table stayed at an eighth of its size and forgot most states.
    static std::uint64_t Mixed(std::uint64_t key)
    {
        key = (key ^ (key >> 30)) * 0xbf58476d1ce4e5b9u;
        key = (key ^ (key >> 27)) * 0x94d049bb133111ebu;
        return key ^ (key >> 31);
    }

    // The version of the stripe of a whole-state bucket.
    std::uint64_t& StripeOf(const Slot& slot) const
    {
        const auto index = static_cast<std::size_t>(static_cast<const Bucket*>(slot.bucket) - Table());
        return Stripes[index & (kStripes - 1)].version;
    }

    ShortBucket* ShortTable() const { return static_cast<ShortBucket*>(Storage.Data()); }
    Bucket* Table() const { return static_cast<Bucket*>(Storage.Data()); }

    bool Short;
    bool IsShared;
    std::size_t Buckets;
    ZeroedBlock Storage;
    std::size_t Mask;
    mutable std::atomic<std::size_t> Used; // the mask of the buckets in use
    mutable std::atomic<std::size_t> Added{0}; // states kept since the last doubling (shared: sampled)
    int Reach;
    int CellBits;
    std::unique_ptr<Stripe[]> Stripes; // whole states only
};
