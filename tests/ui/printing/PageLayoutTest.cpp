// The page layout: where `print` puts the solutions of a page, worked out for the
// test printer (600 pixels per inch, a page of 4800 x 6300) and a box 10 cells
// wide and 6 high, and what it does with page setups that leave no room.
#include "tests/ui/printing/PrintFixture.h"

#include "engine/search/QuiloPacker.h"
#include "ui/mainwindow/Unit1.h"
#include "ui/printing/PageLayout.h"

#include <algorithm>
#include <climits>

namespace {

// Checks the page arithmetic on its own through LayOutPage, then through the window's print, which
// draws into a RecordingCanvas so that the calls can be compared. The print tests put a packer
// with a chosen number of solutions into the window and ask for one page, counted from 0. print
// hands back the number of the next page, or -1 when nothing more follows. At the initial setup a
// full page holds 170 solutions, so 170 and 171 stored ones lie on either side of a page break.
const std::string kWideBox = RectanglePicture(10, 6);
const PrinterPage kTestPage{4800, 6300, 600, 600};

TEST(PageLayout, InitialSetupOnTheTestPrinterGivesTheWorkedExample)
{
    const PageLayout layout = LayOutPage(kTestPage, PageSetup{}, 12, 8);
    ASSERT_TRUE(layout.HasRoom);
    EXPECT_EQ(layout.Left, 600);
    EXPECT_EQ(layout.Right, 600);
    EXPECT_EQ(layout.Top, 600);
    EXPECT_EQ(layout.Bottom, 600);
    EXPECT_EQ(layout.Gap, 150);
    // Ten columns have nine gaps between them, so one gap is added before dividing: (4800 - 600 -
    // 600 + 150) / 10 = 375.
    EXPECT_EQ(layout.ColumnPitch, 375);
    // A slot is 375 - 150 = 225 pixels wide and the board 12 cells: 18.75, cut to 18.
    EXPECT_EQ(layout.Cell, 18);
    // The height comes from the uncut slot width, 225 * 8 / 12 = 150, plus the gap of 150; eight
    // cells of 18 would give only 294.
    EXPECT_EQ(layout.RowPitch, 300);
    // (6300 - 600 - 600 + 150) / 300 = 17.5, and only whole rows count.
    EXPECT_EQ(layout.Rows, 17);
    EXPECT_EQ(layout.PerPage, 170);
}

struct NoRoomCase {
    const char* name;
    PageSetup setup;
    std::int32_t boardColumns;
    std::int32_t boardRows;
};

void PrintTo(const NoRoomCase& c, std::ostream* out) { *out << c.name; }

class NoRoomTest : public testing::TestWithParam<NoRoomCase> {};

TEST_P(NoRoomTest, LeavesNoRoomWithoutDividingByZero)
{
    const NoRoomCase& c = GetParam();
    EXPECT_FALSE(LayOutPage(kTestPage, c.setup, c.boardColumns, c.boardRows).HasRoom);
}

INSTANTIATE_TEST_SUITE_P(
    Setups, NoRoomTest,
    testing::Values(NoRoomCase{"no columns", {1, 1, 1, 1, 0.25, 0}, 12, 8},
                    NoRoomCase{"negative columns", {1, 1, 1, 1, 0.25, -3}, 12, 8},
                    // A box 3 wide and 20 high in one column: a slot is taller than the page.
                    NoRoomCase{"tall box", {1, 1, 1, 1, 0.25, 1}, 5, 22},
                    NoRoomCase{"margins wider than the page", {4, 4, 1, 1, 0.25, 10}, 12, 8},
                    NoRoomCase{"slot narrower than the board", {1, 1, 1, 1, 0.25, 400}, 12, 8},
                    NoRoomCase{"gap swallows the slot", {1, 1, 1, 1, 0.75, 10}, 12, 8},
                    NoRoomCase{"margin beyond 32 bits", {1e300, 1, 1, 1, 0.25, 10}, 12, 8},
                    NoRoomCase{"negative margins beyond 32 bits", {-3e6, -3e6, 1, 1, 0.25, 1}, 12, 8},
                    NoRoomCase{"too many slots for 32 bits", {1, 1, -3e6, -3e6, 0, 300}, 12, 8}),
    [](const testing::TestParamInfo<NoRoomCase>& info) {
        std::string name = info.param.name;
        // GoogleTest accepts only letters, digits and underscores in the name of a parameterised
        // test.
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

struct SlotCase {
    std::int32_t divisor;
    std::int32_t cell;
    std::int32_t solution;
    std::int32_t x;
    std::int32_t y;
};

void PrintTo(const SlotCase& c, std::ostream* out)
{
    *out << "solution " << c.solution << " at divisor " << c.divisor;
}

// PrintTest is already a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second testing::Test base.
class PageSlotTest : public PrintTest, public testing::WithParamInterface<SlotCase> {};

// Every solution of the page is drawn in its slot, at the cell size and pen
// width of the layout, exactly as the board draws it there on its own.
TEST_P(PageSlotTest, DrawsTheSolutionInItsSlot)
{
    const SlotCase& c = GetParam();
    TForm1& window = Window();
    window.Packer = PackerWithSolutions(kWideBox, 171);
    ASSERT_EQ(window.Packer->GetSolutionCount(), 171);

    RecordingCanvas page;
    EXPECT_EQ(window.print(page, c.divisor, 1.0, 1.0, 1.0, 1.0, 0.25, 10, 0), 1);
    const auto drawings = DrawingsOn(page);
    ASSERT_EQ(drawings.size(), 170u);

    EXPECT_EQ(window.Packer->GetSearchBoard().GetPenWidth(), 2) << "the screen's pen width is back";

    window.Packer->ShowSolution(c.solution);
    // A fifth of the cell of 18, rounded down. It stays 3 at divisor 16 too, where the cell
    // shrinks to 1. The check for the restored width of 2 has to come before this call.
    window.Packer->SetPenWidth(3);
    RecordingCanvas expected;
    window.Packer->Draw(expected, c.cell, c.x, c.y);
    const auto& drawn = drawings[static_cast<std::size_t>(c.solution)];
    EXPECT_EQ(std::vector<CanvasCall>(drawn.begin(), drawn.end()), expected.Calls());
}

// Solution 169 is in column 9 of row 16: 600 + 9 * 375 = 3975 and 600 + 16 * 300 = 5400. The
// divisor is applied to the finished position and rounds down, so 975 / 16 gives 60, not 37 plus a
// divided pitch of 23 or 24 chosen separately.
INSTANTIATE_TEST_SUITE_P(WorkedExample, PageSlotTest,
                         testing::Values(SlotCase{1, 18, 0, 600, 600}, SlotCase{1, 18, 1, 975, 600},
                                         SlotCase{1, 18, 10, 600, 900}, SlotCase{1, 18, 169, 3975, 5400},
                                         SlotCase{16, 1, 0, 37, 37}, SlotCase{16, 1, 1, 60, 37},
                                         SlotCase{16, 1, 10, 37, 56}, SlotCase{16, 1, 169, 248, 337}));

struct PageCase {
    int stored;
    std::int32_t page;
    std::int32_t next;
    std::size_t drawn;
};

void PrintTo(const PageCase& c, std::ostream* out) { *out << "page " << c.page << " of " << c.stored; }

class PageCountTest : public PrintTest, public testing::WithParamInterface<PageCase> {};

TEST_P(PageCountTest, ReturnsTheNextPageUntilTheLast)
{
    const PageCase& c = GetParam();
    TForm1& window = Window();
    window.Packer = PackerWithSolutions(kWideBox, c.stored);
    ASSERT_EQ(window.Packer->GetSolutionCount(), c.stored);
    // A width that differs from the 2 print leaves behind, so that an untouched pen can be told
    // from a restored one.
    window.Packer->SetPenWidth(7);
    RecordingCanvas page;
    EXPECT_EQ(window.print(page, 1, 1.0, 1.0, 1.0, 1.0, 0.25, 10, c.page), c.next);
    EXPECT_EQ(DrawingsOn(page).size(), c.drawn);
    // A page beyond the last returns at once and leaves the pen as it was.
    const bool beyond = static_cast<std::int64_t>(c.page) * 170 > c.stored;
    // The page number is widened to 64 bits for this because INT_MAX * 170 overflows 32. Page 0 of
    // an empty packer is not beyond the last, as 0 > 0 is false, so the pen ends at 2 there.
    EXPECT_EQ(window.Packer->GetSearchBoard().GetPenWidth(), beyond ? 7 : 2);
}

INSTANTIATE_TEST_SUITE_P(Pages, PageCountTest,
                         testing::Values(PageCase{170, 0, -1, 170}, PageCase{171, 0, 1, 170},
                                         PageCase{171, 1, -1, 1}, PageCase{0, 0, -1, 0}, PageCase{171, 2, -1, 0},
                                         PageCase{171, INT_MAX, -1, 0}));

TEST_F(PrintTest, PrintDrawsNothingOnAPageWithoutRoom)
{
    TForm1& window = Window();
    window.Packer = PackerWithSolutions(kWideBox, 3);
    RecordingCanvas page;
    // Zero columns leave no room, and the answer is -1 although three solutions are waiting, so a
    // caller going from page to page stops.
    EXPECT_EQ(window.print(page, 1, 1.0, 1.0, 1.0, 1.0, 0.25, 0, 0), -1);
    EXPECT_TRUE(page.Calls().empty());
}

} // namespace
