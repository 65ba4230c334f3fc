// Piece counts in their text form, and counts added up over copies of a piece.
#include "model/PieceCount.h"

#include <string>

namespace {

// The number a text of digits names, or nothing with `why` set: for a text that
// is empty or holds anything but digits, and for a number past kLargestNumber
// (looked at digit by digit, so that no text of digits overflows).
std::optional<std::int32_t> ParseNumber(std::string_view digits, std::string_view whole, std::string& why)
{
    if (digits.empty()) {
        why = "\"" + std::string(whole) + "\" is no count";
        return std::nullopt;
    }
    std::int32_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') {
            why = "\"" + std::string(whole) + "\" is no count";
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
        if (value > PieceCount::kLargestNumber) {
            why = "the number " + std::string(digits) + " is past " + std::to_string(PieceCount::kLargestNumber);
            return std::nullopt;
        }
    }
    return value;
}

} // namespace

std::string PieceCountText(PieceCount count)
{
    if (!count.IsBounded()) {
        return count.least == 0 ? "any" : std::to_string(count.least) + "+";
    }
    if (count.IsExact()) {
        return std::to_string(count.least);
    }
    return std::to_string(count.least) + "-" + std::to_string(count.most);
}

std::optional<PieceCount> ParsePieceCount(std::string_view text, std::string& why)
{
    if (text == "any") {
        return kAnyNumber;
    }
    if (text.ends_with('+')) {
        const auto least = ParseNumber(text.substr(0, text.size() - 1), text, why);
        if (!least) {
            return std::nullopt;
        }
        return PieceCount{*least, PieceCount::kNoBound};
    }
    const std::size_t dash = text.find('-');
    if (dash == std::string_view::npos) {
        const auto exact = ParseNumber(text, text, why);
        if (!exact) {
            return std::nullopt;
        }
        return PieceCount{*exact, *exact};
    }
    const auto least = ParseNumber(text.substr(0, dash), text, why);
    if (!least) {
        return std::nullopt;
    }
    const auto most = ParseNumber(text.substr(dash + 1), text, why);
    if (!most) {
        return std::nullopt;
    }
    if (*least > *most) {
        why = "the range " + std::string(text) + " has its ends swapped";
        return std::nullopt;
    }
    return PieceCount{*least, *most};
}

PieceCount operator+(PieceCount a, PieceCount b)
{
    const bool bounded = a.IsBounded() && b.IsBounded();
    return {a.least + b.least, bounded ? a.most + b.most : PieceCount::kNoBound};
}
