// The search allocates nothing once its packer is built: every operator new in this
// program is counted, and a whole search of the 20 x 3 box, with solutions shown
// and drawn between steps, must not add to the count.
#include "engine/QuiloPacker.h"
#include "engine/Canvas.h"
#include "model/BoxPicture.h"
#include "model/Polyominoes.h"
#include "model/QuiloPattern.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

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
    long lines = 0;
};

TEST(Allocation, SearchShowAndDrawAllocateNothing)
{
    const Polyominoes pieces(5);
    const auto pattern = PatternFromPicture("####################\n"
                                            "####################\n"
                                            "####################",
                                            60);
    QuiloPacker packer(*pattern, pieces);
    NullCanvas canvas;

    const long before = allocations.load();
    int previous = 0;
    for (int result = packer.Step(100); result != -1; result = packer.Step(100)) {
        if (result != previous) {
            packer.Draw(canvas, 15, 0, 0);
            packer.ShowSolution(0);
            packer.Draw(canvas, 15, 0, 0);
            previous = result;
        }
    }
    const long after = allocations.load();

    EXPECT_EQ(packer.GetSolutionCount(), 8);
    EXPECT_GT(canvas.lines, 0);
    EXPECT_EQ(after - before, 0);

    // The count does see allocations made in this program.
    const auto probe = std::make_unique<int>(1);
    EXPECT_EQ(allocations.load() - after, 1);
}

} // namespace
