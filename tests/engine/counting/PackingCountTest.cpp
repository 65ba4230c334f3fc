// Counting packings without storing them: the symmetries found for a box, and the
// counts on any number of threads, with tables of counts large and so small
// that they forget, against every packing that the plain search stores, sorted
// into classes of turns and mirror images by brute force, and the packings each
// symmetry keeps against those of the stored packings that it maps onto
// themselves. Counts in parts against the whole count, and a count past 2^64
// against a count of its own.
#include "tests/engine/counting/DominoCount.h"
#include "tests/support/BoxPictures.h"
#include "tests/support/ReferenceSearch.h"
#include "tests/support/TestPieceSets.h"

#include "engine/counting/PackingCount.h"
#include "engine/counting/SolutionClassIndex.h"
#include "engine/counting/SolutionClasses.h"
#include "engine/search/QuiloPacker.h"
#include "engine/symmetry/BoxSymmetry.h"
#include "model/BoxPicture.h"
#include "model/FileStream.h"
#include "model/PiecesFile.h"
#include "model/Polyominoes.h"
#include "model/QuiloPattern.h"

#include <gtest/gtest.h>

#include <utility>

#include <algorithm>
#include <climits>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct SymmetryCase {
    const char* name;
    std::string picture;
    int symmetries;
};

void PrintTo(const SymmetryCase& c, std::ostream* out) { *out << c.name << "\n" << c.picture; }

class BoxSymmetries : public testing::TestWithParam<SymmetryCase> {};

TEST_P(BoxSymmetries, AreTheTurnsAndMirrorImagesThatKeepTheBox)
{
    EXPECT_EQ(BoxSymmetry(*PatternFromPicture(GetParam().picture)).Count(), GetParam().symmetries);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, BoxSymmetries,
    testing::Values(SymmetryCase{"Rectangle", RectanglePicture(6, 10), 4}, SymmetryCase{"Square", RectanglePicture(5, 5), 8},
                    SymmetryCase{"SquareWithoutCentre", "####\n#..#\n####\n####", 2},
                    SymmetryCase{"RingSquare", "####\n#..#\n#..#\n####", 8},
                    SymmetryCase{"Staircase", "#..\n##.\n###", 2}, SymmetryCase{"LShape", "#.\n#.\n##", 1},
                    SymmetryCase{"SShape", ".##\n##.", 2}, SymmetryCase{"Plus", ".#.\n###\n.#.", 8},
                    SymmetryCase{"TwoIslands", "##.\n...\n.##", 2}, SymmetryCase{"FarApartCells", "#...........#", 4}),
    [](const auto& info) { return std::string(info.param.name); });

using Set = TestSet;

struct CountCase {
    const char* name;
    std::string picture;
    Set set;
};

void PrintTo(const CountCase& c, std::ostream* out) { *out << c.name << "\n" << c.picture; }

// The piece on each box cell (in the pattern's order) of a solution record laid
// on a board of the pattern.
std::vector<std::int32_t> PiecesOnCells(const QuiloPattern& pattern, const Polyominoes& pieces, const QuiloBox& board,
                                        std::span<const std::int32_t> record)
{
    std::map<std::int32_t, std::int32_t> cellOf;
    for (std::int32_t i = 0; i < pattern.GetCount(); ++i) {
        cellOf[board.IndexOf(pattern.GetX(i), pattern.GetY(i))] = i;
    }
    std::vector<std::int32_t> piecesOnCells(static_cast<std::size_t>(pattern.GetCount()));
    for (std::size_t k = 0; k < record.size(); k += 2) {
        // Placement indexes count the orientations piece by piece.
        std::int32_t placement = record[k];
        std::int32_t piece = 0;
        while (placement >= pieces.GetOrientationCount(piece)) {
            placement -= pieces.GetOrientationCount(piece++);
        }
        const std::int32_t anchorX = pattern.GetX(cellOf[record[k + 1]]);
        const std::int32_t anchorY = pattern.GetY(cellOf[record[k + 1]]);
        for (std::int32_t m = 0; m < pieces.GetPiece(piece).GetSquareCount(); ++m) {
            const std::int32_t x = anchorX + pieces.GetColumn(piece, placement, m) - pieces.GetColumn(piece, placement, 0);
            const std::int32_t y = anchorY + pieces.GetRow(piece, placement, m);
            piecesOnCells[static_cast<std::size_t>(cellOf[board.IndexOf(x, y)])] = piece;
        }
    }
    return piecesOnCells;
}

// The piece on each box cell of every packing the plain search stores.
std::vector<std::vector<std::int32_t>> StoredPackings(const QuiloPattern& pattern, const Polyominoes& pieces)
{
    ReferenceSearch reference(pattern, pieces);
    while (reference.Step(INT_MAX) != -1) {
    }
    std::vector<std::vector<std::int32_t>> packings;
    for (std::int32_t s = 0; s < reference.GetSolutionCount(); ++s) {
        packings.push_back(PiecesOnCells(pattern, pieces, reference.GetBoard(), reference.GetSolution(s)));
    }
    return packings;
}

