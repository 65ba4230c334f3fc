#include "ui/printing/PageLayout.h"

#include <cstdint>
#include <limits>

namespace {

bool Fits32(std::int64_t value)
{
    return value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max();
}

// Inches times pixels per inch, truncated toward zero; false when the result is
// not a 32-bit number (a huge value typed into the page setup).
bool ToPixels(std::int32_t perInch, double inches, std::int32_t& pixels)
{
    const double exact = perInch * inches;
    if (!(exact > -2147483649.0 && exact < 2147483648.0)) {
        return false;
    }
    pixels = static_cast<std::int32_t>(exact);
    return true;
}

} // namespace

PageLayout LayOutPage(const PrinterPage& page, const PageSetup& setup, std::int32_t boardColumns,
                      std::int32_t boardRows)
{
    PageLayout layout;
    if (!ToPixels(page.PixelsPerInchX, setup.Left, layout.Left) ||
        !ToPixels(page.PixelsPerInchX, setup.Right, layout.Right) ||
        !ToPixels(page.PixelsPerInchY, setup.Top, layout.Top) ||
        !ToPixels(page.PixelsPerInchY, setup.Bottom, layout.Bottom) ||
        !ToPixels(page.PixelsPerInchX, setup.Gap, layout.Gap)) {
        return layout;
    }
    layout.Columns = setup.Columns;
    if (layout.Columns < 1 || boardColumns < 1) {
        return layout;
    }
    // Sums and products of 32-bit values are worked out in 64 bits, so that no
    // page setup can overflow them.
    const std::int64_t gap = layout.Gap;
    const std::int64_t columnPitch =
        (gap + page.Width - std::int64_t{layout.Left} - layout.Right) / layout.Columns;
    const std::int64_t cell = (columnPitch - gap) / boardColumns;
    const std::int64_t rowPitch = gap + ((columnPitch - gap) * boardRows) / boardColumns;
    if (columnPitch < 1 || cell < 1 || rowPitch < 1 || !Fits32(columnPitch) || !Fits32(rowPitch)) {
        return layout;
    }
    const std::int64_t rows = (gap + page.Height - std::int64_t{layout.Top} - layout.Bottom) / rowPitch;
    const std::int64_t perPage = rows * layout.Columns;
    if (rows < 1 || !Fits32(perPage)) {
        return layout;
    }
    // Every slot of the page must have a corner that is a 32-bit position too.
    const std::int64_t lastX = layout.Left + (layout.Columns - std::int64_t{1}) * columnPitch;
    const std::int64_t lastY = layout.Top + (rows - 1) * rowPitch;
    if (!Fits32(lastX) || !Fits32(lastY)) {
        return layout;
    }
    layout.ColumnPitch = static_cast<std::int32_t>(columnPitch);
    layout.Cell = static_cast<std::int32_t>(cell);
    layout.RowPitch = static_cast<std::int32_t>(rowPitch);
    layout.Rows = static_cast<std::int32_t>(rows);
    layout.PerPage = static_cast<std::int32_t>(perPage);
    layout.HasRoom = true;
    return layout;
}

std::int32_t PageCountOf(const PageLayout& layout, std::int32_t solutions)
{
    if (!layout.HasRoom || solutions <= layout.PerPage) {
        return 1;
    }
    return static_cast<std::int32_t>((std::int64_t{solutions} + layout.PerPage - 1) / layout.PerPage);
}
