// Box designs: the cells a picture draws to cover, to leave empty if need be
// and to hold fixed pieces; the pictures refused and why; a plain picture read
// as the box pictures are; and the picture of a design read back as the design.
#include "tests/support/BoxPictures.h"
#include "tests/support/TestPieceSets.h"

#include "model/BoxDesign.h"
#include "model/QuiloPattern.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <random>
#include <string>

namespace {

// The space goes before each cell, so an empty list adds nothing and "cover:" ends without a
// trailing space.
std::string CellsText(const std::vector<GridCell>& cells)
{
    std::string text;
    for (const GridCell& cell : cells) {
        text += " " + std::to_string(cell.x) + "," + std::to_string(cell.y);
    }
    return text;
}

// A design as one line: "cover: 0,0 1,0 | empty: 2,0 | a@1: 0,1".
std::string Described(const BoxDesign& design)
{
    // Cells count from 0 and a piece's line from 1, the line of its first cell: a piece that
    // starts in the third row at x 2 reads "a@3: 2,2".
    std::string text = "cover:" + CellsText(design.cells) + " | empty:" + CellsText(design.mayStayEmpty);
    for (const FixedPieceMark& piece : design.fixed) {
        text += " | " + std::string(1, piece.mark) + "@" + std::to_string(piece.line) + ":" + CellsText(piece.cells);
    }
    return text;
}

struct DesignCase {
    const char* name;
    std::string picture;
    std::string design; // as Described gives it
    std::string text;   // BoxDesignText's picture of it
};

// Starts the picture on a line of its own, so that its columns line up in a failure message.
void PrintTo(const DesignCase& c, std::ostream* out) { *out << c.name << ":\n" << c.picture; }

class DesignPicture : public testing::TestWithParam<DesignCase> {};

TEST_P(DesignPicture, DrawsItsCellsAndIsDrawnBack)
{
    const BoxDesign design = ParseBoxDesign(GetParam().picture);
    EXPECT_EQ(Described(design), GetParam().design);
    const std::string text = BoxDesignText(design);
    EXPECT_EQ(text, GetParam().text);

    // The picture drawn back is the design moved to the top-left corner.
    const BoxDesign again = ParseBoxDesign(text);
    // Compared as pictures, because the cells themselves may have moved: in MovedToTheCorner the
    // covered cell goes from 2,1 to 0,0.
    EXPECT_EQ(BoxDesignText(again), text);
    EXPECT_EQ(again.CellTotal(), design.CellTotal());
    EXPECT_EQ(again.IsPlain(), design.IsPlain());
}

// Plain shows that 'X' is read as a cell to cover and drawn back as '#'. In CrLfAndLoneCr both
// "\r\n" and a lone "\r" end a line, which gives three rows, and the short last one is filled up
// with a dot.
INSTANTIATE_TEST_SUITE_P(
    Pictures, DesignPicture,
    testing::Values(
        DesignCase{"Plain", "##\n#X\n", "cover: 0,0 1,0 0,1 1,1 | empty:", "##\n##\n"},
        DesignCase{"MayStayEmpty", "#+\n+#\n", "cover: 0,0 1,1 | empty: 1,0 0,1", "#+\n+#\n"},
        DesignCase{"FixedPieces", "aa#\n#bb\n", "cover: 2,0 0,1 | empty: | a@1: 0,0 1,0 | b@2: 1,1 2,1", "aa#\n#bb\n"},
        // Marks are listed in the reading order of their first cells, each in reading order.
        DesignCase{"MarksInReadingOrderOfTheirFirstCells", "#9\nZ9\nZZ\n",
                   "cover: 0,0 | empty: | 9@1: 1,0 1,1 | Z@2: 0,1 0,2 1,2", "#9\nZ9\nZZ\n"},
        DesignCase{"EveryKindOfMark", "a\nz\nA\nW\nY\n0\n9\n",
                   "cover: | empty: | a@1: 0,0 | z@2: 0,1 | A@3: 0,2 | W@4: 0,3 | Y@5: 0,4 | 0@6: 0,5 | 9@7: 0,6",
                   "a\nz\nA\nW\nY\n0\n9\n"},
        // Dots and spaces are no cells; the picture drawn back starts at the
        // design's top row and leftmost column.
        DesignCase{"MovedToTheCorner", "....\n. #+\n..ab\n", "cover: 2,1 | empty: 3,1 | a@3: 2,2 | b@3: 3,2",
                   "#+\nab\n"},
        DesignCase{"CrLfAndLoneCr", "#+\r\naa\r#\r", "cover: 0,0 0,2 | empty: 1,0 | a@2: 0,1 1,1", "#+\naa\n#.\n"},
        DesignCase{"Empty", "", "cover: | empty:", ""},
        DesignCase{"OnlyDots", "..\n  \n", "cover: | empty:", ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadDesign {
    const char* name;
    std::string picture;
    // The whole text of the error, with lines and columns counted from 1.
    std::string message;
};

void PrintTo(const BadDesign& c, std::ostream* out) { *out << c.name << ":\n" << c.picture; }

class RefusedDesign : public testing::TestWithParam<BadDesign> {};

TEST_P(RefusedDesign, NamesWhereAndWhy)
{
    try {
        ParseBoxDesign(GetParam().picture);
        // Reached when the parser accepts the picture; without it such a case would pass
        // unnoticed.
        ADD_FAILURE() << "not refused";
    } catch (const std::invalid_argument& error) {
        EXPECT_EQ(std::string(error.what()), GetParam().message);
    }
}

// The tail of the messages about an unexpected character, kept here once because the file test
// below expects it too.
const std::string kAccepted = " (use '#' or 'X' for cells to cover, '+' for cells that may stay empty, a letter or digit "
                              "other than 'X' for the cells of a fixed piece, '.' or space for the rest)";
// The tail of the messages about a mark whose cells fall into separate parts.
const std::string kOwnMark = "; give each fixed piece a mark of its own";

INSTANTIATE_TEST_SUITE_P(
    Pictures, RefusedDesign,
    testing::Values(
        BadDesign{"UnknownCharacter", "##\n#*#\n", "unexpected character '*' at line 2, column 2" + kAccepted},
        BadDesign{"Tab", "#\t#\n", "unexpected character '\\t' at line 1, column 2" + kAccepted},
        BadDesign{"CharacterOutsideAscii", "\xE2\x96\xA0\n", "unexpected character U+25A0 at line 1, column 1" + kAccepted},
        BadDesign{"MarkInTwoParts", "a#a\n", "the cells marked 'a' are not joined edge to edge (line 1, column 3 is apart from "
                                             "line 1, column 1)" + kOwnMark},
        BadDesign{"CornersDoNotJoin", "#b\nb#\n", "the cells marked 'b' are not joined edge to edge (line 2, column 1 is "
                                                  "apart from line 1, column 2)" + kOwnMark},
        // The part that holds the first cell is one; the first cell apart from it is named.
        BadDesign{"FirstCellApartIsNamed", "7.77\n7..7\n.7.7\n",
                  "the cells marked '7' are not joined edge to edge (line 1, column 3 is apart from line 1, column 1)"
                      + kOwnMark}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BoxDesign, FixedPieceMarksAreLettersAndDigitsButX)
{
    // Goes through all byte values. Where char is signed, 128 and up turn negative, and those must
    // be refused as well.
    for (int c = 0; c < 256; ++c) {
        const char ch = static_cast<char>(c);
        const bool letterOrDigit = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
        EXPECT_EQ(IsFixedPieceMark(ch), letterOrDigit && ch != 'X') << c;
    }
}

TEST(BoxDesign, CellTotalCountsEveryKindOfCell)
{
    // Two cells to cover, one that may stay empty, two marked a and three marked b make 8.
    const BoxDesign design = ParseBoxDesign("##+\naab\n.bb\n");
    EXPECT_EQ(design.cells.size(), 2u);
    EXPECT_EQ(design.mayStayEmpty.size(), 1u);
    EXPECT_EQ(design.CellTotal(), 8u);
    EXPECT_FALSE(design.IsPlain());
}

// The example boxes hold plain pictures: a design reads them as box pictures
// are read, and draws them as box pictures are drawn.
class PlainExampleBox : public testing::TestWithParam<const char*> {};

TEST_P(PlainExampleBox, ReadsAndDrawsAsABoxPicture)
{
    const std::string picture = ExamplePicture(GetParam());
    const BoxDesign design = ParseBoxDesign(picture);
    EXPECT_TRUE(design.IsPlain());
    // Compares the cells in order, so both readers must list them alike and not just find the same
    // ones.
    EXPECT_EQ(design.cells, ParseBoxPicture(picture));
    EXPECT_EQ(BoxDesignText(design), BoxPictureText(*PatternFromPicture(picture)));
}

INSTANTIATE_TEST_SUITE_P(Examples, PlainExampleBox,
                         testing::Values("hexomino-12x8.txt", "hexomino-15x14-corner-moved.txt", "hexomino-blob.txt",
                                         "one-sided-tetrominoes-6x5.txt", "pentomino-10x6.txt", "pentomino-20x3.txt",
                                         "pentomino-4x15.txt", "pentomino-5x12.txt", "pentomino-6x10.txt",
                                         "pentomino-8x8-hole.txt", "pentominoes-and-square-8x8.txt",
                                         "two-tetromino-sets-8x5.txt"),
                         [](const auto& info) {
                             // Test names may hold letters, digits and underscores, so the
                             // extension and the hyphens go: "hexomino-12x8.txt" becomes
                             // "hexomino12x8".
                             std::string name = info.param;
                             name = name.substr(0, name.find('.'));
                             std::erase(name, '-');
                             return name;
                         });

TEST(BoxDesign, PictureOfADesignBuiltByHandIsRefusedWhereNoPictureCanDrawIt)
{
    // Filled in directly, so none of the parser's checks have run. The cell 0,0 is both to be
    // covered and part of a piece, but a picture has one character for a cell.
    BoxDesign twice;
    twice.cells = {{0, 0}};
    twice.fixed = {FixedPieceMark{'a', {{0, 0}}, 1}};
    EXPECT_THROW(BoxDesignText(twice), std::invalid_argument);

    // Drawn with '#', the fixed piece would be read back as a cell to cover.
    BoxDesign badMark;
    badMark.fixed = {FixedPieceMark{'#', {{0, 0}}, 1}};
    EXPECT_THROW(BoxDesignText(badMark), std::invalid_argument);
}

class BoxDesignFile : public testing::Test {
protected:
    void SetUp() override
    {
        // A random number in the name keeps test processes that run at the same time from sharing
        // a file.
        std::random_device random;
        path = std::filesystem::temp_directory_path() / ("tilmera-box-design-" + std::to_string(random()) + ".txt");
    }
    // Removing a file that is already gone is no error, so a test may delete it itself.
    void TearDown() override { std::filesystem::remove(path); }

    // Binary mode keeps the line ends as given. The unnamed stream is destroyed at the end of the
    // statement, which flushes and closes the file before it is read.
    void Write(const std::string& text) const { std::ofstream(path, std::ios::binary) << text; }

    std::filesystem::path path;
};

TEST_F(BoxDesignFile, IsReadWithoutItsByteOrderMark)
{
    // The three bytes EF BB BF are the UTF-8 byte order mark. They must be skipped without taking
    // up a column: the '#' after them is still at 0,0.
    Write("\xEF\xBB\xBF#+\naa\n");
    EXPECT_EQ(Described(ReadBoxDesignFile(path.string())), "cover: 0,0 | empty: 1,0 | a@2: 0,1 1,1");
}

TEST_F(BoxDesignFile, RefusalsNameTheFile)
{
    Write("#*\n");
    // A picture refused for its content gives invalid_argument, which is no runtime_error, so the
    // two catches in this test tell a bad picture from an unreadable file.
    try {
        ReadBoxDesignFile(path.string());
        ADD_FAILURE() << "not refused";
    } catch (const std::invalid_argument& error) {
        EXPECT_EQ(std::string(error.what()), path.string() + ": unexpected character '*' at line 1, column 2" + kAccepted);
    }
    // The same path, now with no file behind it.
    std::filesystem::remove(path);
    try {
        ReadBoxDesignFile(path.string());
        ADD_FAILURE() << "not refused";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), "cannot read box file " + path.string() + ": no such file");
    }
}

} // namespace
