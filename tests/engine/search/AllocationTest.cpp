// The search allocates nothing once its packer is built: every operator new in this
// program is counted, and whole searches (or their first solutions) on boxes that
// take each kind of bit set, with solutions shown and drawn between steps, must
// not add to the count.
#include "canvas/Canvas.h"
#include "engine/search/QuiloPacker.h"
#include "model/BoxPicture.h"
#include "model/Polyominoes.h"
#include "model/QuiloPattern.h"
#include "tests/support/BoxPictures.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <fstream>
#include <new>
#include <sstream>
#include <string>
#include <vector>

namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

// The replacement operator new above takes its memory from malloc, so free is the
// matching release; GCC cannot see that through the replacement and warns.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace {

// Draws nothing and allocates nothing.
class NullCanvas : public Canvas {
public:
    void SetPenStyle(PenStyle) override {}
    void SetPenWidth(std::int32_t) override {}
    void SetPenColor(Rgb) override {}
    void SetBrushColor(Rgb) override {}
    void MoveTo(std::int32_t, std::int32_t) override {}
    void LineTo(std::int32_t, std::int32_t) override { ++lines; }
    void Rectangle(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
    void FillRect(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
    void TextOut(std::int32_t, std::int32_t, std::int32_t, const std::string&) override {}
    long lines = 0;
};

struct SearchCase {
    const char* name;
    std::string picture;
    int pieceSize;
    int solutions; // stop after this many; 0 runs the search to its end
    bool pruned;
};

void PrintTo(const SearchCase& c, std::ostream* out) { *out << c.name; }

// Every pentomino as an island far from the others: too spread out for the
// grid numbering of the bit sets.
std::string Islands()
{
    const Polyominoes pieces(5);
    std::vector<std::string> rows(12 * 6, std::string(12 * 7, '.'));
    for (int j = 0; j < 12; ++j) {
        for (int m = 0; m < 5; ++m) {
            rows[static_cast<std::size_t>(6 * j + pieces.GetRow(j, 0, m))]
                [static_cast<std::size_t>(7 * j + pieces.GetColumn(j, 0, m))] = '#';
        }
    }
    std::string picture;
    for (const std::string& row : rows) {
        picture += row + "\n";
    }
    return picture;
}

class Allocation : public testing::TestWithParam<SearchCase> {};

TEST_P(Allocation, SearchShowAndDrawAllocateNothing)
{
    const SearchCase& c = GetParam();
    const Polyominoes pieces(c.pieceSize);
    const auto pattern = PatternFromPicture(c.picture, pieces.GetCount() * c.pieceSize);
    QuiloPacker packer(*pattern, pieces);
    if (!c.pruned) {
        packer.DisableHoleCheck();
    }
    NullCanvas canvas;

    const long before = allocations.load();
    int previous = 0;
    for (int result = packer.Step(100); result != -1; result = packer.Step(100)) {
        if (result != previous) {
            packer.Draw(canvas, 15, 0, 0);
            packer.ShowSolution(0);
            packer.Draw(canvas, 15, 0, 0);
            previous = result;
            if (result == c.solutions) {
                break;
            }
        }
    }
    const long after = allocations.load();

    EXPECT_GT(packer.GetSolutionCount(), 0);
    EXPECT_GT(canvas.lines, 0);
    EXPECT_EQ(after - before, 0);

    // The count does see allocations made in this program.
    const auto probe = std::make_unique<int>(1);
    EXPECT_EQ(allocations.load() - after, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Searches, Allocation,
    testing::Values(SearchCase{"Pentominoes20x3", RectanglePicture(20, 3), 5, 0, true},
                    SearchCase{"Pentominoes6x10", RectanglePicture(6, 10), 5, 0, true},
                    // 66 cells in the box's rectangle: two words a cell set.
                    SearchCase{"PentominoesOnTwoWords", RectanglePicture(11, 5) + "#####", 5, 50, true},
                    SearchCase{"PentominoIslands", Islands(), 5, 0, true},
                    SearchCase{"TetrominoesUnpruned", "#####..\n####...\n####...\n####...\n###....", 4, 0, false},
                    SearchCase{"HexominoBlob", ExamplePicture("hexomino-blob.txt"), 6, 1, true},
                    // Too much to search in its turned image first: that phase is
                    // abandoned for the box's own search.
                    SearchCase{"WideHexominoBox", WideHexominoBox(), 6, 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
