// The box pattern: cells kept in reading order, refusals, bounds.
#include "model/QuiloPattern.h"

#include "model/BoxPicture.h"
#include "tests/support/BoxPictures.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Flattens the pattern into (x, y) pairs in the order of its own indices, without sorting, so a
// comparison with a literal list checks the stored order as well as the cells.
std::vector<std::pair<int, int>> CellsOf(const QuiloPattern& pattern)
{
    std::vector<std::pair<int, int>> cells;
    for (int i = 0; i < pattern.GetCount(); ++i) {
        cells.emplace_back(pattern.GetX(i), pattern.GetY(i));
    }
    return cells;
}

// The defaulted comparison covers all four members, so a single EXPECT_EQ checks a whole
// rectangle. Width and height count cells, so one cell gives 1 by 1.
struct Bounds {
    int left, top, width, height;
    bool operator==(const Bounds&) const = default;
};

Bounds BoundsOf(const QuiloPattern& pattern)
{
    Bounds b{};
    pattern.GetBounds(b.left, b.top, b.width, b.height);
    return b;
}

TEST(QuiloPattern, KeepsCellsInReadingOrder)
{
    QuiloPattern pattern(60);
    EXPECT_EQ(pattern.AddCell(5, 1), 1);
    EXPECT_EQ(pattern.AddCell(2, 1), 1);
    EXPECT_EQ(pattern.AddCell(7, 0), 1);
    EXPECT_EQ(CellsOf(pattern), (std::vector<std::pair<int, int>>{{7, 0}, {2, 1}, {5, 1}}));
    // Columns run from 2 to 7 and rows from 0 to 1, so the width is 7 - 2 + 1 = 6 and the height
    // 2.
    EXPECT_EQ(BoundsOf(pattern), (Bounds{2, 0, 6, 2}));
}

TEST(QuiloPattern, AddAndRemoveReportWhetherTheyChangedAnything)
{
    QuiloPattern pattern(60);
    EXPECT_EQ(pattern.RemoveCell(0, 0), 0) << "empty pattern";
    pattern.AddCell(3, 3);
    pattern.AddCell(1, 3);
    EXPECT_EQ(pattern.AddCell(3, 3), 0);
    EXPECT_EQ(pattern.GetCount(), 2);
    EXPECT_EQ(pattern.RemoveCell(3, 3), 1);
    EXPECT_EQ(pattern.RemoveCell(3, 3), 0);
    EXPECT_EQ(pattern.RemoveCell(2, 3), 0) << "absent cell between present ones";
    EXPECT_EQ(CellsOf(pattern), (std::vector<std::pair<int, int>>{{1, 3}}));
}

TEST(QuiloPattern, FullPatternRefusesEveryCellUntilOneIsRemoved)
{
    // A capacity of 4 lets the loop below fill the pattern exactly.
    QuiloPattern pattern(4);
    for (int x = 0; x < 4; ++x) {
        ASSERT_EQ(pattern.AddCell(x, 0), 1);
    }
    EXPECT_TRUE(pattern.IsFull());
    EXPECT_EQ(pattern.AddCell(9, 9), 0) << "absent cell";
    // A present cell gives the same 0 as a refused one, so the result alone does not tell a
    // duplicate from a full pattern.
    EXPECT_EQ(pattern.AddCell(2, 0), 0) << "present cell";
    EXPECT_EQ(pattern.RemoveCell(2, 0), 1);
    EXPECT_EQ(pattern.AddCell(2, 0), 1);
    // The cell put back returns to third place, not to the end, because order follows position and
    // not time of adding.
    EXPECT_EQ(CellsOf(pattern), (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 0}, {3, 0}}));
}

TEST(QuiloPattern, BoundsOfOneCellAndOfScatteredCells)
{
    QuiloPattern one(20);
    one.AddCell(4, 7);
    EXPECT_EQ(BoundsOf(one), (Bounds{4, 7, 1, 1}));

    // The widest row is neither the first nor the last.
    QuiloPattern scattered(20);
    scattered.AddCell(5, 2);
    scattered.AddCell(9, 3);
    scattered.AddCell(1, 3);
    scattered.AddCell(6, 8);
    // Row 3 alone sets both sides: columns 1 to 9 make a width of 9. Rows 2 to 8 make a height of
    // 7.
    EXPECT_EQ(BoundsOf(scattered), (Bounds{1, 2, 9, 7}));
}

// Box pictures as the window saves them: the example files, which are drawn in
// the writer's own way, come back byte for byte, and any picture comes back as
// the same cells moved to the top-left corner.
struct PictureCase {
    const char* name;
    std::string picture;
    std::string written;
};

void PrintTo(const PictureCase& c, std::ostream* out) { *out << c.name; }

class BoxPictureTextTest : public testing::TestWithParam<PictureCase> {};

TEST_P(BoxPictureTextTest, ReadsBackAsTheSameCells)
{
    const PictureCase& c = GetParam();
    const auto pattern = PatternFromPicture(c.picture);
    const std::string text = BoxPictureText(*pattern);
    EXPECT_EQ(text, c.written);
    const auto again = PatternFromPicture(text);
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    pattern->GetBounds(left, top, width, height);
    // Has to stop the test on a mismatch, since the loop uses this count to index both patterns.
    ASSERT_EQ(again->GetCount(), pattern->GetCount());
    for (int i = 0; i < pattern->GetCount(); ++i) {
        // Comparing by index works because moving all cells by the same offset keeps their reading
        // order.
        EXPECT_EQ(again->GetX(i), pattern->GetX(i) - left);
        EXPECT_EQ(again->GetY(i), pattern->GetY(i) - top);
    }
}

// In the margins case the X squares stand in column 4, then in columns 4 and 5. Less the left
// bound of 4 they become columns 0, then 0 and 1, and the short first row is filled up with a dot.
INSTANTIATE_TEST_SUITE_P(
    Pictures, BoxPictureTextTest,
    testing::Values(PictureCase{"Pentomino6x10", ExamplePicture("pentomino-6x10.txt"), ExamplePicture("pentomino-6x10.txt")},
                    PictureCase{"HexominoBlob", ExamplePicture("hexomino-blob.txt"), ExamplePicture("hexomino-blob.txt")},
                    PictureCase{"EightByEightWithAHole", ExamplePicture("pentomino-8x8-hole.txt"),
                                ExamplePicture("pentomino-8x8-hole.txt")},
                    PictureCase{"MarginsSpacesAndXGo", "\n  . X\r\n    XX \n", "#.\n##\n"},
                    PictureCase{"OneCell", "...#", "#\n"}),
    [](const testing::TestParamInfo<PictureCase>& info) { return std::string(info.param.name); });

// With no cells there is no row to write, so not even a line break is expected.
TEST(BoxPictureText, EmptyBoxIsAnEmptyText) { EXPECT_EQ(BoxPictureText(QuiloPattern(5)), ""); }

} // namespace
