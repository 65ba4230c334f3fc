#include "drawing/PackingPicture.h"

#include "drawing/PieceColours.h"
#include "engine/board/QuiloBox.h"

#include <algorithm>
#include <string>

PackingPicture::PackingPicture(const QuiloBox& board, std::int32_t pieceCount, std::int32_t cellSize,
                               std::int32_t fixedCount)
    : Board(board)
    , Cell(cellSize)
    , Fixed(fixedCount)
{
    if (cellSize < kMinPictureCellSize || cellSize > kMaxPictureCellSize) {
        throw std::invalid_argument("cell size out of range");
    }
    // Grid coordinates stay below 65536, so 64 bits hold every product here.
    const std::int64_t width = std::int64_t{board.GetBoxColumns() - 2} * cellSize + 2 * Margin();
    const std::int64_t height = std::int64_t{board.GetBoxRows() - 2} * cellSize + 2 * Margin();
    if (width > kMaxSide || height > kMaxSide || width * height > kMaxPixels) {
        throw PictureSizeError("a picture of " + std::to_string(width) + " x " + std::to_string(height)
                               + " pixels is too large; choose a smaller cell size");
    }
    PictureWidth = static_cast<std::int32_t>(width);
    PictureHeight = static_cast<std::int32_t>(height);
    Fills = PieceColours(board, pieceCount);
}

std::int32_t PackingPicture::OutlineWidth() const { return std::max<std::int32_t>(1, Cell / 12); }

std::int32_t PackingPicture::HatchWidth() const { return std::max<std::int32_t>(1, Cell / 16); }

std::int32_t PackingPicture::HatchSpacing() const { return std::max<std::int32_t>(3, Cell / 4); }

// The lines u + v = d of the cell at (x, y), u and v from 0 to s within it: in
// the picture's coordinates, which grow downwards, they rise to the right.
// Their offsets d count from the picture's corner, so that the lines of two
// cells side by side meet.
void PackingPicture::DrawHatch(Canvas& canvas, std::int32_t x, std::int32_t y) const
{
    const std::int32_t spacing = HatchSpacing();
    const std::int32_t first = spacing - (x + y) % spacing;
    for (std::int32_t d = first; d < 2 * Cell; d += spacing) {
        const std::int32_t u0 = std::max(0, d - Cell);
        const std::int32_t u1 = std::min(d, Cell);
        canvas.MoveTo(x + u0, y + d - u0);
        canvas.LineTo(x + u1, y + d - u1);
    }
}

void PackingPicture::Draw(Canvas& canvas) const
{
    canvas.SetBrushColor(Colors::White);
    canvas.FillRect(0, 0, PictureWidth, PictureHeight);

    // Board column j (1 for the box's first) starts at margin + (j - 1) * s. Each
    // run of cells of one piece along a row is one filled rectangle, which keeps
    // an SVG file small; free box cells stay as white as the background.
    const std::int32_t columns = Board.GetBoxColumns();
    const std::int32_t margin = Margin();
    for (std::int32_t i = 1; i < Board.GetBoxRows() - 1; ++i) {
        std::int32_t j = 1;
        while (j < columns - 1) {
            const std::int32_t code = Board.GetCell(i * columns + j);
            std::int32_t end = j + 1;
            while (end < columns - 1 && Board.GetCell(i * columns + end) == code) {
                ++end;
            }
            if (code >= 0 && static_cast<std::size_t>(code) < Fills.size()) {
                canvas.SetBrushColor(Fills[static_cast<std::size_t>(code)]);
                canvas.FillRect(margin + (j - 1) * Cell, margin + (i - 1) * Cell, margin + (end - 1) * Cell,
                                margin + i * Cell);
            }
            j = end;
        }
    }

    if (Fixed > 0) {
        canvas.SetPenStyle(PenStyle::Solid);
        canvas.SetPenWidth(HatchWidth());
        canvas.SetPenColor(kPictureOutline);
        for (std::int32_t i = 1; i < Board.GetBoxRows() - 1; ++i) {
            for (std::int32_t j = 1; j < columns - 1; ++j) {
                const std::int32_t code = Board.GetCell(i * columns + j);
                if (code >= 0 && code < Fixed) {
                    DrawHatch(canvas, margin + (j - 1) * Cell, margin + (i - 1) * Cell);
                }
            }
        }
    }

    canvas.SetPenStyle(PenStyle::Solid);
    canvas.SetPenWidth(OutlineWidth());
    canvas.SetPenColor(kPictureOutline);
    Board.DrawEdges(canvas, Cell, margin, margin);
}
