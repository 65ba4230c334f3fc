// Piece counts as text and added together.
#include "model/PieceCount.h"

#include "model/ShownText.h"

#include <algorithm>
#include <cstdint>

namespace {

std::string_view WithoutSurroundingSpaces(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A text as a message shows it: on one line, and no longer than a count needs.
constexpr std::size_t kShownLength = 20;

std::string Shortened(std::string_view text)
{
    return EscapedText(text.substr(0, kShownLength)) + (text.size() > kShownLength ? "..." : "");
}

std::string Quoted(std::string_view text)
{
    std::string quoted(1, '\'');
    quoted += Shortened(text);
    quoted += '\'';
    return quoted;
}

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// The number that `digits` (digits only, at least one) names, held at one past
// kLargestNumber so that a long run of digits cannot overflow.
std::int32_t NumberOf(std::string_view digits)
{
    std::int32_t number = 0;
    for (const char ch : digits) {
        number = std::min(number * 10 + (ch - '0'), PieceCount::kLargestNumber + 1);
    }
    return number;
}

// The number at the start of `text` with the text after it, or nothing when
// `text` does not start with a digit.
std::optional<std::int32_t> TakeNumber(std::string_view& text)
{
    std::size_t end = 0;
    while (end < text.size() && IsDigit(text[end])) {
        ++end;
    }
    if (end == 0) {
        return std::nullopt;
    }
    const std::int32_t number = NumberOf(text.substr(0, end));
    text.remove_prefix(end);
    return number;
}

std::string TooLarge(std::string_view digits)
{
    return Shortened(digits) + " is more than " + std::to_string(PieceCount::kLargestNumber)
           + ", the most a count may name";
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
    const std::string_view whole = WithoutSurroundingSpaces(text);
    if (whole.empty()) {
        why = "no count given; write a number (2), a range (0-2), 'any' or a least number and '+' (1+)";
        return std::nullopt;
    }
    if (whole == "any") {
        return kAnyNumber;
    }
    const auto notACount = [&why, whole] {
        why = Quoted(whole) + " is no count; write a number (2), a range (0-2), 'any' or a least number "
              "and '+' (1+)";
        return std::nullopt;
    };
    std::string_view rest = whole;
    const std::string_view leastDigits = whole.substr(0, whole.find_first_not_of("0123456789"));
    const std::optional<std::int32_t> least = TakeNumber(rest);
    if (!least) {
        return notACount();
    }
    if (*least > PieceCount::kLargestNumber) {
        why = TooLarge(leastDigits);
        return std::nullopt;
    }
    if (rest.empty()) {
        return PieceCount{*least, *least};
    }
    if (rest == "+") {
        return PieceCount{*least, PieceCount::kNoBound};
    }
    if (rest.front() != '-') {
        return notACount();
    }
    rest.remove_prefix(1);
    const std::string_view mostDigits = rest;
    const std::optional<std::int32_t> most = TakeNumber(rest);
    if (!most || !rest.empty()) {
        return notACount();
    }
    if (*most > PieceCount::kLargestNumber) {
        why = TooLarge(mostDigits);
        return std::nullopt;
    }
    if (*most < *least) {
        why = "the range " + std::string(whole) + " has its ends swapped";
        return std::nullopt;
    }
    return PieceCount{*least, *most};
}

PieceCount operator+(PieceCount a, PieceCount b)
{
    // Counts stay far below the bound; held short of it all the same, so that a
    // sum never reads as a count without one.
    const auto add = [](std::int32_t x, std::int32_t y) {
        const std::int64_t sum = std::int64_t{x} + y;
        return static_cast<std::int32_t>(std::min<std::int64_t>(sum, PieceCount::kNoBound - 1));
    };
    const std::int32_t most = a.IsBounded() && b.IsBounded() ? add(a.most, b.most) : PieceCount::kNoBound;
    return PieceCount{add(a.least, b.least), most};
}
