// Proofs that a box has no packing: the boxes each check refuses, with the
// figures the reason gives; every box that has a packing passing them all (the
// example boxes, and boxes made by laying random packings); and the packer and
// the counter ending at once on a refused box.
#include "tests/support/BoxPictures.h"
#include "tests/support/TestPieceSets.h"

#include "engine/counting/PackingCount.h"
#include "engine/proofs/PackingProofs.h"
#include "engine/search/QuiloPacker.h"
#include "model/BoxPicture.h"
#include "model/QuiloPattern.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Copies out only the reason, so a test can hold it after the pieces, the pattern and the proof
// itself are gone. No value means that no check refused the box, not that a packing was found.
std::optional<std::string> ProofFor(const std::string& picture, TestSet set)
{
    const std::unique_ptr<Polyominoes> pieces = MakeTestSet(set);
    const auto pattern = PatternFromPicture(picture);
    const std::optional<NoPackingProof> proof = FindNoPackingProof(*pattern, *pieces);
    return proof ? std::optional(proof->reason) : std::nullopt;
}

// One box with the set that cannot fill it. The name becomes part of the test's name, so it must
// be unique within its instantiation and hold only letters, digits and underscores.
struct RefusedBox {
    std::string name;
    std::string picture;
    TestSet set;
    // Looked up as a substring, so a case can leave out the start of a long sentence and still pin
    // down its figures.
    std::string reason; // the whole sentence, or a part of it
};

// Prints the picture under the name, so that a failing case shows the box itself.
void PrintTo(const RefusedBox& c, std::ostream* out) { *out << c.name << "\n" << c.picture; }

// Equal colours mean a difference of 0, which is not in the list: it starts at 2 and rises in
// steps of 4. The text must match the engine's word for word, as the search and count tests below
// compare it whole.
const std::string kHexominoColours = "No packing exists: on a chessboard colouring the box has as many cells of one "
                                     "colour as of the other, and the 35 hexominoes always cover 2, 6, 10, 14, 18 or "
                                     "22 more of one colour.";
const std::string kTetrominoColours = "No packing exists: on a chessboard colouring the box has as many cells of one "
                                      "colour as of the other, and the 5 tetrominoes always cover 2 more of one colour.";

class RefusedBoxes : public testing::TestWithParam<RefusedBox> {};

TEST_P(RefusedBoxes, AreRefusedWithTheReason)
{
    const RefusedBox& c = GetParam();
    const std::optional<std::string> proof = ProofFor(c.picture, c.set);
    // Has to stop the test here when there is no proof, because the next line dereferences it.
    ASSERT_TRUE(proof.has_value());
    EXPECT_NE(proof->find(c.reason), std::string::npos) << *proof;
}

// Every rectangle the hexominoes or the tetrominoes could fill by size, both ways up.
std::vector<RefusedBox> Rectangles()
{
    std::vector<RefusedBox> boxes;
    // A piece size other than 6 is taken as the tetrominoes. A 15 x 14 entry of size 6 gives the
    // case Hexominoes15x14, expected to fail on colours alone.
    for (const RectangleWithoutPacking& r : RectanglesWithoutPacking()) {
        const bool hexominoes = r.pieceSize == 6;
        boxes.push_back({(hexominoes ? "Hexominoes" : "Tetrominoes") + std::to_string(r.width) + "x"
                             + std::to_string(r.height),
                         RectanglePicture(r.width, r.height), hexominoes ? TestSet::Hexominoes : TestSet::Tetrominoes,
                         hexominoes ? kHexominoColours : kTetrominoColours});
    }
    return boxes;
}

INSTANTIATE_TEST_SUITE_P(EveryRectangle, RefusedBoxes, testing::ValuesIn(Rectangles()),
                         [](const auto& info) { return info.param.name; });

// The 15 x 14 rectangle with its top left cell moved beside the second row: a
// cell of the same colour.
std::string CornerMovedToTheSameColour()
{
    // The dot leaves the top left cell empty. The first row then has 14 cells, the second 16 and
    // the other twelve 15 each, 210 in all, as many as 35 hexominoes cover. The cell goes from row
    // 0, column 0 to row 1, column 15; both sums of row and column are even, so the colours stay
    // balanced.
    std::string picture = ".";
    picture += RectanglePicture(14, 1) + RectanglePicture(16, 1) + RectanglePicture(15, 12);
    return picture;
}

