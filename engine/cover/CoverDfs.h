// The cover search itself (CoverSearch.h) on bit sets of W words of cells,
// instantiated by CoverSearch.cpp only.
//
// Each frame of the explicit stack is a node: its free cells, its first free
// cell, what the kinds still owe and may still cover, the code of the pieces
// used of each kind (where their number matters), and its children, listed
// all at once as it is entered, each one already past the tests of
// CoverSearch.h. The numbers of pieces used are kept once for the whole path
// and undone as the search backs up.
#pragma once

#include "engine/cover/CoverSearch.h"
#include "engine/cover/StateTable.h"
#include "engine/tables/BitSet.h"

#include <algorithm>
#include <array>
#include <bit>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

template <int W, int SW>
class CoverDfs final : public CoverSearch {
public:
    using Cells = BitSet<W>;
    using ShapeSet = BitSet<SW>; // the shapes of a lattice problem
    static constexpr int kMaxCodeWords = 4;

    CoverDfs(const CoverProblem& problem, const CoverSearchOptions& options)
        : Problem(problem)
        , Counting(options.counting)
        , Symmetric(options.symmetry >= 0)
    {
        if (problem.CellCount() > Cells::kBits) {
            throw std::invalid_argument("a cover search of too few words for its cells");
        }
        if (Symmetric && options.symmetry >= static_cast<int>(problem.Symmetries().size())) {
            throw std::invalid_argument("no such symmetry of the problem");
        }
        BuildKinds();
        BuildPlacements(options.symmetry);
        BuildRegions();
        BuildShapes();
        Keys = KeyWordsFor(problem, options);
        if (Keys > 0) {
            if (options.table != nullptr) {
                if (options.table->KeyWords() != Keys) {
                    throw std::invalid_argument("a shared table of states with keys of another length");
                }
                Table = options.table;
            } else {
                OwnTable = std::make_unique<StateTable>(options.tableBytes, Keys);
                Table = OwnTable.get();
            }
        }
        const int depths = problem.CellCount() + 1;
        Frames.resize(2 * static_cast<std::size_t>(depths));
        Children.resize(Frames.size() * static_cast<std::size_t>(MaxChildren));
        Deferred.resize(Children.size());
        Depths = depths;
        StartAtRoot();
    }

    // The key words the searches of `problem` use: the first free cell and
    // the stretch after it where it fits one word (the cells past the longest
    // reach of a placement from the first free cell are all free), else the
    // free cells whole; then the code words; 0 when the keys would pass what
    // a table holds.
    static int KeyWordsFor(const CoverProblem& problem, const CoverSearchOptions& options)
    {
        const int code = CodeWordsOf(problem);
        if (code < 0) {
            return 0;
        }
        const int cells = ShortKeyFits(problem, options) ? 1 : (problem.CellCount() + 63) / 64;
        return cells + code <= StateTable::kMaxKeyWords ? cells + code : 0;
    }

    Outcome Advance(std::int64_t budget) override
    {
        if (LimitNodePending) {
            LimitNodePending = false;
            Retreat();
        }
        for (std::int64_t steps = 0; steps < budget;) {
            Frame& f = Frames[static_cast<std::size_t>(Depth)];
            if (f.next == f.count) {
                if (f.deferred > 0) {
                    // Children that another thread was counting: those counted
                    // since are added, one no longer held is followed, and
                    // while all are still being counted the thread waits.
                    if (!TakeDeferred(f)) {
                        __builtin_ia32_pause();
                    }
                    ++steps;
                    continue;
                }
                if (Depth == Base) {
                    PathEnd = Depth;
                    return Outcome::Exhausted;
                }
                Finish(f);
                Retreat();
                ++steps;
                continue;
            }
            const Child& child = ChildrenOf(Depth)[f.next++];
            f.decision = child.decision;
            if (child.leaf) {
                ++steps;
                if (Counting) {
                    Overflow = !AddCount(f.below, 1) || Overflow;
                    continue;
                }
                ++PackingsFound;
                PathEnd = Depth + 1;
                LastFoundPacking = true;
                return Outcome::Found;
            }
            const Cells rest = f.open - Covers(child.decision, f.cell);
            Key key;
            const bool keyed = MemoOn && Table != nullptr;
            if (keyed) {
                if (Keys == 1) {
                    key[0] = child.key;
                } else {
                    MakeKey(rest, f, child.decision, key);
                }
                CountNumber known = 0;
                std::uint64_t work = 0;
                const StateTable::Lookup look = Table->Look(child.hash, KeySpan(key), known, work);
                if (look == StateTable::Lookup::Found) {
                    if (Counting) {
                        Overflow = !AddCount(f.below, known) || Overflow;
                    } else if (known != 0) {
                        throw std::logic_error("a stored search met a counted state");
                    }
                    ++steps;
                    continue;
                }
                if (look == StateTable::Lookup::Busy) {
                    Defer(f, child);
                    ++steps;
                    continue;
                }
            }
            // The regions a piece closes off are looked at only for a state the
            // table does not hold: most states met again are found there first.
            if (Pruning && !RegionsAroundOk(rest, Covers(child.decision, f.cell))) {
                if (keyed) {
                    Keep(child.hash, key, 0, 1);
                }
                ++steps;
                continue;
            }
            std::size_t claim = StateTable::kNoClaim;
            if (keyed && Table->IsShared()) {
                claim = Table->Claim(child.hash, KeySpan(key));
                if (claim == StateTable::kNoClaim) {
                    Defer(f, child);
                    ++steps;
                    continue;
                }
            }
            Apply(child.decision, f.cell, +1);
            Enter(rest, f, child.decision, Depth + 1);
            Frame& entered = Frames[static_cast<std::size_t>(Depth)];
            entered.keyed = keyed;
            if (keyed) {
                entered.key = key;
            }
            entered.hash = child.hash;
            entered.claim = claim;
            ++steps;
            if (Depth == Limit) {
                LimitNodePending = true;
                PathEnd = Depth;
                LastFoundPacking = false;
                return Outcome::Found;
            }
        }
        PathEnd = Depth;
        return Outcome::BudgetUsed;
    }

