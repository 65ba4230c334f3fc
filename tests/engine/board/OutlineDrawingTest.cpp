// Outline drawing of a board through a recording canvas.
#include "tests/support/BoardFixture.h"

#include "canvas/RecordingCanvas.h"
#include "engine/search/QuiloPacker.h"
#include "model/BoxPicture.h"
#include "model/Polyominoes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>
#include <vector>

namespace {

// Width and colour take part in the comparison, so the expected segments also pin the default pen
// of width 2.
DrawnLine Red(int x1, int y1, int x2, int y2, int width = 2) { return {x1, y1, x2, y2, width, Colors::Red}; }

TEST(OutlineDrawing, SetsThePenThenDrawsEachEdgeAsItsOwnSegmentInBoardOrder)
{
    // Two cells of size 10 have six outer edges. The edge they share at x = 10 is not drawn, and
    // the two top edges stay separate segments instead of merging into one from 0 to 20.
    BoardFixture board("##", 5);
    RecordingCanvas canvas;
    board.box->DrawOutlines(canvas, 10, 0, 0);

    // Guards the indexing below, which needs the three pen calls to come before the first line.
    ASSERT_GE(canvas.Calls().size(), 3u);
    EXPECT_EQ(canvas.Calls()[0].kind, CanvasCall::Kind::PenStyle);
    EXPECT_EQ(canvas.Calls()[0].style, PenStyle::Solid);
    EXPECT_EQ(canvas.Calls()[1], CanvasCall::Of(CanvasCall::Kind::PenWidth, 2));
    EXPECT_EQ(canvas.Calls()[2].kind, CanvasCall::Kind::PenColor);
    EXPECT_EQ(canvas.Calls()[2].color, Colors::Red);
    // Rows outside, columns inside; at each cell its right edge, then its lower edge.
    EXPECT_EQ(canvas.Lines(), (std::vector<DrawnLine>{Red(0, 0, 10, 0), Red(10, 0, 20, 0), Red(0, 0, 0, 10),
                                                      Red(0, 10, 10, 10), Red(20, 0, 20, 10),
                                                      Red(10, 10, 20, 10)}));
}

TEST(OutlineDrawing, EmptyBoardDrawsOnlyTheBoundaryOfTheBoxAndItsHole)
{
    BoardFixture ring("###\n#.#\n###", 4);
    RecordingCanvas canvas;
    ring.box->DrawOutlines(canvas, 10, 0, 0);
    // The set drops order and duplicates, so the count of lines is compared separately at the end.
    std::set<std::tuple<int, int, int, int>> segments;
    for (const DrawnLine& line : canvas.Lines()) {
        segments.insert({line.x1, line.y1, line.x2, line.y2});
    }
    std::set<std::tuple<int, int, int, int>> expected;
    // Three cells on each of four sides give 12 segments, and the hole adds 4, for 16 in all.
    for (int k = 0; k < 3; ++k) {
        expected.insert({k * 10, 0, k * 10 + 10, 0});   // top
        expected.insert({k * 10, 30, k * 10 + 10, 30}); // bottom
        expected.insert({0, k * 10, 0, k * 10 + 10});   // left
        expected.insert({30, k * 10, 30, k * 10 + 10}); // right
    }
    // The hole is the cell in column 1, row 1, so its square runs from 10 to 20 both ways.
    for (auto hole : {std::tuple{10, 10, 20, 10}, {10, 20, 20, 20}, {10, 10, 10, 20}, {20, 10, 20, 20}}) {
        expected.insert(hole);
    }
    EXPECT_EQ(segments, expected);
    EXPECT_EQ(canvas.Lines().size(), expected.size()) << "no segment twice";
}

TEST(OutlineDrawing, BoxCellsLineUpWithTheGridAtTheBoxPosition)
{
    // A 10 x 6 box whose top-left cell is grid cell (2, 3), drawn as the main window
    // draws it: s = 15, origin at the box's left and top in pixels.
    std::string picture;
    // The dots fill two columns and three rows before the box, which puts its top-left cell at
    // grid cell (2, 3).
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 12; ++x) {
            picture += (x >= 2 && y >= 3) ? '#' : '.';
        }
        picture += '\n';
    }
    BoardFixture board(picture, 5);
    ASSERT_EQ(board.box->GetBoxLeft(), 2);
    ASSERT_EQ(board.box->GetBoxTop(), 3);
    RecordingCanvas canvas;
    // The origin is in pixels, 30 and 45, so the first cell's left edge runs from (30, 45) to (30,
    // 60).
    board.box->DrawOutlines(canvas, 15, 2 * 15, 3 * 15);
    const auto& lines = canvas.Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), Red(30, 45, 30, 60)), lines.end()) << "left edge";
    EXPECT_NE(std::find(lines.begin(), lines.end(), Red(30, 45, 45, 45)), lines.end()) << "top edge";
    EXPECT_EQ(lines.size(), 2u * (10 + 6)) << "only the boundary of the empty box";
}

