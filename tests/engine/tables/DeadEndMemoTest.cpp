// The dead-end table's keys: a state and its mirror image share an entry in a
// box that is its own mirror image, and only there; other states stay apart.
#include "engine/board/QuiloBox.h"
#include "engine/search/PackingLayout.h"
#include "engine/tables/DeadEndMemo.h"
#include "model/BoxPicture.h"
#include "model/Polyominoes.h"
#include "model/QuiloPattern.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace {

using Memo = DeadEndMemo<1, 1>;

// The 6 x 10 box with the given cells (row * 6 + column) covered.
BitSet<1> FreeCells(std::initializer_list<int> covered)
{
    BitSet<1> free;
    free.word[0] = (std::uint64_t{1} << 60) - 1;
    for (const int bit : covered) {
        free.word[0] &= ~(std::uint64_t{1} << bit);
    }
    return free;
}

// The 12 pentominoes in the 6 x 10 box: placements reach 4 rows below their anchor.
constexpr int kPieces = 12;
constexpr int kCells = 60;
constexpr int kReach = 24;
constexpr std::uint64_t kAllButFirstPiece = 0xffe;

bool KnownAfterAdding(Memo& memo, const BitSet<1>& added, const BitSet<1>& asked, std::uint64_t askedUnused)
{
    const BitSet<1> avail;
    memo.Add(memo.SlotOf(added, avail, kAllButFirstPiece), added, avail);
    return memo.Holds(memo.SlotOf(asked, avail, askedUnused), asked, avail);
}

TEST(DeadEndMemo, MirrorImagesShareAnEntryInAMirroredBox)
{
    // The I pentomino along the top row, at the left and at the right; an L
    // shape in the corner, which is not the image of either.
    const BitSet<1> left = FreeCells({0, 1, 2, 3, 4});
    const BitSet<1> right = FreeCells({1, 2, 3, 4, 5});
    const BitSet<1> corner = FreeCells({0, 1, 2, 3, 6});
    {
        Memo memo(kPieces, kCells, kReach, Memo::MirrorGrid{6, 10});
        EXPECT_TRUE(KnownAfterAdding(memo, left, left, kAllButFirstPiece));
    }
    {
        Memo memo(kPieces, kCells, kReach, Memo::MirrorGrid{6, 10});
        EXPECT_TRUE(KnownAfterAdding(memo, left, right, kAllButFirstPiece));
    }
    {
        Memo memo(kPieces, kCells, kReach, Memo::MirrorGrid{6, 10});
        EXPECT_FALSE(KnownAfterAdding(memo, left, corner, kAllButFirstPiece));
    }
    {
        Memo memo(kPieces, kCells, kReach, Memo::MirrorGrid{6, 10});
        EXPECT_FALSE(KnownAfterAdding(memo, left, right, 0xffd)) << "other unused pieces";
    }
    {
        Memo memo(kPieces, kCells, kReach, Memo::MirrorGrid{});
        EXPECT_TRUE(KnownAfterAdding(memo, left, left, kAllButFirstPiece));
    }
    {
        Memo memo(kPieces, kCells, kReach, Memo::MirrorGrid{});
        EXPECT_FALSE(KnownAfterAdding(memo, left, right, kAllButFirstPiece)) << "no mirror grid";
    }
}

TEST(PackingLayout, KnowsWhetherTheBoxIsItsOwnMirrorImage)
{
    const Polyominoes pieces(5);
    const auto symmetric = [&](const std::string& picture) {
        const auto pattern = PatternFromPicture(picture, 60);
        const QuiloBox box(*pattern, 5);
        return PackingLayout(box, pieces, 1, 1).IsMirrorSymmetric();
    };
    EXPECT_TRUE(symmetric(std::string(10, '#') + "\n" + std::string(10, '#') + "\n"));
    EXPECT_TRUE(symmetric("##..##\n######\n.####.\n"));
    EXPECT_FALSE(symmetric("##..##\n######\n#####.\n"));
    // Columns left empty are squeezed away before the box is compared with its image.
    EXPECT_TRUE(symmetric("#...#\n#...#\n"));
}

} // namespace
