// A box as a search sees it: the box itself or one of its turns and mirror
// images (the one where the search is quickest, SearchOrientation.h), its
// bordered board, the placements of the set on it, and the reduction of the
// search by the image's symmetries. The image has as many packings as the box,
// and as many different ones. It is a copy of its own, so it lives as long as
// the search, whatever becomes of the box.
#pragma once

#include "engine/board/QuiloBox.h"
#include "engine/search/PackingLayout.h"
#include "engine/search/SymmetryReduction.h"
#include "engine/symmetry/GridTransform.h"

#include <memory>

class Polyominoes;
class QuiloPattern;

struct SearchedImage {
    // Raises std::invalid_argument when the box or the set is too large to search.
    // `keepWhole` keeps the layout as it was before the reduction, too.
    SearchedImage(const QuiloPattern& box, const Polyominoes& pieces, GridTransform transform, bool keepWhole = false);
    SearchedImage(const SearchedImage&) = delete;
    SearchedImage& operator=(const SearchedImage&) = delete;

    GridTransform transform;                // from the box to the image
    std::unique_ptr<QuiloPattern> pattern; // the image, its cells from row and column 0
    QuiloBox board;
    std::unique_ptr<PackingLayout> layout;
    // With `keepWhole`, a copy of the layout made before the reduction, when
    // the reduction restricts it; null otherwise.
    std::unique_ptr<PackingLayout> whole;
    SymmetryReduction reduction;

    // Every placement of the set on the image, whatever the reduction leaves out.
    const PackingLayout& WholeLayout() const { return whole ? *whole : *layout; }
};
