// Counting packings by frontiers (FrontierCount.h): the multisets of pieces,
// the graph of frontiers, the plan of the arrays, and the count on threads.
#include "engine/counting/FrontierCount.h"

#include "engine/search/PackingLayout.h"

#include <algorithm>
#include <atomic>
#include <barrier>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <latch>
#include <limits>
#include <mutex>
#include <new>
#include <stdexcept>
#include <thread>
#include <unordered_map>
#include <vector>

namespace {

using Word = std::uint64_t;
constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();

// The multisets of the set's kinds of piece (each kind with its copies and its
// area), split into high and low kinds, and the dense layout of the multisets
// of each total area.
class UseSpace {
public:
    UseSpace(std::vector<int> copies, std::vector<int> areas)
        : Copies(std::move(copies))
        , Areas(std::move(areas))
    {
        const int kinds = static_cast<int>(Copies.size());
        std::uint64_t all = 1;
        for (int copies : Copies) {
            all *= static_cast<std::uint64_t>(copies + 1);
        }
        const auto root = static_cast<std::uint64_t>(std::ceil(std::pow(static_cast<double>(all), 0.78)));
        // The low kinds: the first ones, as many as make up about all the
        // multisets to the power 0.78. Longer blocks cost fewer lookups of a
        // cold block, more of them hold nothing: the one-sided pentominoes
        // in 6 x 15 (18 kinds) count in 6.9 s with 9 low kinds, 6.5 s with
        // 12, 5.3 s with 14 and 5.4 s with 16.
        Low.assign(static_cast<std::size_t>(kinds), false);
        Radix.assign(static_cast<std::size_t>(kinds), 1);
        for (int k = 0; k < kinds; ++k) {
            const auto digits = static_cast<std::uint32_t>(Copies[static_cast<std::size_t>(k)] + 1);
            if (LowCount * digits <= root) {
                Low[static_cast<std::size_t>(k)] = true;
                Radix[static_cast<std::size_t>(k)] = LowCount;
                LowCount *= digits;
            } else {
                Radix[static_cast<std::size_t>(k)] = HighCount;
                HighCount *= digits;
            }
        }
        TotalArea = 0;
        for (int k = 0; k < kinds; ++k) {
            TotalArea += Copies[static_cast<std::size_t>(k)] * Areas[static_cast<std::size_t>(k)];
        }
        HighArea.assign(HighCount, 0);
        LowArea.assign(LowCount, 0);
        for (int k = 0; k < kinds; ++k) {
            std::vector<int>& area = Low[static_cast<std::size_t>(k)] ? LowArea : HighArea;
            for (std::uint32_t i = 0; i < area.size(); ++i) {
                area[i] += Digit(k, i) * Areas[static_cast<std::size_t>(k)];
            }
        }
        Classes.assign(static_cast<std::size_t>(TotalArea) + 1, {});
        LowRank.assign(LowCount, 0);
        for (std::uint32_t l = 0; l < LowCount; ++l) {
            std::vector<std::uint32_t>& members = Classes[static_cast<std::size_t>(LowArea[l])];
            LowRank[l] = static_cast<std::uint32_t>(members.size());
            members.push_back(l);
        }
        Offsets.assign(static_cast<std::size_t>(TotalArea) + 1, {});
        Sizes.assign(static_cast<std::size_t>(TotalArea) + 1, 0);
        for (int a = 0; a <= TotalArea; ++a) {
            std::vector<std::uint32_t>& offsets = Offsets[static_cast<std::size_t>(a)];
            offsets.assign(HighCount, kNone);
            std::uint64_t size = 0;
            for (std::uint32_t h = 0; h < HighCount; ++h) {
                const int rest = a - HighArea[h];
                if (rest >= 0 && !Classes[static_cast<std::size_t>(rest)].empty()) {
                    offsets[h] = static_cast<std::uint32_t>(size);
                    size += Classes[static_cast<std::size_t>(rest)].size();
                }
            }
            if (size >= kNone) {
                throw std::length_error("too many multisets of one area");
            }
            Sizes[static_cast<std::size_t>(a)] = static_cast<std::size_t>(size);
        }
        // A low kind laid: per kind and area of the low multiset, the runs of
        // ranks from and to. The ranks follow the mixed-radix index, the last
        // low kind its most significant digit, so that laying one of the last
        // kinds moves long runs of ranks together.
        LowSteps.assign(static_cast<std::size_t>(kinds) * (static_cast<std::size_t>(TotalArea) + 1), {});
        for (int k = 0; k < kinds; ++k) {
            if (!Low[static_cast<std::size_t>(k)]) {
                continue;
            }
            for (std::uint32_t l = 0; l < LowCount; ++l) {
                if (Digit(k, l) < Copies[static_cast<std::size_t>(k)]) {
                    const std::uint32_t to = l + Radix[static_cast<std::size_t>(k)];
                    std::vector<RankStep>& steps = LowSteps[StepIndex(k, LowArea[l])];
                    if (!steps.empty() && steps.back().from + steps.back().length == LowRank[l]
                        && steps.back().to + steps.back().length == LowRank[to]) {
                        ++steps.back().length;
                    } else {
                        steps.push_back({LowRank[l], LowRank[to], 1});
                    }
                }
            }
        }
    }

