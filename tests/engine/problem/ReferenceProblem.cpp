/*
 * Counts the packings of a problem by trying them all, as a slow but simple yardstick for faster
 * code. An Enumeration gathers pieces with the same shapes into kinds and lists their placements;
 * Run then covers the cells that must be covered, tries further pieces on those that may stay
 * empty and collects the packings in Found. Classes merges packings that a symmetry of the problem
 * maps onto one another. Packings are compared as sorted lists of kind and cells, so the order of
 * laying and the choice among equal pieces do not matter. CountTilingsByRows is a separate count,
 * a sweep over the cells of a rectangle that lists no tilings.
 */
#include "tests/engine/problem/ReferenceProblem.h"

#include "model/Polyominoes.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace {

using Shape = std::vector<GridCell>; // sorted by (y, x)

bool Before(const GridCell& a, const GridCell& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; }

// Moves the cells so that the least x and the least y are 0, and sorts them: (3,5), (2,6) becomes
// (1,0), (0,1). The first cell thus has y 0 but not always x 0. The list must not be empty, as
// front() is read at once.
Shape Normalised(Shape cells)
{
    std::int32_t left = cells.front().x;
    std::int32_t top = cells.front().y;
    for (const GridCell& c : cells) {
        left = std::min(left, c.x);
        top = std::min(top, c.y);
    }
    for (GridCell& c : cells) {
        c.x -= left;
        c.y -= top;
    }
    std::sort(cells.begin(), cells.end(), Before);
    return cells;
}

bool ShapeLess(const Shape& a, const Shape& b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), Before);
}

// The result is a canonical list, sorted and without repeats, so two pieces have the same shapes
// exactly when their lists are equal. KindOf relies on this.
std::vector<Shape> ShapesOfPiece(const Polyomino& piece)
{
    std::vector<Shape> shapes;
    for (std::int32_t o = 0; o < piece.GetOrientationCount(); ++o) {
        Shape cells;
        for (std::int32_t m = 0; m < piece.GetSquareCount(); ++m) {
            cells.push_back({piece.GetColumn(o, m), piece.GetRow(o, m)});
        }
        shapes.push_back(Normalised(cells));
    }
    // std::unique drops only equal neighbours, so the shapes must be sorted first.
    std::sort(shapes.begin(), shapes.end(), ShapeLess);
    shapes.erase(std::unique(shapes.begin(), shapes.end()), shapes.end());
    return shapes;
}

// The eight turns and mirror images, as (swap, flip x, flip y).
GridCell Turned(int t, GridCell c)
{
    // The swap comes before the flips: t = 5 takes (2,1) to (1,2) and then to (-1,2). Results may
    // be negative, so the callers normalise or shift them.
    GridCell r = (t & 4) != 0 ? GridCell{c.y, c.x} : c;
    if ((t & 1) != 0) {
        r.x = -r.x;
    }
    if ((t & 2) != 0) {
        r.y = -r.y;
    }
    return r;
}

// Pieces with equal shape lists are interchangeable and share one kind, with their bounds added:
// pieces used 1 to 1 and 0 to 2 times make a kind used 1 to 3 times. The fixed pieces count
// towards both bounds.
struct Kind {
    std::vector<Shape> shapes;
    std::int64_t least = 0;
    std::int64_t most = 0; // PieceCount::kNoBound stays so
    std::int64_t fixed = 0;
};

// One way to lay a shape of a kind on the free cells. The indexes are sorted because CoverMust
// looks cells up by binary search.
struct Placement {
    std::int32_t kind = 0;
    std::vector<int> cells; // indexes, sorted
};

