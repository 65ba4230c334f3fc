// Testing each piece's orientation list against each turn and mirror image.
#include "engine/PieceSetSymmetry.h"

#include "model/Polyominoes.h"

#include <algorithm>

std::vector<GridCellPosition> OrientationShape(const Polyominoes& pieces, int j, int k)
{
    std::vector<GridCellPosition> cells;
    const int squares = pieces.GetPiece(j).GetSquareCount();
    for (int m = 0; m < squares; ++m) {
        cells.emplace_back(pieces.GetRow(j, k, m), pieces.GetColumn(j, k, m));
    }
    return Normalised(std::move(cells));
}

GridTransformSet TransformsKeepingEveryPiece(const Polyominoes& pieces)
{
    GridTransformSet kept = kAllGridTransforms;
    for (int j = 0; j < pieces.GetCount(); ++j) {
        std::vector<std::vector<GridCellPosition>> shapes;
        for (int k = 0; k < pieces.GetOrientationCount(j); ++k) {
            shapes.push_back(OrientationShape(pieces, j, k));
        }
        std::sort(shapes.begin(), shapes.end());
        for (int t = 1; t < kGridTransforms; ++t) {
            const GridTransform transform = static_cast<GridTransform>(t);
            if ((kept & TransformBit(transform)) == 0) {
                continue;
            }
            // The images are as many as the shapes and all different, so the list
            // maps onto itself when every image is in it.
            const bool closed = std::all_of(shapes.begin(), shapes.end(), [&](const auto& shape) {
                return std::binary_search(shapes.begin(), shapes.end(), TransformedShape(transform, shape));
            });
            if (!closed) {
                kept = static_cast<GridTransformSet>(kept & ~TransformBit(transform));
            }
        }
    }
    return kept;
}
