// Count lines in pieces files: the counts read, the count lines refused and
// why, the readers that take no counts refusing a file that gives them, and
// every example file read as before through the old and the new readers.
#include "tests/support/BoxPictures.h"
#include "tests/support/SolutionFileSupport.h"
#include "tests/support/TestPieceSets.h"

#include "model/PiecesFile.h"
#include "model/Polyominoes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Texts of pieces files go through ParseCountedPieces, which keeps a count for each piece, and
// through ParsePieces, which throws PiecesFileError at a count line. The accepted cases compare
// counts and the saysCounts flag; the refused ones compare the whole message, with its file, line
// and, where it has one, piece number. Example files without counts have to give the same pieces
// through both readers, from text and from disk. The last tests read a file with ranges, check the
// list of example files and use files written to a temporary folder.
constexpr std::int32_t kNoBound = PieceCount::kNoBound;

struct CountedCase {
    const char* name;
    std::string text;
    // One entry for each piece, in file order; a piece without a count line has kUsedOnce.
    std::vector<PieceCount> counts;
    // True as soon as the file has a count line, whatever it says: '#' alone and 'count 1' above
    // '#' both give {kUsedOnce}, and only this flag tells them apart.
    bool saysCounts;
};

// Prints the text under the name, so that a failure shows the drawing and its count lines.
void PrintTo(const CountedCase& c, std::ostream* out) { *out << c.name << ":\n" << c.text; }

class CountLines : public testing::TestWithParam<CountedCase> {};

TEST_P(CountLines, GiveThePieceBelowItsCount)
{
    const CountedPieces read = ParseCountedPieces(GetParam().text, "pieces.txt", Turning::TurnAndMirror);
    EXPECT_EQ(read.counts, GetParam().counts);
    EXPECT_EQ(read.saysCounts, GetParam().saysCounts);
    // Has to stop the test on a null set, as the next line dereferences it.
    ASSERT_NE(read.pieces, nullptr);
    // Counts and pieces run in parallel. A piece with 'count 0' is still in the set, so '#' with
    // that count and a second '#' make two pieces and two counts.
    EXPECT_EQ(read.pieces->GetCount(), static_cast<int>(GetParam().counts.size()));
}

// The byte-order mark is a literal of its own because a hex escape takes every hex digit that
// follows: joined to 'count', the last escape would read on into the 'c'.
INSTANTIATE_TEST_SUITE_P(
    Lines, CountLines,
    testing::Values(
        CountedCase{"NoCountLines", "#\n\n##\n", {kUsedOnce, kUsedOnce}, false},
        CountedCase{"CountOfTheFirstPiece", "count 2\n#\n\n##\n", {{2, 2}, kUsedOnce}, true},
        CountedCase{"CountOfTheSecondPieceOnly", "#\n\ncount 3\n##\n", {kUsedOnce, {3, 3}}, true},
        CountedCase{"EveryForm", "count 2\n#\n\ncount 0-2\n##\n\ncount any\n###\n\ncount 1+\n####\n",
                    {{2, 2}, {0, 2}, kAnyNumber, {1, kNoBound}}, true},
        CountedCase{"CountOfOneSaysCounts", "count 1\n#\n", {kUsedOnce}, true},
        CountedCase{"CountOfNothing", "count 0\n#\n\n#\n", {{0, 0}, kUsedOnce}, true},
        CountedCase{"SpacesAroundAndBetween", "  count   3  \n#\n", {{3, 3}}, true},
        CountedCase{"CommentsBetweenCountAndPiece", "count 2\n; the monomino\n;\n#\n", {{2, 2}}, true},
        CountedCase{"CountBelowThePiecesComment", "; piece 1\ncount 2\n.#\n##\n", {{2, 2}}, true},
        CountedCase{"CountAfterBlankLines", "#\n\n\n\ncount 4\n#\n", {kUsedOnce, {4, 4}}, true},
        CountedCase{"ByteOrderMarkAndCrLf", "\xEF\xBB\xBF" "count 2\r\n#\r\n\r\ncount 0-1\r\n#\r\n", {{2, 2}, {0, 1}},
                    true}),
    [](const auto& info) { return std::string(info.param.name); });

