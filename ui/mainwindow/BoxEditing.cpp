// Box editing with the mouse, and the grid's paint handler. A drag edits every
// cell the pointer passes over, also where it moved faster than it was reported;
// a Shift+drag fills or erases the rectangle between press and release. Each
// press starts one step of the box's undo history (EditCommands.cpp). Cells
// that may stay empty and kept pieces are in BoxCells.cpp and KeptPieces.cpp.
#include "canvas/Canvas.h"
#include "drawing/ColouredBoard.h"
#include "drawing/PackingPicture.h"
#include "drawing/ProblemLooks.h"
#include "engine/board/QuiloBox.h"
#include "model/QuiloPattern.h"
#include "model/RecordLimits.h"
#include "ui/mainwindow/BoxEditCommand.h"
#include "ui/mainwindow/GridView.h"
#include "ui/mainwindow/Unit1.h"
#include "ui/widgets/PaintBox.h"

#include <QApplication>
#include <QMenu>
#include <QPalette>

#include <algorithm>
#include <vector>

namespace {

// The colour an erased cell is painted with: the background of menus.
Rgb MenuColour()
{
    const QColor colour = QApplication::palette("QMenu").color(QPalette::Window);
    return Rgb{static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
               static_cast<std::uint8_t>(colour.blue())};
}

// The packing on view as tilmera-picture draws it, for the "Coloured Pieces" view
// option: each piece filled in its palette colour and free box cells white, over
// the grid lines inside the box, then the outlines of the pieces and the box in
// the pictures' dark grey.
void DrawColouredPacking(Canvas& canvas, const HeldSearch& search, std::int32_t cellSize)
{
    const QuiloBox& board = search.BoardOnView();
    const std::int32_t width = std::max<std::int32_t>(1, cellSize / 12);
    DrawColouredBoard(canvas, board, search.LabelCount(), cellSize, board.GetBoxLeft() * cellSize,
                      board.GetBoxTop() * cellSize, width);
    HatchFixedPieces(canvas, board, search.FixedCount(), cellSize, board.GetBoxLeft() * cellSize,
                     board.GetBoxTop() * cellSize, kPictureOutline, width);
}

// The cell of a pixel by floor division, so that positions left of or above the
// grid fall in cells of negative numbers.
std::int32_t CellOf(int pixel, std::int32_t cellSize)
{
    return pixel >= 0 ? pixel / cellSize : -((cellSize - 1 - pixel) / cellSize);
}

} // namespace

void TForm1::PaintBox1MouseDown(Qt::MouseButtons shift, int x, int y)
{
    // Each press begins a new step of the undo history.
    ++Gesture;
    DragPoint = QPoint(x, y);
    HasDragPoint = true;
    EditBoxCell(x, y, shift);
}

void TForm1::PaintBox1MouseMove(Qt::MouseButtons shift, int x, int y)
{
    PointedAt = QPoint(x, y);
    HasPointedAt = true;
    if (RectangleDrag) {
        const QRect cells = RectangleCells(x, y);
        PaintBox1->SetSelection(QRect(cells.x() * CellSize, cells.y() * CellSize, cells.width() * CellSize + 1,
                                      cells.height() * CellSize + 1),
                                RectangleButton == Qt::RightButton);
        return;
    }
    EditCellsAlong(x, y, shift);
}

void TForm1::PaintBox1MouseUp(Qt::MouseButton button, int x, int y)
{
    if (RectangleDrag && button == RectangleButton) {
        EndRectangle(x, y);
    }
}

// The rectangle is kept in pixels of the press and drawn in whole cells, from the
// cell pressed to the cell under the pointer, none left of or above the grid.
void TForm1::StartRectangle(Qt::MouseButton button, int x, int y)
{
    ++Gesture;
    HasDragPoint = false;
    if (Searching != 0) {
        ShowBoxNotice(EditDuringSearchNotice);
        return;
    }
    RectangleDrag = true;
    RectangleButton = button;
    RectangleStart = QPoint(std::max(x, 0), std::max(y, 0));
    PaintBox1MouseMove(button, x, y);
}

