// Searching a symmetric box for fewer packings and finding the rest by turning
// and mirroring them. Take the box's turns and mirror images that keep the set
// (a group G). Every packing has some piece X somewhere; G moves the places of
// X in orbits, and every packing is the image under G of one whose X lies on
// the first place of its orbit (in a fixed order of places). So X is allowed
// only on those first places, the search finds a few of the packings, and each
// found packing P with X on place S stands for the distinct packings g(P), g in
// G: one for each different image of S, |G| / |stabiliser of S| of them. A
// packing can only be its own image under a g that keeps S, so no packing is
// met twice. X is, of the pieces that no symmetry of G trades with another and
// that have no copies, the one with the fewest places.
//
// The restricted search no longer treats a state and its mirror image alike
// (X may lie on one side and not the other), which its layout records.
#pragma once

#include "engine/symmetry/GridTransform.h"

#include <cstdint>
#include <vector>

class PackingLayout;
class PackingSearch;
class Polyominoes;
class QuiloBox;
class QuiloPattern;

class SymmetryReduction {
public:
    struct Orbit {
        std::int32_t placement = 0;
        std::int32_t anchor = 0; // board index
        std::int32_t images = 1; // the packings a found one stands for: |G| / |stabiliser|
        // Transforms h of G, one for each different packing h^-1(P) that a found P
        // with X on this place stands for, the identity first.
        std::vector<GridTransform> inverses;
        GridTransformSet stabiliser = 0; // the transforms of G that keep the place
    };

    // Restricts `layout`, built from `box` (the board of `pattern`) and the set,
    // when the box has symmetries the set allows; leaves it alone otherwise.
    SymmetryReduction(const QuiloPattern& pattern, const QuiloBox& box, const Polyominoes& pieces,
                      PackingLayout& layout);

    bool Active() const { return !Orbits.empty(); }
    GridTransformSet Group() const { return Symmetries; }
    // The place of X in the packing the search has reached.
    const Orbit& OrbitOf(const PackingSearch& search) const;
    const std::vector<Orbit>& Places() const { return Orbits; }

private:
    GridTransformSet Symmetries = TransformBit(GridTransform::Identity);
    std::int32_t Piece = -1;
    std::vector<std::int32_t> PieceOfPlacement;
    std::vector<Orbit> Orbits;
};
