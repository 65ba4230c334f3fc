// The packing search: known counts, record order independent of the budget and of
// the pruning, the solution store's limit, and showing solutions during a search.
#include "drawing/BoardPicture.h"
#include "engine/search/QuiloPacker.h"
#include "model/BoxPicture.h"
#include "model/Polyominoes.h"
#include "model/QuiloPattern.h"
#include "tests/support/BoxPictures.h"
#include "tests/support/TestPieceSets.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <set>
#include <span>
#include <string_view>
#include <string>
#include <vector>

namespace {

using Record = std::vector<int>;

struct Search {
    std::unique_ptr<QuiloPattern> pattern;
    Polyominoes pieces;
    std::unique_ptr<QuiloPacker> packer;

    Search(const std::string& picture, int pieceSize, FirstPhaseTurns turns = {})
        : pieces(pieceSize)
    {
        pattern = PatternFromPicture(picture, pieces.GetCount() * pieceSize);
        packer = std::make_unique<QuiloPacker>(*pattern, pieces, turns);
    }

    Record StoredRecord(int k) const
    {
        const int* record = packer->GetSolution(k);
        return Record(record, record + 2 * packer->GetPieceCount());
    }

    std::vector<Record> StoredRecords() const
    {
        std::vector<Record> records;
        for (int k = 0; k < packer->GetSolutionCount(); ++k) {
            records.push_back(StoredRecord(k));
        }
        return records;
    }

    // Runs to the end, checking that each call stores at most one solution.
    void RunToEnd(int budget)
    {
        int count = 0;
        for (int result = packer->Step(budget); result != -1; result = packer->Step(budget)) {
            ASSERT_TRUE(result == count || result == count + 1) << result << " after " << count;
            count = result;
        }
    }

