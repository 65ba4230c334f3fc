// What goes on paper besides the outlines, and the preview's additions: the
// page range chosen in the print dialog, pages in the pictures' colours with
// Coloured Pieces, a header line in the top margin with Print Headers that moves
// no outline, and the preview's Fit Page, page count, Print and Close.
#include "tests/ui/printing/PrintFixture.h"

#include "drawing/PackingPicture.h"
#include "drawing/PieceColours.h"
#include "engine/search/QuiloPacker.h"
#include "platform/PrintDialog.h"
#include "ui/mainwindow/Unit1.h"
#include "ui/printing/PageLayout.h"
#include "ui/printing/Unit5.h"
#include "ui/widgets/PaintBox.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QTest>

#include <set>
#include <tuple>

namespace {

// 170 solutions a page on the test printer: 9356 take 56 pages, the last with 6.
const std::string kWideBox = RectanglePicture(10, 6);
constexpr int kStored = 9356;
constexpr int kPages = 56;
constexpr int kPerPage = 170;

// The segments of a page, without their colours and widths.
std::vector<std::tuple<int, int, int, int>> SegmentsOf(const RecordingCanvas& page)
{
    // The drawing order is kept, so two pages compare equal only if the same edges come in the
    // same sequence.
    std::vector<std::tuple<int, int, int, int>> segments;
    for (const DrawnLine& line : page.Lines()) {
        segments.emplace_back(line.x1, line.y1, line.x2, line.y2);
    }
    return segments;
}

// Starts each test with a finished result of 56 pages in the main window. PrintPages runs the real
// print command with a dialog answer of its own, and the tests compare the documents that the test
// printer has recorded.
class PrintedPagesTest : public PrintTest {
protected:
    void SetUp() override
    {
        PrintTest::SetUp();
        Window().Packer = PackerWithSolutions(kWideBox, kStored);
        Window().UpdateCommandStates(); // the result was put in place by the test
        // The page count, the six solutions on the last page and the header texts all rest on this
        // exact number.
        ASSERT_EQ(Window().Packer->GetSolutionCount(), kStored);
    }

    // Prints with the dialog answering pages `from` to `to` (all for 0, 0), and
    // returns the document printed; the dialog's page count is kept.
    const PrintedDocument& PrintPages(int from, int to)
    {
        // This replaces the handler of PrintTest, so `dialogs` is not counted and `cancel` has no
        // effect from the first call on. With 0 for `from` no range is set, and the whole document
        // is printed.
        SetPrintDialogHandler([this, from, to](Printer& chosen) {
            offeredPages = chosen.GetPageCount();
            chosen.SetCopies(copies);
            if (from > 0) {
                chosen.SetPageRange(from, to);
            }
            return true;
        });
        Window().Print1->trigger();
        return printer->Documents.back();
    }