    // The entries of one high multiset laid on: `length` of them, into the
    // block of high multiset `high`.
    struct Run {
        std::uint32_t length = 0;
        std::uint32_t high = 0;
    };
    struct RankStep {
        std::uint32_t from = 0;
        std::uint32_t to = 0;
        std::uint32_t length = 0;
    };

    int Kinds() const { return static_cast<int>(Copies.size()); }
    int Total() const { return TotalArea; }
    bool IsLow(int kind) const { return Low[static_cast<std::size_t>(kind)]; }
    std::uint32_t Highs() const { return HighCount; }
    std::uint32_t Lows() const { return LowCount; }
    int AreaOf(int kind) const { return Areas[static_cast<std::size_t>(kind)]; }
    std::size_t Size(int area) const
    {
        return area >= 0 && area <= TotalArea ? Sizes[static_cast<std::size_t>(area)] : 0;
    }
    std::uint32_t Offset(int area, std::uint32_t high) const
    {
        return Offsets[static_cast<std::size_t>(area)][high];
    }
    int HighAreaOf(std::uint32_t high) const { return HighArea[high]; }
    std::size_t ClassSize(int area) const
    {
        return area >= 0 && area <= TotalArea ? Classes[static_cast<std::size_t>(area)].size() : 0;
    }
    const std::vector<RankStep>& LowStep(int kind, int lowArea) const { return LowSteps[StepIndex(kind, lowArea)]; }
    // The digit of `kind` (its copies used) in the index of its half.
    int Digit(int kind, std::uint32_t index) const
    {
        return static_cast<int>(index / Radix[static_cast<std::size_t>(kind)]
                                % static_cast<std::uint32_t>(Copies[static_cast<std::size_t>(kind)] + 1));
    }
    std::uint32_t RadixOf(int kind) const { return Radix[static_cast<std::size_t>(kind)]; }
    int CopiesOf(int kind) const { return Copies[static_cast<std::size_t>(kind)]; }

    // A high kind laid on the multisets of area `area`: the runs it adds.
    std::vector<Run> HighRuns(int kind, int area) const
    {
        std::vector<Run> runs;
        const int to = area + AreaOf(kind);
        if (to > TotalArea) {
            return runs;
        }
        for (std::uint32_t h = 0; h < HighCount; ++h) {
            const std::uint32_t from = Offset(area, h);
            if (from == kNone || Digit(kind, h) == CopiesOf(kind)) {
                continue;
            }
            const std::uint32_t target = h + RadixOf(kind);
            runs.push_back({static_cast<std::uint32_t>(ClassSize(area - HighArea[h])), target});
        }
        return runs;
    }

    // The entries a kind laid on the multisets of area `area` adds.
    std::uint64_t Work(int kind, int area) const
    {
        std::uint64_t work = 0;
        if (area + AreaOf(kind) > TotalArea) {
            return 0;
        }
        if (!IsLow(kind)) {
            for (const Run& run : HighRuns(kind, area)) {
                work += run.length;
            }
            return work;
        }
        for (std::uint32_t h = 0; h < HighCount; ++h) {
            const int rest = area - HighArea[h];
            if (Offset(area, h) != kNone && rest + AreaOf(kind) <= TotalArea
                && Offset(area + AreaOf(kind), h) != kNone) {
                for (const RankStep& step : LowStep(kind, rest)) {
                    work += step.length;
                }
            }
        }
        return work;
    }

    // The full multiset: its high multiset, and its rank among the low ones
    // of its area.
    std::uint32_t FullHigh() const
    {
        std::uint32_t high = 0;
        for (int k = 0; k < Kinds(); ++k) {
            high += IsLow(k) ? 0 : static_cast<std::uint32_t>(CopiesOf(k)) * RadixOf(k);
        }
        return high;
    }
    std::uint32_t FullEntry() const
    {
        std::uint32_t low = 0;
        for (int k = 0; k < Kinds(); ++k) {
            low += IsLow(k) ? static_cast<std::uint32_t>(CopiesOf(k)) * RadixOf(k) : 0;
        }
        return LowRank[low];
    }

    // Whether high multiset `upper` holds at least the copies of `lower`.
    bool Holds(std::uint32_t upper, std::uint32_t lower) const
    {
        for (int k = 0; k < Kinds(); ++k) {
            if (!IsLow(k) && Digit(k, upper) < Digit(k, lower)) {
                return false;
            }
        }
        return true;
    }

private:
    std::size_t StepIndex(int kind, int area) const
    {
        return static_cast<std::size_t>(kind) * (static_cast<std::size_t>(TotalArea) + 1)
            + static_cast<std::size_t>(area);
    }