// The grid cells of a box moved so that the smallest column and row are 0.
std::vector<std::pair<std::int32_t, std::int32_t>> Corner(std::vector<std::pair<std::int32_t, std::int32_t>> cells)
{
    std::int32_t left = INT_MAX;
    std::int32_t top = INT_MAX;
    for (const auto& [x, y] : cells) {
        left = std::min(left, x);
        top = std::min(top, y);
    }
    for (auto& [x, y] : cells) {
        x -= left;
        y -= top;
    }
    return cells;
}

// Pieces with the same orientations, as the plain search takes them: the first
// piece of the set with each piece's orientations.
std::vector<std::int32_t> KindsOf(const Polyominoes& pieces)
{
    std::vector<std::set<std::vector<std::int32_t>>> orientations;
    std::vector<std::int32_t> kinds;
    for (std::int32_t j = 0; j < pieces.GetCount(); ++j) {
        std::set<std::vector<std::int32_t>>& own = orientations.emplace_back();
        for (std::int32_t k = 0; k < pieces.GetOrientationCount(j); ++k) {
            std::vector<std::int32_t> codes;
            for (std::int32_t m = 0; m < pieces.GetPiece(j).GetSquareCount(); ++m) {
                codes.push_back(pieces.GetPiece(j).GetCode(k, m));
            }
            own.insert(codes);
        }
        kinds.push_back(static_cast<std::int32_t>(
            std::find(orientations.begin(), orientations.end(), own) - orientations.begin()));
    }
    return kinds;
}

// Copies relabelled so that, of two, the earlier piece of the set comes first in
// reading order: the form the plain search stores packings in.
std::vector<std::int32_t> CopiesInOrder(std::vector<std::int32_t> packing, const std::vector<std::int32_t>& kinds)
{
    std::map<std::int32_t, std::int32_t> relabel;
    std::map<std::int32_t, std::int32_t> given; // per kind: copies given out
    for (std::int32_t& piece : packing) {
        if (relabel.count(piece) == 0) {
            const std::int32_t kind = kinds[static_cast<std::size_t>(piece)];
            std::int32_t copy = -1;
            for (std::int32_t j = 0, seen = 0; copy < 0; ++j) {
                if (kinds[static_cast<std::size_t>(j)] == kind && seen++ == given[kind]) {
                    copy = j;
                }
            }
            ++given[kind];
            relabel[piece] = copy;
        }
        piece = relabel[piece];
    }
    return packing;
}

using Cells = std::vector<std::pair<std::int32_t, std::int32_t>>;

// A piece's cells moved to the corner and sorted: equal for equal shapes.
Cells Shape(Cells cells)
{
    cells = Corner(std::move(cells));
    std::sort(cells.begin(), cells.end());
    return cells;
}

// Every shape the pieces take, each with the pieces that take it (copies share
// their shapes): to tell which piece of the set an image of a piece can be.
std::map<Cells, std::vector<std::int32_t>> PiecesByShape(const Polyominoes& pieces)
{
    std::map<Cells, std::vector<std::int32_t>> byShape;
    for (std::int32_t j = 0; j < pieces.GetCount(); ++j) {
        for (std::int32_t k = 0; k < pieces.GetOrientationCount(j); ++k) {
            Cells cells;
            for (std::int32_t m = 0; m < pieces.GetPiece(j).GetSquareCount(); ++m) {
                cells.emplace_back(pieces.GetColumn(j, k, m), pieces.GetRow(j, k, m));
            }
            std::vector<std::int32_t>& holders = byShape[Shape(cells)];
            if (std::find(holders.begin(), holders.end(), j) == holders.end()) {
                holders.push_back(j);
            }
        }
    }
    return byShape;
}

// The image of a packing with each piece named again by the shape it has there:
// a turned or mirrored packing of a set without mirror images may hold the mirror
// image of one piece where another piece has that shape. Empty when some image
// of a piece is no piece's shape, or more pieces have a shape than the set holds.
std::vector<std::int32_t> NamedByShape(const std::vector<std::int32_t>& image, const Cells& box,
                                       const std::map<Cells, std::vector<std::int32_t>>& byShape)
{
    std::map<std::int32_t, Cells> cellsOf;
    for (std::size_t k = 0; k < image.size(); ++k) {
        cellsOf[image[k]].push_back(box[k]);
    }
    std::map<std::int32_t, std::int32_t> name;
    std::set<std::int32_t> taken;
    for (const auto& [piece, cells] : cellsOf) {
        const auto holders = byShape.find(Shape(cells));
        if (holders == byShape.end()) {
            return {};
        }
        const auto free = std::find_if(holders->second.begin(), holders->second.end(),
                                       [&](std::int32_t j) { return taken.count(j) == 0; });
        if (free == holders->second.end()) {
            return {};
        }
        taken.insert(*free);
        name[piece] = *free;
    }
    std::vector<std::int32_t> named(image.size());
    for (std::size_t k = 0; k < image.size(); ++k) {
        named[k] = name[image[k]];
    }
    return named;
}

