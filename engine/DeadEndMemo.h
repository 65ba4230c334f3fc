// A fixed-size table of search states known to lead to no packing. A state of the
// first-free-cell search is its free cells and the placements of its unused
// pieces; everything below it depends on nothing else, so once its subtree has
// been searched without finding a packing, meeting the same state again (the
// same cells covered by the same pieces in another arrangement) can be skipped.
//
// The table forgets: each bucket of four keeps the most recent states, and an
// entry is only trusted when its whole key matches, so a forgotten state merely
// costs a search again. It is allocated once and zeroed by the system (an
// all-zero key is no state: a state with no free cell is a packing, never a dead
// end). Lookups land at random, so the bucket of a state is fetched as soon as
// the state is known, well before it is looked at.
#pragma once

#include "engine/BitSet.h"
#include "engine/ZeroedBlock.h"

#include <cstdint>

template <int W, int PW>
class DeadEndMemo {
public:
    struct Entry {
        BitSet<W> free;
        BitSet<PW> avail;
    };
    struct alignas(64) Bucket {
        Entry entry[4];
    };

    // About this many bytes; a power of two buckets. Large enough to keep nearly
    // every dead end of the 12 pentominoes in a 60-cell box.
    static constexpr std::size_t kBytes = std::size_t{16} << 20;

    DeadEndMemo()
        : Storage(TableBytes(), alignof(Bucket))
        , Table(static_cast<Bucket*>(Storage.Data()))
        , Mask(TableBytes() / sizeof(Bucket) - 1)
    {
    }

    DeadEndMemo(const DeadEndMemo&) = delete;
    DeadEndMemo& operator=(const DeadEndMemo&) = delete;

    // The bucket of a state, fetched towards the cache at once so that the
    // lookup a little later finds it there.
    Bucket* BucketOf(const BitSet<W>& free, const BitSet<PW>& avail) const
    {
        std::uint64_t h = 0x9e3779b97f4a7c15u;
        for (int i = 0; i < W; ++i) {
            h = (h ^ free.word[i]) * 0xd6e8feb86659fd93u;
        }
        for (int i = 0; i < PW; ++i) {
            h = (h ^ avail.word[i]) * 0xd6e8feb86659fd93u;
        }
        h ^= h >> 32;
        Bucket* bucket = &Table[static_cast<std::size_t>(h) & Mask];
        __builtin_prefetch(bucket);
        return bucket;
    }

    static bool Holds(const Bucket* bucket, const BitSet<W>& free, const BitSet<PW>& avail)
    {
        for (const Entry& e : bucket->entry) {
            if (e.free == free && e.avail == avail) {
                return true;
            }
        }
        return false;
    }

    static void Add(Bucket* bucket, const BitSet<W>& free, const BitSet<PW>& avail)
    {
        bucket->entry[3] = bucket->entry[2];
        bucket->entry[2] = bucket->entry[1];
        bucket->entry[1] = bucket->entry[0];
        bucket->entry[0] = Entry{free, avail};
    }

private:
    static std::size_t TableBytes()
    {
        std::size_t buckets = 1;
        while (buckets * 2 * sizeof(Bucket) <= kBytes) {
            buckets *= 2;
        }
        return buckets * sizeof(Bucket);
    }

    ZeroedBlock Storage;
    Bucket* Table;
    std::size_t Mask;
};
