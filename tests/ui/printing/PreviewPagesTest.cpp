// The print preview on its own, without a main window: it counts, draws and
// prints exactly the pages it is handed, and lets them go when it is closed.
#include "canvas/RecordingCanvas.h"
#include "tests/support/Patience.h"
#include "tests/ui/printing/TestPrinter.h"
#include "ui/printing/Unit5.h"
#include "ui/widgets/PaintBox.h"
#include "ui/widgets/UpDown.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

// Three pages of a printer of its own; every page drawn and every print asked
// for is written down.
struct HandedPages {
    TestPrinter Printer;
    std::vector<std::pair<std::int32_t, std::int32_t>> Drawn; // (page, divisor)
    int Prints = 0;

    PreviewPages Pages()
    {
        PreviewPages pages;
        pages.Any = [] { return true; };
        pages.PagePrinter = [this]() -> const ::Printer& { return Printer; };
        pages.Count = [] { return 3; };
        pages.Draw = [this](Canvas&, std::int32_t divisor, std::int32_t page) {
            Drawn.emplace_back(page, divisor);
            return page == 2 ? -1 : page + 1;
        };
        pages.Print = [this] { ++Prints; };
        return pages;
    }
};

// Shows `pages` in `preview` and runs `whileOpen` once it is open; false when
// the preview never opened.
bool WhileShown(TForm5& preview, PreviewPages pages, const std::function<void()>& whileOpen)
{
    bool opened = false;
    QTimer::singleShot(0, [&] {
        if (QApplication::activeModalWidget() == &preview
            && QTest::qWaitForWindowExposed(&preview, kPatienceMilliseconds)) {
            opened = true;
            whileOpen();
        }
        preview.close();
    });
    preview.ShowPages(std::move(pages));
    return opened;
}

} // namespace

TEST(PreviewPages, AreCountedDrawnAndPrintedThroughWhatTheyAreHanded)
{
    TForm5 preview(nullptr);
    HandedPages handed;
    EXPECT_TRUE(WhileShown(preview, handed.Pages(), [&] {
        EXPECT_EQ(preview.PageCount->text(), "of 3");
        preview.PaintBox1->InvalidateAndUpdate();
        // The page at 1/16 of the printer's 4800 x 6300 pixels.
        EXPECT_EQ(preview.PaintBox1->size(), QSize(300, 393));
        ASSERT_FALSE(handed.Drawn.empty());
        EXPECT_EQ(handed.Drawn.back(), std::make_pair(0, 16));

        QTest::mouseClick(preview.UpDown1->RightArrow(), Qt::LeftButton);
        QTest::mouseClick(preview.UpDown1->RightArrow(), Qt::LeftButton);
        preview.PaintBox1->InvalidateAndUpdate();
        EXPECT_EQ(handed.Drawn.back(), std::make_pair(2, 16));
        EXPECT_EQ(preview.UpDown1->Max(), 3) << "the arrows stop at the page the drawing calls the last";

        QTest::mouseClick(preview.PrintButton, Qt::LeftButton);
        EXPECT_EQ(handed.Prints, 1);
    }));
}

TEST(PreviewPages, AreLetGoWhenThePreviewCloses)
{
    TForm5 preview(nullptr);
    HandedPages handed;
    ASSERT_TRUE(WhileShown(preview, handed.Pages(), [] {}));
    handed.Drawn.clear();
    RecordingCanvas canvas;
    preview.PaintBox1Paint(canvas);
    preview.PrintClick();
    preview.ShowPageCount();
    EXPECT_TRUE(handed.Drawn.empty());
    EXPECT_EQ(handed.Prints, 0);
    EXPECT_EQ(preview.PageCount->text(), "") << "nothing is counted once the pages are gone";
}

TEST(PreviewPages, ThatFailShowAnEmptyPageAndNoCount)
{
    TForm5 preview(nullptr);
    HandedPages handed;
    PreviewPages pages = handed.Pages();
    pages.Count = []() -> std::int32_t { throw std::runtime_error("not a number"); };
    pages.Draw = [](Canvas&, std::int32_t, std::int32_t) -> std::int32_t { throw std::runtime_error("not a number"); };
    EXPECT_TRUE(WhileShown(preview, std::move(pages), [&] {
        preview.PaintBox1->InvalidateAndUpdate();
        EXPECT_EQ(preview.PageCount->text(), "");
        EXPECT_EQ(preview.UpDown1->Max(), 1000);
    }));
}
