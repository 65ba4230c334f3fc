// The packer against the plain search of ReferenceSearch, box by box and budget by
// budget: the same solution records in the same order (and so the same bytes in
// a solution file), a count that grows by at most one a call, the same end, and
// after every call that stores a solution, that solution on the board the window
// draws.
#include "tests/support/BoxPictures.h"
#include "tests/support/ReferenceSearch.h"
#include "tests/support/TestPieceSets.h"

#include "drawing/BoardPicture.h"
#include "engine/board/QuiloBox.h"
#include "engine/search/PackingLayout.h"
#include "engine/search/QuiloPacker.h"
#include "model/BoxPicture.h"
#include "model/FileStream.h"
#include "model/Polyominoes.h"
#include "model/QuiloPattern.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Record = std::vector<std::int32_t>;

using Set = TestSet;

std::unique_ptr<Polyominoes> MakeSet(Set set) { return MakeTestSet(set); }

using BoxMaker = std::function<std::unique_ptr<QuiloPattern>(std::int32_t capacity)>;

BoxMaker Picture(std::string picture)
{
    return [picture](std::int32_t capacity) { return PatternFromPicture(picture, capacity); };
}

// The cells of a picture from column `from` on moved `gap` columns further right.
BoxMaker Spread(std::string picture, std::int32_t from, std::int32_t gap)
{
    return [picture, from, gap](std::int32_t capacity) {
        auto pattern = std::make_unique<QuiloPattern>(capacity);
        for (const GridCell& cell : ParseBoxPicture(picture)) {
            pattern->AddCell(cell.x >= from ? cell.x + gap : cell.x, cell.y);
        }
        return pattern;
    };
}

// Each pentomino, in its first orientation, as an island of its own on a
// diagonal: too spread out for the search's grid numbering, and packed exactly
// one way.
std::unique_ptr<QuiloPattern> PentominoIslands(std::int32_t capacity)
{
    const Polyominoes pieces(5);
    auto pattern = std::make_unique<QuiloPattern>(capacity);
    for (std::int32_t j = 0; j < pieces.GetCount(); ++j) {
        for (std::int32_t m = 0; m < 5; ++m) {
            pattern->AddCell(40 * j + pieces.GetColumn(j, 0, m), 9 * j + pieces.GetRow(j, 0, m));
        }
    }
    return pattern;
}

struct BoxCase {
    const char* name;
    BoxMaker box;
    Set set;
    int records; // the first records compared; 0: every record, to the end of the search
};

void PrintTo(const BoxCase& c, std::ostream* out) { *out << c.name; }