    std::string ViewPicture() const { return BoardPicture(packer->GetBoardOnView(), PieceLetters(pieces)); }
};

struct CountCase {
    const char* name;
    std::string picture;
    int pieceSize;
    int solutions;
};

void PrintTo(const CountCase& c, std::ostream* out) { *out << c.name; }

class KnownCounts : public testing::TestWithParam<CountCase> {};

TEST_P(KnownCounts, SearchStoresEveryPackingThenEnds)
{
    const CountCase& c = GetParam();
    Search search(c.picture, c.pieceSize);
    search.RunToEnd(100);
    EXPECT_EQ(search.packer->GetSolutionCount(), c.solutions);
    EXPECT_TRUE(search.packer->IsFinished());
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, KnownCounts,
    testing::Values(CountCase{"Pentominoes20x3", RectanglePicture(20, 3), 5, 8},
                    CountCase{"Tetrominoes5x4", RectanglePicture(5, 4), 4, 0},
                    CountCase{"Pentominoes6x10", RectanglePicture(6, 10), 5, 9356},
                    // A lone cell is a region that no pentomino can fill.
                    CountCase{"PentominoesWithLoneCell", std::string("#.\n") + RectanglePicture(59, 1), 5, 0}),
    [](const testing::TestParamInfo<CountCase>& info) { return std::string(info.param.name); });

// However the packings were found (in the box itself, in a turned image of it,
// or as turns and mirror images of a few), the store holds each packing once, as
// the record the first-free-cell search makes of it (each piece anchored on the
// first cell still free), in the order of the placement indexes.
class EveryPackingOnce : public testing::TestWithParam<CountCase> {};

TEST_P(EveryPackingOnce, InTheOrderOfTheFirstFreeCellSearch)
{
    const CountCase& c = GetParam();
    Search search(c.picture, c.pieceSize);
    search.RunToEnd(100);
    const QuiloPacker& packer = *search.packer;
    ASSERT_EQ(packer.GetSolutionCount(), c.solutions);
    const auto placements = [&](const Record& record) {
        Record indexes;
        for (std::size_t i = 0; i < record.size(); i += 2) {
            indexes.push_back(record[i]);
        }
        return indexes;
    };
    QuiloBox board(*search.pattern, c.pieceSize);
    for (int k = 0; k < packer.GetSolutionCount(); ++k) {
        const Record record = search.StoredRecord(k);
        if (k > 0) {
            ASSERT_LT(placements(search.StoredRecord(k - 1)), placements(record)) << "record " << k;
        }
        board.ClearBoard();
        for (int i = 0; i < packer.GetPieceCount(); ++i) {
            ASSERT_EQ(board.FindFirstEmpty(0), record[2 * i + 1]) << "record " << k << ", piece " << i;
            ASSERT_EQ(board.TryPlace(record[2 * i + 1], packer.GetPlacement(record[2 * i])), 1)
                << "record " << k << ", piece " << i;
        }
        ASSERT_EQ(board.FindFirstEmpty(0), -1) << "record " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, EveryPackingOnce,
    testing::Values(CountCase{"Pentominoes6x10", RectanglePicture(6, 10), 5, 9356},
                    CountCase{"Pentominoes10x6", RectanglePicture(10, 6), 5, 9356},
                    CountCase{"Pentominoes5x12", RectanglePicture(5, 12), 5, 4040},
                    CountCase{"Pentominoes12x5", RectanglePicture(12, 5), 5, 4040},
                    CountCase{"Pentominoes15x4", RectanglePicture(15, 4), 5, 1472},
                    CountCase{"Pentominoes8x8WithoutCentre",
                              "########\n########\n########\n###..###\n###..###\n########\n########\n########", 5,
                              520}),
    [](const testing::TestParamInfo<CountCase>& info) { return std::string(info.param.name); });

// However the first phase of a wide or symmetric box shares its turns, the
// same records come out in the same order: with the image's search abandoned
// at its first forecast (the box's own search then finds every packing), with
// the two searches taking turns node for node and the image's never abandoned
// (so that either may end first), and with short runs and forecasts. (The box's
// own search filling the store first was checked by hand on the one-sided
// pentominoes in 18 x 5 and 15 x 6, whose searches are too long for a test.)
TEST(QuiloPacker, FirstPhaseTurnsChangeNoRecord)
{
    const std::string centreHole = "########\n########\n########\n###..###\n###..###\n########\n########\n########";
    const FirstPhaseTurns abandonedAtOnce{64, 0, 0, 1};
    const FirstPhaseTurns nodeForNode{64, 0, 1e300, 1};
    const FirstPhaseTurns shortRuns{256, 1000, 4, 2};
    for (const std::string& picture :
         {RectanglePicture(6, 10), RectanglePicture(20, 3), centreHole}) {
        Search plain(picture, 5);
        plain.RunToEnd(100);
        const std::vector<Record> records = plain.StoredRecords();
        for (const FirstPhaseTurns& turns : {abandonedAtOnce, nodeForNode, shortRuns}) {
            Search search(picture, 5, turns);
            search.RunToEnd(100);
            EXPECT_EQ(search.StoredRecords(), records)
                << picture << "\nturns of " << turns.turnNodes << ", own share " << turns.ownShare;
        }
    }
}

// Small boxes with a handful of packings each.
const char* const kTetrominoNineWays = "#####..\n"
                                       "####...\n"
                                       "####...\n"
                                       "####...\n"
                                       "###....";
const char* const kTetrominoEightWays = "..#####\n"
                                        ".######\n"
                                        "#####..\n"
                                        ".####..";

struct OrderCase {
    const char* name;
    std::string picture;
    int pieceSize;
};

void PrintTo(const OrderCase& c, std::ostream* out) { *out << c.name << "\n" << c.picture; }

class RecordOrder : public testing::TestWithParam<OrderCase> {};

// Budgets of every size, down to one step per call, store the same records in the
// same order as one unbounded call per solution.
TEST_P(RecordOrder, DoesNotDependOnTheBudget)
{
    const OrderCase& c = GetParam();
    Search reference(c.picture, c.pieceSize);
    reference.RunToEnd(INT_MAX);
    const std::vector<Record> expected = reference.StoredRecords();
    ASSERT_FALSE(expected.empty());

    for (int budget : {1, 2, 3, 7, 100}) {
        Search search(c.picture, c.pieceSize);
        search.RunToEnd(budget);
        EXPECT_EQ(search.StoredRecords(), expected) << "budget " << budget;
    }
}

// Each record places every piece once, anchors strictly increasing, and laying it
// on the board covers every box cell.
TEST_P(RecordOrder, RecordsAreWholePackings)
{
    const OrderCase& c = GetParam();
    Search search(c.picture, c.pieceSize);
    search.RunToEnd(100);
    const QuiloPacker& packer = *search.packer;
    for (int k = 0; k < packer.GetSolutionCount(); ++k) {
        const Record record = search.StoredRecord(k);
        std::set<int> pieces;
        for (int i = 0; i < packer.GetPieceCount(); ++i) {
            ASSERT_GE(record[2 * i], 0);
            ASSERT_LT(record[2 * i], packer.GetOrientationTotal());
            pieces.insert(packer.GetPlacement(record[2 * i])[0]);
            if (i > 0) {
                EXPECT_GT(record[2 * i + 1], record[2 * i - 1]) << "record " << k;
            }
        }
        EXPECT_EQ(static_cast<int>(pieces.size()), packer.GetPieceCount()) << "record " << k;
        search.packer->ShowSolution(k);
        EXPECT_EQ(search.ViewPicture().find('#'), std::string::npos) << search.ViewPicture();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, RecordOrder,
    testing::Values(OrderCase{"Pentominoes20x3", RectanglePicture(20, 3), 5},
                    OrderCase{"Pentominoes3x20", RectanglePicture(3, 20), 5},
                    OrderCase{"TetrominoesNineWays", kTetrominoNineWays, 4},
                    OrderCase{"TetrominoesEightWays", kTetrominoEightWays, 4}),
    [](const testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

// The search's answers do not depend on the pruning: with a hole check that never
// finds a dead end, the same records come out in the same order.
TEST(QuiloPacker, HoleCheckPrunesOnlyBranchesWithoutPackings)
{
    for (const char* picture : {kTetrominoNineWays, kTetrominoEightWays}) {
        Search pruned(picture, 4);
        pruned.RunToEnd(INT_MAX);
        for (int budget : {1, 3, INT_MAX}) {
            Search unpruned(picture, 4);
            unpruned.packer->DisableHoleCheck();
            unpruned.RunToEnd(budget);
            EXPECT_EQ(unpruned.StoredRecords(), pruned.StoredRecords()) << picture << "\nbudget " << budget;
        }
    }
}

TEST(QuiloPacker, BuildsTheBoardAndPlacementTableFromBoxAndSet)
{
    // A 10 x 6 box whose top-left cell is grid cell (2, 3).
    std::string picture;
    for (int y = 0; y < 9; ++y) {
        picture += std::string(2, '.') + (y >= 3 ? std::string(10, '#') : std::string(10, '.')) + "\n";
    }
    Search search(picture, 5);
    const QuiloPacker& packer = *search.packer;
    EXPECT_EQ(packer.GetBoxColumns(), 12);
    EXPECT_EQ(packer.GetBoxRows(), 8);
    EXPECT_EQ(packer.GetSearchBoard().IndexOf(2, 3), 13);
    EXPECT_EQ(packer.GetSearchBoard().GetLastCell(), 82);
    EXPECT_EQ(packer.GetSearchBoard().IndexOf(11, 8), 82);
    EXPECT_EQ(Record(packer.GetPlacement(0), packer.GetPlacement(0) + 5), (Record{0, 1, 2, 13, 25}));
    // The cross: anchor square in column 1 of its bounding box.
    EXPECT_EQ(Record(packer.GetPlacement(16), packer.GetPlacement(16) + 5), (Record{4, 11, 12, 13, 24}));
}

TEST(QuiloPacker, OneRowBoxHasABorderRowAboveAndBelow)
{
    Search search(RectanglePicture(60, 1), 5);
    const QuiloBox& board = search.packer->GetSearchBoard();
    EXPECT_EQ(board.GetBoxRows(), 3);
    for (int column = 0; column < board.GetBoxColumns(); ++column) {
        EXPECT_EQ(board.GetCell(column), CELL_OUTSIDE);
        EXPECT_EQ(board.GetCell(2 * board.GetBoxColumns() + column), CELL_OUTSIDE);
    }
    EXPECT_EQ(search.packer->Step(100), -1) << "no pentomino but the straight one fits";
}

TEST(QuiloPacker, BoardHoldsTheNewSolutionWhenStepReturnsIt)
{
    Search search(RectanglePicture(20, 3), 5);
    int count = 0;
    while ((count = search.packer->Step(7)) == 0) {
    }
    ASSERT_EQ(count, 1);
    const std::string shownBySearch = search.ViewPicture();
    EXPECT_EQ(shownBySearch.find('#'), std::string::npos) << shownBySearch;
    search.packer->ShowSolution(0);
    EXPECT_EQ(search.ViewPicture(), shownBySearch);
}

// Both ways of searching: the box's own search (6 x 10), and the wide box's
// search of its turned image, whose records are then handed out (20 x 3).
class ShowingSolutions : public testing::TestWithParam<std::string> {};

TEST_P(ShowingSolutions, DuringTheSearchLeavesItsRecordsAlone)
{
    Search undisturbed(GetParam(), 5);
    undisturbed.RunToEnd(100);

    Search browsed(GetParam(), 5);
    int calls = 0;
    for (int result = browsed.packer->Step(5); result != -1; result = browsed.packer->Step(5)) {
        if (result > 0 && ++calls % 3 == 0) {
            browsed.packer->ShowSolution(calls / 3 % result);
            // What is drawn now is the shown solution, not the search's board.
            EXPECT_EQ(browsed.ViewPicture().find('#'), std::string::npos);
        }
    }
    ASSERT_GT(calls, 3);
    EXPECT_EQ(browsed.StoredRecords(), undisturbed.StoredRecords());
    // After the search has tried everything its own board is empty again.
    EXPECT_NE(BoardPicture(browsed.packer->GetSearchBoard(), "x").find('#'), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Boxes, ShowingSolutions, testing::Values(RectanglePicture(6, 10), RectanglePicture(20, 3)),
                         [](const auto& info) { return info.index == 0 ? "Tall6x10" : "Wide20x3"; });

TEST(QuiloPacker, ExhaustedSearchStaysOver)
{
    Search search(RectanglePicture(20, 3), 5);
    search.RunToEnd(100);
    const std::vector<Record> records = search.StoredRecords();
    const std::string board = BoardPicture(search.packer->GetSearchBoard(), "x");
    for (int call = 0; call < 3; ++call) {
        EXPECT_EQ(search.packer->Step(100), -1);
    }
    EXPECT_EQ(search.StoredRecords(), records);
    EXPECT_EQ(BoardPicture(search.packer->GetSearchBoard(), "x"), board);
}

// Ten dominoes in a 4 x 5 box have 95 tilings, each in 10! assignments of the
// distinct pieces: far more than the store holds.
TEST(QuiloPacker, StoreLimitEndsTheSearchAndKeepsTheLastSolution)
{
    // Nine small pieces of different sizes pack this box in 100593 ways.
    const std::unique_ptr<Polyominoes> set = MakeTestSet(TestSet::SmallPieces);
    const Polyominoes& pieces = *set;
    const auto pattern = PatternFromPicture(RectanglePicture(6, 4) + "#####.\n");
    QuiloPacker packer(*pattern, pieces);
    int result = 0;
    int previous = 0;
    while ((result = packer.Step(3)) != -1) {
        ASSERT_LE(result, QuiloPacker::MAX_SOLUTIONS);
        previous = result;
    }
    EXPECT_EQ(previous, QuiloPacker::MAX_SOLUTIONS) << "the call that stores the last one returns its count";
    EXPECT_EQ(packer.GetSolutionCount(), QuiloPacker::MAX_SOLUTIONS);
    const std::string letters = "abcdefghi";
    const std::string board = BoardPicture(packer.GetBoardOnView(), letters);
    EXPECT_EQ(board.find('#'), std::string::npos) << board;
    packer.ShowSolution(QuiloPacker::MAX_SOLUTIONS - 1);
    EXPECT_EQ(BoardPicture(packer.GetBoardOnView(), letters), board) << "the board holds the last solution";
    EXPECT_EQ(packer.Step(100), -1);
    EXPECT_EQ(packer.Step(1), -1);
    EXPECT_EQ(packer.GetSolutionCount(), QuiloPacker::MAX_SOLUTIONS);
    EXPECT_EQ(BoardPicture(packer.GetSearchBoard(), letters), board);
}

TEST(QuiloPacker, BoxWithTheWrongNumberOfCellsIsOverAtOnce)
{
    const Polyominoes pieces(5);
    const auto pattern = PatternFromPicture(RectanglePicture(5, 11), 60);
    QuiloPacker packer(*pattern, pieces);
    EXPECT_EQ(packer.Step(INT_MAX), -1);
    EXPECT_EQ(packer.GetSolutionCount(), 0);
}

} // namespace
