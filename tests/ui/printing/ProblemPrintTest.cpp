// Printing the packings of a problem: each slot shows its packing as the grid
// does, the kept piece hatched (finer than the outlines, in their red; in the
// pictures' grey on a coloured page), the cells it leaves empty inside the
// box's outline and, on a coloured page, white; the preview draws the same.
#include "tests/ui/printing/PrintFixture.h"

#include "canvas/RecordingCanvas.h"
#include "drawing/PackingPicture.h"
#include "engine/board/QuiloBox.h"
#include "ui/mainwindow/Unit1.h"
#include "ui/printing/PageLayout.h"
#include "ui/widgets/PaintBox.h"
#include "ui/widgets/SpeedButton.h"

#include <QAction>
#include <QTest>

namespace {

class ProblemPrintTest : public PrintTest {
protected:
    // The 20 x 3 strip searched, the piece on its top-left cell kept, and the
    // strip searched again with it: a problem's search.
    void SolveNarrowedStrip()
    {
        Solve20x3();
        QTest::mouseClick(Window().PaintBox1, Qt::MiddleButton, Qt::NoModifier, QPoint(7, 7));
        ASSERT_EQ(Window().Extras.kept.size(), 1u);
        QTest::mouseClick(Window().SpeedButton1, Qt::LeftButton);
        ASSERT_TRUE(WaitForSearchEnd());
        messages.clear();
        ASSERT_NE(Window().Problem, nullptr);
        ASSERT_GT(Window().FoundCount, 0);
    }

    PageLayout Layout() const
    {
        const QuiloBox& board = Window().Result()->BoardOnView();
        return LayOutPage({4800, 6300, 600, 600}, PageSetup{}, board.GetBoxColumns(), board.GetBoxRows());
    }

    // True when the pixels of the line, its end left out, lie within a cell of
    // the kept piece in some slot of the page.
    bool InKeptCell(const DrawnLine& line, const PageLayout& layout) const
    {
        const auto sign = [](std::int32_t d) { return d > 0 ? 1 : d < 0 ? -1 : 0; };
        const std::int32_t lastX = line.x2 - sign(line.x2 - line.x1);
        const std::int32_t lastY = line.y2 - sign(line.y2 - line.y1);
        for (std::int32_t k = 0; k < Window().FoundCount; ++k) {
            for (const GridCell& c : Window().Extras.kept[0].cells) {
                const std::int32_t x = layout.SlotX(k) + c.x * layout.Cell;
                const std::int32_t y = layout.SlotY(k) + c.y * layout.Cell;
                const auto inside = [&](std::int32_t px, std::int32_t py) {
                    return px >= x && px < x + layout.Cell && py >= y && py < y + layout.Cell;
                };
                if (inside(line.x1, line.y1) && inside(lastX, lastY)) {
                    return true;
                }
            }
        }
        return false;
    }
};

struct HatchCase {
    const char* name;
    bool coloured;
    Rgb colour;
};

void PrintTo(const HatchCase& c, std::ostream* out) { *out << c.name; }

class KeptPiecePrintTest : public ProblemPrintTest, public testing::WithParamInterface<HatchCase> {};

TEST_P(KeptPiecePrintTest, IsHatchedInEverySlot)
{
    SolveNarrowedStrip();
    Window().ColouredPieces1->setChecked(GetParam().coloured);
    Window().Print1->trigger();
    ASSERT_TRUE(messages.empty()) << messages.front().text.toStdString();
    ASSERT_EQ(printer->Documents.size(), 1u);
    ASSERT_EQ(printer->Documents[0].Pages.size(), 1u);
    const PageLayout layout = Layout();
    const std::int32_t hatch = std::max(1, layout.Cell / 15);
    int hatched = 0;
    for (const DrawnLine& line : printer->Documents[0].Pages[0].Lines()) {
        if (line.width == hatch && line.color == GetParam().colour) {
            ++hatched;
            EXPECT_TRUE(InKeptCell(line, layout)) << line;
        }
    }
    // At least one line a cell, in every slot.
    EXPECT_GE(hatched, 5 * Window().FoundCount);
}

INSTANTIATE_TEST_SUITE_P(Pages, KeptPiecePrintTest,
                         testing::Values(HatchCase{"InOutline", false, Colors::Red},
                                         HatchCase{"Coloured", true, kPictureOutline}),
                         [](const auto& info) { return std::string(info.param.name); });

// The pentominoes in 8 x 8 with the four middle cells that may stay empty: a
// coloured page fills the two cells of each middle row, which every packing
// leaves empty, white, as pictures do.
TEST_F(ProblemPrintTest, CellsLeftEmptyAreWhiteOnAColouredPage)
{
    // In reading order, so that the box is never full before its last cell.
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool middle = (x == 3 || x == 4) && (y == 3 || y == 4);
            QTest::mouseClick(Window().PaintBox1, Qt::LeftButton, middle ? Qt::ControlModifier : Qt::NoModifier,
                              QPoint(x * 15 + 7, y * 15 + 7));
        }
    }
    ASSERT_EQ(Window().Extras.mayStayEmpty.size(), 4u);
    QTest::mouseClick(Window().SpeedButton1, Qt::LeftButton);
    ASSERT_TRUE(WaitForSearchEnd());
    messages.clear();
    ASSERT_EQ(Window().FoundCount, 520);
    Window().ColouredPieces1->setChecked(true);
    Window().Print1->trigger();
    ASSERT_EQ(printer->Documents.size(), 1u);
    const PageLayout layout = Layout();
    ASSERT_EQ(layout.PerPage, 140); // 10 across, 14 down
    int white = 0;
    Rgb brush;
    for (const CanvasCall& call : printer->Documents[0].Pages[0].Calls()) {
        if (call.kind == CanvasCall::Kind::BrushColor) {
            brush = call.color;
        } else if (call.kind == CanvasCall::Kind::FillRect && brush == Colors::White) {
            bool middle = false;
            for (std::int32_t k = 0; k < layout.PerPage; ++k) {
                const std::int32_t x = layout.SlotX(k) + 3 * layout.Cell;
                middle = middle
                    || (call.a == x && call.c == x + 2 * layout.Cell
                        && (call.b == layout.SlotY(k) + 3 * layout.Cell || call.b == layout.SlotY(k) + 4 * layout.Cell));
            }
            EXPECT_TRUE(middle) << call.a << ", " << call.b;
            white += middle ? 1 : 0;
        }
    }
    EXPECT_EQ(white, 2 * layout.PerPage);
}

} // namespace