const std::array kBoxes = {
    BoxCase{"TetrominoesNineWays", Picture("#####..\n####...\n####...\n####...\n###...."), Set::Tetrominoes, 0},
    BoxCase{"TetrominoesAroundAHole", Picture("######\n###.##\n##.##.\n###.##"), Set::Tetrominoes, 0},
    BoxCase{"TetrominoesOnTwoIslands", Picture("##....#\n##.####\n..#####\n.######"), Set::Tetrominoes, 0},
    BoxCase{"TetrominoesWithoutPacking", Picture(RectanglePicture(5, 4)), Set::Tetrominoes, 0},
    BoxCase{"Pentominoes20x3", Picture(RectanglePicture(20, 3)), Set::Pentominoes, 0},
    BoxCase{"Pentominoes3x20", Picture(RectanglePicture(3, 20)), Set::Pentominoes, 0},
    BoxCase{"Pentominoes6x10", Picture(RectanglePicture(6, 10)), Set::Pentominoes, 300},
    BoxCase{"Pentominoes10x6", Picture(RectanglePicture(10, 6)), Set::Pentominoes, 300},
    // Wide, without symmetry: searched 7 wide, and its dead ends in its own
    // order found out there.
    BoxCase{"PentominoesNineBySevenCut",
            Picture(RectanglePicture(9, 6) + "..######.\n"), Set::Pentominoes, 300},
    BoxCase{"Pentominoes8x8WithoutCentre", Picture(ExamplePicture("pentomino-8x8-hole.txt")), Set::Pentominoes, 0},
    BoxCase{"PentominoesAroundFourHoles",
            Picture("########\n#.######\n########\n##.##.##\n########\n##.#####\n########\n########"),
            Set::Pentominoes, 0},
    BoxCase{"PentominoesBlockAndCross",
            Picture("###########..#.\n###########.###\n###########..#.\n###########\n###########"),
            Set::Pentominoes, 100},
    // The same two parts 65000 columns apart (the plain search scans every column
    // of the board at each step, so only a few records).
    BoxCase{"PentominoesFarApart",
            Spread("###########..#.\n###########.###\n###########..#.\n###########\n###########", 11, 65000),
            Set::Pentominoes, 2},
    BoxCase{"PentominoesScatteredIslands", PentominoIslands, Set::Pentominoes, 0},
    BoxCase{"PentominoesWithALoneCell", Picture("#.\n" + RectanglePicture(59, 1)), Set::Pentominoes, 0},
    BoxCase{"HexominoBlob", Picture(ExamplePicture("hexomino-blob.txt")), Set::Hexominoes, 3},
    // Wide, but far too much to search in its turned image first.
    BoxCase{"HexominoesWide", Picture(WideHexominoBox()), Set::Hexominoes, 2},
    // Nine small pieces of several sizes pack this box in far more ways than
    // the store holds.
    BoxCase{"SmallPiecesUpToTheStoreLimit", Picture(RectanglePicture(6, 4) + "#####.\n"), Set::SmallPieces, 0},
    // Copies: ten dominoes are one kind of piece, laid in set order, so each of
    // the 95 ways to tile the box is one packing.
    BoxCase{"DominoCopies4x5", Picture(RectanglePicture(4, 5)), Set::Dominoes10, 0},
    BoxCase{"DominoCopies5x4", Picture(RectanglePicture(5, 4)), Set::Dominoes10, 0},
    // Sets of the user's own: one-sided pieces, copies of every piece, two sizes,
    // and a single piece in its own shape and in a box it does not fit.
    BoxCase{"OneSidedTetrominoes", Picture(ExamplePicture("one-sided-tetrominoes-6x5.txt")), Set::OneSidedTetrominoes, 0},
    BoxCase{"TwoTetrominoSets8x5", Picture(ExamplePicture("two-tetromino-sets-8x5.txt")), Set::TwoTetrominoSets, 0},
    BoxCase{"TwoTetrominoSets5x8", Picture(RectanglePicture(5, 8)), Set::TwoTetrominoSets, 400},
    BoxCase{"PentominoesAndSquare8x8", Picture(ExamplePicture("pentominoes-and-square-8x8.txt")),
            Set::PentominoesAndSquare, 300},
    BoxCase{"OnePieceInItsShape", Picture(".##\n##.\n.#."), Set::OnePentomino, 0},
    BoxCase{"OnePieceInALine", Picture(RectanglePicture(5, 1)), Set::OnePentomino, 0},
    // Without mirror images a state and its mirror image are not alike, even in a
    // box that is its own mirror image.
    BoxCase{"TurnedPentominoes6x10", Picture(RectanglePicture(6, 10)), Set::PentominoesFirstFour, 0},
    BoxCase{"TurnedPentominoes10x6", Picture(RectanglePicture(10, 6)), Set::PentominoesFirstFour, 120},
    BoxCase{"TurnedPentominoes4x15", Picture(RectanglePicture(4, 15)), Set::PentominoesFirstFour, 0},
    BoxCase{"TurnedPentominoes8x8WithoutCentre", Picture(ExamplePicture("pentomino-8x8-hole.txt")),
            Set::PentominoesFirstFour, 0},
    // A strip too long for the grid numbering.
    BoxCase{"DominoesInALongStrip", Picture(RectanglePicture(64, 2)), Set::Dominoes64, 0},
};

// The table holds boxes of both cell numberings of the bit-set search.
TEST(SearchMatchesReference, TableHasGridAndCellByCellBoxes)
{
    const auto usesGrid = [](const char* name) {
        const BoxCase& c = *std::find_if(kBoxes.begin(), kBoxes.end(),
                                         [&](const BoxCase& box) { return std::string(box.name) == name; });
        const std::unique_ptr<Polyominoes> pieces = MakeSet(c.set);
        const auto pattern = c.box(pieces->GetSquareTotal());
        return PackingLayout::UsesGrid(QuiloBox(*pattern, pieces->GetPieceSize()));
    };
    EXPECT_TRUE(usesGrid("Pentominoes6x10"));
    EXPECT_TRUE(usesGrid("PentominoesFarApart")) << "the empty columns between the parts squeeze to one";
    EXPECT_TRUE(usesGrid("HexominoBlob"));
    EXPECT_FALSE(usesGrid("PentominoesScatteredIslands"));
    EXPECT_FALSE(usesGrid("DominoesInALongStrip"));
}

// What the plain search stores: the records, the board after each one, whether
// it ended, and the bytes of the solution record of a file.
struct Expected {
    std::vector<Record> records;
    std::vector<std::string> boards;
    bool ended = false;
};

