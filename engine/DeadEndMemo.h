// A fixed-size table of search states known to lead to no packing. A state of the
// first-free-cell search is its free cells and the placements of its unused
// pieces; everything below it depends on nothing else, so once its subtree has
// been searched without finding a packing, meeting the same state again (the
// same cells covered by the same pieces in another arrangement) can be skipped.
//
// The table forgets: each bucket keeps its most recent states, and an entry is
// only trusted when its whole key matches, so a forgotten state merely costs a
// search again. It is allocated once and zeroed by the system (an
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
    // About this many bytes: room for most dead ends of the 12 pentominoes in a
    // 60-cell box (about a million), and more would only be slower to reach.
    static constexpr std::size_t kBytes = std::size_t{8} << 20;

    // States are told apart by their free cells and their unused pieces, as
    // given to BucketOf; `pieces` is the number of pieces of the set.
    explicit DeadEndMemo(int pieces)
        : Storage(kBytes, alignof(Line))
    {
        const std::size_t lines = kBytes / sizeof(Line);
        // One-word cell sets of a set of few pieces are kept in the compact form.
        Compact = W == 1 && pieces < 64 && (std::size_t{1} << pieces) <= lines;
        Mask = (Compact ? lines : lines / LinesPerBucket) - 1;
    }

    DeadEndMemo(const DeadEndMemo&) = delete;
    DeadEndMemo& operator=(const DeadEndMemo&) = delete;

    // The bucket of a state, fetched towards the cache at once so that the
    // lookup a little later finds it there. `unused` has bit j set for each
    // unused piece j (only the compact form reads it); `avail` holds the
    // orientations of the unused pieces.
    void* BucketOf(const BitSet<W>& free, const BitSet<PW>& avail, std::uint64_t unused) const
    {
        std::uint64_t h = 0x9e3779b97f4a7c15u;
        for (int i = 0; i < W; ++i) {
            h = (h ^ free.word[i]) * 0xd6e8feb86659fd93u;
        }
        if (!Compact) {
            for (int i = 0; i < PW; ++i) {
                h = (h ^ avail.word[i]) * 0xd6e8feb86659fd93u;
            }
        }
        h ^= h >> 32;
        // In the compact form the line is chosen by the free cells and the
        // unused pieces together, such that for given free cells each set of
        // unused pieces has a line of its own; the entries then need only the
        // free cells.
        const std::size_t index = static_cast<std::size_t>(Compact ? h ^ unused : h) & Mask;
        Line* line = Table() + index * (Compact ? 1 : LinesPerBucket);
        __builtin_prefetch(line);
        return line;
    }

    bool Holds(const void* bucket, const BitSet<W>& free, const BitSet<PW>& avail) const
    {
        if constexpr (W == 1) {
            if (Compact) {
                return static_cast<const Line*>(bucket)->Holds(free.word[0]);
            }
        }
        for (const Entry& e : static_cast<const Bucket*>(bucket)->entry) {
            if (e.free == free && e.avail == avail) {
                return true;
            }
        }
        return false;
    }

    // Keeps the state, forgetting the oldest one of its bucket.
    void Add(void* bucket, const BitSet<W>& free, const BitSet<PW>& avail) const
    {
        if constexpr (W == 1) {
            if (Compact) {
                static_cast<Line*>(bucket)->Add(free.word[0]);
                return;
            }
        }
        Bucket& b = *static_cast<Bucket*>(bucket);
        for (int i = 3; i > 0; --i) {
            b.entry[i] = b.entry[i - 1];
        }
        b.entry[0] = Entry{free, avail};
    }

private:
    // A cache line of the compact form: the free cells of up to 8 states.
    struct alignas(64) Line {
        std::uint64_t word[8];

        bool Holds(std::uint64_t key) const
        {
            bool found = false;
            for (const std::uint64_t w : word) {
                found |= w == key;
            }
            return found;
        }

        void Add(std::uint64_t key)
        {
            for (int i = 7; i > 0; --i) {
                word[i] = word[i - 1];
            }
            word[0] = key;
        }
    };
    struct Entry {
        BitSet<W> free;
        BitSet<PW> avail;
    };
    struct Bucket {
        Entry entry[4];
    };
    static constexpr std::size_t LinesPerBucket = (sizeof(Bucket) + sizeof(Line) - 1) / sizeof(Line);

    Line* Table() const { return static_cast<Line*>(Storage.Data()); }

    ZeroedBlock Storage;
    bool Compact = false;
    std::size_t Mask = 0;
};
