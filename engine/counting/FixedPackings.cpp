// The search for the packings a symmetry keeps, an orbit of places at a time.
#include "engine/counting/FixedPackings.h"

#include "engine/counting/SearchSplit.h"
#include "engine/symmetry/BoxSymmetry.h"
#include "engine/symmetry/PieceSetSymmetry.h"
#include "engine/tables/BitSet.h"
#include "engine/tables/CountTable.h"
#include "model/Polyominoes.h"
#include "model/QuiloPattern.h"

#include <algorithm>
#include <array>
#include <bit>
#include <map>
#include <stdexcept>

namespace {

// The box cells in reading order, and every place of every kind of piece.
struct Board {
    std::vector<GridCellPosition> cells;
    std::map<GridCellPosition, int> indexOf;
    // Kinds of piece: copies are one kind, laid in any order.
    std::vector<int> kindOf;    // per piece
    std::vector<int> kindPiece; // per kind: its first piece
    std::vector<int> copies;    // per kind
    // Per kind and number r of its copies unused: the bits of its last r copies,
    // so that the unused pieces of a state have one form whatever copies lie.
    std::vector<std::vector<std::uint64_t>> lastCopies;
    struct Place {
        int kind;
        std::vector<int> cells; // the anchor first, the first in reading order
    };
    std::vector<std::vector<Place>> placesAt; // per anchor cell
};

Board BoardOf(const QuiloPattern& pattern, const Polyominoes& pieces, const SetSymmetries& set)
{
    Board board;
    std::vector<GridCellPosition> cells;
    for (std::int32_t i = 0; i < pattern.GetCount(); ++i) {
        cells.emplace_back(pattern.GetY(i), pattern.GetX(i));
    }
    board.cells = Normalised(cells);
    for (std::size_t k = 0; k < board.cells.size(); ++k) {
        board.indexOf[board.cells[k]] = static_cast<int>(k);
    }
    const int count = pieces.GetCount();
    board.kindOf.assign(static_cast<std::size_t>(count), -1);
    for (int j = 0; j < count; ++j) {
        const int first = set.firstCopy[static_cast<std::size_t>(j)];
        if (first == j) {
            board.kindOf[static_cast<std::size_t>(j)] = static_cast<int>(board.kindPiece.size());
            board.kindPiece.push_back(j);
            board.copies.push_back(0);
            board.lastCopies.emplace_back(1, 0);
        }
        const int kind = board.kindOf[static_cast<std::size_t>(first)];
        board.kindOf[static_cast<std::size_t>(j)] = kind;
        ++board.copies[static_cast<std::size_t>(kind)];
    }
    for (std::size_t kind = 0; kind < board.kindPiece.size(); ++kind) {
        std::vector<int> members;
        for (int j = count - 1; j >= 0; --j) {
            if (board.kindOf[static_cast<std::size_t>(j)] == static_cast<int>(kind)) {
                members.push_back(j);
            }
        }
        for (const int j : members) {
            board.lastCopies[kind].push_back(board.lastCopies[kind].back() | std::uint64_t{1} << j);
        }
    }
    board.placesAt.resize(board.cells.size());
    for (std::size_t kind = 0; kind < board.kindPiece.size(); ++kind) {
        for (const ShapeMask shape : ShapesOf(pieces, board.kindPiece[kind])) {
            const int anchor = std::countr_zero(shape);
            for (std::size_t a = 0; a < board.cells.size(); ++a) {
                Board::Place place{static_cast<int>(kind), {}};
                for (ShapeMask rest = shape; rest != 0; rest &= rest - 1) {
                    const int bit = std::countr_zero(rest);
                    const GridCellPosition cell{board.cells[a].first + bit / 8 - anchor / 8,
                                                board.cells[a].second + bit % 8 - anchor % 8};
                    const auto at = board.indexOf.find(cell);
                    if (at == board.indexOf.end()) {
                        break;
                    }
                    place.cells.push_back(at->second);
                }
                if (place.cells.size() == static_cast<std::size_t>(std::popcount(shape))) {
                    board.placesAt[a].push_back(std::move(place));
                }
            }
        }
    }
    return board;
}

// The columns of a board's cells.
std::int64_t ColumnsOf(const std::vector<GridCellPosition>& cells)
{
    std::int64_t last = 0;
    for (const GridCellPosition& cell : cells) {
        last = std::max(last, cell.second);
    }
    return cells.empty() ? 0 : last + 1;
}

// The image of the board that the search for kept packings takes, by a
// forecast of its cost: the search lays an orbit at the first free cell in
// reading order, so its states are the ragged edges of the covered cells
// (that of the places laid and those of their images), each about a row
// wide, and their number grows about exponentially with the row; the image
// with the fewest columns is forecast the quickest. A box 18 wide and 4 high
// kept its search for a second and a half as drawn (24 dominoes and 24
// monominoes, the half turn and the two mirrors), and took 10 ms turned to 4
// wide; 24 wide did not end in 5 minutes. The search may take any image:
// each place keeps its kind of piece, so the set need not be closed under the
// turn, and symmetry g of the box is the symmetry T g T^-1 of its image T.
GridTransform ImageForKeptPackings(const Board& board)
{
    std::vector<GridCellPosition> turned;
    for (const GridCellPosition& cell : board.cells) {
        turned.push_back(Transformed(GridTransform::Transpose, cell));
    }
    return ColumnsOf(Normalised(std::move(turned))) < ColumnsOf(board.cells) ? GridTransform::Transpose
                                                                                : GridTransform::Identity;
}

// The board in its image under `t`, its cells numbered in the image's reading
// order: cell k of the board is cell newIndex[k] of the image (CellMap), each
// place re-anchored at its first cell in that order.
Board ImageBoard(const Board& board, GridTransform t, const std::vector<std::int32_t>& newIndex)
{
    Board image = board;
    std::vector<GridCellPosition> cells;
    for (const GridCellPosition& cell : board.cells) {
        cells.push_back(Transformed(t, cell));
    }
    image.cells = Normalised(std::move(cells));
    image.indexOf.clear();
    for (std::size_t k = 0; k < image.cells.size(); ++k) {
        image.indexOf[image.cells[k]] = static_cast<int>(k);
    }
    image.placesAt.assign(board.cells.size(), {});
    for (const std::vector<Board::Place>& places : board.placesAt) {
        for (const Board::Place& place : places) {
            Board::Place moved{place.kind, {}};
            for (const int cell : place.cells) {
                moved.cells.push_back(newIndex[static_cast<std::size_t>(cell)]);
            }
            std::sort(moved.cells.begin(), moved.cells.end());
            image.placesAt[static_cast<std::size_t>(moved.cells.front())].push_back(std::move(moved));
        }
    }
    return image;
}

// The orbit search for one symmetry on cell sets of W words.
template <int W>
class OrbitSearch {
public:
    using Cells = BitSet<W>;

