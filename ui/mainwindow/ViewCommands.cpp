// The View menu: the grid drawn larger or smaller. The grid keeps its own pixels,
// CellSize to a cell, in which the box, the outlines and every position of the
// mouse are counted; a zoom changes only how many of the window's pixels a cell
// takes (GridView, PaintBox), so clicks, drags and Shift+drag rectangles edit the
// cells under the pointer at any zoom. Zoom In and Zoom Out step through a row of
// cell sizes, Actual Size goes back to the designed 15 pixels, and Fit Box makes
// the box's cells as large as the grid's room allows. Ctrl+wheel over the grid
// zooms a step a notch about the pointer; the plain wheel still browses. The zoom
// is remembered for the next run.
#include "model/QuiloPattern.h"
#include "platform/CommandGuard.h"
#include "ui/mainwindow/GridView.h"
#include "ui/mainwindow/Unit1.h"
#include "ui/mainwindow/WindowSettings.h"
#include "ui/widgets/PaintBox.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The cell sizes, in the window's pixels, that Zoom In and Zoom Out step through;
// 15 is the designed size.
constexpr std::array<std::int32_t, 14> kZoomSteps = {8, 10, 12, 15, 18, 21, 24, 30, 36, 45, 60, 75, 90, 120};

// The window's pixels that `cells` cells with their closing grid line take at a
// cell of `cellPixels`, drawn at `ratio` screen pixels to a window pixel: each
// cell a whole number of screen pixels, as the grid draws them.
int CellsLength(int cells, int cellPixels, qreal ratio, int cellSize)
{
    const auto device = static_cast<double>(std::llround(cellPixels * ratio));
    const double line = std::max(1.0, std::round(device / cellSize));
    return static_cast<int>(std::ceil((cells * device + line) / ratio));
}

// The next cell size up or down from `cell`.
std::int32_t ZoomStep(std::int32_t cell, bool in, std::int32_t smallest, std::int32_t largest)
{
    if (in) {
        const auto next = std::upper_bound(kZoomSteps.begin(), kZoomSteps.end(), cell);
        return next != kZoomSteps.end() ? *next : largest;
    }
    const auto next = std::lower_bound(kZoomSteps.begin(), kZoomSteps.end(), cell);
    return next != kZoomSteps.begin() ? *(next - 1) : smallest;
}

template <typename Handler>
QAction* AddCommand(QMenu* menu, const QString& caption, QObject* context, Handler handler)
{
    QAction* item = menu->addAction(caption);
    QObject::connect(item, &QAction::triggered, context, [handler] { RunGuarded(handler); });
    return item;
}

} // namespace

void TForm1::CreateViewMenu()
{
    View1 = MainMenu1->addMenu(QStringLiteral("&View"));
    ZoomIn1 = AddCommand(View1, QStringLiteral("Zoom &In"), this, [this] { ZoomIn1Click(); });
    // Ctrl+= too, for the keyboards where + needs Shift.
    ZoomIn1->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    ZoomOut1 = AddCommand(View1, QStringLiteral("Zoom &Out"), this, [this] { ZoomOut1Click(); });
    ZoomOut1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    ActualSize1 = AddCommand(View1, QStringLiteral("&Actual Size"), this, [this] { ActualSize1Click(); });
    ActualSize1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    View1->addSeparator();
    FitBox1 = AddCommand(View1, QStringLiteral("&Fit Box"), this, [this] { FitBox1Click(); });
}

std::int32_t TForm1::ZoomCell() const { return GridArea->Zoom(); }

void TForm1::SetZoom(std::int32_t cellPixels) { ZoomAt(cellPixels, QRectF(PaintBox1->rect()).center()); }

void TForm1::ZoomAt(std::int32_t cellPixels, QPointF anchor)
{
    const std::int32_t cell = std::clamp(cellPixels, kSmallestZoom, kLargestZoom);
    GridArea->SetZoom(cell, anchor);
    ZoomIn1->setEnabled(cell < kLargestZoom);
    ZoomOut1->setEnabled(cell > kSmallestZoom);
    SaveZoom(cell);
}

void TForm1::ZoomIn1Click() { SetZoom(ZoomStep(ZoomCell(), true, kSmallestZoom, kLargestZoom)); }

void TForm1::ZoomOut1Click() { SetZoom(ZoomStep(ZoomCell(), false, kSmallestZoom, kLargestZoom)); }

void TForm1::ActualSize1Click() { SetZoom(CellSize); }

// The box, with a free cell around it where the grid has one (so that a cell can
// be added beside it), fills the grid's room at the largest cell that shows it
// whole; where the grid then reaches past the room (a box far from the grid's
// corner), the scroll bars take their part of the room first. An empty box goes
// back to the actual size.
void TForm1::FitBox1Click()
{
    const QRect bounds = BoxCellBounds();
    if (bounds.isEmpty()) {
        ActualSize1Click();
        return;
    }
    const std::int32_t left = bounds.left();
    const std::int32_t top = bounds.top();
    const std::int32_t width = bounds.width();
    const std::int32_t height = bounds.height();
    const std::int32_t x0 = std::max(0, left - 1);
    const std::int32_t y0 = std::max(0, top - 1);
    const std::int32_t columns = left + width + 1 - x0;
    const std::int32_t rows = top + height + 1 - y0;
    const QSize extent = BoxExtent();
    const std::int32_t extentColumns = (extent.width() - 1) / CellSize;
    const std::int32_t extentRows = (extent.height() - 1) / CellSize;
    const qreal ratio = PaintBox1->DrawingRatio();
    const auto length = [&](int cells, int cell) { return CellsLength(cells, cell, ratio, CellSize); };
    std::int32_t cell = kSmallestZoom;
    for (std::int32_t size = kLargestZoom; size > kSmallestZoom; --size) {
        const bool scrolls = length(extentColumns, size) > GridArea->Room().width()
                             || length(extentRows, size) > GridArea->Room().height();
        const QSize room = scrolls ? GridArea->RoomBesideBars() : GridArea->Room();
        if (length(columns, size) <= room.width() && length(rows, size) <= room.height()) {
            cell = size;
            break;
        }
    }
    ZoomAt(cell, QPointF(0, 0));
    GridArea->EnsureVisible(QRect(x0 * CellSize, y0 * CellSize, columns * CellSize + 1, rows * CellSize + 1));
}

// A notch of the wheel, 120 units of its turn, zooms a step: up (away from the
// user) in, down out, about the grid's pixel under the pointer. Small turns of a
// touchpad add up to notches, as for browsing.
void TForm1::PaintBox1CtrlWheel(QPoint angleDelta, QPointF position)
{
    constexpr int kNotch = 120;
    const int turn = angleDelta.y() != 0 ? angleDelta.y() : angleDelta.x();
    if (turn == 0) {
        return;
    }
    if ((turn > 0) != (ZoomAngle > 0) && ZoomAngle != 0) {
        ZoomAngle = 0;
    }
    ZoomAngle += turn;
    while (ZoomAngle >= kNotch || ZoomAngle <= -kNotch) {
        const bool in = ZoomAngle > 0;
        ZoomAngle += in ? -kNotch : kNotch;
        ZoomAt(ZoomStep(ZoomCell(), in, kSmallestZoom, kLargestZoom), position);
    }
}
