// The tables of one count share their budgets among its threads: however
// many threads, the one table of counts they share never takes more than its
// budget, nor the dead-end tables together more than theirs, and no table
// takes more than its share.
#include "tests/support/BoxPictures.h"

#include "engine/counting/CountMemory.h"
#include "engine/search/CountingSearch.h"
#include "engine/search/SearchedImage.h"
#include "engine/tables/CountTable.h"
#include "engine/tables/DeadEndMemo.h"
#include "model/BoxPicture.h"
#include "model/Polyominoes.h"
#include "model/QuiloPattern.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>

namespace {

constexpr std::size_t kMB = std::size_t{1} << 20;

class CountMemoryShares : public testing::TestWithParam<int> {};

TEST_P(CountMemoryShares, NeverAddUpPastTheBudget)
{
    const int threads = GetParam();
    const Polyominoes pieces(5);
    const auto pattern = PatternFromPicture(RectanglePicture(6, 10));
    const SearchedImage searched(*pattern, pieces, GridTransform::Identity);
    for (const std::size_t physical : {std::size_t{0}, 256 * kMB, std::size_t{1} << 30, std::size_t{64} << 30}) {
        const CountMemory budget = CountMemoryBudget(physical);
        for (const std::size_t counts : {budget.counts, kCountMemoryBytes, 3 * kMB / 2, kMB - 1, std::size_t{0}}) {
            EXPECT_LE(MakeSharedCounts(*searched.layout, counts, threads)->Bytes(), counts)
                << threads << " threads sharing " << counts << " bytes";
        }
        EXPECT_LE(DeadEndShare(budget.deadEnds, threads) * static_cast<std::size_t>(threads), budget.deadEnds);
    }
}

INSTANTIATE_TEST_SUITE_P(Threads, CountMemoryShares,
                         testing::Values(1, 2, 3, 7, 15, 16, 31, 64, 100, 255, 256, 257, 511, 512, 513, 1000, 1024));

TEST(CountMemoryBudget, IsLessOnAMachineWithLittleMemory)
{
    EXPECT_EQ(CountMemoryBudget(0).counts, kCountMemoryBytes) << "memory unknown";
    EXPECT_EQ(CountMemoryBudget(0).deadEnds, kDeadEndMemoryBytes);
    EXPECT_EQ(CountMemoryBudget(std::size_t{64} << 30).counts, kCountMemoryBytes);
    EXPECT_EQ(CountMemoryBudget(std::size_t{64} << 30).deadEnds, kDeadEndMemoryBytes);
    EXPECT_EQ(CountMemoryBudget(std::size_t{1} << 30).counts, 256 * kMB) << "a quarter of 1 GB";
    EXPECT_EQ(CountMemoryBudget(std::size_t{1} << 30).deadEnds, 128 * kMB) << "an eighth";
    EXPECT_GT(PhysicalMemoryBytes(), 0u) << "known on the machines the tests run on";
}

// A table given a share takes no more than the share, but a dead-end table
// never less than a page.
TEST(CountMemoryShares, AreTheMostATableTakes)
{
    for (const std::size_t share : {std::size_t{0}, std::size_t{1000}, kMB, 3 * kMB / 2, 64 * kMB}) {
        EXPECT_LE((CountTable<1, 1>(share, 12, 60, 24).Bytes()), share) << "short keys";
        EXPECT_LE((CountTable<2, 2>(share, 18, 90, 0).Bytes()), share) << "whole states";
        const std::size_t most = std::max(share, DeadEndMemo<1, 1>::kSmallestBytes);
        EXPECT_LE((DeadEndMemo<1, 1>(12, 60, 24, {6, 10}, share).Bytes()), most) << "32-bit entries";
        EXPECT_LE((DeadEndMemo<2, 2>(18, 90, 40, {}, share).Bytes()), most) << "64-bit entries";
        EXPECT_LE((DeadEndMemo<2, 2>(18, 90, 0, {}, share).Bytes()), most) << "whole states";
    }
    EXPECT_EQ((CountTable<1, 1>(0, 12, 60, 24).Capacity()), 0u) << "no table";
    EXPECT_EQ((DeadEndMemo<2, 2>(18, 90, 40, {})).Bytes(), 8 * kMB) << "the usual size, unshared";
}

} // namespace
