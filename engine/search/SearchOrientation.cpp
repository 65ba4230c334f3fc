// Choosing the image of a box to search, and turning its packings back.
#include "engine/search/SearchOrientation.h"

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
{
    // The box cells moved as the pattern was: transformed, then shifted so that
    // the smallest row and column are 0, which is where the image's grid starts.
    std::vector<std::pair<GridCellPosition, std::int32_t>> moved; // image cell, box board index
    std::int64_t top = 0;
    std::int64_t left = 0;
    bool first = true;
    for (std::int32_t i = 0; i <= box.GetLastCell(); ++i) {
        if (box.GetCell(i) == CELL_OUTSIDE) {
            continue;
        }
        const GridCellPosition cell
            = Transformed(transform, {i / box.GetBoxColumns(), i % box.GetBoxColumns()});
        top = first ? cell.first : std::min(top, cell.first);
        left = first ? cell.second : std::min(left, cell.second);
        first = false;
        moved.emplace_back(cell, i);
    }
    std::vector<std::pair<std::int32_t, std::int32_t>> byImageIndex;
    for (const auto& [cell, boxIndex] : moved) {
        const std::int32_t x = image.GetBoxLeft() + static_cast<std::int32_t>(cell.second - left);
        const std::int32_t y = image.GetBoxTop() + static_cast<std::int32_t>(cell.first - top);
        byImageIndex.emplace_back(image.IndexOf(x, y), boxIndex);
    }
    std::sort(byImageIndex.begin(), byImageIndex.end());
    for (const auto& [imageIndex, boxIndex] : byImageIndex) {
        ImageCells.push_back(imageIndex);
        BoxIndexOf.push_back(boxIndex);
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
            First.push_back(static_cast<std::int32_t>(Offsets.size()));
            const std::int32_t squares = pieces.GetPiece(j).GetSquareCount();
            for (std::int32_t m = 0; m < squares; ++m) {
                Offsets.push_back(pieces.GetRow(j, k, m) * image.GetBoxColumns() + pieces.GetColumn(j, k, m)
                                  - pieces.GetColumn(j, k, 0));
            }
        }
    }
    First.push_back(static_cast<std::int32_t>(Offsets.size()));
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
        for (std::int32_t e = First[p]; e < First[p + 1]; ++e) {
            const std::int32_t cell = anchor + Offsets[static_cast<std::size_t>(e)];
            const auto at = std::lower_bound(ImageCells.begin(), ImageCells.end(), cell);
            const std::int32_t boxIndex = BoxIndexOf[static_cast<std::size_t>(at - ImageCells.begin())];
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
