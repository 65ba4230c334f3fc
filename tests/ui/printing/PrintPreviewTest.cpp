// The print preview window: its page stepper, its scales and what it shows.
#include "tests/ui/printing/PrintFixture.h"

#include "engine/search/QuiloPacker.h"
#include "ui/mainwindow/Unit1.h"
#include "ui/printing/Unit5.h"
#include "ui/widgets/PaintBox.h"
#include "ui/widgets/UpDown.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

namespace {

TEST(UpDownControl, StepsWithinItsRangeAndReportsOnlyMoves)
{
    UpDown control;
    control.SetMin(1);
    control.SetMax(3);
    control.SetPosition(1);
    QSignalSpy clicks(&control, &UpDown::Click);
    struct Press {
        QToolButton* arrow;
        std::int32_t position;
        int clicks;
    };
    // From 1, the left arrow has nowhere to go and sends no Click. Two steps right reach 3 with
    // two clicks, a third press at the maximum changes neither number, and the step back to 2 is
    // the third click.
    for (const Press& press : {Press{control.LeftArrow(), 1, 0}, Press{control.RightArrow(), 2, 1},
                               Press{control.RightArrow(), 3, 2}, Press{control.RightArrow(), 3, 2},
                               Press{control.LeftArrow(), 2, 3}}) {
        press.arrow->click();
        EXPECT_EQ(control.Position(), press.position);
        EXPECT_EQ(clicks.count(), press.clicks);
    }
    // The position is still 2 here, so lowering the maximum has to pull it down.
    control.SetMax(1);
    EXPECT_EQ(control.Position(), 1) << "the position stays within the range";
}

TEST_F(PrintTest, PreviewStopsAtTheLastPageAndReopensOnPageOneAtTheLastScale)
{
    TForm1& window = Window();
    // At 170 solutions a page, 171 fill page 1 and leave a single one for page 2.
    window.Packer = PackerWithSolutions(RectanglePicture(10, 6), 171);
    window.UpdateCommandStates(); // the result was put in place by the test
    window.ScrollBar1Scroll(5);
    ASSERT_EQ(window.Packer->GetShownSolution(), 4);

    // The last page is only discovered by drawing it, so a check of Max() means something only
    // after a forced repaint.
    const auto paint = [](TForm5& preview) { preview.PaintBox1->InvalidateAndUpdate(); };
    const auto status = [](TForm5& preview) { return preview.StatusBar1->currentMessage(); };

    EXPECT_TRUE(WithPreviewOpen([&](TForm5& preview) {
        EXPECT_EQ(preview.windowTitle(), "Print Preview");
        EXPECT_EQ(preview.UpDown1->Position(), 1);
        EXPECT_EQ(preview.UpDown1->Max(), 1000);
        EXPECT_EQ(status(preview), "1");
        EXPECT_EQ(preview.ScaleDivisor, 16);
        paint(preview);
        // 4800 / 16 is 300, and 6300 / 16 is 393.75, cut to 393.
        EXPECT_EQ(preview.PaintBox1->size(), QSize(300, 393));

        QTest::mouseClick(preview.UpDown1->RightArrow(), Qt::LeftButton);
        EXPECT_EQ(preview.UpDown1->Position(), 2);
        EXPECT_EQ(status(preview), "2");
        paint(preview); // page 2 holds the last solution
        EXPECT_EQ(preview.UpDown1->Max(), 2);
        QTest::mouseClick(preview.UpDown1->RightArrow(), Qt::LeftButton);
        EXPECT_EQ(preview.UpDown1->Position(), 2);

        QTest::mouseClick(preview.Button4, Qt::LeftButton);
        EXPECT_EQ(preview.ScaleDivisor, 2);
        paint(preview);
        EXPECT_EQ(preview.PaintBox1->size(), QSize(2400, 3150));
        // Its one solution is outlined in red at the slot's top-left corner,
        // (600 div 2, 600 div 2), with the pen not scaled down.
        const QImage page = preview.PaintBox1->Picture();
        // The slot's corner is at (300, 300) at this scale, so the first point lies on its left
        // edge and the second on its top edge, each ten pixels from the corner.
        EXPECT_EQ(page.pixelColor(300, 310), QColor(Qt::red));
        EXPECT_EQ(page.pixelColor(310, 300), QColor(Qt::red));
        // A second slot would have its left edge at 975 printer pixels, which is 487 at half
        // scale.
        EXPECT_NE(page.pixelColor(975 / 2, 310), QColor(Qt::red)) << "no second slot on page 2";
    }));
    EXPECT_EQ(window.Packer->GetShownSolution(), 4) << "the main window shows its solution again";

    // Reopening resets the page and the maximum found last time, but keeps the divisor of 2 chosen
    // with Button4.
    EXPECT_TRUE(WithPreviewOpen([&](TForm5& preview) {
        EXPECT_EQ(preview.UpDown1->Position(), 1);
        EXPECT_EQ(preview.UpDown1->Max(), 1000);
        EXPECT_EQ(status(preview), "1");
        EXPECT_EQ(preview.ScaleDivisor, 2);
        paint(preview);
        EXPECT_EQ(preview.PaintBox1->size(), QSize(2400, 3150));
        EXPECT_EQ(preview.UpDown1->Max(), 1000) << "page 1 is not the last";
    }));
}

} // namespace
