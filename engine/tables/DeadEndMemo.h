// A fixed-size table of search states known to lead to no packing. A state of the
// first-free-cell search is its free cells and the placements of its unused
// pieces; everything below it depends on nothing else, so once its subtree has
// been searched without finding a packing, meeting the same state again (the
// same cells covered by the same pieces in another arrangement) can be skipped.
//
// The table forgets: each bucket keeps its most recent states, and an entry is
// only trusted when its whole key matches, so a forgotten state merely costs a
// search again. It is allocated once and zeroed by the system (an all-zero entry
// is no state). Lookups land at random, so the bucket of a state is fetched as
// soon as the state is known, well before it is looked at.
//
// Short keys. In the grid numbering every covered cell after the first free cell
// c belongs to a piece anchored before c, so it lies less than the longest reach
// of a placement (its farthest square from its anchor) after c: the free cells
// are c, the free cells of that short stretch, and every box cell beyond it.
// When c, that stretch and the unused pieces fit in one word, the word is the
// key. It is scrambled by a one-to-one function, its low bits choose the cache
// line and the rest is stored, so an entry holds the whole key in 32 bits (16 to
// a line) or 64 bits (8 to a line). 32-bit entries keep half a million states
// in 2 MB, about as many dead ends as the 12 pentominoes leave in a 60-cell box
// with mirror images folded; on the machines measured that beat 4 MB, whose
// fewer repeated searches did not pay for its slower lookups.
//
// Mirror images. Whether a set of free cells can be packed with given pieces
// does not change when the cells are mirrored left to right, since every piece
// may be turned over. When the box is its own mirror image, a state and its
// image are both met (their covered cells are images of each other), so the two
// share one entry. Their keys then hold the window of whole rows around the
// stretch instead of the stretch: the smaller of the window and its image, which
// always stands for one of the two states exactly.
#pragma once

#include "engine/tables/BitSet.h"
#include "engine/tables/ZeroedBlock.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

template <int W, int PW>
class DeadEndMemo {
public:
    // Where a state lives in the table: its bucket, fetched towards the cache
    // when the slot is made, and the stored form of its key (short keys only).
    struct Slot {
        void* bucket = nullptr;
        std::uint64_t tag = 0;
    };

    // A one-word grid whose box cells are their own mirror image left to right;
    // no columns for any other box.
    struct MirrorGrid {
        int columns = 0;
        int rows = 0;
    };

    // The states of a set of `pieces` pieces in a box of `cells` cell bits;
    // `reach` is the longest reach of a placement in the grid numbering, or 0
    // when the cells are not numbered as a grid. With a `mirror` grid, a state and
    // its mirror image share their entry where the keys allow it. The table
    // takes its usual size, or at most `maxBytes` (but kSmallestBytes) where
    // that is less, as the many threads of one count share their memory: a
    // smaller table only forgets sooner.
    DeadEndMemo(int pieces, int cells, int reach, const MirrorGrid& mirror,
                std::size_t maxBytes = std::numeric_limits<std::size_t>::max())
        : Keys(PlanKeys(pieces, cells, reach, mirror))
        , Form(FormFor(Keys.bits, maxBytes))
        , Size(BytesFor(Form, maxBytes))
        , Storage(Size, alignof(Line))
        , Reach(reach)
        , CellBits(std::bit_width(static_cast<unsigned>(cells)))
        , Bits(Keys.bits)
    {
        const std::size_t lines = Size / sizeof(Line);
        LineBits = std::countr_zero(lines);
        Mask = (Form == Kind::Wide ? lines / LinesPerBucket : lines) - 1;
        KeyMask = Bits >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << Bits) - 1;
        if (Keys.windowRows > 0) {
            Columns = mirror.columns;
            RowBits = std::bit_width(static_cast<unsigned>(mirror.rows));
            WindowBits = Keys.windowRows * Columns; // below 64: the key holds more
            WindowMask = (std::uint64_t{1} << WindowBits) - 1;
            // As many whole rows a lookup as the table has bits for.
            RowsPerLookup = kMaxMirrorColumns / Columns;
            LookupBits = RowsPerLookup * Columns;
            LookupMask = (std::uint64_t{1} << LookupBits) - 1;
            for (unsigned cells = 0; cells <= LookupMask; ++cells) {
                unsigned reversed = 0;
                for (int bit = 0; bit < LookupBits; ++bit) {
                    const int column = bit % Columns;
                    reversed |= (cells >> bit & 1u) << (bit - column + Columns - 1 - column);
                }
                Reversed[cells] = static_cast<std::uint16_t>(reversed);
            }
        }
    }

    DeadEndMemo(const DeadEndMemo&) = delete;
    DeadEndMemo& operator=(const DeadEndMemo&) = delete;

    // The widest grid whose mirror images are folded together.
    static constexpr int kMaxMirrorColumns = 12;
    // The smallest table, for any `maxBytes`: a page.
    static constexpr std::size_t kSmallestBytes = 4096;

    // The memory it takes, once every line is in use.
    std::size_t Bytes() const { return Size; }

    // The slot of a state; `unused` has bit j set for each unused piece j, `avail`
    // holds the orientations of the unused pieces.
    Slot SlotOf(const BitSet<W>& free, const BitSet<PW>& avail, std::uint64_t unused) const
    {
        Slot slot;
        std::size_t index = 0;
        if (Form == Kind::Wide) {
            std::uint64_t h = 0x9e3779b97f4a7c15u;
            for (int i = 0; i < W; ++i) {
                h = (h ^ free.word[i]) * 0xd6e8feb86659fd93u;
            }
            for (int i = 0; i < PW; ++i) {
                h = (h ^ avail.word[i]) * 0xd6e8feb86659fd93u;
            }
            h ^= h >> 32;
            index = static_cast<std::size_t>(h & Mask) * LinesPerBucket;
        } else {
            const std::uint64_t key = Scramble(ShortKey(free, unused));
            index = static_cast<std::size_t>(key & Mask);
            // The low bits are the line; the top bit marks an entry, which thus
            // never reads 0.
            slot.tag = (key >> LineBits) | (Form == Kind::Short32 ? std::uint64_t{1} << 31 : std::uint64_t{1} << 63);
        }
        Line* line = Table() + index;
        __builtin_prefetch(line);
        slot.bucket = line;
        return slot;
    }

    bool Holds(const Slot& slot, const BitSet<W>& free, const BitSet<PW>& avail) const
    {
        switch (Form) {
        case Kind::Short32: return static_cast<const Line*>(slot.bucket)->Holds32(static_cast<std::uint32_t>(slot.tag));
        case Kind::Short64: return static_cast<const Line*>(slot.bucket)->Holds64(slot.tag);
        case Kind::Wide: break;
        }
        for (const Entry& e : static_cast<const Bucket*>(slot.bucket)->entry) {
            if (e.free == free && e.avail == avail) {
                return true;
            }
        }
        return false;
    }

    // Keeps the state, forgetting the oldest one of its bucket.
    void Add(const Slot& slot, const BitSet<W>& free, const BitSet<PW>& avail) const
    {
        switch (Form) {
        case Kind::Short32: static_cast<Line*>(slot.bucket)->Add32(static_cast<std::uint32_t>(slot.tag)); return;
        case Kind::Short64: static_cast<Line*>(slot.bucket)->Add64(slot.tag); return;
        case Kind::Wide: break;
        }
        Bucket& b = *static_cast<Bucket*>(slot.bucket);
        for (int i = 3; i > 0; --i) {
            b.entry[i] = b.entry[i - 1];
        }
        b.entry[0] = Entry{free, avail};
    }

