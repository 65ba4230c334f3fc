// The packing search on bit sets: W words for the cells, PW words for the
// placements, and the grid or the compact cell numbering of PackingLayout.
// Instantiated by BitSearch.cpp only.
//
// Each frame of the explicit stack is a node: its free cells, the placements of
// its unused pieces and its first free cell. The candidates at a cell are found
// all at once as a placement set: the ones that fit the box there, of unused
// pieces, minus those needing a cell that the window of free cells after it shows
// covered (one table lookup per byte of the window). Taking them lowest index
// first keeps the program's order.
//
// When a node is entered, all its candidates are looked at in one pass: a
// candidate is kept as a child only if some placement fits at the cell that
// would come next and every free region it closes off can still be packed (see
// RegionsAroundOk); the kept children wait in the node's list with their own
// candidate sets, and the dead-end table is asked to fetch their entries
// meanwhile. Following a child then only asks that table whether the child's
// state is a known dead end. A child is dropped at once when an unused piece
// has no anchor left at or after its first free cell: anchors only move on.
// The stored search of a wide box then asks an oracle, the box's narrow image
// (ImageOracle.h), whether the child's state holds a packing at all. Every
// test cuts only branches without a packing.
//
// A search may also start at a state it would not reach from its root
// (StartAt: the oracle's searches, of states of the box in its image). Its
// dead-end table then keys each state by all its free cells: the short keys
// of the searches from the root take the cells far after the first free cell
// to be free.
//
// Counting (Counting = true): every test cuts only branches without a packing,
// so the packings found below a node are all the packings that complete its
// state (free cells and unused pieces), whatever the path to it. The count mode
// therefore adds up each node's packings as its subtree ends, keeps them in a
// table of counts (CountTable.h) beside the dead-end table, and adds a state
// met again from the table instead of searching it; it stops at no packing.
// The dead-end table is asked first; the table of counts only where it pays
// (JudgeKnown). A placement may weigh more than one packing (the packings a
// symmetry-reduced search stands for, SymmetryReduction.h): a node's count is
// that of its own subtree, weights below it included, and is multiplied by the
// weight of the placement that led to it as it is added to its parent. The
// table of counts may be shared with the count's other threads. A count
// stopped partway gives what it has counted and the nodes it has not entered
// (CountedSoFar), so that other threads count on from there.
#pragma once

#include "engine/search/PackingSearch.h"
#include "engine/tables/BitSet.h"
#include "engine/tables/CountTable.h"
#include "engine/tables/DeadEndMemo.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <span>
#include <stdexcept>
#include <type_traits>
#include <vector>

template <int W, int PW, bool Grid, bool Counting = false>
class BitSearch final : public PackingSearch {
public:
    using Cells = BitSet<W>;
    using Placements = BitSet<PW>;

    // Counting: the table of counts, of this search's own or one it shares.
    struct NoCounts {};
    using CountsTable = std::conditional_t<Counting, CountTable<W, PW>, NoCounts>;

