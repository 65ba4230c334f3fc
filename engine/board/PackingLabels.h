// The piece on every box cell of a packing: box cells numbered in reading order,
// each labelled with the index of the piece that covers it. Packings are
// compared in this form, as the turns and mirror images of a box move cells.
//
// The numbering itself serves whoever maps board indexes to box cells: the
// board index of each box cell, the box cell of each board index, and the
// board offsets of every placement's squares from its anchor.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

class Polyominoes;
class QuiloBox;

class PackingLabels {
public:
    PackingLabels(const QuiloBox& box, const Polyominoes& pieces);

    std::size_t CellCount() const { return Cells.size(); }
    // The board index of box cell `cell` (reading order).
    std::int32_t BoardIndexOf(std::size_t cell) const { return Cells[cell]; }
    // The box cell with board index `index`, which must be a box cell's.
    std::size_t CellOf(std::int32_t index) const { return static_cast<std::size_t>(CellAt[static_cast<std::size_t>(index)]); }
    // The board offsets from the anchor of the squares of placement `placement`
    // (a placement index of the set), in the order of the orientation's squares.
    std::span<const std::int32_t> OffsetsOf(std::int32_t placement) const
    {
        const auto p = static_cast<std::size_t>(placement);
        return std::span<const std::int32_t>(Offsets).subspan(static_cast<std::size_t>(First[p]),
                                                              static_cast<std::size_t>(First[p + 1] - First[p]));
    }

    // Writes the piece of placement `placement` (a placement index of the set)
    // with its anchor square on board index `anchor` onto its cells of `labels`.
    void Lay(std::int32_t placement, std::int32_t anchor, std::span<std::int32_t> labels) const;
    // Lays every pair (placement index, anchor board index) of a solution record.
    void LayRecord(std::span<const std::int32_t> record, std::span<std::int32_t> labels) const;

private:
    std::vector<std::int32_t> Cells;   // board indexes of the box cells, ascending
    std::vector<std::int32_t> CellAt;  // per board index: its box cell, or -1
    std::vector<std::int32_t> PieceOf; // per placement
    std::vector<std::int32_t> First;   // per placement: its first entry in Offsets
    std::vector<std::int32_t> Offsets; // per placement and square: board offset from the anchor
};
