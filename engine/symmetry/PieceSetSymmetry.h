// Which turns and mirror images of the grid a piece set allows. A transform is
// allowed when it maps every piece's orientation list onto itself: then the
// image of any packing is again a packing of the same set, and the search may
// treat a state and its image alike. Sets read from a file may keep fewer
// orientations than the piece has (no mirror images, say), and then some
// transforms are not allowed.
#pragma once

#include "engine/symmetry/GridTransform.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

class Polyominoes;

// A shape of at most 8 squares, moved to touch row 0 and column 0, as a mask of
// an 8 x 8 square: bit row * 8 + column. Equal shapes have equal masks.
using ShapeMask = std::uint64_t;

// Orientation k of piece j.
ShapeMask OrientationMask(const Polyominoes& pieces, int j, int k);
// The shape turned or mirrored, moved back to touch row 0 and column 0.
ShapeMask TransformedMask(GridTransform transform, ShapeMask shape);
// Piece j's orientations as shapes, sorted, each once: copies have equal lists.
std::vector<ShapeMask> ShapesOf(const Polyominoes& pieces, int j);

// Copies and the symmetries of a set whose pieces may trade places. Two pieces
// are copies when they have the same orientations (as shapes, in any order).
// A transform maps the set onto itself when it maps each piece's orientations
// onto those of some piece, taking each kind of piece to a kind with as many
// copies: a mirror maps a one-sided set that holds both an L and its mirror
// image onto itself by trading the two.
struct SetSymmetries {
    GridTransformSet transforms = TransformBit(GridTransform::Identity);
    // Per transform of `transforms`: the piece each piece goes to (among copies,
    // the copy of the same rank in the set).
    std::array<std::vector<std::int32_t>, kGridTransforms> pieceImage;
    // Per piece: the first piece of the set with its orientations, and the next
    // copy after it (-1 for none).
    std::vector<std::int32_t> firstCopy;
    std::vector<std::int32_t> nextCopy;

    bool HasCopies() const;
    // True when transform t takes every piece to itself.
    bool KeepsEveryPiece(GridTransform t) const;
    // Relabels the pieces of a packing, given as the piece on each box cell in
    // reading order, so that copies lie in order: of two copies the earlier
    // piece of the set comes first in reading order. Allocates nothing.
    void PutCopiesInOrder(std::span<std::int32_t> labels) const;
};

SetSymmetries SymmetriesOfSet(const Polyominoes& pieces);
