// Finding the turns and mirror images that keep a box, and comparing a packing
// with its images.
#include "engine/BoxSymmetry.h"

#include "model/QuiloPattern.h"

#include <algorithm>
#include <utility>

BoxSymmetry::BoxSymmetry(const QuiloPattern& pattern, GridTransformSet allowed)
{
    std::vector<GridCellPosition> cells;
    for (std::int32_t i = 0; i < pattern.GetCount(); ++i) {
        // Row before column, so that comparing pairs gives reading order.
        cells.emplace_back(pattern.GetY(i), pattern.GetX(i));
    }
    if (cells.empty()) {
        // With no cells only the identity remains and Count() is 1; front() below needs at least
        // one cell.
        return;
    }
    const std::vector<GridCellPosition> box = Normalised(cells);

    // Transform 0 is skipped because Count() and Kept already include the identity.
    for (int t = 1; t < kGridTransforms; ++t) {
        const GridTransform transform = static_cast<GridTransform>(t);
        if ((allowed & TransformBit(transform)) == 0) {
            continue;
        }
        std::vector<GridCellPosition> moved;
        for (const GridCellPosition& c : box) {
            moved.push_back(Transformed(transform, c));
        }
        // Shift the images exactly as the normalisation shifts them.
        std::int64_t top = moved.front().first;
        std::int64_t left = moved.front().second;
        for (const GridCellPosition& c : moved) {
            top = std::min(top, c.first);
            left = std::min(left, c.second);
        }
        std::vector<std::int32_t> map;
        bool keepsBox = true;
        for (const GridCellPosition& c : moved) {
            const GridCellPosition image{c.first - top, c.second - left};
            // The binary search needs the box cells in ascending order, and the index found is the
            // cell's number in reading order.
            const auto at = std::lower_bound(box.begin(), box.end(), image);
            if (at == box.end() || *at != image) {
                keepsBox = false;
                break;
            }
            // In a row of three cells a half turn gives the map {2, 1, 0}. Distinct cells have
            // distinct images, so if all of them land in the box, the map is a permutation.
            map.push_back(static_cast<std::int32_t>(at - box.begin()));
        }
        if (keepsBox) {
            // Maps and TransformsKept grow together, so one index serves both.
            Maps.push_back(std::move(map));
            TransformsKept.push_back(transform);
            Kept = static_cast<GridTransformSet>(Kept | TransformBit(transform));
        }
    }
}

bool BoxSymmetry::IsFirstOfItsImages(std::span<const std::int32_t> pieces, std::span<std::int32_t> scratch) const
{
    for (const std::vector<std::int32_t>& map : Maps) {
        for (std::size_t k = 0; k < map.size(); ++k) {
            // The piece on cell k moves to cell map[k]. A permutation overwrites every entry used,
            // so nothing is left from the previous map; scratch must not overlap the pieces.
            scratch[static_cast<std::size_t>(map[k])] = pieces[k];
        }
        // With the map {2, 1, 0}, pieces {2, 1, 0} give {0, 1, 2}, which is smaller, so the answer
        // is false. The comparison is strict: a packing equal to its own image still counts as
        // first.
        if (std::lexicographical_compare(scratch.begin(), scratch.begin() + static_cast<std::ptrdiff_t>(map.size()),
                                         pieces.begin(), pieces.end())) {
            return false;
        }
    }
    return true;
}

void BoxSymmetry::SmallestImage(std::span<const std::int32_t> pieces, std::span<std::int32_t> smallest,
                                std::span<std::int32_t> scratch) const
{
    // Starting from the packing itself covers the identity, which has no map.
    std::copy(pieces.begin(), pieces.end(), smallest.begin());
    const auto length = static_cast<std::ptrdiff_t>(pieces.size());
    for (const std::vector<std::int32_t>& map : Maps) {
        for (std::size_t k = 0; k < map.size(); ++k) {
            // Each image is made from the original pieces, not from the smallest so far, so
            // smallest needs storage of its own.
            scratch[static_cast<std::size_t>(map[k])] = pieces[k];
        }
        if (std::lexicographical_compare(scratch.begin(), scratch.begin() + length, smallest.begin(),
                                         smallest.begin() + length)) {
            std::copy(scratch.begin(), scratch.begin() + length, smallest.begin());
        }
    }
}
