// Which turns and mirror images of the grid a piece set allows. A transform is
// allowed when it maps every piece's orientation list onto itself: then the
// image of any packing is again a packing of the same set, and the search may
// treat a state and its image alike. Sets read from a file may keep fewer
// orientations than the piece has (no mirror images, say), and then some
// transforms are not allowed.
#pragma once

#include "engine/GridTransform.h"

#include <vector>

class Polyominoes;

// The cells of orientation k of piece j, normalised.
std::vector<GridCellPosition> OrientationShape(const Polyominoes& pieces, int j, int k);

// The transforms that map each piece's orientation list onto itself.
GridTransformSet TransformsKeepingEveryPiece(const Polyominoes& pieces);