// The box's turns and mirror images that turn every packing (of `packings`)
// into another one, its pieces named by their shapes, as maps of the box cells,
// the identity among them.
class PackingImages {
public:
    PackingImages(const QuiloPattern& pattern, const Polyominoes& pieces,
                  const std::vector<std::vector<std::int32_t>>& packings)
        : Kinds(KindsOf(pieces))
        , ByShape(PiecesByShape(pieces))
    {
        Cells cells;
        for (std::int32_t i = 0; i < pattern.GetCount(); ++i) {
            cells.emplace_back(pattern.GetX(i), pattern.GetY(i));
        }
        Box = Corner(cells);
        const std::set<std::vector<std::int32_t>> all(packings.begin(), packings.end());
        for (int t = 0; t < 8; ++t) {
            Cells moved;
            for (const auto& [x, y] : cells) {
                const std::int32_t a = t & 1 ? -x : x;
                const std::int32_t b = t & 2 ? -y : y;
                moved.push_back(t & 4 ? std::pair{b, a} : std::pair{a, b});
            }
            moved = Corner(moved);
            std::vector<std::size_t> map;
            for (const auto& cell : moved) {
                const auto at = std::find(Box.begin(), Box.end(), cell);
                if (at != Box.end()) {
                    map.push_back(static_cast<std::size_t>(at - Box.begin()));
                }
            }
            if (map.size() != Box.size()) {
                continue;
            }
            Maps.push_back(map);
        }
        // Pieces may lack orientations, so an image need not be a packing.
        std::erase_if(Maps, [&](const std::vector<std::size_t>& map) {
            return !std::all_of(packings.begin(), packings.end(),
                                [&](const auto& packing) { return all.count(Image(packing, map)) == 1; });
        });
    }

    const std::vector<std::vector<std::size_t>>& Symmetries() const { return Maps; }

    std::vector<std::int32_t> Image(const std::vector<std::int32_t>& packing, const std::vector<std::size_t>& map) const
    {
        std::vector<std::int32_t> image(packing.size());
        for (std::size_t k = 0; k < map.size(); ++k) {
            image[map[k]] = packing[k];
        }
        std::vector<std::int32_t> named = NamedByShape(image, Box, ByShape);
        return named.empty() ? named : CopiesInOrder(named, Kinds);
    }

private:
    std::vector<std::int32_t> Kinds;
    std::map<Cells, std::vector<std::int32_t>> ByShape;
    Cells Box;
    std::vector<std::vector<std::size_t>> Maps;
};

// The classes of a packer's stored solutions under the symmetries found for
// `packings`, in the order of their first stored solution: that solution and
// the class's size.
std::vector<std::pair<std::int32_t, std::int32_t>> ClassesInStoredOrder(
    const QuiloPattern& pattern, const Polyominoes& pieces, const std::vector<std::vector<std::int32_t>>& packings,
    const QuiloPacker& packer)
{
    const PackingImages images(pattern, pieces, packings);
    std::map<std::vector<std::int32_t>, std::size_t> classOf;
    std::vector<std::pair<std::int32_t, std::int32_t>> classes;
    const auto pairs = static_cast<std::size_t>(2 * packer.GetPieceCount());
    for (std::int32_t k = 0; k < packer.GetSolutionCount(); ++k) {
        const std::vector<std::int32_t> packing
            = PiecesOnCells(pattern, pieces, packer.GetSearchBoard(), std::span(packer.GetSolution(k), pairs));
        std::vector<std::int32_t> smallest = packing;
        for (const std::vector<std::size_t>& map : images.Symmetries()) {
            smallest = std::min(smallest, images.Image(packing, map));
        }
        const auto [entry, added] = classOf.try_emplace(smallest, classes.size());
        if (added) {
            classes.emplace_back(k, 0);
        }
        ++classes[entry->second].second;
    }
    return classes;
}

// The number of classes that `some` of the packings fall into under the
// symmetries: each packing is replaced by the smallest of its images.
std::size_t Classes(const QuiloPattern& pattern, const Polyominoes& pieces,
                    const std::vector<std::vector<std::int32_t>>& packings, std::size_t some)
{
    const PackingImages images(pattern, pieces, packings);
    std::set<std::vector<std::int32_t>> classes;
    for (const std::vector<std::int32_t>& packing : std::span(packings).first(std::min(some, packings.size()))) {
        std::vector<std::int32_t> smallest = packing;
        for (const std::vector<std::size_t>& map : images.Symmetries()) {
            smallest = std::min(smallest, images.Image(packing, map));
        }
        classes.insert(smallest);
    }
    return classes.size();
}

// Per symmetry but the identity, the packings it maps onto themselves, in
// ascending order.
std::vector<CountNumber> KeptPackings(const QuiloPattern& pattern, const Polyominoes& pieces,
                                      const std::vector<std::vector<std::int32_t>>& packings)
{
    const PackingImages images(pattern, pieces, packings);
    std::vector<CountNumber> kept;
    // The first is the identity; another may move no cell (a mirror of a strip
    // one cell high), and keeps every packing.
    for (const std::vector<std::size_t>& map : std::span(images.Symmetries()).subspan(1)) {
        kept.push_back(static_cast<CountNumber>(std::count_if(
            packings.begin(), packings.end(), [&](const auto& packing) { return images.Image(packing, map) == packing; })));
    }
    std::sort(kept.begin(), kept.end());
    return kept;
}

std::vector<CountNumber> KeptPackings(const PackingCount& count)
{
    std::vector<CountNumber> kept;
    for (const FixedPackings& symmetry : count.fixed) {
        kept.push_back(symmetry.packings);
    }
    std::sort(kept.begin(), kept.end());
    return kept;
}

class CountWithoutStoring : public testing::TestWithParam<CountCase> {};