    // Counting only: `weights` holds, per anchor bit and placement (bit *
    // PlacementCount() + placement), the packings a placement there weighs, or
    // is empty when every placement weighs one; the table of counts is
    // `shared` (made for this layout, and outliving the search), or else one of
    // the search's own of at most `tableBytes`; with 0 the search counts
    // without one. The dead-end table takes its usual size, or at most
    // `deadEndBytes`.
    explicit BitSearch(const PackingLayout& layout, std::span<const std::uint8_t> weights = {},
                       std::size_t tableBytes = 0, CountTableTrials trials = {},
                       SearchStart start = SearchStart::Root,
                       std::size_t deadEndBytes = std::numeric_limits<std::size_t>::max(),
                       CountsTable* shared = nullptr)
        : Layout(layout)
        , Depths(layout.PieceCount() + 1)
        , Size(layout.PieceSize())
        , LargestSize(layout.LargestPieceSize())
        , Columns(layout.GridColumns())
        , WindowBytes(layout.WindowBytes())
        , Box(Cells::FromWords(layout.BoxCells()))
        , NotFirst(Cells::FromWords(layout.NotFirstColumn()))
        , NotLast(Cells::FromWords(layout.NotLastColumn()))
        , DeadEnds(MemoFor(layout, start, deadEndBytes))
        , OwnKnown(shared == nullptr ? CountsFor(layout, tableBytes) : nullptr)
        , Known(shared != nullptr ? shared : OwnKnown.get())
        , KnownTrials(trials)
        , Weights(weights.begin(), weights.end())
        , AnyState(start == SearchStart::AnyState)
    {
        // The tables the inner loop reads, copied into arrays of this search's own
        // word counts so that every index is a shift.
        for (int bit = 0; bit < layout.BitCount(); ++bit) {
            Fits.push_back(Placements::FromWords(layout.FitsAt(bit)));
            MaxChildren = std::max(MaxChildren, Fits.back().Count());
        }
        for (int p = 0; p < layout.PlacementCount(); ++p) {
            const int piece = layout.PieceOf(p);
            PieceBit.push_back(piece < 64 ? std::uint64_t{1} << piece : 0);
            AllPieces |= PieceBit.back();
            SamePiece.push_back(Placements::FromWords(layout.PieceOrientations(piece)));
            // Of copies, only the first is there to lay at first; each next one
            // once the one before it lies on the board.
            const int nextCopy = layout.NextCopy(piece);
            NextCopy.push_back(nextCopy >= 0 ? Placements::FromWords(layout.PieceOrientations(nextCopy)) : Placements{});
            if (layout.IsFirstCopy(piece)) {
                AllPlacements.Set(p);
            }
            Copies = Copies || nextCopy >= 0;
            SmallestSize = SmallestSize == 0 ? layout.SquaresOfPlacement(p)
                                             : std::min(SmallestSize, layout.SquaresOfPlacement(p));
            if constexpr (Grid) {
                Shapes.push_back(Cells::FromWords(layout.Shape(p)));
            }
        }
        if constexpr (Grid) {
            for (int byte = 0; byte < WindowBytes; ++byte) {
                for (unsigned value = 0; value < 256; ++value) {
                    Blocked.push_back(Placements::FromWords(layout.BlockedBy(byte, value)));
                }
            }
        }
        PreviousCopy.assign(static_cast<std::size_t>(layout.PieceCount()), 0);
        for (int piece = 0; piece < layout.PieceCount(); ++piece) {
            if (layout.NextCopy(piece) >= 0) {
                PreviousCopy[static_cast<std::size_t>(layout.NextCopy(piece))] = piece;
            }
        }
        // Pieces are laid with their anchor on the first free cell, which only
        // moves on: a piece whose last anchor lies before it can no longer be laid.
        std::vector<int> lastAnchor(static_cast<std::size_t>(layout.PieceCount()), -1);
        for (int bit = 0; bit < layout.BitCount(); ++bit) {
            for (Placements fits = Fits[static_cast<std::size_t>(bit)]; fits.Any();) {
                lastAnchor[static_cast<std::size_t>(layout.PieceOf(fits.PopLowest()))] = bit;
            }
        }
        PlacedBefore.assign(static_cast<std::size_t>(layout.BitCount()) + 1, 0);
        for (int cell = 0; cell <= layout.BitCount(); ++cell) {
            for (int piece = 0; piece < layout.PieceCount() && piece < 64; ++piece) {
                if (lastAnchor[static_cast<std::size_t>(piece)] < cell) {
                    PlacedBefore[static_cast<std::size_t>(cell)] |= std::uint64_t{1} << piece;
                }
            }
        }
        // A piece has at most 4 * its size free cells next to it, each starting a region.
        Large.resize(static_cast<std::size_t>(4 * LargestSize));
        // Twice the frames a path needs: the upper half holds the random paths
        // of EstimateTree.
        Frames.resize(2 * static_cast<std::size_t>(Depths));
        Children.resize(2 * static_cast<std::size_t>(Depths) * static_cast<std::size_t>(MaxChildren));
        if constexpr (Counting) {
            ChildSlots.resize(Children.size());
        }
        // The region sizes the unused pieces can fill, tabled once in the layout.
        const PackingLayout::RegionSizes& regions = layout.Regions();
        MultipleOfSize = regions.multipleOfSize;
        SizeWords = regions.words;
        ReachableSizes = regions.reachable;
        SizeStep = regions.step;
        AllSizes = regions.all;
        if constexpr (Counting) {
            // Without copies a state seldom comes back with packings below it:
            // the table of counts waits for its first trial. A search given no
            // table counts without one.
            KnownOffUntil = Known->Capacity() == 0 ? std::numeric_limits<std::uint64_t>::max()
                : Copies                       ? 0
                                               : KnownTrials.rest;
            KnownRest = KnownTrials.rest;
        }
        StartAtRoot();
    }

    Outcome Advance(std::int64_t budget) override
    {
        if constexpr (Counting) {
            return CountSteps(budget);
        } else {
            return SearchSteps(budget);
        }
    }

    int PathLength() const override { return PathEnd; }
    std::int32_t PathPlacement(int i) const override { return Frames[static_cast<std::size_t>(i)].placement; }
    std::int32_t PathAnchor(int i) const override
    {
        return Layout.BoardIndexOf(Frames[static_cast<std::size_t>(i)].cell);
    }

    void DisablePruning() override
    {
        Pruning = false;
        MemoOn = false;
        StartAtRoot();
    }

    std::uint64_t NodesEntered() const override { return Nodes; }