class Enumeration {
public:
    // Builds the kinds first, then the cells, then the placements, each step using the one before.
    // The cells of fixed pieces are not marked as covered anywhere, so the cells listed in the
    // problem are taken to be those the fixed pieces leave free.
    explicit Enumeration(const PackingProblem& problem)
    {
        const Polyominoes& pieces = *problem.pieces;
        for (std::int32_t j = 0; j < pieces.GetCount(); ++j) {
            const std::vector<Shape> shapes = ShapesOfPiece(pieces.GetPiece(j));
            const PieceCount count = problem.counts[static_cast<std::size_t>(j)];
            const std::int32_t k = KindOfShapes(shapes);
            // The reference is taken only after KindOfShapes, which may append to Kinds and move
            // its elements.
            Kind& kind = Kinds[static_cast<std::size_t>(k)];
            kind.least += count.least;
            // A missing upper bound on one piece lifts the bound of its whole kind; the test keeps
            // the marker itself from being added to a number.
            kind.most = kind.most == PieceCount::kNoBound || count.most == PieceCount::kNoBound
                ? PieceCount::kNoBound
                : kind.most + count.most;
        }
        for (const FixedPiece& f : problem.fixed) {
            const std::vector<GridCell> cells = FixedPieceCells(f, pieces);
            const std::int32_t k = KindOfShapes(ShapesOfPiece(pieces.GetPiece(f.piece)));
            ++Kinds[static_cast<std::size_t>(k)].fixed;
            // Sorted in either case, since cells that equal their normalised form are in order
            // already. The positions in the box are kept, because Classes compares them.
            FixedCells.emplace_back(k, Normalised(cells) == cells ? cells : Sorted(cells));
        }
        for (const GridCell& c : problem.cells) {
            Cells.push_back(c);
            Must.push_back(true);
        }
        for (const GridCell& c : problem.mayStayEmpty) {
            Cells.push_back(c);
            Must.push_back(false);
        }
        for (std::size_t i = 0; i < Cells.size(); ++i) {
            Index[{Cells[i].x, Cells[i].y}] = static_cast<int>(i);
        }
        for (std::size_t k = 0; k < Kinds.size(); ++k) {
            for (const Shape& shape : Kinds[k].shapes) {
                // The shape's first cell in reading order is put on each free cell in turn, so a
                // placement is listed once. For a skew piece with cells (1,0), (2,0), (0,1), (1,1)
                // the offsets are (0,0), (1,0), (-1,1), (0,1).
                for (const GridCell& at : Cells) {
                    Placement p{static_cast<std::int32_t>(k), {}};
                    for (const GridCell& s : shape) {
                        const auto found = Index.find({at.x + s.x - shape.front().x, at.y + s.y});
                        if (found == Index.end()) {
                            break;
                        }
                        p.cells.push_back(found->second);
                    }
                    // A shape that leaves the free cells stops early and has fewer cells than it
                    // should.
                    if (p.cells.size() == shape.size()) {
                        std::sort(p.cells.begin(), p.cells.end());
                        Placements.push_back(p);
                    }
                }
            }
        }
        Used.assign(Kinds.size(), 0);
        Covered.assign(Cells.size(), false);
    }

    // To be called once per object: a second call would find the same packings again in Found, and
    // AddOptional would throw.
    ReferenceResult Run(const PackingProblem& problem)
    {
        // Fits only stops further pieces from being laid and AddOptional checks only the lower
        // bounds, so too many fixed pieces must be caught here.
        for (const Kind& kind : Kinds) {
            if (kind.most != PieceCount::kNoBound && kind.fixed > kind.most) {
                return {};
            }
        }
        CoverMust();
        ReferenceResult result;
        result.packings = Found;
        result.classes = Classes(problem);
        return result;
    }

    // Brings a packing from elsewhere into the form kept in Found. Kinds are numbered in the order
    // of the pieces, so the numbers agree between objects made from the same problem.
    ReferencePacking AsReference(const PackingProblem& problem, const ProblemPacking& packing) const
    {
        ReferencePacking out;
        for (const PlacedPiece& p : packing) {
            const std::vector<GridCell> cells =
                FixedPieceCells({p.piece, p.orientation, p.anchor}, *problem.pieces);
            out.emplace_back(KindOf(ShapesOfPiece(problem.pieces->GetPiece(p.piece))), Sorted(cells));
        }
        std::sort(out.begin(), out.end(), PieceLess);
        return out;
    }

private:
    // Unlike Normalised, this leaves the cells where they are in the box.
    static Shape Sorted(Shape cells)
    {
        std::sort(cells.begin(), cells.end(), Before);
        return cells;
    }