    int PathLength() const override { return PathEnd; }
    bool AtPacking() const override { return LastFoundPacking; }
    std::int32_t PathDecision(int i) const override { return Frames[static_cast<std::size_t>(i)].decision; }
    std::uint64_t NodesEntered() const override { return Nodes; }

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
        // A node at the limit is not searched, so no packing below a node no
        // longer shows that it is a dead end.
        MemoOn = false;
        StartAtRoot();
    }

    bool Restart(std::span<const std::int32_t> prefix) override
    {
        StartAtRoot();
        for (const std::int32_t decision : prefix) {
            Frame& f = Frames[static_cast<std::size_t>(Depth)];
            const Child* children = ChildrenOf(Depth);
            const Child* child = std::find_if(children, children + f.count,
                                              [&](const Child& c) { return c.decision == decision; });
            if (child == children + f.count || child->leaf) {
                StartAtRoot();
                return false;
            }
            f.next = f.count;
            f.decision = decision;
            const Cells rest = f.open - Covers(decision, f.cell);
            Apply(decision, f.cell, +1);
            Enter(rest, f, decision, Depth + 1);
        }
        Base = Depth;
        PathEnd = Depth;
        return true;
    }

    void DisablePruning() override
    {
        Pruning = false;
        MemoOn = false;
        StartAtRoot();
    }

    CoverTreeEstimate EstimateTree(int paths, std::uint64_t seed) override
    {
        // The paths are walked in the frames above the search's own, and the
        // numbers of pieces they use are undone after each.
        const int depth = Depth;
        const std::uint64_t nodesBefore = Nodes;
        CoverTreeEstimate sum;
        std::uint64_t state = seed;
        std::vector<std::pair<std::int32_t, int>> laid;
        laid.reserve(static_cast<std::size_t>(Depths));
        // The root's state, as the search starts from it.
        std::vector<std::int32_t> usedNow = Used;
        std::fill(Used.begin(), Used.end(), 0);
        for (int path = 0; path < paths; ++path) {
            laid.clear();
            EnterRoot(Depths);
            int d = Depths;
            double weight = 1;
            for (;;) {
                sum.nodes += weight;
                const Frame& f = Frames[static_cast<std::size_t>(d)];
                if (f.count == 0) {
                    break;
                }
                weight *= f.count;
                const Child& child = ChildrenOf(d)[NextRandom(state) % static_cast<std::uint64_t>(f.count)];
                if (child.leaf) {
                    sum.packings += weight;
                    break;
                }
                if (d + 1 >= static_cast<int>(Frames.size())) {
                    break;
                }
                const Cells rest = f.open - Covers(child.decision, f.cell);
                Apply(child.decision, f.cell, +1);
                laid.emplace_back(child.decision, f.cell);
                Enter(rest, f, child.decision, d + 1);
                d = Depth;
            }
            for (auto it = laid.rbegin(); it != laid.rend(); ++it) {
                Apply(it->first, it->second, -1);
            }
        }
        Used = usedNow;
        sum.work = Nodes - nodesBefore;
        sum.nodes /= std::max(paths, 1);
        sum.packings /= std::max(paths, 1);
        Depth = depth;
        Nodes = nodesBefore;
        return sum;
    }

    bool Counted(CountNumber& count) const override
    {
        count = Frames[static_cast<std::size_t>(Base)].below;
        return !Overflow;
    }

    int KeyWords() const override { return Keys; }