    TreeEstimate EstimateTree(int paths, std::uint64_t seed) override
    {
        // The paths are walked in the frames above the search's own, which the
        // search never reaches, so the search goes on afterwards as it was.
        const int depth = Depth;
        const std::uint64_t nodesBefore = Nodes;
        TreeEstimate sum;
        std::uint64_t state = seed;
        Child root;
        root.cell = Box.Lowest();
        root.untried = Pruning && !AllRegionsOk(Box, AllPlacements, AllSizes) ? Placements{}
                                                                              : Candidates(root.cell, Box, AllPlacements);
        for (int path = 0; path < paths; ++path) {
            Depth = Depths - 1;
            Enter(Box, AllPlacements, AllPieces, AllSizes, root);
            double weight = 1;
            for (;;) {
                sum.nodes += weight;
                const Frame& f = Frames[static_cast<std::size_t>(Depth)];
                if (f.count == 0) {
                    break;
                }
                weight *= f.count;
                const Child& child = ChildrenOf(Depth)[NextRandom(state) % static_cast<std::uint64_t>(f.count)];
                if (child.cell < 0) {
                    sum.packings += weight;
                    break;
                }
                Enter(f.free - MaskAt(child.placement, f.cell), AfterLaying(f.avail, child.placement),
                      f.unused & ~PieceBit[static_cast<std::size_t>(child.placement)],
                      f.sizes - SizeStep[static_cast<std::size_t>(child.placement)], child);
            }
        }
        sum.work = Nodes - nodesBefore;
        sum.nodes /= std::max(paths, 1);
        sum.packings /= std::max(paths, 1);
        Depth = depth;
        Nodes = nodesBefore;
        return sum;
    }

    double Progress() const override
    {
        const Frame& base = Frames[static_cast<std::size_t>(Base)];
        if (Depth == Base && base.next == base.count) {
            return 1;
        }
        double done = 0;
        double share = 1;
        for (int d = Base; d <= Depth; ++d) {
            const Frame& f = Frames[static_cast<std::size_t>(d)];
            if (f.count == 0) {
                break;
            }
            // Below the deepest node the child followed is still being searched.
            const int finished = d < Depth ? f.next - 1 : f.next;
            done += share * finished / f.count;
            share /= f.count;
        }
        return done;
    }

    double PathShare() const override
    {
        double share = 1;
        for (int d = 0; d < PathEnd; ++d) {
            share /= std::max(Frames[static_cast<std::size_t>(d)].count, 1);
        }
        return share;
    }

    void SetDepthLimit(int depth) override
    {
        Limit = depth;
        // A node at the limit is not searched, so finding no packing below a node
        // no longer shows that it is a dead end.
        MemoOn = false;
        StartAtRoot();
    }

    bool Restart(std::span<const std::int32_t> prefix) override
    {
        StartAtRoot();
        for (const std::int32_t placement : prefix) {
            Frame& f = Frames[static_cast<std::size_t>(Depth)];
            const Child* children = ChildrenOf(Depth);
            const Child* child = std::find_if(children, children + f.count,
                                              [&](const Child& c) { return c.placement == placement; });
            if (child == children + f.count || child->cell < 0) {
                return false;
            }
            f.next = f.count;
            f.placement = placement;
            if constexpr (Counting) {
                PrefixWeight *= WeightOf(f.cell, placement);
            }
            Enter(f.free - MaskAt(placement, f.cell), AfterLaying(f.avail, placement),
                  f.unused & ~PieceBit[static_cast<std::size_t>(placement)],
                  f.sizes - SizeStep[static_cast<std::size_t>(placement)], *child);
        }
        Base = Depth;
        PathEnd = Depth;
        return true;
    }

    void SetOracle(DeadStateOracle* oracle) override { Oracle = oracle; }

    void StartAt(std::span<const std::uint64_t> free, std::uint64_t unused) override
    {
        if (!AnyState) {
            throw std::logic_error("a search keyed for its own states started at another state");
        }
        Cells cells;
        for (std::size_t i = 0; i < free.size() && i < static_cast<std::size_t>(W); ++i) {
            cells.word[i] = free[i];
        }
        cells &= Box;
        if (cells.None()) {
            throw std::invalid_argument("a search started at a state without a free cell");
        }
        // Of each kind, the first unused copy is there to lay; the counts of
        // unused pieces by size lose the used ones.
        Placements avail;
        int sizes = AllSizes;
        for (int piece = 0; piece < Layout.PieceCount() && piece < 64; ++piece) {
            const Placements orientations = Placements::FromWords(Layout.PieceOrientations(piece));
            if (orientations.None()) {
                continue;
            }
            if ((unused >> piece & 1) == 0) {
                sizes -= SizeStep[static_cast<std::size_t>(orientations.Lowest())];
            } else if (Layout.IsFirstCopy(piece) || (unused >> PreviousCopy[static_cast<std::size_t>(piece)] & 1) == 0) {
                avail |= orientations;
            }
        }
        StartAtState(cells, avail, unused & AllPieces, sizes);
    }

    // Counting: once Advance has returned Exhausted, the packings below the
    // restart node (or the root), the weights on the path to it included;
    // false when they pass what a CountNumber holds.
    bool Counted(CountNumber& count) const
    {
        count = 0;
        return !Overflow && AddCountTimes(count, Frames[static_cast<std::size_t>(Base)].below, PrefixWeight);
    }

