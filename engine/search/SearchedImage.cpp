/*
 * Builds the turned or mirrored box, its board and its layout, then a reduction over them,
 * optionally keeping a copy of the layout.
 */
#include "engine/search/SearchedImage.h"

#include "engine/search/PackingSearch.h"
#include "engine/search/SearchOrientation.h"
#include "model/Polyominoes.h"
#include "model/QuiloPattern.h"

#include <stdexcept>

namespace {

std::unique_ptr<PackingLayout> LayoutOf(const QuiloBox& board, const Polyominoes& pieces)
{
    std::unique_ptr<PackingLayout> layout = MakePackingLayout(board, pieces);
    // Throwing on null lets the constructor dereference the layout unchecked.
    if (!layout) {
        throw std::invalid_argument("the box or the piece set is too large to search");
    }
    return layout;
}

} // namespace

// Members initialise in declaration order, so pattern, board, layout, whole and reduction must be
// declared in that order.
SearchedImage::SearchedImage(const QuiloPattern& box, const Polyominoes& pieces, GridTransform transform,
                             bool keepWhole)
    : transform(transform)
    , pattern(TransformedPattern(box, transform))
    , board(*pattern, pieces.GetLargestPieceSize())
    , layout(LayoutOf(board, pieces))
    , whole(keepWhole ? std::make_unique<PackingLayout>(*layout) : nullptr)
    , reduction(*pattern, board, pieces, *layout)
{
    // So whole is non-null only when keepWhole was set and the reduction is active.
    if (!reduction.Active()) {
        whole.reset();
    }
}
