// The symmetries of a box: the quarter turns and mirror images of the grid that
// map the box's cells onto themselves (after a shift), each as a permutation of
// the box cells numbered in reading order. Used to count packings that differ
// by more than a turn or a mirror image of the whole box.
#pragma once

#include "engine/GridTransform.h"

#include <cstdint>
#include <span>
#include <vector>

class QuiloPattern;

class BoxSymmetry {
public:
    // The symmetries among `allowed` (the identity always counts); a piece set
    // allows only the transforms that map it onto itself (PieceSetSymmetry.h).
    explicit BoxSymmetry(const QuiloPattern& pattern, GridTransformSet allowed = kAllGridTransforms);

    // How many of the allowed turns and mirror images map the box onto itself,
    // counting the identity: 1, 2, 4 or 8.
    int Count() const { return static_cast<int>(Maps.size()) + 1; }
    // The transforms counted, the identity among them.
    GridTransformSet Transforms() const { return Kept; }

    // For a packing given as the piece on each box cell (reading order), true
    // when it comes first among its images under these symmetries, comparing
    // the piece lists cell by cell: one packing of each class is counted.
    // `scratch` needs room for a piece list.
    bool IsFirstOfItsImages(std::span<const std::int32_t> pieces, std::span<std::int32_t> scratch) const;
    // The first of a packing's images, into `smallest` (room for a piece list);
    // `scratch` as above. Packings of one class give the same list.
    void SmallestImage(std::span<const std::int32_t> pieces, std::span<std::int32_t> smallest,
                       std::span<std::int32_t> scratch) const;

    // Symmetry s (0 to Count() - 2, the identity left out): its transform, and
    // the cell each box cell (reading order) goes to.
    GridTransform TransformOf(int s) const { return TransformsKept[static_cast<std::size_t>(s)]; }
    const std::vector<std::int32_t>& Map(int s) const { return Maps[static_cast<std::size_t>(s)]; }

private:
    // Per symmetry other than the identity: the cell each cell goes to.
    std::vector<std::vector<std::int32_t>> Maps;
    std::vector<GridTransform> TransformsKept;
    GridTransformSet Kept = TransformBit(GridTransform::Identity);
};