    // Counting: once Advance has stopped short of the end, the packings below
    // the nodes counted to their ends so far (the weights on the path to each
    // included, as Counted gives them), and the nodes not yet entered that
    // hold the rest, each as the placements on the path to it (for Restart)
    // with its share of the tree below the restart node; false when the
    // packings pass what a CountNumber holds. The nodes and the packings
    // counted together are the restart node's subtree, each packing once.
    bool CountedSoFar(CountNumber& counted, std::vector<std::vector<std::int32_t>>& rest,
                      std::vector<double>& shares) const
    {
        counted = 0;
        rest.clear();
        shares.clear();
        if (Overflow) {
            return false;
        }
        std::vector<std::int32_t> path;
        for (int d = 0; d < Base; ++d) {
            path.push_back(Frames[static_cast<std::size_t>(d)].placement);
        }
        // What a packing below each node of the path weighs, the weights on
        // the path to it included.
        CountNumber weight = PrefixWeight;
        double share = 1;
        const auto addTimes = [&](CountNumber more, CountNumber times) {
            CountNumber product = 0;
            return !__builtin_mul_overflow(more, times, &product) && AddCount(counted, product);
        };
        for (int d = Base; d <= Depth; ++d) {
            const Frame& f = Frames[static_cast<std::size_t>(d)];
            if (d > Base && __builtin_mul_overflow(weight, CountNumber{f.weight}, &weight)) {
                return false;
            }
            if (!addTimes(f.below, weight)) {
                return false;
            }
            if (f.count == 0) {
                break;
            }
            const double childShare = share / f.count;
            const Child* children = &Children[ChildIndex(d, 0)];
            for (int j = f.next; j < f.count; ++j) {
                const Child& child = children[j];
                if (child.cell < 0) {
                    if (!addTimes(WeightOf(f.cell, child.placement), weight)) {
                        return false;
                    }
                    continue;
                }
                rest.push_back(path);
                rest.back().push_back(child.placement);
                shares.push_back(childShare);
            }
            path.push_back(f.placement);
            share = childShare;
        }
        return true;
    }

private:
    using Memo = DeadEndMemo<W, PW>;
    struct Nothing {};
    using Counts = CountsTable;
    using CountSlot = std::conditional_t<Counting, typename CountTable<W, PW>::Slot, Nothing>;
    using Below = std::conditional_t<Counting, CountNumber, Nothing>;
    using Weight = std::conditional_t<Counting, std::uint32_t, Nothing>;
    using Work = std::conditional_t<Counting, std::uint64_t, Nothing>;
    using Flag = std::conditional_t<Counting, bool, Nothing>;
    using Found = std::conditional_t<Counting, Nothing, std::uint64_t>;

    // SplitMix64: a fast generator whose sequence depends on the seed alone.
    static std::uint64_t NextRandom(std::uint64_t& state)
    {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }

    struct Frame {
        Cells free;
        Placements avail; // the orientations of the pieces not yet on the board
        int cell = 0;     // the first free cell
        std::int32_t placement = -1; // the child followed below this node
        int next = 0;     // the next child to follow
        int count = 0;    // the node's children
        [[no_unique_address]] Found packingsBefore{}; // stored search: the packings found before it
        std::uint64_t unused = 0; // bit j for each unused piece j < 64
        int sizes = 0;            // in a set of several sizes: the unused pieces counted by size
        typename Memo::Slot memo; // the node's slot in the dead-end table
        [[no_unique_address]] CountSlot counted{}; // counting: its slot in the table of counts
        // Counting: whether its children's slots in the table of counts were
        // fetched (ChildSlots), the packings found below the node so far, what the
        // placement that led to it weighs, and the nodes entered before it.
        [[no_unique_address]] Flag slotted{};
        [[no_unique_address]] Below below{};
        [[no_unique_address]] Weight weight{};
        [[no_unique_address]] Work nodesBefore{};
    };

    // A candidate that passed the cheap tests, waiting to be followed.
    struct Child {
        Placements untried;   // the candidates at the child's first free cell
        typename Memo::Slot memo; // the child's slot in the dead-end table, if it is used
        std::int32_t placement = 0;
        int cell = 0; // the child's first free cell; -1 when the candidate completes a packing
    };

    // The grid the dead-end table folds mirror images in: one word of cells and
    // a box that is its own mirror image; no grid otherwise.
    static typename DeadEndMemo<W, PW>::MirrorGrid MirrorGridOf(const PackingLayout& layout)
    {
        typename DeadEndMemo<W, PW>::MirrorGrid grid;
        if (Grid && W == 1 && layout.IsMirrorSymmetric()) {
            grid.columns = layout.GridColumns();
            grid.rows = layout.GridRows();
        }
        return grid;
    }

    // A search that may start anywhere keys its states whole, and without
    // folding mirror images, whose short keys it lacks.
    static Memo MemoFor(const PackingLayout& layout, SearchStart start, std::size_t bytes)
    {
        if (start == SearchStart::AnyState) {
            return Memo(layout.PieceCount(), layout.BitCount(), 0, {}, bytes);
        }
        return Memo(layout.PieceCount(), layout.BitCount(), Grid ? layout.Reach() : 0, MirrorGridOf(layout), bytes);
    }

    static std::unique_ptr<Counts> CountsFor(const PackingLayout& layout, std::size_t tableBytes)
    {
        if constexpr (Counting) {
            return std::make_unique<Counts>(tableBytes, layout.PieceCount(), layout.BitCount(), Grid ? layout.Reach() : 0);
        } else {
            return nullptr;
        }
    }

