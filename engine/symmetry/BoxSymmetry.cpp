// Finding the turns and mirror images that keep a box, and comparing a packing
// with its images.
#include "engine/symmetry/BoxSymmetry.h"

#include "model/QuiloPattern.h"

#include <algorithm>
#include <utility>

// Finds the allowed transforms that keep the box by moving its cells and comparing the normalised
// result with the box, then uses them to compare packings with their images. Maps, TransformsKept
// and, with a set, PieceMaps run in parallel, so one number s picks the same symmetry in each. The
// identity is only in Kept, so the comparing methods take the packing itself as its image. An
// empty box keeps the identity alone.
BoxSymmetry::BoxSymmetry(const QuiloPattern& pattern, GridTransformSet allowed)
{
    std::vector<GridCellPosition> cells;
    for (std::int32_t i = 0; i < pattern.GetCount(); ++i) {
        // Row first, so that sorting the pairs gives reading order.
        cells.emplace_back(pattern.GetY(i), pattern.GetX(i));
    }
    if (cells.empty()) {
        return;
    }
    const std::vector<GridCellPosition> box = Normalised(cells);

    for (int t = 1; t < kGridTransforms; ++t) {
        const GridTransform transform = static_cast<GridTransform>(t);
        if ((allowed & TransformBit(transform)) == 0) {
            continue;
        }
        std::vector<GridCellPosition> moved;
        for (const GridCellPosition& c : box) {
            moved.push_back(Transformed(transform, c));
        }
        // The image, normalised, is the box itself: each cell then goes to the
        // box cell of its image's number.
        if (Normalised(std::move(moved)) == box) {
            // For a box of three cells in a row, the left-right mirror gives the map 2, 1, 0.
            Maps.push_back(CellMap(transform, box));
            TransformsKept.push_back(transform);
            Kept = static_cast<GridTransformSet>(Kept | TransformBit(transform));
        }
    }
}

// Narrowing the transforms first means that each one kept suits both box and set. Piece maps are
// then added in the order of TransformsKept, not by transform number. Relabel is shared: one
// symmetry that moves a piece, or a set with copies, sends every image through the relabelling
// path.
BoxSymmetry::BoxSymmetry(const QuiloPattern& pattern, const SetSymmetries& set, GridTransformSet within)
    : BoxSymmetry(pattern, static_cast<GridTransformSet>(set.transforms & within))
{
    Set = set;
    for (const GridTransform t : TransformsKept) {
        PieceMaps.push_back(set.pieceImage[static_cast<std::size_t>(t)]);
        Relabel = Relabel || !set.KeepsEveryPiece(t);
    }
    Relabel = Relabel || set.HasCopies();
}

// Each map is a permutation, so every entry of the image is written and old scratch contents do
// not matter. The image must not overlap the packing, which is still being read.
void BoxSymmetry::ImageOf(std::size_t s, std::span<const std::int32_t> pieces, std::span<std::int32_t> image) const
{
    const std::vector<std::int32_t>& map = Maps[s];
    if (!Relabel) {
        for (std::size_t k = 0; k < map.size(); ++k) {
            image[static_cast<std::size_t>(map[k])] = pieces[k];
        }
        return;
    }
    const std::vector<std::int32_t>& pieceMap = PieceMaps[s];
    for (std::size_t k = 0; k < map.size(); ++k) {
        image[static_cast<std::size_t>(map[k])] = pieceMap[static_cast<std::size_t>(pieces[k])];
    }
    // Only the part just filled is put in order, as the caller's buffer may be longer.
    Set.PutCopiesInOrder(image.first(map.size()));
}

bool BoxSymmetry::IsFirstOfItsImages(std::span<const std::int32_t> pieces, std::span<std::int32_t> scratch) const
{
    const auto length = static_cast<std::ptrdiff_t>(pieces.size());
    for (std::size_t s = 0; s < Maps.size(); ++s) {
        ImageOf(s, pieces, scratch);
        // The comparison is strict, so a packing equal to one of its images still counts as first.
        if (std::lexicographical_compare(scratch.begin(), scratch.begin() + length, pieces.begin(), pieces.end())) {
            return false;
        }
    }
    return true;
}

void BoxSymmetry::SmallestImage(std::span<const std::int32_t> pieces, std::span<std::int32_t> smallest,
                                std::span<std::int32_t> scratch) const
{
    // Starts from the packing itself, standing for the identity. Later images are still made from
    // `pieces`, so `smallest` needs its own storage.
    std::copy(pieces.begin(), pieces.end(), smallest.begin());
    const auto length = static_cast<std::ptrdiff_t>(pieces.size());
    for (std::size_t s = 0; s < Maps.size(); ++s) {
        ImageOf(s, pieces, scratch);
        if (std::lexicographical_compare(scratch.begin(), scratch.begin() + length, smallest.begin(),
                                         smallest.begin() + length)) {
            std::copy(scratch.begin(), scratch.begin() + length, smallest.begin());
        }
    }
}
