// The answers a box's image gives its own search (ImageOracle.h): every state
// it calls a dead end is one, in every image the set allows, and searches that
// start anywhere (SearchStart::AnyState) search the same tree as from the root.
#include "tests/support/BoxPictures.h"
#include "tests/support/TestPieceSets.h"

#include "engine/board/QuiloBox.h"
#include "engine/search/ImageOracle.h"
#include "engine/search/PackingLayout.h"
#include "engine/search/PackingSearch.h"
#include "engine/search/SearchedImage.h"
#include "engine/symmetry/PieceSetSymmetry.h"
#include "model/BoxPicture.h"
#include "model/Polyominoes.h"
#include "model/QuiloPattern.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

namespace {

// Passes the image's answers on, and searches every state called a dead end
// again in the box's own layout, from that state.
class CheckedOracle final : public DeadStateOracle {
public:
    // The truth search is made with SearchStart::AnyState because StartAt throws std::logic_error
    // on a search made without it, as the last test here shows.
    CheckedOracle(ImageOracle& oracle, const PackingLayout& ownLayout)
        : Oracle(oracle)
        , Truth(MakePackingSearch(ownLayout, SearchStart::AnyState))
    {
    }

    // Returns the wrapped oracle's answer unchanged, so the search that asks prunes just as it
    // would without the check. The effort of checking is not added to work.
    bool HoldsNoPacking(std::span<const std::uint64_t> free, std::uint64_t unused, int depth,
                        std::int64_t& work) override
    {
        const bool dead = Oracle.HoldsNoPacking(free, unused, depth, work);
        if (dead) {
            ++Dead;
            // One truth search serves all the checks: each dead answer starts it afresh from the
            // state just asked about. The depth is not needed, since the free cells and unused
            // pieces alone describe what is left to pack.
            Truth->StartAt(free, unused);
            // With the largest possible budget the search is meant to stop only at a packing or at
            // its end. A packing found here proves that the state was no dead end.
            if (Truth->Advance(std::numeric_limits<std::int64_t>::max()) != PackingSearch::Outcome::Exhausted) {
                ++Wrong;
            }
        }
        return dead;
    }