    std::uint32_t WeightOf(int cell, std::int32_t placement) const
    {
        return Weights.empty() ? 1
                               : Weights[static_cast<std::size_t>(cell) * static_cast<std::size_t>(Layout.PlacementCount())
                                         + static_cast<std::size_t>(placement)];
    }

    // The table of counts pays where states come back, with or without
    // packings below them, more often than the small dead-end table remembers
    // them (copies of a piece; the long count of the one-sided pentominoes),
    // and costs a lookup of a cold cache line for every state entered where
    // they hardly do (the 12 pentominoes, the 16 hexominoes: its answers saved
    // under 1 node in 100 asked). So it is tried: after each trial in which it
    // was asked for KnownTrials.trial states it did not hold, a table whose
    // answers saved fewer than 1 node in kKnownPays of those is switched off
    // for a rest, then tried again. The rest is KnownTrials.rest nodes after a
    // trial that paid, and doubles after each one that did not, up to
    // kLongestRest times that: a trial costs a few per cent of the nodes it
    // runs for, so a long count whose states never come back (the 16
    // hexominoes) tries ever more seldom, while one whose states start to come
    // back late is still tried now and then. A set without copies starts with
    // the table off, a set with copies with it on. Counts are exact whichever
    // it is.
    static constexpr std::uint64_t kKnownPays = 64;
    static constexpr std::uint64_t kLongestRest = 64;

    void JudgeKnown()
    {
        if (KnownSaved * kKnownPays < KnownAsked) {
            KnownOn = false;
            KnownOffUntil = Nodes + KnownRest;
            KnownRest = std::min(2 * KnownRest, kLongestRest * KnownTrials.rest);
        } else {
            KnownRest = KnownTrials.rest;
        }
        KnownAsked = 0;
        KnownSaved = 0;
    }

    void AddBelow(CountNumber& total, CountNumber more, std::uint32_t weight)
    {
        Overflow = !AddCountTimes(total, more, weight) || Overflow;
    }

    // Advance in the stored search: it stops at each packing.
    Outcome SearchSteps(std::int64_t budget)
    {
        if (LimitNodePending) {
            LimitNodePending = false;
            --Depth;
        }
        for (std::int64_t steps = 0; steps < budget;) {
            Frame& f = Frames[static_cast<std::size_t>(Depth)];
            if (f.next == f.count) {
                if (Depth == Base) {
                    PathEnd = Depth;
                    return Outcome::Exhausted;
                }
                if (f.memo.bucket != nullptr && PackingsFound == f.packingsBefore) {
                    DeadEnds.Add(f.memo, f.free, f.avail);
                }
                --Depth;
                ++steps;
                continue;
            }
            const Child& child = ChildrenOf(Depth)[f.next++];
            f.placement = child.placement;
            if (child.cell < 0) {
                ++PackingsFound;
                PathEnd = Depth + 1;
                return Outcome::Found;
            }
            const Cells free = f.free - MaskAt(child.placement, f.cell);
            const Placements avail = AfterLaying(f.avail, child.placement);
            if (child.memo.bucket != nullptr && DeadEnds.Holds(child.memo, free, avail)) {
                continue;
            }
            const std::uint64_t unused = f.unused & ~PieceBit[static_cast<std::size_t>(child.placement)];
            if (Oracle != nullptr && Pruning) {
                std::int64_t work = 0;
                const bool dead = Oracle->HoldsNoPacking(free.word, unused, Depth + 1, work);
                steps += work;
                if (dead) {
                    if (child.memo.bucket != nullptr) {
                        DeadEnds.Add(child.memo, free, avail);
                    }
                    continue;
                }
            }
            Enter(free, avail, unused, f.sizes - SizeStep[static_cast<std::size_t>(child.placement)], child);
            ++steps;
            if (Depth == Limit) {
                LimitNodePending = true;
                PathEnd = Depth;
                return Outcome::Found;
            }
        }
        PathEnd = Depth;
        return Outcome::BudgetUsed;
    }

