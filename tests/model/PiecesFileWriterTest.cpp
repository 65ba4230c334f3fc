// Writing pieces files: every example file and built-in set written and read back
// as the same set (pieces, order, orientation lists), sets whose stored lists no
// drawing gives, drawings laid trimmed or as placed, and the one-sided note.
#include "tests/support/BoxPictures.h"
#include "tests/support/SolutionFileSupport.h"
#include "tests/support/TestPieceSets.h"

#include "model/PiecesFile.h"
#include "model/PiecesFileWriter.h"
#include "model/Polyominoes.h"

#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

const char* TurningName(Turning turning) { return turning == Turning::TurnOnly ? "one-sided" : "free"; }

struct ExampleFile {
    const char* name;
    const char* file;
    Turning turning;
};

void PrintTo(const ExampleFile& c, std::ostream* out) { *out << c.file << " " << TurningName(c.turning); }

class WrittenExample : public testing::TestWithParam<ExampleFile> {};

TEST_P(WrittenExample, ReadsBackAsTheSameSet)
{
    const ExampleFile& c = GetParam();
    const std::unique_ptr<Polyominoes> read = ParsePieces(ExamplePicture(c.file), c.file, c.turning);
    EXPECT_EQ(DrawnTurning(*read), c.turning);

    const std::string text = PiecesFileText(*read, c.turning);
    const std::unique_ptr<Polyominoes> again = ParsePieces(text, "written", c.turning);
    EXPECT_EQ(CodesOf(*again), CodesOf(*read)) << text;
    EXPECT_EQ(MarkedOneSided(text), c.turning == Turning::TurnOnly) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Examples, WrittenExample,
    testing::Values(
        ExampleFile{"PentominoesAndSquare", "pieces-pentominoes-and-square.txt", Turning::TurnAndMirror},
        ExampleFile{"TwoTetrominoSets", "pieces-two-tetromino-sets.txt", Turning::TurnAndMirror},
        ExampleFile{"OneSidedTetrominoes", "pieces-one-sided-tetrominoes.txt", Turning::TurnOnly},
        ExampleFile{"OneSidedTetrominoesMirrored", "pieces-one-sided-tetrominoes.txt", Turning::TurnAndMirror},
        ExampleFile{"OneSidedPentominoes", "pieces-one-sided-pentominoes.txt", Turning::TurnOnly},
        ExampleFile{"OneSidedPentominoesMirrored", "pieces-one-sided-pentominoes.txt", Turning::TurnAndMirror}),
    [](const auto& info) { return std::string(info.param.name); });

// The built-in sets are drawn by their first orientations as a user would draw
// them, and read back with the same lists, so a set drawn from them is the same set.
TEST(PiecesFileWriter, BuiltInSetsReadBackAsThemselves)
{
    for (const int size : {4, 5, 6}) {
        const Polyominoes builtIn(size);
        EXPECT_EQ(DrawnTurning(builtIn), Turning::TurnAndMirror) << size;
        EXPECT_EQ(CodesOf(*ParsePieces(PiecesFileText(builtIn, Turning::TurnAndMirror), "built-in",
                                       Turning::TurnAndMirror)),
                  CodesOf(builtIn))
            << size;
    }
}

// Lists with orientations left out, as a solution file may store them, are given
// by no drawing, free or one-sided; lists a one-sided reading gives are one-sided.
TEST(PiecesFileWriter, TurningIsFoundOnlyWhereADrawingGivesTheLists)
{
    const Polyominoes pentominoes(5);
    struct Case {
        const char* name;
        std::unique_ptr<Polyominoes> set;
        std::optional<Turning> turning;
    };
    Case cases[] = {
        {"first four orientations", MakeTestSet(TestSet::PentominoesFirstFour), std::nullopt},
        {"first three orientations", WithFirstOrientations(pentominoes, 3), std::nullopt},
        {"first orientation", WithFirstOrientations(pentominoes, 1), std::nullopt},
        {"one-sided tetrominoes", MakeTestSet(TestSet::OneSidedTetrominoes), Turning::TurnOnly},
        // Pieces that are their own mirror images: both readings agree, and free is said.
        {"dominoes", MakeTestSet(TestSet::Dominoes4), Turning::TurnAndMirror},
        {"several sizes", MakeTestSet(TestSet::SmallPieces), Turning::TurnAndMirror},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DrawnTurning(*c.set), c.turning) << c.name;
    }
}