// The count on 1, 2 and 3 threads, and with tables of counts that hold a few
// states only, and the classes of what the stored search stores, all of it or
// a third, against the plain search's packings sorted into classes by brute
// force; the packings each symmetry keeps against those of the stored ones.
void ExpectCountsMatchThePlainSearch(const QuiloPattern& pattern, const Polyominoes& pieces)
{
    const std::vector<std::vector<std::int32_t>> packings = StoredPackings(pattern, pieces);
    ASSERT_LT(packings.size(), 10000u) << "the plain search must store them all";
    const std::size_t classes = Classes(pattern, pieces, packings, packings.size());
    const std::vector<CountNumber> kept = KeptPackings(pattern, pieces, packings);

    // A table of 1 kB holds a few buckets of four states. Trials of a few
    // states and rests of a few nodes switch the table of counts on and off
    // all through the count, whatever the set. Threads that the budget gives
    // no table of counts count without one, and many threads share the
    // dead-end tables' budget in tables of a page.
    const CountTables forgetful{1024, 1024};
    const CountTables switching{kCountTableBytes, kFixedTableBytes, CountTableTrials{3, 5}};
    const CountTables forgetfulSwitching{1024, 1024, CountTableTrials{2, 7}};
    const CountTables withoutTables{0, kFixedTableBytes, {}, std::size_t{4096}};
    // The calling thread, which counts a count this small alone, hands its
    // nodes over to the threads at once, or after a few nodes, to threads
    // that share a table that forgets.
    const CountTables handedOver{std::nullopt, kFixedTableBytes, {}, std::nullopt, 0};
    const CountTables forgetfulHandedOver{1024, 1024, {}, std::nullopt, 7};
    for (const auto& [threads, tables] :
         {std::pair{1, CountTables{}}, std::pair{2, CountTables{}}, std::pair{3, CountTables{}},
          std::pair{1, forgetful}, std::pair{2, forgetful}, std::pair{1, switching}, std::pair{2, forgetfulSwitching},
          std::pair{1, withoutTables}, std::pair{3, withoutTables}, std::pair{2, handedOver},
          std::pair{3, forgetfulHandedOver}}) {
        const bool forgets = tables.packings == forgetful.packings || tables.packings == withoutTables.packings
            || tables.trials.trial != CountTableTrials{}.trial || tables.aloneNodes != kAloneNodes;
        CountProgress last;
        const PackingCount count
            = CountPackings(pattern, pieces, threads, [&](const CountProgress& progress) { last = progress; }, tables);
        EXPECT_EQ(count.packings, packings.size()) << threads << " threads" << (forgets ? ", forgetful, switching, no tables or handed over" : "");
        EXPECT_EQ(count.distinct, classes) << threads << " threads" << (forgets ? ", forgetful, switching, no tables or handed over" : "");
        if (packings.empty()) {
            // Without packings every transform keeps the packings there are.
            EXPECT_EQ(KeptPackings(count), std::vector<CountNumber>(count.fixed.size(), 0));
        } else {
            EXPECT_EQ(KeptPackings(count), kept) << threads << " threads" << (forgets ? ", forgetful, switching, no tables or handed over" : "");
            EXPECT_EQ(count.symmetries, static_cast<int>(kept.size()) + 1);
        }
        EXPECT_EQ(last.packings, packings.size()) << "the last report is the whole count";
        EXPECT_EQ(last.partsDone, last.parts);
    }

    // A first phase that searched the box's image to its end has met every
    // packing, and their classes when it searched up to the box's symmetries.
    QuiloPacker whole(pattern, pieces);
    while (whole.Step(100) != -1) {
    }
    if (whole.GetPackingTotal() >= 0) {
        EXPECT_EQ(static_cast<std::size_t>(whole.GetPackingTotal()), packings.size());
    }
    if (whole.GetClassTotal() >= 0) {
        EXPECT_EQ(static_cast<std::size_t>(whole.GetClassTotal()), classes);
    }

    // The class index follows the search step by step, as a window browses it.
    for (const std::size_t stored : {packings.size(), packings.size() / 3}) {
        QuiloPacker packer(pattern, pieces);
        SolutionClassIndex index(packer, pieces);
        while (static_cast<std::size_t>(packer.GetSolutionCount()) < stored && packer.Step(100) != -1) {
            index.Update(packer);
        }
        index.Update(packer);
        EXPECT_EQ(static_cast<std::size_t>(packer.GetSolutionCount()), stored);
        const SolutionClasses sorted = CountSolutionClasses(pattern, pieces, packer);
        EXPECT_EQ(static_cast<std::size_t>(sorted.classes), Classes(pattern, pieces, packings, stored))
            << stored << " stored";

        const std::vector<std::pair<std::int32_t, std::int32_t>> inOrder
            = ClassesInStoredOrder(pattern, pieces, packings, packer);
        ASSERT_EQ(static_cast<std::size_t>(index.ClassCount()), inOrder.size()) << stored << " stored";
        EXPECT_EQ(index.ClassCount(), sorted.classes);
        EXPECT_EQ(index.SolutionCount(), packer.GetSolutionCount());
        for (std::int32_t c = 0; c < index.ClassCount(); ++c) {
            EXPECT_EQ(index.FirstOf(c), inOrder[static_cast<std::size_t>(c)].first) << "class " << c;
            EXPECT_EQ(index.SizeOf(c), inOrder[static_cast<std::size_t>(c)].second) << "class " << c;
            EXPECT_EQ(index.ClassOf(index.FirstOf(c)), c);
        }
        for (std::int32_t k = 0; k < index.SolutionCount(); ++k) {
            EXPECT_LE(index.FirstOf(index.ClassOf(k)), k) << "solution " << k;
        }
        EXPECT_TRUE(index.Describes(packer));
    }
}