    // Advance in count mode: a finished node adds its packings to its parent and
    // is kept in the table; a child found there adds its count unsearched.
    Outcome CountSteps(std::int64_t budget)
    {
        for (std::int64_t steps = 0; steps < budget;) {
            Frame& f = Frames[static_cast<std::size_t>(Depth)];
            if (f.next == f.count) {
                if (Depth == Base) {
                    PathEnd = Depth;
                    return Outcome::Exhausted;
                }
                // Most nodes finish as dead ends, which add nothing to their parent.
                if (f.below == 0) {
                    if (f.memo.bucket != nullptr) {
                        DeadEnds.Add(f.memo, f.free, f.avail);
                    }
                } else {
                    AddBelow(Frames[static_cast<std::size_t>(Depth - 1)].below, f.below, f.weight);
                }
                if (f.counted.bucket != nullptr) {
                    Known->Add(f.counted, f.free, f.avail, f.below, Nodes - f.nodesBefore);
                }
                --Depth;
                ++steps;
                continue;
            }
            const Child& child = ChildrenOf(Depth)[f.next++];
            f.placement = child.placement;
            const std::uint32_t weight = WeightOf(f.cell, child.placement);
            if (child.cell < 0) {
                AddBelow(f.below, 1, weight);
                ++steps;
                continue;
            }
            const Cells free = f.free - MaskAt(child.placement, f.cell);
            const Placements avail = AfterLaying(f.avail, child.placement);
            if (child.memo.bucket != nullptr && DeadEnds.Holds(child.memo, free, avail)) {
                continue;
            }
            CountNumber known = 0;
            const CountSlot slot = f.slotted ? ChildSlots[ChildIndex(Depth, f.next - 1)] : CountSlot{};
            if (slot.bucket != nullptr) {
                std::uint64_t work = 0;
                if (Known->Find(slot, free, avail, known, work)) {
                    KnownSaved += work;
                    AddBelow(f.below, known, weight);
                    continue;
                }
                if (++KnownAsked == KnownTrials.trial) {
                    JudgeKnown();
                }
            } else if (!KnownOn && Nodes >= KnownOffUntil) {
                KnownOn = true;
            }
            Enter(free, avail, f.unused & ~PieceBit[static_cast<std::size_t>(child.placement)],
                  f.sizes - SizeStep[static_cast<std::size_t>(child.placement)], child);
            Frame& entered = Frames[static_cast<std::size_t>(Depth)];
            entered.weight = weight;
            if (slot.bucket != nullptr) {
                // Only a node kept in the table needs the work its subtree took.
                entered.counted = slot;
                entered.nodesBefore = Nodes;
            }
            ++steps;
        }
        PathEnd = Depth;
        return Outcome::BudgetUsed;
    }

    std::size_t ChildIndex(int depth, int child) const
    {
        return static_cast<std::size_t>(depth) * static_cast<std::size_t>(MaxChildren) + static_cast<std::size_t>(child);
    }

    Child* ChildrenOf(int depth) { return &Children[ChildIndex(depth, 0)]; }

    // The root is checked in full: the box itself may have regions that cannot
    // be packed.
    void StartAtRoot() { StartAtState(Box, AllPlacements, AllPieces, AllSizes); }

    // One place for both starts, so that the inner loop's functions keep the
    // callers they had (the compiler's inlining of them depends on it).
    void StartAtState(const Cells& free, const Placements& avail, std::uint64_t unused, int sizes)
    {
        Base = 0;
        PathEnd = 0;
        LimitNodePending = false;
        if constexpr (Counting) {
            PrefixWeight = 1;
        }
        Child root;
        root.cell = free.Lowest();
        root.untried = Pruning && !AllRegionsOk(free, avail, sizes) ? Placements{} : Candidates(root.cell, free, avail);
        Depth = -1;
        Enter(free, avail, unused, sizes, root);
    }

    // Pushes the node of a child and lists its own children.
    void Enter(const Cells& free, const Placements& avail, std::uint64_t unused, int sizes, const Child& child)
    {
        ++Nodes;
        Frame& f = Frames[static_cast<std::size_t>(++Depth)];
        const int cell = child.cell;
        f.free = free;
        f.avail = avail;
        f.unused = unused;
        f.sizes = sizes;
        f.cell = cell;
        f.placement = -1;
        f.next = 0;
        f.count = 0;
        f.memo = child.memo;
        [[maybe_unused]] bool slotted = false;
        if constexpr (Counting) {
            // The node's own slot is set by CountSteps, which fetched it.
            slotted = MemoOn && KnownOn;
            f.counted = CountSlot{};
            f.slotted = slotted;
            f.below = 0;
        } else {
            f.packingsBefore = PackingsFound;
        }
        if (Depth == Limit) {
            return;
        }
        // The children are counted in a local, not in the frame, so that
        // writing a child does not make the compiler read the count again.
        Child* const children = ChildrenOf(Depth);
        int count = 0;
        Placements untried = child.untried;
        while (untried.Any()) {
            Child& next = children[count];
            const std::int32_t placement = untried.PopLowest();
            next.placement = placement;
            const Cells mask = MaskAt(placement, cell);
            const Cells rest = free - mask;
            if (rest.None()) {
                next.cell = -1;
                next.memo = {};
                ++count;
                continue;
            }
            // Where the child's cell and candidates are written makes a per
            // cent or two of difference to each mode's code (measured in
            // instructions): the stored search writes them as they are found,
            // the count mode once the child is kept.
            const int restCell = rest.Lowest();
            if constexpr (!Counting) {
                next.cell = restCell;
            }
            const std::uint64_t restUnused = unused & ~PieceBit[static_cast<std::size_t>(placement)];
            if (Pruning && (restUnused & PlacedBefore[static_cast<std::size_t>(restCell)]) != 0) {
                continue;
            }
            const Placements restAvail = AfterLaying(avail, placement);
            const Placements restUntried = Candidates(restCell, rest, restAvail);
            if constexpr (!Counting) {
                next.untried = restUntried;
            }
            if (restUntried.None()
                || (Pruning && !RegionsAroundOk(rest, mask, restAvail, sizes - SizeStep[static_cast<std::size_t>(placement)]))) {
                continue;
            }
            if constexpr (Counting) {
                next.cell = restCell;
                next.untried = restUntried;
            }
            next.memo = MemoOn ? DeadEnds.SlotOf(rest, restAvail, restUnused) : typename Memo::Slot{};
            if constexpr (Counting) {
                if (slotted) {
                    ChildSlots[ChildIndex(Depth, count)] = Known->SlotOf(rest, restAvail, restUnused);
                }
            }
            ++count;
        }
        f.count = count;
    }

