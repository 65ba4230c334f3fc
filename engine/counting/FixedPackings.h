// Counting the classes of packings without looking at each packing, by
// Burnside's lemma: the packings fall into classes under the group G of the
// box's turns and mirror images that map the set onto itself, and the number
// of classes is the mean, over the g of G, of the packings that g maps onto
// themselves. The identity keeps every packing (the count itself); this file
// counts the packings each other g keeps.
//
// A packing P with g(P) = P (as a set of placed shapes, copies of a piece
// alike) holds, with every piece placed at S, the image piece at g(S), g^2(S),
// and so on round the orbit of S under g. So the search places pieces a whole
// orbit at a time: at the first free cell in reading order, each shape of each
// unused kind of piece anchored there, together with its images; the images
// must fall on free cells and on one another only where an image is the place
// itself, and then the piece there must be its own image. Every kept packing
// is met once, at the orbit of the piece that covers each successive first
// free cell. The states (free cells, unused pieces counted by kind) are kept
// with their counts in a table of counts (CountTable.h), as in the count
// itself, so that the work grows with the states. The states are the ragged
// edges of the covered cells, about a row wide, so the search runs in the
// box's image with the fewest columns (FixedPackings.cpp), symmetry g of the
// box being T g T^-1 there, T the turn to the image.
#pragma once

#include "engine/symmetry/GridTransform.h"
#include "engine/tables/CountNumber.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class Polyominoes;
class QuiloPattern;

struct FixedPackings {
    GridTransform transform = GridTransform::Identity;
    CountNumber packings = 0;
};

// Per symmetry of the box that keeps the set, the identity left out, in the
// order of GridTransform: the packings it maps onto themselves, or, for part
// `part` of `parts` (from 1), that part's share of them (the search tree dealt
// out at one level, node i to part i mod parts + 1, the same on any machine).
// Throws std::overflow_error for a count past kMaxCountNumber.
std::vector<FixedPackings> CountFixedPackings(const QuiloPattern& pattern, const Polyominoes& pieces,
                                              std::int64_t part, std::int64_t parts, std::size_t tableBytes);

// A table of counts of this size holds the states of the searches measured.
inline constexpr std::size_t kFixedTableBytes = std::size_t{16} << 20;

// The name of a transform as a count's output gives it ("half turn").
const char* TransformName(GridTransform transform);