QRect TForm1::RectangleCells(int x, int y) const
{
    const std::int32_t x1 = CellOf(RectangleStart.x(), CellSize);
    const std::int32_t y1 = CellOf(RectangleStart.y(), CellSize);
    const std::int32_t x2 = std::max(CellOf(x, CellSize), 0);
    const std::int32_t y2 = std::max(CellOf(y, CellSize), 0);
    return QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2), std::max(y1, y2)));
}

// Fills (left button) or erases (right button) the rectangle's cells in reading
// order as one edit; filling stops where the box is full, as clicks do.
void TForm1::EndRectangle(int x, int y)
{
    const QRect cells = RectangleCells(x, y);
    const bool fill = RectangleButton == Qt::LeftButton;
    RectangleDrag = false;
    PaintBox1->SetSelection({}, false);
    if (Searching != 0) {
        ShowBoxNotice(EditDuringSearchNotice);
        return;
    }
    FitPatternCapacity();
    std::vector<CellChange> changes;
    bool full = false;
    bool limit = false;
    for (std::int32_t cy = cells.top(); cy <= cells.bottom() && !full && !limit; ++cy) {
        for (std::int32_t cx = cells.left(); cx <= cells.right(); ++cx) {
            if (KeptPieceAt(cx, cy) >= 0) {
                continue;
            }
            // A rectangle fills where there is no cell, and leaves the cells
            // there as they are.
            if (fill && IsMayStayEmpty(cx, cy)) {
                continue;
            }
            if (fill && GestureMayStayEmpty) {
                if (IsCoverCell(cx, cy)) {
                    continue;
                }
                if (BoxCellTotal() >= MAX_BOX_CAPACITY) {
                    limit = true;
                    break;
                }
                EditMayStayEmpty(cx, cy, changes);
            } else if (fill) {
                if (Pattern->AddCell(cx, cy) == 1) {
                    changes.push_back({cx, cy, true});
                } else if (Pattern->IsFull()) {
                    const std::int32_t slot = Pattern->FindSlot(cx, cy);
                    if (slot >= Pattern->GetCount() || Pattern->GetX(slot) != cx || Pattern->GetY(slot) != cy) {
                        full = true;
                        break;
                    }
                }
            } else if (Pattern->RemoveCell(cx, cy) == 1) {
                changes.push_back({cx, cy, false});
            } else if (RemoveMayStayEmpty(cx, cy)) {
                changes.push_back({cx, cy, false, true});
            }
        }
    }
    if (!changes.empty()) {
        RecordBoxEdit(std::move(changes), fill ? QStringLiteral("Fill Rectangle") : QStringLiteral("Erase Rectangle"));
        ShowEditedBox();
    }
    if (full) {
        ShowBoxNotice(IsPlainBox() ? BoxFullNotice(Pattern->GetCapacity()) : CoverRoomNotice(Pattern->GetCapacity()));
    } else if (limit) {
        ShowBoxNotice(BoxLimitNotice);
    }
}