    std::vector<int> Copies;
    std::vector<int> Areas;
    std::vector<bool> Low;
    std::vector<std::uint32_t> Radix;
    std::uint32_t LowCount = 1;
    std::uint32_t HighCount = 1;
    int TotalArea = 0;
    std::vector<int> HighArea;
    std::vector<int> LowArea;
    std::vector<std::vector<std::uint32_t>> Classes; // per area: low multisets, by rank
    std::vector<std::uint32_t> LowRank;
    std::vector<std::vector<std::uint32_t>> Offsets; // per total area and high multiset
    std::vector<std::size_t> Sizes;
    std::vector<std::vector<RankStep>> LowSteps;
};

struct Frontier {
    Word covered = 0; // the cells covered from the first free cell on, bit 0 on it
    int cell = 0;     // the first free cell; the layout's bit count for the full box
    int area = 0;     // the box cells covered
    std::uint32_t firstEdge = 0;
    std::uint32_t edgeEnd = 0;
};

struct FrontierEdge {
    std::uint32_t target = 0;
    std::int32_t kind = 0;
};

// The kinds of piece of a layout: each piece with its copies.
struct KindsOf {
    std::vector<int> copies;
    std::vector<int> areas;
    std::vector<int> kindOfPlacement; // -1 for a placement of a later copy
};

KindsOf Kinds(const PackingLayout& layout)
{
    KindsOf kinds;
    std::vector<int> kindOfPiece(static_cast<std::size_t>(layout.PieceCount()), -1);
    for (int piece = 0; piece < layout.PieceCount(); ++piece) {
        if (!layout.IsFirstCopy(piece)) {
            continue;
        }
        const int kind = static_cast<int>(kinds.copies.size());
        int copies = 0;
        for (int copy = piece; copy >= 0; copy = layout.NextCopy(copy)) {
            ++copies;
        }
        kinds.copies.push_back(copies);
        kinds.areas.push_back(0);
        kindOfPiece[static_cast<std::size_t>(piece)] = kind;
    }
    kinds.kindOfPlacement.assign(static_cast<std::size_t>(layout.PlacementCount()), -1);
    for (int p = 0; p < layout.PlacementCount(); ++p) {
        const int kind = kindOfPiece[static_cast<std::size_t>(layout.PieceOf(p))];
        kinds.kindOfPlacement[static_cast<std::size_t>(p)] = kind;
        if (kind >= 0) {
            kinds.areas[static_cast<std::size_t>(kind)] = layout.SquaresOfPlacement(p);
        }
    }
    return kinds;
}

} // namespace

struct FrontierPlan::Impl {
    Impl(std::vector<int> copies, std::vector<int> areas)
        : Uses(std::move(copies), std::move(areas))
    {
    }

    UseSpace Uses;
    std::vector<Frontier> Frontiers; // live ones, by first free cell
    std::vector<FrontierEdge> Edges;
    std::vector<std::uint32_t> CellStart; // per cell and one past: the first frontier there
    std::vector<int> MadeAt;              // per frontier: the cell whose edges first reach it
    std::uint32_t Start = 0;
    std::uint32_t Full = 0;
    std::vector<std::uint64_t> WorkBefore; // per cell and one past: the work of the cells before it
    std::vector<std::vector<UseSpace::Run>> Runs; // per kind and area, high kinds only
    FrontierPlanInfo Info;

    const std::vector<UseSpace::Run>& RunsOf(int kind, int area) const
    {
        return Runs[static_cast<std::size_t>(kind) * (static_cast<std::size_t>(Uses.Total()) + 1)
                    + static_cast<std::size_t>(area)];
    }

    // The count in numbers of type Count, added by Add (WrapAdd or PrimeAdd).
    template <typename Count, typename Add>
    Count CountAs(std::int64_t part, std::int64_t parts, int threads, const FrontierProgress& report, Add add,
                  bool& overflow) const;
    // How many paths lead from the empty box to the full one: no count is larger.
    long double Paths() const;
};

namespace {

// Blocks of counts, one per high multiset of a frontier's array that holds
// anything, taken from the system zeroed and given back once counted on, so
// that the memory of blocks of every length is shared. Each thread counts the
// bytes of its own: a block of high multiset h is only ever made and given
// back by the thread that owns h.
template <typename Count>
class BlockPool {
public:
    BlockPool() = default;
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;
    BlockPool(BlockPool&& other) noexcept
        : Now(other.Now)
        , Peak(other.Peak)
    {
    }
    // A block of `length` zeros.
    Count* Take(std::uint32_t length)
    {
        auto* block = static_cast<Count*>(std::calloc(length, sizeof(Count)));
        if (block == nullptr) {
            throw std::bad_alloc();
        }
        Now += static_cast<std::size_t>(length) * sizeof(Count);
        Peak = std::max(Peak, Now);
        return block;
    }
    void Give(Count* block, std::uint32_t length)
    {
        std::free(block);
        Now -= static_cast<std::size_t>(length) * sizeof(Count);
    }
    std::size_t Bytes() const { return Peak; }

private:
    std::size_t Now = 0;
    std::size_t Peak = 0;
};

} // namespace

