// The count mode of the search, instantiated for the same bit-set widths as
// the search itself (BitSearch.cpp).
#include "engine/search/CountingSearch.h"

#include "engine/search/BitSearch.h"

#include <limits>
#include <stdexcept>

namespace {

// Keeps a table of counts behind the width-free SharedCounts handle. The widths are part of the
// type, which is how TableOf later recovers the right table from the base pointer.
template <int W, int PW>
class CountsOf final : public SharedCounts {
public:
    // Only a grid layout passes its reach; any other passes 0. The number of threads matters here
    // only as one or several, so a table made for 1 must not be used by two threads at once.
    CountsOf(const PackingLayout& layout, bool grid, std::size_t bytes, int threads)
        : Table(bytes, layout.PieceCount(), layout.BitCount(), grid ? layout.Reach() : 0, threads > 1)
    {
    }
    std::size_t Bytes() const override { return Table.Bytes(); }

    CountTable<W, PW> Table;
};

template <int W, int PW, bool Grid>
class BitCount final : public CountingSearch {
public:
    BitCount(const PackingLayout& layout, std::span<const std::uint8_t> weights, const CountingTables& tables)
        : Shared(tables.shared)
        , Search(layout, weights, tables.counts, tables.trials, SearchStart::Root, tables.deadEnds, TableOf(Shared.get()))
    {
    }

    bool Restart(std::span<const std::int32_t> prefix) override { return Search.Restart(prefix); }
    // Any outcome but Exhausted gives false, so the caller goes on calling until the subtree is
    // used up.
    bool Advance(std::int64_t budget) override
    {
        return Search.Advance(budget) == PackingSearch::Outcome::Exhausted;
    }
    double Progress() const override { return Search.Progress(); }
    bool Counted(CountNumber& count) const override { return Search.Counted(count); }
    std::uint64_t NodesEntered() const override { return Search.NodesEntered(); }
    bool CountedSoFar(CountNumber& count, std::vector<std::vector<std::int32_t>>& rest,
                      std::vector<double>& shares) const override
    {
        return Search.CountedSoFar(count, rest, shares);
    }

private:
    // Null stays null, which leaves the search to its own table of at most `tables.counts` bytes.
    static CountTable<W, PW>* TableOf(SharedCounts* shared)
    {
        if (shared == nullptr) {
            return nullptr;
        }
        // The cast succeeds only for equal widths: a table made as CountsOf<2, 4> is refused by a
        // search of widths <2, 8>. It compares nothing else, so keeping a table to one layout is
        // up to the caller.
        auto* counts = dynamic_cast<CountsOf<W, PW>*>(shared);
        if (counts == nullptr) {
            throw std::logic_error("a shared table of counts made for another layout");
        }
        return &counts->Table;
    }

    // Declared before Search because members are built in this order and destroyed in reverse:
    // TableOf reads it while Search is built, and the table outlasts the search that points into
    // it.
    std::shared_ptr<SharedCounts> Shared; // kept alive while the search runs
    BitSearch<W, PW, Grid, true> Search;
};

// Calls make.template operator()<W, PW, Grid>() for the widths of `layout`,
// the same the search itself takes (BitSearch.cpp).
template <typename Make>
auto ForWidths(const PackingLayout& layout, Make&& make)
{
    // Second step of the choice, with W already fixed: 3 cell words and 4 placement words end in
    // make<3, 4, true>. Counts between the listed ones, such as 3 placement words, throw rather
    // than round up.
    const auto cells = [&]<int W>() {
        switch (layout.PlacementWords()) {
        case 1: return make.template operator()<W, 1, true>();
        case 2: return make.template operator()<W, 2, true>();
        case 4: return make.template operator()<W, 4, true>();
        case 8: return make.template operator()<W, 8, true>();
        default: throw std::logic_error("no count for this many placements");
        }
    };
    // A layout that is no grid takes the widths 8 and 8 whatever its own word counts are.
    if (!layout.IsGrid()) {
        return make.template operator()<8, 8, false>();
    }
    switch (layout.CellWords()) {
    case 1: return cells.template operator()<1>();
    case 2: return cells.template operator()<2>();
    case 3: return cells.template operator()<3>();
    case 4: return cells.template operator()<4>();
    case 6: return cells.template operator()<6>();
    case 8: return cells.template operator()<8>();
    default: throw std::logic_error("no count for this many cells");
    }
}

} // namespace

std::shared_ptr<SharedCounts> MakeSharedCounts(const PackingLayout& layout, std::size_t bytes, int threads)
{
    // The return type is spelled out because every branch of ForWidths must return the same type,
    // while make_shared gives a different one per width.
    return ForWidths(layout, [&]<int W, int PW, bool Grid>() -> std::shared_ptr<SharedCounts> {
        return std::make_shared<CountsOf<W, PW>>(layout, Grid, bytes, threads);
    });
}

std::unique_ptr<CountingSearch> MakeCountingSearch(const PackingLayout& layout, std::span<const std::uint8_t> weights,
                                                   std::size_t tableBytes, CountTableTrials trials)
{
    // The largest size_t sets no cap on the dead-end table, and `shared` stays null.
    return MakeCountingSearch(layout, weights, CountingTables{tableBytes, std::numeric_limits<std::size_t>::max(), trials});
}

std::unique_ptr<CountingSearch> MakeCountingSearch(const PackingLayout& layout, std::span<const std::uint8_t> weights,
                                                   const CountingTables& tables)
{
    // Goes through the same ForWidths as MakeSharedCounts, so a table made for this layout has the
    // widths TableOf expects.
    return ForWidths(layout, [&]<int W, int PW, bool Grid>() -> std::unique_ptr<CountingSearch> {
        return std::make_unique<BitCount<W, PW, Grid>>(layout, weights, tables);
    });
}
