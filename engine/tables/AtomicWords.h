// Words of a table that several threads read and write at once, each access
// atomic, so that no thread reads half of another's write: single words, and
// pairs of words (16 bytes, aligned to 16) compared and exchanged as one.
//
// A pair is exchanged by the processor's 16-byte compare-and-exchange
// (cmpxchg16b on x86-64, which the build enables), so that an entry of a key
// and its value is written whole and can be confirmed whole; where the
// compiler has no such instruction the exchange goes through the atomic
// library.
#pragma once

#include <bit>
#include <cstdint>

namespace atomic_words {

inline std::uint64_t Load(const std::uint64_t& word) { return __atomic_load_n(&word, __ATOMIC_RELAXED); }
inline std::uint64_t LoadAcquire(const std::uint64_t& word) { return __atomic_load_n(&word, __ATOMIC_ACQUIRE); }
inline void Store(std::uint64_t& word, std::uint64_t value) { __atomic_store_n(&word, value, __ATOMIC_RELAXED); }
inline void StoreRelease(std::uint64_t& word, std::uint64_t value)
{
    __atomic_store_n(&word, value, __ATOMIC_RELEASE);
}
// Later loads are not done before the loads before it.
inline void AcquireFence() { __atomic_thread_fence(__ATOMIC_ACQUIRE); }

// word: expected -> desired, with the loads and stores after it kept after it;
// false, and nothing written, when the word held something else.
inline bool CompareExchangeAcquire(std::uint64_t& word, std::uint64_t expected, std::uint64_t desired)
{
    return __atomic_compare_exchange_n(&word, &expected, desired, false, __ATOMIC_ACQUIRE, __ATOMIC_RELAXED);
}

// The two words at `pair` (16-byte aligned): (low, high) -> (newLow, newHigh)
// as one write; false, and nothing written, when they held anything else.
// Exchanging a pair with itself confirms that the two words were read from
// one write.
inline bool CompareExchangePair(std::uint64_t* pair, std::uint64_t low, std::uint64_t high, std::uint64_t newLow,
                                std::uint64_t newHigh)
{
    __extension__ typedef unsigned __int128 Pair;
    // The word at the lower address is the low half on a little-endian machine.
    constexpr bool little = std::endian::native == std::endian::little;
    Pair* const whole = reinterpret_cast<Pair*>(pair);
    const Pair expected = little ? static_cast<Pair>(high) << 64 | low : static_cast<Pair>(low) << 64 | high;
    const Pair desired = little ? static_cast<Pair>(newHigh) << 64 | newLow : static_cast<Pair>(newLow) << 64 | newHigh;
#if defined(__GCC_HAVE_SYNC_COMPARE_AND_SWAP_16)
    return __sync_bool_compare_and_swap(whole, expected, desired);
#else
    Pair seen = expected;
    return __atomic_compare_exchange_n(whole, &seen, desired, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
#endif
}

} // namespace atomic_words