struct Search {
    std::unique_ptr<Polyominoes> pieces;
    std::unique_ptr<QuiloPattern> pattern;

    explicit Search(const BoxCase& c)
        : pieces(MakeSet(c.set))
        , pattern(c.box(pieces->GetSquareTotal()))
    {
    }

    std::string Picture(const QuiloBox& box) const { return BoardPicture(box, PieceLetters(*pieces)); }
};

const Expected& ExpectedFor(const BoxCase& c)
{
    static std::map<std::string, Expected> known;
    if (const auto found = known.find(c.name); found != known.end()) {
        return found->second;
    }
    Expected& expected = known[c.name];
    const Search search(c);
    ReferenceSearch reference(*search.pattern, *search.pieces);
    for (;;) {
        const std::int32_t count = reference.Step(INT_MAX);
        if (count == -1) {
            expected.ended = true;
            break;
        }
        expected.records.push_back(reference.GetSolution(count - 1));
        expected.boards.push_back(search.Picture(reference.GetBoard()));
        if (count == c.records) {
            break;
        }
    }
    return expected;
}

std::vector<std::uint8_t> SolutionRecordBytes(const std::vector<Record>& records)
{
    FileStream stream = FileStream::InMemory();
    stream.WriteInt32(static_cast<std::int32_t>(records.size()));
    for (const Record& record : records) {
        stream.WriteInt32s(record);
    }
    return stream.Bytes();
}

class SearchMatchesReference : public testing::TestWithParam<std::tuple<BoxCase, std::int32_t>> {};

TEST_P(SearchMatchesReference, StoresTheSameRecordsWithTheNewOneOnTheBoard)
{
    const auto& [c, budget] = GetParam();
    const Expected& expected = ExpectedFor(c);
    const Search search(c);
    QuiloPacker packer(*search.pattern, *search.pieces);

    std::int32_t count = 0;
    std::int32_t result = 0;
    while ((result = packer.Step(budget)) != -1) {
        ASSERT_TRUE(result == count || result == count + 1) << result << " after " << count;
        if (result == count) {
            continue;
        }
        count = result;
        ASSERT_LE(static_cast<std::size_t>(count), expected.records.size()) << "a solution too many";
        const std::int32_t* stored = packer.GetSolution(count - 1);
        const std::size_t k = static_cast<std::size_t>(count - 1);
        ASSERT_EQ(Record(stored, stored + 2 * packer.GetPieceCount()), expected.records[k]) << "solution " << count;
        ASSERT_EQ(search.Picture(packer.GetBoardOnView()), expected.boards[k]) << "solution " << count;
        if (count == c.records) {
            break;
        }
    }
    EXPECT_EQ(static_cast<std::size_t>(count), expected.records.size());
    EXPECT_EQ(result == -1, expected.ended);

    FileStream written = FileStream::InMemory();
    packer.WriteSolutions(written);
    EXPECT_EQ(written.Bytes(), SolutionRecordBytes(expected.records));

    if (expected.ended) {
        const std::string board = search.Picture(packer.GetSearchBoard());
        EXPECT_EQ(packer.Step(budget), -1);
        EXPECT_EQ(packer.Step(1), -1);
        EXPECT_EQ(packer.GetSolutionCount(), count);
        EXPECT_EQ(search.Picture(packer.GetSearchBoard()), board) << "a finished search changes nothing";
    }
}

INSTANTIATE_TEST_SUITE_P(Boxes, SearchMatchesReference,
                         testing::Combine(testing::ValuesIn(kBoxes), testing::Values(1, 2, 3, 7, 100, INT_MAX)),
                         [](const auto& info) {
                             const std::int32_t budget = std::get<1>(info.param);
                             return std::string(std::get<0>(info.param).name) + "_Budget"
                                 + (budget == INT_MAX ? std::string("Unbounded") : std::to_string(budget));
                         });

class OwnSearchAlone : public testing::TestWithParam<BoxCase> {};

// With the image's search given up at once, the box's own search stores the
// records, asking the image (ImageOracle.h) about its states where the box is
// wide: the same records as the plain search.
TEST_P(OwnSearchAlone, StoresTheSameRecordsAskingItsImageAboutItsStates)
{
    const BoxCase& c = GetParam();
    const Expected& expected = ExpectedFor(c);
    const Search search(c);
    QuiloPacker packer(*search.pattern, *search.pieces, FirstPhaseTurns{64, 0, 0, 1});
    for (std::int32_t count = 0; (c.records == 0 || count < c.records) && count != -1;) {
        count = packer.Step(100);
    }
    std::vector<Record> records;
    for (std::int32_t k = 0; k < packer.GetSolutionCount(); ++k) {
        records.emplace_back(packer.GetSolution(k), packer.GetSolution(k) + 2 * packer.GetPieceCount());
    }
    EXPECT_EQ(records, expected.records);
}

