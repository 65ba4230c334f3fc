// Searching a box turned or mirrored. The first-free-cell search works along
// the box row by row; in a box much wider than high its frontier is long and
// ragged and the search wanders, while the same box turned a quarter is
// searched quickly. Any turn or mirror image of the box may be searched when
// every piece's orientation list is closed under it, for then the image of a
// packing is a packing of the set; the stored order of solution records is the
// box's own, so packings found in an image are turned back into the box's
// records (TransformedRecords) and sorted.
#pragma once

#include "engine/board/PackingLabels.h"
#include "engine/symmetry/GridTransform.h"
#include "engine/symmetry/PieceSetSymmetry.h"

#include <cstdint>
#include <memory>
#include <vector>

class PackingSearch;
class Polyominoes;
class QuiloBox;
class QuiloPattern;

// The turn or mirror image to search the box in: the narrowest image (fewest
// columns) among those the set allows, the box itself when none is narrower.
// Decided from the box's shape alone.
GridTransform FastestOrientation(const QuiloPattern& pattern, const Polyominoes& pieces);

// The box turned or mirrored, moved so that its smallest column and row are 0,
// with the same capacity.
std::unique_ptr<QuiloPattern> TransformedPattern(const QuiloPattern& pattern, GridTransform transform);

// Turns packings found on the board of the image of a box back into solution
// records of the box: the pieces' placement indexes and anchor board indexes,
// in the order of their anchors, as the first-free-cell search stores them.
class TransformedRecords {
public:
    // `box` and `image` are the boards of the box and of its image under
    // `transform`, which must map the set onto itself (its pieces may trade
    // places, PieceSetSymmetry.h); copies are put in order.
    TransformedRecords(const QuiloBox& box, const QuiloBox& image, const Polyominoes& pieces,
                       GridTransform transform);

    // Record of the packing `search` (on the image) has reached: 2 * PieceCount
    // integers. Allocates nothing.
    void RecordOf(const PackingSearch& search, std::int32_t* record) const;

private:
    // The placement of `piece` whose orientation has this shape, or -1.
    std::int32_t PlacementOf(std::int32_t piece, ShapeMask shape) const;

    std::int32_t Pieces = 0;
    std::vector<ShapeMask> Masks;             // per placement of the set: its shape
    std::vector<std::int32_t> PieceOf;        // per placement of the set
    std::vector<std::int32_t> FirstPlacement; // per piece: its first placement; one more at the end
    std::vector<std::int32_t> FirstCopy;      // per piece, when the set has copies
    std::vector<std::int32_t> NextCopy;
    PackingLabels ImageCells;             // the image's box cells and the squares of its placements
    std::vector<std::int32_t> BoxIndexOf; // per image cell: the box's board index of its preimage
    std::vector<std::int32_t> Placement;  // per image placement: the box's placement of its preimage
};
