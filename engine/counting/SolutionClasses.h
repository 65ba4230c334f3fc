// Sorting stored solutions into classes: solutions that are turns or mirror
// images of each other, under the box's own symmetries, form one class. Only
// the symmetries that map the set onto itself count (PieceSetSymmetry.h), so
// that a set without mirror images is not folded by a mirror; copies of a piece
// are put in order before solutions are compared.
#pragma once

#include <cstdint>

class Polyominoes;
class QuiloPacker;
class QuiloPattern;

struct SolutionClasses {
    std::int32_t classes = 0;
    int symmetries = 1; // the symmetries used, the identity among them
};

// The classes of the solutions `packer` stores; it was built from `pattern` and
// `pieces`.
SolutionClasses CountSolutionClasses(const QuiloPattern& pattern, const Polyominoes& pieces,
                                     const QuiloPacker& packer);