TEST(PiecesFileWriter, DrawingsAreLaidTrimmedOrAsPlaced)
{
    struct Case {
        const char* name;
        PieceDrawing drawing;
        const char* trimmed;
        const char* asPlaced;
    };
    const Case cases[] = {
        {"L in any order", {{3, 2}, {1, 1}, {2, 1}, {3, 1}}, "#\n#\n##\n", ".\n.#\n.#\n.##\n"},
        // The empty place between the two parts is a row of dots, not a blank line
        // that would end the drawing, so the reader sees one piece apart.
        {"apart", {{1, 3}, {3, 4}}, "#\n.\n.#\n", ".\n...#\n.\n....#\n"},
        {"one square", {{0, 0}}, "#\n", "#\n"},
        {"no squares", {}, ".\n", ".\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DrawingText(c.drawing, DrawingPlace::Trimmed), c.trimmed) << c.name;
        EXPECT_EQ(DrawingText(c.drawing, DrawingPlace::AsPlaced), c.asPlaced) << c.name;
    }
}

// Drawings still being drawn are written so that the reader refuses each as it
// would a file drawn so, with the column counted on the grid when laid as placed.
TEST(PiecesFileWriter, ReaderJudgesDrawingsAsWritten)
{
    struct Case {
        const char* name;
        std::vector<PieceDrawing> drawings;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"apart",
         {{{0, 0}}, {{1, 3}, {3, 4}}},
         "piece 2: the square in column 5 is not joined edge to edge to the piece's first square; a piece must be in "
         "one part"},
        {"nine squares",
         {{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 7}, {0, 8}}},
         "piece 1: 9 squares; a piece has at most 8"},
        {"empty", {{{0, 0}}, {}}, "piece 2: no squares; draw the squares with '#' or 'X'"},
        {"65 pieces", std::vector<PieceDrawing>(65, PieceDrawing{{0, 0}}),
         "piece 65: too many pieces; a set has at most 64"},
        {"no pieces", {}, "no pieces; draw each piece with '#' or 'X', with a blank line between pieces"},
    };
    for (const Case& c : cases) {
        const std::string text = PiecesFileText(c.drawings, Turning::TurnAndMirror, DrawingPlace::AsPlaced);
        try {
            ParsePieces(text, "set", Turning::TurnAndMirror);
            ADD_FAILURE() << c.name << " was taken";
        } catch (const PiecesFileError& error) {
            EXPECT_TRUE(std::string(error.what()).ends_with(c.error)) << c.name << ": " << error.what();
        }
    }
}

TEST(PiecesFileWriter, OneSidedNoteCountsOnlyBeforeTheFirstDrawing)
{
    const std::string note(kOneSidedNote);
    struct Case {
        const char* name;
        std::string text;
        bool oneSided;
    };
    const Case cases[] = {
        {"first line", note + "\n#\n", true},
        {"after comments and blank lines", "; my set\n\n" + note + "\n#\n", true},
        {"byte-order mark and CR LF", "\xEF\xBB\xBF" + note + "\r\n#\r\n", true},
        {"after the first drawing", "#\n\n" + note + "\n#\n", false},
        {"none", "; a set\n#\n", false},
        {"changed", note + " \n#\n", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MarkedOneSided(c.text), c.oneSided) << c.name;
    }
}