    // The page count the printer held when the dialog was last asked; 0 until PrintPages has run.
    int offeredPages = 0;
};

struct RangeCase {
    const char* name;
    int from;
    int to;
    std::vector<int> pages; // the pages printed, counting from 1
};

void PrintTo(const RangeCase& c, std::ostream* out) { *out << c.name; }

class PageRangeTest : public PrintedPagesTest, public testing::WithParamInterface<RangeCase> {};

// A full print serves as the reference, and each page of a range must repeat the drawing calls of
// the same page in it. That also shows that a range does not start numbering its solutions afresh.
TEST_P(PageRangeTest, PrintsOnlyThePagesChosen)
{
    const RangeCase& c = GetParam();
    // A copy, because the prints below add to the printer's list of documents. `copies` is still 1
    // here, so this run leaves one document.
    const PrintedDocument all = PrintPages(0, 0);
    ASSERT_EQ(all.Pages.size(), static_cast<std::size_t>(kPages));
    EXPECT_EQ(offeredPages, kPages) << "the dialog knows the page count";

    copies = 2;
    PrintPages(c.from, c.to);
    // One full document and two copies of the range; the copies are at indices 1 and 2.
    ASSERT_EQ(printer->Documents.size(), 3u) << "each copy holds the range";
    for (const PrintedDocument* copy : {&printer->Documents[1], &printer->Documents[2]}) {
        EXPECT_TRUE(copy->Ended);
        ASSERT_EQ(copy->Pages.size(), c.pages.size());
        for (std::size_t k = 0; k < c.pages.size(); ++k) {
            // Page numbers count from 1 and the recorded pages from 0: for the range 2 to 3, the
            // copy's first page is compared with all.Pages[1].
            EXPECT_EQ(copy->Pages[k].Calls(), all.Pages[static_cast<std::size_t>(c.pages[k] - 1)].Calls())
                << "page " << c.pages[k];
        }
    }
}

// The last case asks for 56 to 99 and gets page 56 alone, so the upper end is cut to the page
// count.
INSTANTIATE_TEST_SUITE_P(Ranges, PageRangeTest,
                         testing::Values(RangeCase{"TwoToThree", 2, 3, {2, 3}}, RangeCase{"OnlyTheFirst", 1, 1, {1}},
                                         RangeCase{"TheLastTwo", 55, 56, {55, 56}},
                                         RangeCase{"BeyondTheLastIsTheLast", 56, 99, {56}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrintedPagesTest, ColouredPiecesFillEachSolutionOverTheSameEdges)
{
    // Taken before the menu command switches the colours on, so that the same page exists in both
    // forms.
    const RecordingCanvas outlines = PrintPages(1, 1).Pages.front();
    Window().ColouredPieces1->trigger();
    const RecordingCanvas coloured = PrintPages(1, 1).Pages.front();
    EXPECT_EQ(SegmentsOf(coloured), SegmentsOf(outlines)) << "the same edges";

    std::set<std::tuple<int, int, int>> fills;
    Rgb brush;
    int filled = 0;
    // A fill does not carry its own colour, so the calls are replayed in order and the latest
    // brush colour is remembered for each rectangle.
    for (const CanvasCall& call : coloured.Calls()) {
        if (call.kind == CanvasCall::Kind::BrushColor) {
            brush = call.color;
        } else if (call.kind == CanvasCall::Kind::FillRect) {
            fills.insert({brush.red, brush.green, brush.blue});
            // The corners are (a, b) and (c, d), and the far edges do not count, so the product is
            // the area in pixels.
            filled += (call.c - call.a) * (call.d - call.b);
        }
    }
    const PageLayout layout = LayOutPage({4800, 6300, 600, 600}, PageSetup{}, 12, 8);
    // Each of the 170 slots holds a box of 10 x 6 cells, so the areas must add up to 170 * 60
    // squares of side Cell.
    EXPECT_EQ(filled, kPerPage * 60 * layout.Cell * layout.Cell) << "every cell of every slot filled once";
    for (const auto& [red, green, blue] : fills) {
        EXPECT_NE(std::find(kPiecePalette.begin(), kPiecePalette.end(),
                            Rgb{static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green),
                                static_cast<std::uint8_t>(blue)}),
                  kPiecePalette.end());
    }
    for (const DrawnLine& line : coloured.Lines()) {
        ASSERT_EQ(line.color, kPictureOutline);
        ASSERT_EQ(line.width, layout.Cell / 5);
    }

    // In the preview the line shrinks with the page, so that the colours show.
    RecordingCanvas preview;
    // Drawn straight to a canvas at divisor 16. The expected width is divided by 16 too, but never
    // falls below one pixel.
    Window().print(preview, 16, 1.0, 1.0, 1.0, 1.0, 0.25, 10, 0);
    // Without a line on the canvas the loop below would pass without checking anything.
    ASSERT_FALSE(preview.Lines().empty());
    for (const DrawnLine& line : preview.Lines()) {
        ASSERT_EQ(line.width, std::max(1, layout.Cell / 5 / 16));
    }
}

TEST_F(PrintedPagesTest, HeadersNameTheSetBoxAndSolutionsInTheTopMarginOnlyWhenAsked)
{
    // Printed before headers are switched on, as the reference for the position of the outlines.
    const PrintedDocument plain = PrintPages(0, 0);
    for (const RecordingCanvas& page : plain.Pages) {
        ASSERT_TRUE(page.Texts().empty()) << "nothing but the outlines by default";
    }
    Window().PrintHeaders1->trigger();
    const PrintedDocument headed = PrintPages(0, 0);
    ASSERT_EQ(headed.Pages.size(), plain.Pages.size());
    for (std::size_t k = 0; k < headed.Pages.size(); ++k) {
        EXPECT_EQ(headed.Pages[k].Lines(), plain.Pages[k].Lines()) << "the outlines stay where they were";
        ASSERT_EQ(headed.Pages[k].Texts().size(), 1u);
        const DrawnText& header = headed.Pages[k].Texts().front();
        EXPECT_EQ(header.x, 600) << "from the left margin";
        EXPECT_GT(header.y, 0);
        EXPECT_LE(header.y + header.height, 600) << "inside the top margin";
        // A point is 1/72 inch, so 12 * 600 / 72 gives 100 pixels.
        EXPECT_EQ(header.height, 100) << "12 points at 600 pixels an inch";
    }
    EXPECT_EQ(headed.Pages.front().Texts().front().text,
              "12 pentominoes, 10 x 6 box: solutions 1 to 170 of 9356");
    EXPECT_EQ(headed.Pages[1].Texts().front().text, "12 pentominoes, 10 x 6 box: solutions 171 to 340 of 9356");
    // The 55 pages before it hold 55 * 170 = 9350 solutions, so the last one starts at 9351 and
    // ends at the total instead of a full 170.
    EXPECT_EQ(headed.Pages.back().Texts().front().text, "12 pentominoes, 10 x 6 box: solutions 9351 to 9356 of 9356");
}

TEST_F(PrintedPagesTest, PreviewFitsThePageCountsThePagesAndPrintsAndCloses)
{
    EXPECT_TRUE(WithPreviewOpen([&](TForm5& preview) {
        // The specified scales and status stay as they are, 1/16 first.
        EXPECT_EQ(preview.ScaleDivisor, 16);
        EXPECT_EQ(preview.Button1->text(), "1/16");
        EXPECT_EQ(preview.Button1->geometry(), QRect(96, 8, 41, 25));
        EXPECT_EQ(preview.Button4->geometry(), QRect(240, 8, 41, 25));
        EXPECT_EQ(preview.StatusBar1->currentMessage(), "1");
        preview.PaintBox1->InvalidateAndUpdate();
        EXPECT_EQ(preview.PageCount->text(), "of 56");
        // The captions are measured in the font in use, so a button too narrow for its text fails
        // here.
        for (QPushButton* button : {preview.FitPageButton, preview.PrintButton, preview.CloseButton}) {
            EXPECT_TRUE(preview.Panel1->rect().contains(button->geometry())) << button->text().toStdString();
            EXPECT_GE(button->width(), button->fontMetrics().horizontalAdvance(button->text()))
                << button->text().toStdString();
        }
        EXPECT_EQ(preview.FitPageButton->text(), "Fit Page");

        const auto fits = [&] {
            // This is the room there would be without scroll bars, so bars left over from a larger
            // scale do not distort the comparison.
            const QSize room = preview.ScrollBox1->maximumViewportSize();
            return preview.PaintBox1->width() <= room.width() && preview.PaintBox1->height() <= room.height();
        };
        QTest::mouseClick(preview.FitPageButton, Qt::LeftButton);
        EXPECT_TRUE(preview.FitsPage());
        EXPECT_TRUE(fits()) << preview.PaintBox1->size().width() << " x " << preview.PaintBox1->size().height();
        const std::int32_t fitted = preview.ScaleDivisor;
        EXPECT_GT(fitted, 16) << "the designed window is smaller than the page at 1/16";
        // The next smaller divisor would make the page taller than the room, so the fitted one is
        // the smallest that works.
        EXPECT_GT(6300 / (fitted - 1), preview.ScrollBox1->maximumViewportSize().height()) << "no larger scale fits";
        // No button is pressed again: while Fit Page is on, a change of window size alone must
        // choose a new divisor.
        preview.resize(900, 900);
        EXPECT_LT(preview.ScaleDivisor, fitted) << "a larger window fits a larger page";
        EXPECT_TRUE(fits());
        // Choosing a fixed scale ends the fitting.
        QTest::mouseClick(preview.Button2, Qt::LeftButton);
        EXPECT_EQ(preview.ScaleDivisor, 8);
        EXPECT_FALSE(preview.FitsPage());
        preview.resize(435, 300);

        QTest::mouseClick(preview.PrintButton, Qt::LeftButton);
        // PrintPages was not used in this test, so the dialog of PrintTest answers: one copy and
        // no range, hence all 56 pages.
        ASSERT_EQ(printer->Documents.size(), 1u);
        EXPECT_EQ(printer->Documents.front().Pages.size(), static_cast<std::size_t>(kPages));
        EXPECT_TRUE(preview.isVisible()) << "printing leaves the preview open";
        // The preview is closed from inside the callback, so WithPreviewOpen afterwards closes a
        // window that is already hidden.
        QTest::mouseClick(preview.CloseButton, Qt::LeftButton);
        EXPECT_FALSE(preview.isVisible());
    }));
}

} // namespace