    int Dead = 0;
    int Wrong = 0;

private:
    // Held by reference, not owned: the wrapped oracle has to outlive this object.
    ImageOracle& Oracle;
    std::unique_ptr<PackingSearch> Truth;
};

struct OracleCase {
    const char* name;
    std::string picture;
    TestSet set;
    int packings = 40; // the first packings searched for
};

// GoogleTest finds this by argument-dependent lookup and prints the picture with a failing case.
void PrintTo(const OracleCase& c, std::ostream* out) { *out << c.name << "\n" << c.picture; }

class ImageAnswers : public testing::TestWithParam<OracleCase> {};

// The own search's first packings with the image of each transform the set
// allows answering, against the same search without answers.
TEST_P(ImageAnswers, CallOnlyDeadEndsDeadInEveryImage)
{
    const OracleCase& c = GetParam();
    const std::unique_ptr<Polyominoes> pieces = MakeTestSet(c.set);
    // The cell count comes from the set's total of squares, not count times size, because some
    // sets mix piece sizes.
    const std::unique_ptr<QuiloPattern> pattern = PatternFromPicture(c.picture, pieces->GetSquareTotal());
    const QuiloBox box(*pattern, pieces->GetLargestPieceSize());
    const std::unique_ptr<PackingLayout> layout = MakePackingLayout(box, *pieces);
    const SetSymmetries set = SymmetriesOfSet(*pieces);

    // Runs a fresh search to c.packings packings or to its end, whichever is first, and returns
    // the packings found with the nodes entered. A null oracle gives the baseline.
    const auto firstPackings = [&](DeadStateOracle* oracle) {
        const std::unique_ptr<PackingSearch> search = MakePackingSearch(*layout);
        search->SetOracle(oracle);
        int found = 0;
        // Starting from BudgetUsed lets the loop in for the first call. Later a BudgetUsed outcome
        // adds nothing to found and simply leads to the next slice of 1000.
        for (PackingSearch::Outcome outcome = PackingSearch::Outcome::BudgetUsed;
             found < c.packings && outcome != PackingSearch::Outcome::Exhausted;) {
            outcome = search->Advance(1000);
            found += outcome == PackingSearch::Outcome::Found ? 1 : 0;
        }
        return std::pair{found, search->NodesEntered()};
    };
    const auto [plainFound, plainNodes] = firstPackings(nullptr);

    int imagesAsked = 0;
    for (int t = 0; t < kGridTransforms; ++t) {
        const auto transform = static_cast<GridTransform>(t);
        if ((set.transforms & TransformBit(transform)) == 0) {
            continue;
        }
        ++imagesAsked;
        const SearchedImage image(*pattern, *pieces, transform, true);
        // The transform's number also picks the set's matching piece map, so the image and the map
        // always belong to the same transform.
        ImageOracle oracle(*layout, box, image, set.pieceImage[static_cast<std::size_t>(t)], 0);
        CheckedOracle checked(oracle, *layout);
        const auto [found, nodes] = firstPackings(&checked);
        // A lost packing need not show in this count, because the search goes on until it has
        // enough others. The count of wrong answers below catches that case.
        EXPECT_EQ(found, plainFound) << "transform " << t;
        EXPECT_EQ(checked.Wrong, 0) << "transform " << t << ": of " << checked.Dead << " called dead";
        // Without at least one dead answer the check for wrong ones would pass without testing
        // anything.
        EXPECT_GT(checked.Dead, 0) << "transform " << t;
        // Both runs stop at the same number of packings, so fewer nodes means the answers really
        // cut branches. Nodes of the truth search are not included.
        EXPECT_LT(nodes, plainNodes) << "transform " << t;
    }
    // Guards the skip above: a set that reported too few symmetries would otherwise pass with
    // images left untested.
    EXPECT_EQ(imagesAsked, c.set == TestSet::PentominoesFirstFour ? 4 : 8);
}

// Each picture has as many cells as its set has squares: the cut box, for example, has 9 x 6 + 6 =
// 60 for twelve pentominoes.
INSTANTIATE_TEST_SUITE_P(
    Boxes, ImageAnswers,
    testing::Values(OracleCase{"Pentominoes20x3", RectanglePicture(20, 3), TestSet::Pentominoes},
                    OracleCase{"PentominoesNineBySevenCut", RectanglePicture(9, 6) + "..######.\n",
                               TestSet::Pentominoes},
                    // Turned but not mirrored: four images.
                    OracleCase{"TurnedPentominoes15x4", RectanglePicture(15, 4), TestSet::PentominoesFirstFour},
                    // A mirror trades the L with its mirror image, and so on.
                    OracleCase{"OneSidedPentominoes9x10", RectanglePicture(9, 10), TestSet::OneSidedPentominoes, 10},
                    // Copies, and pieces of two sizes.
                    OracleCase{"TwoTetrominoSets10x4", RectanglePicture(10, 4), TestSet::TwoTetrominoSets},
                    OracleCase{"PentominoesAndSquare16x4", RectanglePicture(16, 4), TestSet::PentominoesAndSquare}),
    [](const auto& info) { return std::string(info.param.name); });

// A search started at each node two levels below the root, by its free cells
// and unused pieces, finds the packings that Restart below the node finds.
TEST(SearchFromAnyState, FindsWhatTheSearchBelowTheSameNodeFinds)
{
    for (const TestSet which : {TestSet::Pentominoes, TestSet::TwoTetrominoSets, TestSet::PentominoesAndSquare}) {
        const std::unique_ptr<Polyominoes> pieces = MakeTestSet(which);
        const std::string picture = which == TestSet::Pentominoes ? RectanglePicture(6, 10)
            : which == TestSet::TwoTetrominoSets              ? RectanglePicture(5, 8)
                                                               : RectanglePicture(8, 8);
        const std::unique_ptr<QuiloPattern> pattern = PatternFromPicture(picture, pieces->GetSquareTotal());
        const QuiloBox box(*pattern, pieces->GetLargestPieceSize());
        const std::unique_ptr<PackingLayout> layout = MakePackingLayout(box, *pieces);
        const std::unique_ptr<PackingSearch> level = MakePackingSearch(*layout);
        // With this limit the search reports Found at each node two pieces deep, and its path then
        // names the two placements.
        level->SetDepthLimit(2);
        const std::unique_ptr<PackingSearch> below = MakePackingSearch(*layout);
        const std::unique_ptr<PackingSearch> anywhere = MakePackingSearch(*layout, SearchStart::AnyState);
        // Any outcome but Found ends the count, so the budget has to cover the longest stretch
        // between two packings.
        const auto packings = [&](PackingSearch& search) {
            int found = 0;
            while (search.Advance(1 << 20) == PackingSearch::Outcome::Found) {
                ++found;
            }
            return found;
        };
        int nodes = 0;
        while (level->Advance(1 << 20) == PackingSearch::Outcome::Found && nodes < 40) {
            ++nodes;
            // The same node is described twice: as the path of placements that Restart takes, and
            // as the free cells and unused pieces that StartAt takes.
            std::vector<std::int32_t> prefix;
            std::vector<std::uint64_t> free(static_cast<std::size_t>(layout->CellWords()));
            for (int w = 0; w < layout->CellWords(); ++w) {
                free[static_cast<std::size_t>(w)] = layout->BoxCells()[w];
            }
            // One low bit for each piece: 12 pieces give 4096 - 1 = 4095. Shifting by 64 would be
            // undefined, so 64 pieces start from 0, which wraps round to all ones.
            std::uint64_t unused = (pieces->GetCount() == 64 ? 0 : std::uint64_t{1} << pieces->GetCount()) - 1;
            for (int i = 0; i < level->PathLength(); ++i) {
                const std::int32_t placement = level->PathPlacement(i);
                prefix.push_back(placement);
                unused &= ~(std::uint64_t{1} << layout->PieceOf(placement));
                // The placement's cells: the grid bits of its anchor and offsets.
                const int anchor = [&] {
                    // PathAnchor gives a board index while the cell sets use grid bits, so this
                    // looks for the bit that maps to that index.
                    for (int bit = 0; bit < layout->BitCount(); ++bit) {
                        if (layout->BoardIndexOf(bit) == level->PathAnchor(i)) {
                            return bit;
                        }
                    }
                    return -1;
                }();
                ASSERT_GE(anchor, 0);
                const std::uint64_t* shape = layout->Shape(placement);
                for (int bit = 0; bit < layout->BitCount(); ++bit) {
                    if ((shape[bit >> 6] >> (bit & 63) & 1) != 0) {
                        // Shape bits are offsets from the anchor, and the sum may cross into the
                        // next word: anchor 62 with offset 3 is cell 65, bit 1 of word 1.
                        const int cell = anchor + bit;
                        free[static_cast<std::size_t>(cell >> 6)] &= ~(std::uint64_t{1} << (cell & 63));
                    }
                }
            }
            ASSERT_TRUE(below->Restart(prefix));
            anywhere->StartAt(free, unused);
            EXPECT_EQ(packings(*anywhere), packings(*below)) << picture << "node " << nodes;
        }
        // Shows that the loop did not end early with fewer nodes compared.
        EXPECT_EQ(nodes, 40) << picture;
    }
}

TEST(SearchFromAnyState, IsRefusedToASearchKeyedForItsOwnStates)
{
    const Polyominoes pieces(5);
    const std::unique_ptr<QuiloPattern> pattern = PatternFromPicture(RectanglePicture(6, 10), 60);
    const QuiloBox box(*pattern, 5);
    const std::unique_ptr<PackingLayout> layout = MakePackingLayout(box, pieces);
    const std::unique_ptr<PackingSearch> search = MakePackingSearch(*layout);
    const std::vector<std::uint64_t> free(layout->BoxCells(), layout->BoxCells() + layout->CellWords());
    // The state passed is the root itself, with every box cell free and all twelve pieces unused,
    // so the refusal comes from how the search was made and not from the state.
    EXPECT_THROW(search->StartAt(free, (std::uint64_t{1} << 12) - 1), std::logic_error);
}

} // namespace
