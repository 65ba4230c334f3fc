// Cells that may stay empty, the third state of a grid cell beside a cell to
// cover and no cell. The left button, the right button and Shift+drag keep
// their meanings; holding Ctrl at the press (or checking Edit > Draw Cells That
// May Stay Empty) makes the cells that the left button draws, the drag and the
// rectangle included, cells that may stay empty. A left click on such a cell
// without Ctrl makes it a cell to cover, Ctrl+click a cell to cover makes it
// one that may stay empty, and the right button deletes either; a rectangle
// of either kind fills where there is no cell and leaves the cells there as
// they are. Each change is an edit of the box's undo history like any other.
//
// The grid draws such a cell in a lighter shade of the box's navy with a small
// navy plus in its middle; a piece kept in place is navy, hatched in the light
// shade. With a problem's packing on view, the cells it leaves empty show as
// empty, the grid's background with the plus in the light shade, and its kept
// pieces are hatched over their fills.
#include "canvas/Canvas.h"
#include "drawing/ProblemLooks.h"
#include "engine/board/QuiloBox.h"
#include "model/QuiloPattern.h"
#include "model/RecordLimits.h"
#include "platform/CommandGuard.h"
#include "ui/mainwindow/BoxEditCommand.h"
#include "ui/mainwindow/Unit1.h"
#include "ui/widgets/PaintBox.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPalette>

#include <algorithm>

namespace {

// The light shade of the box's navy, for cells that may stay empty and the
// hatching of kept pieces.
constexpr Rgb kLightNavy{150, 150, 220};

bool ReadingOrder(const GridCell& a, const GridCell& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; }

Rgb Background()
{
    const QColor colour = QApplication::palette("QMenu").color(QPalette::Window);
    return Rgb{static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
               static_cast<std::uint8_t>(colour.blue())};
}

} // namespace

void TForm1::CreateProblemCommands()
{
    PlainResult = std::make_unique<PlainSearch>(Packer, PackerPieceOf);
    Edit1->addSeparator();
    DrawMayStayEmpty1 = Edit1->addAction(QStringLiteral("Draw Cells That &May Stay Empty"));
    DrawMayStayEmpty1->setCheckable(true);
    DrawMayStayEmpty1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    KeepPiece1 = Edit1->addAction(QStringLiteral("&Keep Piece Here"));
    KeepPiece1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    connect(KeepPiece1, &QAction::triggered, this, [this] { RunGuarded([this] { KeepPiece1Click(); }); });
    // The piece last pointed at is the one under the pointer's last position
    // over the grid, with or without a button held.
    PaintBox1->setMouseTracking(true);
}

bool TForm1::IsCoverCell(std::int32_t x, std::int32_t y) const
{
    const std::int32_t slot = Pattern->FindSlot(x, y);
    return slot < Pattern->GetCount() && Pattern->GetX(slot) == x && Pattern->GetY(slot) == y;
}

bool TForm1::IsMayStayEmpty(std::int32_t x, std::int32_t y) const
{
    return std::binary_search(Extras.mayStayEmpty.begin(), Extras.mayStayEmpty.end(), GridCell{x, y}, ReadingOrder);
}

bool TForm1::AddMayStayEmpty(std::int32_t x, std::int32_t y)
{
    const GridCell cell{x, y};
    const auto at = std::lower_bound(Extras.mayStayEmpty.begin(), Extras.mayStayEmpty.end(), cell, ReadingOrder);
    if (at != Extras.mayStayEmpty.end() && *at == cell) {
        return false;
    }
    Extras.mayStayEmpty.insert(at, cell);
    return true;
}

bool TForm1::RemoveMayStayEmpty(std::int32_t x, std::int32_t y)
{
    const GridCell cell{x, y};
    const auto at = std::lower_bound(Extras.mayStayEmpty.begin(), Extras.mayStayEmpty.end(), cell, ReadingOrder);
    if (at == Extras.mayStayEmpty.end() || !(*at == cell)) {
        return false;
    }
    Extras.mayStayEmpty.erase(at);
    return true;
}

std::int32_t TForm1::KeptPieceAt(std::int32_t x, std::int32_t y) const
{
    for (std::size_t i = 0; i < Extras.kept.size(); ++i) {
        const std::vector<GridCell>& cells = Extras.kept[i].cells;
        if (std::find(cells.begin(), cells.end(), GridCell{x, y}) != cells.end()) {
            return static_cast<std::int32_t>(i);
        }
    }
    return -1;
}

bool TForm1::EditMayStayEmpty(std::int32_t cx, std::int32_t cy, std::vector<CellChange>& changes)
{
    if (IsMayStayEmpty(cx, cy) || KeptPieceAt(cx, cy) >= 0) {
        return false;
    }
    const bool cover = IsCoverCell(cx, cy);
    if (!cover && BoxCellTotal() >= MAX_BOX_CAPACITY) {
        ShowBoxNotice(BoxLimitNotice);
        return false;
    }
    if (cover) {
        Pattern->RemoveCell(cx, cy);
        changes.push_back({cx, cy, false, false});
    }
    AddMayStayEmpty(cx, cy);
    changes.push_back({cx, cy, true, true});
    return true;
}

