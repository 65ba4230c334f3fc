// Packing problems: fixed pieces matched to the set as drawn (every orientation
// of the built-in sets, one-sided sets refusing mirror images, counts bounding
// how many are fixed), the kinds of a set with their counts, the plain problem
// as a set of copies, and the squares a set covers with its counts.
#include "tests/support/TestPieceSets.h"

#include "model/BoxDesign.h"
#include "model/PackingProblem.h"
#include "model/PiecesFile.h"
#include "model/Polyominoes.h"
#include "model/RecordLimits.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

// Checks how a set of pieces, one count per piece and a drawn box become a packing problem, and
// what is then derived from that problem. Nearly every test takes the same path: a set is built or
// parsed, a picture goes through ParseBoxDesign, and MakePackingProblem joins the two or throws.
// Most groups are tables, where a case struct feeds one parameterised test and a PrintTo beside it
// labels failures. The problem holds a pointer to its set, so the set has to outlive it. This
// printer stands outside the unnamed namespace because GoogleTest finds it by the namespace of
// FixedPiece.
void PrintTo(const FixedPiece& fixed, std::ostream* out)
{
    *out << "{piece " << fixed.piece << ", orientation " << fixed.orientation << ", anchor (" << fixed.anchor.x << ", "
         << fixed.anchor.y << ")}";
}

