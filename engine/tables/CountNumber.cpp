// Writing and reading counts in decimal.
#include "engine/tables/CountNumber.h"

#include <algorithm>

// Turns counts into decimal text and back, taking digits from the lowest up and reversing them
// when writing, and checking each step for overflow when reading.
std::string CountText(CountNumber count)
{
    std::string digits;
    do {
        digits.push_back(static_cast<char>('0' + static_cast<int>(count % 10)));
        count /= 10;
    } while (count != 0);
    std::reverse(digits.begin(), digits.end());
    return digits;
}

bool ParseCount(std::string_view digits, CountNumber& count)
{
    if (digits.empty() || (digits.size() > 1 && digits.front() == '0')) {
        return false;
    }
    CountNumber value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return false;
        }
        CountNumber tens;
        if (__builtin_mul_overflow(value, CountNumber{10}, &tens) || !AddCount(tens, CountNumber(c - '0'))) {
            return false;
        }
        value = tens;
    }
    // Stored only once every digit has passed, so a failed parse leaves the caller's count
    // unchanged.
    count = value;
    return true;
}
