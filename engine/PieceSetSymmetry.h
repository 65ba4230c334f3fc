// Which turns and mirror images of the grid a piece set allows. A transform is
// allowed when it maps every piece's orientation list onto itself: then the
// image of any packing is again a packing of the same set, and the search may
// treat a state and its image alike. Sets read from a file may keep fewer
// orientations than the piece has (no mirror images, say), and then some
// transforms are not allowed.
#pragma once

#include "engine/GridTransform.h"

#include <cstdint>

class Polyominoes;

// A shape of at most 8 squares, moved to touch row 0 and column 0, as a mask of
// an 8 x 8 square: bit row * 8 + column. Equal shapes have equal masks.
using ShapeMask = std::uint64_t;

// Orientation k of piece j.
ShapeMask OrientationMask(const Polyominoes& pieces, int j, int k);
// The shape turned or mirrored, moved back to touch row 0 and column 0.
ShapeMask TransformedMask(GridTransform transform, ShapeMask shape);

// The transforms that map each piece's orientation list onto itself.
GridTransformSet TransformsKeepingEveryPiece(const Polyominoes& pieces);
