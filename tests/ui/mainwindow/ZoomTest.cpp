// The View menu's zoom: clicks, drags and Shift+drag rectangles edit the cells
// under the pointer at every zoom and after Fit Box; the grid's scroll bars reach
// every cell of a zoomed box; Ctrl+wheel zooms about the pointer while the plain
// wheel browses; and the cells are drawn sharp, every grid line and every cell as
// wide as the others, at the screen's pixel ratio (the ctest entries
// Zoom.SharpAtDeviceRatio* run these under QT_SCALE_FACTOR 2 and 1.5).
#include "tests/support/MainWindowFixture.h"
#include "tests/support/SolutionFileSupport.h"

#include "controls/Digitbox.h"
#include "model/QuiloPattern.h"
#include "ui/mainwindow/GridView.h"
#include "ui/mainwindow/Unit1.h"
#include "ui/widgets/PaintBox.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <cmath>
#include <ostream>
#include <string>

namespace {

constexpr int kCell = 15;

bool InBox(const QuiloPattern& pattern, int x, int y)
{
    const std::int32_t slot = pattern.FindSlot(x, y);
    return slot < pattern.GetCount() && pattern.GetX(slot) == x && pattern.GetY(slot) == y;
}

// Where in a cell a click lands: its first pixel, its middle or its last.
enum class Where { First, Middle, Last };

// The paint box's pixel at that place of cell (x, y) on the axis, wherever the
// grid is scrolled to: the cell is drawn round(zoom * ratio) pixels of the screen
// wide, and a pixel of the window covers `ratio` of them.
int AlongCell(const TForm1& window, int cell, Where where, int origin)
{
    const qreal ratio = window.PaintBox1->devicePixelRatioF();
    const auto device = static_cast<qreal>(std::llround(window.ZoomCell() * ratio));
    switch (where) {
    case Where::First:
        return static_cast<int>(std::ceil(cell * device / ratio)) - origin;
    case Where::Middle:
        return static_cast<int>(std::floor((cell * device + device / 2) / ratio)) - origin;
    case Where::Last:
        break;
    }
    return static_cast<int>(std::floor(((cell + 1) * device - 1) / ratio)) - origin;
}

QPoint InCell(const TForm1& window, int x, int y, Where where)
{
    const QPoint origin = window.PaintBox1->Origin();
    return {AlongCell(window, x, where, origin.x()), AlongCell(window, y, where, origin.y())};
}

QPoint MiddleOf(const TForm1& window, int x, int y) { return InCell(window, x, y, Where::Middle); }

struct ZoomClick {
    const char* name;
    int zoom;
    QPoint cell; // the cell clicked
    Where where;
};

void PrintTo(const ZoomClick& c, std::ostream* out) { *out << c.name; }

class ZoomClickTest : public MainWindowTest, public testing::WithParamInterface<ZoomClick> {};

// The first and last pixels of a cell and its middle are the cell's, at zooms
// below, at and above the actual size, also where the cell size is no multiple of
// the grid's 15 pixels or of the screen's pixels.
TEST_P(ZoomClickTest, EditsTheCellUnderThePointer)
{
    const ZoomClick& c = GetParam();
    TForm1& window = Window();
    window.SetZoom(c.zoom);
    ASSERT_EQ(window.ZoomCell(), c.zoom);
    const QPoint at = InCell(window, c.cell.x(), c.cell.y(), c.where);
    QTest::mouseClick(window.PaintBox1, Qt::LeftButton, Qt::NoModifier, at);
    ASSERT_EQ(window.Pattern->GetCount(), 1);
    EXPECT_EQ(QPoint(window.Pattern->GetX(0), window.Pattern->GetY(0)), c.cell);
    QTest::mouseClick(window.PaintBox1, Qt::RightButton, Qt::NoModifier, at);
    EXPECT_EQ(window.Pattern->GetCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Zooms, ZoomClickTest,
    testing::Values(ZoomClick{"SmallestFirstPixel", 8, {5, 3}, Where::First},
                    ZoomClick{"SmallestLastPixel", 8, {5, 3}, Where::Last},
                    ZoomClick{"ActualSizeMiddle", 15, {2, 1}, Where::Middle},
                    ZoomClick{"ActualSizeLastPixel", 15, {2, 1}, Where::Last},
                    ZoomClick{"NoMultipleFirstPixel", 21, {7, 4}, Where::First},
                    ZoomClick{"NoMultipleLastPixel", 21, {7, 4}, Where::Last},
                    ZoomClick{"LargeMiddle", 60, {3, 2}, Where::Middle},
                    ZoomClick{"LargestLastPixel", 120, {3, 1}, Where::Last}),
    [](const auto& info) { return std::string(info.param.name); });

// A drag and a Shift+drag rectangle at a zoom edit the cells passed over and the
// cells of the rectangle, which is shown while dragging over exactly those cells.
TEST_F(MainWindowTest, DragsAndRectanglesEditTheCellsUnderThePointerWhenZoomed)
{
    TForm1& window = Window();
    window.SetZoom(36);
    PaintBox* grid = window.PaintBox1;
    QTest::mousePress(grid, Qt::LeftButton, Qt::NoModifier, MiddleOf(window, 1, 1));
    for (int x = 2; x <= 5; ++x) {
        QTest::mouseMove(grid, MiddleOf(window, x, 1));
    }
    QTest::mouseRelease(grid, Qt::LeftButton, Qt::NoModifier, MiddleOf(window, 5, 1));
    EXPECT_EQ(window.Pattern->GetCount(), 5);
    for (int x = 1; x <= 5; ++x) {
        EXPECT_TRUE(InBox(*window.Pattern, x, 1)) << x;
    }

    window.SetZoom(30);
    QTest::mousePress(grid, Qt::LeftButton, Qt::ShiftModifier, MiddleOf(window, 7, 2));
    QMouseEvent move(QEvent::MouseMove, QPointF(MiddleOf(window, 9, 4)), grid->mapToGlobal(QPointF(MiddleOf(window, 9, 4))),
                     Qt::NoButton, Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(grid, &move);
    EXPECT_EQ(grid->Selection(), QRect(7 * kCell, 2 * kCell, 3 * kCell + 1, 3 * kCell + 1));
    QTest::mouseRelease(grid, Qt::LeftButton, Qt::ShiftModifier, MiddleOf(window, 9, 4));
    EXPECT_EQ(window.Pattern->GetCount(), 5 + 9);
    for (int y = 2; y <= 4; ++y) {
        for (int x = 7; x <= 9; ++x) {
            EXPECT_TRUE(InBox(*window.Pattern, x, y)) << x << ", " << y;
        }
    }
}

TEST_F(MainWindowTest, ZoomStepsThroughItsSizesWithTheMenuAndTheKeys)
{
    TForm1& window = Window();
    EXPECT_EQ(window.ZoomCell(), window.CellSize) << "actual size at start";
    window.ZoomIn1->trigger();
    EXPECT_EQ(window.ZoomCell(), 18);
    window.ZoomOut1->trigger();
    window.ZoomOut1->trigger();
    EXPECT_EQ(window.ZoomCell(), 12);
    window.ActualSize1->trigger();
    EXPECT_EQ(window.ZoomCell(), 15);

    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(window.windowHandle(), Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(window.ZoomCell(), 18);
    QTest::keyClick(window.windowHandle(), Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_EQ(window.ZoomCell(), 21);
    QTest::keyClick(window.windowHandle(), Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(window.ZoomCell(), 18);
    QTest::keyClick(window.windowHandle(), Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(window.ZoomCell(), 15);

    window.SetZoom(1000);
    EXPECT_EQ(window.ZoomCell(), TForm1::kLargestZoom);
    EXPECT_FALSE(window.ZoomIn1->isEnabled());
    window.SetZoom(1);
    EXPECT_EQ(window.ZoomCell(), TForm1::kSmallestZoom);
    EXPECT_FALSE(window.ZoomOut1->isEnabled());
    EXPECT_TRUE(window.ZoomIn1->isEnabled());
}

// The hexomino blob, opened as a box picture, fills the grid after Fit Box at
// the largest cell that shows it with a free cell around it; clicks then edit
// the cells under the pointer, and the next larger cell would not fit.
TEST_F(MainWindowTest, FitBoxShowsTheWholeBoxAtTheLargestCellAndClicksFollowIt)
{
    TForm1& window = Window();
    ChooseSet(6);
    dialogAnswers = {QStringLiteral(TILMERA_EXAMPLES "/hexomino-blob.txt")};
    window.OpenBoxPicture1->trigger();
    ASSERT_TRUE(messages.empty()) << messages.front().text.toStdString();
    // Laid from cell (1, 1): 16 columns and 17 rows, with a free cell around.
    window.FitBox1->trigger();
    const int zoom = window.ZoomCell();
    const QSize room = window.GridArea->size();
    EXPECT_LE(18 * zoom + 1, room.width());
    EXPECT_LE(19 * zoom + 1, room.height());
    EXPECT_GT(19 * (zoom + 1) + 1, room.height()) << "a larger cell would fit";
    EXPECT_FALSE(window.GridArea->Across()->isVisible());
    EXPECT_FALSE(window.GridArea->Down()->isVisible());
    for (std::int32_t i = 0; i < window.Pattern->GetCount(); ++i) {
        ASSERT_TRUE(window.PaintBox1->VisibleArea().contains(
            QRect(window.Pattern->GetX(i) * kCell, window.Pattern->GetY(i) * kCell, kCell + 1, kCell + 1)));
    }
    ASSERT_TRUE(InBox(*window.Pattern, 9, 1));
    QTest::mouseClick(window.PaintBox1, Qt::RightButton, Qt::NoModifier, InCell(window, 9, 1, Where::Last));
    EXPECT_FALSE(InBox(*window.Pattern, 9, 1));
    QTest::mouseClick(window.PaintBox1, Qt::LeftButton, Qt::NoModifier, InCell(window, 9, 1, Where::First));
    EXPECT_TRUE(InBox(*window.Pattern, 9, 1));
    EXPECT_EQ(window.Pattern->GetCount(), 210);

    window.ClearBox1->trigger();
    window.FitBox1->trigger();
    EXPECT_EQ(window.ZoomCell(), window.CellSize) << "an empty box goes back to the actual size";
}

// Zoomed in on a box wider than the grid's room, the scroll bars reach every
// cell of it, and a click where they were moved to edits the cell there.
TEST_F(MainWindowTest, ScrollBarsReachEveryCellOfAZoomedBox)
{
    TForm1& window = Window();
    Solve20x3();
    window.SetZoom(60);
    QScrollBar* across = window.GridArea->Across();
    ASSERT_TRUE(across->isVisible());
    across->setValue(across->maximum());
    EXPECT_TRUE(window.PaintBox1->VisibleArea().contains(QRect(19 * kCell, 2 * kCell, kCell + 1, kCell + 1)));
    QTest::mouseClick(window.PaintBox1, Qt::RightButton, Qt::NoModifier, MiddleOf(window, 19, 2));
    EXPECT_FALSE(InBox(*window.Pattern, 19, 2));
    EXPECT_EQ(window.Pattern->GetCount(), 59);
    window.ActualSize1->trigger();
    EXPECT_FALSE(across->isVisible());
    EXPECT_EQ(window.PaintBox1->Origin(), QPoint(0, 0));
}

void TurnWheel(PaintBox* grid, QPoint at, int angle, Qt::KeyboardModifiers keys)
{
    QWheelEvent wheel(QPointF(at), grid->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, angle), Qt::NoButton, keys,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid, &wheel);
}

// Ctrl+wheel zooms a step a notch and keeps the grid's cell under the pointer
// there, as far as the grid scrolls (here across: the strip is wider than the
// room at these zooms, and lower); the wheel alone browses and leaves the zoom
// alone.
TEST_F(MainWindowTest, CtrlWheelZoomsAboutThePointerAndThePlainWheelBrowses)
{
    TForm1& window = Window();
    Solve20x3();
    ASSERT_EQ(window.DigitBox1->Value(), 8u);
    window.SetZoom(45);
    PaintBox* grid = window.PaintBox1;
    const QPoint pointer(300, 60);
    const QPoint under = grid->PictureAt(pointer);
    TurnWheel(grid, pointer, 120, Qt::ControlModifier);
    EXPECT_EQ(window.ZoomCell(), 60);
    EXPECT_EQ(window.DigitBox1->Value(), 8u) << "no browsing";
    TurnWheel(grid, pointer, 240, Qt::ControlModifier);
    EXPECT_EQ(window.ZoomCell(), 90);
    ASSERT_TRUE(window.GridArea->Across()->isVisible());
    EXPECT_LE(std::abs(grid->PictureAt(pointer).x() - under.x()), 1) << "the cell under the pointer stays";
    TurnWheel(grid, pointer, -60, Qt::ControlModifier);
    EXPECT_EQ(window.ZoomCell(), 90) << "half a notch";
    TurnWheel(grid, pointer, -60, Qt::ControlModifier);
    EXPECT_EQ(window.ZoomCell(), 75);
    EXPECT_LE(std::abs(grid->PictureAt(pointer).x() - under.x()), 1);

    TurnWheel(grid, pointer, 120, Qt::NoModifier);
    EXPECT_EQ(window.DigitBox1->Value(), 7u) << "the wheel away from you goes back";
    EXPECT_EQ(window.ZoomCell(), 75);
}

// The shown colours of a row of the grid's pixels as runs: each colour with how
// many pixels it lasts.
std::vector<std::pair<QRgb, int>> Runs(const QImage& image, int y, int from, int to)
{
    std::vector<std::pair<QRgb, int>> runs;
    for (int x = from; x < to; ++x) {
        const QRgb pixel = image.pixel(x, y);
        if (!runs.empty() && runs.back().first == pixel) {
            ++runs.back().second;
        } else {
            runs.push_back({pixel, 1});
        }
    }
    return runs;
}

class SharpZoomTest : public MainWindowTest, public testing::WithParamInterface<int> {};

// Along a row through the first row of cells, navy grid lines and the window's
// background alternate, every line as wide as the others and every cell's inside
// too, in whole pixels of the screen; box cells are solid navy and no pixel is a
// blend. What the window shows (grab) is the same picture pixel for pixel.
TEST_P(SharpZoomTest, DrawsEveryLineAndCellAlikeOnTheScreensPixels)
{
    TForm1& window = Window();
    const qreal ratio = window.PaintBox1->devicePixelRatioF();
    if (const QByteArray expected = qgetenv("TILMERA_TEST_DEVICE_RATIO"); !expected.isEmpty()) {
        ASSERT_EQ(ratio, expected.toDouble()) << "the run's scale factor reaches the grid";
    }
    window.SetZoom(GetParam());
    ClickCell(1, 1);
    ASSERT_EQ(window.Pattern->GetCount(), 1);
    window.PaintBox1->repaint();
    const QImage picture = window.PaintBox1->Picture();
    const int cell = static_cast<int>(std::llround(GetParam() * ratio));
    const int line = std::max(1, static_cast<int>(std::lround(cell / 15.0)));
    ASSERT_GE(picture.width(), 4 * cell);

    const QRgb navy = qRgb(0, 0, 128);
    const QRgb background = window.palette().color(QPalette::Window).rgb();
    const auto runs = Runs(picture, cell / 2, 0, 4 * cell + line);
    ASSERT_EQ(runs.size(), 9u);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].first, i % 2 == 0 ? navy : background) << "run " << i;
        EXPECT_EQ(runs[i].second, i % 2 == 0 ? line : cell - line) << "run " << i;
    }
    const int row = window.Pattern->GetY(0);
    const int column = window.Pattern->GetX(0);
    const auto boxRun = Runs(picture, row * cell + cell / 2, column * cell, (column + 1) * cell + line);
    ASSERT_EQ(boxRun.size(), 1u) << "a box cell is one navy square with its lines";
    EXPECT_EQ(boxRun[0].first, navy);

    const QImage shown = window.PaintBox1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown.devicePixelRatio(), ratio);
    ASSERT_EQ(shown.size(), picture.size());
    EXPECT_TRUE(shown.copy() == picture.convertToFormat(QImage::Format_RGB32).copy()) << "the grab shows the picture";
}

INSTANTIATE_TEST_SUITE_P(Zooms, SharpZoomTest, testing::Values(8, 15, 21, 36, 120),
                         [](const auto& info) { return "Cell" + std::to_string(info.param); });

} // namespace
