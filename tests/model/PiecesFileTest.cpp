// Pieces files: the errors of the reader, one line each with file, line and
// piece; the lines that are comments, blank or rows of a drawing; and the
// orientations generated from the pieces as drawn, free and one-sided, for
// pieces drawn turned or mirrored, for copies and for the example files.
#include "tests/support/BoxPictures.h"
#include "tests/support/SolutionFileSupport.h"

#include "model/PiecesFile.h"
#include "model/Polyominoes.h"
#include "model/RecordLimits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using Codes = std::vector<int>;
using Orientations = std::vector<Codes>;

Orientations OrientationsOf(const Polyomino& piece)
{
    Orientations result;
    for (int k = 0; k < piece.GetOrientationCount(); ++k) {
        Codes codes;
        for (int m = 0; m < piece.GetSquareCount(); ++m) {
            codes.push_back(piece.GetCode(k, m));
        }
        result.push_back(codes);
    }
    return result;
}

// The orientations without their order: what decides whether two pieces are copies.
std::set<Codes> ShapesOf(const Polyomino& piece)
{
    const Orientations orientations = OrientationsOf(piece);
    return {orientations.begin(), orientations.end()};
}

// A piece's first orientation drawn as rows of '#' and '.', as a user draws it.
std::string Drawing(const Polyomino& piece)
{
    const int n = piece.GetSquareCount();
    std::vector<std::string> rows;
    for (int m = 0; m < n; ++m) {
        const auto row = static_cast<std::size_t>(piece.GetRow(0, m));
        rows.resize(std::max(rows.size(), row + 1), std::string(static_cast<std::size_t>(n), '.'));
        rows[row][static_cast<std::size_t>(piece.GetColumn(0, m))] = '#';
    }
    std::string text;
    for (const std::string& row : rows) {
        text += row + "\n";
    }
    return text;
}

std::unique_ptr<Polyominoes> Parse(const std::string& text, Turning turning = Turning::TurnAndMirror)
{
    return ParsePieces(text, "pieces.txt", turning);
}

std::string ParseError(const std::string& text)
{
    try {
        Parse(text);
    } catch (const PiecesFileError& error) {
        return error.what();
    }
    return "no error";
}

std::string Monominoes(int count)
{
    std::string text;
    for (int j = 0; j < count; ++j) {
        text += "#\n\n";
    }
    return text;
}

struct ErrorCase {
    const char* name;
    std::string text;
    std::string message;
};

void PrintTo(const ErrorCase& c, std::ostream* out) { *out << c.name; }

class PiecesFileErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(PiecesFileErrors, NameTheFileTheLineAndThePieceOnOneLine)
{
    const std::string message = ParseError(GetParam().text);
    EXPECT_EQ(message, GetParam().message);
    EXPECT_EQ(message.find('\n'), std::string::npos);
}

const std::string kCharacters = "; a square is '#' or 'X', an empty place '.' or a space";
const std::string kApart = " is not joined edge to edge to the piece's first square; a piece must be in one part";