// Except for the box of 54 cells, each box has as many cells as its set has squares, so size alone
// cannot refuse it. In the comb, the 15 teeth share one colour, the full row is balanced and the
// row of 15 adds 1, which makes 16; the pieces reach at most 11 + 3 = 14. The parts of 31 and 29
// cells add up to 60, but 31 leaves 1 over when divided by 5. The island of 4 cells is a whole
// number of tetrominoes and balanced in colour, so only the lack of a straight line of 4 refuses
// it.
INSTANTIATE_TEST_SUITE_P(
    Shapes, RefusedBoxes,
    testing::Values(
        RefusedBox{"HexominoesCornerMovedToTheSameColour", CornerMovedToTheSameColour(), TestSet::Hexominoes,
                   kHexominoColours},
        RefusedBox{"TetrominoesInACross", "..##..\n..##..\n######\n######\n..##..\n..##..", TestSet::Tetrominoes,
                   kTetrominoColours},
        // The cross covers 3 more of one colour, the other pentominoes 1.
        RefusedBox{"PentominoesInAComb", "#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.\n" + RectanglePicture(30, 1)
                       + RectanglePicture(15, 1),
                   TestSet::Pentominoes,
                   "on a chessboard colouring the box has 16 more cells of one colour than of the other, and the 12 "
                   "pentominoes cover as many of each colour or 2, 4, 6, ... or 14 more of one."},
        RefusedBox{"TooFewCells", RectanglePicture(6, 9), TestSet::Pentominoes,
                   "No packing exists: the box has 54 cells, and the 12 pentominoes have 60 squares."},
        RefusedBox{"PartsOf31And29Cells", RectanglePicture(31, 1) + "\n" + RectanglePicture(29, 1),
                   TestSet::Pentominoes,
                   "No packing exists: the part of the box that holds the cell in row 1, column 1 has 31 cells, which "
                   "is not a whole number of pieces of 5 squares."},
        RefusedBox{"SquareIslandWithoutFittingPiece", "####\n####\n####\n####\n\n##\n##",
                   TestSet::StraightTetrominoes5, "No packing exists: no piece fits over the box cell in row 6, column 1."}),
    [](const auto& info) { return info.param.name; });

// A box expected to pass, so it carries no reason. A proof found for a box that can be packed
// would end a search that has something to find.
struct PackableBox {
    const char* name;
    std::string picture;
    TestSet set;
};

void PrintTo(const PackableBox& c, std::ostream* out) { *out << c.name; }

class PackableBoxes : public testing::TestWithParam<PackableBox> {};

TEST_P(PackableBoxes, PassEveryCheck)
{
    const std::optional<std::string> proof = ProofFor(GetParam().picture, GetParam().set);
    // The proof is dereferenced only when the expectation fails, which is just when it holds a
    // value.
    EXPECT_FALSE(proof.has_value()) << *proof;
}

// A hexomino box belongs here only if its colours are out of balance by an amount the pieces can
// cover; a balanced one would be refused like the rectangles above.
INSTANTIATE_TEST_SUITE_P(
    Examples, PackableBoxes,
    testing::Values(PackableBox{"Pentominoes6x10", ExamplePicture("pentomino-6x10.txt"), TestSet::Pentominoes},
                    PackableBox{"Pentominoes10x6", ExamplePicture("pentomino-10x6.txt"), TestSet::Pentominoes},
                    PackableBox{"Pentominoes5x12", ExamplePicture("pentomino-5x12.txt"), TestSet::Pentominoes},
                    PackableBox{"Pentominoes4x15", ExamplePicture("pentomino-4x15.txt"), TestSet::Pentominoes},
                    PackableBox{"Pentominoes20x3", ExamplePicture("pentomino-20x3.txt"), TestSet::Pentominoes},
                    PackableBox{"Pentominoes8x8WithoutCentre", ExamplePicture("pentomino-8x8-hole.txt"),
                                TestSet::Pentominoes},
                    PackableBox{"TurnedPentominoes6x10", RectanglePicture(6, 10), TestSet::PentominoesFirstFour},
                    PackableBox{"HexominoBlob", ExamplePicture("hexomino-blob.txt"), TestSet::Hexominoes},
                    PackableBox{"HexominoesCornerMoved", ExamplePicture("hexomino-15x14-corner-moved.txt"),
                                TestSet::Hexominoes}),
    [](const auto& info) { return std::string(info.param.name); });

