// Finding the turns and mirror images that keep a box, and comparing a packing
// with its images.
#include "engine/BoxSymmetry.h"

#include "model/QuiloPattern.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

using Cell = std::pair<std::int64_t, std::int64_t>; // (row, column), so that sorting is reading order

// The cells moved so that the smallest row and column are 0, in reading order.
std::vector<Cell> Normalised(std::vector<Cell> cells)
{
    std::int64_t top = cells.front().first;
    std::int64_t left = cells.front().second;
    for (const Cell& c : cells) {
        top = std::min(top, c.first);
        left = std::min(left, c.second);
    }
    for (Cell& c : cells) {
        c.first -= top;
        c.second -= left;
    }
    std::sort(cells.begin(), cells.end());
    return cells;
}

} // namespace

BoxSymmetry::BoxSymmetry(const QuiloPattern& pattern)
{
    std::vector<Cell> cells;
    for (std::int32_t i = 0; i < pattern.GetCount(); ++i) {
        cells.emplace_back(pattern.GetY(i), pattern.GetX(i));
    }
    if (cells.empty()) {
        return;
    }
    const std::vector<Cell> box = Normalised(cells);

    // The seven turns and mirror images other than the identity, as maps of (x, y).
    using Transform = Cell (*)(std::int64_t x, std::int64_t y);
    const std::array<Transform, 7> transforms = {
        [](std::int64_t x, std::int64_t y) { return Cell{y, -x}; },  // mirrored left to right
        [](std::int64_t x, std::int64_t y) { return Cell{-y, x}; },  // mirrored top to bottom
        [](std::int64_t x, std::int64_t y) { return Cell{-y, -x}; }, // half turn
        [](std::int64_t x, std::int64_t y) { return Cell{x, y}; },   // mirrored on the main diagonal
        [](std::int64_t x, std::int64_t y) { return Cell{x, -y}; },  // quarter turn
        [](std::int64_t x, std::int64_t y) { return Cell{-x, y}; },  // quarter turn the other way
        [](std::int64_t x, std::int64_t y) { return Cell{-x, -y}; }, // mirrored on the other diagonal
    };
    for (const Transform transform : transforms) {
        std::vector<Cell> moved;
        for (const Cell& c : box) {
            moved.push_back(transform(c.second, c.first));
        }
        // Shift the images exactly as the normalisation shifts them.
        std::int64_t top = moved.front().first;
        std::int64_t left = moved.front().second;
        for (const Cell& c : moved) {
            top = std::min(top, c.first);
            left = std::min(left, c.second);
        }
        std::vector<std::int32_t> map;
        bool keepsBox = true;
        for (const Cell& c : moved) {
            const Cell image{c.first - top, c.second - left};
            const auto at = std::lower_bound(box.begin(), box.end(), image);
            if (at == box.end() || *at != image) {
                keepsBox = false;
                break;
            }
            map.push_back(static_cast<std::int32_t>(at - box.begin()));
        }
        if (keepsBox) {
            Maps.push_back(std::move(map));
        }
    }
}

bool BoxSymmetry::IsFirstOfItsImages(std::span<const std::int32_t> pieces, std::span<std::int32_t> scratch) const
{
    for (const std::vector<std::int32_t>& map : Maps) {
        for (std::size_t k = 0; k < map.size(); ++k) {
            scratch[static_cast<std::size_t>(map[k])] = pieces[k];
        }
        if (std::lexicographical_compare(scratch.begin(), scratch.begin() + static_cast<std::ptrdiff_t>(map.size()),
                                         pieces.begin(), pieces.end())) {
            return false;
        }
    }
    return true;
}