std::unique_ptr<FrontierPlan> FrontierPlan::Make(const PackingLayout& layout, const FrontierLimits& limits)
{
    if (!layout.IsGrid() || layout.Reach() > 63 || layout.BitCount() <= 0) {
        return nullptr;
    }
    const KindsOf kinds = Kinds(layout);
    std::uint64_t multisets = 1;
    for (int copies : kinds.copies) {
        multisets *= static_cast<std::uint64_t>(copies + 1);
        if (multisets > limits.maxMultisets) {
            return nullptr;
        }
    }
    auto impl = std::make_unique<Impl>(kinds.copies, kinds.areas);
    const UseSpace& uses = impl->Uses;
    // The entries each kind laid on each area adds, tabled as they are asked for.
    std::vector<std::int64_t> workOf(static_cast<std::size_t>(uses.Kinds()) * (static_cast<std::size_t>(uses.Total()) + 1), -1);
    const auto workFor = [&](int kind, int area) {
        std::int64_t& known = workOf[static_cast<std::size_t>(kind) * (static_cast<std::size_t>(uses.Total()) + 1)
                                     + static_cast<std::size_t>(area)];
        if (known < 0) {
            known = static_cast<std::int64_t>(uses.Work(kind, area));
        }
        return static_cast<std::uint64_t>(known);
    };
    const int bits = layout.BitCount();
    const std::uint64_t* box = layout.BoxCells();
    const auto inBox = [&](int bit) { return (box[bit >> 6] >> (bit & 63) & 1) != 0; };
    std::vector<int> before(static_cast<std::size_t>(bits) + 1, 0);
    for (int bit = 0; bit < bits; ++bit) {
        before[static_cast<std::size_t>(bit) + 1] = before[static_cast<std::size_t>(bit)] + (inBox(bit) ? 1 : 0);
    }
    if (before[static_cast<std::size_t>(bits)] != uses.Total()) {
        return nullptr;
    }
    // Every placement of a first copy, by anchor: its cells from the anchor on.
    struct Laid {
        Word shape;
        int kind;
    };
    std::vector<std::vector<Laid>> laidAt(static_cast<std::size_t>(bits));
    for (int bit = 0; bit < bits; ++bit) {
        for (int p = 0; p < layout.PlacementCount(); ++p) {
            const int kind = kinds.kindOfPlacement[static_cast<std::size_t>(p)];
            if (kind >= 0 && layout.PlacementFits(bit, p)) {
                laidAt[static_cast<std::size_t>(bit)].push_back({layout.Shape(p)[0], kind});
            }
        }
    }
    // The graph, from the empty box on, a first free cell at a time: every
    // edge goes to a later cell.
    std::vector<Frontier> all;
    std::vector<FrontierEdge> edges;
    std::vector<std::vector<std::uint32_t>> at(static_cast<std::size_t>(bits) + 1);
    std::vector<std::unordered_map<Word, std::uint32_t>> known(static_cast<std::size_t>(bits) + 1);
    // The arrays of the frontiers found but not yet passed, as if all of them
    // were live: about four times what the live ones take (6 x 15: 4.8 GB of
    // 1.2), so that a box whose arrays would never fit is given up early (16
    // hexominoes in 12 x 8 after a fraction of their graph).
    std::size_t ahead = 0;
    const auto frontierAt = [&](int cell, Word covered) {
        auto [it, added] = known[static_cast<std::size_t>(cell)].try_emplace(covered, static_cast<std::uint32_t>(all.size()));
        if (added) {
            const int area = before[static_cast<std::size_t>(std::min(cell, bits))] + std::popcount(covered);
            all.push_back({covered, cell, area, 0, 0});
            at[static_cast<std::size_t>(cell)].push_back(it->second);
            ahead += uses.Size(area) * sizeof(std::uint32_t);
        }
        return it->second;
    };
    int first = 0;
    while (first < bits && !inBox(first)) {
        ++first;
    }
    const std::uint32_t start = frontierAt(first, 0);
    for (int cell = first; cell < bits; ++cell) {
        known[static_cast<std::size_t>(cell)].clear();
        for (std::size_t i = 0; i < at[static_cast<std::size_t>(cell)].size(); ++i) {
            const std::uint32_t from = at[static_cast<std::size_t>(cell)][i];
            const Word covered = all[from].covered;
            all[from].firstEdge = static_cast<std::uint32_t>(edges.size());
            for (const Laid& laid : laidAt[static_cast<std::size_t>(cell)]) {
                if ((covered & laid.shape) != 0) {
                    continue;
                }
                const Word now = covered | laid.shape;
                int next = cell + 1;
                while (next < bits && (!inBox(next) || (next - cell < 64 && (now >> (next - cell) & 1) != 0))) {
                    ++next;
                }
                const Word ahead = next < bits && next - cell < 64 ? now >> (next - cell) : 0;
                const std::uint32_t to = frontierAt(next, ahead);
                edges.push_back({to, laid.kind});
            }
            all[from].edgeEnd = static_cast<std::uint32_t>(edges.size());
            if (all.size() > limits.maxFrontiers || edges.size() > limits.maxEdges || ahead / 8 > limits.maxBytes) {
                return nullptr;
            }
        }
        for (std::uint32_t f : at[static_cast<std::size_t>(cell)]) {
            ahead -= uses.Size(all[f].area) * sizeof(std::uint32_t);
        }
    }
    if (at[static_cast<std::size_t>(bits)].empty()) {
        return nullptr; // no packing at all, even with pieces used again
    }
    const std::uint32_t full = at[static_cast<std::size_t>(bits)].front();
    // Live: the full box is reached from it by edges that add entries.
    std::vector<char> live(all.size(), 0);
    live[full] = 1;
    const auto adds = [&](const Frontier& from, const FrontierEdge& edge) {
        return live[edge.target] != 0 && uses.Size(from.area) > 0 && workFor(edge.kind, from.area) > 0;
    };
    for (int cell = bits - 1; cell >= first; --cell) {
        for (std::uint32_t f : at[static_cast<std::size_t>(cell)]) {
            for (std::uint32_t e = all[f].firstEdge; e < all[f].edgeEnd; ++e) {
                if (adds(all[f], edges[e])) {
                    live[f] = 1;
                    break;
                }
            }
        }
    }
    if (live[start] == 0) {
        return nullptr;
    }
    // Reached from the empty box by such edges too; renumbered by cell.
    std::vector<char> reached(all.size(), 0);
    reached[start] = 1;
    std::vector<std::uint32_t> number(all.size(), kNone);
    impl->CellStart.assign(static_cast<std::size_t>(bits) + 2, 0);
    for (int cell = first; cell <= bits; ++cell) {
        impl->CellStart[static_cast<std::size_t>(cell)] = static_cast<std::uint32_t>(impl->Frontiers.size());
        for (std::uint32_t f : at[static_cast<std::size_t>(cell)]) {
            if (reached[f] == 0 || live[f] == 0) {
                continue;
            }
            number[f] = static_cast<std::uint32_t>(impl->Frontiers.size());
            impl->Frontiers.push_back(all[f]);
            for (std::uint32_t e = all[f].firstEdge; e < all[f].edgeEnd; ++e) {
                if (adds(all[f], edges[e])) {
                    reached[edges[e].target] = 1;
                }
            }
        }
    }
    for (int cell = 0; cell < first; ++cell) {
        impl->CellStart[static_cast<std::size_t>(cell)] = 0;
    }
    impl->CellStart[static_cast<std::size_t>(bits) + 1] = static_cast<std::uint32_t>(impl->Frontiers.size());
    impl->Start = number[start];
    impl->Full = number[full];
    impl->MadeAt.assign(impl->Frontiers.size(), std::numeric_limits<int>::max());
    impl->MadeAt[impl->Start] = first;
    impl->WorkBefore.assign(static_cast<std::size_t>(bits) + 2, 0);
    impl->Runs.assign(static_cast<std::size_t>(uses.Kinds()) * (static_cast<std::size_t>(uses.Total()) + 1), {});
    std::vector<char> hasRuns(impl->Runs.size(), 0);
    std::uint64_t work = 0;
    for (Frontier& frontier : impl->Frontiers) {
        const std::uint32_t firstEdge = static_cast<std::uint32_t>(impl->Edges.size());
        for (std::uint32_t e = frontier.firstEdge; e < frontier.edgeEnd; ++e) {
            if (!adds(frontier, edges[e]) || number[edges[e].target] == kNone) {
                continue;
            }
            const std::uint32_t to = number[edges[e].target];
            impl->Edges.push_back({to, edges[e].kind});
            impl->MadeAt[to] = std::min(impl->MadeAt[to], frontier.cell);
            work += workFor(edges[e].kind, frontier.area);
            const std::size_t slot = static_cast<std::size_t>(edges[e].kind) * (static_cast<std::size_t>(uses.Total()) + 1)
                + static_cast<std::size_t>(frontier.area);
            if (!uses.IsLow(edges[e].kind) && hasRuns[slot] == 0) {
                hasRuns[slot] = 1;
                impl->Runs[slot] = uses.HighRuns(edges[e].kind, frontier.area);
            }
        }
        frontier.firstEdge = firstEdge;
        frontier.edgeEnd = static_cast<std::uint32_t>(impl->Edges.size());
        impl->WorkBefore[static_cast<std::size_t>(frontier.cell) + 1] = work;
    }
    for (std::size_t cell = 1; cell < impl->WorkBefore.size(); ++cell) {
        impl->WorkBefore[cell] = std::max(impl->WorkBefore[cell], impl->WorkBefore[cell - 1]);
    }
    // The arrays alive at once: made at the first cell whose edges reach
    // them, dropped after their own cell.
    std::vector<std::size_t> made(static_cast<std::size_t>(bits) + 1, 0);
    for (std::size_t f = 0; f < impl->Frontiers.size(); ++f) {
        made[static_cast<std::size_t>(impl->MadeAt[f])] += uses.Size(impl->Frontiers[f].area) * sizeof(std::uint32_t);
    }
    std::size_t alive = 0;
    std::size_t peak = 0;
    for (int cell = first; cell <= bits; ++cell) {
        alive += made[static_cast<std::size_t>(cell)];
        peak = std::max(peak, alive);
        for (std::uint32_t f = impl->CellStart[static_cast<std::size_t>(cell)];
             f < impl->CellStart[static_cast<std::size_t>(cell) + 1]; ++f) {
            alive -= uses.Size(impl->Frontiers[f].area) * sizeof(std::uint32_t);
        }
    }
    if (peak > limits.maxBytes || static_cast<double>(work) > limits.maxWork) {
        return nullptr;
    }
    impl->Info = {impl->Frontiers.size(), impl->Edges.size(), static_cast<double>(work), peak, multisets};
    impl->Info.paths = static_cast<double>(impl->Paths());
    return std::unique_ptr<FrontierPlan>(new FrontierPlan(std::move(impl)));
}

