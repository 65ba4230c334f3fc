// ui/printing: the page setup, where the solutions go on a printed page and
// what its margin says, and the preview of the printed pages.
//
// Where the stored solutions go on a printed page: the page setup values, and
// the grid of equal slots worked out from them, the printer's page and the size
// of the board. All lengths are printer pixels; "div" below is integer division
// truncating toward zero.
#pragma once

#include <cstdint>

// The page setup: four margins and the gap between slots in inches, and the
// number of slots across a page.
struct PageSetup {
    double Left = 1.0;
    double Right = 1.0;
    double Top = 1.0;
    double Bottom = 1.0;
    double Gap = 0.25;
    std::int32_t Columns = 10;
};

// The printable area of the printer's page and its resolution.
struct PrinterPage {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::int32_t PixelsPerInchX = 0;
    std::int32_t PixelsPerInchY = 0;
};

struct PageLayout {
    // Margins and gap: the inch values times the resolution, truncated. The gap
    // is taken across and is used unchanged down the page.
    std::int32_t Left = 0;
    std::int32_t Right = 0;
    std::int32_t Top = 0;
    std::int32_t Bottom = 0;
    std::int32_t Gap = 0;
    std::int32_t Columns = 0;
    std::int32_t ColumnPitch = 0; // (Gap + page width - Left - Right) div Columns
    std::int32_t Cell = 0;        // (ColumnPitch - Gap) div board columns
    std::int32_t RowPitch = 0;    // Gap + ((ColumnPitch - Gap) * board rows) div board columns
    std::int32_t Rows = 0;        // (Gap + page height - Top - Bottom) div RowPitch
    std::int32_t PerPage = 0;     // Rows * Columns
    // False when not one slot fits on the page: fewer than one column or row, a
    // pitch or cell of zero or less, or a size beyond 32 bits. The other fields
    // are then not to be used.
    bool HasRoom = false;

    // The top-left corner of the slot of solution k (counting from 0). Slots fill
    // a page left to right, then top to bottom.
    std::int32_t SlotX(std::int32_t k) const
    {
        return static_cast<std::int32_t>(Left + std::int64_t{k % Columns} * ColumnPitch);
    }
    std::int32_t SlotY(std::int32_t k) const
    {
        return static_cast<std::int32_t>(Top + std::int64_t{(k / Columns) % Rows} * RowPitch);
    }
};

// `boardColumns` and `boardRows` count the board with its one-cell border.
PageLayout LayOutPage(const PrinterPage& page, const PageSetup& setup, std::int32_t boardColumns,
                      std::int32_t boardRows);

// The pages that `solutions` stored solutions take, the way printing goes through
// them: at least one, which holds nothing when there are none. Needs HasRoom.
std::int32_t PageCountOf(const PageLayout& layout, std::int32_t solutions);
