// Every cell of the box can be seen and edited: an opened box picture larger than
// the grid at the window's designed size makes the window grow to show it whole,
// as far as the screen allows, and the grid scrolls to the rest; no cell is drawn
// past the grid's border; clicks at scrolled positions edit the cells under the
// pointer; and a status bar grown to more lines takes no row of the grid.
#include "tests/support/MainWindowFixture.h"
#include "tests/support/SolutionFileSupport.h"

#include "model/QuiloPattern.h"
#include "ui/mainwindow/GridView.h"
#include "ui/mainwindow/Unit1.h"
#include "ui/widgets/PaintBox.h"
#include "ui/widgets/SpeedButton.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QWindow>

#include <fstream>
#include <ostream>
#include <string>

namespace {

constexpr int kCell = 15;

// Cell (x, y) with its four grid lines, in the grid's pixels.
QRect CellRect(int x, int y) { return {x * kCell, y * kCell, kCell + 1, kCell + 1}; }

bool InBox(const QuiloPattern& pattern, int x, int y)
{
    const std::int32_t slot = pattern.FindSlot(x, y);
    return slot < pattern.GetCount() && pattern.GetX(slot) == x && pattern.GetY(slot) == y;
}

QRect ScreenRoom(const TForm1& window) { return window.screen()->availableGeometry(); }

// A click that the window system delivers: to the window at that point, which
// hands it to the widget under it, as a real pointer's click goes.
void ClickOnScreen(TForm1& window, int x, int y, Qt::MouseButton button)
{
    const QPoint atGrid = CellRect(x, y).center();
    const QPoint inView = atGrid - window.PaintBox1->Origin();
    ASSERT_TRUE(window.PaintBox1->rect().contains(inView)) << "cell " << x << ", " << y << " is not in view";
    QTest::mouseClick(window.windowHandle(), button, Qt::NoModifier, window.PaintBox1->mapTo(&window, inView));
}

// Nothing is drawn right of the grid's last vertical line or below its last
// horizontal one: there only the window's background shows.
void ExpectNothingPastTheGrid(const TForm1& window)
{
    const QImage picture = window.PaintBox1->Picture();
    const QSize grid = window.GridArea->GridSize();
    const QPoint origin = window.PaintBox1->Origin();
    const int right = (grid.width() - 1) / kCell * kCell - origin.x();
    const int bottom = (grid.height() - 1) / kCell * kCell - origin.y();
    const QRgb background = window.palette().color(QPalette::Window).rgb();
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (x > right || y > bottom) {
                ASSERT_EQ(picture.pixel(x, y), background) << "at " << x << ", " << y << " of the view";
            }
        }
    }
}

struct OpenedBox {
    const char* name;
    int pieceSize;
    std::string picture;
};

void PrintTo(const OpenedBox& c, std::ostream* out) { *out << c.name; }

class OpenedBoxTest : public MainWindowTest, public testing::WithParamInterface<OpenedBox> {
protected:
    void Open()
    {
        if (GetParam().pieceSize != 5) {
            ChooseSet(GetParam().pieceSize);
        }
        const std::filesystem::path path = folder / "box.txt";
        std::ofstream(path, std::ios::binary) << GetParam().picture;
        dialogAnswers = {Name(path)};
        Window().OpenBoxPicture1->trigger();
        QApplication::processEvents();
        ASSERT_TRUE(messages.empty()) << messages.front().text.toStdString();
        ASSERT_EQ(Window().Pattern->GetCount(), Window().Pattern->GetCapacity());
    }

    TempFolder folder;
};

// The window grows to show the whole box, and where the screen is too small for
// that, it takes the screen's whole width or height and the grid scrolls: every
// cell is in view at once or once scrolled to, inside the grid's border.
TEST_P(OpenedBoxTest, ShowsEveryCellWhole)
{
    TForm1& window = Window();
    Open();
    const QRect room = ScreenRoom(window);
    EXPECT_TRUE(room.contains(window.frameGeometry())) << "the window stays on the screen";
    const QSize grid = window.GridArea->GridSize();
    for (std::int32_t i = 0; i < window.Pattern->GetCount(); ++i) {
        const QRect cell = CellRect(window.Pattern->GetX(i), window.Pattern->GetY(i));
        ASSERT_LE(cell.right(), grid.width() - 1) << "cell " << i << " past the grid's right border";
        ASSERT_LE(cell.bottom(), grid.height() - 1) << "cell " << i << " past the grid's bottom border";
        if (!window.PaintBox1->VisibleArea().contains(cell)) {
            // Not in view at once only where the window could not grow enough.
            const bool across = cell.right() > window.PaintBox1->VisibleArea().right();
            if (across) {
                EXPECT_TRUE(window.GridArea->Across()->isVisible());
                EXPECT_EQ(window.frameGeometry().width(), room.width());
            } else {
                EXPECT_TRUE(window.GridArea->Down()->isVisible());
                EXPECT_EQ(window.frameGeometry().height(), room.height());
            }
            window.GridArea->EnsureVisible(cell);
            ASSERT_TRUE(window.PaintBox1->VisibleArea().contains(cell)) << "cell " << i << " cannot be scrolled to";
        }
    }
    window.GridArea->EnsureVisible(CellRect(window.GridArea->GridSize().width() / kCell, 0));
    window.PaintBox1->repaint();
    ExpectNothingPastTheGrid(window);
}

