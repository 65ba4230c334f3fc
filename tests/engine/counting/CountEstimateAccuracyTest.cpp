// How near the estimates of a long count or search come to what it does:
// random paths from a fixed seed size a count's tree and a stored search's
// rest within three times of the nodes actually entered; the estimates of one
// count pool their paths; a count by frontiers foresees its runs and reports
// its share over all of them. Nodes and shares only, never seconds measured.
#include "tests/support/BoxPictures.h"
#include "tests/support/TestPieceSets.h"

#include "engine/counting/CountEstimate.h"
#include "engine/counting/FrontierCount.h"
#include "engine/progress/SearchEstimate.h"
#include "engine/search/CountingSearch.h"
#include "engine/search/QuiloPacker.h"
#include "engine/search/SearchOrientation.h"
#include "engine/search/SearchedImage.h"
#include "model/BoxPicture.h"
#include "model/PiecesFile.h"
#include "model/Polyominoes.h"
#include "model/QuiloPattern.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

struct EstimateCase {
    const char* name;
    std::string picture;
    TestSet set;
};

void PrintTo(const EstimateCase& c, std::ostream* out) { *out << c.name; }

class CountEstimateAccuracy : public testing::TestWithParam<EstimateCase> {};

// At one node a second, the seconds the estimate gives at the start are the
// nodes of the tree its paths see, as many paths as a trial of a tenth of the
// count would walk; the count enters the nodes its tables leave it.
TEST_P(CountEstimateAccuracy, SizesTheTreeWithinThreeTimesOfTheNodesCounted)
{
    const std::unique_ptr<Polyominoes> pieces = MakeTestSet(GetParam().set);
    const auto pattern = PatternFromPicture(GetParam().picture, pieces->GetSquareTotal());
    const SearchedImage searched(*pattern, *pieces, FastestOrientation(*pattern, *pieces));
    const std::unique_ptr<CountingSearch> count = MakeCountingSearch(*searched.layout, {}, kCountTableBytes);
    ASSERT_TRUE(count->Restart({}));
    while (!count->Advance(1 << 20)) {
    }
    const auto entered = static_cast<double>(count->NodesEntered());

    CountEstimate estimate(*searched.layout, 1);
    const int paths = CountEstimate::TrialPaths(count->NodesEntered() / 10, searched.layout->PieceCount());
    const double treeNodes = 1 + estimate.SecondsLeft(1, 0, 1, paths, 1);
    EXPECT_GT(treeNodes, entered / 3) << entered << " nodes entered";
    EXPECT_LT(treeNodes, entered * 3) << entered << " nodes entered";
}

// The stored search goes on to its end (fewer packings than the store holds);
// at one node a second, the seconds left are the nodes it is estimated still
// to enter, with a tenth of its nodes entered.
TEST_P(CountEstimateAccuracy, SizesTheRestOfAStoredSearchWithinThreeTimes)
{
    const std::unique_ptr<Polyominoes> pieces = MakeTestSet(GetParam().set);
    const auto pattern = PatternFromPicture(GetParam().picture, pieces->GetSquareTotal());
    std::uint64_t all = 0;
    {
        QuiloPacker whole(*pattern, *pieces);
        while (whole.Step(100) != -1) {
        }
        ASSERT_LT(whole.GetSolutionCount(), QuiloPacker::MAX_SOLUTIONS);
        all = whole.GetNodeCount();
    }
    QuiloPacker packer(*pattern, *pieces);
    while (packer.GetNodeCount() < all / 10 && packer.Step(100) != -1) {
    }
    const std::uint64_t done = packer.GetNodeCount();
    const double left = EstimateSecondsLeft(packer, static_cast<double>(done), 4000, 1);
    const auto actual = static_cast<double>(all - done);
    EXPECT_GT(left, actual / 3) << actual << " nodes left of " << all;
    EXPECT_LT(left, actual * 3) << actual << " nodes left of " << all;
}

INSTANTIATE_TEST_SUITE_P(
    SmallBoxes, CountEstimateAccuracy,
    testing::Values(EstimateCase{"Pentominoes6x10", RectanglePicture(6, 10), TestSet::Pentominoes},
                    EstimateCase{"Pentominoes5x12", RectanglePicture(5, 12), TestSet::Pentominoes},
                    EstimateCase{"Pentominoes4x15", RectanglePicture(4, 15), TestSet::Pentominoes},
                    EstimateCase{"OneSidedTetrominoes6x5", ExamplePicture("one-sided-tetrominoes-6x5.txt"),
                                 TestSet::OneSidedTetrominoes}),
    [](const auto& info) { return std::string(info.param.name); });

// The paths walk the tree without the count's tables: where copies of a piece
// make its states come back, the table of counts cuts the tree to a fraction
// of what they see (two tetromino sets in 8 x 5: 5 thousand nodes entered,
// 70 thousand seen), and the estimate is of more than the count enters.
TEST(CountEstimatePaths, OverrateACountWhoseStatesComeBack)
{
    const std::unique_ptr<Polyominoes> pieces = MakeTestSet(TestSet::TwoTetrominoSets);
    const auto pattern = PatternFromPicture(ExamplePicture("two-tetromino-sets-8x5.txt"), pieces->GetSquareTotal());
    const SearchedImage searched(*pattern, *pieces, FastestOrientation(*pattern, *pieces));
    const std::unique_ptr<CountingSearch> count = MakeCountingSearch(*searched.layout, {}, kCountTableBytes);
    ASSERT_TRUE(count->Restart({}));
    while (!count->Advance(1 << 20)) {
    }
    CountEstimate estimate(*searched.layout, 1);
    const double treeNodes = 1 + estimate.SecondsLeft(1, 0, 1, 4000, 1);
    EXPECT_GT(treeNodes, 3.0 * static_cast<double>(count->NodesEntered()));
}