    // `maps` and `kindMaps`: per power g^i of the symmetry (i from 1 to its
    // order - 1), where it sends each cell and each kind.
    OrbitSearch(const Board& board, const std::vector<std::vector<std::int32_t>>& maps,
                const std::vector<std::vector<int>>& kindMaps, std::size_t tableBytes)
        : B(board)
        , Table(tableBytes)
        , OrbitsAt(board.cells.size())
    {
        for (std::size_t a = 0; a < board.cells.size(); ++a) {
            for (const Board::Place& place : board.placesAt[a]) {
                Orbit orbit;
                Cells own;
                for (const int cell : place.cells) {
                    own.Set(cell);
                }
                orbit.cells = own;
                bool ok = AddKind(orbit, place.kind);
                for (std::size_t i = 0; i < maps.size() && ok; ++i) {
                    Cells image;
                    for (const int cell : place.cells) {
                        image.Set(maps[i][static_cast<std::size_t>(cell)]);
                    }
                    const int kind = kindMaps[i][static_cast<std::size_t>(place.kind)];
                    if (image == own) {
                        // The orbit closes: the place is its own image, and so
                        // must its piece be.
                        ok = kind == place.kind;
                        break;
                    }
                    ok = (image & orbit.cells).None() && AddKind(orbit, kind);
                    orbit.cells |= image;
                }
                if (ok) {
                    OrbitsAt[a].push_back(orbit);
                }
            }
        }
        for (std::size_t kind = 0; kind < board.copies.size(); ++kind) {
            Unused[kind] = board.copies[kind];
            AllUnused |= board.lastCopies[kind].back();
        }
        for (std::size_t k = 0; k < board.cells.size(); ++k) {
            All.Set(static_cast<int>(k));
        }
    }