// The pointer moves in jumps: the window system reports a position now and then,
// and merges the moves of a busy moment into one. The cells between two reported
// positions are those the straight line between them passes through, taken in the
// order the pointer would reach them; a line through a corner takes the cell
// beside it across the vertical grid line first.
void TForm1::EditCellsAlong(int x, int y, Qt::MouseButtons shift)
{
    const QPoint from = HasDragPoint ? DragPoint : QPoint(x, y);
    DragPoint = QPoint(x, y);
    HasDragPoint = true;
    if (!(shift & (Qt::LeftButton | Qt::RightButton))) {
        return;
    }
    // Cells of negative numbers, left of or above the grid, the edit ignores like
    // the positions.
    const auto cellOf = [this](int pixel) { return CellOf(pixel, CellSize); };
    std::int32_t cx = cellOf(from.x());
    std::int32_t cy = cellOf(from.y());
    const std::int32_t endX = cellOf(x);
    const std::int32_t endY = cellOf(y);
    const std::int64_t dx = x - from.x();
    const std::int64_t dy = y - from.y();
    const std::int32_t stepX = dx > 0 ? 1 : -1;
    const std::int32_t stepY = dy > 0 ? 1 : -1;
    // Twice the distance, along each axis, from the pixel's centre on the line to
    // the next grid line it crosses; the line crosses the nearer one (in the time
    // of the move, distance over speed) first.
    const auto nextLine = [this](std::int32_t cell, int pixel, std::int32_t step) {
        const std::int64_t line = static_cast<std::int64_t>(step > 0 ? cell + 1 : cell) * CellSize;
        return step > 0 ? 2 * line - 2 * pixel - 1 : 2 * pixel + 1 - 2 * line;
    };
    std::int64_t toX = nextLine(cx, from.x(), stepX);
    std::int64_t toY = nextLine(cy, from.y(), stepY);
    const std::int64_t speedX = dx < 0 ? -dx : dx;
    const std::int64_t speedY = dy < 0 ? -dy : dy;
    const auto editCell = [&] { EditBoxCell(cx * CellSize + CellSize / 2, cy * CellSize + CellSize / 2, shift); };
    // Every cell but the first, where the pointer was at the last report already,
    // unless the pointer stayed in it.
    if (cx == endX && cy == endY) {
        editCell();
    }
    while (cx != endX || cy != endY) {
        if (cy == endY || (cx != endX && toX * speedY <= toY * speedX)) {
            cx += stepX;
            toX += 2 * CellSize;
        } else {
            cy += stepY;
            toY += 2 * CellSize;
        }
        editCell();
    }
}

void TForm1::EditBoxCell(int x, int y, Qt::MouseButtons shift)
{
    // Positions left of or above the grid come from a drag that left the area.
    if (x < 0 || y < 0) {
        return;
    }
    if (Searching != 0) {
        if (shift & (Qt::LeftButton | Qt::RightButton)) {
            ShowBoxNotice(EditDuringSearchNotice);
        }
        return;
    }
    const std::int32_t cx = x / CellSize;
    const std::int32_t cy = y / CellSize;
    FitPatternCapacity();
    // A cell that may stay empty or of a kept piece (BoxCells.cpp).
    if ((shift & (Qt::LeftButton | Qt::RightButton))
        && ((GestureMayStayEmpty && (shift & Qt::LeftButton)) || IsMayStayEmpty(cx, cy) || KeptPieceAt(cx, cy) >= 0)) {
        std::vector<CellChange> changes;
        QString step = QStringLiteral("Draw Cells");
        if (KeptPieceAt(cx, cy) >= 0) {
            // A kept piece's cells go with the piece: the middle button releases it.
        } else if (shift & Qt::LeftButton) {
            if (GestureMayStayEmpty) {
                EditMayStayEmpty(cx, cy, changes);
            } else {
                CoverMayStayEmpty(cx, cy, changes);
            }
        } else if (RemoveMayStayEmpty(cx, cy)) {
            changes.push_back({cx, cy, false, true});
            step = QStringLiteral("Erase Cells");
        }
        if (changes.empty()) {
            return;
        }
        RecordBoxEdit(std::move(changes), step);
        ClearSearchStatus();
        UpdateBoxStatus();
        FitGridToBox();
        DrawCellNow(cx, cy);
        if (SolutionShown == 1) {
            SolutionShown = 0;
            RepaintWindow();
        }
        return;
    }
    Rgb brush;
    std::int32_t changed = 0;
    if (shift & Qt::LeftButton) {
        brush = Colors::Navy;
        changed = Pattern->AddCell(cx, cy);
        if (changed == 0 && Pattern->IsFull()) {
            const std::int32_t slot = Pattern->FindSlot(cx, cy);
            const bool present = slot < Pattern->GetCount() && Pattern->GetX(slot) == cx && Pattern->GetY(slot) == cy;
            if (!present) {
                ShowBoxNotice(IsPlainBox() ? BoxFullNotice(Pattern->GetCapacity())
                                           : CoverRoomNotice(Pattern->GetCapacity()));
            }
        }
    } else if (shift & Qt::RightButton) {
        brush = MenuColour();
        changed = Pattern->RemoveCell(cx, cy);
    }
    if (changed == 0) {
        return;
    }
    RecordBoxEdit({CellChange{cx, cy, (shift & Qt::LeftButton) != 0}},
                  (shift & Qt::LeftButton) ? QStringLiteral("Draw Cells") : QStringLiteral("Erase Cells"));
    // What the status bar said was about the box as it was.
    ClearSearchStatus();
    UpdateBoxStatus();
    // A cell added beyond the grid's far edge, by a drag that left it, widens the grid.
    FitGridToBox();
    // One rectangle over the cell and its four boundary lines: a navy square for an
    // added cell, a framed erased square for a removed one.
    PaintBox1->DrawNow([&](Canvas& canvas) {
        canvas.SetPenStyle(PenStyle::Solid);
        canvas.SetPenWidth(1);
        canvas.SetBrushColor(brush);
        canvas.SetPenColor(Colors::Navy);
        canvas.Rectangle(cx * CellSize, cy * CellSize, cx * CellSize + CellSize + 1, cy * CellSize + CellSize + 1);
    });
    if (SolutionShown == 1) {
        SolutionShown = 0;
        RepaintWindow();
    }
}