TEST_P(CountWithoutStoring, FindsEveryStoredPackingAndItsClassesOnAnyNumberOfThreads)
{
    const CountCase& c = GetParam();
    const std::unique_ptr<Polyominoes> pieces = MakeTestSet(c.set);
    ExpectCountsMatchThePlainSearch(*PatternFromPicture(c.picture, pieces->GetSquareTotal()), *pieces);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, CountWithoutStoring,
    testing::Values(CountCase{"Pentominoes20x3", RectanglePicture(20, 3), Set::Pentominoes},
                    CountCase{"Pentominoes8x8WithoutCentre",
                              "########\n########\n########\n###..###\n###..###\n########\n########\n########",
                              Set::Pentominoes},
                    CountCase{"PentominoesWithoutPacking", "#.\n" + RectanglePicture(59, 1), Set::Pentominoes},
                    // Turned but not mirrored pieces: only the half turn keeps the set.
                    CountCase{"TurnedPentominoes6x10", RectanglePicture(6, 10), Set::PentominoesFirstFour},
                    CountCase{"TurnedPentominoes4x15", RectanglePicture(4, 15), Set::PentominoesFirstFour},
                    // Counted a quarter turn round, the only narrowing turn the set allows.
                    CountCase{"TurnedPentominoes20x3", RectanglePicture(20, 3), Set::PentominoesFirstFour},
                    // Packings that a mirror image leaves as they are.
                    CountCase{"DominoesInAStrip", RectanglePicture(8, 1), Set::Dominoes4},
                    CountCase{"DominoesInASquareRing", "####\n#..#\n#..#\n####", Set::Dominoes6},
                    CountCase{"DominoesInAnLShape", "##..\n##..\n####\n####", Set::Dominoes6},
                    // Wider than high: the packings each symmetry keeps are
                    // counted in the box turned.
                    CountCase{"DominoesInAWideBox", RectanglePicture(6, 2), Set::Dominoes6},
                    // Pieces of several sizes, and packings without symmetry.
                    CountCase{"SmallPiecesInAnLShape", "#...\n" + RectanglePicture(4, 3) + "#\n", Set::FewSmallPieces},
                    CountCase{"SmallPiecesInASquareWithoutTwoCorners", ".###\n####\n####\n###.\n", Set::FewSmallPieces},
                    // One-sided pieces, and copies of every piece.
                    CountCase{"OneSidedTetrominoes", ExamplePicture("one-sided-tetrominoes-6x5.txt"),
                              Set::OneSidedTetrominoes},
                    CountCase{"TwoTetrominoSets8x5", ExamplePicture("two-tetromino-sets-8x5.txt"), Set::TwoTetrominoSets},
                    CountCase{"OnePieceInItsShape", ".##\n##.\n.#.", Set::OnePentomino},
                    // The mirror keeps a packing by trading the L and the J,
                    // neither of which is its own mirror image.
                    CountCase{"OneSidedLAndJTradedByTheMirror", RectanglePicture(4, 3), Set::OneSidedLJAndSquare},
                    // Two cells short of the set's squares: nothing to count.
                    CountCase{"DominoesInTooSmallABox", "##.\n##.\n###\n###", Set::Dominoes6}),
    [](const auto& info) { return std::string(info.param.name); });

// The 9356 packings of the pentominoes in 6 x 10 fall into 2339 classes of four,
// one for each turn or mirror image of the box; the first of each comes before
// the others of its class.
TEST(SolutionClassIndex, SortsTheSixByTenPackingsIntoClassesOfFour)
{
    const Polyominoes pieces(5);
    const auto pattern = PatternFromPicture(RectanglePicture(6, 10), 60);
    QuiloPacker packer(*pattern, pieces);
    while (packer.Step(100) != -1) {
    }
    ASSERT_EQ(packer.GetSolutionCount(), 9356);
    SolutionClassIndex index(packer, pieces);
    index.Update(packer);
    EXPECT_EQ(index.Symmetries(), 4);
    ASSERT_EQ(index.ClassCount(), 2339);
    for (std::int32_t c = 0; c < index.ClassCount(); ++c) {
        EXPECT_EQ(index.SizeOf(c), 4) << "class " << c;
        if (c > 0) {
            EXPECT_LT(index.FirstOf(c - 1), index.FirstOf(c));
        }
    }
}