    // The nodes at `depth` orbits below the root, with the packings found
    // higher up, up to `cap`.
    std::int64_t LevelSize(int depth, std::int64_t cap)
    {
        std::int64_t size = 0;
        Walk(All, AllUnused, 0, depth, [&](const Cells&, std::uint64_t) { return ++size < cap; });
        return size;
    }

    // The packings kept below the nodes of level `depth` that go to `part`
    // of `parts`.
    CountNumber Count(int depth, std::int64_t part, std::int64_t parts)
    {
        CountNumber total = 0;
        std::int64_t node = 0;
        Walk(All, AllUnused, 0, depth, [&](const Cells& free, std::uint64_t unused) {
            if (node++ % parts == part - 1) {
                Add(total, Below(free, unused));
            }
            return true;
        });
        return total;
    }

private:
    // An orbit of places: its cells and the pieces it takes, by kind.
    struct Orbit {
        Cells cells;
        std::array<int, 4> kind{};
        std::array<int, 4> count{};
        int kinds = 0;
    };

    static bool AddKind(Orbit& orbit, int kind)
    {
        for (int i = 0; i < orbit.kinds; ++i) {
            if (orbit.kind[static_cast<std::size_t>(i)] == kind) {
                ++orbit.count[static_cast<std::size_t>(i)];
                return true;
            }
        }
        if (orbit.kinds == 4) {
            return false;
        }
        orbit.kind[static_cast<std::size_t>(orbit.kinds)] = kind;
        orbit.count[static_cast<std::size_t>(orbit.kinds++)] = 1;
        return true;
    }

    static void Add(CountNumber& total, CountNumber more)
    {
        if (!AddCount(total, more)) {
            throw std::overflow_error("more packings than a count holds");
        }
    }

    // Lays the orbit when its cells are free and its pieces unused; `unused`
    // is updated and the counts of unused pieces taken.
    bool Lay(const Orbit& orbit, const Cells& free, std::uint64_t& unused)
    {
        if ((orbit.cells - free).Any()) {
            return false;
        }
        for (int i = 0; i < orbit.kinds; ++i) {
            if (Unused[static_cast<std::size_t>(orbit.kind[static_cast<std::size_t>(i)])]
                < orbit.count[static_cast<std::size_t>(i)]) {
                return false;
            }
        }
        for (int i = 0; i < orbit.kinds; ++i) {
            const auto kind = static_cast<std::size_t>(orbit.kind[static_cast<std::size_t>(i)]);
            const std::vector<std::uint64_t>& last = B.lastCopies[kind];
            unused ^= last[static_cast<std::size_t>(Unused[kind])];
            Unused[kind] -= orbit.count[static_cast<std::size_t>(i)];
            unused ^= last[static_cast<std::size_t>(Unused[kind])];
        }
        return true;
    }

    void TakeBack(const Orbit& orbit)
    {
        for (int i = 0; i < orbit.kinds; ++i) {
            Unused[static_cast<std::size_t>(orbit.kind[static_cast<std::size_t>(i)])]
                += orbit.count[static_cast<std::size_t>(i)];
        }
    }

    // Calls `visit` on every node `depth` orbits below this one, and on every
    // packing completed higher up, in search order, while it returns true.
    template <typename Visit>
    bool Walk(const Cells& free, std::uint64_t unused, int at, int depth, Visit&& visit)
    {
        if (at == depth || free.None()) {
            return visit(free, unused);
        }
        for (const Orbit& orbit : OrbitsAt[static_cast<std::size_t>(free.Lowest())]) {
            std::uint64_t rest = unused;
            if (!Lay(orbit, free, rest)) {
                continue;
            }
            const bool more = Walk(free - orbit.cells, rest, at + 1, depth, visit);
            TakeBack(orbit);
            if (!more) {
                return false;
            }
        }
        return true;
    }

