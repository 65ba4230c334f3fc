// The estimate of how far a search has got: from 0 before the first step to 1 at
// the end, never going back, for the stored search and for the threaded count.
#include "BoxPictures.h"
#include "TestPieceSets.h"

#include "engine/PackingCount.h"
#include "engine/QuiloPacker.h"
#include "model/BoxPicture.h"
#include "model/QuiloPattern.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The set must match the picture in squares: twelve pentominoes need 60 cells and five tetrominoes
// need 20, counting only the marked cells.
struct ProgressCase {
    const char* name;
    std::string picture;
    TestSet set;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in a failure instead of
// the struct's bytes.
void PrintTo(const ProgressCase& c, std::ostream* out) { *out << c.name; }

class SearchProgress : public testing::TestWithParam<ProgressCase> {};

TEST_P(SearchProgress, RisesFromNothingToAllWithoutGoingBack)
{
    const std::unique_ptr<Polyominoes> pieces = MakeTestSet(GetParam().set);
    const auto pattern = PatternFromPicture(GetParam().picture);
    QuiloPacker packer(*pattern, *pieces);
    EXPECT_EQ(packer.GetProgress(), 0.0);

    double last = 0;
    int between = 0;
    for (int steps = 0; packer.Step(7) != -1; ++steps) {
        const double now = packer.GetProgress();
        ASSERT_GE(now, last) << "after " << steps << " calls";
        ASSERT_LE(now, 1.0) << "after " << steps << " calls";
        // Adds 1 only for a value strictly between 0 and 1, since the conditional binds more
        // loosely than &&. An estimate that jumped straight from 0 to 1 would leave 0 here.
        between += now > 0 && now < 1 ? 1 : 0;
        last = now;
    }
    // The call that returned -1 ended the loop before its body ran, so the final value is read
    // here.
    EXPECT_EQ(packer.GetProgress(), 1.0);
    EXPECT_GT(between, 0) << "the estimate moved during the search";
}

// TetrominoesWithoutPacking has 5 + 4 + 4 + 4 + 3 = 20 cells, 11 of one chessboard colour and 9 of
// the other, which five tetrominoes can match. It must therefore start at 0 and be searched to its
// end.
INSTANTIATE_TEST_SUITE_P(
    Boxes, SearchProgress,
    testing::Values(ProgressCase{"Pentominoes20x3", RectanglePicture(20, 3), TestSet::Pentominoes},
                    ProgressCase{"Pentominoes6x10", RectanglePicture(6, 10), TestSet::Pentominoes},
                    ProgressCase{"Pentominoes8x8WithoutCentre", ExamplePicture("pentomino-8x8-hole.txt"),
                                 TestSet::Pentominoes},
                    ProgressCase{"TetrominoesWithoutPacking", "#####..\n####...\n####...\n####...\n###....",
                                 TestSet::Tetrominoes}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SearchProgress, IsAllAtOnceForABoxWithoutPacking)
{
    const std::unique_ptr<Polyominoes> pieces = MakeTestSet(TestSet::Tetrominoes);
    QuiloPacker packer(*PatternFromPicture(RectanglePicture(5, 4)), *pieces);
    // The 20 cells are 10 and 10 on a chessboard, but the T covers 3 and 1 and the other four
    // pieces 2 and 2, which makes 11 and 9.
    EXPECT_EQ(packer.GetProgress(), 1.0);
    EXPECT_EQ(packer.Step(100), -1);
}

TEST(CountProgress, CombinesThePartsDoneWithTheRunningOnesWithoutGoingBack)
{
    const std::unique_ptr<Polyominoes> pieces = MakeTestSet(TestSet::Pentominoes);
    const auto pattern = PatternFromPicture(RectanglePicture(6, 10));
    for (const int threads : {1, 2}) {
        std::vector<double> shares;
        CountPackings(*pattern, *pieces, threads, [&](const CountProgress& now) { shares.push_back(now.share); });
        // Stops here with fewer than two reports, since front() and back() need a filled vector.
        ASSERT_GE(shares.size(), 2u);
        EXPECT_EQ(shares.front(), 0.0) << threads << " threads";
        EXPECT_EQ(shares.back(), 1.0) << threads << " threads";
        for (std::size_t i = 1; i < shares.size(); ++i) {
            ASSERT_GE(shares[i], shares[i - 1]) << "report " << i << " on " << threads << " threads";
        }
    }
}

} // namespace
