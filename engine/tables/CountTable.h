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
// pentominoes, README.md), so what a bucket keeps matters: three of its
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
// Short keys, as the dead-end table makes them (DeadEndMemo.h): in the grid
// numbering, the first free cell, the short stretch of cells after it that
// pieces anchored before it may cover, and the unused pieces name a state
// exactly; when they fit in 64 bits, an entry is that key and a word holding
// the count and the work, four to a cache line. Otherwise an entry holds the
// free cells and the placements whole.
#pragma once

#include "engine/tables/BitSet.h"
#include "engine/tables/CountNumber.h"
#include "engine/tables/ZeroedBlock.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>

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
        std::uint64_t key = 0; // short keys only
    };

    // A table of at most `bytes` bytes (but at least one bucket) for a set of
    // `pieces` pieces in a box of `cells` cell bits, `reach` being the longest
    // reach of a placement in the grid numbering, or 0 when the cells are not
    // numbered as a grid (no short keys). A table of 0 bytes holds nothing and
    // takes no memory; it is never to be asked.
    explicit CountTable(std::size_t bytes, int pieces = 64, int cells = 0, int reach = 0)
        : Short(reach > 0 && reach <= 64 && pieces < 64
                && std::bit_width(static_cast<unsigned>(cells)) + (reach - 1) + pieces <= 64)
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
    {
    }

    CountTable(const CountTable&) = delete;
    CountTable& operator=(const CountTable&) = delete;

    // The states it holds at most.
    std::size_t Capacity() const { return Buckets * kEntries; }
    // The memory it takes, once every bucket is in use.
    std::size_t Bytes() const { return Buckets * (Short ? sizeof(ShortBucket) : sizeof(Bucket)); }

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
        }
        h ^= h >> 32;
        const std::size_t index = static_cast<std::size_t>(h & Used);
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
            for (const ShortEntry& e : static_cast<const ShortBucket*>(slot.bucket)->entry) {
                if (e.key == slot.key && e.value != 0) {
                    count = (e.value & kShortCountMask) - 1;
                    work = std::uint64_t{1} << e.Work();
                    return true;
                }
            }
            return false;
        }
        for (const Entry& e : static_cast<const Bucket*>(slot.bucket)->entry) {
            if (e.free == free && e.avail == avail) {
                count = CountNumber{e.high & kWideHighMask} << 64 | e.low;
                work = std::uint64_t{1} << e.Work();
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
    // (the nodes of its subtree).
    void Add(const Slot& slot, const BitSet<W>& free, const BitSet<PW>& avail, CountNumber count,
             std::uint64_t work) const
    {
        const auto dear = static_cast<std::uint64_t>(std::bit_width(work));
        if (++Added > (Used + 1) * kEntries / 2 && Used < Mask) {
            Used = 2 * Used + 1;
            Added = 0;
        }
        if (Short) {
            if (count >= kShortCountMask) {
                return;
            }
            ShortBucket& b = *static_cast<ShortBucket*>(slot.bucket);
            ShortEntry& e = b.entry[Place(b, dear)];
            e.key = slot.key;
            e.value = dear << kWorkShift | (static_cast<std::uint64_t>(count) + 1);
            return;
        }
        if ((count >> 64) > kWideHighMask) {
            return;
        }
        Bucket& b = *static_cast<Bucket*>(slot.bucket);
        b.entry[Place(b, dear)] = Entry{free, avail, static_cast<std::uint64_t>(count),
                                        static_cast<std::uint64_t>(count >> 64) | dear << kWorkShift};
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

    struct ShortEntry {
        std::uint64_t key;
        std::uint64_t value;
        std::uint64_t Work() const { return value >> kWorkShift; }
        bool Empty() const { return value == 0; }
    };
    struct alignas(64) ShortBucket {
        ShortEntry entry[kEntries];
    };
    struct Entry {
        BitSet<W> free;
        BitSet<PW> avail;
        std::uint64_t low;
        std::uint64_t high;
        std::uint64_t Work() const { return high >> kWorkShift; }
        bool Empty() const { return free.None(); }
    };
    struct Bucket {
        Entry entry[kEntries];
    };

    // The entry a new state of work `dear` takes: an empty one, else the
    // cheapest of the first three when it is no dearer, else the fourth.
    template <typename B>
    static int Place(const B& b, std::uint64_t dear)
    {
        int cheapest = 0;
        for (int i = 0; i < kEntries; ++i) {
            if (b.entry[i].Empty()) {
                return i;
            }
            if (i < kEntries - 1 && b.entry[i].Work() < b.entry[cheapest].Work()) {
                cheapest = i;
            }
        }
        return b.entry[cheapest].Work() <= dear ? cheapest : kEntries - 1;
    }

    ShortBucket* ShortTable() const { return static_cast<ShortBucket*>(Storage.Data()); }
    Bucket* Table() const { return static_cast<Bucket*>(Storage.Data()); }

    bool Short;
    std::size_t Buckets;
    ZeroedBlock Storage;
    std::size_t Mask;
    mutable std::size_t Used; // the mask of the buckets in use
    mutable std::size_t Added = 0; // states kept since the last doubling
    int Reach;
    int CellBits;
};