    static bool PieceLess(const std::pair<std::int32_t, Shape>& a, const std::pair<std::int32_t, Shape>& b)
    {
        return a.first != b.first ? a.first < b.first : ShapeLess(a.second, b.second);
    }

    // Finds the kind by its whole shape list, which must be in the order of ShapesOfPiece; -1 if
    // there is none.
    std::int32_t KindOf(const std::vector<Shape>& shapes) const
    {
        for (std::size_t k = 0; k < Kinds.size(); ++k) {
            if (Kinds[k].shapes == shapes) {
                return static_cast<std::int32_t>(k);
            }
        }
        return -1;
    }

    std::int32_t KindOfShapes(const std::vector<Shape>& shapes)
    {
        const std::int32_t k = KindOf(shapes);
        if (k >= 0) {
            return k;
        }
        Kinds.push_back({shapes, 0, 0, 0});
        return static_cast<std::int32_t>(Kinds.size() - 1);
    }

    bool Fits(const Placement& p) const
    {
        const Kind& kind = Kinds[static_cast<std::size_t>(p.kind)];
        // Asks whether one more piece is allowed: with at most 2, one fixed and one laid, 1 + 1 >=
        // 2 refuses a third.
        if (kind.most != PieceCount::kNoBound && Used[static_cast<std::size_t>(p.kind)] + kind.fixed >= kind.most) {
            return false;
        }
        return std::none_of(p.cells.begin(), p.cells.end(), [&](int c) { return Covered[static_cast<std::size_t>(c)]; });
    }

    // Pieces must be taken up in the reverse order of laying, as Chosen is a stack. It keeps the
    // address of p, so p must be an element of Placements and not a copy.
    void Lay(const Placement& p, bool on)
    {
        for (const int c : p.cells) {
            Covered[static_cast<std::size_t>(c)] = on;
        }
        Used[static_cast<std::size_t>(p.kind)] += on ? 1 : -1;
        if (on) {
            Chosen.push_back(&p);
        } else {
            Chosen.pop_back();
        }
    }

    // Picks the uncovered cell with the fewest fitting placements and tries each of them. A
    // packing has exactly one piece on that cell, so no two branches lead to the same packing. If
    // nothing fits there, the loop lays nothing and the branch ends.
    void CoverMust()
    {
        int best = -1;
        std::size_t fewest = 0;
        for (std::size_t c = 0; c < Cells.size(); ++c) {
            if (!Must[c] || Covered[c]) {
                continue;
            }
            std::size_t candidates = 0;
            for (const Placement& p : Placements) {
                if (std::binary_search(p.cells.begin(), p.cells.end(), static_cast<int>(c)) && Fits(p)) {
                    ++candidates;
                }
            }
            if (best < 0 || candidates < fewest) {
                best = static_cast<int>(c);
                fewest = candidates;
            }
        }
        if (best < 0) {
            // The pieces laid so far are those that touch a cell that must be covered; what
            // follows can use only cells that may stay empty.
            AddOptional(0);
            return;
        }
        for (const Placement& p : Placements) {
            if (std::binary_search(p.cells.begin(), p.cells.end(), best) && Fits(p)) {
                Lay(p, true);
                CoverMust();
                Lay(p, false);
            }
        }
    }

