// Counting by frontiers against the search's count (the kept-packings scheme)
// and against a plain enumeration of its own, box by box and set by set: sets
// with copies and of several sizes, boxes with holes; on several threads, in
// parts that add up to the whole, and past 2^32 and 2^64 (the runs mod primes).
#include "tests/support/BoxPictures.h"
#include "tests/support/TestPieceSets.h"

#include "engine/counting/CountMethod.h"
#include "engine/counting/FrontierCount.h"
#include "engine/counting/PackingCount.h"
#include "engine/search/SearchOrientation.h"
#include "engine/search/SearchedImage.h"
#include "model/PiecesFile.h"
#include "model/Polyominoes.h"
#include "model/QuiloPattern.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Every packing of the box picture by first free cell, with nothing but a
// grid of cells: the kinds of piece (copies alike), each orientation of a kind
// laid with its first square in reading order on the first free cell.
CountNumber EnumeratedPackings(const std::string& picture, const Polyominoes& pieces)
{
    // The picture is cut at its line breaks. A last line without one still counts as a row: find
    // gives npos there, and the minimum turns that into the end of the text. A break at the very
    // end adds no empty row, because the loop stops once the text is used up.
    std::vector<std::string> rows;
    for (std::size_t at = 0; at < picture.size();) {
        const std::size_t end = std::min(picture.find('\n', at), picture.size());
        rows.push_back(picture.substr(at, end - at));
        at = end + 1;
    }
    const int height = static_cast<int>(rows.size());
    int width = 0;
    for (const std::string& row : rows) {
        width = std::max(width, static_cast<int>(row.size()));
    }
    // 1 marks a cell still to be covered, 0 a cell outside the box or already covered. Rows may
    // differ in length: cells past the end of a shorter one keep the 0 they start with.
    std::vector<char> free(static_cast<std::size_t>(width * height), 0);
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < static_cast<int>(rows[static_cast<std::size_t>(r)].size()); ++c) {
            free[static_cast<std::size_t>(r * width + c)] = rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == '#';
        }
    }
    // Kinds: pieces with the same orientations.
    using Shape = std::vector<std::pair<int, int>>;
    // The key is the whole set of a piece's orientations, so copies meet in one entry. Its value
    // is the index of the kind in both shapes and left, which must therefore grow together. Ten
    // dominoes give a single kind with left at 10.
    std::map<std::set<Shape>, int> kindOf;
    std::vector<std::vector<Shape>> shapes;
    std::vector<int> left;
    for (int j = 0; j < pieces.GetCount(); ++j) {
        std::set<Shape> orientations;
        for (int k = 0; k < pieces.GetOrientationCount(j); ++k) {
            Shape shape;
            for (int m = 0; m < pieces.GetPiece(j).GetSquareCount(); ++m) {
                shape.emplace_back(pieces.GetRow(j, k, m), pieces.GetColumn(j, k, m));
            }
            std::sort(shape.begin(), shape.end());
            for (auto& [row, column] : shape) {
                row -= shape.front().first;
            }
            // Columns are measured from that of the first square, so squares further down may lie
            // at negative columns: for a plus of five squares, the middle row runs from -1 to 1.
            const int firstColumn = shape.front().second;
            for (auto& square : shape) {
                square.second -= firstColumn;
            }
            // Orientations that come out alike are held once; kept twice, they would lay the same
            // cells twice and double the count.
            orientations.insert(shape);
        }
        const auto [it, added] = kindOf.try_emplace(orientations, static_cast<int>(shapes.size()));
        if (added) {
            shapes.emplace_back(orientations.begin(), orientations.end());
            left.push_back(0);
        }
        ++left[static_cast<std::size_t>(it->second)];
    }
    // Takes itself as an argument, since a lambda cannot name itself. All cells before from are
    // covered or outside the box, so the piece on the next free cell must have its first square
    // there, and each packing is reached exactly once. Two dominoes in 2 x 2: laid flat on cells 0
    // and 1, the next free cell is 2 and a flat one ends it; laid upright on 0 and 2, the next is
    // 1 and an upright one ends it. That makes 2.
    const auto count = [&](const auto& self, int from) -> CountNumber {
        while (from < width * height && free[static_cast<std::size_t>(from)] == 0) {
            ++from;
        }
        if (from == width * height) {
            // A full box is a packing only if no piece is left over. In the opposite case, with
            // free cells but no pieces, the loop below finds nothing to lay and the sum stays 0.
            return std::all_of(left.begin(), left.end(), [](int n) { return n == 0; }) ? 1 : 0;
        }
        CountNumber packings = 0;
        const int row = from / width;
        const int column = from % width;
        // Going by kind and not by piece keeps packings that differ only by a swap of copies from
        // being counted apart.
        for (std::size_t kind = 0; kind < shapes.size(); ++kind) {
            if (left[kind] == 0) {
                continue;
            }
            for (const Shape& shape : shapes[kind]) {
                std::vector<int> cells;
                for (const auto& [dr, dc] : shape) {
                    const int r = row + dr;
                    const int c = column + dc;
                    // The column needs a check of its own: column -1 would give the index of the
                    // last cell of the row above, and the piece would wrap round the edge.
                    if (r >= height || c < 0 || c >= width || free[static_cast<std::size_t>(r * width + c)] == 0) {
                        break;
                    }
                    cells.push_back(r * width + c);
                }
                // The loop above stops at the first square that does not fit, so a short list
                // means no fit. Nothing is marked until the whole piece fits, so there is nothing
                // to undo here.
                if (cells.size() != shape.size()) {
                    continue;
                }
                // The grid and the pieces left are shared by all depths of the recursion. They are
                // changed before the call and put back after it, so that the next shape meets the
                // same state as this one did.
                for (int cell : cells) {
                    free[static_cast<std::size_t>(cell)] = 0;
                }
                --left[kind];
                packings += self(self, from + 1);
                ++left[kind];
                for (int cell : cells) {
                    free[static_cast<std::size_t>(cell)] = 1;
                }
            }
        }
        return packings;
    };
    return count(count, 0);
}

