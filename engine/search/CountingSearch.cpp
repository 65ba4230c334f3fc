// The count mode of the search, instantiated for the same bit-set widths as
// the search itself (BitSearch.cpp).
#include "engine/search/CountingSearch.h"

#include "engine/search/BitSearch.h"

#include <limits>
#include <stdexcept>

namespace {

template <int W, int PW, bool Grid>
class BitCount final : public CountingSearch {
public:
    BitCount(const PackingLayout& layout, std::span<const std::uint8_t> weights, const CountingTables& tables)
        : Search(layout, weights, tables.counts, tables.trials, SearchStart::Root, tables.deadEnds)
    {
    }

    bool Restart(std::span<const std::int32_t> prefix) override { return Search.Restart(prefix); }
    bool Advance(std::int64_t budget) override
    {
        return Search.Advance(budget) == PackingSearch::Outcome::Exhausted;
    }
    double Progress() const override { return Search.Progress(); }
    bool Counted(CountNumber& count) const override { return Search.Counted(count); }
    std::uint64_t NodesEntered() const override { return Search.NodesEntered(); }

private:
    BitSearch<W, PW, Grid, true> Search;
};

template <int W>
std::unique_ptr<CountingSearch> WithCellWords(const PackingLayout& layout, std::span<const std::uint8_t> weights,
                                              const CountingTables& tables)
{
    switch (layout.PlacementWords()) {
    case 1: return std::make_unique<BitCount<W, 1, true>>(layout, weights, tables);
    case 2: return std::make_unique<BitCount<W, 2, true>>(layout, weights, tables);
    case 4: return std::make_unique<BitCount<W, 4, true>>(layout, weights, tables);
    case 8: return std::make_unique<BitCount<W, 8, true>>(layout, weights, tables);
    default: throw std::logic_error("no count for this many placements");
    }
}

} // namespace

std::unique_ptr<CountingSearch> MakeCountingSearch(const PackingLayout& layout, std::span<const std::uint8_t> weights,
                                                   std::size_t tableBytes, CountTableTrials trials)
{
    return MakeCountingSearch(layout, weights, CountingTables{tableBytes, std::numeric_limits<std::size_t>::max(), trials});
}

std::unique_ptr<CountingSearch> MakeCountingSearch(const PackingLayout& layout, std::span<const std::uint8_t> weights,
                                                   const CountingTables& tables)
{
    if (!layout.IsGrid()) {
        return std::make_unique<BitCount<8, 8, false>>(layout, weights, tables);
    }
    switch (layout.CellWords()) {
    case 1: return WithCellWords<1>(layout, weights, tables);
    case 2: return WithCellWords<2>(layout, weights, tables);
    case 3: return WithCellWords<3>(layout, weights, tables);
    case 4: return WithCellWords<4>(layout, weights, tables);
    case 6: return WithCellWords<6>(layout, weights, tables);
    case 8: return WithCellWords<8>(layout, weights, tables);
    default: throw std::logic_error("no count for this many cells");
    }
}