    // Every choice of further pieces on the free cells (all of which may stay empty).
    void AddOptional(std::size_t from)
    {
        // Further pieces are taken in rising order of index, so a set is met in one order only. If
        // just placements 4 and 9 fit and do not overlap, the sets are {4,9}, {4}, {9} and the
        // empty one.
        for (std::size_t i = from; i < Placements.size(); ++i) {
            if (Fits(Placements[i])) {
                Lay(Placements[i], true);
                AddOptional(i + 1);
                Lay(Placements[i], false);
            }
        }
        // Tested only when a set is recorded, not before the loop, because further pieces may
        // still bring a kind up to its least number.
        for (std::size_t k = 0; k < Kinds.size(); ++k) {
            if (Used[k] + Kinds[k].fixed < Kinds[k].least) {
                return;
            }
        }
        ReferencePacking packing;
        for (const Placement* p : Chosen) {
            Shape cells;
            for (const int c : p->cells) {
                cells.push_back(Cells[static_cast<std::size_t>(c)]);
            }
            packing.emplace_back(p->kind, Sorted(cells));
        }
        std::sort(packing.begin(), packing.end(), PieceLess);
        // Checks the reasoning above that the search reaches a packing only once; a repeat means
        // that the enumeration itself is wrong.
        if (!Found.insert(packing).second) {
            throw std::logic_error("the reference met a packing twice");
        }
    }

    // The classes: packings that one of the turns and mirror images keeping
    // the problem maps onto one another are one.
    std::int64_t Classes(const PackingProblem& problem) const
    {
        std::vector<GridCell> design = Cells;
        for (const auto& [kind, cells] : FixedCells) {
            design.insert(design.end(), cells.begin(), cells.end());
        }
        if (design.empty()) {
            return static_cast<std::int64_t>(Found.size());
        }
        // The top left corner of the box, fixed pieces included, after turn t. A symmetry keeps
        // the bounding box, so the only shift that can work brings this corner back to home. For x
        // from 0 to 3, t = 1 gives a lowest x of -3 and a shift of 3, hence x to 3 - x.
        const auto frame = [&](int t) {
            GridCell low = Turned(t, design.front());
            for (const GridCell& c : design) {
                const GridCell m = Turned(t, c);
                low.x = std::min(low.x, m.x);
                low.y = std::min(low.y, m.y);
            }
            return low;
        };
        const GridCell home = frame(0);
        struct Map {
            int t;
            GridCell shift;
            std::vector<std::int32_t> kind;
        };
        std::vector<Map> group;
        const auto cellSet = [&](bool must) {
            std::set<std::pair<std::int32_t, std::int32_t>> set;
            for (std::size_t i = 0; i < Cells.size(); ++i) {
                if (Must[i] == must) {
                    set.insert({Cells[i].x, Cells[i].y});
                }
            }
            return set;
        };
        const auto mustCells = cellSet(true);
        const auto mayCells = cellSet(false);
        for (int t = 0; t < 8; ++t) {
            const GridCell low = frame(t);
            const GridCell shift{home.x - low.x, home.y - low.y};
            const auto move = [&](GridCell c) {
                const GridCell m = Turned(t, c);
                return GridCell{m.x + shift.x, m.y + shift.y};
            };
            const auto movedSet = [&](const std::set<std::pair<std::int32_t, std::int32_t>>& set) {
                std::set<std::pair<std::int32_t, std::int32_t>> out;
                for (const auto& [x, y] : set) {
                    const GridCell m = move({x, y});
                    out.insert({m.x, m.y});
                }
                return out;
            };
            // The two sets are compared apart, as a symmetry may not take a cell that must be
            // covered to one that may stay empty.
            if (movedSet(mustCells) != mustCells || movedSet(mayCells) != mayCells) {
                continue;
            }
            Map map{t, shift, {}};
            bool keeps = true;
            for (const Kind& kind : Kinds) {
                std::vector<Shape> images;
                for (const Shape& shape : kind.shapes) {
                    Shape turned;
                    for (const GridCell& c : shape) {
                        turned.push_back(Turned(t, c));
                    }
                    images.push_back(Normalised(turned));
                }
                std::sort(images.begin(), images.end(), ShapeLess);
                // A mirror image may turn one kind into another, as with one-sided pieces. That is
                // a symmetry only if both kinds have the same bounds and the same number of fixed
                // pieces.
                const std::int32_t to = KindOf(images);
                keeps = keeps && to >= 0 && Kinds[static_cast<std::size_t>(to)].least == kind.least
                    && Kinds[static_cast<std::size_t>(to)].most == kind.most
                    && Kinds[static_cast<std::size_t>(to)].fixed == kind.fixed;
                map.kind.push_back(to);
            }
            for (const auto& [kind, cells] : FixedCells) {
                // Leaves before a kind of -1 could be used as an index below.
                if (!keeps) {
                    break;
                }
                Shape moved;
                for (const GridCell& c : cells) {
                    moved.push_back(move(c));
                }
                moved = Sorted(moved);
                const std::int32_t to = map.kind[static_cast<std::size_t>(kind)];
                keeps = std::any_of(FixedCells.begin(), FixedCells.end(),
                                    [&](const auto& f) { return f.first == to && f.second == moved; });
            }
            if (keeps) {
                group.push_back(map);
            }
        }
        ReferencePackings classes;
        for (const ReferencePacking& packing : Found) {
            // The maps that keep the problem form a group, so all packings of a class have the
            // same set of images and hence the same smallest one. The number of different smallest
            // images is the number of classes.
            ReferencePacking smallest = packing;
            for (const Map& map : group) {
                ReferencePacking image;
                for (const auto& [kind, cells] : packing) {
                    Shape moved;
                    for (const GridCell& c : cells) {
                        const GridCell m = Turned(map.t, c);
                        moved.push_back({m.x + map.shift.x, m.y + map.shift.y});
                    }
                    image.emplace_back(map.kind[static_cast<std::size_t>(kind)], Sorted(moved));
                }
                // The map may change both kinds and positions, so the pieces are sorted again
                // before packings are compared.
                std::sort(image.begin(), image.end(), PieceLess);
                smallest = std::min(smallest, image, ReferencePackingLess{});
            }
            classes.insert(smallest);
        }
        (void)problem;
        return static_cast<std::int64_t>(classes.size());
    }