    // The placements there are to lay once this one is laid: not its piece's,
    // but the next copy's, if it has one.
    Placements AfterLaying(const Placements& avail, int placement) const
    {
        return (avail - SamePiece[static_cast<std::size_t>(placement)]) | NextCopy[static_cast<std::size_t>(placement)];
    }

    Cells MaskAt(int placement, int cell) const
    {
        if constexpr (Grid) {
            return Shapes[static_cast<std::size_t>(placement)].ShiftUp(cell);
        } else {
            return Cells::FromWords(Layout.Mask(cell, placement));
        }
    }

    // The placements of `avail` that fit at `cell` inside `free`; `cell` must be
    // free. Placements only reach forward in reading order from their anchor.
    Placements Candidates(int cell, const Cells& free, const Placements& avail) const
    {
        Placements fits = Fits[static_cast<std::size_t>(cell)] & avail;
        if (fits.None()) {
            return fits;
        }
        if constexpr (Grid) {
            const Placements* blocked = Blocked.data();
            if (WindowBytes <= 8) {
                std::uint64_t window = free.Window(cell);
                for (int byte = 0; byte < WindowBytes; ++byte, window >>= 8, blocked += 256) {
                    fits -= blocked[window & 255];
                }
                return fits;
            }
            for (int first = 0; first < WindowBytes; first += 8) {
                std::uint64_t window = free.Window(cell + 8 * first);
                const int last = std::min(WindowBytes, first + 8);
                for (int byte = first; byte < last; ++byte, window >>= 8, blocked += 256) {
                    fits -= blocked[window & 255];
                }
            }
            return fits;
        } else {
            Placements result;
            for (const std::int32_t placement : Layout.ListedAt(cell)) {
                if (fits.Test(placement) && (Cells::FromWords(Layout.Mask(cell, placement)) - free).None()) {
                    result.Set(placement);
                }
            }
            return result;
        }
    }

    // The cells next to the cells of `cells`.
    Cells Grow(const Cells& cells) const
    {
        if constexpr (Grid) {
            return (cells.ShiftUpBits(1) & NotFirst) | (cells.ShiftDownBits(1) & NotLast)
                | cells.ShiftUpBits(Columns) | cells.ShiftDownBits(Columns);
        } else {
            Cells around;
            Cells rest = cells;
            while (rest.Any()) {
                around |= Cells::FromWords(Layout.Neighbours(rest.PopLowest()));
            }
            return around;
        }
    }

    // How far a region next to a new piece is grown on its own before it counts
    // as large; most walled-in regions close within this reach.
    static constexpr int kReach = 4;

    // A closed free region can be packed only if its size is a multiple of the
    // piece size (in a set of several sizes: a total some unused pieces make
    // up), and one too small for two pieces only if it has the shape of an
    // unused piece.
    bool RegionOk(const Cells& region, const Placements& avail, int sizes) const
    {
        const int size = region.Count();
        if (!SizeReachable(size, sizes)) {
            return false;
        }
        return size >= 2 * SmallestSize || Candidates(region.Lowest(), region, avail).Any();
    }

    bool SizeReachable(int size, int sizes) const
    {
        if (Size > 0) {
            return MultipleOfSize[static_cast<std::size_t>(size)] != 0;
        }
        const std::size_t bit = static_cast<std::size_t>(sizes) * static_cast<std::size_t>(SizeWords * 64)
            + static_cast<std::size_t>(size);
        return (ReachableSizes[bit >> 6] >> (bit & 63) & 1) != 0;
    }