QRect TForm1::BoardArea() const
{
    const HeldSearch* search = Result();
    if (search == nullptr) {
        return {};
    }
    const QuiloBox& board = search->BoardOnView();
    return {(board.GetBoxLeft() - 1) * CellSize, (board.GetBoxTop() - 1) * CellSize,
            board.GetBoxColumns() * CellSize, board.GetBoxRows() * CellSize};
}

std::int32_t TForm1::GridColumns() const { return std::max(0, (GridArea->GridSize().width() - 1) / CellSize); }

std::int32_t TForm1::GridRows() const { return std::max(0, (GridArea->GridSize().height() - 1) / CellSize); }

// The grid is drawn in whole cells only, each with its four lines; what is left
// at the right and bottom edges, too narrow for a cell, stays background. Of a
// grid larger than the paint box, only the lines on view are drawn.
void TForm1::PaintBox1Paint(Canvas& canvas)
{
    const int width = GridColumns() * CellSize;
    const int height = GridRows() * CellSize;
    const QRect view = PaintBox1->VisibleArea();
    const int left = std::max(0, view.left());
    const int right = std::min(width, view.right());
    const int top = std::max(0, view.top());
    const int bottom = std::min(height, view.bottom());
    canvas.SetPenStyle(PenStyle::Solid);
    canvas.SetPenWidth(1);
    canvas.SetPenColor(Colors::Navy);
    canvas.SetBrushColor(Colors::Navy);
    for (int y = top / CellSize * CellSize; y <= bottom; y += CellSize) {
        canvas.MoveTo(left, y);
        canvas.LineTo(right + 1, y);
    }
    for (int x = left / CellSize * CellSize; x <= right; x += CellSize) {
        canvas.MoveTo(x, top);
        canvas.LineTo(x, bottom + 1);
    }
    canvas.SetBrushColor(Colors::Navy);
    for (std::int32_t i = 0; i < Pattern->GetCount(); ++i) {
        const std::int32_t x = Pattern->GetX(i);
        const std::int32_t y = Pattern->GetY(i);
        canvas.Rectangle(x * CellSize + 1, y * CellSize + 1, (x + 1) * CellSize, (y + 1) * CellSize);
    }
    if (!Extras.IsPlain()) {
        PaintProblemCells(canvas);
    }
    if (SolutionShown == 1 && Result()) {
        const HeldSearch& search = *Result();
        const QuiloBox& board = search.BoardOnView();
        if (ColouredPieces1->isChecked()) {
            DrawColouredPacking(canvas, search, CellSize);
        } else {
            PaintPackingOnView(canvas);
            board.DrawOutlines(canvas, CellSize, board.GetBoxLeft() * CellSize, board.GetBoxTop() * CellSize);
        }
    }
}
