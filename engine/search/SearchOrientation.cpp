// Choosing the image of a box to search, and turning its packings back.
#include "engine/search/SearchOrientation.h"

#include "engine/board/PackingLabels.h"
#include "engine/board/QuiloBox.h"
#include "engine/search/PackingSearch.h"
#include "engine/symmetry/PieceSetSymmetry.h"
#include "model/Polyominoes.h"
#include "model/QuiloPattern.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>

GridTransform FastestOrientation(const QuiloPattern& pattern, const Polyominoes& pieces)
{
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    pattern.GetBounds(left, top, width, height);
    if (height >= width) {
        return GridTransform::Identity;
    }
    // A quarter turn or a mirror on a diagonal makes the rows columns; the first
    // of them that maps the set onto itself.
    const GridTransformSet allowed = SymmetriesOfSet(pieces).transforms;
    for (int t = 0; t < kGridTransforms; ++t) {
        const GridTransform transform = static_cast<GridTransform>(t);
        if (SwapsRowsAndColumns(transform) && (allowed & TransformBit(transform)) != 0) {
            return transform;
        }
    }
    return GridTransform::Identity;
}

std::unique_ptr<QuiloPattern> TransformedPattern(const QuiloPattern& pattern, GridTransform transform)
{
    std::vector<GridCellPosition> cells;
    for (std::int32_t i = 0; i < pattern.GetCount(); ++i) {
        cells.push_back(Transformed(transform, {pattern.GetY(i), pattern.GetX(i)}));
    }
    auto image = std::make_unique<QuiloPattern>(pattern.GetCapacity());
    for (const auto& [row, column] : Normalised(std::move(cells))) {
        image->AddCell(static_cast<std::int32_t>(column), static_cast<std::int32_t>(row));
    }
    return image;
}

TransformedRecords::TransformedRecords(const QuiloBox& box, const QuiloBox& image, const Polyominoes& pieces,
                                       GridTransform transform)
    : Pieces(pieces.GetCount())
    , ImageCells(image, pieces)
{
    // The image's box is the box's cells moved by the transform, so box cell k
    // (reading order) is the image's cell map[k].
    const PackingLabels boxCells(box, pieces);
    std::vector<GridCellPosition> cells;
    for (std::size_t k = 0; k < boxCells.CellCount(); ++k) {
        const std::int32_t i = boxCells.BoardIndexOf(k);
        cells.emplace_back(i / box.GetBoxColumns(), i % box.GetBoxColumns());
    }
    const std::vector<std::int32_t> map = CellMap(transform, cells);
    BoxIndexOf.resize(map.size());
    for (std::size_t k = 0; k < map.size(); ++k) {
        BoxIndexOf[static_cast<std::size_t>(map[k])] = boxCells.BoardIndexOf(k);
    }

    // Each image placement is the image of one orientation of a piece: of the
    // same piece, or of the piece the transform trades it with. A transform
    // that does not map the set onto itself is refused.
    const SetSymmetries set = SymmetriesOfSet(pieces);
    const GridTransform back = Inverse(transform);
    if ((set.transforms & TransformBit(back)) == 0) {
        throw std::logic_error("the piece set is not closed under the transform searched");
    }
    const std::vector<std::int32_t>& pieceBack = set.pieceImage[static_cast<std::size_t>(back)];
    for (std::int32_t j = 0; j < pieces.GetCount(); ++j) {
        FirstPlacement.push_back(static_cast<std::int32_t>(Masks.size()));
        for (std::int32_t k = 0; k < pieces.GetOrientationCount(j); ++k) {
            Masks.push_back(OrientationMask(pieces, j, k));
            PieceOf.push_back(j);
        }
    }
    FirstPlacement.push_back(static_cast<std::int32_t>(Masks.size()));
    for (std::int32_t j = 0; j < pieces.GetCount(); ++j) {
        const std::int32_t target = pieceBack[static_cast<std::size_t>(j)];
        for (std::int32_t k = 0; k < pieces.GetOrientationCount(j); ++k) {
            const std::int32_t found
                = PlacementOf(target, TransformedMask(back, OrientationMask(pieces, j, k)));
            if (found < 0) {
                throw std::logic_error("a piece's orientations are not closed under the transform searched");
            }
            Placement.push_back(found);
        }
    }
    if (set.HasCopies()) {
        FirstCopy = set.firstCopy;
        NextCopy = set.nextCopy;
    }
}

std::int32_t TransformedRecords::PlacementOf(std::int32_t piece, ShapeMask shape) const
{
    for (std::int32_t p = FirstPlacement[static_cast<std::size_t>(piece)];
         p < FirstPlacement[static_cast<std::size_t>(piece) + 1]; ++p) {
        if (Masks[static_cast<std::size_t>(p)] == shape) {
            return p;
        }
    }
    return -1;
}

void TransformedRecords::RecordOf(const PackingSearch& search, std::int32_t* record) const
{
    for (std::int32_t i = 0; i < Pieces; ++i) {
        const auto p = static_cast<std::size_t>(search.PathPlacement(i));
        const std::int32_t anchor = search.PathAnchor(i);
        std::int32_t boxAnchor = -1;
        for (const std::int32_t offset : ImageCells.OffsetsOf(static_cast<std::int32_t>(p))) {
            const std::int32_t boxIndex = BoxIndexOf[ImageCells.CellOf(anchor + offset)];
            boxAnchor = boxAnchor < 0 ? boxIndex : std::min(boxAnchor, boxIndex);
        }
        // Insert in the order of the anchors.
        std::int32_t k = i;
        for (; k > 0 && record[2 * (k - 1) + 1] > boxAnchor; --k) {
            record[2 * k] = record[2 * (k - 1)];
            record[2 * k + 1] = record[2 * (k - 1) + 1];
        }
        record[2 * k] = Placement[p];
        record[2 * k + 1] = boxAnchor;
    }
    if (FirstCopy.empty()) {
        return;
    }
    // Copies in order: each kind's copies given out in set order along the
    // anchors, each taking the same shape.
    std::array<std::int32_t, 64> next{};
    next.fill(-1);
    for (std::int32_t i = 0; i < Pieces; ++i) {
        std::int32_t& placement = record[2 * i];
        const auto piece = static_cast<std::size_t>(PieceOf[static_cast<std::size_t>(placement)]);
        const auto kind = static_cast<std::size_t>(FirstCopy[piece]);
        const std::int32_t copy = next[kind] < 0 ? static_cast<std::int32_t>(kind) : next[kind];
        next[kind] = NextCopy[static_cast<std::size_t>(copy)];
        if (copy != static_cast<std::int32_t>(piece)) {
            placement = PlacementOf(copy, Masks[static_cast<std::size_t>(placement)]);
        }
    }
}