// Every estimate of one count adds its paths to those before: after two of as
// many paths, the tree is the mean of what each saw alone.
TEST(CountEstimatePaths, PoolTheEstimatesOfOneCount)
{
    const std::unique_ptr<Polyominoes> pieces = MakeTestSet(TestSet::Pentominoes);
    const auto pattern = PatternFromPicture(RectanglePicture(6, 10));
    const SearchedImage searched(*pattern, *pieces, FastestOrientation(*pattern, *pieces));
    const auto treeFrom = [&](CountEstimate& estimate, std::uint64_t seed) {
        return 1 + estimate.SecondsLeft(1, 0, 1, 500, seed);
    };
    CountEstimate first(*searched.layout, 1);
    CountEstimate second(*searched.layout, 1);
    CountEstimate both(*searched.layout, 1);
    const double one = treeFrom(first, 1);
    const double other = treeFrom(second, 2);
    ASSERT_NE(one, other) << "the seeds choose other paths";
    EXPECT_DOUBLE_EQ(treeFrom(both, 1), one);
    EXPECT_NEAR(treeFrom(both, 2), (one + other) / 2, 1e-9 * one);
}

TEST(CountEstimatePaths, AreOneNodeInEightOfTheTrialsWithinBounds)
{
    EXPECT_EQ(CountEstimate::TrialPaths(0, 12), 1000) << "however short the trial";
    EXPECT_EQ(CountEstimate::TrialPaths(8 * 13 * 5000, 12), 5000);
    EXPECT_EQ(CountEstimate::TrialPaths(std::uint64_t{1} << 40, 12), 1'000'000) << "however long";
}

// The runs of 32-bit counts: one for packings within 32 bits, else one per
// prime more until the modulus passes twice the paths; past 2^128 a run in
// counts of 128 bits, weighing four.
TEST(FrontierRuns, AreAsManyAsThePathsNeed)
{
    FrontierPlanInfo info;
    info.paths = 1e30;
    EXPECT_EQ(FrontierRuns(info, false), 1) << "packings within 32 bits";
    info.paths = 1e15;
    EXPECT_EQ(FrontierRuns(info, true), 2) << "2^32 times one prime";
    info.paths = 1e20;
    EXPECT_EQ(FrontierRuns(info, true), 3);
    info.paths = 1e40;
    EXPECT_EQ(FrontierRuns(info, true), 8) << "three primes and the run of 128 bits";
}

TEST(FrontierSeconds, GrowWithTheRunsAndShrinkLessThanTheThreadsGrow)
{
    FrontierPlanInfo info;
    info.work = 1e10;
    const double one = FrontierSeconds(info, 1, 1);
    EXPECT_DOUBLE_EQ(one, 1e10 * kFrontierSecondsPerEntry);
    EXPECT_DOUBLE_EQ(FrontierSeconds(info, 3, 1), 3 * one);
    EXPECT_LT(FrontierSeconds(info, 1, 4), one);
    EXPECT_GT(FrontierSeconds(info, 1, 4), one / 4);
    EXPECT_DOUBLE_EQ(FrontierSeconds(info, 1, 0), one) << "no thread counts as one";
}

// 32 dominoes and 32 monominoes in 8 x 12: more packings than 2^64, so three
// runs; foreseen, the share reported rises over all of them to the whole and
// never goes back.
TEST(FrontierCountProgress, RisesOverEveryRunItForesees)
{
    std::string text;
    for (int j = 0; j < 32; ++j) {
        text += "##\n\n#\n\n";
    }
    const std::unique_ptr<Polyominoes> pieces = ParsePieces(text, "dominoes and monominoes", Turning::TurnAndMirror);
    const auto pattern = PatternFromPicture(RectanglePicture(8, 12), pieces->GetSquareTotal());
    const SearchedImage image(*pattern, *pieces, FastestOrientation(*pattern, *pieces), true);
    const std::unique_ptr<FrontierPlan> plan = FrontierPlan::Make(image.WholeLayout());
    ASSERT_NE(plan, nullptr);
    const int runs = FrontierRuns(plan->Info(), true);
    EXPECT_EQ(runs, 3);
    std::mutex mutex;
    std::vector<double> shares;
    plan->Count(1, 1, 2, [&](double share) {
        const std::lock_guard lock(mutex);
        shares.push_back(share);
    }, runs);
    ASSERT_FALSE(shares.empty());
    for (std::size_t k = 1; k < shares.size(); ++k) {
        ASSERT_GE(shares[k], shares[k - 1]) << "report " << k;
    }
    EXPECT_LE(shares.front(), 1.0 / runs) << "the first run is a third of the count";
    EXPECT_DOUBLE_EQ(shares.back(), 1.0);
}

} // namespace
