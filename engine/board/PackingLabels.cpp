/*
 * Builds lookup tables once from the box and the piece set; laying a placement then only adds the
 * anchor to its stored offsets and writes the piece index at each resulting box cell.
 */
#include "engine/board/PackingLabels.h"

#include "engine/board/QuiloBox.h"
#include "model/Polyominoes.h"

PackingLabels::PackingLabels(const QuiloBox& box, const Polyominoes& pieces)
{
    CellAt.assign(static_cast<std::size_t>(box.GetLastCell()) + 1, -1);
    for (std::int32_t i = 0; i <= box.GetLastCell(); ++i) {
        if (box.GetCell(i) != CELL_OUTSIDE) {
            CellAt[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(Cells.size());
            Cells.push_back(i);
        }
    }
    for (std::int32_t j = 0; j < pieces.GetCount(); ++j) {
        const std::int32_t squares = pieces.GetPiece(j).GetSquareCount();
        for (std::int32_t k = 0; k < pieces.GetOrientationCount(j); ++k) {
            PieceOf.push_back(j);
            First.push_back(static_cast<std::int32_t>(Offsets.size()));
            for (std::int32_t m = 0; m < squares; ++m) {
                // Taken relative to square 0's column: on a board 7 columns wide, a square one row
                // down and one column left gets 7 - 1 = 6.
                Offsets.push_back(pieces.GetRow(j, k, m) * box.GetBoxColumns() + pieces.GetColumn(j, k, m)
                                  - pieces.GetColumn(j, k, 0));
            }
        }
    }
    // A closing entry, so that First[p + 1] also ends the last placement.
    First.push_back(static_cast<std::int32_t>(Offsets.size()));
}

void PackingLabels::Lay(std::int32_t placement, std::int32_t anchor, std::span<std::int32_t> labels) const
{
    for (const std::int32_t offset : OffsetsOf(placement)) {
        // Each square must land on a box cell, as CellAt holds -1 elsewhere.
        labels[CellOf(anchor + offset)] = PieceOf[static_cast<std::size_t>(placement)];
    }
}

void PackingLabels::LayRecord(std::span<const std::int32_t> record, std::span<std::int32_t> labels) const
{
    for (std::size_t k = 0; k + 1 < record.size(); k += 2) {
        Lay(record[k], record[k + 1], labels);
    }
}