// On a packed 10 x 6 board, the segments are exactly the edges between cells with
// different codes: the box boundary and the piece boundaries, nothing inside a piece.
TEST(OutlineDrawing, PackedBoardOutlinesEveryPieceAndNothingInside)
{
    const auto pattern = PatternFromPicture(
        "##########\n##########\n##########\n##########\n##########\n##########", 60);
    const Polyominoes pieces(5);
    QuiloPacker packer(*pattern, pieces);
    // Step returns 0 while the search is undecided, so this runs it in slices until it stops; the
    // count below then confirms that it stopped on a solution.
    while (packer.Step(1000) == 0) {
    }
    ASSERT_EQ(packer.GetSolutionCount(), 1);
    const QuiloBox& box = packer.GetBoardOnView();
    const int s = 7;
    RecordingCanvas canvas;
    packer.Draw(canvas, s, 0, 0);

    // The board array has a border around the box, so cell (1, 1) is the first box cell and its
    // square starts at pixel 0.
    auto code = [&](int column, int row) { return box.GetCell(row * box.GetBoxColumns() + column); };
    std::set<std::tuple<int, int, int, int>> expected;
    // Stops one short of the last row and column, since each cell is compared with its right and
    // lower neighbour. Starting in the border at 0 yields the left and top boundary as well.
    for (int row = 0; row < box.GetBoxRows() - 1; ++row) {
        for (int column = 0; column < box.GetBoxColumns() - 1; ++column) {
            if (code(column, row) != code(column + 1, row)) {
                expected.insert({column * s, (row - 1) * s, column * s, row * s});
            }
            if (code(column, row) != code(column, row + 1)) {
                expected.insert({(column - 1) * s, row * s, column * s, row * s});
            }
        }
    }
    std::set<std::tuple<int, int, int, int>> drawn;
    for (const DrawnLine& line : canvas.Lines()) {
        drawn.insert({line.x1, line.y1, line.x2, line.y2});
        const bool vertical = line.x1 == line.x2;
        // The two cells on either side of the segment.
        const int column = line.x1 / s + (vertical ? 0 : 1);
        const int row = line.y2 / s;
        const int a = code(column, row);
        const int b = vertical ? code(column + 1, row) : code(column, row + 1);
        EXPECT_NE(a, b) << line;
        EXPECT_TRUE(a >= 0 || b >= 0) << "at least one side is a piece on a full board: " << line;
    }
    EXPECT_EQ(drawn, expected);
    // 60 cells in 12 pieces: the boundary (32 edges) and the inner piece edges.
    EXPECT_GT(drawn.size(), 32u);
}

TEST(OutlineDrawing, PenWidthStaysUntilSetAgain)
{
    const auto pattern = PatternFromPicture("#####", 5);
    const Polyominoes pieces(5);
    QuiloPacker packer(*pattern, pieces);
    RecordingCanvas canvas;
    // The width is set on the packer, not the canvas, and drawing twice shows that a drawing does
    // not reset it.
    packer.SetPenWidth(3);
    packer.Draw(canvas, 15, 0, 0);
    packer.Draw(canvas, 15, 0, 0);
    // Without this the loop would pass on an empty list.
    ASSERT_FALSE(canvas.Lines().empty());
    for (const DrawnLine& line : canvas.Lines()) {
        EXPECT_EQ(line.width, 3);
    }
    packer.SetPenWidth(2);
    // Drops the earlier lines, so that front() is a line of the new drawing.
    canvas.Clear();
    packer.Draw(canvas, 15, 0, 0);
    EXPECT_EQ(canvas.Lines().front().width, 2);
}

} // namespace