// Shared by the two suites of refusals below, the one for ParseCountedPieces and the one for
// ParsePieces.
struct RefusedCase {
    const char* name;
    std::string text;
    std::string message;
};

void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name << ":\n" << c.text; }

// Turns the outcome into a text to compare: the message of the PiecesFileError, or 'no error' when
// the text is accepted, which one case below expects. An exception of another type is not caught
// here and fails the test.
std::string CountedError(const std::string& text)
{
    try {
        ParseCountedPieces(text, "pieces.txt", Turning::TurnAndMirror);
    } catch (const PiecesFileError& error) {
        return error.what();
    }
    return "no error";
}

class RefusedCountLines : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedCountLines, NameTheFileTheLineAndTheReason)
{
    const std::string message = CountedError(GetParam().text);
    EXPECT_EQ(message, GetParam().message);
    EXPECT_EQ(message.find('\n'), std::string::npos);
}

const std::string kNoPieceBelow = "a count line with no piece directly below it; write a piece's count directly above "
                                  "its first row (only comments may come between)";
// The end of the reason ParsePieceCount gives, which the reader passes on after 'a bad count: '. A
// change to that wording has to be made here as well as in the tests of PieceCount.
const std::string kForms = "; write a number (2), a range (0-2), 'any' or a least number and '+' (1+)";
const std::string kCharacters = "; a square is '#' or 'X', an empty place '.' or a space";

INSTANTIATE_TEST_SUITE_P(
    Lines, RefusedCountLines,
    testing::Values(
        RefusedCase{"CountAtTheEnd", "#\n\ncount 2\n", "pieces.txt:3: " + kNoPieceBelow},
        RefusedCase{"CountAndCommentsAtTheEnd", "#\n\ncount 2\n; nothing more\n", "pieces.txt:3: " + kNoPieceBelow},
        RefusedCase{"BlankLineBetweenCountAndPiece", "count 2\n\n#\n", "pieces.txt:1: " + kNoPieceBelow},
        RefusedCase{"CountAlone", "count 2", "pieces.txt:1: " + kNoPieceBelow},
        RefusedCase{"TwoCountLines", "count 2\ncount 3\n#\n",
                    "pieces.txt:2: piece 1: a second count line, below the one of line 1; a piece has one count"},
        RefusedCase{"TwoCountLinesAroundAComment", "#\n\ncount 2\n; the domino\ncount 2\n##\n",
                    "pieces.txt:5: piece 2: a second count line, below the one of line 3; a piece has one count"},
        RefusedCase{"CountInsideADrawing", "#\ncount 2\n#\n",
                    "pieces.txt:2: piece 1: a count line inside the drawing; write a piece's count directly above its "
                    "first row, after the blank line that ends the piece before"},
        RefusedCase{"EndsSwapped", "count 3-1\n#\n", "pieces.txt:1: piece 1: a bad count: the range 3-1 has its ends swapped"},
        RefusedCase{"WordAlone", "#\n\ncount\n#\n", "pieces.txt:3: piece 2: a bad count: no count given" + kForms},
        RefusedCase{"NotACount", "count two\n#\n", "pieces.txt:1: piece 1: a bad count: 'two' is no count" + kForms},
        RefusedCase{"PastTheLargestNumber", "count 600\n#\n",
                    "pieces.txt:1: piece 1: a bad count: 600 is more than 512, the most a count may name"},
        RefusedCase{"NoSpaceAfterTheWord", "count2\n#\n",
                    "pieces.txt:1: piece 1: a count line is the word 'count', a space and the count, as in 'count 2'"},
        RefusedCase{"PunctuationAfterTheWord", "count_2\n#\n",
                    "pieces.txt:1: piece 1: a count line is the word 'count', a space and the count, as in 'count 2'"},
        RefusedCase{"TabAfterTheWord", "count\t2\n#\n",
                    "pieces.txt:1: piece 1: a count line is the word 'count', a space and the count, as in 'count 2'"},
        // Only the word itself makes a count line; the rest are rows, refused as before.
        RefusedCase{"LongerWordIsARow", "counts 2\n#\n", "pieces.txt:1: piece 1: unknown character 'c' in column 1" + kCharacters},
        RefusedCase{"CapitalIsARow", "Count 2\n#\n", "pieces.txt:1: piece 1: unknown character 'C' in column 1" + kCharacters},
        RefusedCase{"CommentedCountIsAComment", "#\n\n;count 2\n\n",  "no error"},
        // The first mistake in the file is the one reported.
        RefusedCase{"FirstMistakeFirst", "count 2\n#Q\n\ncount 9-1\n#\n",
                    "pieces.txt:2: piece 1: unknown character 'Q' in column 2" + kCharacters}),
    [](const auto& info) { return std::string(info.param.name); });

