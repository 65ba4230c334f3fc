// What the window's box holds beside its cells to cover (the QuiloPattern
// `Pattern`): the cells that may stay empty, and the pieces kept in place.
// Together they are the box a packing problem states (model/PackingProblem.h);
// with neither, the box is the plain one, covered whole.
#pragma once

#include "model/PackingProblem.h"

#include <vector>

// A piece of the set kept where it lies, with its cells, and those of them
// that were cells that may stay empty before it was kept there: releasing the
// piece gives them back as they were, the rest as cells to cover.
struct KeptPiece {
    FixedPiece piece;
    std::vector<GridCell> cells;        // in reading order
    std::vector<GridCell> wereEmpty;    // in reading order

    bool operator==(const KeptPiece&) const = default;
};

struct BoxExtras {
    std::vector<GridCell> mayStayEmpty; // in reading order
    std::vector<KeptPiece> kept;        // in the order kept

    bool IsPlain() const { return mayStayEmpty.empty() && kept.empty(); }
};