namespace {

// Serves both as the upper end of a count and as an expected total: MostSquares gives this same
// value when a piece of the set has no upper limit.
constexpr std::int32_t kNoBound = PieceCount::kNoBound;

// A set as a test states it: one of the built-in sets, or pieces drawn as a
// pieces file draws them.
struct SetOf {
    // Cases fill this struct by position, so {5} is a whole built-in set, while a drawn set has to
    // start with 0, as in {0, kL, Turning::TurnOnly}. Reordering the fields would change the
    // meaning of every table below.
    int builtIn = 0; // 4, 5 or 6; 0 for `drawn`
    const char* drawn = "";
    // Reaches only ParsePieces; Make ignores it, like `drawn`, when a built-in set is chosen.
    Turning turning = Turning::TurnAndMirror;
};

// The caller owns the set and has to keep it in a variable for as long as a problem made from it
// is in use, since the problem refers to the set and does not copy it.
std::unique_ptr<Polyominoes> Make(const SetOf& set)
{
    if (set.builtIn != 0) {
        return std::make_unique<Polyominoes>(set.builtIn);
    }
    return ParsePieces(set.drawn, "pieces.txt", set.turning);
}

// Gives the vector exactly one entry per piece, because MakePackingProblem throws
// std::invalid_argument for a shorter or longer one.
std::vector<PieceCount> Once(const Polyominoes& pieces)
{
    return std::vector<PieceCount>(static_cast<std::size_t>(pieces.GetCount()), kUsedOnce);
}

// Orientation k of piece j drawn with `mark` at (left, top) of a picture that
// has a row of box cells above it.
std::string OrientationPicture(const Polyomino& piece, int k, int left, int top, char mark)
{
    std::vector<std::string> rows(static_cast<std::size_t>(top), std::string(1, '#'));
    for (int m = 0; m < piece.GetSquareCount(); ++m) {
        const auto row = static_cast<std::size_t>(top + piece.GetRow(k, m));
        const auto column = static_cast<std::size_t>(left + piece.GetColumn(k, m));
        // The squares need not come in any particular order, so the picture grows as they arrive.
        // Taking the larger of the old and new size keeps a later square from cutting off rows or
        // columns already drawn. With left = 3 and top = 2, a square at row 1, column 0 of the
        // piece makes at least four rows, and the last of them reads "...q".
        rows.resize(std::max(rows.size(), row + 1));
        rows[row].resize(std::max(rows[row].size(), column + 1), '.');
        rows[row][column] = mark;
    }
    std::string picture;
    for (const std::string& row : rows) {
        picture += row + "\n";
    }
    return picture;
}

// Every orientation of every built-in piece, drawn anywhere, is that piece in
// that orientation, anchored on its first square, and covers the cells drawn.
class EveryOrientationFixed : public testing::TestWithParam<int> {};

// Goes through each piece j and orientation k of the set and draws that orientation alone, so the
// indices that come back can be compared with the loop variables themselves.
TEST_P(EveryOrientationFixed, IsMatchedToItsPieceAndOrientation)
{
    const Polyominoes pieces(GetParam());
    for (int j = 0; j < pieces.GetCount(); ++j) {
        for (int k = 0; k < pieces.GetOrientationCount(j); ++k) {
            const std::string picture = OrientationPicture(pieces.GetPiece(j), k, 3, 2, 'q');
            const BoxDesign design = ParseBoxDesign(picture);
            const PackingProblem problem = MakePackingProblem(pieces, Once(pieces), design);
            // Has to stop the test on failure, because the lines below read element 0.
            ASSERT_EQ(problem.fixed.size(), 1u) << picture;
            // The anchor is the first square of the orientation and not the corner of its bounding
            // box. The X pentomino has its first square in column 1 of row 0, so drawn at (3, 2)
            // it is anchored at (4, 2).
            const GridCell anchor{3 + pieces.GetColumn(j, k, 0), 2 + pieces.GetRow(j, k, 0)};
            EXPECT_EQ(problem.fixed[0], (FixedPiece{j, k, anchor})) << picture;
            EXPECT_EQ(FixedPieceCells(problem.fixed[0], pieces), design.fixed[0].cells) << picture;
            // The squares of the fixed piece are not among the cells to cover; those are the '#'
            // cells above it, passed on unchanged.
            EXPECT_EQ(problem.cells, design.cells);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BuiltInSets, EveryOrientationFixed, testing::Values(4, 5, 6),
                         [](const auto& info) { return std::to_string(info.param) + "Squares"; });

struct FixedCase {
    const char* name;
    SetOf set;
    std::vector<PieceCount> counts; // empty: each piece once
    std::string picture;
    // Indices of pieces and orientations count from 0, and the entries stand in the order the
    // marks appear in the picture.
    std::vector<FixedPiece> fixed;
};

// The line break after the name puts the picture on lines of its own, so that its columns stay
// aligned in the failure output.
void PrintTo(const FixedCase& c, std::ostream* out) { *out << c.name << ":\n" << c.picture; }

class FixedPieces : public testing::TestWithParam<FixedCase> {};

// An empty `counts` is replaced by one use of each piece, so a case in this table cannot pass a
// truly empty vector on.
TEST_P(FixedPieces, AreMatchedInSetOrderWithinTheirCounts)
{
    const FixedCase& c = GetParam();
    const std::unique_ptr<Polyominoes> pieces = Make(c.set);
    const BoxDesign design = ParseBoxDesign(c.picture);
    const PackingProblem problem = MakePackingProblem(*pieces, c.counts.empty() ? Once(*pieces) : c.counts, design);
    EXPECT_EQ(problem.fixed, c.fixed);
    // Compares addresses: the problem has to refer to the very set it was given, which is why
    // `pieces` is a local variable here and not a temporary.
    EXPECT_EQ(problem.pieces, pieces.get());
    EXPECT_EQ(problem.cells, design.cells);
    EXPECT_EQ(problem.mayStayEmpty, design.mayStayEmpty);
}

// An L of four squares, which differs from its mirror image; that makes it fit to tell a one-sided
// set from a free one.
const char* const kL = "#.\n#.\n##\n";
// The blank line separates two pieces, so this is a set of two equal squares and not one piece of
// eight cells.
const char* const kTwoSquares = "##\n##\n\n##\n##\n";

// In "FirstPieceWithRoom" piece 0 may be used at most once and piece 1 without limit. Mark a takes
// piece 0 and fills its count, so b and c both go to piece 1, anchored at x = 2 and x = 4. In
// "PieceOfAnotherSizeIsPassedOver" the four marked cells cannot be the single square, which is
// piece 0, so the match is piece 1.
INSTANTIATE_TEST_SUITE_P(
    Designs, FixedPieces,
    testing::Values(
        // The X pentomino is piece 5 of the built-in set, in its one orientation.
        FixedCase{"XPentomino", {5}, {}, "#a##\naaa#\n#a##\n", {{4, 0, {1, 0}}}},
        FixedCase{"NoFixedPiece", {5}, {}, "#+\n", {}},
        // The L turned a quarter clockwise is its second orientation.
        FixedCase{"TurnedLInAOneSidedSet", {0, kL, Turning::TurnOnly}, {}, "#aaa\n#a..\n", {{0, 1, {1, 0}}}},
        FixedCase{"CopiesFixedAreTwoPieces", {0, kTwoSquares}, {}, "aabb\naabb\n", {{0, 0, {0, 0}}, {1, 0, {2, 0}}}},
        FixedCase{"PieceCountedTwiceFixedTwice", {0, "##\n##\n"}, {{2, 2}}, "aabb\naabb\n",
                  {{0, 0, {0, 0}}, {0, 0, {2, 0}}}},
        // The first piece in set order whose count has room.
        FixedCase{"FirstPieceWithRoom", {0, kTwoSquares}, {{0, 1}, kAnyNumber}, "aabbcc\naabbcc\n",
                  {{0, 0, {0, 0}}, {1, 0, {2, 0}}, {1, 0, {4, 0}}}},
        FixedCase{"PieceOfAnotherSizeIsPassedOver", {0, "#\n\n##\n##\n"}, {}, "+aa\n+aa\n", {{1, 0, {1, 0}}}},
        FixedCase{"AnyNumberFixed", {0, "#\n"}, {kAnyNumber}, "abcdefgh\n",
                  {{0, 0, {0, 0}}, {0, 0, {1, 0}}, {0, 0, {2, 0}}, {0, 0, {3, 0}}, {0, 0, {4, 0}}, {0, 0, {5, 0}},
                   {0, 0, {6, 0}}, {0, 0, {7, 0}}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusedCase {
    const char* name;
    SetOf set;
    std::vector<PieceCount> counts; // empty: each piece once
    std::string picture;
    // The whole text is compared, so a change of wording in MakePackingProblem has to be made here
    // too.
    std::string message;
};

void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name << ":\n" << c.picture; }

class RefusedFixedPieces : public testing::TestWithParam<RefusedCase> {};

// Only ProblemError is caught. An exception of another type leaves the test body and fails the
// test, so a refusal of the wrong kind does not pass.
TEST_P(RefusedFixedPieces, NameTheLineAndTheReason)
{
    const RefusedCase& c = GetParam();
    const std::unique_ptr<Polyominoes> pieces = Make(c.set);
    const BoxDesign design = ParseBoxDesign(c.picture);
    try {
        MakePackingProblem(*pieces, c.counts.empty() ? Once(*pieces) : c.counts, design);
        ADD_FAILURE() << "not refused";
    } catch (const ProblemError& error) {
        EXPECT_EQ(std::string(error.what()), c.message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Designs, RefusedFixedPieces,
    testing::Values(
        RefusedCase{"MirroredLInAOneSidedSet", {0, kL, Turning::TurnOnly}, {}, "##\n.a\n.a\naa\n",
                    "line 2: the cells marked 'a' are a piece of the set, but in no orientation the set may lay"},
        RefusedCase{"ShapeOfNoPiece", {4}, {}, "#####\n#bbbbb\n", "line 2: the cells marked 'b' are no piece of the set"},
        RefusedCase{"SizeOfNoPiece", {5}, {}, "#\n#\nZZ\n", "line 3: the cells marked 'Z' are no piece of the set"},
        RefusedCase{"LargerThanEveryPiece", {0, "#\n\n##\n"}, {}, "#\n" + std::string(2000, 'm') + "\n",
                    "line 2: the cells marked 'm' are no piece of the set"},
        RefusedCase{"TooManyOfOnePiece", {0, "##\n##\n\n#\n"}, {{2, 2}, kUsedOnce}, "aabb\naabb\ncc\ncc\n",
                    "line 3: 3 fixed pieces of piece 1's shape, but its count allows at most 2"},
        // Copies count together: two pieces once each allow two fixed.
        RefusedCase{"TooManyOfOneKind", {0, kTwoSquares}, {}, "aabbcc\naabbcc\n",
                    "line 1: 3 fixed pieces of piece 1's shape, but its count allows at most 2"},
        RefusedCase{"RangeAllowsItsMost", {0, "##\n"}, {{0, 1}}, "aa\n\nbb\n",
                    "line 3: 2 fixed pieces of piece 1's shape, but its count allows at most 1"},
        RefusedCase{"CountedNever", {0, "#\n\n##\n"}, {{0, 0}, kUsedOnce}, "#a\n",
                    "line 1: a fixed piece of piece 1's shape, but its count allows none"}),
    [](const auto& info) { return std::string(info.param.name); });

// A set as a solution file may store it, with the mirror images left out: a
// mirror image drawn is a piece of the set, in no orientation it may lay.
TEST(PackingProblem, OrientationLeftOutOfAStoredSetIsRefused)
{
    const Polyominoes all(5);
    const std::unique_ptr<Polyominoes> firstFour = MakeTestSet(TestSet::PentominoesFirstFour);
    const int f = 7; // the F pentomino, which has eight orientations
    // Makes sure orientations 3 and 4 both exist before they are drawn. The stored set keeps
    // orientations 0 to 3, so 3 is the last one it may lay and 4 the first one it may not.
    ASSERT_EQ(all.GetOrientationCount(f), 8);
    const BoxDesign turned = ParseBoxDesign(OrientationPicture(all.GetPiece(f), 3, 0, 1, 'f'));
    EXPECT_EQ(MakePackingProblem(*firstFour, Once(*firstFour), turned).fixed.at(0).orientation, 3);
    const BoxDesign mirrored = ParseBoxDesign(OrientationPicture(all.GetPiece(f), 4, 0, 1, 'f'));
    try {
        MakePackingProblem(*firstFour, Once(*firstFour), mirrored);
        ADD_FAILURE() << "not refused";
    } catch (const ProblemError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "line 2: the cells marked 'f' are a piece of the set, but in no orientation the set may lay");
    }
}

TEST(PackingProblem, CountsMustBeOnePerPiece)
{
    // This set has five pieces, so the vectors of 4 and 6 below are one too short and one too
    // long.
    const Polyominoes pieces(4);
    const BoxDesign design = ParseBoxDesign("####\n");
    EXPECT_THROW(MakePackingProblem(pieces, std::vector<PieceCount>(4, kUsedOnce), design), std::invalid_argument);
    EXPECT_THROW(MakePackingProblem(pieces, std::vector<PieceCount>(6, kUsedOnce), design), std::invalid_argument);
    std::vector<PieceCount> swapped = Once(pieces);
    // The length is right this time, so the least of 3 above the most of 1 is the only thing left
    // to refuse.
    swapped[2] = {3, 1};
    EXPECT_THROW(MakePackingProblem(pieces, swapped, design), std::invalid_argument);
}

// A picture names each cell once; a design built by hand may name one twice.
TEST(PackingProblem, CellNamedTwiceInADesignBuiltByHandIsRefused)
{
    const std::unique_ptr<Polyominoes> pieces = ParsePieces("##\n", "domino", Turning::TurnAndMirror);
    // Without an upper limit no design below can be refused for its number of fixed pieces, which
    // leaves the doubled cell as the reason.
    const std::vector<PieceCount> counts{kAnyNumber};
    const auto message = [&](const BoxDesign& design) -> std::string {
        try {
            MakePackingProblem(*pieces, counts, design);
        } catch (const ProblemError& error) {
            return error.what();
        }
        return "not refused";
    };
    BoxDesign underFixed;
    underFixed.cells = {{0, 0}, {1, 0}};
    underFixed.fixed = {FixedPieceMark{'a', {{1, 0}, {2, 0}}, 1}};
    EXPECT_EQ(message(underFixed), "line 1: the cell in column 2 is both a cell to cover and a cell of the fixed piece "
                                   "marked 'a'");

    BoxDesign fixedOnFixed;
    fixedOnFixed.fixed = {FixedPieceMark{'a', {{0, 3}, {0, 4}}, 4}, FixedPieceMark{'b', {{0, 4}, {1, 4}}, 5}};
    EXPECT_EQ(message(fixedOnFixed), "line 5: the cell in column 1 is both a cell of the fixed piece marked 'a' and a "
                                     "cell of the fixed piece marked 'b'");

    BoxDesign emptyAndCovered;
    emptyAndCovered.cells = {{2, 0}};
    emptyAndCovered.mayStayEmpty = {{2, 0}};
    EXPECT_EQ(message(emptyAndCovered), "line 1: the cell in column 3 is both a cell to cover and a cell that may stay "
                                        "empty");
}

struct KindsCase {
    const char* name;
    SetOf set;
    std::vector<PieceCount> counts; // empty: each piece once
    std::string picture;
    // Each entry gives the index of the first piece of that kind, the sum of the counts of its
    // copies, and how many pieces of the kind are fixed.
    std::vector<PieceKind> kinds;
};

void PrintTo(const KindsCase& c, std::ostream* out) { *out << c.name; }

// Kinds are compared as text, so a failure shows both lists in full, with their counts in readable
// form.
std::string KindsText(const std::vector<PieceKind>& kinds)
{
    std::string text;
    for (const PieceKind& kind : kinds) {
        text += "{piece " + std::to_string(kind.piece) + " count " + PieceCountText(kind.count) + " fixed "
                + std::to_string(kind.fixed) + "} ";
    }
    return text;
}

class SetKinds : public testing::TestWithParam<KindsCase> {};

TEST_P(SetKinds, MergeCopiesAndAddTheirCounts)
{
    const KindsCase& c = GetParam();
    const std::unique_ptr<Polyominoes> pieces = Make(c.set);
    const PackingProblem problem =
        MakePackingProblem(*pieces, c.counts.empty() ? Once(*pieces) : c.counts, ParseBoxDesign(c.picture));
    EXPECT_EQ(KindsText(KindsOf(problem)), KindsText(c.kinds));
}

// In "CopiesMergedCountsAdded" pieces 0 and 2 are equal squares, so {2, 2} and {0, 1} add up to
// {2, 3}; for the single squares, once plus any number gives at least 1 with no upper limit. In
// "FixedPiecesCountedByKind" marks a and c fix both copies of the large square, so that kind has 2
// fixed, and b is the one fixed single square.
INSTANTIATE_TEST_SUITE_P(
    Sets, SetKinds,
    testing::Values(
        KindsCase{"NoCopies", {4}, {}, "", {{0, kUsedOnce, 0}, {1, kUsedOnce, 0}, {2, kUsedOnce, 0}, {3, kUsedOnce, 0},
                                            {4, kUsedOnce, 0}}},
        KindsCase{"CopiesMergedCountsAdded",
                  {0, "##\n##\n\n#\n\n##\n##\n\n#\n"},
                  {{2, 2}, kUsedOnce, {0, 1}, kAnyNumber},
                  "",
                  {{0, {2, 3}, 0}, {1, {1, kNoBound}, 0}}},
        // Drawn mirrored, a free piece is the same piece, its orientations in
        // another order; one-sided, it is another piece.
        KindsCase{"FreePieceDrawnMirroredIsACopy", {0, "#.\n#.\n##\n\n.#\n.#\n##\n"}, {}, "", {{0, {2, 2}, 0}}},
        KindsCase{"OneSidedPieceDrawnMirroredIsAnother",
                  {0, "#.\n#.\n##\n\n.#\n.#\n##\n", Turning::TurnOnly},
                  {},
                  "",
                  {{0, kUsedOnce, 0}, {1, kUsedOnce, 0}}},
        KindsCase{"FixedPiecesCountedByKind",
                  {0, "##\n##\n\n#\n\n##\n##\n"},
                  {},
                  "aab\naa.\n.cc\n.cc\n",
                  {{0, {2, 2}, 2}, {1, kUsedOnce, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The example file's second set is drawn turned and mirrored: each of its
// pieces is a copy of one of the first set.
TEST(PackingProblem, TwoTetrominoSetsAreFiveKindsOfTwo)
{
    const std::unique_ptr<Polyominoes> pieces = MakeTestSet(TestSet::TwoTetrominoSets);
    // An empty design is enough, because merging copies depends on the set and its counts; the box
    // adds only the number of fixed pieces, here 0.
    const PackingProblem problem = MakePackingProblem(*pieces, Once(*pieces), BoxDesign{});
    EXPECT_EQ(KindsText(KindsOf(problem)), KindsText({{0, {2, 2}, 0}, {1, {2, 2}, 0}, {2, {2, 2}, 0}, {3, {2, 2}, 0},
                                                      {4, {2, 2}, 0}}));
}

struct PlainCase {
    const char* name;
    SetOf set;
    std::vector<PieceCount> counts; // empty: each piece once
    std::string picture;
    // Kept apart from `copies`, because a plain problem may still have no set of copies: when no
    // piece is used at all, or when there are more copies than a set can hold.
    bool plain;
    std::vector<int> copies; // the pieces of PlainPieceSet's set; empty for none
    // Also apart from `copies`: a set of copies whose pieces differ in size exists but does not
    // fit a solution file.
    bool fitsSolutionFile;
};

void PrintTo(const PlainCase& c, std::ostream* out) { *out << c.name; }

class PlainProblem : public testing::TestWithParam<PlainCase> {};

TEST_P(PlainProblem, IsASetOfCopiesThatASolutionFileMayHold)
{
    const PlainCase& c = GetParam();
    const std::unique_ptr<Polyominoes> pieces = Make(c.set);
    const PackingProblem problem =
        MakePackingProblem(*pieces, c.counts.empty() ? Once(*pieces) : c.counts, ParseBoxDesign(c.picture));
    EXPECT_EQ(IsPlainProblem(problem), c.plain);
    const std::unique_ptr<Polyominoes> copies = PlainPieceSet(problem);
    if (c.copies.empty()) {
        EXPECT_EQ(copies, nullptr);
    } else {
        // Has to stop the test on failure, because `copies` is dereferenced below.
        ASSERT_NE(copies, nullptr);
        // The expected codes are taken from the original set, one entry for each index in
        // `c.copies`, so the comparison covers the order and repetition of the pieces as well as
        // their shapes.
        const SetCodes codes = CodesOf(*pieces);
        SetCodes expected;
        for (const int j : c.copies) {
            expected.push_back(codes[static_cast<std::size_t>(j)]);
        }
        EXPECT_EQ(CodesOf(*copies), expected);
    }
    EXPECT_EQ(FitsSolutionFile(problem), c.fitsSolutionFile);
}

// Counts of {2, 2}, {0, 0} and {3, 3} give the copies 0, 0, 2, 2, 2: the repeats stay beside their
// original and the unused piece drops out. Dropping a piece can make a set fit: "EachPieceOnce"
// mixes sizes 2 and 3 and does not, while the same set with its larger piece counted never has one
// size left and does. The two MAX_PIECE_COUNT cases stand on either side of the limit; one copy
// more is still plain but yields no set.
INSTANTIATE_TEST_SUITE_P(
    Problems, PlainProblem,
    testing::Values(
        PlainCase{"EachPieceOnce", {0, "##\n\n#.\n##\n"}, {}, "##\n", true, {0, 1}, false},
        PlainCase{"EachPieceOnceOneSize", {0, "##\n\n#\n#\n"}, {}, "##\n", true, {0, 1}, true},
        PlainCase{"BuiltInSet", {5}, {}, "", true, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, true},
        PlainCase{"ExactCountsRepeatEachPieceInPlace", {0, "#\n\n##\n\n#.\n##\n"}, {{2, 2}, {0, 0}, {3, 3}}, "", true,
                  {0, 0, 2, 2, 2}, false},
        PlainCase{"PieceCountedNeverIsLeftOut", {0, "##\n\n#.\n##\n"}, {{3, 3}, {0, 0}}, "", true, {0, 0, 0}, true},
        PlainCase{"EveryPieceCountedNever", {0, "##\n\n#\n"}, {{0, 0}, {0, 0}}, "", true, {}, false},
        PlainCase{"AsManyCopiesAsASetHolds", {0, "#\n"}, {{MAX_PIECE_COUNT, MAX_PIECE_COUNT}}, "", true,
                  std::vector<int>(MAX_PIECE_COUNT, 0), true},
        PlainCase{"MoreCopiesThanASetHolds", {0, "#\n"}, {{MAX_PIECE_COUNT + 1, MAX_PIECE_COUNT + 1}}, "", true, {},
                  false},
        PlainCase{"RangeIsNotPlain", {0, "##\n\n#\n#\n"}, {{0, 1}, kUsedOnce}, "", false, {}, false},
        PlainCase{"AnyNumberIsNotPlain", {0, "##\n"}, {kAnyNumber}, "", false, {}, false},
        PlainCase{"CellThatMayStayEmptyIsNotPlain", {0, "##\n"}, {}, "##+\n", false, {}, false},
        PlainCase{"FixedPieceIsNotPlain", {0, "##\n\n#\n#\n"}, {}, "aa#\n..#\n", false, {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Copies keep their piece's orientation lists code for code, also where a
// solution file stored them with orientations left out.
TEST(PackingProblem, CopiesOfAStoredSetKeepItsOrientationLists)
{
    const std::unique_ptr<Polyominoes> firstFour = MakeTestSet(TestSet::PentominoesFirstFour);
    std::vector<PieceCount> counts = Once(*firstFour);
    // Only piece 7 is doubled; the rest stay at once each, so the problem is still plain.
    counts[7] = {2, 2};
    const PackingProblem problem = MakePackingProblem(*firstFour, counts, BoxDesign{});
    const std::unique_ptr<Polyominoes> copies = PlainPieceSet(problem);
    ASSERT_NE(copies, nullptr);
    SetCodes expected = CodesOf(*firstFour);
    // The second copy belongs directly after the first, at index 8 and not at the end, and the
    // pieces behind it move up by one.
    expected.insert(expected.begin() + 8, expected[7]);
    EXPECT_EQ(CodesOf(*copies), expected);
    EXPECT_TRUE(FitsSolutionFile(problem));
}

struct SquaresCase {
    const char* name;
    SetOf set;
    // Passed on as it stands: unlike in the other tables, an empty vector here does not mean each
    // piece once.
    std::vector<PieceCount> counts;
    std::string picture;
    std::int64_t least;
    std::int64_t most;
};

void PrintTo(const SquaresCase& c, std::ostream* out) { *out << c.name; }

class SquaresCovered : public testing::TestWithParam<SquaresCase> {};

// Both totals come from the set, its counts and the fixed pieces, so most cases leave the picture
// empty.
TEST_P(SquaresCovered, AreTheCountsTimesThePieceSizes)
{
    const SquaresCase& c = GetParam();
    const std::unique_ptr<Polyominoes> pieces = Make(c.set);
    const PackingProblem problem = MakePackingProblem(*pieces, c.counts, ParseBoxDesign(c.picture));
    EXPECT_EQ(LeastSquares(problem), c.least);
    EXPECT_EQ(MostSquares(problem), c.most);
}

// "Ranges" has 0 to 2 single squares and exactly 3 dominoes: at least 0 + 6 = 6, at most 2 + 6 =
// 8. In "LargestCounts" 35 pieces of 6 squares, 512 times each, make 107520. In
// "FixedPiecesAreCovered" the counts alone would allow 0, but the fixed single square raises the
// least to 1, while the most stays 2 + 2 = 4. In "FixedCopiesAreCovered" both dominoes are fixed,
// so least and most meet at 4.
INSTANTIATE_TEST_SUITE_P(
    Problems, SquaresCovered,
    testing::Values(
        SquaresCase{"EachOnce", {0, "#\n\n##\n"}, {kUsedOnce, kUsedOnce}, "", 3, 3},
        SquaresCase{"Ranges", {0, "#\n\n##\n"}, {{0, 2}, {3, 3}}, "", 6, 8},
        SquaresCase{"NoBound", {0, "#\n\n##\n"}, {{0, 2}, {1, kNoBound}}, "", 2, kNoBound},
        SquaresCase{"LargestCounts", {6}, std::vector<PieceCount>(35, {512, 512}), "", 35 * 512 * 6, 35 * 512 * 6},
        // Fixed pieces are laid whatever the least count says, and their squares
        // are among those the set covers.
        SquaresCase{"FixedPiecesAreCovered", {0, "#\n\n##\n"}, {{0, 2}, {0, 1}}, "a#\n", 1, 4},
        SquaresCase{"FixedCopiesAreCovered", {0, "##\n\n##\n"}, {{0, 1}, {0, 1}}, "aa\nbb\n", 4, 4}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