// The readers without counts: a set whose pieces are used once each is what
// their callers search, so a file that gives counts is refused, never read as
// if it had none.
class CountsRefused : public testing::TestWithParam<RefusedCase> {};

TEST_P(CountsRefused, ByTheReadersThatTakeNoCounts)
{
    try {
        ParsePieces(GetParam().text, "pieces.txt", Turning::TurnAndMirror);
        // Reached only when ParsePieces returns. It records the failure without throwing, so the
        // handler below is not entered.
        ADD_FAILURE() << "not refused";
    } catch (const PiecesFileError& error) {
        EXPECT_EQ(std::string(error.what()), GetParam().message);
    }
}

// Carries no piece number and is also expected from ReadPiecesFile at the end of this file.
const std::string kNotReadHere = "a count line; counts of pieces are not read here yet, so draw a piece as many times "
                                 "as it is used";

INSTANTIATE_TEST_SUITE_P(
    Lines, CountsRefused,
    testing::Values(RefusedCase{"CountOfTwo", "#\n\ncount 2\n##\n", "pieces.txt:3: " + kNotReadHere},
                    RefusedCase{"EvenACountOfOne", "; a comment\ncount 1\n#\n", "pieces.txt:2: " + kNotReadHere},
                    RefusedCase{"EvenABadCount", "count 3-1\n#\n", "pieces.txt:1: " + kNotReadHere},
                    RefusedCase{"MistakeBeforeTheCountFirst", "#.#\n\ncount 2\n#\n",
                                "pieces.txt:1: piece 1: the square in column 3 is not joined edge to edge to the "
                                "piece's first square; a piece must be in one part"}),
    [](const auto& info) { return std::string(info.param.name); });

// Every example file reads as it did before counts: the same pieces through
// both readers, each piece used once.
struct ExampleCase {
    const char* name;
    // Name within the examples folder; it also serves as the file name for messages when the text
    // is parsed directly.
    const char* file;
    Turning turning;
};

void PrintTo(const ExampleCase& c, std::ostream* out) { *out << c.name; }

class ExampleWithoutCounts : public testing::TestWithParam<ExampleCase> {};

TEST_P(ExampleWithoutCounts, ReadsTheSameThroughBothReaders)
{
    const ExampleCase& c = GetParam();
    const std::string text = ExamplePicture(c.file);
    const std::unique_ptr<Polyominoes> old = ParsePieces(text, c.file, c.turning);
    const CountedPieces counted = ParseCountedPieces(text, c.file, c.turning);
    EXPECT_EQ(CodesOf(*counted.pieces), CodesOf(*old));
    // The length comes from the set ParsePieces read, so a missing or surplus count fails here as
    // well as a wrong one.
    EXPECT_EQ(counted.counts, std::vector<PieceCount>(static_cast<std::size_t>(old->GetCount()), kUsedOnce));
    EXPECT_FALSE(counted.saysCounts);

    const std::string path = std::string(TILMERA_EXAMPLES) + "/" + c.file;
    // The same comparison through the readers that open the file themselves. The set returned is a
    // temporary that lives to the end of the statement, long enough for CodesOf to read it.
    EXPECT_EQ(CodesOf(*ReadPiecesFile(path, c.turning)), CodesOf(*old));
    EXPECT_EQ(CodesOf(*ReadCountedPiecesFile(path, c.turning).pieces), CodesOf(*old));
}