// Scrolled to the box's far corner, a right-click removes the cell under the
// pointer, the grid staying where it is, and a left-click there adds it again;
// scrolled back, a left-click beside the box on the left adds that cell.
TEST_P(OpenedBoxTest, ClicksAtScrolledPositionsEditTheCellsUnderThePointer)
{
    TForm1& window = Window();
    Open();
    // Small enough that the grid scrolls.
    window.resize(300, 300);
    QApplication::processEvents();
    ASSERT_TRUE(window.GridArea->Across()->isVisible() || window.GridArea->Down()->isVisible());
    const std::int32_t last = window.Pattern->GetCount() - 1;
    const int x = window.Pattern->GetX(last);
    const int y = window.Pattern->GetY(last);
    window.GridArea->EnsureVisible(CellRect(x + 1, y + 1));
    ASSERT_NE(window.PaintBox1->Origin(), QPoint(0, 0));

    const QPoint scrolled = window.PaintBox1->Origin();
    ClickOnScreen(window, x, y, Qt::RightButton);
    EXPECT_FALSE(InBox(*window.Pattern, x, y));
    EXPECT_EQ(window.Pattern->GetCount(), last);
    EXPECT_EQ(window.PaintBox1->Origin(), scrolled) << "the grid stays under the pointer";
    ClickOnScreen(window, x, y, Qt::LeftButton);
    EXPECT_TRUE(InBox(*window.Pattern, x, y));
    EXPECT_EQ(window.Pattern->GetCount(), last + 1);
    // The box's first cell, at the top-left, and a free cell left of it.
    window.GridArea->EnsureVisible(CellRect(0, 0));
    ASSERT_EQ(window.PaintBox1->Origin(), QPoint(0, 0));
    const int firstX = window.Pattern->GetX(0);
    const int firstY = window.Pattern->GetY(0);
    ClickOnScreen(window, firstX, firstY, Qt::RightButton);
    EXPECT_FALSE(InBox(*window.Pattern, firstX, firstY));
    ClickOnScreen(window, firstX - 1, firstY, Qt::LeftButton);
    EXPECT_TRUE(InBox(*window.Pattern, firstX - 1, firstY));
    EXPECT_EQ(window.Pattern->GetCount(), last + 1);
}

std::string OneRowOf60() { return std::string(60, '#') + "\n"; }

INSTANTIATE_TEST_SUITE_P(Boxes, OpenedBoxTest,
                         testing::Values(OpenedBox{"HexominoBlob", 6, ExamplePicture("hexomino-blob.txt")},
                                         OpenedBox{"OneRowOf60", 5, OneRowOf60()}),
                         [](const auto& info) { return std::string(info.param.name); });

// The blob's 17 rows and one of margin above and below fit on any screen: the
// window grows to show them without a scroll bar.
TEST_F(MainWindowTest, HexominoBlobOpensWithoutScrolling)
{
    TForm1& window = Window();
    ChooseSet(6);
    dialogAnswers = {Name(std::filesystem::path(TILMERA_EXAMPLES) / "hexomino-blob.txt")};
    window.OpenBoxPicture1->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(window.GridArea->Across()->isVisible());
    EXPECT_FALSE(window.GridArea->Down()->isVisible());
    EXPECT_GE(window.PaintBox1->height(), 19 * kCell + 1) << "rows 0 to 18: the box and a free row each side";
    EXPECT_EQ(window.PaintBox1->width(), 550) << "the box is narrower than the grid already was";
}

// A solution file whose box lies beyond the grid at the designed size: the
// window grows to show it whole with its solution, as it does for a box picture.
TEST_F(MainWindowTest, OpenedSolutionFileShowsItsBoxWhole)
{
    TForm1& window = Window();
    std::string picture(20, '\n');
    for (int row = 0; row < 3; ++row) {
        picture += std::string(30, '.') + std::string(20, '#') + "\n";
    }
    const Solved strip(picture, 5, 1);
    ASSERT_EQ(strip.pattern->GetX(0), 30);
    ASSERT_EQ(strip.pattern->GetY(0), 20);
    TempFolder folder;
    WriteFileBytes(folder / "far.tlm", strip.FileBytes());
    dialogAnswers = {Name(folder / "far.tlm")};
    window.Open1->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(messages.empty()) << messages.front().text.toStdString();
    ASSERT_EQ(window.SolutionShown, 1);
    EXPECT_TRUE(window.PaintBox1->VisibleArea().contains(QRect(30 * kCell, 20 * kCell, 20 * kCell + 1, 3 * kCell + 1)));
    EXPECT_FALSE(window.GridArea->Across()->isVisible());
    EXPECT_FALSE(window.GridArea->Down()->isVisible());
    EXPECT_TRUE(ScreenRoom(window).contains(window.frameGeometry()));
}

