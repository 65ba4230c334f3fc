// Orientation generation, the built-in piece sets, and their shapes turned and
// mirrored as bit masks.
#include "engine/symmetry/PieceSetSymmetry.h"
#include "model/Polyomino.h"
#include "model/Polyominoes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Orientations = std::vector<std::vector<int>>;

Orientations OrientationsOf(const Polyomino& piece)
{
    Orientations result;
    for (int k = 0; k < piece.GetOrientationCount(); ++k) {
        std::vector<int> codes;
        for (int m = 0; m < piece.GetSquareCount(); ++m) {
            codes.push_back(piece.GetCode(k, m));
        }
        result.push_back(codes);
    }
    return result;
}

struct TemplateCase {
    const char* name;
    const char* pattern;
    Orientations expected;
};

void PrintTo(const TemplateCase& c, std::ostream* out) { *out << c.name; }

class TemplateOrientations : public testing::TestWithParam<TemplateCase> {};

TEST_P(TemplateOrientations, AreGeneratedInFirstSeenOrder)
{
    const TemplateCase& c = GetParam();
    EXPECT_EQ(OrientationsOf(Polyomino(c.pattern)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Tetrominoes, TemplateOrientations,
    testing::Values(
        TemplateCase{"StraightLiesThenStands", "XXXX", {{0, 1, 2, 3}, {0, 4, 8, 12}}},
        TemplateCase{"SquareHasOne", "XX  XX  ", {{0, 1, 4, 5}}},
        // All eight slots differ, so they come out in generation order.
        TemplateCase{"LHasAllEightSlots",
                     "X   XXX ",
                     {{0, 4, 5, 6},
                      {0, 1, 4, 8},
                      {0, 1, 2, 6},
                      {1, 5, 8, 9},
                      {0, 1, 5, 9},
                      {2, 4, 5, 6},
                      {0, 4, 8, 9},
                      {0, 1, 2, 4}}},
        // Slots 4 to 7 repeat slots 3, 0, 1 and 2.
        TemplateCase{"TKeepsItsFirstFourSlots", "XXX  X  ", {{0, 1, 2, 5}, {1, 4, 5, 9}, {1, 4, 5, 6}, {0, 4, 5, 8}}},
        // Slots 2 and 3 repeat 0 and 1; the new slots 4 and 5 are moved forward.
        TemplateCase{"SkewMovesNewSlotsForward", "XX   XX ", {{0, 1, 5, 6}, {1, 4, 5, 8}, {0, 4, 5, 9}, {1, 2, 4, 5}}}),
    [](const testing::TestParamInfo<TemplateCase>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Pentominoes, TemplateOrientations,
    testing::Values(
        // The cross's top row has its only square in column 1, so its anchor code is 1.
        TemplateCase{"CrossKeepsAnchorInColumnOne", " X   XXX   X   ", {{1, 5, 6, 7, 11}}},
        TemplateCase{"T", "XXX   X    X   ", {{0, 1, 2, 6, 11}, {2, 5, 6, 7, 12}, {1, 6, 10, 11, 12}, {0, 5, 6, 7, 10}}}),
    [](const testing::TestParamInfo<TemplateCase>& info) { return std::string(info.param.name); });

struct SetCase {
    int pieceSize;
    int pieceCount;
    int orientationTotal;
    std::vector<int> orientationCounts;
};

void PrintTo(const SetCase& c, std::ostream* out) { *out << "pieces of " << c.pieceSize << " squares"; }

class BuiltInSet : public testing::TestWithParam<SetCase> {};

TEST_P(BuiltInSet, HasTheExpectedPiecesAndOrientations)
{
    const SetCase& c = GetParam();
    const Polyominoes set(c.pieceSize);
    EXPECT_EQ(set.GetPieceSize(), c.pieceSize);
    EXPECT_EQ(set.GetCount(), c.pieceCount);
    EXPECT_EQ(set.GetOrientationTotal(), c.orientationTotal);
    std::vector<int> counts;
    for (int j = 0; j < set.GetCount(); ++j) {
        counts.push_back(set.GetOrientationCount(j));
    }
    EXPECT_EQ(counts, c.orientationCounts);
}

// Every orientation keeps its invariants, and together the orientations are exactly
// the fixed polyominoes of the size, each once.
TEST_P(BuiltInSet, OrientationsAreTheDistinctFixedPolyominoes)
{
    const Polyominoes set(GetParam().pieceSize);
    const int n = set.GetPieceSize();
    std::set<std::vector<int>> shapes;
    for (int j = 0; j < set.GetCount(); ++j) {
        const Polyomino& piece = set.GetPiece(j);
        ASSERT_EQ(piece.GetSquareCount(), n);
        for (int k = 0; k < piece.GetOrientationCount(); ++k) {
            std::vector<int> codes;
            bool touchesTop = false;
            bool touchesLeft = false;
            for (int m = 0; m < n; ++m) {
                codes.push_back(piece.GetCode(k, m));
                EXPECT_LT(piece.GetRow(k, m), n);
                touchesTop = touchesTop || piece.GetRow(k, m) == 0;
                touchesLeft = touchesLeft || piece.GetColumn(k, m) == 0;
            }
            EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end()) &&
                        std::adjacent_find(codes.begin(), codes.end()) == codes.end())
                << "piece " << j << " orientation " << k;
            EXPECT_TRUE(touchesTop && touchesLeft) << "piece " << j << " orientation " << k;
            EXPECT_TRUE(shapes.insert(codes).second) << "piece " << j << " orientation " << k << " repeats";
        }
    }
    EXPECT_EQ(static_cast<int>(shapes.size()), set.GetOrientationTotal());
    EXPECT_EQ(set.GetCount() * n, n == 4 ? 20 : n == 5 ? 60 : 210);
}

INSTANTIATE_TEST_SUITE_P(
    Sets, BuiltInSet,
    testing::Values(SetCase{4, 5, 19, {2, 4, 8, 4, 1}},
                    SetCase{5, 12, 63, {4, 4, 4, 4, 1, 8, 4, 8, 2, 8, 8, 8}},
                    SetCase{6, 35, 216, {8, 8, 4, 8, 8, 4, 4, 8, 4, 4, 8, 4, 8, 8, 8, 8, 4, 8,
                                         8, 4, 4, 8, 8, 4, 2, 8, 4, 8, 4, 8, 8, 4, 8, 8, 2}}),
    [](const testing::TestParamInfo<SetCase>& info) { return "Size" + std::to_string(info.param.pieceSize); });

// Such a template has no last code for the turns to read; the piece refuses it
// before generating anything, and so does a set that holds it.
class TemplateWithoutSquares : public testing::TestWithParam<std::string_view> {};

TEST_P(TemplateWithoutSquares, IsRefusedByThePieceAndByTheSet)
{
    const std::string_view blank = GetParam();
    EXPECT_THROW(Polyomino{blank}, std::invalid_argument);
    const std::string_view templates[] = {"XXXX", blank};
    EXPECT_THROW(Polyominoes{templates}, std::invalid_argument);
}

INSTANTIATE_TEST_SUITE_P(Blank, TemplateWithoutSquares, testing::Values("", " ", "                "),
                         [](const testing::TestParamInfo<std::string_view>& info) {
                             return "Spaces" + std::to_string(info.param.size());
                         });

TEST(BuiltInSet, RefusesOtherSizes)
{
    for (int size : {0, 3, 7, -5}) {
        EXPECT_THROW(Polyominoes{size}, std::invalid_argument) << size;
    }
}

// A shape turned or mirrored cell by cell, as GridTransform defines it, and
// moved back to touch row 0 and column 0.
ShapeMask TransformedCellByCell(GridTransform transform, ShapeMask shape)
{
    std::vector<GridCellPosition> cells;
    for (ShapeMask rest = shape; rest != 0; rest &= rest - 1) {
        const int bit = std::countr_zero(rest);
        cells.push_back(Transformed(transform, {bit / 8, bit % 8}));
    }
    ShapeMask moved = 0;
    for (const auto& [row, column] : Normalised(cells)) {
        moved |= ShapeMask{1} << (row * 8 + column);
    }
    return moved;
}

// Every orientation of the three built-in sets, and random shapes of up to
// eight squares anywhere in the 8 x 8 square, under all eight transforms.
TEST(ShapeMasks, TurnAndMirrorAsTheirCellsDo)
{
    std::vector<ShapeMask> shapes;
    for (const int size : {4, 5, 6}) {
        const Polyominoes pieces(size);
        for (int j = 0; j < pieces.GetCount(); ++j) {
            for (int k = 0; k < pieces.GetOrientationCount(j); ++k) {
                shapes.push_back(OrientationMask(pieces, j, k));
            }
        }
    }
    std::mt19937_64 random(7);
    for (int n = 0; n < 1000; ++n) {
        ShapeMask shape = 0;
        for (int square = 0; square < 1 + n % 8; ++square) {
            shape |= ShapeMask{1} << (random() % 64);
        }
        shapes.push_back(shape);
    }
    for (const ShapeMask shape : shapes) {
        for (int t = 0; t < kGridTransforms; ++t) {
            const auto transform = static_cast<GridTransform>(t);
            EXPECT_EQ(TransformedMask(transform, shape), TransformedCellByCell(transform, shape))
                << "shape " << std::hex << shape << ", transform " << t;
        }
    }
}

} // namespace
