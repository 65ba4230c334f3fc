// The estimate of how far a search has got: from 0 before the first step to 1 at
// the end, never going back, for the stored search and for the threaded count
// and its share done; and the estimate of how long a search too long to finish
// may still run.
#include "tests/support/BoxPictures.h"
#include "tests/support/TestPieceSets.h"

#include "engine/counting/CountEstimate.h"
#include "engine/counting/CountShare.h"
#include "engine/counting/PackingCount.h"
#include "engine/progress/SearchEstimate.h"
#include "engine/search/CountingSearch.h"
#include "engine/search/QuiloPacker.h"
#include "engine/search/SearchOrientation.h"
#include "engine/search/SearchedImage.h"
#include "model/BoxPicture.h"
#include "model/QuiloPattern.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

struct ProgressCase {
    const char* name;
    std::string picture;
    TestSet set;
};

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
        between += now > 0 && now < 1 ? 1 : 0;
        last = now;
    }
    EXPECT_EQ(packer.GetProgress(), 1.0);
    EXPECT_GT(between, 0) << "the estimate moved during the search";
}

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
    EXPECT_EQ(packer.GetProgress(), 1.0);
    EXPECT_EQ(packer.Step(100), -1);
}

// The first report comes before any thread starts and the last after every
// subtree is counted, so on any number of threads, however they are scheduled,
// the reports rise from nothing to the whole count and never go back.
TEST(CountProgress, CombinesThePartsDoneWithTheRunningOnesWithoutGoingBack)
{
    const std::unique_ptr<Polyominoes> pieces = MakeTestSet(TestSet::Pentominoes);
    const auto pattern = PatternFromPicture(RectanglePicture(6, 10));
    for (const int threads : {1, 2, 3}) {
        std::vector<CountProgress> reports;
        const PackingCount count
            = CountPackings(*pattern, *pieces, threads, [&](const CountProgress& now) { reports.push_back(now); });
        ASSERT_GE(reports.size(), 2u);
        const CountProgress& first = reports.front();
        EXPECT_EQ(first.share, 0.0) << threads << " threads";
        EXPECT_EQ(first.packings, 0u) << threads << " threads";
        EXPECT_EQ(first.partsDone, 0) << threads << " threads";
        EXPECT_GT(first.parts, 0) << threads << " threads";
        const CountProgress& last = reports.back();
        EXPECT_EQ(last.share, 1.0) << threads << " threads";
        EXPECT_EQ(last.packings, count.packings) << threads << " threads";
        EXPECT_EQ(last.partsDone, last.parts) << threads << " threads";
        for (std::size_t i = 1; i < reports.size(); ++i) {
            const CountProgress& before = reports[i - 1];
            const CountProgress& now = reports[i];
            ASSERT_GE(now.share, before.share) << "report " << i << " on " << threads << " threads";
            ASSERT_GE(now.packings, before.packings) << "report " << i << " on " << threads << " threads";
            ASSERT_GE(now.partsDone, before.partsDone) << "report " << i << " on " << threads << " threads";
            // The calling thread's subtree, handed over to the threads, is split further.
            ASSERT_GE(now.parts, before.parts) << "report " << i << " on " << threads << " threads";
            ASSERT_LE(now.partsDone, now.parts) << "report " << i << " on " << threads << " threads";
        }
    }
}

// The share of a count done, step by step as the threads' readings come: each
// subtree weighed by its share of the tree, the ones done whole, the running
// ones by how far into them the count is, over the share that the count's
// subtrees hold (half the tree here, as for one of two parts of a count).
TEST(CountShare, WeighsEachSubtreeByItsShareAndNeverGoesBack)
{
    CountShare share(0.5);
    EXPECT_EQ(share.Now(0, 0), 0.0);
    EXPECT_DOUBLE_EQ(share.Now(0, 0.2 * 0.25), 0.1) << "a subtree of 0.2 a quarter counted";
    EXPECT_DOUBLE_EQ(share.Now(0.2, 0.1 * 0.5), 0.5) << "that one done, and half of one of 0.1";
    EXPECT_DOUBLE_EQ(share.Now(0.2, 0), 0.5) << "read while a thread moves on to its next subtree";
    EXPECT_DOUBLE_EQ(share.Now(0.2, 0.1 * 0.6 + 0.2 * 0.1), 0.56) << "two running";
    EXPECT_EQ(share.Now(0.5, 0), 1.0) << "every subtree done";
    EXPECT_EQ(share.Now(0.5, 0.01), 1.0) << "never past the whole";

    CountShare none(0);
    EXPECT_EQ(none.Now(0, 0), 1.0) << "a part without subtrees has nothing left to count";
}

