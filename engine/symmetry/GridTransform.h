// The eight turns and mirror images of the square grid, as maps of (row, column)
// cells. Shapes and boxes are compared after normalising: moved so that their
// smallest row and column are 0, and sorted into reading order.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

// (row, column); sorting puts cells in reading order.
using GridCellPosition = std::pair<std::int64_t, std::int64_t>;

enum class GridTransform : int {
    Identity,
    MirrorLeftRight,
    MirrorTopBottom,
    HalfTurn,
    Transpose,       // mirrored on the main diagonal
    QuarterTurn,     // a quarter turn clockwise
    QuarterTurnBack, // a quarter turn anticlockwise
    AntiTranspose,   // mirrored on the other diagonal
};

inline constexpr int kGridTransforms = 8;

// A set of transforms, bit t standing for GridTransform t.
using GridTransformSet = std::uint8_t;
inline constexpr GridTransformSet kAllGridTransforms = 0xff;

inline constexpr GridTransformSet TransformBit(GridTransform t)
{
    return static_cast<GridTransformSet>(1u << static_cast<int>(t));
}

// True for the transforms that turn rows into columns.
inline constexpr bool SwapsRowsAndColumns(GridTransform t)
{
    return static_cast<int>(t) >= static_cast<int>(GridTransform::Transpose);
}

// The transform that undoes `t`: every one undoes itself but the quarter turns.
inline constexpr GridTransform Inverse(GridTransform t)
{
    switch (t) {
    case GridTransform::QuarterTurn: return GridTransform::QuarterTurnBack;
    case GridTransform::QuarterTurnBack: return GridTransform::QuarterTurn;
    default: return t;
    }
}

inline constexpr GridCellPosition Transformed(GridTransform t, GridCellPosition cell)
{
    const auto [row, column] = cell;
    switch (t) {
    case GridTransform::Identity: return {row, column};
    case GridTransform::MirrorLeftRight: return {row, -column};
    case GridTransform::MirrorTopBottom: return {-row, column};
    case GridTransform::HalfTurn: return {-row, -column};
    case GridTransform::Transpose: return {column, row};
    case GridTransform::QuarterTurn: return {column, -row};
    case GridTransform::QuarterTurnBack: return {-column, row};
    case GridTransform::AntiTranspose: return {-column, -row};
    }
    return cell;
}

// `first`, then `second`.
inline constexpr GridTransform Composed(GridTransform first, GridTransform second)
{
    // No transform but the identity keeps the cell (1, 2).
    const GridCellPosition probe{1, 2};
    const GridCellPosition moved = Transformed(second, Transformed(first, probe));
    for (int t = 0; t < kGridTransforms; ++t) {
        if (Transformed(static_cast<GridTransform>(t), probe) == moved) {
            return static_cast<GridTransform>(t);
        }
    }
    return GridTransform::Identity;
}

// The cells moved so that the smallest row and column are 0, in reading order.
inline std::vector<GridCellPosition> Normalised(std::vector<GridCellPosition> cells)
{
    if (cells.empty()) {
        return cells;
    }
    std::int64_t top = cells.front().first;
    std::int64_t left = cells.front().second;
    for (const GridCellPosition& c : cells) {
        top = std::min(top, c.first);
        left = std::min(left, c.second);
    }
    for (GridCellPosition& c : cells) {
        c.first -= top;
        c.second -= left;
    }
    std::sort(cells.begin(), cells.end());
    return cells;
}

// Where `t` takes each of `cells`: the number, in reading order, of its image
// among the images of all of them. With `cells` the cells of a box in reading
// order, cell k of the box goes to cell map[k] of the box's image, its cells
// numbered in reading order too; for a transform that keeps the box, map is a
// permutation of the box's own cells.
inline std::vector<std::int32_t> CellMap(GridTransform t, const std::vector<GridCellPosition>& cells)
{
    std::vector<std::pair<GridCellPosition, std::int32_t>> images;
    images.reserve(cells.size());
    for (std::size_t k = 0; k < cells.size(); ++k) {
        images.emplace_back(Transformed(t, cells[k]), static_cast<std::int32_t>(k));
    }
    std::sort(images.begin(), images.end());
    std::vector<std::int32_t> map(cells.size());
    for (std::size_t rank = 0; rank < images.size(); ++rank) {
        map[static_cast<std::size_t>(images[rank].second)] = static_cast<std::int32_t>(rank);
    }
    return map;
}
