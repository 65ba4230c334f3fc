// Testing each piece's orientation list against each turn and mirror image, on
// shapes held as bit masks so that nothing is allocated.
#include "engine/PieceSetSymmetry.h"

#include "model/Polyominoes.h"

#include <algorithm>
#include <array>
#include <bit>

// Turns each orientation of a piece into a 64-bit mask pushed against the left edge, so that
// comparing two shapes is comparing two integers. TransformsKeepingEveryPiece builds one piece's
// masks with OrientationMask, passes each through TransformedMask and looks the result up among
// the same masks. A transform that fails for one piece leaves the set and is not tried on later
// pieces.
ShapeMask OrientationMask(const Polyominoes& pieces, int j, int k)
{
    ShapeMask mask = 0;
    const int squares = pieces.GetPiece(j).GetSquareCount();
    int left = 8;
    for (int m = 0; m < squares; ++m) {
        left = std::min(left, static_cast<int>(pieces.GetColumn(j, k, m)));
    }
    for (int m = 0; m < squares; ++m) {
        // Only columns are shifted, so the rows must already start at 0. Squares (0,1), (1,1),
        // (1,2) have left 1 and give bits 0, 8 and 9.
        mask |= ShapeMask{1} << (pieces.GetRow(j, k, m) * 8 + pieces.GetColumn(j, k, m) - left);
    }
    return mask;
}

ShapeMask TransformedMask(GridTransform transform, ShapeMask shape)
{
    std::array<GridCellPosition, 8> cells{};
    int count = 0;
    std::int64_t top = 8;
    std::int64_t left = 8;
    // Each round clears the lowest set bit, so a shape may have at most 8 squares, the size of
    // `cells`.
    for (ShapeMask rest = shape; rest != 0; rest &= rest - 1) {
        const int bit = std::countr_zero(rest);
        const GridCellPosition cell = Transformed(transform, {bit / 8, bit % 8});
        // The first cell sets both minima outright, so they hold whatever range the transform maps
        // into.
        top = count == 0 ? cell.first : std::min(top, cell.first);
        left = count == 0 ? cell.second : std::min(left, cell.second);
        cells[static_cast<std::size_t>(count++)] = cell;
    }
    ShapeMask moved = 0;
    for (int i = 0; i < count; ++i) {
        const auto [row, column] = cells[static_cast<std::size_t>(i)];
        moved |= ShapeMask{1} << ((row - top) * 8 + (column - left));
    }
    return moved;
}

GridTransformSet TransformsKeepingEveryPiece(const Polyominoes& pieces)
{
    GridTransformSet kept = kAllGridTransforms;
    for (int j = 0; j < pieces.GetCount(); ++j) {
        std::array<ShapeMask, 8> shapes{};
        const int count = std::min(pieces.GetOrientationCount(j), 8);
        for (int k = 0; k < count; ++k) {
            shapes[static_cast<std::size_t>(k)] = OrientationMask(pieces, j, k);
        }
        const auto end = shapes.begin() + count;
        for (int t = 1; t < kGridTransforms; ++t) {
            const GridTransform transform = static_cast<GridTransform>(t);
            if ((kept & TransformBit(transform)) == 0) {
                continue;
            }
            // The images are as many as the shapes and all different, so the list
            // maps onto itself when every image is in it.
            const bool closed = std::all_of(shapes.begin(), end, [&](ShapeMask shape) {
                return std::find(shapes.begin(), end, TransformedMask(transform, shape)) != end;
            });
            if (!closed) {
                // Bits are only ever cleared, so the order of the pieces does not affect the
                // result.
                kept = static_cast<GridTransformSet>(kept & ~TransformBit(transform));
            }
        }
    }
    return kept;
}
