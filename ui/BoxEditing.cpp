// Box editing with the mouse, and the grid's paint handler.
#include "engine/Canvas.h"
#include "engine/PieceColours.h"
#include "engine/QuiloPacker.h"
#include "model/QuiloPattern.h"
#include "ui/PaintBox.h"
#include "ui/Unit1.h"

#include <QApplication>
#include <QMenu>
#include <QPalette>

namespace {

// The colour an erased cell is painted with: the background of menus.
Rgb MenuColour()
{
    const QColor colour = QApplication::palette("QMenu").color(QPalette::Window);
    return Rgb{static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
               static_cast<std::uint8_t>(colour.blue())};
}

// Fills each box cell that a piece covers in the piece's picture colour, inside the
// cell's grid lines, as the "Coloured Pieces" view option asks.
void FillPieces(Canvas& canvas, const QuiloPacker& packer, std::int32_t cellSize)
{
    const QuiloBox& board = packer.GetBoardOnView();
    const std::vector<Rgb> colours = PieceColours(board, packer.GetPieceCount());
    const std::int32_t columns = board.GetBoxColumns();
    for (std::int32_t i = 1; i < board.GetBoxRows() - 1; ++i) {
        for (std::int32_t j = 1; j < columns - 1; ++j) {
            const std::int32_t code = board.GetCell(i * columns + j);
            if (code < 0 || static_cast<std::size_t>(code) >= colours.size()) {
                continue;
            }
            const std::int32_t x = board.GetBoxLeft() + j - 1;
            const std::int32_t y = board.GetBoxTop() + i - 1;
            canvas.SetBrushColor(colours[static_cast<std::size_t>(code)]);
            canvas.FillRect(x * cellSize + 1, y * cellSize + 1, (x + 1) * cellSize, (y + 1) * cellSize);
        }
    }
}

} // namespace

void TForm1::PaintBox1MouseDown(Qt::MouseButtons shift, int x, int y) { EditBoxCell(x, y, shift); }

void TForm1::PaintBox1MouseMove(Qt::MouseButtons shift, int x, int y) { EditBoxCell(x, y, shift); }

void TForm1::EditBoxCell(int x, int y, Qt::MouseButtons shift)
{
    // Positions left of or above the grid come from a drag that left the area.
    if (Searching != 0 || x < 0 || y < 0) {
        return;
    }
    const std::int32_t cx = x / CellSize;
    const std::int32_t cy = y / CellSize;
    Rgb brush;
    std::int32_t changed = 0;
    if (shift & Qt::LeftButton) {
        brush = Colors::Navy;
        changed = Pattern->AddCell(cx, cy);
    } else if (shift & Qt::RightButton) {
        brush = MenuColour();
        changed = Pattern->RemoveCell(cx, cy);
    }
    if (changed == 0) {
        return;
    }
    // What the status bar said was about the box as it was.
    ClearSearchStatus();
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
    if (!Packer) {
        return {};
    }
    return {(Packer->GetBoxLeft() - 1) * CellSize, (Packer->GetBoxTop() - 1) * CellSize,
            Packer->GetBoxColumns() * CellSize, Packer->GetBoxRows() * CellSize};
}

void TForm1::PaintBox1Paint(Canvas& canvas)
{
    const int width = PaintBox1->width();
    const int height = PaintBox1->height();
    canvas.SetPenStyle(PenStyle::Solid);
    canvas.SetPenWidth(1);
    canvas.SetPenColor(Colors::Navy);
    canvas.SetBrushColor(Colors::Navy);
    for (int y = 0; y < height; y += CellSize) {
        canvas.MoveTo(0, y);
        canvas.LineTo(width, y);
    }
    for (int x = 0; x < width; x += CellSize) {
        canvas.MoveTo(x, 0);
        canvas.LineTo(x, height);
    }
    canvas.SetBrushColor(Colors::Navy);
    for (std::int32_t i = 0; i < Pattern->GetCount(); ++i) {
        const std::int32_t x = Pattern->GetX(i);
        const std::int32_t y = Pattern->GetY(i);
        canvas.Rectangle(x * CellSize + 1, y * CellSize + 1, (x + 1) * CellSize, (y + 1) * CellSize);
    }
    if (SolutionShown == 1 && Packer) {
        if (ColouredPieces1->isChecked()) {
            FillPieces(canvas, *Packer, CellSize);
        }
        Packer->Draw(canvas, CellSize, Packer->GetBoxLeft() * CellSize, Packer->GetBoxTop() * CellSize);
    }
}