private:
    using Key = std::array<std::uint64_t, StateTable::kMaxKeyWords>;

    struct Frame {
        Cells open;
        int cell = 0;
        int next = 0;
        int count = 0;
        std::int32_t decision = kLeftEmpty - 1; // the child followed
        std::int64_t owed = 0;  // squares the kinds still owe
        std::int64_t room = 0;  // squares the kinds may still cover, where all have a most
        std::uint64_t owedKinds = 0; // bit k: kind k still owes pieces (kinds below 64)
        std::array<std::uint64_t, kMaxCodeWords> code{};
        ShapeSet avail; // lattice problems: the shapes of the kinds not yet used their most times
        CountNumber below = 0;
        std::uint64_t nodesBefore = 0;
        std::uint64_t foundBefore = 0;
        bool keyed = false;
        std::uint64_t hash = 0;
        Key key{};
        int deferred = 0; // children left for later: another thread was counting them
        std::size_t claim = StateTable::kNoClaim; // the bucket of its claim in a shared table
    };

    struct Child {
        std::int32_t decision = 0;
        bool leaf = false;
        std::uint64_t hash = 0; // of its state in the table, whose bucket is fetched as it is listed
        std::uint64_t key = 0;  // its state's key, where a key is one word
    };

    // How a kind's number of pieces used goes into the state: digit times
    // `place` in code word `word`, the digit being the number used, or up to
    // `cap` of it.
    struct KindCode {
        int word = -1; // -1: not in the state
        std::uint64_t place = 0;
        std::int32_t cap = 0;
    };

    // A placement laid with its images: their cells and, per kind, how many.
    struct Orbit {
        Cells cells;
        bool valid = true;
        std::vector<std::pair<std::int32_t, std::int32_t>> kinds; // (kind, pieces)
    };

    static std::uint64_t NextRandom(std::uint64_t& state)
    {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }

    static int ReachOf(const CoverProblem& problem)
    {
        int reach = 0;
        for (int p = 0; p < problem.PlacementCount(); ++p) {
            const std::span<const std::int32_t> cells = problem.CellsOf(p);
            reach = std::max(reach, cells.back() - cells.front());
        }
        return reach;
    }

    static bool ShortKeyFits(const CoverProblem& problem, const CoverSearchOptions& options)
    {
        const int cellBits = std::bit_width(static_cast<unsigned>(problem.CellCount()));
        return options.symmetry < 0 && cellBits + std::max(ReachOf(problem) - 1, 0) <= 64;
    }

    // The code words the numbers of pieces used need, or -1 when more than
    // kMaxCodeWords.
    static int CodeWordsOf(const CoverProblem& problem)
    {
        int words = 0;
        CountNumber product = 1;
        for (int k = 0; k < problem.KindCount(); ++k) {
            const std::uint64_t radix = RadixOf(problem.KindAt(k));
            if (radix <= 1) {
                continue;
            }
            if (words == 0 || product * radix > ~std::uint64_t{0}) {
                ++words;
                product = 1;
            }
            product *= radix;
        }
        return words <= kMaxCodeWords ? words : -1;
    }

    static std::uint64_t RadixOf(const CoverProblem::Kind& kind)
    {
        return kind.most != CoverProblem::kNoBound ? static_cast<std::uint64_t>(kind.most) + 1
                                                    : static_cast<std::uint64_t>(kind.least) + 1;
    }

    void BuildKinds()
    {
        const int kinds = Problem.KindCount();
        Used.assign(static_cast<std::size_t>(kinds), 0);
        Codes.resize(static_cast<std::size_t>(kinds));
        AllBounded = true;
        int word = -1;
        CountNumber product = 1;
        for (int k = 0; k < kinds; ++k) {
            const CoverProblem::Kind& kind = Problem.KindAt(k);
            RootOwed += static_cast<std::int64_t>(kind.least) * kind.squares;
            if (kind.most == CoverProblem::kNoBound) {
                AllBounded = false;
            } else {
                RootRoom += static_cast<std::int64_t>(kind.most) * kind.squares;
            }
            if (kind.least > 0 && k < 64) {
                RootOwedKinds |= std::uint64_t{1} << k;
            }
            SmallestSquares = SmallestSquares == 0 ? kind.squares : std::min(SmallestSquares, kind.squares);
            const std::uint64_t radix = RadixOf(kind);
            if (radix <= 1) {
                continue;
            }
            if (word < 0 || product * radix > ~std::uint64_t{0}) {
                ++word;
                product = 1;
            }
            Codes[static_cast<std::size_t>(k)] = {word, static_cast<std::uint64_t>(product),
                                                  kind.most != CoverProblem::kNoBound ? kind.most : kind.least};
            product *= radix;
        }
        CodeWords = word + 1;
        KindsFitMask = kinds <= 64;
        AnyOfEach = true;
        for (int k = 0; k < kinds; ++k) {
            const CoverProblem::Kind& kind = Problem.KindAt(k);
            AnyOfEach = AnyOfEach && kind.least == 0 && kind.most == CoverProblem::kNoBound;
        }
    }

    void BuildPlacements(int symmetry)
    {
        const int cells = Problem.CellCount();
        const int placements = Problem.PlacementCount();
        for (int c = 0; c < cells; ++c) {
            if (Problem.IsOutside(c)) {
                continue;
            }
            if (!Problem.MayStayEmpty(c)) {
                Must.Set(c);
            }
            All.Set(c);
            MaxChildren = std::max(MaxChildren, static_cast<int>(Problem.PlacementsAt(c).size()) + 1);
        }
        const CoverProblem::Symmetry* g = symmetry >= 0 ? &Problem.Symmetries()[static_cast<std::size_t>(symmetry)] : nullptr;
        Orbits.resize(static_cast<std::size_t>(placements));
        for (int p = 0; p < placements; ++p) {
            Orbit& orbit = Orbits[static_cast<std::size_t>(p)];
            int image = p;
            do {
                Cells cells;
                for (const std::int32_t c : Problem.CellsOf(image)) {
                    cells.Set(c);
                }
                if ((orbit.cells & cells).Any()) {
                    // Images meet: only allowed where one is the placement itself,
                    // which ends the orbit before this.
                    orbit.valid = false;
                }
                orbit.cells |= cells;
                const std::int32_t kind = Problem.KindOfPlacement(image);
                auto at = std::find_if(orbit.kinds.begin(), orbit.kinds.end(),
                                       [&](const auto& e) { return e.first == kind; });
                if (at == orbit.kinds.end()) {
                    orbit.kinds.emplace_back(kind, 1);
                } else {
                    ++at->second;
                }
                image = g != nullptr ? g->placement[static_cast<std::size_t>(image)] : p;
            } while (image != p && orbit.valid);
        }
        CellOrbits.resize(static_cast<std::size_t>(cells));
        for (int c = 0; c < cells; ++c) {
            int image = c;
            do {
                CellOrbits[static_cast<std::size_t>(c)].Set(image);
                image = g != nullptr ? g->cell[static_cast<std::size_t>(image)] : c;
            } while (image != c);
        }
        // Per cell: the kinds all of whose lowest cells lie before it, which
        // the search can no longer lay (not where images are laid too).
        std::vector<int> lastAnchor(static_cast<std::size_t>(Problem.KindCount()), -1);
        for (int p = 0; p < placements; ++p) {
            int& last = lastAnchor[static_cast<std::size_t>(Problem.KindOfPlacement(p))];
            last = std::max(last, static_cast<int>(Problem.CellsOf(p).front()));
        }
        GoneBefore.assign(static_cast<std::size_t>(cells) + 1, 0);
        if (!Symmetric && KindsFitMask) {
            for (int c = 0; c <= cells; ++c) {
                for (int k = 0; k < Problem.KindCount(); ++k) {
                    if (lastAnchor[static_cast<std::size_t>(k)] < c) {
                        GoneBefore[static_cast<std::size_t>(c)] |= std::uint64_t{1} << k;
                    }
                }
            }
        }
        Neighbours.resize(static_cast<std::size_t>(cells));
        for (int c = 0; c < cells; ++c) {
            for (const std::int32_t n : Problem.NeighboursOf(c)) {
                Neighbours[static_cast<std::size_t>(c)].Set(n);
            }
        }
        for (const CoverProblem::NeighbourShift& shift : Problem.NeighbourShifts()) {
            Cells from;
            for (int c = 0; c < cells; ++c) {
                if (shift.from[static_cast<std::size_t>(c)] != 0) {
                    from.Set(c);
                }
            }
            Shifts.push_back({shift.shift, from});
        }
        // Rows of a lattice: +1 and -1 within a row, plus and minus the row's
        // length, followed with a few word operations.
        if (Shifts.size() == 4 && Shifts[0].first == 1 && Shifts[1].first == -1 && Shifts[2].first > 1
            && Shifts[2].first < 64 && Shifts[3].first == -Shifts[2].first) {
            RowLength = Shifts[2].first;
            NotLastInRow = Shifts[0].second;
            NotFirstInRow = Shifts[1].second;
        }
        if (ShortKeyFits(Problem, {Counting, symmetry})) {
            Short = true;
            CellBits = std::bit_width(static_cast<unsigned>(cells));
            const int window = std::max(ReachOf(Problem) - 1, 0);
            WindowMask = window >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << window) - 1;
        }
    }

    // Lattice problems: every shape's cells counted from its lowest, and per
    // cell the shapes that fit the problem there; the shapes that need a cell
    // of each byte of the free cells after the first one; as the packing
    // search finds its candidates (engine/search/BitSearch.h). Only where the
    // shapes are few enough for the sets, reach no more than 63 cells from
    // their lowest, and no symmetry lays images.
    void BuildShapes()
    {
        const int shapes = Problem.ShapeCount();
        if (Symmetric || shapes == 0 || shapes > ShapeSet::kBits || ReachOf(Problem) >= 64) {
            return;
        }
        const int cells = Problem.CellCount();
        ShapeCells.assign(static_cast<std::size_t>(shapes), Cells{});
        ShapeFits.assign(static_cast<std::size_t>(cells), ShapeSet{});
        PlacementOf.assign(static_cast<std::size_t>(cells) * static_cast<std::size_t>(shapes), -1);
        KindShapes.assign(static_cast<std::size_t>(Problem.KindCount()), ShapeSet{});
        std::vector<std::uint64_t> offsets(static_cast<std::size_t>(shapes), 0); // bit o: a cell o after the lowest
        for (int p = 0; p < Problem.PlacementCount(); ++p) {
            const std::int32_t shape = Problem.ShapeOf(p);
            const std::span<const std::int32_t> own = Problem.CellsOf(p);
            std::uint64_t bits = 0;
            Cells at;
            for (const std::int32_t c : own) {
                bits |= std::uint64_t{1} << (c - own.front());
                at.Set(c - own.front());
            }
            offsets[static_cast<std::size_t>(shape)] = bits;
            ShapeCells[static_cast<std::size_t>(shape)] = at;
            ShapeFits[static_cast<std::size_t>(own.front())].Set(shape);
            PlacementOf[static_cast<std::size_t>(own.front()) * static_cast<std::size_t>(shapes) + static_cast<std::size_t>(shape)] = p;
            const std::int32_t kind = Problem.KindOfPlacement(p);
            KindShapes[static_cast<std::size_t>(kind)].Set(shape);
            if (Problem.KindAt(kind).most > 0) {
                AllShapes.Set(shape);
            }
        }
        // Each placement's ring, the cells next to it, for the test of cells
        // it walls in.
        Rings.assign(static_cast<std::size_t>(Problem.PlacementCount()), Cells{});
        for (int p = 0; p < Problem.PlacementCount(); ++p) {
            Cells own;
            for (const std::int32_t c : Problem.CellsOf(p)) {
                own.Set(c);
            }
            Rings[static_cast<std::size_t>(p)] = Grow(own);
        }
        WindowBytes = ReachOf(Problem) / 8 + 1;
        ShapeBlocked.assign(static_cast<std::size_t>(WindowBytes) * 256, ShapeSet{});
        for (int byte = 0; byte < WindowBytes; ++byte) {
            for (unsigned value = 0; value < 256; ++value) {
                ShapeSet& blocked = ShapeBlocked[static_cast<std::size_t>(byte) * 256 + value];
                for (int shape = 0; shape < shapes; ++shape) {
                    const std::uint64_t need = (offsets[static_cast<std::size_t>(shape)] >> (8 * byte)) & 255;
                    if ((need & ~static_cast<std::uint64_t>(value)) != 0) {
                        blocked.Set(shape);
                    }
                }
            }
        }
        UseShapes = true;
    }

    // The sizes of regions some pieces make up, each kind at most its most
    // times (or as often as the cells allow): a region of cells that must be
    // covered is packed by whole pieces, so its size is among these.
    void BuildRegions()
    {
        const int cells = Problem.CellCount();
        SizeOk.assign(static_cast<std::size_t>(cells) + 1, 0);
        SizeOk[0] = 1;
        for (int k = 0; k < Problem.KindCount(); ++k) {
            const CoverProblem::Kind& kind = Problem.KindAt(k);
            const std::int64_t times = std::min<std::int64_t>(kind.most, cells / kind.squares);
            for (std::int64_t t = 0; t < times; ++t) {
                bool grew = false;
                for (int size = cells; size >= kind.squares; --size) {
                    if (SizeOk[static_cast<std::size_t>(size)] == 0
                        && SizeOk[static_cast<std::size_t>(size - kind.squares)] != 0) {
                        SizeOk[static_cast<std::size_t>(size)] = 1;
                        grew = true;
                    }
                }
                if (!grew) {
                    break;
                }
            }
        }
    }

    Child* ChildrenOf(int depth)
    {
        return &Children[static_cast<std::size_t>(depth) * static_cast<std::size_t>(MaxChildren)];
    }

    Cells Covers(std::int32_t decision, int cell) const
    {
        return decision == kLeftEmpty ? CellOrbits[static_cast<std::size_t>(cell)]
                                      : Orbits[static_cast<std::size_t>(decision)].cells;
    }

    // Adds (sign +1) or takes back (-1) the pieces of a decision.
    void Apply(std::int32_t decision, int, int sign)
    {
        if (decision == kLeftEmpty) {
            return;
        }
        for (const auto& [kind, pieces] : Orbits[static_cast<std::size_t>(decision)].kinds) {
            Used[static_cast<std::size_t>(kind)] += sign * pieces;
        }
    }

    std::span<const std::uint64_t> KeySpan(const Key& key) const
    {
        return std::span<const std::uint64_t>(key.data(), static_cast<std::size_t>(Keys));
    }

    // The key of the state `rest` that `decision` leads to from `f`, with the
    // numbers used as they will be once it is laid.
    void MakeKey(const Cells& rest, const Frame& f, std::int32_t decision, Key& key) const
    {
        int at = 0;
        if (Short) {
            const int first = rest.Lowest();
            key[at++] = static_cast<std::uint64_t>(first)
                | ((rest.Window(first) >> 1) & WindowMask) << CellBits;
        } else {
            for (int i = 0; i < (Problem.CellCount() + 63) / 64; ++i) {
                key[static_cast<std::size_t>(at++)] = rest.word[static_cast<std::size_t>(i)];
            }
        }
        if (CodeWords == 0) {
            return;
        }
        std::array<std::uint64_t, kMaxCodeWords> code = f.code;
        if (decision != kLeftEmpty) {
            for (const auto& [kind, pieces] : Orbits[static_cast<std::size_t>(decision)].kinds) {
                AddToCode(code, kind, pieces);
            }
        }
        for (int i = 0; i < CodeWords; ++i) {
            key[static_cast<std::size_t>(at++)] = code[static_cast<std::size_t>(i)];
        }
    }

    // The code after `pieces` more of `kind`, from the numbers used before them.
    void AddToCode(std::array<std::uint64_t, kMaxCodeWords>& code, std::int32_t kind, std::int32_t pieces) const
    {
        const KindCode& k = Codes[static_cast<std::size_t>(kind)];
        if (k.word < 0) {
            return;
        }
        const std::int32_t before = std::min(Used[static_cast<std::size_t>(kind)], k.cap);
        const std::int32_t after = std::min(Used[static_cast<std::size_t>(kind)] + pieces, k.cap);
        code[static_cast<std::size_t>(k.word)] += static_cast<std::uint64_t>(after - before) * k.place;
    }

    void StartAtRoot()
    {
        std::fill(Used.begin(), Used.end(), 0);
        Base = 0;
        PathEnd = 0;
        LimitNodePending = false;
        EnterRoot(0);
    }

    void EnterRoot(int depth)
    {
        Depth = depth;
        Frame& root = Frames[static_cast<std::size_t>(depth)];
        root.open = All;
        root.owed = RootOwed;
        root.room = RootRoom;
        root.owedKinds = RootOwedKinds;
        root.code = {};
        root.avail = AllShapes;
        const bool ok = !Pruning || (RootOwed <= All.Count() && (!AllBounded || Must.Count() <= RootRoom));
        ListChildren(ok);
    }

    // Pushes the node that `decision` leads to from `parent` (the numbers used
    // already include the decision's pieces) at `depth`, and lists its children.
    void Enter(const Cells& rest, const Frame& parent, std::int32_t decision, int depth)
    {
        Frame& next = Frames[static_cast<std::size_t>(depth)];
        next.open = rest;
        next.owed = parent.owed;
        next.room = parent.room;
        next.owedKinds = parent.owedKinds;
        next.code = parent.code;
        next.avail = parent.avail;
        if (decision != kLeftEmpty) {
            for (const auto& [kind, pieces] : Orbits[static_cast<std::size_t>(decision)].kinds) {
                const CoverProblem::Kind& k = Problem.KindAt(kind);
                const std::int32_t usedNow = Used[static_cast<std::size_t>(kind)];
                const std::int32_t usedBefore = usedNow - pieces;
                next.owed -= static_cast<std::int64_t>(k.squares)
                    * (std::max(k.least - usedBefore, 0) - std::max(k.least - usedNow, 0));
                if (AllBounded) {
                    next.room -= static_cast<std::int64_t>(k.squares) * pieces;
                }
                if (usedNow >= k.least && kind < 64) {
                    next.owedKinds &= ~(std::uint64_t{1} << kind);
                }
                if (UseShapes && usedNow >= k.most) {
                    next.avail -= KindShapes[static_cast<std::size_t>(kind)];
                }
                const KindCode& code = Codes[static_cast<std::size_t>(kind)];
                if (code.word >= 0) {
                    next.code[static_cast<std::size_t>(code.word)] +=
                        static_cast<std::uint64_t>(std::min(usedNow, code.cap) - std::min(usedBefore, code.cap))
                        * code.place;
                }
            }
        }
        Depth = depth;
        ListChildren(true);
    }

    // Sets up the frame at Depth, whose state is written, and lists its children.
    void ListChildren(bool ok)
    {
        ++Nodes;
        Frame& f = Frames[static_cast<std::size_t>(Depth)];
        f.cell = f.open.Lowest();
        f.next = 0;
        f.count = 0;
        f.decision = kLeftEmpty - 1;
        f.below = 0;
        f.nodesBefore = Nodes;
        f.foundBefore = PackingsFound;
        f.keyed = false;
        f.deferred = 0;
        f.claim = StateTable::kNoClaim;
        if (!ok || Depth == Limit) {
            return;
        }
        Child* children = ChildrenOf(Depth);
        const bool keyed = MemoOn && Table != nullptr;
        int count = 0;
        const auto list = [&](std::int32_t decision, const Cells& rest, bool leaf) {
            Child& child = children[count++];
            child.decision = decision;
            child.leaf = leaf;
            if (keyed && !leaf) {
                Key key;
                MakeKey(rest, f, decision, key);
                child.key = key[0];
                child.hash = Table->HashOf(KeySpan(key));
            }
        };
        if (UseShapes) {
            ShapeSet fits = ShapesAt(f.cell, f.open, f.avail);
            const std::int32_t* placementOf = &PlacementOf[static_cast<std::size_t>(f.cell) * static_cast<std::size_t>(Problem.ShapeCount())];
            while (fits.Any()) {
                const int shape = fits.PopLowest();
                const std::int32_t p = placementOf[shape];
                const Cells laid = ShapeCells[static_cast<std::size_t>(shape)].ShiftUp(f.cell);
                const Cells rest = f.open - laid;
                // The cell that would come next must take some shape, or stay empty.
                if (Pruning && rest.Any()) {
                    const int next = rest.Lowest();
                    if (Must.Test(next) && ShapesAt(next, rest, f.avail).None()) {
                        continue;
                    }
                }
                const std::optional<bool> leaf =
                    ChildOk(f, rest, laid, &Orbits[static_cast<std::size_t>(p)], &Rings[static_cast<std::size_t>(p)]);
                if (leaf.has_value()) {
                    list(p, rest, *leaf);
                }
            }
        }
        for (const std::int32_t p : UseShapes ? std::span<const std::int32_t>{} : Problem.PlacementsAt(f.cell)) {
            const Orbit& orbit = Orbits[static_cast<std::size_t>(p)];
            if (!orbit.valid || (orbit.cells - f.open).Any()) {
                continue;
            }
            bool fits = true;
            for (const auto& [kind, pieces] : orbit.kinds) {
                const std::int64_t most = Problem.KindAt(kind).most;
                fits = fits && Used[static_cast<std::size_t>(kind)] + pieces <= most;
            }
            if (!fits) {
                continue;
            }
            const Cells rest = f.open - orbit.cells;
            const std::optional<bool> leaf = ChildOk(f, rest, orbit.cells, &orbit);
            if (leaf.has_value()) {
                list(p, rest, *leaf);
            }
        }
        if (Problem.MayStayEmpty(f.cell)) {
            const Cells& empty = CellOrbits[static_cast<std::size_t>(f.cell)];
            const Cells rest = f.open - empty;
            const std::optional<bool> leaf = ChildOk(f, rest, empty, nullptr);
            if (leaf.has_value()) {
                list(kLeftEmpty, rest, *leaf);
            }
        }
        f.count = count;
    }

    // The shapes of `avail` that fit at `cell` within `open`, found at once
    // from the free cells after it, a table lookup per byte of them.
    ShapeSet ShapesAt(int cell, const Cells& open, const ShapeSet& avail) const
    {
        ShapeSet fits = ShapeFits[static_cast<std::size_t>(cell)] & avail;
        std::uint64_t window = open.Window(cell);
        const ShapeSet* blocked = ShapeBlocked.data();
        for (int byte = 0; byte < WindowBytes && fits.Any(); ++byte, window >>= 8, blocked += 256) {
            fits -= blocked[window & 255];
        }
        return fits;
    }

    // Whether a child of `f` with free cells `rest` (after laying `laid`, the
    // pieces of `orbit`, or leaving `laid` empty) may hold a packing: nothing
    // when it holds none, else whether it is a packing itself.
    std::optional<bool> ChildOk(const Frame& f, const Cells& rest, const Cells& laid, const Orbit* orbit,
                                const Cells* ring = nullptr) const
    {
        // A cell to cover walled in alone is the common dead end; the other
        // regions the child closes off are looked at as it is followed.
        const auto walledIn = [&] {
            return SmallestSquares > 1 && (((ring != nullptr ? *ring : Grow(laid)) & rest & Must) - Grow(rest)).Any();
        };
        if (AnyOfEach) {
            // Any number of each kind: nothing is owed, nothing runs out.
            if (rest.None()) {
                return true;
            }
            if (Pruning && walledIn()) {
                return std::nullopt;
            }
            return false;
        }
        std::int64_t owed = f.owed;
        std::int64_t room = f.room;
        std::uint64_t owedKinds = f.owedKinds;
        if (orbit != nullptr) {
            for (const auto& [kind, pieces] : orbit->kinds) {
                const CoverProblem::Kind& k = Problem.KindAt(kind);
                const std::int32_t before = Used[static_cast<std::size_t>(kind)];
                owed -= static_cast<std::int64_t>(k.squares)
                    * (std::max(k.least - before, 0) - std::max(k.least - before - pieces, 0));
                room -= static_cast<std::int64_t>(k.squares) * pieces;
                if (before + pieces >= k.least && kind < 64) {
                    owedKinds &= ~(std::uint64_t{1} << kind);
                }
            }
        }
        if (rest.None()) {
            return owed == 0 ? std::optional<bool>(true) : std::nullopt;
        }
        if (!Pruning) {
            return false;
        }
        const int free = rest.Count();
        if (owed > free || (AllBounded && (rest & Must).Count() > room)) {
            return std::nullopt;
        }
        if ((owedKinds & GoneBefore[static_cast<std::size_t>(rest.Lowest())]) != 0) {
            return std::nullopt;
        }
        if (walledIn()) {
            return std::nullopt;
        }
        return false;
    }

    [[gnu::always_inline]] Cells Grow(const Cells& frontier) const
    {
        if (RowLength > 0) {
            return (frontier & NotLastInRow).ShiftUpBits(1) | (frontier & NotFirstInRow).ShiftDownBits(1)
                | frontier.ShiftUpBits(RowLength) | frontier.ShiftDownBits(RowLength);
        }
        if (!Shifts.empty()) {
            Cells around;
            for (const auto& [shift, from] : Shifts) {
                const Cells moving = frontier & from;
                around |= shift > 0 ? moving.ShiftUp(shift) : moving.ShiftDown(-shift);
            }
            return around;
        }
        Cells around;
        Cells rest = frontier;
        while (rest.Any()) {
            around |= Neighbours[static_cast<std::size_t>(rest.PopLowest())];
        }
        return around;
    }

    static constexpr int kReach = 4;

    // The free regions next to the cells just decided that close within a
    // short reach: each with no cell that may stay empty must have a size
    // some pieces make up, and one too small for two pieces the shape of a
    // placement of a kind not used up.
    bool RegionsAroundOk(const Cells& free, const Cells& laid) const
    {
        Cells seeds = Grow(laid) & free;
        while (seeds.Any()) {
            Cells region = seeds.LowestBit();
            Cells frontier = region;
            bool closed = false;
            for (int reach = 0; reach < kReach; ++reach) {
                frontier = Grow(frontier) & free;
                frontier -= region;
                if (frontier.None()) {
                    closed = true;
                    break;
                }
                region |= frontier;
            }
            if (!closed) {
                // Grow on until it closes or gets large: only a closed region is judged.
                seeds -= region;
                continue;
            }
            if (!RegionOk(region)) {
                return false;
            }
            seeds -= region;
        }
        return true;
    }

    bool RegionOk(const Cells& region) const
    {
        if ((region - Must).Any()) {
            return true;
        }
        const int size = region.Count();
        if (SizeOk[static_cast<std::size_t>(size)] == 0) {
            return false;
        }
        if (size >= 2 * SmallestSquares) {
            return true;
        }
        for (const std::int32_t p : Problem.PlacementsAt(region.Lowest())) {
            const std::int32_t kind = Problem.KindOfPlacement(p);
            if (Used[static_cast<std::size_t>(kind)] < Problem.KindAt(kind).most
                && PlacementCells(p) == region) {
                return true;
            }
        }
        return false;
    }

    // Keeps a state in the table, telling it of the states kept a batch at a time.
    void Keep(std::uint64_t hash, const Key& key, CountNumber count, std::uint64_t work,
              std::size_t claim = StateTable::kNoClaim)
    {
        Table->Add(hash, KeySpan(key), count, work, claim);
        if (++Kept == kKeptBatch) {
            Table->NoteAdded(Kept);
            Kept = 0;
        }
    }
    static constexpr std::size_t kKeptBatch = 256;

    // A child whose state another thread is counting, left for later.
    void Defer(Frame& f, const Child& child)
    {
        Deferred[static_cast<std::size_t>(Depth) * static_cast<std::size_t>(MaxChildren)
                 + static_cast<std::size_t>(f.deferred++)] = child;
    }

    // Looks at the children left for later: adds those counted since, and
    // puts one no longer held back to be followed (true); false while every
    // one is still being counted.
    bool TakeDeferred(Frame& f)
    {
        Child* deferred = &Deferred[static_cast<std::size_t>(Depth) * static_cast<std::size_t>(MaxChildren)];
        bool moved = false;
        for (int i = 0; i < f.deferred && !moved;) {
            const Child& child = deferred[i];
            const Cells rest = f.open - Covers(child.decision, f.cell);
            Key key{};
            if (Keys == 1) {
                key[0] = child.key;
            } else {
                MakeKey(rest, f, child.decision, key);
            }
            CountNumber known = 0;
            std::uint64_t work = 0;
            const StateTable::Lookup look = Table->Look(child.hash, KeySpan(key), known, work);
            if (look == StateTable::Lookup::Busy) {
                ++i;
                continue;
            }
            if (look == StateTable::Lookup::Found) {
                Overflow = !AddCount(f.below, known) || Overflow;
            } else {
                // Followed as the last child again.
                ChildrenOf(Depth)[f.count - 1] = child;
                f.next = f.count - 1;
                moved = true;
            }
            deferred[i] = deferred[--f.deferred];
            if (look == StateTable::Lookup::Found) {
                moved = true;
            }
        }
        return moved;
    }

    // The cells of placement p alone (its orbit's where no symmetry lays images).
    Cells PlacementCells(std::int32_t p) const
    {
        if (!Symmetric) {
            return Orbits[static_cast<std::size_t>(p)].cells;
        }
        Cells cells;
        for (const std::int32_t c : Problem.CellsOf(p)) {
            cells.Set(c);
        }
        return cells;
    }

    // A node whose children are all tried: its count goes to its parent and
    // its state to the table (a dead end as 0).
    void Finish(const Frame& f)
    {
        if (Counting) {
            Frame& parent = Frames[static_cast<std::size_t>(Depth - 1)];
            Overflow = !AddCount(parent.below, f.below) || Overflow;
            if (f.keyed && MemoOn) {
                Keep(f.hash, f.key, f.below, Nodes - f.nodesBefore, f.claim);
            }
        } else if (f.keyed && MemoOn && PackingsFound == f.foundBefore) {
            Keep(f.hash, f.key, 0, Nodes - f.nodesBefore, f.claim);
        }
    }

    // Back to the parent, the pieces of the decision that led here taken back.
    void Retreat()
    {
        const Frame& parent = Frames[static_cast<std::size_t>(Depth - 1)];
        Apply(parent.decision, parent.cell, -1);
        --Depth;
    }

    const CoverProblem& Problem;
    const bool Counting;
    const bool Symmetric;
    std::vector<std::int32_t> Used; // per kind: pieces on the path
    std::vector<KindCode> Codes;
    int CodeWords = 0;
    bool AllBounded = true;
    bool KindsFitMask = true;
    bool AnyOfEach = false; // every kind from 0 up, without a most
    std::int64_t RootOwed = 0;
    std::int64_t RootRoom = 0;
    std::uint64_t RootOwedKinds = 0;
    int SmallestSquares = 0;
    Cells Must;
    Cells All;
    std::vector<Orbit> Orbits;     // per placement
    std::vector<Cells> CellOrbits; // per cell
    std::vector<std::uint64_t> GoneBefore;
    std::vector<Cells> Neighbours;
    std::vector<std::pair<std::int32_t, Cells>> Shifts; // the neighbours as shifts, when the problem gives them
    int RowLength = 0; // the neighbours as the rows of a lattice, when they are
    Cells NotLastInRow;
    Cells NotFirstInRow;
    std::vector<std::uint8_t> SizeOk;
    bool UseShapes = false;
    std::vector<Cells> ShapeCells;       // per shape: its cells, its lowest on bit 0
    std::vector<ShapeSet> ShapeFits;     // per cell: the shapes with a placement there
    std::vector<ShapeSet> ShapeBlocked;  // 256 per byte of the window, as BitSearch's Blocked
    std::vector<std::int32_t> PlacementOf; // per cell and shape: the placement, or -1
    std::vector<ShapeSet> KindShapes;    // per kind: its shapes
    std::vector<Cells> Rings;            // per placement: the cells next to it
    ShapeSet AllShapes;                  // the shapes of kinds with a most above 0
    int WindowBytes = 0;
    bool Short = false;
    int CellBits = 0;
    std::uint64_t WindowMask = 0;
    int Keys = 0;
    std::unique_ptr<StateTable> OwnTable;
    StateTable* Table = nullptr;
    int MaxChildren = 1;
    int Depths = 1;
    std::vector<Frame> Frames;
    std::vector<Child> Children;
    std::vector<Child> Deferred; // MaxChildren per depth: children left for later
    std::size_t Kept = 0;        // states kept since the table was last told
    int Depth = 0;
    int Base = 0;
    int Limit = -1;
    int PathEnd = 0;
    bool LimitNodePending = false;
    bool LastFoundPacking = false;
    bool Pruning = true;
    bool MemoOn = true;
    bool Overflow = false;
    std::uint64_t Nodes = 0;
    std::uint64_t PackingsFound = 0;
};