struct Case {
    const char* name;
    std::string picture;
    TestSet set;
    bool enumerate; // small enough for the plain enumeration
};

// GoogleTest finds this by the type of its argument and prints a failing case with it, picture
// included, instead of its raw bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name << "\n" << c.picture; }

class FrontierCount : public testing::TestWithParam<Case> {
protected:
    void SetUp() override
    {
        Pieces = MakeTestSet(GetParam().set);
        Pattern = PatternFromPicture(GetParam().picture, Pieces->GetSquareTotal());
        Image = std::make_unique<SearchedImage>(*Pattern, *Pieces, FastestOrientation(*Pattern, *Pieces), true);
        Plan = FrontierPlan::Make(Image->WholeLayout());
    }

    // The search's own count, whatever the count would choose.
    CountNumber SearchCount() const
    {
        CountTables tables;
        tables.packings = std::size_t{1} << 20;
        return CountPackings(*Pattern, *Pieces, 2, [](const CountProgress&) {}, tables).packings;
    }

    // Members are destroyed in reverse order: the plan goes first, then the image, then the
    // pattern and the pieces they were made from.
    std::unique_ptr<Polyominoes> Pieces;
    std::unique_ptr<QuiloPattern> Pattern;
    std::unique_ptr<SearchedImage> Image;
    std::unique_ptr<FrontierPlan> Plan;
};

// The counts are compared as text, so that a failure shows their decimal digits although they may
// be wider than 64 bits.
TEST_P(FrontierCount, CountsWhatTheSearchCounts)
{
    ASSERT_NE(Plan, nullptr);
    const CountNumber expected = SearchCount();
    EXPECT_EQ(CountText(Plan->Count(1, 1, 1, {})), CountText(expected));
    if (GetParam().enumerate) {
        EXPECT_EQ(CountText(EnumeratedPackings(GetParam().picture, *Pieces)), CountText(expected));
    }
}

TEST_P(FrontierCount, CountsTheSameOnAnyNumberOfThreads)
{
    ASSERT_NE(Plan, nullptr);
    const CountNumber one = Plan->Count(1, 1, 1, {});
    for (int threads : {2, 3, 7}) {
        EXPECT_EQ(CountText(Plan->Count(1, 1, threads, {})), CountText(one)) << threads << " threads";
    }
}

TEST_P(FrontierCount, PartsAddUpToTheWhole)
{
    ASSERT_NE(Plan, nullptr);
    const CountNumber whole = Plan->Count(1, 1, 2, {});
    // With 64 parts, some must come back empty in the smallest case: one pentomino in a box of
    // five cells has at most one packing, so at least 63 parts have to count 0.
    for (int parts : {3, 64}) {
        CountNumber sum = 0;
        for (int part = 1; part <= parts; ++part) {
            // The thread number changes with the part as well: parts 1, 2 and 3 run on 2, 3 and 1
            // threads, so the sum must hold across mixed thread counts.
            sum += Plan->Count(part, parts, 1 + part % 3, {});
        }
        EXPECT_EQ(CountText(sum), CountText(whole)) << parts << " parts";
    }
}

TEST_P(FrontierCount, ReportsItsShareDoneUpToTheWhole)
{
    ASSERT_NE(Plan, nullptr);
    std::vector<double> shares;
    Plan->Count(1, 1, 2, [&](double share) { shares.push_back(share); });
    // An empty list would pass as sorted and has no last element to read, so the test must stop
    // here.
    ASSERT_FALSE(shares.empty());
    EXPECT_TRUE(std::is_sorted(shares.begin(), shares.end()));
    EXPECT_DOUBLE_EQ(shares.back(), 1.0);
}

