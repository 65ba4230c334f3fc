// The table of counts that the threads of a count share grows with the
// states it keeps as a table of one thread does: it counts a sample of them,
// and a sample that missed most states kept it small, so that it forgot them
// and the count was counted again and again. Counted on one thread with each
// table, a count enters about the same nodes (which states a doubling of the
// buckets in use forgets moves them either way: 0.76 to 1.6 times, by the
// sample's size).
#include "tests/support/BoxPictures.h"

#include "engine/search/CountingSearch.h"
#include "engine/search/SearchedImage.h"
#include "engine/symmetry/GridTransform.h"
#include "model/BoxPicture.h"
#include "model/PiecesFile.h"
#include "model/Polyominoes.h"
#include "model/QuiloPattern.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

namespace {

constexpr std::size_t kTableBytes = std::size_t{64} << 20;

struct Counted {
    CountNumber packings = 0;
    std::uint64_t nodes = 0;
};

Counted CountWith(const PackingLayout& layout, const CountingTables& tables)
{
    const std::unique_ptr<CountingSearch> search = MakeCountingSearch(layout, {}, tables);
    while (!search->Advance(std::int64_t{1} << 20)) {
    }
    Counted counted;
    EXPECT_TRUE(search->Counted(counted.packings));
    counted.nodes = search->NodesEntered();
    return counted;
}

// 28 dominoes and 28 monominoes in 4 x 21 meet about 340 thousand states,
// whose keys differ in few bits; the shared table had sampled one in 943 of
// them in place of one in 64, and the count entered 1.3 million nodes, 3.8
// times those of the table of one thread.
TEST(SharedCountTable, GrowsAsATableOfOneThread)
{
    std::string text;
    for (int j = 0; j < 28; ++j) {
        text += "##\n\n";
    }
    for (int j = 0; j < 28; ++j) {
        text += "#\n\n";
    }
    const std::unique_ptr<Polyominoes> pieces = ParsePieces(text, "dominoes and monominoes", Turning::TurnAndMirror);
    const std::unique_ptr<QuiloPattern> pattern = PatternFromPicture(RectanglePicture(4, 21), pieces->GetSquareTotal());
    const SearchedImage searched(*pattern, *pieces, GridTransform::Identity);
    const std::size_t deadEnds = std::numeric_limits<std::size_t>::max();
    const Counted own = CountWith(*searched.layout, CountingTables{kTableBytes, deadEnds, {}, nullptr});
    const Counted shared
        = CountWith(*searched.layout, CountingTables{0, deadEnds, {}, MakeSharedCounts(*searched.layout, kTableBytes, 2)});
    EXPECT_EQ(shared.packings, own.packings);
    EXPECT_LE(shared.nodes, 2 * own.nodes) << "one thread's table: " << own.nodes << " nodes";
}

} // namespace