// At start-up the grid has its designed room and no scroll bars.
TEST_F(MainWindowTest, GridHasNoScrollBarsAtStartUp)
{
    TForm1& window = Window();
    EXPECT_EQ(window.GridArea->size(), QSize(550, 244));
    EXPECT_EQ(window.PaintBox1->size(), QSize(550, 244));
    EXPECT_FALSE(window.GridArea->Across()->isVisible());
    EXPECT_FALSE(window.GridArea->Down()->isVisible());
    EXPECT_EQ(window.PaintBox1->Origin(), QPoint(0, 0));
}

// A drag that leaves the grid on the right adds the cells beyond its edge, as
// a drag does; the grid then reaches them, and they can be scrolled to.
TEST_F(MainWindowTest, CellsDraggedPastTheEdgeCanBeScrolledTo)
{
    TForm1& window = Window();
    PaintBox* grid = window.PaintBox1;
    QTest::mousePress(grid, Qt::LeftButton, Qt::NoModifier, CellRect(35, 3).center());
    const QPoint beyond = CellRect(38, 3).center();
    QMouseEvent move(QEvent::MouseMove, QPointF(beyond), grid->mapToGlobal(QPointF(beyond)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid, &move);
    QTest::mouseRelease(grid, Qt::LeftButton, Qt::NoModifier, beyond);
    ASSERT_TRUE(InBox(*window.Pattern, 38, 3));
    EXPECT_TRUE(window.GridArea->Across()->isVisible());
    window.GridArea->EnsureVisible(CellRect(38, 3));
    EXPECT_TRUE(window.PaintBox1->VisibleArea().contains(CellRect(38, 3)));
}

// A box down to the grid's last row, and a reason for it that takes the status
// bar more than one line: the window grows by what the status bar does, the
// grid keeps every row, and both shrink back when the status bar is one line
// again.
TEST_F(MainWindowTest, LongStatusTakesNoRowOfTheGrid)
{
    TForm1& window = Window();
    ChooseSet(6);
    const QSize designed = window.size();
    // 15 x 14 on rows 2 to 15, the last row the grid shows: no packing exists.
    std::string box = "\n\n";
    for (int row = 0; row < 14; ++row) {
        box += "." + std::string(15, '#') + "\n";
    }
    DrawBox(box);
    ASSERT_EQ(window.Pattern->GetCount(), 210);
    QTest::mouseClick(window.SpeedButton1, Qt::LeftButton);
    ASSERT_TRUE(WaitForSearchEnd(10000));
    QApplication::processEvents();
    ASSERT_GT(window.StatusBar1->height(), 19) << window.SearchStatus->text().toStdString();

    EXPECT_EQ(window.PaintBox1->height(), 244);
    EXPECT_FALSE(window.GridArea->Down()->isVisible());
    EXPECT_EQ(window.height(), designed.height() + window.StatusBar1->height() - 19);
    for (std::int32_t i = 0; i < window.Pattern->GetCount(); ++i) {
        const QRect cell = CellRect(window.Pattern->GetX(i), window.Pattern->GetY(i));
        ASSERT_TRUE(window.PaintBox1->VisibleArea().contains(cell)) << "cell " << i << " hidden";
    }

    ClickCell(1, 2, Qt::RightButton);
    QApplication::processEvents();
    EXPECT_EQ(window.StatusBar1->height(), 19);
    EXPECT_EQ(window.size(), designed);
}

// While a search runs, the status bar keeps the lines its account has needed,
// here while the window was narrower, so that the window does not jump with
// every account a line shorter; when the search is stopped, it fits the last
// account, and the window gives back what it took.
TEST_F(MainWindowTest, StatusBarKeepsItsLinesUntilTheSearchEnds)
{
    TForm1& window = Window();
    const QSize designed = window.size();
    StartLongSearch();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.SearchStatus->text().startsWith("Searching: "); }, 5000));
    window.resize(300, window.height());
    QApplication::processEvents();
    const int narrow = window.StatusBar1->height();
    ASSERT_GT(narrow, 19) << window.SearchStatus->text().toStdString();
    EXPECT_EQ(window.GridArea->height(), 244);
    window.resize(designed.width(), window.height());
    QApplication::processEvents();
    EXPECT_EQ(window.StatusBar1->height(), narrow);
    EXPECT_EQ(window.GridArea->height(), 244);

    QTest::mouseClick(window.SpeedButton2, Qt::LeftButton);
    QApplication::processEvents();
    const QLabel& label = *window.SearchStatus;
    const QRect needed = label.fontMetrics().boundingRect(QRect(0, 0, label.contentsRect().width(), 0),
                                                          Qt::TextWordWrap, label.text());
    EXPECT_EQ(window.StatusBar1->height(), std::max(19, needed.height() + 19 - label.fontMetrics().height()));
    EXPECT_EQ(window.GridArea->height(), 244);
    EXPECT_EQ(window.height(), designed.height() + window.StatusBar1->height() - 19);
}

} // namespace
