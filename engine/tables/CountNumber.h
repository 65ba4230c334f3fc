// The numbers a count of packings is kept in: exact to 2^128 - 1. A set of up
// to 64 pieces, monominoes and dominoes among them, has packings past 2^64 in
// a box of a hundred cells, so 64 bits would wrap; past 2^128 a count is
// refused, never wrapped, so every sum and product here says when it would.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

__extension__ typedef unsigned __int128 CountNumber;

inline constexpr CountNumber kMaxCountNumber = ~CountNumber{0};

// total += more; false (and total unchanged) when the sum passes kMaxCountNumber.
inline bool AddCount(CountNumber& total, CountNumber more)
{
    CountNumber sum;
    if (__builtin_add_overflow(total, more, &sum)) {
        return false;
    }
    total = sum;
    return true;
}

// total += more * times, as AddCount.
inline bool AddCountTimes(CountNumber& total, CountNumber more, std::uint32_t times)
{
    if (times == 1) {
        return AddCount(total, more); // the common case, without a 128-bit product
    }
    CountNumber product;
    return !__builtin_mul_overflow(more, CountNumber{times}, &product) && AddCount(total, product);
}

// In decimal, every digit.
std::string CountText(CountNumber count);
// Decimal digits, no sign and no leading zero but in 0 itself, as CountText
// writes them; false for anything else or a number past kMaxCountNumber.
bool ParseCount(std::string_view digits, CountNumber& count);
