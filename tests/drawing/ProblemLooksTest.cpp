// The looks of a problem's cells: the hatching of a kept piece covers exactly
// the pixels of its square on the drawing's diagonal lattice, so that lines run
// on from cell to cell and none spills onto a neighbour; the plus of a cell
// that may stay empty sits inside its square.
#include "canvas/RecordingCanvas.h"
#include "drawing/ProblemLooks.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <utility>

namespace {

struct HatchCase {
    std::int32_t x;
    std::int32_t y;
    std::int32_t size;
    bool falling;
};

void PrintTo(const HatchCase& c, std::ostream* out)
{
    *out << c.size << " at (" << c.x << ", " << c.y << ")" << (c.falling ? " falling" : " rising");
}

class HatchTest : public testing::TestWithParam<HatchCase> {};

TEST_P(HatchTest, DrawsTheSquaresPixelsOnTheLatticeAndNoOthers)
{
    const HatchCase& c = GetParam();
    RecordingCanvas canvas;
    HatchCell(canvas, c.x, c.y, c.size, c.falling);
    std::set<std::pair<int, int>> drawn;
    for (const DrawnLine& line : canvas.Lines()) {
        const int dx = line.x2 - line.x1;
        const int dy = line.y2 - line.y1;
        ASSERT_EQ(std::abs(dx), std::abs(dy)) << "a diagonal line";
        for (int t = 0; t < std::abs(dx); ++t) {
            EXPECT_TRUE(drawn.emplace(line.x1 + t * (dx > 0 ? 1 : -1), line.y1 + t * (dy > 0 ? 1 : -1)).second)
                << "a pixel drawn twice";
        }
    }
    const int step = HatchSpacing(c.size);
    std::set<std::pair<int, int>> lattice;
    for (int py = c.y; py < c.y + c.size; ++py) {
        for (int px = c.x; px < c.x + c.size; ++px) {
            const int along = c.falling ? px - py : px + py;
            if (((along % step) + step) % step == 0) {
                lattice.emplace(px, py);
            }
        }
    }
    EXPECT_EQ(drawn, lattice);
}

INSTANTIATE_TEST_SUITE_P(Squares, HatchTest,
                         testing::Values(HatchCase{0, 0, 15, false}, HatchCase{16, 31, 14, false},
                                         HatchCase{16, 31, 14, true}, HatchCase{-7, 3, 4, true},
                                         HatchCase{600, 900, 45, false}, HatchCase{600, 900, 45, true},
                                         HatchCase{5, 5, 2, false}));

TEST(MayStayEmptyMark, LiesInsideItsSquare)
{
    for (const std::int32_t size : {4, 14, 24, 200}) {
        RecordingCanvas canvas;
        MarkMayStayEmpty(canvas, 10, 20, size, Colors::Navy);
        int fills = 0;
        for (const CanvasCall& call : canvas.Calls()) {
            if (call.kind == CanvasCall::Kind::FillRect) {
                ++fills;
                EXPECT_GE(call.a, 10);
                EXPECT_GE(call.b, 20);
                EXPECT_LE(call.c, 10 + size);
                EXPECT_LE(call.d, 20 + size);
                EXPECT_LT(call.a, call.c);
                EXPECT_LT(call.b, call.d);
            }
        }
        EXPECT_EQ(fills, 2) << size;
    }
}

} // namespace
