// engine/symmetry: the turns and mirror images of the square grid, and which of
// them map a piece set or a box onto itself.
//
// The symmetries of a box: the quarter turns and mirror images of the grid that
// map the box's cells onto themselves (after a shift), each as a permutation of
// the box cells numbered in reading order. Used to count packings that differ
// by more than a turn or a mirror image of the whole box.
#pragma once

#include "engine/symmetry/GridTransform.h"
#include "engine/symmetry/PieceSetSymmetry.h"

#include <cstdint>
#include <span>
#include <vector>

class QuiloPattern;

class BoxSymmetry {
public:
    // The symmetries among `allowed` (the identity always counts), each piece
    // keeping its label.
    explicit BoxSymmetry(const QuiloPattern& pattern, GridTransformSet allowed = kAllGridTransforms);
    // The symmetries that map the set onto itself (PieceSetSymmetry.h), among
    // `within`: the image of a packing has its pieces relabelled as the
    // transform moves them, with copies put in order.
    BoxSymmetry(const QuiloPattern& pattern, const SetSymmetries& set, GridTransformSet within = kAllGridTransforms);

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
    // The image of a packing under symmetry s, into `image`.
    void ImageOf(std::size_t s, std::span<const std::int32_t> pieces, std::span<std::int32_t> image) const;

    // Per symmetry other than the identity: the cell each cell goes to.
    std::vector<std::vector<std::int32_t>> Maps;
    std::vector<GridTransform> TransformsKept;
    // With a set: per symmetry, the piece each piece goes to; and the copies.
    std::vector<std::vector<std::int32_t>> PieceMaps;
    SetSymmetries Set;
    bool Relabel = false;
    GridTransformSet Kept = TransformBit(GridTransform::Identity);
};