INSTANTIATE_TEST_SUITE_P(
    Mistakes, PiecesFileErrors,
    testing::Values(
        ErrorCase{"EmptyText", "", "pieces.txt: no pieces; draw each piece with '#' or 'X', with a blank line between pieces"},
        ErrorCase{"OnlyCommentsAndBlankLines", "; nothing drawn\n\n   \n;\n",
                  "pieces.txt: no pieces; draw each piece with '#' or 'X', with a blank line between pieces"},
        ErrorCase{"ByteOrderMarkAlone", "\xEF\xBB\xBF",
                  "pieces.txt: no pieces; draw each piece with '#' or 'X', with a blank line between pieces"},
        ErrorCase{"UnknownLetter", "##\n#Q\n", "pieces.txt:2: piece 1: unknown character 'Q' in column 2" + kCharacters},
        ErrorCase{"LowerCaseX", "XX\n\nx\n", "pieces.txt:3: piece 2: unknown character 'x' in column 1" + kCharacters},
        ErrorCase{"SemicolonAfterASpace", "#\n\n ; a comment starts the line\n",
                  "pieces.txt:3: piece 2: unknown character ';' in column 2" + kCharacters},
        ErrorCase{"TabShownAsEscape", "##\n\n\t#\n", "pieces.txt:3: piece 2: unknown character '\\t' in column 1" + kCharacters},
        ErrorCase{"ControlCharacterShownAsEscape", "#\x01#\n",
                  "pieces.txt:1: piece 1: unknown character '\\x01' in column 2" + kCharacters},
        ErrorCase{"NulShownAsEscape", std::string("#\0#\n", 4), "pieces.txt:1: piece 1: unknown character '\\x00' in column 2" + kCharacters},
        ErrorCase{"ByteOutsideUtf8", "##\xFF\n", "pieces.txt:1: piece 1: unknown character '\\xff' in column 3" + kCharacters},
        ErrorCase{"CharacterOutsideAscii", "#\xE2\x96\xA0\n", "pieces.txt:1: piece 1: unknown character U+25A0 in column 2" + kCharacters},
        ErrorCase{"ByteOrderMarkAfterTheStart", "#\n\xEF\xBB\xBF#\n",
                  "pieces.txt:2: piece 1: unknown character U+FEFF in column 1" + kCharacters},
        // Lines are counted with the comments, after a byte-order mark, with CR LF ends.
        ErrorCase{"LineCountsComments", "\xEF\xBB\xBF; a comment\r\n##\r\n; another\r\n#Q\r\n",
                  "pieces.txt:4: piece 1: unknown character 'Q' in column 2" + kCharacters},
        ErrorCase{"CornersDoNotJoin", "#.\n.#\n", "pieces.txt:2: piece 1: the square in column 2" + kApart},
        ErrorCase{"RowOfDotsStaysInTheDrawing", "##\n\n#\n..\n#\n", "pieces.txt:5: piece 2: the square in column 1" + kApart},
        ErrorCase{"CommentDoesNotSeparate", "#\n; not a blank line\n.\n#\n", "pieces.txt:4: piece 1: the square in column 1" + kApart},
        ErrorCase{"FirstSquareApartFromTheRest", "#.##\n..##\n", "pieces.txt:1: piece 1: the square in column 3" + kApart},
        ErrorCase{"OnlyDots", "#\n\n...\n...\n", "pieces.txt:3: piece 2: no squares; draw the squares with '#' or 'X'"},
        ErrorCase{"NineSquares", "#\n\n####\n\n#####\n####\n",
                  "pieces.txt:5: piece 3: 9 squares; a piece has at most " + std::to_string(MAX_PIECE_SIZE)},
        ErrorCase{"ALongLine", std::string(100000, '#'),
                  "pieces.txt:1: piece 1: 100000 squares; a piece has at most " + std::to_string(MAX_PIECE_SIZE)},
        ErrorCase{"TooManyPieces", Monominoes(MAX_PIECE_COUNT + 1),
                  "pieces.txt:" + std::to_string(2 * MAX_PIECE_COUNT + 1) + ": piece " + std::to_string(MAX_PIECE_COUNT + 1)
                      + ": too many pieces; a set has at most " + std::to_string(MAX_PIECE_COUNT)},
        // The first mistake in the file is the one reported.
        ErrorCase{"FirstMistakeFirst", "#.#\n\n#Q\n", "pieces.txt:1: piece 1: the square in column 3" + kApart}),
    [](const auto& info) { return std::string(info.param.name); });

// The lines that are not rows of a drawing.
struct LayoutCase {
    const char* name;
    std::string text;
    std::vector<Codes> firstOrientations; // of each piece, in order
};

void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }

class PiecesFileLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(PiecesFileLayout, GivesThePiecesAsDrawn)
{
    const std::unique_ptr<Polyominoes> pieces = Parse(GetParam().text);
    std::vector<Codes> firsts;
    for (int j = 0; j < pieces->GetCount(); ++j) {
        firsts.push_back(OrientationsOf(pieces->GetPiece(j)).front());
    }
    EXPECT_EQ(firsts, GetParam().firstOrientations);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, PiecesFileLayout,
    testing::Values(
        // An L of three squares: codes r * 3 + c.
        LayoutCase{"OnePiece", "##\n#.\n", {{0, 1, 3}}},
        LayoutCase{"CrossesAndDotsAlike", "X#\n #\n", {{0, 1, 4}}},
        LayoutCase{"LastLineWithoutItsEnd", "##\n#", {{0, 1, 3}}},
        LayoutCase{"LeadingDotsAndSpacesMoveTheRowTrailingOnesDoNot", "...#.\n  ## \n...\n", {{1, 3, 4}}},
        LayoutCase{"CommentBetweenRowsJoinsThem", "##\n; the second row\n#\n", {{0, 1, 3}}},
        LayoutCase{"CommentBetweenBlankLinesSeparatesNothingMore", "#\n\n; a note\n\n#\n\n\n\n##\n", {{0}, {0}, {0, 1}}},
        LayoutCase{"LineOfSpacesIsBlank", "#\n   \n#\n", {{0}, {0}}},
        LayoutCase{"ByteOrderMarkAndCrLf", "\xEF\xBB\xBF##\r\n##\r\n\r\n#\r\n", {{0, 1, 4, 5}, {0}}},
        LayoutCase{"LoneCarriageReturnsEndLines", "#\r#\r\r#\r", {{0, 2}, {0}}},
        LayoutCase{"BlankLinesAroundTheSet", "\n\n  \n#\n\n\n", {{0}}},
        LayoutCase{"EightSquaresAreAllowed", "########\n", {{0, 1, 2, 3, 4, 5, 6, 7}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PiecesFile, SixtyFourPiecesAreAllowed)
{
    EXPECT_EQ(Parse(Monominoes(MAX_PIECE_COUNT))->GetCount(), MAX_PIECE_COUNT);
}

// Drawn as the built-in templates stand, the three sets come out with the
// built-in orientations in the built-in order: the same algorithm made them.
class BuiltInSetDrawn : public testing::TestWithParam<int> {};

TEST_P(BuiltInSetDrawn, HasTheBuiltInOrientationsInOrder)
{
    const Polyominoes builtIn(GetParam());
    std::string text = "; the built-in set, drawn\n";
    for (int j = 0; j < builtIn.GetCount(); ++j) {
        text += Drawing(builtIn.GetPiece(j)) + "\n";
    }
    for (const Turning turning : {Turning::TurnAndMirror, Turning::TurnOnly}) {
        const std::unique_ptr<Polyominoes> drawn = Parse(text, turning);
        ASSERT_EQ(drawn->GetCount(), builtIn.GetCount());
        EXPECT_EQ(drawn->GetPieceSize(), GetParam());
        for (int j = 0; j < builtIn.GetCount(); ++j) {
            const Orientations all = OrientationsOf(builtIn.GetPiece(j));
            const Orientations got = OrientationsOf(drawn->GetPiece(j));
            if (turning == Turning::TurnAndMirror) {
                EXPECT_EQ(got, all) << "piece " << j;
            } else {
                // The turns are the first orientations generated; a piece that is
                // its own mirror image keeps them all.
                ASSERT_LE(got.size(), all.size());
                EXPECT_TRUE(std::equal(got.begin(), got.end(), all.begin())) << "piece " << j;
                EXPECT_TRUE(got.size() == all.size() || got.size() * 2 == all.size()) << "piece " << j;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sets, BuiltInSetDrawn, testing::Values(4, 5, 6),
                         [](const auto& info) { return std::to_string(info.param) + "Squares"; });

// The L tetromino drawn as it stands and mirrored: the same free piece, with its
// orientations in another order; one-sided, two pieces that share no orientation.
TEST(PiecesFile, PieceDrawnMirroredIsTheSameFreePieceButAnotherOneSidedOne)
{
    const std::string text = "#.\n#.\n##\n\n.#\n.#\n##\n";
    const std::unique_ptr<Polyominoes> free = Parse(text);
    EXPECT_EQ(free->GetOrientationTotal(), 16);
    EXPECT_EQ(ShapesOf(free->GetPiece(0)), ShapesOf(free->GetPiece(1)));
    EXPECT_NE(OrientationsOf(free->GetPiece(0)), OrientationsOf(free->GetPiece(1)));

    const std::unique_ptr<Polyominoes> oneSided = Parse(text, Turning::TurnOnly);
    EXPECT_EQ(oneSided->GetOrientationTotal(), 8);
    std::set<Codes> both = ShapesOf(oneSided->GetPiece(0));
    both.merge(ShapesOf(oneSided->GetPiece(1)));
    EXPECT_EQ(both.size(), 8u) << "no orientation in common";
    EXPECT_EQ(both, ShapesOf(free->GetPiece(0)));
}

// A piece drawn turned is the same piece, one-sided too.
TEST(PiecesFile, PieceDrawnTurnedHasTheSameOrientations)
{
    const std::string text = "###\n#..\n\n##\n.#\n.#\n";
    for (const Turning turning : {Turning::TurnAndMirror, Turning::TurnOnly}) {
        const std::unique_ptr<Polyominoes> pieces = Parse(text, turning);
        EXPECT_EQ(ShapesOf(pieces->GetPiece(0)), ShapesOf(pieces->GetPiece(1)));
    }
}

// The example files, free and one-sided.
struct ExampleCase {
    const char* name;
    const char* file;
    Turning turning;
    int pieceCount;
    int squareTotal;
    int pieceSize; // 0 for pieces of several sizes
    int orientationTotal;
};

void PrintTo(const ExampleCase& c, std::ostream* out) { *out << c.name; }

class ExamplePiecesFile : public testing::TestWithParam<ExampleCase> {};

TEST_P(ExamplePiecesFile, HasItsPiecesAndOrientations)
{
    const ExampleCase& c = GetParam();
    const std::unique_ptr<Polyominoes> pieces = ParsePieces(ExamplePicture(c.file), c.file, c.turning);
    EXPECT_EQ(pieces->GetCount(), c.pieceCount);
    EXPECT_EQ(pieces->GetSquareTotal(), c.squareTotal);
    EXPECT_EQ(pieces->GetPieceSize(), c.pieceSize);
    EXPECT_EQ(pieces->HasOneSize(), c.pieceSize != 0);
    EXPECT_EQ(pieces->GetOrientationTotal(), c.orientationTotal);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, ExamplePiecesFile,
    testing::Values(
        // 63 orientations of the pentominoes and one of the square.
        ExampleCase{"PentominoesAndSquare", "pieces-pentominoes-and-square.txt", Turning::TurnAndMirror, 13, 64, 0, 64},
        ExampleCase{"TwoTetrominoSets", "pieces-two-tetromino-sets.txt", Turning::TurnAndMirror, 10, 40, 4, 38},
        // I 2, O 1, T 4, and L, J, S, Z with four turns each, S and Z two of them alike.
        ExampleCase{"OneSidedTetrominoes", "pieces-one-sided-tetrominoes.txt", Turning::TurnOnly, 7, 28, 4, 19},
        // L and J, S and Z each with all eight orientations when mirrored.
        ExampleCase{"OneSidedTetrominoesMirrored", "pieces-one-sided-tetrominoes.txt", Turning::TurnAndMirror, 7, 28, 4, 31},
        ExampleCase{"OneSidedPentominoes", "pieces-one-sided-pentominoes.txt", Turning::TurnOnly, 18, 90, 5, 63},
        // The six that are their own mirror images have 19; the other twelve 8 each
        // but Z and its mirror image, 4 each.
        ExampleCase{"OneSidedPentominoesMirrored", "pieces-one-sided-pentominoes.txt", Turning::TurnAndMirror, 18, 90, 5, 107}),
    [](const auto& info) { return std::string(info.param.name); });

// Each fixed pentomino once: the one-sided pieces lie in the ways of the built-in
// set, no way twice.
TEST(PiecesFile, OneSidedPentominoesLieInEveryFixedWayOnce)
{
    const std::unique_ptr<Polyominoes> oneSided =
        ParsePieces(ExamplePicture("pieces-one-sided-pentominoes.txt"), "one-sided", Turning::TurnOnly);
    std::multiset<Codes> ways;
    for (int j = 0; j < oneSided->GetCount(); ++j) {
        for (const Codes& codes : OrientationsOf(oneSided->GetPiece(j))) {
            ways.insert(codes);
        }
    }
    std::multiset<Codes> fixed;
    const Polyominoes builtIn(5);
    for (int j = 0; j < builtIn.GetCount(); ++j) {
        for (const Codes& codes : OrientationsOf(builtIn.GetPiece(j))) {
            fixed.insert(codes);
        }
    }
    EXPECT_EQ(ways, fixed);
}

// The second set is drawn turned and mirrored: piece j + 5 is a copy of piece j.
TEST(PiecesFile, TwoTetrominoSetsAreCopiesOfOneAnother)
{
    const std::unique_ptr<Polyominoes> pieces =
        ParsePieces(ExamplePicture("pieces-two-tetromino-sets.txt"), "two sets", Turning::TurnAndMirror);
    ASSERT_EQ(pieces->GetCount(), 10);
    for (int j = 0; j < 5; ++j) {
        EXPECT_EQ(ShapesOf(pieces->GetPiece(j)), ShapesOf(pieces->GetPiece(j + 5))) << "piece " << j + 1;
        for (int other = 0; other < 5; ++other) {
            if (other != j) {
                EXPECT_NE(ShapesOf(pieces->GetPiece(j)), ShapesOf(pieces->GetPiece(other)));
            }
        }
    }
}

// Reading from the disk: files that cannot be read, and one that is read.
class PiecesFileOnDisk : public testing::Test {
protected:
    std::string ReadError(const std::filesystem::path& path)
    {
        try {
            ReadPiecesFile(path.string(), Turning::TurnAndMirror);
        } catch (const PiecesFileError& error) {
            return error.what();
        }
        return "no error";
    }

    TempFolder folder;
};

TEST_F(PiecesFileOnDisk, MissingFileAndFolderAreRefused)
{
    EXPECT_EQ(ReadError(folder / "missing.txt"), "cannot read pieces file " + (folder / "missing.txt").string() + ": no such file");
    EXPECT_EQ(ReadError(folder / ""), "cannot read pieces file " + (folder / "").string() + ": not a file");
}

TEST_F(PiecesFileOnDisk, FileLargerThanTheCapIsRefusedUnread)
{
    const std::string comment = "; " + std::string(98, '-') + "\n";
    std::string text = "#\n";
    while (text.size() <= MAX_PIECES_FILE_BYTES) {
        text += comment;
    }
    WriteFileBytes(folder / "large.txt", Bytes(text.begin(), text.end()));
    EXPECT_EQ(ReadError(folder / "large.txt"),
              "pieces file " + (folder / "large.txt").string() + " is larger than 1 MiB, too large for a set of drawn pieces");

    text.resize(MAX_PIECES_FILE_BYTES);
    WriteFileBytes(folder / "just.txt", Bytes(text.begin(), text.end()));
    EXPECT_EQ(ReadPiecesFile((folder / "just.txt").string(), Turning::TurnAndMirror)->GetCount(), 1);
}

TEST_F(PiecesFileOnDisk, ErrorsNameTheFileAsGiven)
{
    const std::string text = "##\n\n#.\n.#\n";
    WriteFileBytes(folder / "apart.txt", Bytes(text.begin(), text.end()));
    EXPECT_EQ(ReadError(folder / "apart.txt"), (folder / "apart.txt").string() + ":4: piece 2: the square in column 2" + kApart);
}

} // namespace