// The index belongs to the packer whose records it sorted, wherever that packer
// lives: another box, another set or other records are not its packer's.
TEST(SolutionClassIndex, DescribesOnlyAPackerOfTheSameBoxSetAndRecords)
{
    const Polyominoes pieces(5);
    const auto strip = PatternFromPicture(RectanglePicture(20, 3), 60);
    const auto solve = [](const QuiloPattern& pattern, const Polyominoes& set, int count) {
        auto packer = std::make_unique<QuiloPacker>(pattern, set);
        while (packer->GetSolutionCount() < count && packer->Step(100) != -1) {
        }
        return packer;
    };
    const auto packer = solve(*strip, pieces, 4);
    SolutionClassIndex index(*packer, pieces);
    index.Update(*packer);
    ASSERT_EQ(index.SolutionCount(), 4);
    EXPECT_TRUE(index.Describes(*packer));
    EXPECT_TRUE(index.Describes(*solve(*strip, pieces, 8))) << "the same search, further on";
    EXPECT_FALSE(index.Describes(*solve(*strip, pieces, 3))) << "fewer records";
    EXPECT_FALSE(index.Describes(*solve(*PatternFromPicture(RectanglePicture(3, 20), 60), pieces, 4)));
    const std::unique_ptr<Polyominoes> turned = MakeTestSet(Set::PentominoesFirstFour);
    EXPECT_FALSE(index.Describes(*solve(*strip, *turned, 4))) << "another set";

    // The same box and set with other records: the search's records read back in
    // reverse order.
    const auto all = solve(*strip, pieces, 8);
    FileStream records = FileStream::InMemory();
    records.WriteInt32(all->GetSolutionCount());
    for (std::int32_t k = all->GetSolutionCount() - 1; k >= 0; --k) {
        records.WriteInt32s(std::span(all->GetSolution(k), 2 * static_cast<std::size_t>(all->GetPieceCount())));
    }
    FileStream reading = FileStream::FromBytes(records.Bytes());
    QuiloPacker reversed(*strip, pieces);
    reversed.ReadSolutions(reading);
    ASSERT_EQ(reversed.GetSolutionCount(), 8);
    EXPECT_FALSE(index.Describes(reversed)) << "other records";
}

// The packer's whole count, where its first phase searched the box's image to
// its end, against the count without storing: past the store's 10000 too, and
// with its classes, or not known where the box's own search gave the records.
struct TotalCase {
    const char* name;
    std::string picture;
    Set set;
    bool known;
};

void PrintTo(const TotalCase& c, std::ostream* out) { *out << c.name << "\n" << c.picture; }

class PackerTotal : public testing::TestWithParam<TotalCase> {};

