// The grid's size, which follows the box: every cell of the box, and of the box
// the search was built from (where its solutions are drawn), is within the grid,
// scrolled into view where the window gives the grid less room. An opened box
// makes the window grow to show it whole, as far as the screen allows; and the
// window grows and shrinks with the status bar, so that a long account of the
// search takes no row of the grid. The window never grows past the screen and
// is left alone while maximised or full screen.
#include "engine/board/QuiloBox.h"
#include "model/QuiloPattern.h"
#include "ui/mainwindow/GridView.h"
#include "ui/mainwindow/Unit1.h"
#include "ui/widgets/PaintBox.h"

#include <QScreen>

#include <algorithm>
#include <climits>

QSize TForm1::BoxExtent() const
{
    std::int32_t columns = 0;
    std::int32_t rows = 0;
    for (std::int32_t i = 0; i < Pattern->GetCount(); ++i) {
        columns = std::max(columns, Pattern->GetX(i) + 1);
        rows = std::max(rows, Pattern->GetY(i) + 1);
    }
    for (const GridCell& c : Extras.mayStayEmpty) {
        columns = std::max(columns, c.x + 1);
        rows = std::max(rows, c.y + 1);
    }
    for (const KeptPiece& piece : Extras.kept) {
        for (const GridCell& c : piece.cells) {
            columns = std::max(columns, c.x + 1);
            rows = std::max(rows, c.y + 1);
        }
    }
    if (const HeldSearch* search = Result()) {
        // The search's board is the box with a border of one cell.
        const QuiloBox& board = search->BoardOnView();
        columns = std::max(columns, board.GetBoxLeft() + board.GetBoxColumns() - 2);
        rows = std::max(rows, board.GetBoxTop() + board.GetBoxRows() - 2);
    }
    // The last cell's closing grid line is the extent's last pixel.
    return {columns * CellSize + 1, rows * CellSize + 1};
}

void TForm1::FitGridToBox() { GridArea->SetExtent(BoxExtent()); }

QRect TForm1::BoxCellBounds() const
{
    QRect bounds;
    const auto take = [&bounds](const GridCell& c) { bounds |= QRect(c.x, c.y, 1, 1); };
    for (std::int32_t i = 0; i < Pattern->GetCount(); ++i) {
        take({Pattern->GetX(i), Pattern->GetY(i)});
    }
    for (const GridCell& c : Extras.mayStayEmpty) {
        take(c);
    }
    for (const KeptPiece& piece : Extras.kept) {
        for (const GridCell& c : piece.cells) {
            take(c);
        }
    }
    return bounds;
}

void TForm1::ShowWholeBox()
{
    FitGridToBox();
    // A free cell after the box, as there is one before it where a box picture is
    // laid.
    const QSize extent = BoxExtent() + QSize(CellSize, CellSize);
    // In the window's pixels, at the zoom the grid is drawn at.
    const QSize wanted(PaintBox1->ViewLength(extent.width()), PaintBox1->ViewLength(extent.height()));
    GrowWindow((wanted - GridArea->size()).expandedTo(QSize(0, 0)));
    const QRect cells = BoxCellBounds();
    if (cells.isEmpty()) {
        return;
    }
    const std::int32_t left = cells.left();
    const std::int32_t top = cells.top();
    const std::int32_t width = cells.width();
    const std::int32_t height = cells.height();
    // With a free cell around it where there is one, as the window has grown to show.
    const QRect box(left * CellSize, top * CellSize, width * CellSize + 1, height * CellSize + 1);
    GridArea->EnsureVisible(box.adjusted(-CellSize, -CellSize, CellSize, CellSize) & QRect(0, 0, INT_MAX, INT_MAX));
}

QSize TForm1::GrowWindow(QSize by)
{
    QScreen* display = screen();
    if ((by.width() <= 0 && by.height() <= 0) || !isVisible() || isMaximized() || isFullScreen() || display == nullptr) {
        return {};
    }
    const QRect available = display->availableGeometry();
    const QSize frame = frameGeometry().size() - size();
    const QSize target = (size() + by).boundedTo(available.size() - frame).expandedTo(size());
    const QSize grown = target - size();
    if (grown.isNull()) {
        return {};
    }
    resize(target);
    // Back onto the screen where the larger window reaches past its right or bottom edge.
    const QRect placed = frameGeometry();
    const QPoint shift(std::max(available.left() - placed.left(), std::min(0, available.right() - placed.right())),
                       std::max(available.top() - placed.top(), std::min(0, available.bottom() - placed.bottom())));
    if (!shift.isNull()) {
        move(pos() + shift);
    }
    return grown;
}

void TForm1::KeepGridHeight(int change)
{
    if (change > 0) {
        StatusGrowth += GrowWindow(QSize(0, change)).height();
    } else if (change < 0 && StatusGrowth > 0 && !isMaximized() && !isFullScreen()) {
        const int back = std::min(-change, StatusGrowth);
        StatusGrowth -= back;
        resize(width(), height() - back);
    }
}
