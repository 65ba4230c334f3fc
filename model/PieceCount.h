// How many times a piece of a set is used in a packing: exactly n, from n to
// m, or any number (from n up, without a bound). The built-in sets and every
// set drawn without counts use each piece exactly once; copies of a piece drawn
// several times and one drawing with a count are the same problem, their
// counts adding up.
//
// The text form, the same in pieces files, on the command line and in
// messages: "2" (exactly 2), "0-2" (0 to 2), "any" (0 or more) and "1+" (1 or
// more).
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

struct PieceCount {
    // `most` of a count without an upper bound.
    static constexpr std::int32_t kNoBound = std::numeric_limits<std::int32_t>::max();
    // The largest number a count may name: a box holds at most this many cells,
    // so no piece is laid more often.
    static constexpr std::int32_t kLargestNumber = 512;

    std::int32_t least = 1;
    std::int32_t most = 1; // kNoBound: any number from `least` up

    bool operator==(const PieceCount&) const = default;
    bool IsExact() const { return least == most; }
    bool IsBounded() const { return most != kNoBound; }
};

inline constexpr PieceCount kUsedOnce{1, 1};
inline constexpr PieceCount kAnyNumber{0, PieceCount::kNoBound};

// The count as its text form: "2", "0-2", "any" or "1+".
std::string PieceCountText(PieceCount count);

// The count a text form names; nothing, with `why` set to the reason in a few
// words ("the range 3-1 has its ends swapped"), for a text that is none, a
// number past kLargestNumber or a range with its ends swapped. Spaces around
// the text are allowed; a range whose ends are equal is read as one number
// ("2-2" as "2"), and "0+" as "any".
std::optional<PieceCount> ParsePieceCount(std::string_view text, std::string& why);

// The count of two drawings of one piece together: their least and their most
// added (without a bound when either has none).
PieceCount operator+(PieceCount a, PieceCount b);
