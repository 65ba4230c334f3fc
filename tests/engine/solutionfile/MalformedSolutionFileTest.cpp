// Files that break one consistency condition each, or carry an absurd count: every
// one is refused with a message that names the file and what is wrong, and the
// caller keeps what it held.
#include "tests/support/SolutionFileSupport.h"

#include "engine/solutionfile/SolutionFile.h"
#include "model/FileStream.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

namespace {

// The first two packings of the pentominoes in the 6 x 10 box, as a file cut into
// its three records.
struct Parts {
    // Capacity, then the cell count, then the columns of all cells followed by all their rows.
    // With 60 cells the columns lie at 2 to 61 and the rows at 62 to 121, so cell 1 is box[2] and
    // box[62].
    Ints box;
    // Piece size and piece count, then for each piece its square count, its orientation count and
    // the codes of its orientations, one after another.
    Ints set;
    // The solution count, then 12 pairs a solution: an orientation index counted through the whole
    // set, and the anchor on the board.
    Ints solutions;

    // Index in `set` of the codes of orientation k of piece j (from 0).
    std::size_t Codes(int j, int k) const
    {
        // Skips the piece size and the piece count; at then stands on the square count of piece 0.
        std::size_t at = 2;
        for (int i = 0; i < j; ++i) {
            // The step is read from the set as it stands, so an index must be taken before the
            // counts of an earlier piece are spoiled.
            at += 2 + static_cast<std::size_t>(set[at + 1] * set[at]);
        }
        // The two counts of piece j sit just before its first code: Codes(0, 0) is 4, its square
        // count is at 2 and its orientation count at 3.
        return at + 2 + static_cast<std::size_t>(k * set[at]);
    }
    // Index in `solutions` of pair i of solution s (from 0).
    static std::size_t Pair(int s, int i) { return 1 + static_cast<std::size_t>(24 * s + 2 * i); }

    // Joins the records as they are, without bringing any count into line, so a spoiled count
    // reaches the reader.
    Bytes File() const
    {
        Ints all = box;
        all.insert(all.end(), set.begin(), set.end());
        all.insert(all.end(), solutions.begin(), solutions.end());
        return ToBytes(all);
    }
};

const Solved& Base()
{
    // Solved once, at the first call, and shared by all cases; they spoil copies of its bytes,
    // never this object.
    static const Solved solved(RectanglePicture(6, 10), 5, 2);
    return solved;
}

Parts BaseParts()
{
    const Ints ints = ToInts(Base().FileBytes());
    // Two counts and 60 columns and rows make 122 ints. This offset and the next hold only for
    // this box and this set.
    const auto setStart = ints.begin() + 2 + 2 * 60;
    // The set record is 341 ints: 2 counts, 2 more for each of 12 pieces, and 5 codes for each of
    // 63 orientations.
    const auto solutionStart = setStart + 1364 / 4;
    return {Ints(ints.begin(), setStart), Ints(setStart, solutionStart), Ints(solutionStart, ints.end())};
}

// An anchor other than its own at which pair 0 of solution 0 lies wholly on box
// cells: there it covers a cell of another piece.
std::int32_t OverlappingAnchor()
{
    const QuiloPacker& packer = *Base().packer;
    const QuiloBox& board = packer.GetSearchBoard();
    const std::int32_t* entry = packer.GetPlacement(packer.GetSolution(0)[0]);
    // Leaves out GetBoxColumns() indices at either end of the board.
    for (std::int32_t a = board.GetBoxColumns(); a < board.GetCellCount() - board.GetBoxColumns(); ++a) {
        // Only CELL_OUTSIDE matters here, so pieces the search has left on the board make no
        // difference. Its own anchor is ruled out because there the piece overlaps nothing.
        bool onBox = a != packer.GetSolution(0)[1] && board.GetCell(a) != CELL_OUTSIDE;
        // Square 0 is the anchor itself, checked above; the loop stops at the first square outside
        // the box, so later offsets are not looked up.
        for (int m = 1; m < 5 && onBox; ++m) {
            onBox = board.GetCell(a + entry[m]) != CELL_OUTSIDE;
        }
        if (onBox) {
            return a;
        }
    }
    return -1;
}

// One way to spoil the good file, and a part of the message it must bring.
struct MalformedCase {
    const char* name;
    std::function<void(Parts&)> spoil;
    const char* message;
};

// GoogleTest calls this to show a case by its name instead of dumping its bytes.
void PrintTo(const MalformedCase& c, std::ostream* out) { *out << c.name; }

class MalformedFile : public testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedFile, IsRefusedWithWhatIsWrong)
{
    Parts parts = BaseParts();
    GetParam().spoil(parts);
    FileStream good = FileStream::FromBytes(Base().FileBytes());
    SolutionFile held = ReadSolutionFile(good, "good.tlm");
    const QuiloPacker* heldPacker = held.packer.get();
    try {
        FileStream stream = FileStream::FromBytes(parts.File());
        // The reader must throw before the assignment takes place; that is what leaves held as it
        // was.
        held = ReadSolutionFile(stream, "bad.tlm");
        ADD_FAILURE() << "opened";
    } catch (const SolutionFileError& error) {
        const std::string text = error.what();
        EXPECT_EQ(text.find("bad.tlm: "), 0u) << text;
        EXPECT_NE(text.find(GetParam().message), std::string::npos) << text;
    }
    // Comparing the pointer shows it is the same packer, not an equal one read again.
    EXPECT_EQ(held.packer.get(), heldPacker);
    EXPECT_EQ(held.packer->GetSolutionCount(), 2);
}