TEST_P(PackerTotal, IsTheCountOfEveryPackingWhereTheImageWasSearchedToItsEnd)
{
    const TotalCase& c = GetParam();
    const std::unique_ptr<Polyominoes> pieces = MakeTestSet(c.set);
    const std::unique_ptr<QuiloPattern> pattern = PatternFromPicture(c.picture, pieces->GetSquareTotal());
    QuiloPacker packer(*pattern, *pieces);
    while (packer.Step(100) != -1) {
    }
    if (!c.known) {
        EXPECT_EQ(packer.GetPackingTotal(), -1);
        EXPECT_EQ(packer.GetClassTotal(), -1);
        return;
    }
    const PackingCount count = CountPackings(*pattern, *pieces, 2, [](const CountProgress&) {});
    EXPECT_EQ(packer.GetPackingTotal(), static_cast<std::int64_t>(count.packings));
    EXPECT_EQ(packer.GetClassTotal(), static_cast<std::int64_t>(count.distinct));
    EXPECT_EQ(static_cast<std::int64_t>(packer.GetSolutionCount()),
              std::min<std::int64_t>(packer.GetPackingTotal(), QuiloPacker::MAX_SOLUTIONS));
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, PackerTotal,
    testing::Values(TotalCase{"PentominoesAndSquare8x8", ExamplePicture("pentominoes-and-square-8x8.txt"),
                              Set::PentominoesAndSquare, true},
                    TotalCase{"Pentominoes6x10", RectanglePicture(6, 10), Set::Pentominoes, true},
                    TotalCase{"Pentominoes8x8WithoutCentre",
                              "########\n########\n########\n###..###\n###..###\n########\n########\n########",
                              Set::Pentominoes, true},
                    // No symmetry and no narrower image: the box's own search alone.
                    TotalCase{"PentominoesAndSquareCornerMoved",
                              RectanglePicture(8, 7) + "#######.\n#.......\n", Set::PentominoesAndSquare, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A random piece of `size` squares grown square by square, drawn as a pieces
// file draws it.
std::string RandomPieceDrawing(std::mt19937& random, int size)
{
    std::set<std::pair<int, int>> squares{{0, 0}};
    const std::pair<int, int> steps[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    while (static_cast<int>(squares.size()) < size) {
        auto from = squares.begin();
        std::advance(from, random() % squares.size());
        const auto [dx, dy] = steps[random() % 4];
        squares.insert({from->first + dx, from->second + dy});
    }
    std::vector<std::pair<std::int32_t, std::int32_t>> cells(squares.begin(), squares.end());
    cells = Corner(cells);
    std::int32_t width = 0;
    std::int32_t height = 0;
    for (const auto& [x, y] : cells) {
        width = std::max(width, x + 1);
        height = std::max(height, y + 1);
    }
    std::string drawing;
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) {
            drawing += std::find(cells.begin(), cells.end(), std::pair{x, y}) != cells.end() ? '#' : '.';
        }
        drawing += '\n';
    }
    return drawing;
}

// The same drawing, mirrored left to right.
std::string MirroredDrawing(const std::string& drawing)
{
    std::string mirrored;
    std::istringstream rows(drawing);
    for (std::string row; std::getline(rows, row);) {
        mirrored += std::string(row.rbegin(), row.rend()) + '\n';
    }
    return mirrored;
}

// Small random sets of the user's own: one to six pieces of one to four
// squares, some of them drawn again as they are or mirrored (copies in a free
// set; in a one-sided set a mirrored drawing may be another piece), free or
// one-sided, in a box of their squares laid row by row in a random width.
class RandomSet : public testing::TestWithParam<unsigned> {};

TEST_P(RandomSet, CountsAndClassesMatchThePlainSearch)
{
    std::mt19937 random(GetParam());
    std::vector<std::string> drawings;
    const int count = 1 + static_cast<int>(random() % 6);
    for (int j = 0; j < count; ++j) {
        if (!drawings.empty() && random() % 3 == 0) {
            const std::string& earlier = drawings[random() % drawings.size()];
            drawings.push_back(random() % 2 == 0 ? earlier : MirroredDrawing(earlier));
        } else {
            drawings.push_back(RandomPieceDrawing(random, 1 + static_cast<int>(random() % 4)));
        }
    }
    std::string text;
    for (const std::string& drawing : drawings) {
        text += drawing + "\n";
    }
    const Turning turning = random() % 2 == 0 ? Turning::TurnAndMirror : Turning::TurnOnly;
    const std::unique_ptr<Polyominoes> pieces = ParsePieces(text, "random", turning);
    const int width = 2 + static_cast<int>(random() % 4);
    const int squares = pieces->GetSquareTotal();
    std::string box;
    for (int cell = 0; cell < squares; ++cell) {
        box += '#';
        if (cell % width == width - 1 || cell == squares - 1) {
            box += '\n';
        }
    }
    SCOPED_TRACE(text + (turning == Turning::TurnOnly ? "one-sided\n" : "free\n") + box);
    ExpectCountsMatchThePlainSearch(*PatternFromPicture(box, squares), *pieces);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomSet, testing::Range(1u, 41u));

} // namespace

// Counting in parts, as separate processes do: every part of a count in N parts
// counted on its own, on one thread and on two.
struct PartsCase {
    const char* name;
    std::string picture;
    Set set;
};

void PrintTo(const PartsCase& c, std::ostream* out) { *out << c.name << "\n" << c.picture; }

class CountInParts : public testing::TestWithParam<PartsCase> {
protected:
    void SetUp() override
    {
        pieces = MakeTestSet(GetParam().set);
        pattern = PatternFromPicture(GetParam().picture, pieces->GetSquareTotal());
        whole = CountPackings(*pattern, *pieces, 2, [](const CountProgress&) {});
    }

    // Adds up the N parts, each counted on one thread and on two, which must
    // find the same packings, with a progress that ends whole.
    void ExpectPartsAddUp(std::int64_t parts) const
    {
        CountNumber packings = 0;
        std::vector<FixedPackings> kept = whole.fixed;
        for (FixedPackings& symmetry : kept) {
            symmetry.packings = 0;
        }
        for (std::int64_t part = 1; part <= parts; ++part) {
            PackingCount counts[2];
            for (int threads : {1, 2}) {
                std::vector<double> shares;
                CountProgress last;
                counts[threads - 1] = CountPackingsPart(*pattern, *pieces, {part, parts}, threads, [&](const CountProgress& now) {
                    shares.push_back(now.share);
                    last = now;
                });
                EXPECT_TRUE(std::is_sorted(shares.begin(), shares.end())) << "progress never goes back";
                EXPECT_EQ(last.share, 1.0);
                EXPECT_EQ(last.partsDone, last.parts);
                EXPECT_EQ(last.packings, counts[threads - 1].packings);
                EXPECT_EQ(counts[threads - 1].symmetries, whole.symmetries);
                EXPECT_EQ(counts[threads - 1].noPackingProof, whole.noPackingProof);
            }
            EXPECT_EQ(counts[0].packings, counts[1].packings) << "part " << part << "/" << parts << " on 1 and 2 threads";
            ASSERT_EQ(counts[0].fixed.size(), kept.size());
            ASSERT_EQ(counts[1].fixed.size(), kept.size());
            for (std::size_t s = 0; s < kept.size(); ++s) {
                EXPECT_EQ(counts[0].fixed[s].transform, kept[s].transform);
                EXPECT_EQ(counts[0].fixed[s].packings, counts[1].fixed[s].packings)
                    << "part " << part << "/" << parts << " on 1 and 2 threads";
                kept[s].packings += counts[0].fixed[s].packings;
            }
            packings += counts[0].packings;
        }
        EXPECT_EQ(packings, whole.packings) << parts << " parts";
        for (std::size_t s = 0; s < kept.size(); ++s) {
            EXPECT_EQ(kept[s].packings, whole.fixed[s].packings) << parts << " parts, " << TransformName(kept[s].transform);
        }
        CountNumber classes = 0;
        EXPECT_TRUE(ClassesOf(packings, kept, whole.symmetries, classes));
        EXPECT_EQ(classes, whole.distinct) << parts << " parts";
    }

    std::unique_ptr<Polyominoes> pieces;
    std::unique_ptr<QuiloPattern> pattern;
    PackingCount whole;
};

TEST_P(CountInParts, AddUpToTheWholeCountForAnyNumberOfParts)
{
    for (const std::int64_t parts : {1, 2, 3, 7}) {
        ExpectPartsAddUp(parts);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, CountInParts,
    testing::Values(PartsCase{"Pentominoes20x3", RectanglePicture(20, 3), Set::Pentominoes},
                    PartsCase{"Pentominoes6x10", RectanglePicture(6, 10), Set::Pentominoes},
                    PartsCase{"Pentominoes8x8WithoutCentre",
                              "########\n########\n########\n###..###\n###..###\n########\n########\n########",
                              Set::Pentominoes},
                    // No mirror images: only the half turn keeps the set.
                    PartsCase{"TurnedPentominoes6x10", RectanglePicture(6, 10), Set::PentominoesFirstFour},
                    // Copies of one piece.
                    PartsCase{"DominoesInAnLShape", "##..\n##..\n####\n####", Set::Dominoes6},
                    PartsCase{"DominoesInAWideBox", RectanglePicture(6, 2), Set::Dominoes6},
                    // Sets of the user's own: copies of every piece, one-sided
                    // pieces, and pieces of several sizes.
                    PartsCase{"TwoTetrominoSets8x5", ExamplePicture("two-tetromino-sets-8x5.txt"), Set::TwoTetrominoSets},
                    PartsCase{"OneSidedTetrominoes", ExamplePicture("one-sided-tetrominoes-6x5.txt"),
                              Set::OneSidedTetrominoes},
                    PartsCase{"SmallPiecesInAnLShape", "#...\n" + RectanglePicture(4, 3) + "#\n",
                              Set::FewSmallPieces}),
    [](const auto& info) { return std::string(info.param.name); });

// Trees so small that the deepest level the split uses has fewer nodes than
// there are parts: the parts past them count nothing, and the rest still add
// up.
class CountInMoreParts : public CountInParts {};

TEST_P(CountInMoreParts, ThanThereAreSubtreesAddUp)
{
    const std::int64_t subtrees = CountPartSubtrees(*pattern, *pieces, 1000);
    ASSERT_LT(subtrees, 1000) << "a tree too large for this test";
    ExpectPartsAddUp(subtrees + 3);
    for (std::int64_t part = subtrees + 1; part <= subtrees + 3; ++part) {
        EXPECT_EQ(CountPackingsPart(*pattern, *pieces, {part, subtrees + 3}, 1, [](const CountProgress&) {}).packings, 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, CountInMoreParts,
    testing::Values(PartsCase{"DominoesInAStrip", RectanglePicture(8, 1), Set::Dominoes4},
                    PartsCase{"DominoesIn4x2", RectanglePicture(4, 2), Set::Dominoes4},
                    // Ruled out by a proof: nothing in any part.
                    PartsCase{"PentominoesWithoutPacking", "#.\n" + RectanglePicture(59, 1), Set::Pentominoes}),
    [](const auto& info) { return std::string(info.param.name); });

// Many more subtrees than parts, so that a scheduler finds the parts of a
// similar size; the same for every part.
TEST(PartSplit, SharesOutManySubtreesPerPart)
{
    const Polyominoes pieces(5);
    const auto pattern = PatternFromPicture(RectanglePicture(6, 10));
    for (const std::int64_t parts : {1, 7, 64, 1000}) {
        EXPECT_GE(CountPartSubtrees(*pattern, pieces, parts), 64 * parts) << parts << " parts";
    }
}

TEST(PartSplit, RefusesAPartOutOfRange)
{
    const Polyominoes pieces(5);
    const auto pattern = PatternFromPicture(RectanglePicture(6, 10));
    const auto none = [](const CountProgress&) {};
    for (const CountPart part : {CountPart{0, 3}, CountPart{4, 3}, CountPart{1, 0}, CountPart{1, kMaxCountParts + 1}}) {
        EXPECT_THROW(CountPackingsPart(*pattern, pieces, part, 1, none), std::invalid_argument)
            << part.part << "/" << part.parts;
    }
}

// A count past 2^64, exact: 32 dominoes and 32 monominoes in 4 x 24, against a
// count of the domino tilings of the box by rows of cells, with as many
// dominoes, kept in 128 bits (DominoCount.h).
TEST(CountPastSixtyFourBits, IsExact)
{
    ASSERT_EQ(CountText(DominoesAndMonominoes(2, 2, 2)), "2");
    ASSERT_EQ(CountText(DominoesAndMonominoes(3, 2, 1)), "7");
    std::string text;
    for (int j = 0; j < 32; ++j) {
        text += "##\n\n#\n\n";
    }
    const std::unique_ptr<Polyominoes> pieces = ParsePieces(text, "dominoes and monominoes", Turning::TurnAndMirror);
    const auto pattern = PatternFromPicture(RectanglePicture(4, 24), pieces->GetSquareTotal());
    const CountNumber expected = DominoesAndMonominoes(4, 24, 32);
    ASSERT_GT(expected, CountNumber{~std::uint64_t{0}});
    const PackingCount count = CountPackings(*pattern, *pieces, 2, [](const CountProgress&) {});
    EXPECT_EQ(CountText(count.packings), CountText(expected));
    EXPECT_EQ(count.symmetries, 4);
    CountNumber classes = 0;
    EXPECT_TRUE(ClassesOf(count.packings, count.fixed, count.symmetries, classes));
    EXPECT_EQ(CountText(count.distinct), CountText(classes));
    EXPECT_GT(count.distinct * 4, count.packings) << "some packings are their own images";
}
