// Piece counts: the texts read and the reasons for those refused, the text form
// written back, and two counts of one piece added.
#include "tests/support/TestPieceSets.h"

#include "model/PieceCount.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// Tables of cases run ParsePieceCount, PieceCountText and the sum of two PieceCounts. A text that
// names a count is parsed, written back and parsed again, and both readings have to agree. A text
// that names none has to give nullopt and leave its exact reason in the string passed as second
// argument. The sums parse nothing and add counts directly, in both orders.
constexpr std::int32_t kNoBound = PieceCount::kNoBound;

struct GoodCount {
    const char* name;
    std::string text;
    PieceCount count;
    // Differs from text where several texts name one count: '2-2' is written '2', and '0+' is
    // written 'any'.
    std::string written; // the text form PieceCountText gives back
};

// gtest finds this through the argument's namespace, so it must stay in the one of GoodCount;
// without it a failing case would be printed as raw bytes.
void PrintTo(const GoodCount& c, std::ostream* out) { *out << c.name; }

class GoodCountText : public testing::TestWithParam<GoodCount> {};

TEST_P(GoodCountText, ReadsAsItsCountAndWritesItsTextForm)
{
    std::string why;
    const std::optional<PieceCount> count = ParsePieceCount(GetParam().text, why);
    // Ends the test on a refused text, because the lines below dereference count and an empty
    // optional must not be dereferenced.
    ASSERT_TRUE(count) << why;
    EXPECT_EQ(*count, GetParam().count);
    EXPECT_EQ(PieceCountText(*count), GetParam().written);
    // Reads the written form, not the case's own text: '0+' gives kAnyNumber, is written 'any',
    // and 'any' has to give kAnyNumber again.
    const std::optional<PieceCount> again = ParsePieceCount(PieceCountText(*count), why);
    ASSERT_TRUE(again) << why;
    EXPECT_EQ(*again, *count);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, GoodCountText,
    testing::Values(GoodCount{"Exactly", "2", {2, 2}, "2"},
                    GoodCount{"Once", "1", kUsedOnce, "1"},
                    GoodCount{"Never", "0", {0, 0}, "0"},
                    GoodCount{"Range", "0-2", {0, 2}, "0-2"},
                    GoodCount{"RangeOfOneNumberIsThatNumber", "2-2", {2, 2}, "2"},
                    GoodCount{"Any", "any", kAnyNumber, "any"},
                    GoodCount{"AtLeast", "1+", {1, kNoBound}, "1+"},
                    GoodCount{"FromNothingUpIsAny", "0+", kAnyNumber, "any"},
                    GoodCount{"SurroundingSpaces", "  3-5 ", {3, 5}, "3-5"},
                    GoodCount{"LeadingZeros", "007", {7, 7}, "7"},
                    GoodCount{"LargestNumber", "512", {512, 512}, "512"},
                    GoodCount{"RangeToTheLargestNumber", "0-512", {0, 512}, "0-512"}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadCount {
    const char* name;
    std::string text;
    std::string why;
};

void PrintTo(const BadCount& c, std::ostream* out) { *out << c.name; }

class BadCountText : public testing::TestWithParam<BadCount> {};

TEST_P(BadCountText, IsRefusedWithItsReason)
{
    std::string why;
    EXPECT_EQ(ParsePieceCount(GetParam().text, why), std::nullopt);
    EXPECT_EQ(why, GetParam().why);
}

// Ends the reasons for texts that lack the form of a count. Numbers past 512 and swapped ends have
// the right form, so their reasons come without it.
const std::string kForms = "; write a number (2), a range (0-2), 'any' or a least number and '+' (1+)";

// The limit holds for a number in each place: alone (513), as the end of a range (0-513) and
// before '+' (600+). The number of 30 digits is too large for 64 bits and still has to be refused
// as more than 512, quoted by its first 20 digits and three dots.
INSTANTIATE_TEST_SUITE_P(
    Texts, BadCountText,
    testing::Values(BadCount{"Empty", "", "no count given" + kForms},
                    BadCount{"OnlySpaces", "   ", "no count given" + kForms},
                    BadCount{"Word", "some", "'some' is no count" + kForms},
                    BadCount{"AnyInCapitals", "ANY", "'ANY' is no count" + kForms},
                    BadCount{"Negative", "-1", "'-1' is no count" + kForms},
                    BadCount{"RangeWithoutItsEnd", "1-", "'1-' is no count" + kForms},
                    BadCount{"RangeOfThree", "1-2-3", "'1-2-3' is no count" + kForms},
                    BadCount{"SpacesInside", "1 - 2", "'1 - 2' is no count" + kForms},
                    BadCount{"PlusAlone", "+", "'+' is no count" + kForms},
                    BadCount{"PlusTwice", "1++", "'1++' is no count" + kForms},
                    BadCount{"RangeWithPlus", "1-2+", "'1-2+' is no count" + kForms},
                    BadCount{"TabShownAsEscape", "\t2", "'\\t2' is no count" + kForms},
                    BadCount{"LongTextShortened", std::string(30, 'z'), "'zzzzzzzzzzzzzzzzzzzz...' is no count" + kForms},
                    BadCount{"PastTheLargestNumber", "513", "513 is more than 512, the most a count may name"},
                    BadCount{"RangePastTheLargestNumber", "0-513", "513 is more than 512, the most a count may name"},
                    BadCount{"LeastPastTheLargestNumber", "600+", "600 is more than 512, the most a count may name"},
                    BadCount{"ManyDigits", "123456789012345678901234567890",
                             "12345678901234567890... is more than 512, the most a count may name"},
                    BadCount{"EndsSwapped", "3-1", "the range 3-1 has its ends swapped"}),
    [](const auto& info) { return std::string(info.param.name); });

struct Sum {
    const char* name;
    PieceCount a;
    PieceCount b;
    PieceCount sum;
};

void PrintTo(const Sum& c, std::ostream* out) { *out << c.name; }

class CountSum : public testing::TestWithParam<Sum> {};

TEST_P(CountSum, AddsLeastAndMostEitherWay)
{
    EXPECT_EQ(GetParam().a + GetParam().b, GetParam().sum);
    EXPECT_EQ(GetParam().b + GetParam().a, GetParam().sum);
}

// Least and most are added separately: {0, 2} and {1, 1} give 0 + 1 = 1 and 2 + 1 = 3. kNoBound is
// not added as a number: {1, kNoBound} and {2, 2} give a least of 3, and the most stays kNoBound.
INSTANTIATE_TEST_SUITE_P(
    Counts, CountSum,
    testing::Values(Sum{"TwoDrawingsOfOnePiece", kUsedOnce, kUsedOnce, {2, 2}},
                    Sum{"RangeAndExact", {0, 2}, {1, 1}, {1, 3}},
                    Sum{"UnboundedStaysUnbounded", {1, kNoBound}, {2, 2}, {3, kNoBound}},
                    Sum{"AnyAndAny", kAnyNumber, kAnyNumber, kAnyNumber},
                    Sum{"NeverAddsNothing", {0, 0}, {0, 4}, {0, 4}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