    std::vector<Kind> Kinds;
    std::vector<std::pair<std::int32_t, Shape>> FixedCells;
    std::vector<GridCell> Cells;
    std::vector<bool> Must;
    std::map<std::pair<std::int32_t, std::int32_t>, int> Index;
    std::vector<Placement> Placements;
    std::vector<std::int64_t> Used;
    std::vector<bool> Covered;
    // Points into Placements, which must not change while the search runs.
    std::vector<const Placement*> Chosen;
    ReferencePackings Found;
};

} // namespace

// Compares piece by piece, the kind first and then the cells in reading order. The order of the
// pieces counts, so both packings must be sorted by PieceLess.
bool ReferencePackingLess::operator()(const ReferencePacking& a, const ReferencePacking& b) const
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](const auto& x, const auto& y) {
                                            if (x.first != y.first) {
                                                return x.first < y.first;
                                            }
                                            return std::lexicographical_compare(x.second.begin(), x.second.end(),
                                                                                y.second.begin(), y.second.end(), Before);
                                        });
}

ReferenceResult EnumerateReferencePackings(const PackingProblem& problem)
{
    Enumeration enumeration(problem);
    return enumeration.Run(problem);
}

// Needs only the kinds that the constructor builds; no search is run.
ReferencePacking AsReference(const PackingProblem& problem, const ProblemPacking& packing)
{
    const Enumeration enumeration(problem);
    return enumeration.AsReference(problem, packing);
}

