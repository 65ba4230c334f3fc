// Colours of the pieces in a packing picture: which pieces touch, and the greedy
// choice in piece order, with the backtracking it falls back on when a piece finds
// no colour left.
#include "tests/support/BoardFixture.h"
#include "tests/support/BoxPictures.h"

#include "drawing/PackingPicture.h"
#include "drawing/PieceColours.h"
#include "engine/search/QuiloPacker.h"
#include "model/BoxPicture.h"
#include "model/Polyominoes.h"
#include "model/QuiloPattern.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace {

using Neighbours = std::vector<std::vector<std::int32_t>>;

TEST(PieceNeighbours, PiecesTouchAlongEdgesNotAcrossCornersOrFreeCells)
{
    // a and d meet only across the free cell, b and c not at all.
    const BoardFixture board("aab.\n"
                             "c#bb\n"
                             "cdd.\n",
                             5);
    EXPECT_EQ(PieceNeighbours(*board.box, 4), (Neighbours{{1, 2}, {0, 3}, {0, 3}, {1, 2}}))
        << board.Picture();
    // Corners alone make no neighbours.
    const BoardFixture corners("ab\nba\n", 5);
    EXPECT_EQ(PieceNeighbours(*corners.box, 2), (Neighbours{{1}, {0}}));
    const BoardFixture diagonal("a.\n.b\n", 5);
    EXPECT_EQ(PieceNeighbours(*diagonal.box, 2), (Neighbours{{}, {}}));
}

struct ColouringCase {
    const char* name;
    std::vector<std::pair<int, int>> edges;
    int vertices;
    int colourCount;
    std::vector<std::int32_t> expected; // empty: no colouring exists
};

void PrintTo(const ColouringCase& c, std::ostream* out) { *out << c.name; }

class ColourPiecesTable : public testing::TestWithParam<ColouringCase> {};

TEST_P(ColourPiecesTable, GivesTheGreedyColouringOrBacktracksToOne)
{
    const ColouringCase& c = GetParam();
    Neighbours neighbours(static_cast<std::size_t>(c.vertices));
    for (const auto& [a, b] : c.edges) {
        neighbours[static_cast<std::size_t>(a)].push_back(b);
        neighbours[static_cast<std::size_t>(b)].push_back(a);
    }
    EXPECT_EQ(ColourPieces(neighbours, c.colourCount), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Graphs, ColourPiecesTable,
    testing::Values(
        ColouringCase{"PathAlternates", {{0, 1}, {1, 2}, {2, 3}}, 4, 2, {0, 1, 0, 1}},
        ColouringCase{"UntouchedPiecesTakeTheFirstColour", {}, 3, 8, {0, 0, 0}},
        ColouringCase{"TriangleTakesThree", {{0, 1}, {1, 2}, {0, 2}}, 3, 3, {0, 1, 2}},
        // Greedy gives the two triangles 0, 1, 2 each, leaving piece 6, which touches
        // colours 0, 2 and 1, nothing; piece 4 moving on to colour 2 frees colour 1.
        ColouringCase{"GreedyRunsOutSoAnEarlierPieceMovesOn",
                      {{0, 1}, {0, 2}, {1, 2}, {3, 4}, {3, 5}, {4, 5}, {6, 0}, {6, 4}, {6, 2}},
                      7,
                      3,
                      {0, 1, 2, 0, 2, 1, 1}},
        ColouringCase{"FourMutualNeighboursInThreeColoursHaveNone",
                      {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}},
                      4,
                      3,
                      {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct PackingCase {
    const char* name;
    const char* example;
    int pieceSize;
};

void PrintTo(const PackingCase& c, std::ostream* out) { *out << c.name; }

class PackingColours : public testing::TestWithParam<PackingCase> {};

// Checked against the cells themselves: for every two cells of different pieces
// that share an edge the colours differ, and every piece has the first palette
// colour that no earlier piece touching it has.
TEST_P(PackingColours, NeighboursDifferAndEachPieceTakesTheFirstFreeColour)
{
    const PackingCase& c = GetParam();
    const Polyominoes pieces(c.pieceSize);
    const auto pattern = PatternFromPicture(ExamplePicture(c.example), pieces.GetCount() * c.pieceSize);
    QuiloPacker packer(*pattern, pieces);
    while (packer.GetSolutionCount() == 0) {
        ASSERT_NE(packer.Step(100), -1);
    }
    packer.ShowSolution(0);
    const QuiloBox& board = packer.GetBoardOnView();
    const std::vector<Rgb> colours = PieceColours(board, pieces.GetCount());
    ASSERT_EQ(colours.size(), static_cast<std::size_t>(pieces.GetCount()));

    std::vector<std::set<int>> touching(colours.size());
    const int columns = board.GetBoxColumns();
    for (int index = 0; index + columns < board.GetCellCount(); ++index) {
        for (const int other : {index + 1, index + columns}) {
            const int a = board.GetCell(index);
            const int b = board.GetCell(other);
            if (a >= 0 && b >= 0 && a != b) {
                EXPECT_NE(colours[a], colours[b]) << "pieces " << a << " and " << b;
                touching[a].insert(b);
                touching[b].insert(a);
            }
        }
    }
    for (std::size_t piece = 0; piece < colours.size(); ++piece) {
        std::size_t first = 0;
        const auto taken = [&](std::size_t colour) {
            return std::any_of(touching[piece].begin(), touching[piece].end(), [&](int other) {
                return static_cast<std::size_t>(other) < piece && colours[other] == kPiecePalette[colour];
            });
        };
        while (taken(first)) {
            ++first;
        }
        ASSERT_LT(first, kPiecePalette.size());
        EXPECT_EQ(colours[piece], kPiecePalette[first]) << "piece " << piece;
    }
}

INSTANTIATE_TEST_SUITE_P(Examples, PackingColours,
                         testing::Values(PackingCase{"Strip20x3", "pentomino-20x3.txt", 5},
                                         PackingCase{"Rectangle6x10", "pentomino-6x10.txt", 5},
                                         PackingCase{"Square8x8WithHole", "pentomino-8x8-hole.txt", 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PackingPicture, RefusesCellSizesOutOfRangeAndPicturesTooLarge)
{
    const BoardFixture board("ab\n", 5);
    EXPECT_THROW(PackingPicture(*board.box, 2, kMinPictureCellSize - 1), std::invalid_argument);
    EXPECT_THROW(PackingPicture(*board.box, 2, kMaxPictureCellSize + 1), std::invalid_argument);
    EXPECT_NO_THROW(PackingPicture(*board.box, 2, kMaxPictureCellSize));

    // Two cells far apart on one row: a box rectangle 40001 cells wide.
    QuiloPattern wide(2);
    wide.AddCell(0, 0);
    wide.AddCell(40000, 0);
    const QuiloBox wideBoard(wide, 1);
    try {
        PackingPicture picture(wideBoard, 0, kMinPictureCellSize);
        FAIL() << "a picture 160008 pixels wide was accepted";
    } catch (const PictureSizeError& error) {
        EXPECT_STREQ(error.what(), "a picture of 160008 x 8 pixels is too large; choose a smaller cell size");
    }
}

} // namespace
