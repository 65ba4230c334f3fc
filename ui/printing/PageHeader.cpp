/*
 * Composes the header line of a printed page and finds its place in the top margin. The two
 * functions are independent: one yields only text, the other only a rectangle and whether it can
 * be used.
 */
#include "ui/printing/PageHeader.h"

#include "engine/board/QuiloBox.h"

#include <algorithm>

QString PageHeaderText(const QString& set, const QuiloBox& board, std::int32_t first, std::int32_t end,
                       std::int32_t count)
{
    const std::int32_t width = board.GetBoxWidth();
    const std::int32_t height = board.GetBoxHeight();
    std::int64_t cells = 0;
    for (std::int32_t index = 0; index < board.GetCellCount(); ++index) {
        cells += board.GetCell(index) != CELL_OUTSIDE ? 1 : 0;
    }
    // A 6 x 10 board with all 60 cells inside is a plain box; with 56 inside it reads "56-cell box
    // in 6 x 10". The product is taken in 64 bits.
    const QString box = cells == std::int64_t{width} * height
                            ? QStringLiteral("%1 x %2 box").arg(width).arg(height)
                            : QStringLiteral("%1-cell box in %2 x %3").arg(cells).arg(width).arg(height);
    QString solutions;
    if (count == 0 || first >= end) {
        solutions = QStringLiteral("no solutions");
    } else if (end - first == 1) {
        solutions = QStringLiteral("solution %1 of %2").arg(first + 1).arg(count);
    } else {
        solutions = QStringLiteral("solutions %1 to %2 of %3").arg(first + 1).arg(end).arg(count);
    }
    // One arg call fills all three places together, so a percent sign in the set's name is not
    // taken for a place.
    return QStringLiteral("%1, %2: %3").arg(set, box, solutions);
}

HeaderPlace PlaceHeader(const PageLayout& layout, std::int32_t pixelsPerInchY)
{
    HeaderPlace place;
    // At 600 pixels per inch a margin under 50 has no line; a margin of 600 gives height 100 and Y
    // 250.
    if (layout.Top < pixelsPerInchY / 12 || pixelsPerInchY < 1) {
        return place;
    }
    place.Height = std::min(pixelsPerInchY / 6, layout.Top / 2);
    place.X = layout.Left;
    place.Y = (layout.Top - place.Height) / 2;
    place.Fits = place.Height > 0;
    return place;
}