// A count's estimate follows the same rule as a search's, and its random
// paths size the count's tree: at one node a second, the seconds left are the
// nodes the paths see, within a few times of those the count enters.
TEST(CountEstimate, AppearsAfterTenSlowSecondsAndSizesTheTree)
{
    const std::unique_ptr<Polyominoes> pieces = MakeTestSet(TestSet::Pentominoes);
    const auto pattern = PatternFromPicture(RectanglePicture(6, 10));
    const SearchedImage searched(*pattern, *pieces, FastestOrientation(*pattern, *pieces));
    const std::unique_ptr<CountingSearch> count = MakeCountingSearch(*searched.layout, {}, kCountTableBytes);
    while (!count->Advance(1 << 20)) {
    }
    const auto entered = static_cast<double>(count->NodesEntered());

    CountEstimate estimate(*searched.layout, 1);
    const double treeNodes = 1 + estimate.SecondsLeft(1, 0, 1, 4000, 1);
    EXPECT_GT(treeNodes, entered / 3);
    EXPECT_LT(treeNodes, entered * 10);
    EXPECT_NEAR(estimate.SecondsLeft(1, 0, 2, 4000, 1), (treeNodes - 2) / 2, 1e-6 * treeNodes) << "at the rate so far";
    const auto past = static_cast<std::uint64_t>(2 * treeNodes);
    EXPECT_DOUBLE_EQ(estimate.SecondsLeft(10, 0.25, past, 4000, 1), 30) << "past the paths' tree, the share done";

    EXPECT_LT(estimate.Update(1, 0.0001, 1), 0);
    EXPECT_LT(estimate.Update(10.5, 0.0001, 1), 0) << "slow for 9.5 s only";
    const double shown = estimate.Update(11.5, 0.0001, 2);
    EXPECT_GT(shown, 11.5);
    EXPECT_EQ(estimate.Update(12, 0.0001, 3), shown) << "kept until it is due again";
    EXPECT_LT(estimate.Update(13, 0.5, 4), 0) << "not once the progress tells";
}

TEST(SearchEstimate, SaysTheTimeInTheLargestUnitThatFits)
{
    const std::pair<double, const char*> cases[] = {
        {0.2, "estimated to need about 1 second"},
        {42, "estimated to need about 42 seconds"},
        {90, "estimated to need about 2 minutes"},
        {3 * 3600 + 600, "estimated to need about 3 hours"},
        {2.4 * 86400, "estimated to need about 2 days"},
        {400 * 86400, "estimated to need about 1 year"},
        {20 * 365.25 * 86400, "estimated to need far more than a year"},
    };
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(EstimateText(seconds), text) << seconds << " s";
    }
}

// Shown only after the share done has stayed under 0.1 % for 10 s, and then
// without disturbing the search: the seconds are handed in, so no test waits.
TEST(SearchEstimate, AppearsAfterTenSlowSecondsAndLeavesTheSearchAsItWas)
{
    const std::unique_ptr<Polyominoes> pieces = MakeTestSet(TestSet::Hexominoes);
    const std::unique_ptr<QuiloPattern> pattern =
        PatternFromPicture(ExamplePicture("hexomino-blob.txt"), pieces->GetSquareTotal());
    QuiloPacker packer(*pattern, *pieces);
    QuiloPacker twin(*pattern, *pieces);
    SearchEstimate estimate;
    for (int step = 0; step < 200; ++step) {
        packer.Step(100);
        twin.Step(100);
    }
    ASSERT_LT(packer.GetProgress(), 0.001);
    EXPECT_FALSE(estimate.Update(packer, 1, packer.GetProgress()));
    EXPECT_FALSE(estimate.Update(packer, 10.5, packer.GetProgress())) << "slow for 9.5 s only";
    const std::optional<std::string> shown = estimate.Update(packer, 11.5, packer.GetProgress());
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->rfind("estimated to need ", 0), 0u) << *shown;
    EXPECT_EQ(estimate.Update(packer, 12, packer.GetProgress()), shown) << "kept until it is due again";
    EXPECT_FALSE(estimate.Update(packer, 13, 0.5)) << "not once the progress tells";

    // The estimate's random paths took nothing from the search.
    EXPECT_EQ(packer.GetNodeCount(), twin.GetNodeCount());
    for (int step = 0; step < 2000 && packer.GetSolutionCount() < 1; ++step) {
        ASSERT_EQ(packer.Step(100), twin.Step(100));
    }
    ASSERT_EQ(packer.GetSolutionCount(), twin.GetSolutionCount());
    if (packer.GetSolutionCount() > 0) {
        const std::int32_t* a = packer.GetSolution(0);
        const std::int32_t* b = twin.GetSolution(0);
        EXPECT_TRUE(std::equal(a, a + 2 * packer.GetPieceCount(), b));
    }
}

} // namespace