    // Only the region that held the new piece has changed, and the regions it
    // falls into all touch the piece. A free cell walled in alone is the common
    // dead end and is caught first. Then each region is grown from the free
    // cells next to the piece; one closing within a short reach is checked at
    // once. The large ones are grown side by side, merging those that meet, until
    // all but one have closed: the size of the old region was a multiple of the
    // piece size, so when every other new region passes, so does the last one.
    bool RegionsAroundOk(const Cells& free, const Cells& piece, const Placements& avail, int sizes)
    {
        Cells seeds = Grow(piece) & free;
        if (SmallestSize > 1 && (seeds - Grow(free)).Any()) {
            return false;
        }
        int large = 0;
        while (seeds.Any()) {
            Cells region = seeds.LowestBit();
            bool closed = false;
            for (int reach = 0; reach < kReach && !closed; ++reach) {
                const Cells grown = (region | Grow(region)) & free;
                closed = grown == region;
                region = grown;
            }
            if (!closed) {
                Large[static_cast<std::size_t>(large++)] = region;
            } else if (!RegionOk(region, avail, sizes)) {
                return false;
            }
            seeds -= region;
        }
        while (large >= 2) {
            for (int i = 0; i < large;) {
                Cells& region = Large[static_cast<std::size_t>(i)];
                const Cells grown = (region | Grow(region)) & free;
                if (grown == region) {
                    if (!RegionOk(region, avail, sizes)) {
                        return false;
                    }
                    region = Large[static_cast<std::size_t>(--large)];
                } else {
                    region = grown;
                    ++i;
                }
            }
            for (int i = 0; i < large; ++i) {
                for (int j = i + 1; j < large;) {
                    if ((Large[static_cast<std::size_t>(i)] & Large[static_cast<std::size_t>(j)]).Any()) {
                        Large[static_cast<std::size_t>(i)] |= Large[static_cast<std::size_t>(j)];
                        Large[static_cast<std::size_t>(j)] = Large[static_cast<std::size_t>(--large)];
                    } else {
                        ++j;
                    }
                }
            }
        }
        return true;
    }

    // Every region of the free cells passes RegionOk.
    bool AllRegionsOk(const Cells& free, const Placements& avail, int sizes) const
    {
        Cells rest = free;
        while (rest.Any()) {
            Cells region = rest.LowestBit();
            for (Cells grown = (region | Grow(region)) & free; !(grown == region);
                 grown = (region | Grow(region)) & free) {
                region = grown;
            }
            if (!RegionOk(region, avail, sizes)) {
                return false;
            }
            rest -= region;
        }
        return true;
    }

    const PackingLayout& Layout;
    const int Depths;
    const int Size; // 0 in a set of several sizes
    const int LargestSize;
    int SmallestSize = 0;
    const int Columns;
    const int WindowBytes;
    const Cells Box;
    const Cells NotFirst;
    const Cells NotLast;
    Placements AllPlacements;
    std::vector<Placements> Fits;      // per cell: the placements that fit the box there
    std::vector<Placements> SamePiece; // per placement: every orientation of its piece
    std::vector<Placements> NextCopy;  // per placement: every orientation of its piece's next copy
    std::vector<std::uint64_t> PieceBit; // per placement: bit j for its piece j (none past 63)
    std::uint64_t AllPieces = 0;
    // Per cell: bit j for each piece j whose every anchor lies before it.
    std::vector<std::uint64_t> PlacedBefore;
    std::vector<Cells> Shapes;         // grid: per placement, its cells with the anchor on bit 0
    std::vector<Placements> Blocked;   // grid: 256 per window byte, as PackingLayout::BlockedBy
    int MaxChildren = 1;

    std::vector<Frame> Frames;
    std::vector<Child> Children; // MaxChildren per depth
    // Counting: the children's slots in the table of counts, beside Children,
    // so that a child stays small where the table is not asked.
    std::vector<CountSlot> ChildSlots;
    // The layout's region sizes (PackingLayout::RegionSizes).
    std::vector<std::uint8_t> MultipleOfSize; // per region size: 1 when a multiple of the piece size
    int SizeWords = 1;
    std::vector<std::uint64_t> ReachableSizes; // per count of unused pieces by size: the totals they make up
    std::vector<int> SizeStep;                 // per placement: what laying it takes from a node's count
    int AllSizes = 0;                              // the count of every piece
    std::vector<Cells> Large; // the large regions met by RegionsAroundOk
    Memo DeadEnds;
    // Counting: the packings below the states counted so far, in a table of
    // the search's own or one it shares.
    std::unique_ptr<Counts> OwnKnown;
    Counts* Known = nullptr;
    // Counting: whether the table of counts is asked, the states it was asked
    // for and did not hold since it was last judged, the nodes its answers saved
    // meanwhile, and when a table switched off is tried again.
    bool KnownOn = false;
    std::uint64_t KnownAsked = 0;
    std::uint64_t KnownSaved = 0;
    std::uint64_t KnownOffUntil = 0;
    std::uint64_t KnownRest = 0; // the rest after the next trial that does not pay
    CountTableTrials KnownTrials;
    bool Copies = false; // some piece has a copy
    std::vector<std::uint8_t> Weights; // counting: per anchor bit and placement, as given
    std::uint32_t PrefixWeight = 1;    // counting: what the restart path weighs
    bool Overflow = false;             // counting: a count passed what a CountNumber holds
    int Depth = 0;
    int Base = 0;
    int Limit = -1;
    int PathEnd = 0;
    bool LimitNodePending = false;
    bool Pruning = true;
    bool MemoOn = true;
    std::uint64_t PackingsFound = 0;
    std::uint64_t Nodes = 0;
    // Kept after the members the inner loop reads, which the code generated
    // for it is sensitive to.
    DeadStateOracle* Oracle = nullptr; // stored search: asked before a state is entered
    std::vector<int> PreviousCopy;     // per piece: the copy before it (a first copy: 0, unused)
    const bool AnyState;               // StartAt allowed: states keyed whole
};
