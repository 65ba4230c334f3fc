// Choosing the bit-set widths for a box and a set, and the search instantiated
// for them. Widths are rounded up to a few sizes so that only a handful of
// searches are compiled: the 6 x 10 pentomino box takes one word of cells and one
// of placements, a 210-cell hexomino box four or six words of cells and four of
// placements.
#include "engine/search/BitSearch.h"

#include "engine/board/QuiloBox.h"

#include <stdexcept>

namespace {

int RoundCellWords(int words)
{
    return words <= 4 ? words : words <= 6 ? 6 : 8;
}

int RoundPlacementWords(int words)
{
    return words <= 2 ? words : words <= 4 ? 4 : 8;
}

template <int W, int PW, bool Grid>
std::unique_ptr<PackingSearch> Made(const PackingLayout& layout, SearchStart start)
{
    return std::make_unique<BitSearch<W, PW, Grid>>(layout, std::span<const std::uint8_t>{}, 0, CountTableTrials{}, start);
}

template <int W>
std::unique_ptr<PackingSearch> WithCellWords(const PackingLayout& layout, SearchStart start)
{
    switch (layout.PlacementWords()) {
    case 1: return Made<W, 1, true>(layout, start);
    case 2: return Made<W, 2, true>(layout, start);
    case 4: return Made<W, 4, true>(layout, start);
    case 8: return Made<W, 8, true>(layout, start);
    default: throw std::logic_error("no search for this many placements");
    }
}

} // namespace

std::unique_ptr<PackingLayout> MakePackingLayout(const QuiloBox& box, const Polyominoes& pieces)
{
    if (!PackingLayout::Fits(box, pieces)) {
        return nullptr;
    }
    if (!PackingLayout::UsesGrid(box)) {
        // Only scattered boxes number their cells one by one; they are searched
        // with the widest sets.
        return std::make_unique<PackingLayout>(box, pieces, 8, 8);
    }
    return std::make_unique<PackingLayout>(box, pieces,
                                           RoundCellWords(PackingLayout::CellWordsNeeded(box, pieces)),
                                           RoundPlacementWords(PackingLayout::PlacementWordsNeeded(pieces)));
}

std::unique_ptr<PackingSearch> MakePackingSearch(const PackingLayout& layout, SearchStart start)
{
    if (!layout.IsGrid()) {
        return Made<8, 8, false>(layout, start);
    }
    switch (layout.CellWords()) {
    case 1: return WithCellWords<1>(layout, start);
    case 2: return WithCellWords<2>(layout, start);
    case 3: return WithCellWords<3>(layout, start);
    case 4: return WithCellWords<4>(layout, start);
    case 6: return WithCellWords<6>(layout, start);
    case 8: return WithCellWords<8>(layout, start);
    default: throw std::logic_error("no search for this many cells");
    }
}