    CountNumber Below(const Cells& free, std::uint64_t unused)
    {
        if (free.None()) {
            return 1;
        }
        BitSet<1> key;
        key.word[0] = unused;
        const typename CountTable<W, 1>::Slot slot = Table.SlotOf(free, key, unused);
        CountNumber total = 0;
        if (Table.Find(slot, free, key, total)) {
            return total;
        }
        const std::uint64_t nodesBefore = Nodes++;
        for (const Orbit& orbit : OrbitsAt[static_cast<std::size_t>(free.Lowest())]) {
            std::uint64_t rest = unused;
            if (!Lay(orbit, free, rest)) {
                continue;
            }
            Add(total, Below(free - orbit.cells, rest));
            TakeBack(orbit);
        }
        Table.Add(slot, free, key, total, Nodes - nodesBefore);
        return total;
    }

    const Board& B;
    CountTable<W, 1> Table;
    std::vector<std::vector<Orbit>> OrbitsAt; // per anchor cell
    std::array<int, 64> Unused{};             // per kind: copies unused
    std::uint64_t AllUnused = 0;
    Cells All;
    std::uint64_t Nodes = 0; // searched below the split level
};

// The level of the search tree dealt out among `parts` parts: 0, the root, for
// one part, else the shallowest with kSubtreesPerPart nodes a part
// (SearchSplit.h), or the deepest the count splits at. The trees of kept
// packings are small, so every part walks its levels quickly.
template <int W>
int SplitDepth(OrbitSearch<W>& search, std::int64_t parts)
{
    if (parts == 1) {
        return 0;
    }
    int depth = 1;
    for (; depth < kMaxPartSplitDepth; ++depth) {
        if (search.LevelSize(depth, kSubtreesPerPart * parts) >= kSubtreesPerPart * parts) {
            break;
        }
    }
    return depth;
}

template <int W>
CountNumber CountKept(const Board& board, const std::vector<std::vector<std::int32_t>>& maps,
                      const std::vector<std::vector<int>>& kindMaps, std::int64_t part, std::int64_t parts,
                      std::size_t tableBytes)
{
    OrbitSearch<W> search(board, maps, kindMaps, tableBytes);
    return search.Count(SplitDepth(search, parts), part, parts);
}

// The order of a transform: how many times it is applied before the grid is
// back as it was.
int OrderOf(GridTransform g)
{
    int order = 1;
    for (GridTransform power = g; power != GridTransform::Identity; power = Composed(power, g)) {
        ++order;
    }
    return order;
}

// True when some shape of piece j is its own image under `h`, as a shape: a
// place of the piece can only be its own image under a symmetry h of the box
// if so.
bool HasShapeKeptBy(const Polyominoes& pieces, int j, GridTransform h)
{
    for (const ShapeMask shape : ShapesOf(pieces, j)) {
        if (TransformedMask(h, shape) == shape) {
            return true;
        }
    }
    return false;
}

// True when g keeps no packing, as the shapes of the pieces alone show; false
// says nothing. The pieces of one kind that g takes to its own kind lie, in a
// packing that g keeps, on whole orbits of places under g, each of 1, 2 or 4
// places (the order of g or a divisor of it). An odd number of copies then
// needs an orbit of one place, a place that is its own image under g; and 2
// copies more than a multiple of 4, under a quarter turn, an orbit of at most
// two, a place that is its own image under the half turn. Most sets have a
// piece without such a shape (the F pentomino has no symmetry at all), and
// then the orbit search is not even set up.
bool KeepsNoPacking(const Polyominoes& pieces, const SetSymmetries& set, GridTransform g)
{
    const int order = OrderOf(g);
    const auto& image = set.pieceImage[static_cast<std::size_t>(g)];
    for (int j = 0; j < pieces.GetCount(); ++j) {
        const int kind = set.firstCopy[static_cast<std::size_t>(j)];
        if (kind != j || set.firstCopy[static_cast<std::size_t>(image[static_cast<std::size_t>(j)])] != kind) {
            continue;
        }
        int copies = 0;
        for (int c = j; c >= 0; c = set.nextCopy[static_cast<std::size_t>(c)]) {
            ++copies;
        }
        if (copies % 2 == 1 && !HasShapeKeptBy(pieces, j, g)) {
            return true;
        }
        if (order == 4 && copies % 4 == 2 && !HasShapeKeptBy(pieces, j, Composed(g, g))) {
            return true;
        }
    }
    return false;
}

} // namespace