// Counts tilings with shapes used any number of times, a shape shared by two pieces counting once.
// The first free cell must be the first cell of its piece, so a tiling is built in one order only.
// In 2 x 2, dominoes laid flat lead from cell 0 to 2 to 4 and upright ones from 0 to 1 to 4: two
// tilings. A rectangle without cells gives 1, the empty tiling.
CountNumber CountTilingsByRows(const Polyominoes& pieces, int columns, int rows)
{
    std::vector<Shape> shapes;
    for (std::int32_t j = 0; j < pieces.GetCount(); ++j) {
        for (const Shape& s : ShapesOfPiece(pieces.GetPiece(j))) {
            if (std::find(shapes.begin(), shapes.end(), s) == shapes.end()) {
                shapes.push_back(s);
            }
        }
    }
    // Per shape: the offsets of its cells from its first cell in reading
    // order, as bits of the pattern ahead of a cell.
    struct Offsets {
        std::vector<GridCell> cells;
    };
    std::vector<Offsets> offsets;
    for (const Shape& s : shapes) {
        Offsets o;
        for (const GridCell& c : s) {
            o.cells.push_back({c.x - s.front().x, c.y - s.front().y});
        }
        offsets.push_back(o);
    }
    // Per cell: the patterns ahead of it reached so far, with their ways,
    // gathered unsorted and merged when the sweep comes to the cell.
    const int cells = columns * rows;
    // Bit b of a pattern at cell c says that cell c + b is covered. The extra last entry gathers
    // the finished tilings.
    std::vector<std::vector<std::pair<std::uint64_t, CountNumber>>> ahead(static_cast<std::size_t>(cells) + 1);
    ahead[0].emplace_back(0, 1);
    for (int at = 0; at < cells; ++at) {
        auto& here = ahead[static_cast<std::size_t>(at)];
        std::sort(here.begin(), here.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::size_t merged = 0;
        for (std::size_t i = 0; i < here.size();) {
            std::pair<std::uint64_t, CountNumber> sum{here[i].first, 0};
            for (; i < here.size() && here[i].first == sum.first; ++i) {
                if (!AddCount(sum.second, here[i].second)) {
                    throw std::overflow_error("the count passes 2^128 - 1");
                }
            }
            // Written in place: merged stays behind i, so no unread entry is lost.
            here[merged++] = sum;
        }
        here.resize(merged);
        const int x = at % columns;
        const int y = at / columns;
        for (const auto& [pattern, ways] : here) {
            for (const Offsets& o : offsets) {
                std::uint64_t laid = pattern;
                bool fits = true;
                for (const GridCell& c : o.cells) {
                    const int cx = x + c.x;
                    const int cy = y + c.y;
                    const int bit = c.y * columns + c.x;
                    // Tested before the fit, so it throws even for a cell outside the rectangle. A
                    // shape five cells high reaches bit 60 with 15 columns and bit 64 with 16, so
                    // the shorter side should be given as columns.
                    if (bit >= 64) {
                        throw std::invalid_argument("the rectangle is too wide for the patterns ahead");
                    }
                    // The column tests must come before the shift: a cell left of the rectangle
                    // can have a negative bit, while inside it the bit is the distance to a later
                    // cell.
                    if (cx < 0 || cx >= columns || cy >= rows || (laid >> bit & 1) != 0) {
                        fits = false;
                        break;
                    }
                    laid |= std::uint64_t{1} << bit;
                }
                if (!fits) {
                    continue;
                }
                // Moves on to the next free cell, so bit 0 of a stored pattern is clear. The piece
                // covers bit 0, so next is beyond at and the list being read does not grow. An
                // upright domino in 2 x 2 gives 101, stored as 10 at the next cell.
                int next = at;
                while (next < cells && (laid & 1) != 0) {
                    laid >>= 1;
                    ++next;
                }
                ahead[static_cast<std::size_t>(next)].emplace_back(next == cells ? 0 : laid, ways);
            }
        }
        // Swapping with an empty vector gives the memory back, which clear() need not do.
        std::vector<std::pair<std::uint64_t, CountNumber>>().swap(here);
    }
    CountNumber total = 0;
    for (const auto& [pattern, ways] : ahead[static_cast<std::size_t>(cells)]) {
        if (!AddCount(total, ways)) {
            throw std::overflow_error("the count passes 2^128 - 1");
        }
    }
    return total;
}