INSTANTIATE_TEST_SUITE_P(Boxes, OwnSearchAlone, testing::ValuesIn(kBoxes),
                         [](const auto& info) { return std::string(info.param.name); });

// A wide box whose image takes long to search: the box's own search takes turns
// with it, so its first record is stored long before the image is done.
TEST(QuiloPacker, FirstRecordComesBeforeTheImageIsSearched)
{
    const std::string picture = ".#######.\n#########\n#########\n#########\n#########\n#########\n.########\n";
    const Polyominoes pieces(5);
    const std::unique_ptr<QuiloPattern> pattern = PatternFromPicture(picture, pieces.GetSquareTotal());
    ReferenceSearch reference(*pattern, pieces);
    ASSERT_EQ(reference.Step(INT_MAX), 1);

    QuiloPacker packer(*pattern, pieces);
    while (packer.Step(100) == 0) {
    }
    ASSERT_EQ(packer.GetSolutionCount(), 1);
    const std::int32_t* stored = packer.GetSolution(0);
    EXPECT_EQ(Record(stored, stored + 2 * packer.GetPieceCount()), reference.GetSolution(0));
    // The image's search alone takes about 2.5 million nodes to its end.
    EXPECT_LT(packer.GetNodeCount(), 300'000u);
    EXPECT_LT(packer.GetProgress(), 0.5);
}

// The estimate of a search tree from random paths: near the real tree on
// average, the same for the same seed, and taken in the middle of a search
// without changing what the search finds next.
TEST(PackingSearch, EstimatesItsTreeFromRandomPathsWithoutLosingItsPlace)
{
    const Polyominoes pieces(4);
    const std::unique_ptr<QuiloPattern> pattern = PatternFromPicture(RectanglePicture(5, 4), 20);
    const QuiloBox box(*pattern, pieces.GetLargestPieceSize());
    const std::unique_ptr<PackingLayout> layout = MakePackingLayout(box, pieces);
    ASSERT_TRUE(layout);

    // Without the dead-end table the search enters exactly the tree the paths sample.
    const std::unique_ptr<PackingSearch> whole = MakePackingSearch(*layout);
    whole->DisablePruning();
    const TreeEstimate estimate = whole->EstimateTree(20'000, 7);
    std::uint64_t packings = 0;
    for (PackingSearch::Outcome outcome; (outcome = whole->Advance(INT_MAX)) != PackingSearch::Outcome::Exhausted;) {
        packings += outcome == PackingSearch::Outcome::Found ? 1 : 0;
    }
    const auto nodes = static_cast<double>(whole->NodesEntered());
    EXPECT_NEAR(estimate.nodes, nodes, 0.1 * nodes);
    EXPECT_EQ(packings, 0u) << "no tetromino packing fills 5 x 4";

    const std::unique_ptr<PackingSearch> again = MakePackingSearch(*layout);
    again->DisablePruning();
    const std::uint64_t entered = again->NodesEntered();
    EXPECT_EQ(again->EstimateTree(20'000, 7).nodes, estimate.nodes);
    EXPECT_EQ(again->NodesEntered(), entered) << "the paths' nodes are not the search's";

    // On a box with packings, an estimate between two packings changes nothing.
    const Polyominoes pentominoes(5);
    const std::unique_ptr<QuiloPattern> strip = PatternFromPicture(RectanglePicture(20, 3), 60);
    const QuiloBox stripBox(*strip, 5);
    const std::unique_ptr<PackingLayout> stripLayout = MakePackingLayout(stripBox, pentominoes);
    const auto packingsOf = [&](bool estimateBetween) {
        const std::unique_ptr<PackingSearch> search = MakePackingSearch(*stripLayout);
        std::vector<Record> found;
        while (search->Advance(INT_MAX) == PackingSearch::Outcome::Found) {
            Record record;
            for (int i = 0; i < search->PathLength(); ++i) {
                record.push_back(search->PathPlacement(i));
                record.push_back(search->PathAnchor(i));
            }
            found.push_back(record);
            if (estimateBetween) {
                EXPECT_GT(search->EstimateTree(50, found.size()).nodes, 1.0);
            }
        }
        return found;
    };
    const std::vector<Record> plain = packingsOf(false);
    EXPECT_EQ(plain.size(), 8u);
    EXPECT_EQ(packingsOf(true), plain);
}

} // namespace