private:
    enum class Kind { Short32, Short64, Wide };

    // About this many bytes for the wide form: 8 MB, room for most dead ends of a
    // set's search, and more would only be slower to reach. The short forms hold
    // half a million (32-bit entries) or a million (64-bit) states.
    static constexpr std::size_t kWideBytes = std::size_t{8} << 20;
    static constexpr std::size_t kShort32Bytes = std::size_t{2} << 20;
    static constexpr std::size_t kShort64Bytes = std::size_t{8} << 20;
    static constexpr int kShort64Lines = 17; // log2 of the lines of kShort64Bytes, the most a table has

    struct KeyPlan {
        int bits = 65;      // more than 64: no short key
        int windowRows = 0; // rows of the window of a mirrored key; 0: stretch keys
    };

    // The bits of a short key. A stretch key is the first free cell, the stretch
    // after it and the unused pieces. A mirrored key is the row of the first free
    // cell, the window of whole rows from it that holds the stretch, and the
    // unused pieces: a window turned round is again a window, which is what
    // makes the mirror image's key as exact as the state's own.
    static KeyPlan PlanKeys(int pieces, int cells, int reach, const MirrorGrid& mirror)
    {
        KeyPlan plan;
        if (reach <= 0 || reach > 64 || pieces >= 64) {
            return plan;
        }
        if (W == 1 && mirror.columns > 0 && mirror.columns <= kMaxMirrorColumns) {
            const int columns = mirror.columns;
            const int windowRows = (columns - 1 + reach + columns - 1) / columns;
            const int bits = std::bit_width(static_cast<unsigned>(mirror.rows)) + windowRows * columns + pieces;
            if (bits <= 64) {
                plan.bits = bits;
                plan.windowRows = windowRows;
            }
        }
        if (plan.windowRows == 0) {
            plan.bits = std::bit_width(static_cast<unsigned>(cells)) + (reach - 1) + pieces;
        }
        // At least one bit above the line bits, so that the scrambling has room.
        plan.bits = std::max(plan.bits, kShort64Lines + 1);
        return plan;
    }
    // The form whose entries hold the key's bits above the line bits: 32-bit
    // entries keep 31 of them. (A short key of 64 bits leaves at least 58 bits
    // above the 6 line bits of the smallest table.)
    static Kind FormFor(int bits, std::size_t maxBytes)
    {
        if (bits > 64) {
            return Kind::Wide;
        }
        const int lineBits = std::countr_zero(BytesFor(Kind::Short32, maxBytes) / sizeof(Line));
        return bits - lineBits <= 31 ? Kind::Short32 : Kind::Short64;
    }
    // The usual size of the form, or the power of two at most `maxBytes`.
    static std::size_t BytesFor(Kind form, std::size_t maxBytes)
    {
        const std::size_t usual = form == Kind::Short32 ? kShort32Bytes : form == Kind::Short64 ? kShort64Bytes : kWideBytes;
        return std::min(usual, std::bit_floor(std::max(maxBytes, kSmallestBytes)));
    }

    std::uint64_t ShortKey(const BitSet<W>& free, std::uint64_t unused) const
    {
        if constexpr (W == 1) {
            if (Keys.windowRows > 0) {
                return MirroredKey(free.word[0], unused);
            }
        }
        const int first = free.Lowest();
        // The stretch after the first free cell: bits first + 1 to first + Reach - 1.
        const std::uint64_t stretch = (free.Window(first) >> 1) & ((std::uint64_t{1} << (Reach - 1)) - 1);
        return static_cast<std::uint64_t>(first) | stretch << CellBits | unused << (CellBits + Reach - 1);
    }

    // The smaller of the keys of the state and of its mirror image. Rows above
    // the window are all covered and rows below it are whole box rows, which
    // the mirrored box maps onto themselves, so only the window is turned round.
    std::uint64_t MirroredKey(std::uint64_t free, std::uint64_t unused) const
    {
        const int row = std::countr_zero(free) / Columns;
        const std::uint64_t cells = free >> (row * Columns);
        // The window's rows turned round a few at a time; rows past the window
        // that the last lookup takes in are cut off with the window.
        std::uint64_t image = 0;
        std::uint64_t rest = cells;
        for (int bit = 0; bit < WindowBits; bit += LookupBits, rest >>= LookupBits) {
            image |= std::uint64_t{Reversed[rest & LookupMask]} << bit;
        }
        const std::uint64_t own = cells & WindowMask;
        return static_cast<std::uint64_t>(row) | std::min(own, image & WindowMask) << RowBits
            | unused << (RowBits + WindowBits);
    }

    // A one-to-one mixing of keys of Bits bits: an odd multiplier and a right
    // shift within the key's width each have an inverse. The shift brings the
    // high bits of the product, which depend on every key bit, down to the line
    // bits.
    std::uint64_t Scramble(std::uint64_t key) const
    {
        const int shift = Bits - LineBits;
        key = (key * 0x9e3779b97f4a7c15u) & KeyMask;
        return key ^ key >> shift;
    }

    // A cache line of a short form: 16 entries of 32 bits or 8 of 64.
    struct alignas(64) Line {
        std::uint64_t word[8];

        bool Holds32(std::uint32_t tag) const
        {
#if defined(__SSE2__)
            // Four entries a compare: this runs on every step into a node.
            const __m128i wanted = _mm_set1_epi32(static_cast<int>(tag));
            const auto* lanes = reinterpret_cast<const __m128i*>(word);
            __m128i equal = _mm_cmpeq_epi32(_mm_load_si128(lanes), wanted);
            for (int i = 1; i < 4; ++i) {
                equal = _mm_or_si128(equal, _mm_cmpeq_epi32(_mm_load_si128(lanes + i), wanted));
            }
            return _mm_movemask_epi8(equal) != 0;
#else
            const std::uint64_t pair = tag | std::uint64_t{tag} << 32;
            bool found = false;
            for (const std::uint64_t w : word) {
                const std::uint64_t x = w ^ pair;
                found |= static_cast<std::uint32_t>(x) == 0 || (x >> 32) == 0;
            }
            return found;
#endif
        }
        bool Holds64(std::uint64_t tag) const
        {
            bool found = false;
            for (const std::uint64_t w : word) {
                found |= w == tag;
            }
            return found;
        }

        void Add32(std::uint32_t tag)
        {
            for (int i = 7; i > 0; --i) {
                word[i] = word[i] << 32 | word[i - 1] >> 32;
            }
            word[0] = word[0] << 32 | tag;
        }
        void Add64(std::uint64_t tag)
        {
            for (int i = 7; i > 0; --i) {
                word[i] = word[i - 1];
            }
            word[0] = tag;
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

    KeyPlan Keys;
    Kind Form;
    std::size_t Size;
    ZeroedBlock Storage;
    int Reach;
    int CellBits;
    int Bits;
    int LineBits = 0;
    std::size_t Mask = 0;
    std::uint64_t KeyMask = 0;
    // Mirrored keys only.
    int Columns = 0;
    int RowBits = 0;
    int WindowBits = 0;
    std::uint64_t WindowMask = 0;
    int RowsPerLookup = 1;
    int LookupBits = 0;
    std::uint64_t LookupMask = 0;
    // Per run of RowsPerLookup rows of cells, each row turned round.
    std::array<std::uint16_t, std::size_t{1} << kMaxMirrorColumns> Reversed{};
};