// The names become part of the test names, so they must be unique and made of letters, digits and
// underscores only.
INSTANTIATE_TEST_SUITE_P(
    Boxes, FrontierCount,
    testing::Values(Case{"Pentominoes6x10", RectanglePicture(6, 10), TestSet::Pentominoes, false},
                    Case{"Pentominoes12x5", RectanglePicture(12, 5), TestSet::Pentominoes, false},
                    Case{"Pentominoes3x20", RectanglePicture(3, 20), TestSet::Pentominoes, true},
                    Case{"Pentominoes8x8WithoutCentre",
                         "########\n########\n########\n###..###\n###..###\n########\n########\n########",
                         TestSet::Pentominoes, false},
                    Case{"TwoTetrominoSets8x5", RectanglePicture(8, 5), TestSet::TwoTetrominoSets, true},
                    Case{"OneSidedTetrominoes7x4", RectanglePicture(7, 4), TestSet::OneSidedTetrominoes, true},
                    Case{"SmallPiecesWithAHole", "######\n##.###\n######\n######\n######", TestSet::SmallPieces, true},
                    Case{"FewSmallPieces7x2", RectanglePicture(7, 2), TestSet::FewSmallPieces, true},
                    Case{"FewSmallPiecesRagged", "###..\n#####\n#####\n.#...", TestSet::FewSmallPieces, true},
                    Case{"TenDominoes4x5", RectanglePicture(4, 5), TestSet::Dominoes10, true},
                    Case{"SixDominoes3x4", RectanglePicture(3, 4), TestSet::Dominoes6, true},
                    Case{"OnePentomino", ".##\n##.\n.#.", TestSet::OnePentomino, true}),
    [](const auto& info) { return std::string(info.param.name); });

// 32 dominoes and 32 monominoes: more packings than 2^64, counted mod 2^32
// and mod primes and joined.
TEST(FrontierCountPastSixtyFourBits, JoinsItsRunsModPrimesExactly)
{
    // The squares fill the box exactly: 32 x 2 + 32 x 1 = 96 = 8 x 12. Blank lines separate the
    // drawings.
    std::string text;
    for (int j = 0; j < 32; ++j) {
        text += "##\n\n#\n\n";
    }
    const std::unique_ptr<Polyominoes> pieces = ParsePieces(text, "dominoes and monominoes", Turning::TurnAndMirror);
    const auto pattern = PatternFromPicture(RectanglePicture(8, 12), pieces->GetSquareTotal());
    const SearchedImage image(*pattern, *pieces, FastestOrientation(*pattern, *pieces), true);
    const std::unique_ptr<FrontierPlan> plan = FrontierPlan::Make(image.WholeLayout());
    ASSERT_NE(plan, nullptr);
    // As docs/PERFORMANCE.md gives it, from the search's count.
    EXPECT_EQ(CountText(plan->Count(1, 1, 2, {})), "17060727548265692701439112");
    // The parts are added as plain 128-bit numbers, so each has to come back as a true count and
    // not as a remainder.
    CountNumber sum = 0;
    for (int part = 1; part <= 3; ++part) {
        sum += plan->Count(part, 3, 1, {});
    }
    EXPECT_EQ(CountText(sum), "17060727548265692701439112");
}

TEST(CountMethodChoice, KeepsTheSearchWhereItIsQuick)
{
    const std::unique_ptr<Polyominoes> pieces = MakeTestSet(TestSet::Pentominoes);
    const auto pattern = PatternFromPicture(RectanglePicture(6, 10), pieces->GetSquareTotal());
    // No tables are passed, so the choice of method is left to CountPackings, and the scheme it
    // reports is what is tested. 9356 is 4 x 2339: each class holds all four images of a packing
    // in the rectangle.
    const PackingCount count = CountPackings(*pattern, *pieces, 2, [](const CountProgress&) {});
    EXPECT_EQ(count.scheme, CountScheme::KeptPackings);
    EXPECT_EQ(CountText(count.packings), "9356");
    EXPECT_EQ(CountText(count.distinct), "2339");
}

TEST(CountMethodChoice, CountsByFrontiersWhereTheSearchIsSlow)
{
    // The one-sided pentominoes in 6 x 15: the search's count enters 813
    // million nodes; the plan alone is made here, not the count.
    const std::unique_ptr<Polyominoes> pieces = MakeTestSet(TestSet::OneSidedPentominoes);
    const auto pattern = PatternFromPicture(RectanglePicture(6, 15), pieces->GetSquareTotal());
    const SearchedImage image(*pattern, *pieces, FastestOrientation(*pattern, *pieces), true);
    const CountMethod method = ChooseCountMethod(*image.layout, {}, image.WholeLayout());
    EXPECT_EQ(method.scheme, CountScheme::Frontiers);
    ASSERT_NE(method.plan, nullptr);
    // The 18 one-sided pentominoes (18 x 5 = 90 = 6 x 15 squares) are all different, so each is
    // either used or not: 2^18 = 262144 selections.
    EXPECT_EQ(method.plan->Info().multisets, std::uint64_t{1} << 18);
}

} // namespace
