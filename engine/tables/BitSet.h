// Fixed-width bit sets of W 64-bit words for the packing search: box cells (bit i
// is cell i of the search's cell numbering) and placement sets (bit i is placement
// index i). Plain value types with no allocation; with W known at compile time the
// loops unroll, so a one-word set costs what a std::uint64_t costs.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

template <int W>
struct BitSet {
    static_assert(W >= 1);
    static constexpr int kBits = 64 * W;

    std::array<std::uint64_t, W> word{};

    static BitSet Single(int i)
    {
        BitSet s;
        s.word[static_cast<std::size_t>(i >> 6)] = std::uint64_t{1} << (i & 63);
        return s;
    }

    // A set stored as W consecutive words.
    static BitSet FromWords(const std::uint64_t* words)
    {
        BitSet s;
        for (int i = 0; i < W; ++i) {
            s.word[i] = words[i];
        }
        return s;
    }

    void ToWords(std::uint64_t* words) const
    {
        for (int i = 0; i < W; ++i) {
            words[i] = word[i];
        }
    }

    bool Any() const
    {
        std::uint64_t any = 0;
        for (int i = 0; i < W; ++i) {
            any |= word[i];
        }
        return any != 0;
    }
    bool None() const { return !Any(); }
    bool Test(int i) const { return (word[static_cast<std::size_t>(i >> 6)] >> (i & 63) & 1) != 0; }
    void Set(int i) { word[static_cast<std::size_t>(i >> 6)] |= std::uint64_t{1} << (i & 63); }

    // Index of the lowest set bit; the set must not be empty.
    int Lowest() const
    {
        for (int i = 0; i < W - 1; ++i) {
            if (word[i] != 0) {
                return 64 * i + CountTrailingZeros(word[i]);
            }
        }
        return 64 * (W - 1) + CountTrailingZeros(word[W - 1]);
    }

    // Removes the lowest set bit and returns its index; the set must not be empty.
    int PopLowest()
    {
        for (int i = 0; i < W - 1; ++i) {
            if (word[i] != 0) {
                const int bit = CountTrailingZeros(word[i]);
                word[i] &= word[i] - 1;
                return 64 * i + bit;
            }
        }
        const int bit = CountTrailingZeros(word[W - 1]);
        word[W - 1] &= word[W - 1] - 1;
        return 64 * (W - 1) + bit;
    }

    // The set holding only the lowest set bit (empty for an empty set).
    BitSet LowestBit() const
    {
        BitSet s;
        for (int i = 0; i < W; ++i) {
            if (word[i] != 0) {
                s.word[i] = word[i] & (~word[i] + 1);
                break;
            }
        }
        return s;
    }

    int Count() const
    {
        int count = 0;
        for (int i = 0; i < W; ++i) {
            count += PopCount(word[i]);
        }
        return count;
    }

    // Every bit moved k places up (towards higher indexes); bits past the top are lost.
    BitSet ShiftUp(int k) const
    {
        if constexpr (W == 1) {
            return BitSet{{word[0] << k}};
        } else {
            const int words = k >> 6;
            const int bits = k & 63;
            BitSet s;
            for (int i = W - 1; i >= words; --i) {
                std::uint64_t v = word[i - words] << bits;
                if (i - words - 1 >= 0) {
                    // (x >> 1) >> (63 - bits) is x >> (64 - bits), and 0 when bits is 0.
                    v |= (word[i - words - 1] >> 1) >> (63 - bits);
                }
                s.word[i] = v;
            }
            return s;
        }
    }

    // Every bit moved k places down; bits below 0 are lost.
    BitSet ShiftDown(int k) const
    {
        if constexpr (W == 1) {
            return BitSet{{word[0] >> k}};
        } else {
            const int words = k >> 6;
            const int bits = k & 63;
            BitSet s;
            for (int i = 0; i + words < W; ++i) {
                std::uint64_t v = word[i + words] >> bits;
                if (i + words + 1 < W) {
                    v |= (word[i + words + 1] << 1) << (63 - bits);
                }
                s.word[i] = v;
            }
            return s;
        }
    }

    // ShiftUp and ShiftDown for 1 <= k <= 63, without the word offsets.
    BitSet ShiftUpBits(int k) const
    {
        BitSet s;
        s.word[0] = word[0] << k;
        for (int i = 1; i < W; ++i) {
            s.word[i] = (word[i] << k) | (word[i - 1] >> (64 - k));
        }
        return s;
    }
    BitSet ShiftDownBits(int k) const
    {
        BitSet s;
        for (int i = 0; i < W - 1; ++i) {
            s.word[i] = (word[i] >> k) | (word[i + 1] << (64 - k));
        }
        s.word[W - 1] = word[W - 1] >> k;
        return s;
    }

    // The 64 bits from bit `from` on, as one word; bits past the set read as 0.
    std::uint64_t Window(int from) const
    {
        if constexpr (W == 1) {
            return from < 64 ? word[0] >> from : 0;
        } else {
            const int i = from >> 6;
            const int bits = from & 63;
            if (i >= W) {
                return 0;
            }
            std::uint64_t v = word[i] >> bits;
            if (i + 1 < W) {
                v |= (word[i + 1] << 1) << (63 - bits);
            }
            return v;
        }
    }

    BitSet& operator&=(const BitSet& o)
    {
        for (int i = 0; i < W; ++i) {
            word[i] &= o.word[i];
        }
        return *this;
    }
    BitSet& operator|=(const BitSet& o)
    {
        for (int i = 0; i < W; ++i) {
            word[i] |= o.word[i];
        }
        return *this;
    }
    // Removes the bits of o.
    BitSet& operator-=(const BitSet& o)
    {
        for (int i = 0; i < W; ++i) {
            word[i] &= ~o.word[i];
        }
        return *this;
    }
    friend BitSet operator&(BitSet a, const BitSet& b) { return a &= b; }
    friend BitSet operator|(BitSet a, const BitSet& b) { return a |= b; }
    friend BitSet operator-(BitSet a, const BitSet& b) { return a -= b; }
    friend bool operator==(const BitSet& a, const BitSet& b)
    {
        std::uint64_t differ = 0;
        for (int i = 0; i < W; ++i) {
            differ |= a.word[i] ^ b.word[i];
        }
        return differ == 0;
    }

    // Portable forms: the release build targets every x86-64, which need not have
    // the POPCNT instruction, and a library call per count would cost more.
    static int PopCount(std::uint64_t x)
    {
        x = x - ((x >> 1) & 0x5555555555555555u);
        x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
        x = (x + (x >> 4)) & 0x0f0f0f0f0f0f0f0fu;
        return static_cast<int>((x * 0x0101010101010101u) >> 56);
    }
    static int CountTrailingZeros(std::uint64_t x) { return std::countr_zero(x); }
};