bool TForm1::CoverMayStayEmpty(std::int32_t cx, std::int32_t cy, std::vector<CellChange>& changes)
{
    if (Pattern->IsFull()) {
        ShowBoxNotice(IsPlainBox() ? BoxFullNotice(Pattern->GetCapacity()) : CoverRoomNotice(Pattern->GetCapacity()));
        return false;
    }
    RemoveMayStayEmpty(cx, cy);
    changes.push_back({cx, cy, false, true});
    Pattern->AddCell(cx, cy);
    changes.push_back({cx, cy, true, false});
    return true;
}

// One rectangle over the cell and its four boundary lines in the cell's look,
// as an edit draws a cell to cover.
void TForm1::DrawCellNow(std::int32_t cx, std::int32_t cy)
{
    const bool kept = KeptPieceAt(cx, cy) >= 0;
    const bool empty = IsMayStayEmpty(cx, cy);
    PaintBox1->DrawNow([&](Canvas& canvas) {
        canvas.SetPenStyle(PenStyle::Solid);
        canvas.SetPenWidth(1);
        canvas.SetPenColor(Colors::Navy);
        canvas.SetBrushColor(kept || IsCoverCell(cx, cy) ? Colors::Navy : empty ? kLightNavy : Background());
        canvas.Rectangle(cx * CellSize, cy * CellSize, cx * CellSize + CellSize + 1, cy * CellSize + CellSize + 1);
        if (empty) {
            MarkMayStayEmpty(canvas, cx * CellSize + 1, cy * CellSize + 1, CellSize - 1, Colors::Navy);
        }
        if (kept) {
            canvas.SetPenColor(kLightNavy);
            HatchCell(canvas, cx * CellSize + 1, cy * CellSize + 1, CellSize - 1, KeptPieceAt(cx, cy) % 2 == 1);
        }
    });
}

void TForm1::PaintProblemCells(Canvas& canvas)
{
    canvas.SetPenStyle(PenStyle::Solid);
    canvas.SetPenWidth(1);
    for (const GridCell& c : Extras.mayStayEmpty) {
        canvas.SetBrushColor(kLightNavy);
        canvas.FillRect(c.x * CellSize + 1, c.y * CellSize + 1, (c.x + 1) * CellSize, (c.y + 1) * CellSize);
        MarkMayStayEmpty(canvas, c.x * CellSize + 1, c.y * CellSize + 1, CellSize - 1, Colors::Navy);
    }
    for (std::size_t i = 0; i < Extras.kept.size(); ++i) {
        for (const GridCell& c : Extras.kept[i].cells) {
            canvas.SetBrushColor(Colors::Navy);
            canvas.FillRect(c.x * CellSize + 1, c.y * CellSize + 1, (c.x + 1) * CellSize, (c.y + 1) * CellSize);
            canvas.SetPenColor(kLightNavy);
            HatchCell(canvas, c.x * CellSize + 1, c.y * CellSize + 1, CellSize - 1, i % 2 == 1);
        }
    }
}

// Over the grid's cells and under the outlines: what a problem's packing
// leaves empty, and its kept pieces, where the searched box lay.
void TForm1::PaintPackingOnView(Canvas& canvas)
{
    const HeldSearch& search = *Result();
    if (Packer || search.ShownSolution() < 0) {
        return;
    }
    const QuiloBox& board = search.BoardOnView();
    const std::int32_t x0 = (board.GetBoxLeft() - 1) * CellSize;
    const std::int32_t y0 = (board.GetBoxTop() - 1) * CellSize;
    const bool coloured = ColouredPieces1->isChecked();
    for (std::int32_t i = 1; i < board.GetBoxRows() - 1; ++i) {
        for (std::int32_t j = 1; j < board.GetBoxColumns() - 1; ++j) {
            const std::int32_t code = board.GetCell(i * board.GetBoxColumns() + j);
            const std::int32_t x = x0 + j * CellSize;
            const std::int32_t y = y0 + i * CellSize;
            if (code == CELL_EMPTY && !coloured) {
                canvas.SetBrushColor(Background());
                canvas.FillRect(x + 1, y + 1, x + CellSize, y + CellSize);
                MarkMayStayEmpty(canvas, x + 1, y + 1, CellSize - 1, kLightNavy);
            } else if (code >= 0 && !coloured
                       && (code < search.FixedCount()
                           || IsMayStayEmpty(board.GetBoxLeft() + j - 1, board.GetBoxTop() + i - 1))) {
                // A cell that may stay empty, covered, looks covered; the other
                // cells keep the look the box gives them.
                canvas.SetBrushColor(Colors::Navy);
                canvas.FillRect(x + 1, y + 1, x + CellSize, y + CellSize);
                if (code < search.FixedCount()) {
                    canvas.SetPenStyle(PenStyle::Solid);
                    canvas.SetPenWidth(1);
                    canvas.SetPenColor(kLightNavy);
                    HatchCell(canvas, x + 1, y + 1, CellSize - 1, code % 2 == 1);
                }
            }
        }
    }
}