// The one-sided files run with both turnings. pieces-ranges.txt cannot be a case here, because
// ParsePieces throws on its count lines.
INSTANTIATE_TEST_SUITE_P(
    Examples, ExampleWithoutCounts,
    testing::Values(ExampleCase{"PentominoesAndSquare", "pieces-pentominoes-and-square.txt", Turning::TurnAndMirror},
                    ExampleCase{"TwoTetrominoSets", "pieces-two-tetromino-sets.txt", Turning::TurnAndMirror},
                    ExampleCase{"OneSidedTetrominoes", "pieces-one-sided-tetrominoes.txt", Turning::TurnOnly},
                    ExampleCase{"OneSidedTetrominoesMirrored", "pieces-one-sided-tetrominoes.txt", Turning::TurnAndMirror},
                    ExampleCase{"OneSidedPentominoes", "pieces-one-sided-pentominoes.txt", Turning::TurnOnly},
                    ExampleCase{"OneSidedPentominoesMirrored", "pieces-one-sided-pentominoes.txt", Turning::TurnAndMirror}),
    [](const auto& info) { return std::string(info.param.name); });

// The example with counts: the five tetrominoes, each 0 to 2 times, which the
// reader without counts refuses at its first count line.
TEST(PiecesFileCounts, ExampleWithRangesReadsItsCounts)
{
    const std::string path = std::string(TILMERA_EXAMPLES) + "/pieces-ranges.txt";
    const CountedPieces counted = ReadCountedPiecesFile(path, Turning::TurnAndMirror);
    EXPECT_TRUE(counted.saysCounts);
    EXPECT_EQ(counted.pieces->GetCount(), 5);
    // Five pieces of four squares, 5 * 4 = 20: each drawn piece adds its squares once, whatever
    // its count allows.
    EXPECT_EQ(counted.pieces->GetSquareTotal(), 20);
    EXPECT_EQ(counted.counts, std::vector<PieceCount>(5, PieceCount{0, 2}));
    EXPECT_THROW(ReadPiecesFile(path, Turning::TurnAndMirror), PiecesFileError);
}

// Fails when a file whose name begins with 'pieces-' is added to or removed from the examples
// folder. Nothing links this list to the cases above, so a new file needs its name here and a case
// of its own.
TEST(PiecesFileCounts, ExampleFilesAreAllListed)
{
    std::vector<std::string> listed;
    for (const auto& entry : std::filesystem::directory_iterator(TILMERA_EXAMPLES)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("pieces-")) {
            listed.push_back(name);
        }
    }
    // A directory iterator gives entries in no specified order, so the names are sorted to match
    // the expected list, which must be kept in sorted order too.
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<std::string>{"pieces-one-sided-pentominoes.txt", "pieces-one-sided-tetrominoes.txt",
                                                "pieces-pentominoes-and-square.txt", "pieces-ranges.txt",
                                                "pieces-two-tetromino-sets.txt"}));
}

// gtest builds a new fixture object for each test, so each test has its own folder member.
class CountedPiecesOnDisk : public testing::Test {
protected:
    TempFolder folder;
};

TEST_F(CountedPiecesOnDisk, FileIsReadWithItsCountsOrRefusedWithoutThem)
{
    const std::string text = "count 2\n#\n";
    WriteFileBytes(folder / "counted.txt", Bytes(text.begin(), text.end()));
    const std::string path = (folder / "counted.txt").string();
    EXPECT_EQ(ReadCountedPiecesFile(path, Turning::TurnAndMirror).counts, (std::vector<PieceCount>{PieceCount{2, 2}}));
    try {
        ReadPiecesFile(path, Turning::TurnAndMirror);
        ADD_FAILURE() << "not refused";
    } catch (const PiecesFileError& error) {
        // The readers from disk put the path in front of the line number exactly as it was passed
        // to them.
        EXPECT_EQ(std::string(error.what()), path + ":1: " + kNotReadHere);
    }
    try {
        // Nothing wrote this file. The error has the same type as a mistake in the text, but names
        // no line, as none was read.
        ReadCountedPiecesFile((folder / "missing.txt").string(), Turning::TurnAndMirror);
        ADD_FAILURE() << "not refused";
    } catch (const PiecesFileError& error) {
        EXPECT_EQ(std::string(error.what()), "cannot read pieces file " + (folder / "missing.txt").string() + ": no such file");
    }
}

} // namespace