FrontierPlan::FrontierPlan(std::unique_ptr<Impl> impl)
    : Data(std::move(impl))
{
}

FrontierPlan::~FrontierPlan() = default;

const FrontierPlanInfo& FrontierPlan::Info() const { return Data->Info; }

template <typename Count, typename Add>
Count FrontierPlan::Impl::CountAs(std::int64_t part, std::int64_t parts, int threads, const FrontierProgress& report,
                                  Add add, bool& overflowed) const
{
    const std::size_t frontiers = Frontiers.size();
    const std::uint32_t highs = Uses.Highs();
    // Per frontier alive: its blocks, one per high multiset, null while zero.
    std::vector<std::unique_ptr<Count*[]>> blocks(frontiers);
    // Whatever blocks are left, at the end or on a failure, go back.
    struct Release {
        std::vector<std::unique_ptr<Count*[]>>& tables;
        std::uint32_t highs;
        Release(std::vector<std::unique_ptr<Count*[]>>& all, std::uint32_t count)
            : tables(all)
            , highs(count)
        {
        }
        Release(const Release&) = delete;
        Release& operator=(const Release&) = delete;
        ~Release()
        {
            for (const std::unique_ptr<Count*[]>& table : tables) {
                for (std::uint32_t h = 0; table && h < highs; ++h) {
                    std::free(table[h]);
                }
            }
        }
    } release(blocks, highs);
    const int bits = static_cast<int>(CellStart.size()) - 2;
    const int first = Frontiers[Start].cell;
    std::vector<std::vector<std::uint32_t>> madeAt(static_cast<std::size_t>(bits) + 1);
    for (std::uint32_t f = 0; f < frontiers; ++f) {
        madeAt[static_cast<std::size_t>(MadeAt[f])].push_back(f);
    }
    // Parts: the cut is the first cell at a quarter of the work; every part
    // counts the cells before it in full.
    int cut = bits + 1;
    if (parts > 1) {
        const std::uint64_t all = WorkBefore.back();
        cut = first;
        while (cut < bits && WorkBefore[static_cast<std::size_t>(cut) + 1] * 4 < all) {
            ++cut;
        }
    }
    // Each thread adds into the frontiers whose number it owns (number mod
    // threads), from any: one cell's sources are only read meanwhile.
    threads = std::max(1, std::min(threads, static_cast<int>(std::min<std::size_t>(frontiers, 4096))));
    const auto owner = [threads](std::uint32_t f) { return static_cast<int>(f % static_cast<std::uint32_t>(threads)); };
    std::vector<BlockPool<Count>> pools(static_cast<std::size_t>(threads));
    std::atomic<bool> overflow{false};
    std::exception_ptr failure;
    std::mutex failureMutex;
    std::atomic<bool> stop{false};
    // The first failure on any thread is kept, and every thread leaves at the
    // next meeting.
    const auto fail = [&] {
        const std::lock_guard lock(failureMutex);
        if (!failure) {
            failure = std::current_exception();
        }
        stop = true;
    };
    const std::uint64_t allWork = std::max<std::uint64_t>(WorkBefore.back(), 1);
    const auto lengthOf = [&](int area, std::uint32_t h) {
        return static_cast<std::uint32_t>(Uses.ClassSize(area - Uses.HighAreaOf(h)));
    };

    // Before a cell's edges, on one thread: the block tables of the frontiers
    // their edges reach first, and at the cut the part's own states kept.
    const auto prepare = [&](int cell) {
        try {
            for (std::uint32_t f : madeAt[static_cast<std::size_t>(cell)]) {
                blocks[f] = std::make_unique<Count*[]>(highs);
            }
            if (cell == first) {
                blocks[Start][0] = pools[static_cast<std::size_t>(owner(Start))].Take(1);
                blocks[Start][0][0] = 1;
            }
            if (cell == cut) {
                // The states across the cut: the blocks made so far and not yet
                // counted on, kept for the high multisets of this part.
                for (std::uint32_t f = CellStart[static_cast<std::size_t>(cut)]; f < frontiers; ++f) {
                    if (!blocks[f]) {
                        continue;
                    }
                    for (std::uint32_t h = 0; h < highs; ++h) {
                        if (blocks[f][h] != nullptr && static_cast<std::int64_t>(h % static_cast<std::uint64_t>(parts)) != part - 1) {
                            pools[static_cast<std::size_t>(owner(f))].Give(blocks[f][h], lengthOf(Frontiers[f].area, h));
                            blocks[f][h] = nullptr;
                        }
                    }
                }
            }
        } catch (...) {
            fail();
        }
    };
    // A thread's share of one cell's edges: those into its own frontiers.
    // A block that is null holds nothing and adds nothing; past the cut, the
    // blocks of other parts' states stay null, and so do all the blocks above
    // only them.
    const auto lay = [&](int cell, int t) {
        BlockPool<Count>& pool = pools[static_cast<std::size_t>(t)];
        Add adder = add;
        for (std::uint32_t f = CellStart[static_cast<std::size_t>(cell)]; f < CellStart[static_cast<std::size_t>(cell) + 1]; ++f) {
            const Frontier& frontier = Frontiers[f];
            Count* const* from = blocks[f].get();
            const int area = frontier.area;
            for (std::uint32_t e = frontier.firstEdge; e < frontier.edgeEnd; ++e) {
                const FrontierEdge& edge = Edges[e];
                if (owner(edge.target) != t) {
                    continue;
                }
                Count** to = blocks[edge.target].get();
                const int kind = edge.kind;
                if (!Uses.IsLow(kind)) {
                    const std::uint32_t radix = Uses.RadixOf(kind);
                    const std::vector<UseSpace::Run>& runs = RunsOf(kind, area);
                    for (auto run = runs.begin(); run != runs.end(); ++run) {
                        if (run + 2 < runs.end()) {
                            __builtin_prefetch(from[run[2].high - radix]);
                            __builtin_prefetch(to[run[2].high]);
                        }
                        const Count* source = from[run->high - radix];
                        if (source == nullptr) {
                            continue;
                        }
                        Count*& target = to[run->high];
                        if (target == nullptr) {
                            target = pool.Take(run->length);
                        }
                        adder.Range(target, source, run->length);
                    }
                    continue;
                }
                const int toArea = area + Uses.AreaOf(kind);
                for (std::uint32_t h = 0; h < highs; ++h) {
                    if (h + 2 < highs) {
                        __builtin_prefetch(from[h + 2]);
                        __builtin_prefetch(to[h + 2]);
                    }
                    const Count* source = from[h];
                    if (source == nullptr || Uses.Offset(toArea, h) == kNone) {
                        continue;
                    }
                    Count*& target = to[h];
                    if (target == nullptr) {
                        target = pool.Take(lengthOf(toArea, h));
                    }
                    for (const UseSpace::RankStep& step : Uses.LowStep(kind, area - Uses.HighAreaOf(h))) {
                        adder.Range(target + step.to, source + step.from, step.length);
                    }
                }
            }
        }
        if (adder.Overflowed()) {
            overflow = true;
        }
    };
    // After every thread has laid a cell: its frontiers' blocks given back.
    const auto drop = [&](int cell, int t) {
        for (std::uint32_t f = CellStart[static_cast<std::size_t>(cell)]; f < CellStart[static_cast<std::size_t>(cell) + 1]; ++f) {
            if (f == Full || !blocks[f] || owner(f) != t) {
                continue;
            }
            for (std::uint32_t h = 0; h < highs; ++h) {
                if (blocks[f][h] != nullptr) {
                    pools[static_cast<std::size_t>(t)].Give(blocks[f][h], lengthOf(Frontiers[f].area, h));
                    blocks[f][h] = nullptr;
                }
            }
        }
    };
    const auto done = [&](int cell) {
        for (std::uint32_t f = CellStart[static_cast<std::size_t>(cell)]; f < CellStart[static_cast<std::size_t>(cell) + 1]; ++f) {
            if (f != Full) {
                blocks[f].reset();
            }
        }
        if (report) {
            report(static_cast<double>(WorkBefore[static_cast<std::size_t>(cell) + 1]) / static_cast<double>(allWork));
        }
    };
    // One cell's edges on thread t (`laying`), or its blocks given back.
    const auto step = [&](int cell, int t, bool laying) {
        try {
            if (laying) {
                lay(cell, t);
            } else {
                drop(cell, t);
            }
        } catch (...) {
            fail();
        }
    };
    if (threads == 1) {
        for (int cell = first; cell < bits && !stop; ++cell) {
            prepare(cell);
            if (stop) {
                break;
            }
            step(cell, 0, true);
            step(cell, 0, false);
            done(cell);
        }
    } else {
        // Thread 0 prepares each cell and ends it; all of them lay it, each
        // into its own frontiers, and give their blocks back. The workers
        // wait until all of them have started, or leave at once where one
        // would not start.
        std::barrier sync(threads);
        std::latch started(1);
        std::atomic<bool> abandoned{false};
        const auto work = [&](int t) {
            started.wait();
            if (abandoned) {
                return;
            }
            for (int cell = first; cell < bits; ++cell) {
                if (t == 0) {
                    prepare(cell);
                }
                sync.arrive_and_wait();
                if (stop) {
                    return;
                }
                step(cell, t, true);
                sync.arrive_and_wait();
                if (stop) {
                    return;
                }
                step(cell, t, false);
                sync.arrive_and_wait();
                if (t == 0) {
                    done(cell);
                }
            }
        };
        std::vector<std::thread> workers;
        try {
            for (int t = 1; t < threads; ++t) {
                workers.emplace_back(work, t);
            }
        } catch (...) {
            abandoned = true;
            started.count_down();
            for (std::thread& worker : workers) {
                worker.join();
            }
            throw;
        }
        started.count_down();
        work(0);
        for (std::thread& worker : workers) {
            worker.join();
        }
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    overflowed = overflow;
    if (!blocks[Full]) {
        return 0;
    }
    const Count* block = blocks[Full][Uses.FullHigh()];
    return block == nullptr ? 0 : block[Uses.FullEntry()];
}

long double FrontierPlan::Impl::Paths() const
{
    std::vector<long double> paths(Frontiers.size(), 0);
    paths[Start] = 1;
    for (std::uint32_t f = 0; f < Frontiers.size(); ++f) {
        for (std::uint32_t e = Frontiers[f].firstEdge; e < Frontiers[f].edgeEnd; ++e) {
            paths[Edges[e].target] += paths[f];
        }
    }
    return paths[Full];
}

namespace {

// Counts mod 2^W, the width of Count, saying whether a sum wrapped.
template <typename Count>
struct WrapAdd {
    Count carry = 0;
    // into[i] += more[i] for i < n; a source block is never its target.
    void Range(Count* __restrict into, const Count* __restrict more, std::uint32_t n)
    {
        Count wrapped = 0;
        for (std::uint32_t i = 0; i < n; ++i) {
            const Count sum = into[i] + more[i];
            wrapped |= static_cast<Count>(sum < more[i]);
            into[i] = sum;
        }
        carry |= wrapped;
    }
    bool Overflowed() const { return carry != 0; }
};

// Counts mod a prime below 2^32.
struct PrimeAdd {
    std::uint32_t prime = 0;
    void Range(std::uint32_t* __restrict into, const std::uint32_t* __restrict more, std::uint32_t n) const
    {
        for (std::uint32_t i = 0; i < n; ++i) {
            const std::uint32_t sum = into[i] + more[i];
            into[i] = sum < more[i] || sum >= prime ? sum - prime : sum;
        }
    }
    static bool Overflowed() { return false; }
};

// The largest primes below 2^32: with 2^32 itself, their product passes 2^128.
constexpr std::uint32_t kPrimes[] = {4294967291u, 4294967279u, 4294967231u};

// x with x = a mod m and x = r mod p, for x < m * p, given x0 = a < m.
CountNumber Combine(CountNumber a, CountNumber m, std::uint32_t r, std::uint32_t p)
{
    // a + m * k with k = (r - a) / m mod p, the inverse by Fermat's little theorem.
    const auto mod = [p](CountNumber x) { return static_cast<std::uint64_t>(x % p); };
    const auto mul = [p](std::uint64_t x, std::uint64_t y) { return x * y % p; };
    std::uint64_t inverse = 1;
    std::uint64_t base = mod(m);
    for (std::uint64_t e = p - 2; e != 0; e >>= 1) {
        if ((e & 1) != 0) {
            inverse = mul(inverse, base);
        }
        base = mul(base, base);
    }
    const std::uint64_t k = mul((std::uint64_t{r} + p - mod(a)) % p, inverse);
    return a + m * k;
}

} // namespace

int FrontierRuns(const FrontierPlanInfo& info, bool wraps)
{
    if (!wraps) {
        return 1;
    }
    int runs = 1;
    long double modulus = 4294967296.0L;
    for (const std::uint32_t prime : kPrimes) {
        if (modulus > 2 * static_cast<long double>(info.paths)) {
            return runs;
        }
        ++runs;
        modulus *= prime;
    }
    return modulus > 2 * static_cast<long double>(info.paths) ? runs : runs + 4;
}

double FrontierSeconds(const FrontierPlanInfo& info, int runs, int threads)
{
    const double speedup = 1 + (std::max(threads, 1) - 1) / 3.0;
    return info.work * std::max(runs, 1) * kFrontierSecondsPerEntry / speedup;
}

CountNumber FrontierPlan::Count(std::int64_t part, std::int64_t parts, int threads, const FrontierProgress& userReport,
                                int runs) const
{
    if (parts < 1 || part < 1 || part > parts) {
        throw std::invalid_argument("a count is split into parts numbered from 1");
    }
    // The share of every run: the runs before this one and this one's share,
    // over the runs expected until the first has wrapped or not.
    int run = 0;
    const FrontierProgress report = [&](double share) {
        if (userReport) {
            userReport(std::min((run + share) / std::max(runs, 1), 1.0));
        }
    };
    // First in counts of 32 bits; where a sum wrapped, that run gave the
    // count mod 2^32, and runs mod primes below 2^32 give it mod as many more
    // as it needs, for it is less than the paths of the graph. Each run takes
    // the memory of counts of 32 bits.
    bool overflow = false;
    const std::uint32_t wrapped = Data->CountAs<std::uint32_t>(part, parts, threads, report, WrapAdd<std::uint32_t>{}, overflow);
    if (!overflow) {
        return wrapped;
    }
    runs = FrontierRuns(Data->Info, true);
    const long double paths = Data->Paths();
    CountNumber count = wrapped;
    CountNumber modulus = CountNumber{1} << 32;
    for (const std::uint32_t prime : kPrimes) {
        if (static_cast<long double>(modulus) > 2 * paths) {
            return count;
        }
        ++run;
        const std::uint32_t residue = Data->CountAs<std::uint32_t>(part, parts, threads, report, PrimeAdd{prime}, overflow);
        count = Combine(count, modulus, residue, prime);
        modulus *= prime;
    }
    if (static_cast<long double>(modulus) > 2 * paths) {
        return count;
    }
    // Paths past 2^128: counted whole, in counts of 128 bits.
    ++run;
    const CountNumber whole = Data->CountAs<CountNumber>(part, parts, threads, report, WrapAdd<CountNumber>{}, overflow);
    if (overflow) {
        throw std::overflow_error("more packings than a count holds");
    }
    return whole;
}