std::vector<FixedPackings> CountFixedPackings(const QuiloPattern& pattern, const Polyominoes& pieces,
                                              std::int64_t part, std::int64_t parts, std::size_t tableBytes)
{
    const SetSymmetries set = SymmetriesOfSet(pieces);
    const BoxSymmetry symmetry(pattern, set);
    std::vector<FixedPackings> fixed;
    if (symmetry.Count() == 1) {
        return fixed;
    }
    if (pieces.GetCount() > 64 || pattern.GetCount() > 512) {
        throw std::invalid_argument("the box or the piece set is too large to search");
    }
    std::vector<bool> none;
    for (int s = 0; s + 1 < symmetry.Count(); ++s) {
        none.push_back(KeepsNoPacking(pieces, set, symmetry.TransformOf(s)));
        fixed.push_back({symmetry.TransformOf(s), 0});
    }
    if (std::find(none.begin(), none.end(), false) == none.end()) {
        return fixed;
    }
    // The search runs on the board's image that it is forecast to be quickest
    // in; each symmetry's map of cells goes along (cell k goes to map[k] in the
    // box, so image cell newIndex[k] goes to newIndex[map[k]]).
    const Board drawn = BoardOf(pattern, pieces, set);
    const GridTransform turn = ImageForKeptPackings(drawn);
    const std::vector<std::int32_t> newIndex = CellMap(turn, drawn.cells);
    const Board board = turn == GridTransform::Identity ? drawn : ImageBoard(drawn, turn, newIndex);
    const auto inImage = [&](const std::vector<std::int32_t>& map) {
        std::vector<std::int32_t> moved(map.size());
        for (std::size_t k = 0; k < map.size(); ++k) {
            moved[static_cast<std::size_t>(newIndex[k])] = newIndex[static_cast<std::size_t>(map[k])];
        }
        return moved;
    };
    for (int s = 0; s + 1 < symmetry.Count(); ++s) {
        if (none[static_cast<std::size_t>(s)]) {
            continue;
        }
        const GridTransform g = symmetry.TransformOf(s);
        // The powers of g up to the identity, as maps of cells and of kinds.
        const std::vector<std::int32_t> map = inImage(symmetry.Map(s));
        std::vector<std::vector<std::int32_t>> maps{map};
        std::vector<GridTransform> powers{g};
        while (Composed(powers.back(), g) != GridTransform::Identity) {
            std::vector<std::int32_t> next(maps.back().size());
            for (std::size_t k = 0; k < next.size(); ++k) {
                next[k] = map[static_cast<std::size_t>(maps.back()[k])];
            }
            maps.push_back(std::move(next));
            powers.push_back(Composed(powers.back(), g));
        }
        std::vector<std::vector<int>> kindMaps;
        for (const GridTransform power : powers) {
            std::vector<int>& kinds = kindMaps.emplace_back();
            for (const int j : board.kindPiece) {
                const std::int32_t image = set.pieceImage[static_cast<std::size_t>(power)][static_cast<std::size_t>(j)];
                kinds.push_back(board.kindOf[static_cast<std::size_t>(image)]);
            }
        }
        CountNumber kept = 0;
        const std::size_t words = (board.cells.size() + 63) / 64;
        if (words <= 1) {
            kept = CountKept<1>(board, maps, kindMaps, part, parts, tableBytes);
        } else if (words <= 2) {
            kept = CountKept<2>(board, maps, kindMaps, part, parts, tableBytes);
        } else if (words <= 4) {
            kept = CountKept<4>(board, maps, kindMaps, part, parts, tableBytes);
        } else {
            kept = CountKept<8>(board, maps, kindMaps, part, parts, tableBytes);
        }
        fixed[static_cast<std::size_t>(s)].packings = kept;
    }
    return fixed;
}

const char* TransformName(GridTransform transform)
{
    switch (transform) {
    case GridTransform::Identity: return "identity";
    case GridTransform::MirrorLeftRight: return "mirror left to right";
    case GridTransform::MirrorTopBottom: return "mirror top to bottom";
    case GridTransform::HalfTurn: return "half turn";
    case GridTransform::Transpose: return "mirror on the main diagonal";
    case GridTransform::QuarterTurn: return "quarter turn";
    case GridTransform::QuarterTurnBack: return "quarter turn back";
    case GridTransform::AntiTranspose: return "mirror on the other diagonal";
    }
    return "";
}