void Swap(Ints& ints, std::size_t a, std::size_t b)
{
    std::swap(ints[a], ints[b]);
}

// Each change leaves the other conditions alone, so that its own message appears. NoCells empties
// the solutions too, since they would need cells. A count of 512 comes with a capacity of 512 to
// get past the room check, and then asks for 1024 coordinates from a file of 512 ints.
// ScatteredCells moves the last cell, which keeps the cells in order.
INSTANTIATE_TEST_SUITE_P(
    Box, MalformedFile,
    testing::Values(
        MalformedCase{"NoCells", [](Parts& p) { p.box = {60, 0}; p.solutions = {0}; }, "the box has no cells"},
        MalformedCase{"MoreCellsThanRoom", [](Parts& p) { p.box[0] = 59; }, "holds 60 cells but has room for 59"},
        MalformedCase{"NegativeCount", [](Parts& p) { p.box[1] = -1; }, "holds -1 cells"},
        MalformedCase{"AbsurdCapacity", [](Parts& p) { p.box[0] = INT_MAX; }, "capacity of 2147483647 cells"},
        MalformedCase{"CountBeyondTheFile", [](Parts& p) { p.box[0] = p.box[1] = 512; }, "Stream read error"},
        MalformedCase{"CellsOutOfOrder", [](Parts& p) { Swap(p.box, 2, 3); }, "cell 2 (0, 0) of the box comes before cell 1 (1, 0)"},
        MalformedCase{"RepeatedCell", [](Parts& p) { p.box[3] = 0; }, "cell 2 (0, 0) of the box repeats"},
        MalformedCase{"NegativeColumn", [](Parts& p) { p.box[2] = -1; }, "cell 1 (-1, 0) of the box lies outside the grid"},
        MalformedCase{"ScatteredCells", [](Parts& p) { p.box[61] = p.box[121] = 65535; },
                      "more than a board can hold (at most 1048576 cells, with a border of one cell around the box)"},
        MalformedCase{"CapacityNotTheSetsSquares", [](Parts& p) { p.box[0] = 61; },
                      "room for 61 cells, but the 12 pieces of 5 squares cover 60"}),
    [](const auto& info) { return std::string(info.param.name); });

