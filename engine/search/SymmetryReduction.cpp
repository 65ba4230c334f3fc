#include "engine/search/SymmetryReduction.h"

#include "engine/board/PackingLabels.h"
#include "engine/search/PackingLayout.h"
#include "engine/search/PackingSearch.h"
#include "engine/symmetry/BoxSymmetry.h"
#include "engine/symmetry/PieceSetSymmetry.h"
#include "model/Polyominoes.h"
#include "model/QuiloPattern.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace {

// The cells of one place, ascending: a piece has at most this many squares.
struct PlaceCells {
    std::array<std::int32_t, 8> cell{};
    int count = 0;

    bool operator==(const PlaceCells& o) const
    {
        return std::equal(cell.begin(), cell.begin() + count, o.cell.begin(), o.cell.begin() + o.count);
    }
    bool operator<(const PlaceCells& o) const
    {
        return std::lexicographical_compare(cell.begin(), cell.begin() + count, o.cell.begin(), o.cell.begin() + o.count);
    }
};

// One place of a piece: a placement at an anchor, and the box cells it covers
// (numbered in reading order).
struct Place {
    std::int32_t placement;
    std::int32_t anchor;
    std::int32_t anchorCell;
    PlaceCells cells;
};

PlaceCells Image(const PlaceCells& cells, const std::vector<std::int32_t>& map)
{
    PlaceCells image;
    image.count = cells.count;
    for (int i = 0; i < cells.count; ++i) {
        image.cell[static_cast<std::size_t>(i)] = map[static_cast<std::size_t>(cells.cell[static_cast<std::size_t>(i)])];
    }
    std::sort(image.cell.begin(), image.cell.begin() + image.count);
    return image;
}

} // namespace

SymmetryReduction::SymmetryReduction(const QuiloPattern& pattern, const QuiloBox& box, const Polyominoes& pieces,
                                     PackingLayout& layout)
{
    const SetSymmetries set = SymmetriesOfSet(pieces);
    const BoxSymmetry symmetry(pattern, set);
    if (symmetry.Count() == 1) {
        return;
    }
    Symmetries = symmetry.Transforms();
    // Each symmetry of G as a map of the cells, the identity first, with its inverse.
    const int group = symmetry.Count();
    const PackingLabels boxCells(box, pieces);
    const std::size_t cellCount = boxCells.CellCount();
    std::vector<GridTransform> transforms{GridTransform::Identity};
    std::vector<std::vector<std::int32_t>> maps(1);
    for (std::size_t c = 0; c < cellCount; ++c) {
        maps[0].push_back(static_cast<std::int32_t>(c));
    }
    for (int s = 0; s + 1 < group; ++s) {
        transforms.push_back(symmetry.TransformOf(s));
        maps.push_back(symmetry.Map(s));
    }
    std::vector<std::vector<std::int32_t>> inverseMaps(maps.size(), std::vector<std::int32_t>(cellCount));
    for (std::size_t g = 0; g < maps.size(); ++g) {
        for (std::size_t c = 0; c < cellCount; ++c) {
            inverseMaps[g][static_cast<std::size_t>(maps[g][c])] = static_cast<std::int32_t>(c);
        }
    }

    // Every place of every piece: each placement at each anchor where the
    // layout has it fit the box, anchors in reading order.
    std::vector<std::vector<Place>> places(static_cast<std::size_t>(pieces.GetCount()));
    for (std::int32_t placement = 0; placement < layout.PlacementCount(); ++placement) {
        const std::int32_t j = layout.PieceOf(placement);
        PieceOfPlacement.push_back(j);
        for (std::size_t a = 0; a < cellCount; ++a) {
            if (!layout.PlacementFits(layout.BitOf(static_cast<int>(a)), placement)) {
                continue;
            }
            Place place{placement, boxCells.BoardIndexOf(a), static_cast<std::int32_t>(a), {}};
            for (const std::int32_t offset : boxCells.OffsetsOf(placement)) {
                place.cells.cell[static_cast<std::size_t>(place.cells.count++)]
                    = static_cast<std::int32_t>(boxCells.CellOf(place.anchor + offset));
            }
            places[static_cast<std::size_t>(j)].push_back(place);
        }
    }

    // A place is first of its orbit when no image of it comes before it.
    const auto first = [&](const Place& place) {
        for (std::size_t g = 1; g < maps.size(); ++g) {
            if (Image(place.cells, maps[g]) < place.cells) {
                return false;
            }
        }
        return true;
    };
    // X must be a piece that every symmetry of G keeps in its place and that
    // has no copies, so that it marks a place in every packing alike. The piece
    // with the fewest places has about the fewest first places too.
    const auto eligible = [&](std::size_t j) {
        if (set.firstCopy[j] != static_cast<std::int32_t>(j) || set.nextCopy[j] >= 0) {
            return false;
        }
        return std::all_of(transforms.begin(), transforms.end(), [&](GridTransform t) {
            return set.pieceImage[static_cast<std::size_t>(t)][j] == static_cast<std::int32_t>(j);
        });
    };
    std::size_t fewest = 0;
    for (std::size_t j = 0; j < places.size(); ++j) {
        const std::size_t count = places[j].size();
        if (count > 0 && eligible(j) && (Piece < 0 || count < fewest)) {
            Piece = static_cast<std::int32_t>(j);
            fewest = count;
        }
    }
    // No piece fits anywhere: there is nothing to search, and nothing to save.
    if (Piece < 0) {
        return;
    }

    for (const Place& place : places[static_cast<std::size_t>(Piece)]) {
        if (!first(place)) {
            layout.ForbidPlacement(layout.BitOf(place.anchorCell), place.placement);
            continue;
        }
        Orbit orbit;
        orbit.placement = place.placement;
        orbit.anchor = place.anchor;
        std::vector<PlaceCells> seen;
        for (std::size_t g = 0; g < maps.size(); ++g) {
            if (Image(place.cells, maps[g]) == place.cells) {
                orbit.stabiliser = static_cast<GridTransformSet>(orbit.stabiliser | TransformBit(transforms[g]));
            }
            // h^-1(S): one h for each different place it moves S back to.
            const PlaceCells back = Image(place.cells, inverseMaps[g]);
            if (std::find(seen.begin(), seen.end(), back) == seen.end()) {
                seen.push_back(back);
                orbit.inverses.push_back(transforms[g]);
            }
        }
        orbit.images = static_cast<std::int32_t>(orbit.inverses.size());
        Orbits.push_back(std::move(orbit));
    }
}

const SymmetryReduction::Orbit& SymmetryReduction::OrbitOf(const PackingSearch& search) const
{
    for (int i = 0; i < search.PathLength(); ++i) {
        const std::int32_t placement = search.PathPlacement(i);
        if (PieceOfPlacement[static_cast<std::size_t>(placement)] != Piece) {
            continue;
        }
        const std::int32_t anchor = search.PathAnchor(i);
        for (const Orbit& orbit : Orbits) {
            if (orbit.placement == placement && orbit.anchor == anchor) {
                return orbit;
            }
        }
    }
    throw std::logic_error("a packing of the restricted search has its piece off the places allowed");
}