// A packing laid at random: each piece in a random orientation at a random
// place in a square just large enough, where it overlaps no piece laid before.
// The picture of the cells covered is a box that has a packing.
std::string RandomPackingPicture(const Polyominoes& pieces, std::mt19937& random)
{
    int squares = 0;
    for (int j = 0; j < pieces.GetCount(); ++j) {
        squares += pieces.GetPiece(j).GetSquareCount();
    }
    // Leaves room for random laying to succeed: 60 squares give 11 + 4 = 15, so the pentominoes
    // have 225 starting places for 60 cells.
    const int side = static_cast<int>(1.5 * std::sqrt(squares)) + 4;
    for (;;) {
        std::set<std::pair<int, int>> covered;
        bool laid = true;
        // Stops at the first piece that finds no place, leaving laid false for the check after the
        // loop.
        for (int j = 0; j < pieces.GetCount() && laid; ++j) {
            laid = false;
            // The limit of 200 keeps a crowded layout from looping forever on one piece.
            for (int attempt = 0; attempt < 200 && !laid; ++attempt) {
                const int k = std::uniform_int_distribution<int>(0, pieces.GetOrientationCount(j) - 1)(random);
                const int row = std::uniform_int_distribution<int>(0, side - 1)(random);
                const int column = std::uniform_int_distribution<int>(0, side - 1)(random);
                std::vector<std::pair<int, int>> cells;
                for (int m = 0; m < pieces.GetPiece(j).GetSquareCount(); ++m) {
                    cells.emplace_back(row + pieces.GetRow(j, k, m), column + pieces.GetColumn(j, k, m));
                }
                // Tests all cells before any is added, so a rejected attempt leaves the covered
                // set as it was.
                laid = std::none_of(cells.begin(), cells.end(), [&](const auto& c) { return covered.count(c) > 0; });
                if (laid) {
                    covered.insert(cells.begin(), cells.end());
                }
            }
        }
        // Starts again with an empty set, but the generator runs on, so the next try differs from
        // the failed one.
        if (!laid) {
            continue;
        }
        std::string picture;
        // Twice the side, because only a piece's starting place is kept below side and its squares
        // can lie beyond it. With side 15, a square 4 rows below a start in row 14 is in row 18. A
        // cell cut off here would leave a picture that the laid pieces no longer fill.
        for (int row = 0; row < 2 * side; ++row) {
            for (int column = 0; column < 2 * side; ++column) {
                picture += covered.count({row, column}) > 0 ? '#' : '.';
            }
            picture += '\n';
        }
        return picture;
    }
}

class RandomPackings : public testing::TestWithParam<TestSet> {};

TEST_P(RandomPackings, PassEveryCheck)
{
    const std::unique_ptr<Polyominoes> pieces = MakeTestSet(GetParam());
    // The fixed seed repeats the same boxes on each run with the same standard library. One
    // generator serves all 150 boxes, so each box depends on the draws made for those before it.
    std::mt19937 random(20261216);
    for (int box = 0; box < 150; ++box) {
        const std::string picture = RandomPackingPicture(*pieces, random);
        const std::optional<NoPackingProof> proof = FindNoPackingProof(*PatternFromPicture(picture), *pieces);
        // Stops at the first refused box and prints it, since the picture alone is enough to
        // repeat the failure.
        ASSERT_FALSE(proof.has_value()) << proof->reason << "\n" << picture;
    }
}

std::string SetName(const testing::TestParamInfo<TestSet>& info)
{
    switch (info.param) {
    case TestSet::Tetrominoes: return "Tetrominoes";
    case TestSet::Pentominoes: return "Pentominoes";
    case TestSet::Hexominoes: return "Hexominoes";
    case TestSet::PentominoesFirstFour: return "TurnedPentominoes";
    // Stands for the one set without a case of its own, Dominoes10. A further set added to the
    // list below needs its own case, or two tests would get the same name.
    default: return "Dominoes";
    }
}

INSTANTIATE_TEST_SUITE_P(Sets, RandomPackings,
                         testing::Values(TestSet::Tetrominoes, TestSet::Pentominoes, TestSet::Hexominoes,
                                         TestSet::PentominoesFirstFour, TestSet::Dominoes10),
                         SetName);

TEST(RefusedBox, EndsTheSearchAtOnceWithNothingStored)
{
    const std::unique_ptr<Polyominoes> pieces = MakeTestSet(TestSet::Hexominoes);
    const auto pattern = PatternFromPicture(RectanglePicture(15, 14));
    QuiloPacker packer(*pattern, *pieces);
    EXPECT_EQ(packer.GetNoPackingProof(), kHexominoColours);
    EXPECT_EQ(packer.Step(100), -1);
    EXPECT_EQ(packer.GetSolutionCount(), 0);

    // Counts from the pattern and the pieces, not from the packer, so this covers the counter's
    // own use of the proof. It asks for two threads and ignores the progress reports.
    const PackingCount count = CountPackings(*pattern, *pieces, 2, [](const CountProgress&) {});
    EXPECT_EQ(count.packings, 0u);
    EXPECT_EQ(count.distinct, 0u);
    EXPECT_EQ(count.noPackingProof, kHexominoColours);
}

TEST(PackableBox, SearchesWithoutAReason)
{
    const std::unique_ptr<Polyominoes> pieces = MakeTestSet(TestSet::Pentominoes);
    const auto pattern = PatternFromPicture(RectanglePicture(20, 3));
    QuiloPacker packer(*pattern, *pieces);
    EXPECT_EQ(packer.GetNoPackingProof(), "");
    std::int32_t count = 0;
    // A result of 0 means that the call found nothing but the search can go on, so it is called
    // again. An exhausted search returns -1, which also ends the loop and then fails the
    // expectation of one packing.
    while ((count = packer.Step(INT32_MAX)) == 0) {
    }
    EXPECT_EQ(count, 1);
}

} // namespace