// Pieces and orientations are counted from 1 in the messages but from 0 in Codes, so Codes(1, 1)
// is orientation 2 of piece 2. A count of 64 pieces passes the range check that 1000000 fails, and
// is refused for want of data.
INSTANTIATE_TEST_SUITE_P(
    PieceSet, MalformedFile,
    testing::Values(
        MalformedCase{"PieceSizeOutOfRange", [](Parts& p) { p.set[0] = 99; }, "piece size of 99"},
        MalformedCase{"NoPieces", [](Parts& p) { p.set[1] = 0; }, "gives 0 pieces"},
        MalformedCase{"AbsurdPieceCount", [](Parts& p) { p.set[1] = 1000000; }, "gives 1000000 pieces"},
        MalformedCase{"PieceCountBeyondTheFile", [](Parts& p) { p.set[1] = 64; }, "Stream read error"},
        MalformedCase{"SquareCountNotThePieceSize", [](Parts& p) { p.set[p.Codes(1, 0) - 2] = 4; },
                      "piece 2 of the set: it has 4 squares, but the set's pieces have 5"},
        MalformedCase{"AbsurdSquareCount", [](Parts& p) { p.set[p.Codes(1, 0) - 2] = 1 << 30; }, "it has 1073741824 squares"},
        MalformedCase{"NoOrientations", [](Parts& p) { p.set[p.Codes(0, 0) - 1] = 0; }, "it has 0 orientations"},
        MalformedCase{"NineOrientations", [](Parts& p) { p.set[p.Codes(0, 0) - 1] = 9; }, "it has 9 orientations"},
        MalformedCase{"CodesNotAscending", [](Parts& p) { Swap(p.set, p.Codes(1, 1), p.Codes(1, 1) + 1); },
                      "orientation 2 of piece 2 has codes that are not strictly ascending"},
        MalformedCase{"RepeatedCode", [](Parts& p) { p.set[p.Codes(1, 1) + 1] = p.set[p.Codes(1, 1)]; },
                      "not strictly ascending"},
        MalformedCase{"CodeBelowTheSquare", [](Parts& p) { p.set[p.Codes(0, 0) + 4] = 25; },
                      "orientation 1 of piece 1 has code 25, outside its 5 x 5 square"},
        MalformedCase{"NegativeCode", [](Parts& p) { p.set[p.Codes(0, 0)] = -1; }, "has code -1"},
        MalformedCase{"OffTheTopRow",
                      [](Parts& p) {
                          // Codes run row by row through the 5 x 5 square, so adding 5 moves the
                          // shape down one row and keeps the codes ascending.
                          for (int m = 0; m < 5; ++m) {
                              p.set[p.Codes(0, 0) + static_cast<std::size_t>(m)] += 5;
                          }
                      },
                      "orientation 1 of piece 1 does not touch the top row"},
        MalformedCase{"OffTheLeftColumn",
                      [](Parts& p) {
                          // Adding 1 moves the shape one column right.
                          for (int m = 0; m < 5; ++m) {
                              p.set[p.Codes(0, 0) + static_cast<std::size_t>(m)] += 1;
                          }
                      },
                      "does not touch the left column"},
        MalformedCase{"RepeatedOrientation",
                      [](Parts& p) {
                          // Copies all five codes, so the orientation is sound by itself and only
                          // the comparison with orientation 1 can refuse it.
                          for (int m = 0; m < 5; ++m) {
                              p.set[p.Codes(2, 2) + static_cast<std::size_t>(m)] = p.set[p.Codes(2, 0) + static_cast<std::size_t>(m)];
                          }
                      },
                      "orientation 3 of piece 3 repeats orientation 1"}),
    [](const auto& info) { return std::string(info.param.name); });

// 10000 solutions are within the limit, so that count fails only when the data runs out, while
// 10001 is refused outright. The board has 96 cells, 8 x 12 with the border around the 6 x 10 box.
// Anchor 0 is thus a valid index but lies on the border, which gives a different message from an
// index beyond the board.
INSTANTIATE_TEST_SUITE_P(
    Solutions, MalformedFile,
    testing::Values(
        MalformedCase{"MoreThanTheStoreHolds", [](Parts& p) { p.solutions[0] = 10001; }, "gives 10001 solutions"},
        MalformedCase{"NegativeSolutionCount", [](Parts& p) { p.solutions[0] = -1; }, "gives -1 solutions"},
        MalformedCase{"SolutionCountBeyondTheFile", [](Parts& p) { p.solutions[0] = 10000; },
                      "Stream read error: the file ends inside its solution record"},
        MalformedCase{"PlacementIndexPastTheSet", [](Parts& p) { p.solutions[Parts::Pair(1, 3)] = 63; },
                      "solution 2 names orientation 63, but the set has orientations 0 to 62"},
        MalformedCase{"NegativePlacementIndex", [](Parts& p) { p.solutions[Parts::Pair(0, 0)] = -1; }, "names orientation -1"},
        MalformedCase{"PieceTwice",
                      [](Parts& p) { p.solutions[Parts::Pair(0, 5)] = p.solutions[Parts::Pair(0, 4)]; }, "twice"},
        MalformedCase{"AnchorPastTheBoard", [](Parts& p) { p.solutions[Parts::Pair(0, 0) + 1] = 1 << 30; },
                      "at board index 1073741824, outside the board's 96 cells"},
        MalformedCase{"NegativeAnchor", [](Parts& p) { p.solutions[Parts::Pair(0, 0) + 1] = -8; }, "outside the board"},
        MalformedCase{"AnchorOnTheBorder", [](Parts& p) { p.solutions[Parts::Pair(0, 0) + 1] = 0; }, "partly outside the box"},
        MalformedCase{"PieceOverAnother", [](Parts& p) { p.solutions[Parts::Pair(0, 0) + 1] = OverlappingAnchor(); },
                      "over another piece"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