TEST(PiecesFileWriter, WrittenFileIsReadBackFromTheDisk)
{
    TempFolder folder;
    const std::unique_ptr<Polyominoes> set = MakeTestSet(TestSet::OneSidedTetrominoes);
    const std::string path = (folder / "drawn.txt").string();
    WritePiecesFile(path, *set, Turning::TurnOnly);
    EXPECT_EQ(CodesOf(*ReadPiecesFile(path, Turning::TurnOnly)), CodesOf(*set));
    WritePiecesFile(path, Polyominoes(4), Turning::TurnAndMirror);
    EXPECT_EQ(CodesOf(*ReadPiecesFile(path, Turning::TurnAndMirror)), CodesOf(Polyominoes(4)));
}

// Counts are written as count lines above the pieces they belong to, only
// where a count is not exactly 1, and read back with the pieces.
TEST_P(WrittenExample, ReadsBackWithItsCounts)
{
    const ExampleFile& c = GetParam();
    const std::unique_ptr<Polyominoes> read = ParsePieces(ExamplePicture(c.file), c.file, c.turning);
    const PieceCount forms[] = {{2, 2}, kUsedOnce, {0, 3}, kAnyNumber, {1, PieceCount::kNoBound}, {0, 0}, {512, 512}};
    std::vector<PieceCount> counts;
    for (int j = 0; j < read->GetCount(); ++j) {
        counts.push_back(forms[static_cast<std::size_t>(j) % std::size(forms)]);
    }
    const std::string text = PiecesFileText(*read, counts, c.turning);
    const CountedPieces again = ParseCountedPieces(text, "written", c.turning);
    EXPECT_EQ(CodesOf(*again.pieces), CodesOf(*read)) << text;
    EXPECT_EQ(again.counts, counts) << text;
    EXPECT_TRUE(again.saysCounts);
    EXPECT_EQ(MarkedOneSided(text), c.turning == Turning::TurnOnly) << text;

    // Each once, the text is the one written without counts.
    const std::vector<PieceCount> once(static_cast<std::size_t>(read->GetCount()), kUsedOnce);
    EXPECT_EQ(PiecesFileText(*read, once, c.turning), PiecesFileText(*read, c.turning));
}

TEST(PiecesFileWriter, CountLinesStandDirectlyAboveTheirPieces)
{
    const std::vector<PieceDrawing> drawings = {{{0, 0}}, {{0, 0}, {0, 1}}, {{0, 1}, {1, 0}, {1, 1}}};
    const std::vector<PieceCount> counts = {{2, 2}, kUsedOnce, {1, PieceCount::kNoBound}};
    EXPECT_EQ(PiecesFileText(drawings, counts, Turning::TurnAndMirror),
              "; 3 pieces, 6 squares drawn; a count line says how many times the piece below it is used, once "
              "without one.\n"
              "\n; piece 1\ncount 2\n#\n"
              "\n; piece 2\n##\n"
              "\n; piece 3\ncount 1+\n.#\n##\n");
    EXPECT_THROW(PiecesFileText(drawings, std::vector<PieceCount>(2, kUsedOnce), Turning::TurnAndMirror),
                 std::invalid_argument);
}

TEST(PiecesFileWriter, WrittenFileIsReadBackWithItsCountsFromTheDisk)
{
    TempFolder folder;
    const std::unique_ptr<Polyominoes> set = MakeTestSet(TestSet::OneSidedTetrominoes);
    std::vector<PieceCount> counts(static_cast<std::size_t>(set->GetCount()), kUsedOnce);
    counts[2] = {0, 2};
    const std::string path = (folder / "counted.txt").string();
    WritePiecesFile(path, *set, counts, Turning::TurnOnly);
    const CountedPieces read = ReadCountedPiecesFile(path, Turning::TurnOnly);
    EXPECT_EQ(CodesOf(*read.pieces), CodesOf(*set));
    EXPECT_EQ(read.counts, counts);
    EXPECT_THROW(ReadPiecesFile(path, Turning::TurnOnly), PiecesFileError);
}

} // namespace
