// Choosing the image of a box to search, and turning its packings back.
#include "engine/SearchOrientation.h"

#include "engine/PackingSearch.h"
#include "engine/PieceSetSymmetry.h"
#include "engine/QuiloBox.h"
#include "model/Polyominoes.h"
#include "model/QuiloPattern.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

// Picks an image of a wide box that swaps its rows and columns, if the piece set allows one, and
// translates the image's packings back to the box. FastestOrientation chooses the transform,
// TransformedPattern builds the image's cells, and TransformedRecords prepares lookup tables once
// so that RecordOf can convert each packing found. The same transform must be used for the image
// and for the tables.
GridTransform FastestOrientation(const QuiloPattern& pattern, const Polyominoes& pieces)
{
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    pattern.GetBounds(left, top, width, height);
    // Square boxes count as tall enough: 6 wide by 10 high stays as it is, 10 wide by 6 high goes
    // on to look for a swap.
    if (height >= width) {
        return GridTransform::Identity;
    }
    // A quarter turn or a mirror on a diagonal makes the rows columns; the first
    // of them that the set allows.
    const GridTransformSet allowed = TransformsKeepingEveryPiece(pieces);
    for (int t = 0; t < kGridTransforms; ++t) {
        const GridTransform transform = static_cast<GridTransform>(t);
        if (SwapsRowsAndColumns(transform) && (allowed & TransformBit(transform)) != 0) {
            return transform;
        }
    }
    // The set allows no swapping transform, so the wide box is searched as it stands.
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
        // The pairs hold row before column, while AddCell takes the column first.
        image->AddCell(static_cast<std::int32_t>(column), static_cast<std::int32_t>(row));
    }
    return image;
}

// `image` must be the box of the pattern that TransformedPattern made with this same transform,
// since cells are matched by position alone.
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
        // These rows and columns count from the board's corner, border included. That constant
        // shift does no harm, because the minima taken below are subtracted again.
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
    // Sorting by image index lets RecordOf use a binary search; splitting the pairs afterwards
    // keeps the two vectors parallel.
    std::sort(byImageIndex.begin(), byImageIndex.end());
    for (const auto& [imageIndex, boxIndex] : byImageIndex) {
        ImageCells.push_back(imageIndex);
        BoxIndexOf.push_back(boxIndex);
    }

    // Each image placement is the image of one orientation of the same piece.
    const GridTransform back = Inverse(transform);
    std::int32_t placement = 0;
    for (std::int32_t j = 0; j < pieces.GetCount(); ++j) {
        std::vector<ShapeMask> shapes;
        for (std::int32_t k = 0; k < pieces.GetOrientationCount(j); ++k) {
            shapes.push_back(OrientationMask(pieces, j, k));
        }
        for (std::int32_t k = 0; k < pieces.GetOrientationCount(j); ++k) {
            // Undoing the transform on image orientation k gives the shape the piece has in the
            // box, and its place in the piece's list is the orientation to record.
            const auto found
                = std::find(shapes.begin(), shapes.end(), TransformedMask(back, shapes[static_cast<std::size_t>(k)]));
            if (found == shapes.end()) {
                throw std::logic_error("a piece's orientations are not closed under the transform searched");
            }
            // Placements are numbered through all pieces in turn, as in QuiloPacker: if a piece
            // starts at 5 and the match is third in its list, the box placement is 7.
            Placement.push_back(placement + static_cast<std::int32_t>(found - shapes.begin()));
            First.push_back(static_cast<std::int32_t>(Offsets.size()));
            const std::int32_t squares = pieces.GetPiece(j).GetSquareCount();
            for (std::int32_t m = 0; m < squares; ++m) {
                // Offsets are relative to square 0, the anchor. On a board of 8 columns, a square
                // at row 1, column 0 with the anchor at column 1 gets 8 + 0 - 1 = 7.
                Offsets.push_back(pieces.GetRow(j, k, m) * image.GetBoxColumns() + pieces.GetColumn(j, k, m)
                                  - pieces.GetColumn(j, k, 0));
            }
        }
        placement += pieces.GetOrientationCount(j);
    }
    // A closing entry, so that First[p + 1] also ends the last placement's offsets.
    First.push_back(static_cast<std::int32_t>(Offsets.size()));
}

// Needs a complete packing on the search's path and room for 2 * Pieces numbers in `record`, which
// receives placement and anchor pairs.
void TransformedRecords::RecordOf(const PackingSearch& search, std::int32_t* record) const
{
    for (std::int32_t i = 0; i < Pieces; ++i) {
        const auto p = static_cast<std::size_t>(search.PathPlacement(i));
        const std::int32_t anchor = search.PathAnchor(i);
        std::int32_t boxAnchor = -1;
        for (std::int32_t e = First[p]; e < First[p + 1]; ++e) {
            const std::int32_t cell = anchor + Offsets[static_cast<std::size_t>(e)];
            // The result is used without testing for a match: every square of a packing lies on a
            // cell of the image, so it is in the table.
            const auto at = std::lower_bound(ImageCells.begin(), ImageCells.end(), cell);
            const std::int32_t boxIndex = BoxIndexOf[static_cast<std::size_t>(at - ImageCells.begin())];
            // The image's anchor need not come from the box's anchor. The smallest board index
            // among the piece's squares is its first in reading order, which is the anchor in the
            // box.
            boxAnchor = boxAnchor < 0 ? boxIndex : std::min(boxAnchor, boxIndex);
        }
        // Insert in the order of the anchors.
        std::int32_t k = i;
        // The path follows the image's reading order, so box anchors can arrive in any order. With
        // 30 stored and 12 arriving, 30 moves up one pair and 12 takes its place; the result has
        // the rising order in which QuiloPacker stores solutions.
        for (; k > 0 && record[2 * (k - 1) + 1] > boxAnchor; --k) {
            record[2 * k] = record[2 * (k - 1)];
            record[2 * k + 1] = record[2 * (k - 1) + 1];
        }
        record[2 * k] = Placement[p];
        record[2 * k + 1] = boxAnchor;
    }
}
