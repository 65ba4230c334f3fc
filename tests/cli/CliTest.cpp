// tilmera-solve run as a program: known counts, files that open again and match
// what the window saves after the same search, and user errors that exit with
// status 2, one line on standard error and nothing written. Also the box on
// standard input, the set of a solution file (--set FILE.tlm), the set of a
// pieces file (--pieces FILE), an --out refused before the search, standard
// output that cannot be written, and counts run in parts (--part K/N) and added
// up (--sum).
#include "TilmeraVersion.h"
#include "tests/cli/CliRun.h"
#include "tests/support/KilledSave.h"
#include "tests/support/Patience.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/SolutionFileSupport.h"
#include "tests/support/TestPieceSets.h"

#include "engine/counting/PackingCount.h"
#include "engine/solutionfile/SolutionFile.h"
#include "model/BoxPicture.h"
#include "model/PiecesFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Takes the text between the last character that is no line feed and the line feed before it. In
// "a\n8 solutions\n" these are at 12 and 1, so 11 characters from 2 are returned. Without an
// earlier line feed the text is taken from 0, and a text that is empty or all line feeds gives an
// empty string.
std::string LastLine(const std::string& text)
{
    const std::size_t end = text.find_last_not_of('\n');
    const std::size_t start = text.rfind('\n', end);
    return text.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1) + 1);
}

// One run of the program on an example box. The number of solutions serves twice: as what the
// program must print and as the limit given to the search run here for comparison.
struct BoxCase {
    const char* name;
    std::string example;
    std::vector<std::string> options;
    int solutions;
    // Build the same search here and compare the saved file byte for byte.
    int pieceSizeToCompare;
};

void PrintTo(const BoxCase& c, std::ostream* out) { *out << c.name; }

class SolveBox : public testing::TestWithParam<BoxCase> {};

// Runs the program once, then checks its result in three ways: the printed count, the file loaded
// back through the engine, and the file's bytes against a search run in this process.
TEST_P(SolveBox, PrintsTheCountAndSavesWhatTheWindowSaves)
{
    const BoxCase& c = GetParam();
    TempFolder folder;
    std::vector<std::string> arguments = c.options;
    // The case's own options come first and the box file last, so that options are read correctly
    // in both forms, --max 100 and --max=1.
    arguments.insert(arguments.end(), {"--out", "found.tlm", Example(c.example)});
    const ProgramResult result = Solve(folder / "", arguments);
    ASSERT_EQ(result.status, 0) << result.err;
    // Only the last line is compared, so lines printed before the count do not fail the test.
    EXPECT_EQ(LastLine(result.out), std::to_string(c.solutions) + " solutions");
    EXPECT_EQ(result.err, "") << "no progress when standard error is not a terminal";
    // Exactly one file may be left: a temporary file that the save forgot to remove would show up
    // here.
    EXPECT_EQ(folder.Files(), std::vector<std::string>{"found.tlm"});

    const SolutionFile file = LoadSolutionFile((folder / "found.tlm").string());
    // ASSERT rather than EXPECT, because the loop below asks for each solution by number and would
    // run past the end of a shorter file.
    ASSERT_EQ(file.packer->GetSolutionCount(), c.solutions);
    // A size of 0 skips the second search, so the case of 9356 solutions checks only the count and
    // that the file loads.
    if (c.pieceSizeToCompare == 0) {
        return;
    }
    // Given the case's number of solutions as its limit, so that both runs stop at the same
    // solution and their files can be equal byte for byte.
    const Solved here(TextOf(Example(c.example)), c.pieceSizeToCompare, c.solutions);
    EXPECT_EQ(ReadFileBytes(folder / "found.tlm"), here.FileBytes());
    // The byte comparison above already fails on a difference. This loop then names the first
    // solution that differs, counted from 1 as --show counts them.
    for (int k = 0; k < c.solutions; ++k) {
        ASSERT_EQ(SolutionOf(*file.packer, k), SolutionOf(*here.packer, k)) << "solution " << k + 1;
    }
}

// Rectangle6x10FirstHundred passes a budget to the program but none to the search here, so the
// saved file must not depend on it. HexominoFirst stops at one solution, because a full search of
// that box would run far too long for a test.
INSTANTIATE_TEST_SUITE_P(
    Examples, SolveBox,
    testing::Values(BoxCase{"Strip20x3", "pentomino-20x3.txt", {}, 8, 5},
                    BoxCase{"Rectangle6x10", "pentomino-6x10.txt", {}, 9356, 0},
                    BoxCase{"Rectangle6x10FirstHundred", "pentomino-6x10.txt", {"--max", "100", "--budget", "7"}, 100, 5},
                    BoxCase{"HexominoFirst", "hexomino-blob.txt", {"--set", "hexominoes", "--max=1"}, 1, 6}),
    [](const auto& info) { return std::string(info.param.name); });

// Here printed is the whole of standard output, both lines with their line feeds, since it is
// compared for equality and not searched for.
struct CountCase {
    const char* name;
    std::string example;
    std::vector<std::string> options;
    const char* printed;
};

void PrintTo(const CountCase& c, std::ostream* out) { *out << c.name; }

class CountBox : public testing::TestWithParam<CountCase> {};

// A count has no file to save, so besides the printed text the test checks that the run's folder
// is still empty.
TEST_P(CountBox, PrintsEveryPackingAndTheDistinctOnesAndWritesNothing)
{
    const CountCase& c = GetParam();
    TempFolder folder;
    std::vector<std::string> arguments = c.options;
    // --count comes after the case's options here, while other tests put it first; its place among
    // the options must not matter.
    arguments.insert(arguments.end(), {"--count", Example(c.example)});
    const ProgramResult result = Solve(folder / "", arguments);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, c.printed);
    EXPECT_EQ(result.err, "") << "no progress when standard error is not a terminal";
    EXPECT_TRUE(folder.Files().empty());
}

// The same counts on one thread, on two and on every core.
INSTANTIATE_TEST_SUITE_P(
    Examples, CountBox,
    testing::Values(
        CountCase{"Rectangle6x10", "pentomino-6x10.txt", {}, "9356 solutions\n2339 distinct (up to the box's 4 symmetries)\n"},
        CountCase{"Rectangle6x10OneThread", "pentomino-6x10.txt", {"--threads", "1"},
                  "9356 solutions\n2339 distinct (up to the box's 4 symmetries)\n"},
        CountCase{"Rectangle6x10TwoThreads", "pentomino-6x10.txt", {"--threads=2"},
                  "9356 solutions\n2339 distinct (up to the box's 4 symmetries)\n"},
        CountCase{"SquareWithoutCentre", "pentomino-8x8-hole.txt", {"--threads", "2"},
                  "520 solutions\n65 distinct (up to the box's 8 symmetries)\n"},
        CountCase{"Strip20x3", "pentomino-20x3.txt", {"--set", "pentominoes", "--threads", "1"},
                  "8 solutions\n2 distinct (up to the box's 4 symmetries)\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Anything but size 6 is called tetrominoes, so a rectangle of another piece size added to
// RectanglesWithoutPacking() needs a branch here. The name is used both as the value of --set and
// in the test's name.
std::string SetName(const RectangleWithoutPacking& r) { return r.pieceSize == 6 ? "hexominoes" : "tetrominoes"; }

class RectangleRefused : public testing::TestWithParam<RectangleWithoutPacking> {};

// Known at once to have no packing: the reason on standard error, and the usual
// lines with nothing found.
TEST_P(RectangleRefused, EndsAtOnceWithTheReasonOnStandardError)
{
    const RectangleWithoutPacking& r = GetParam();
    TempFolder folder;
    // The lambda keeps the picture in a variable because both iterators must come from the same
    // string; two calls of RectanglePicture would give iterators of two different ones.
    WriteFileBytes(folder / "box.txt", [&] {
        const std::string picture = RectanglePicture(r.width, r.height);
        return Bytes(picture.begin(), picture.end());
    }());
    const std::string reason = kChessboardReason;
    const ProgramResult search = Solve(folder / "", {"--set", SetName(r), "box.txt"});
    // A box without a packing is an answer and not a mistake, hence status 0 although standard
    // error holds a message.
    EXPECT_EQ(search.status, 0);
    EXPECT_EQ(search.out, "0 solutions\n");
    // rfind with position 0 can match only at the start, so this asks whether the text begins with
    // the reason. More words may follow it.
    EXPECT_EQ(search.err.rfind(reason, 0), 0u) << search.err;
    const ProgramResult count = Solve(folder / "", {"--count", "--set", SetName(r), "box.txt"});
    EXPECT_EQ(count.status, 0);
    // Compared only up to the bracket: the words after it give the box's symmetries, which differ
    // between a square and an oblong rectangle.
    EXPECT_EQ(count.out.rfind("0 solutions\n0 distinct (", 0), 0u) << count.out;
    EXPECT_EQ(count.err.rfind(reason, 0), 0u) << count.err;
}

// Set name, width and height together keep the names apart, as in tetrominoes5x4. GoogleTest takes
// only letters, digits and underscores in them, which is why the sizes are joined by an x.
INSTANTIATE_TEST_SUITE_P(EveryRectangle, RectangleRefused, testing::ValuesIn(RectanglesWithoutPacking()),
                         [](const auto& info) {
                             return SetName(info.param) + std::to_string(info.param.width) + "x"
                                 + std::to_string(info.param.height);
                         });

TEST(TilmeraSolve, OpenDescribesTheFileAndDrawsASolution)
{
    TempFolder folder;
    // Without a limit the search here runs to its end, so the file holds all 8 packings of the
    // strip.
    const Solved strip(TextOf(Example("pentomino-20x3.txt")), 5);
    // Saved through the engine and not by the program, so that a fault in --out cannot hide one in
    // --open.
    SaveSolutionFile((folder / "strip.tlm").string(), *strip.pattern, *strip.pieces, *strip.packer);
    const ProgramResult result = Solve(folder / "", {"--open", "strip.tlm", "--show", "1"});
    ASSERT_EQ(result.status, 0) << result.err;
    // The drawing fixes both the order in which packings are found and the letter of each piece.
    // Each of the 12 letters stands 5 times, which makes the 60 cells of the box.
    EXPECT_EQ(result.out,
              "Piece set: pentominoes (12 pieces of 5 squares)\n"
              "Box: 60 cells, 20 x 3\n"
              "Solutions: 8\n"
              "\n"
              "Solution 1:\n"
              "UUXIIIIIZWWTTTFLLLLV\n"
              "UXXXPPZZZYWWTFFFNNLV\n"
              "UUXPPPZYYYYWTFNNNVVV\n");
}

// The arguments are the whole command line. The message needs to be only a part of the line on
// standard error, so long messages may be given by their telling words.
struct BadCase {
    const char* name;
    std::vector<std::string> arguments;
    const char* message;
};

void PrintTo(const BadCase& c, std::ostream* out) { *out << c.name; }

class BadInput : public testing::TestWithParam<BadCase> {};

// Every case gets the same full folder, whichever of its files it names. That keeps the cases to
// one line each and lets one comparison of the folder before and after serve them all.
TEST_P(BadInput, ExitsWithStatus2AndOneLineAndWritesNothing)
{
    TempFolder folder;
    std::ofstream(folder / "box.txt") << TextOf(Example("pentomino-20x3.txt"));
    // One cell short of the 60 that twelve pentominoes cover, so the number of cells is the only
    // thing wrong.
    std::ofstream(folder / "box59.txt") << std::string(59, '#') << "\n";
    std::ofstream(folder / "odd.txt") << "##Q#\n";
    std::ofstream(folder / "star.txt") << "##*#\n";
    // The problems beyond the plain one: counts, cells that may stay empty, fixed pieces.
    std::ofstream(folder / "counted.txt") << "count 2\n##\n\n#\n";
    std::ofstream(folder / "swapped.txt") << "; a range backwards\ncount 3-1\n#\n";
    std::ofstream(folder / "plus-pieces.txt") << "#+\n";
    std::ofstream(folder / "letter-pieces.txt") << "##\n#a\n";
    // Two X pentominoes under different letters, so each is a proper piece of the set. What is
    // wrong is that the same shape is fixed twice while its count allows it once.
    std::ofstream(folder / "two-x.txt") << ".x..y.\nxxxyyy\n.x..y.\n" << RectanglePicture(6, 9);
    // Here both crosses carry the letter x and touch in the middle row, so they are read as one
    // shape of 10 cells, which no pentomino has.
    std::ofstream(folder / "x-twice.txt") << ".x..x.\nxxxxxx\n.x..x.\n" << RectanglePicture(6, 9);
    // 3 + 19 * 3 = 60 cells, the right number for the pentominoes, so only the two separate cells
    // marked a can be refused.
    std::ofstream(folder / "apart.txt") << "a#a\n" << RectanglePicture(19, 3);
    std::ofstream(folder / "x-fixed.txt") << TextOf(Example("pentomino-6x10-x-fixed.txt"));
    // The plus sign joins the first row, which gives 60 cells to cover and 1 that may stay empty.
    std::ofstream(folder / "spare.txt") << "+" << RectanglePicture(6, 10);
    std::ofstream(folder / "small.tlmx") << kSmallProblemFile;
    // Well-formed JSON with the right format name but another version number and none of the other
    // fields, so it must be refused as a problem file and not as broken text.
    std::ofstream(folder / "bad.tlmx") << "{\"format\": \"tilmera-problem\", \"version\": 2}";
    // Holds exactly 8 solutions, so --show 9 is the first number past the end. The bytes are kept
    // to compare the file after the run.
    const Bytes good = Solved(RectanglePicture(6, 10), 5, 8).FileBytes();
    WriteFileBytes(folder / "good.tlm", good);
    // Ten bytes fewer leave the box and set whole and end the file inside its last solution.
    WriteFileBytes(folder / "cut.tlm", Bytes(good.begin(), good.end() - 10));
    Ints spoiled = ToInts(good);
    // The index is 2 + 120 + 341 + 1 = 464 in whole integers. Orientations are numbered from 0, so
    // 62 is the last of 63, and 63 is the smallest number that names none.
    spoiled[2 + 2 * 60 + 1364 / 4 + 1] = 63; // first placement index, past the set's 63 orientations
    WriteFileBytes(folder / "spoiled.tlm", ToBytes(spoiled));
    std::filesystem::create_directory(folder / "folder.tlm");
    // The 5 x 4 rectangle has no packing, so this file holds a box and a set but no solution. The
    // set is all that --set needs from it.
    WriteFileBytes(folder / "tetra.tlm", Solved(RectanglePicture(5, 4), 4).FileBytes());
    std::ofstream(folder / "tab.txt") << "##\t#\n";
    // A byte-order mark counts as one only at the very start of a file; on the second line it is a
    // strange character.
    std::ofstream(folder / "mark-inside.txt") << "##\n\xEF\xBB\xBF#\n";
    // Copies and not the examples themselves, because some cases name these files as the output. A
    // program that failed to refuse would then spoil only a copy.
    std::filesystem::copy_file(Example("pieces-one-sided-tetrominoes.txt"), folder / "pieces.txt");
    std::filesystem::copy_file(Example("pieces-pentominoes-and-square.txt"), folder / "mixed.txt");
    std::ofstream(folder / "bad-pieces.txt") << "##\n#Q\n";
    std::ofstream(folder / "tab-pieces.txt") << "#\n\n\t#\n";
    // A proper box, so that nothing but its missing read permission can be the reason for refusing
    // it.
    std::ofstream(folder / "locked.txt") << TextOf(Example("pentomino-20x3.txt"));
    ASSERT_EQ(::chmod((folder / "locked.txt").c_str(), 0), 0);
    // The length is given because a string built from the literal alone would end at the zero
    // byte, and the program would never see it.
    std::ofstream(folder / "nul.txt") << std::string("##\0#\n", 5);
    // In UTF-8 this character takes several bytes, but the message must name it once, by its code
    // point, and count it as one column.
    std::ofstream(folder / "square.txt") << "##\u25A0#\n";
    // The link leads to the box file under another name. Comparing names alone would miss that
    // saving through it overwrites the box.
    std::filesystem::create_symlink("box.txt", folder / "link.txt");
    // Opening a pipe to read waits until someone opens it to write, and nobody does, so the
    // program has to look at the kind of file before it opens it.
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0644), 0);
    std::filesystem::create_directory(folder / "closed");
    std::ofstream(folder / "closed" / "box.txt") << TextOf(Example("pentomino-20x3.txt"));
    // Filled before the folder is closed, since nothing can be made in it afterwards. Both files
    // are good, so only the folder stands in the way.
    WriteFileBytes(folder / "closed" / "good.tlm", good);
    // Mode 0 takes away the right to enter the folder, so even asking about a file in it fails
    // with Permission denied and not with a missing file.
    ASSERT_EQ(::chmod((folder / "closed").c_str(), 0), 0);
    // Taken after the whole set-up and right before the run, so that any difference later is the
    // program's doing.
    const std::vector<std::string> before = folder.Files();

    // A pipe that nobody writes must not hold the program up.
    Redirect redirect = AsUser();
    redirect.seconds = kPatienceSeconds;
    // A run killed for waiting too long ends with another status than 2 and without a message, so
    // ExpectRefusal fails on it too.
    ExpectRefusal(Solve(folder / "", GetParam().arguments, redirect), GetParam().message);
    ::chmod((folder / "closed").c_str(), 0755);
    EXPECT_EQ(folder.Files(), before);
    // The list of names cannot show a file that was rewritten in place, so the one file that
    // several cases name as input or output is compared by its bytes.
    EXPECT_EQ(ReadFileBytes(folder / "good.tlm"), good);
}

// The numbers in the messages follow from the sets. With --each 4+ five tetrominoes cover at least
// 5 * 4 * 4 = 80 squares, too many for 60 cells; with 0-2 at most 5 * 2 * 4 = 40, too few; with 1
// just 20. The mixed set needs 4 + 12 * 5 = 64. A name of 252 letters and .tlm has 256 bytes, one
// more than the 255 that Linux file systems commonly allow.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, BadInput,
    testing::Values(
        BadCase{"MissingBoxFile", {"--out", "out.tlm", "missing.txt"}, "cannot read box file missing.txt: no such file"},
        BadCase{"UnreadableBoxFile", {"locked.txt"}, "cannot read box file locked.txt: Permission denied"},
        BadCase{"UnreadablePiecesFile", {"--pieces", "locked.txt", "box.txt"},
                "cannot read pieces file locked.txt: Permission denied"},
        BadCase{"WrongNumberOfCells", {"--out", "out.tlm", "box59.txt"}, "box59.txt has 59 box cells, but the pentominoes"},
        BadCase{"WrongSetForTheBox", {"--set", "hexominoes", "--out", "out.tlm", "box.txt"}, "need 210"},
        BadCase{"StrangeCharacter", {"star.txt"}, "star.txt: unexpected character '*' at line 1, column 3"},
        // A letter marks a fixed piece, which must be a piece of the set.
        BadCase{"LetterThatIsNoPiece", {"odd.txt"}, "odd.txt: line 1: the cells marked 'Q' are no piece of the set"},
        BadCase{"UnknownOption", {"--colour", "red", "box.txt"}, "unknown option --colour"},
        BadCase{"UnknownSet", {"--set", "octominoes", "box.txt"}, "unknown piece set 'octominoes'"},
        BadCase{"NotANumber", {"--max", "12x", "--out", "out.tlm", "box.txt"}, "--max needs a whole number from 1 to 10000, not '12x'"},
        BadCase{"MoreThanTheStore", {"--max=10001", "box.txt"}, "--max needs a whole number from 1 to 10000"},
        BadCase{"ZeroBudget", {"--budget", "0", "box.txt"}, "--budget needs a whole number"},
        BadCase{"MissingValue", {"box.txt", "--out"}, "--out needs a value"},
        BadCase{"TwoBoxFiles", {"box.txt", "box59.txt"}, "one box file at a time"},
        BadCase{"NoBoxFile", {"--max", "5"}, "no box file given"},
        BadCase{"OutIntoMissingFolder", {"--out", "nowhere/out.tlm", "box.txt"}, "there is no folder nowhere"},
        BadCase{"OutIsAFolder", {"--out", "folder.tlm", "box.txt"}, "folder.tlm: it is a folder"},
        BadCase{"OpenMissingFile", {"--open", "none.tlm"}, "Cannot open file none.tlm"},
        BadCase{"OpenTextFile", {"--open", "box.txt"}, "box.txt: not a valid solution file"},
        BadCase{"OpenShortFile", {"--open", "cut.tlm"}, "cut.tlm: Stream read error: the file ends inside its solution record"},
        BadCase{"OpenInconsistentFile", {"--open", "spoiled.tlm"}, "spoiled.tlm: not a valid solution file: solution 1 names orientation 63"},
        BadCase{"ShowPastTheEnd", {"--open", "good.tlm", "--show", "9"}, "good.tlm holds 8 solutions; there is no solution 9"},
        BadCase{"ShowWithoutOpen", {"--show", "1", "box.txt"}, "--show needs --open"},
        BadCase{"OpenWithSearchOptions", {"--open", "good.tlm", "--out", "out.tlm"}, "--open does not go with --out"},
        BadCase{"CountAndSave", {"--count", "--out", "out.tlm", "box.txt"}, "--count does not go with --out"},
        BadCase{"CountWithALimit", {"--max", "5", "--count", "box.txt"}, "--count does not go with --max"},
        BadCase{"EstimateAndSave", {"--estimate", "--out", "out.tlm", "box.txt"}, "--estimate does not go with --out"},
        BadCase{"EstimateWithALimit", {"--estimate", "--max", "5", "box.txt"}, "--estimate does not go with --max"},
        BadCase{"EstimateAPart", {"--count", "--estimate", "--part", "1/2", "box.txt"},
                "--estimate does not go with --part: it estimates the whole count"},
        BadCase{"CountAFile", {"--count", "--open", "good.tlm"}, "--open does not go with --count"},
        BadCase{"CountWithAValue", {"--count=yes", "box.txt"}, "--count takes no value"},
        BadCase{"ThreadsWithoutCount", {"--threads", "2", "box.txt"}, "--threads needs --count"},
        BadCase{"NoThreads", {"--count", "--threads", "0", "box.txt"}, "--threads needs a whole number from 1"},
        BadCase{"CountWrongNumberOfCells", {"--count", "box59.txt"}, "box59.txt has 59 box cells"},
        BadCase{"PartWithoutCount", {"--part", "1/2", "box.txt"}, "--part needs --count"},
        BadCase{"PartZero", {"--count", "--part", "0/2", "box.txt"}, "--part needs K/N, part K of N parts, with 1 <= K <= N <= 100000, not '0/2'"},
        BadCase{"PartPastTheEnd", {"--count", "--part=3/2", "box.txt"}, "not '3/2'"},
        BadCase{"PartWithoutN", {"--count", "--part", "3", "box.txt"}, "not '3'"},
        BadCase{"PartNotANumber", {"--count", "--part", "1/two", "box.txt"}, "not '1/two'"},
        BadCase{"TooManyParts", {"--count", "--part", "1/100001", "box.txt"}, "not '1/100001'"},
        BadCase{"SumOfNothing", {"--sum"}, "--sum needs the saved outputs of the parts to add up"},
        BadCase{"SumAndCount", {"--count", "--sum", "box.txt"}, "--sum does not go with --count"},
        BadCase{"SumWithAValue", {"--sum=box.txt"}, "--sum takes no value"},
        BadCase{"SumWithThreads", {"--sum", "--threads", "2", "box.txt"}, "--sum does not go with --threads"},
        BadCase{"EmptyStandardInput", {"-"}, "standard input has 0 box cells, but the pentominoes"},
        BadCase{"ByteOrderMarkInsideThePicture", {"mark-inside.txt"}, "mark-inside.txt: unexpected character"},
        // Control characters from names and files are shown as C escapes.
        BadCase{"TabAndEscapeInAName", {"no\tsuch\x1b[31m.txt"}, "cannot read box file no\\tsuch\\x1b[31m.txt: no such"},
        BadCase{"NewlineInAName", {"two\nlines.txt"}, "cannot read box file two\\nlines.txt: no such file"},
        BadCase{"TabInThePicture", {"tab.txt"}, "tab.txt: unexpected character '\\t' at line 1, column 3"},
        // --set FILE.tlm reports a bad file as --open does.
        BadCase{"SetFromMissingFile", {"--set", "none.tlm", "--out", "out.tlm", "box.txt"}, "Cannot open file none.tlm"},
        BadCase{"SetFromAFolder", {"--set", "folder.tlm", "box.txt"}, "Cannot open file folder.tlm"},
        BadCase{"SetFromTextFile", {"--set", "box.txt", "box.txt"}, "box.txt: not a valid solution file"},
        BadCase{"SetFromShortFile", {"--count", "--set", "cut.tlm", "box.txt"},
                "cut.tlm: Stream read error: the file ends inside its solution record"},
        BadCase{"SetFromInconsistentFile", {"--set", "spoiled.tlm", "box.txt"},
                "spoiled.tlm: not a valid solution file: solution 1 names orientation 63"},
        BadCase{"SetFromFileForAnotherBox", {"--set", "tetra.tlm", "--out", "out.tlm", "box.txt"},
                "box.txt has 60 box cells, but the tetrominoes (5 pieces of 4 squares) need 20"},
        BadCase{"EmptySet", {"--set=", "box.txt"}, "--set needs a piece set name or a solution file"},
        // --pieces FILE [--one-sided]: the pieces drawn in a pieces file.
        BadCase{"SetAndPieces", {"--set", "pentominoes", "--pieces", "pieces.txt", "box.txt"},
                "--set does not go with --pieces"},
        BadCase{"PiecesAndSet", {"--pieces", "pieces.txt", "--set", "tetra.tlm", "box.txt"}, "--set does not go with --pieces"},
        BadCase{"OneSidedWithoutPieces", {"--one-sided", "box.txt"}, "--one-sided needs --pieces FILE"},
        BadCase{"OneSidedWithASet", {"--set", "tetrominoes", "--one-sided", "box.txt"}, "--one-sided needs --pieces FILE"},
        BadCase{"OneSidedWithAValue", {"--pieces", "pieces.txt", "--one-sided=yes", "box.txt"}, "--one-sided takes no value"},
        BadCase{"EmptyPiecesName", {"--pieces=", "box.txt"}, "--pieces needs a pieces file"},
        BadCase{"PiecesWithoutAName", {"box.txt", "--pieces"}, "--pieces needs a value"},
        BadCase{"PiecesFromMissingFile", {"--pieces", "none.txt", "box.txt"}, "cannot read pieces file none.txt: no such file"},
        BadCase{"PiecesFromAFolder", {"--count", "--pieces", "folder.tlm", "box.txt"}, "cannot read pieces file folder.tlm: not a file"},
        BadCase{"PiecesWithAMistake", {"--pieces", "bad-pieces.txt", "--out", "out.tlm", "box.txt"},
                "tilmera-solve: bad-pieces.txt:2: piece 1: unknown character 'Q' in column 2; a square is '#' or 'X'"},
        BadCase{"PiecesWithATab", {"--count", "--pieces", "tab-pieces.txt", "box.txt"},
                "tab-pieces.txt:3: piece 2: unknown character '\\t' in column 1"},
        BadCase{"BoxForAnotherDrawnSet", {"--one-sided", "--pieces", "pieces.txt", "box.txt"},
                "box.txt has 60 box cells, but the 7 pieces of 4 squares need 28"},
        BadCase{"BoxForPiecesOfSeveralSizes", {"--count", "--pieces", "mixed.txt", "box.txt"},
                "box.txt has 60 box cells, but the 13 pieces (1 of 4 squares, 12 of 5 squares) need 64"},
        // Pieces of several sizes are saved in a problem file, under its extension.
        BadCase{"PiecesOfSeveralSizesSaved", {"--pieces", "mixed.txt", "--out", "out.tlm", "box.txt"},
                "cannot save to out.tlm: this problem is saved as a problem file, since its pieces differ in size: "
                "name it out.tlmx"},
        // Refused before anything else is looked at, the box included.
        BadCase{"PiecesOfSeveralSizesSavedBeforeTheBoxIsRead", {"--pieces", "mixed.txt", "--out", "out.tlm", "missing.txt"},
                "cannot save to out.tlm: this problem is saved as a problem file, since its pieces differ in size: "
                "name it out.tlmx"},
        BadCase{"CountWithPiecesAndALimit", {"--count", "--pieces", "pieces.txt", "--max", "5", "box.txt"},
                "--count does not go with --max"},
        BadCase{"OpenWithPieces", {"--open", "good.tlm", "--pieces", "pieces.txt"}, "--open does not go with --pieces"},
        // Only regular files are read; a pipe is refused at once, not waited on.
        BadCase{"PipeAsBoxFile", {"pipe"}, "cannot read box file pipe: not a file"},
        BadCase{"PipeAsPiecesFile", {"--pieces", "pipe", "box.txt"}, "cannot read pieces file pipe: not a file"},
        BadCase{"PipeOpened", {"--open", "pipe"}, "Cannot open file pipe: not a file"},
        BadCase{"PipeAsSetFile", {"--set", "pipe", "box.txt"}, "Cannot open file pipe: not a file"},
        // The system's reason, also when a folder on the way refuses.
        BadCase{"BoxInAClosedFolder", {"closed/box.txt"}, "cannot read box file closed/box.txt: Permission denied"},
        BadCase{"OpenInAClosedFolder", {"--open", "closed/good.tlm"}, "Cannot open file closed/good.tlm: Permission denied"},
        // Saving over what the search reads would lose it.
        BadCase{"OutIsTheBoxFile", {"--max", "5", "--out", "box.txt", "box.txt"}, "cannot save to box.txt: it is the box file box.txt"},
        BadCase{"OutIsTheBoxFileThroughALink", {"--out", "link.txt", "box.txt"}, "cannot save to link.txt: it is the box file box.txt"},
        BadCase{"OutIsThePiecesFile", {"--pieces", "pieces.txt", "--out", "pieces.txt", "box.txt"},
                "cannot save to pieces.txt: it is the pieces file pieces.txt"},
        BadCase{"OutIsTheSetFile", {"--set", "good.tlm", "--out", "./good.tlm", "box.txt"},
                "cannot save to ./good.tlm: it is the solution file whose set is searched good.tlm"},
        BadCase{"OutNameTooLong", {"--out", std::string(252, 'n') + ".tlm", "box.txt"}, ": File name too long"},
        // Whatever the bytes, the message is whole and one line.
        BadCase{"NulInThePicture", {"nul.txt"}, "nul.txt: unexpected character '\\x00' at line 1, column 3 (use '#'"},
        BadCase{"CharacterOutsideAsciiInThePicture", {"square.txt"}, "square.txt: unexpected character U+25A0 at line 1, column 3"},
        // --each COUNT and the counts of pieces files and problem files.
        BadCase{"EachNotACount", {"--each", "two", "box.txt"}, "--each needs a count: 'two' is no count; write a number (2)"},
        BadCase{"EachRangeSwapped", {"--count", "--each", "3-1", "box.txt"},
                "--each needs a count: the range 3-1 has its ends swapped"},
        BadCase{"EachWithoutAValue", {"box.txt", "--each"}, "--each needs a value"},
        BadCase{"EachGivenTwice", {"--each", "1", "--each=2", "box.txt"}, "--each is given twice"},
        BadCase{"EachWithCountedPieces", {"--pieces", "counted.txt", "--each", "any", "box.txt"},
                "--each does not go with counted.txt, whose count lines give its pieces counts of their own"},
        BadCase{"EachWithAProblemFile", {"--count", "--set", "small.tlmx", "--each", "2", "box.txt"},
                "--each does not go with small.tlmx, a problem file whose pieces have counts of their own"},
        BadCase{"EachOpened", {"--open", "good.tlm", "--each", "2"}, "--open does not go with --each"},
        BadCase{"RangeSwappedInPiecesFile", {"--pieces", "swapped.txt", "box.txt"},
                "swapped.txt:2: piece 1: a bad count: the range 3-1 has its ends swapped"},
        BadCase{"CountsCoverTooMuch", {"--set", "tetrominoes", "--each", "4+", "box.txt"},
                "box.txt has 60 cells in all, but the tetrominoes (5 pieces of 4 squares) with their counts cover at "
                "least 80 squares"},
        BadCase{"CountsCoverTooLittle", {"--count", "--set", "tetrominoes", "--each", "0-2", "box.txt"},
                "box.txt has 60 cells to cover, but the tetrominoes (5 pieces of 4 squares) with their counts cover at "
                "most 40 squares"},
        BadCase{"CellThatMayStayEmptyBesideTooMany", {"--set", "tetrominoes", "--each", "1", "spare.txt"},
                "spare.txt has 60 cells to cover, but the tetrominoes (5 pieces of 4 squares) with their counts cover at "
                "most 20 squares"},
        // Fixed pieces: a piece of the set, once for each its count allows, in one part.
        BadCase{"TwoFixedPiecesOfOneKind", {"two-x.txt"},
                "two-x.txt: line 1: 2 fixed pieces of piece 5's shape, but its count allows at most 1"},
        BadCase{"TwoFixedPiecesUnderOneMark", {"x-twice.txt"}, "x-twice.txt: line 1: the cells marked 'x' are no piece of the set"},
        BadCase{"FixedPieceInTwoParts", {"apart.txt"}, "apart.txt: the cells marked 'a' are not joined edge to edge"},
        // The box's marks are not a pieces file's.
        BadCase{"CellThatMayStayEmptyInPiecesFile", {"--pieces", "plus-pieces.txt", "box.txt"},
                "plus-pieces.txt:1: piece 1: unknown character '+' in column 2; a square is '#' or 'X'"},
        BadCase{"FixedMarkInPiecesFile", {"--pieces", "letter-pieces.txt", "box.txt"},
                "letter-pieces.txt:2: piece 1: unknown character 'a' in column 2; a square is '#' or 'X'"},
        // Each problem under the extension of its file.
        BadCase{"ProblemFileNamedAsASolutionFile", {"--max", "5", "--out", "out.tlm", "x-fixed.txt"},
                "cannot save to out.tlm: this problem is saved as a problem file, since a piece of it is fixed in "
                "place: name it out.tlmx"},
        BadCase{"CountsNamedAsASolutionFileBeforeTheBoxIsRead", {"--each", "0-1", "--out", "out.TLM", "missing.txt"},
                "cannot save to out.TLM: this problem is saved as a problem file, since its pieces are used within "
                "ranges of counts: name it out.TLMx"},
        BadCase{"SolutionFileNamedAsAProblemFile", {"--out", "out.tlmx", "box.txt"},
                "cannot save to out.tlmx: this problem is saved as a solution file: name it out.tlm"},
        BadCase{"OutIsTheProblemFileOfTheSet", {"--set", "small.tlmx", "--out", "small.tlmx", "box.txt"},
                "cannot save to small.tlmx: it is the problem file whose set is searched small.tlmx"},
        BadCase{"OpenBadProblemFile", {"--open", "bad.tlmx"}, "bad.tlmx: not a valid problem file"},
        BadCase{"SetFromBadProblemFile", {"--set", "bad.tlmx", "box.txt"}, "bad.tlmx: not a valid problem file"},
        BadCase{"ShowPastTheEndOfAProblemFile", {"--open", "small.tlmx", "--show", "3"},
                "small.tlmx holds 2 solutions; there is no solution 3"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each option goes at most once: a second value would silently replace the
// first (--out a.tlm --out b.tlm wrote only b.tlm; --part 1/5 --part 2/5
// counted part 2), so an option given again is refused by name, whatever its
// values, before anything is read or written.
INSTANTIATE_TEST_SUITE_P(
    RepeatedOptions, BadInput,
    testing::Values(
        BadCase{"Out", {"--out", "a.tlm", "--out", "b.tlm", "box.txt"}, "--out is given twice; each option goes once"},
        BadCase{"OutTheSameFile", {"--out=a.tlm", "--out", "a.tlm", "box.txt"}, "--out is given twice"},
        BadCase{"Part", {"--count", "--part", "1/5", "--part", "2/5", "box.txt"}, "--part is given twice"},
        BadCase{"Set", {"--set", "pentominoes", "--set", "tetrominoes", "box.txt"}, "--set is given twice"},
        BadCase{"SetTheSame", {"--set", "pentominoes", "--set=pentominoes", "box.txt"}, "--set is given twice"},
        BadCase{"Pieces", {"--pieces", "pieces.txt", "--pieces", "mixed.txt", "box.txt"}, "--pieces is given twice"},
        BadCase{"OneSided", {"--pieces", "pieces.txt", "--one-sided", "--one-sided", "box.txt"}, "--one-sided is given twice"},
        BadCase{"Max", {"--max", "5", "--max", "6", "--out", "out.tlm", "box.txt"}, "--max is given twice"},
        BadCase{"Budget", {"--budget", "5", "--budget", "6", "box.txt"}, "--budget is given twice"},
        BadCase{"Estimate", {"--estimate", "--estimate", "box.txt"}, "--estimate is given twice"},
        BadCase{"Count", {"--count", "--threads", "1", "--count", "box.txt"}, "--count is given twice"},
        BadCase{"Threads", {"--count", "--threads", "1", "--threads", "2", "box.txt"}, "--threads is given twice"},
        BadCase{"Sum", {"--sum", "p1.txt", "--sum", "p2.txt"}, "--sum is given twice"},
        BadCase{"Open", {"--open", "good.tlm", "--open", "tetra.tlm"}, "--open is given twice"},
        BadCase{"Show", {"--open", "good.tlm", "--show", "1", "--show", "2"}, "--show is given twice"},
        // Refused as given twice even where the second would be refused anyway.
        BadCase{"SecondWithoutAValue", {"--out", "a.tlm", "box.txt", "--out"}, "--out is given twice"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TilmeraSolve, VersionIsTheOneTheAboutWindowShows)
{
    TempFolder folder;
    const ProgramResult result = Solve(folder / "", {"--version"});
    EXPECT_EQ(result.status, 0);
    // Built from the same constant that the rest of the program is compiled with, so a new version
    // number needs no change here.
    EXPECT_EQ(result.out, std::string("tilmera-solve ") + kTilmeraVersion + "\n");
    EXPECT_EQ(result.err, "");
}

// The box given in other ways than a plain file: on standard input ("-"), and
// after a UTF-8 byte-order mark.
struct InputCase {
    const char* name;
    // Both this file and the input are written in every case; a case leaves empty the one that its
    // arguments do not name. Reading the wrong one would then give no box at all.
    std::string boxFile; // written to box.txt
    std::string input;   // written to a file that is standard input
    std::vector<std::string> arguments;
    const char* printed;
};

void PrintTo(const InputCase& c, std::ostream* out) { *out << c.name; }

class BoxInput : public testing::TestWithParam<InputCase> {};

// Each case must print exactly what the plain file would, so a line end or mark taken for a cell
// shows up as another count or as an error.
TEST_P(BoxInput, IsReadLikeAPlainFile)
{
    const InputCase& c = GetParam();
    TempFolder folder;
    // The input lies in a folder of its own, outside the one the program runs in, so the program
    // can reach it only through standard input.
    const TempFolder inputFolder;
    std::ofstream(folder / "box.txt") << c.boxFile;
    // Written in text form, which on Linux changes no byte, so the carriage returns and the mark
    // arrive as the case gives them.
    std::ofstream(inputFolder / "in.txt") << c.input;
    Redirect redirect;
    redirect.input = (inputFolder / "in.txt").string();
    const ProgramResult result = Solve(folder / "", c.arguments, redirect);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, c.printed);
}

// Defined before the functions and cases that use it: objects at namespace scope in one file are
// initialised in the order in which they stand.
const std::string kStrip = ExamplePicture("pentomino-20x3.txt");
const std::string kMark = "\xEF\xBB\xBF";

// Takes its text by value because it changes it in place. The number of characters stays the same,
// only the line ends differ.
std::string CarriageReturnsOnly(std::string text)
{
    std::replace(text.begin(), text.end(), '\n', '\r');
    return text;
}

// Expects lines that end in a line feed alone. "##\n" becomes "##\r\n", but a text that already
// had both would get a second carriage return.
std::string CarriageReturnsAndLineFeeds(const std::string& text)
{
    std::string ended;
    for (const char ch : text) {
        // Both branches build a string, since the conditional operator needs one type for the two
        // characters and the single one.
        ended += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    }
    return ended;
}

// --estimate searches for a second and says how long the whole search would
// take; a search that ends within its trial says so instead. The strip's
// search has fewer nodes than any trial enters (EstimateTrial.h), so it ends
// within its trial however busy the machine is.
TEST(TilmeraSolve, EstimatePrintsHowLongTheSearchWouldTake)
{
    TempFolder folder;
    std::ofstream(folder / "box.txt") << kStrip;
    const ProgramResult quick = Solve(folder / "", {"--estimate", "box.txt"});
    ASSERT_EQ(quick.status, 0) << quick.err;
    // The time between the two checked pieces of text differs from run to run, so only the start
    // of the line and its end are compared.
    EXPECT_EQ(quick.out.rfind("searched to its end in ", 0), 0u) << quick.out;
    EXPECT_NE(quick.out.find(": 8 solutions\n"), std::string::npos) << quick.out;

    // The hexominoes in their example box cannot be searched to the end within a trial, so this
    // run must take the other wording.
    const ProgramResult slow = Solve(folder / "", {"--estimate", "--set", "hexominoes", Example("hexomino-blob.txt")});
    ASSERT_EQ(slow.status, 0) << slow.err;
    EXPECT_EQ(slow.out.rfind("estimated to need ", 0), 0u) << slow.out;
    // One line feed in all: the estimate is a single line, with no count of solutions after it.
    EXPECT_EQ(std::count(slow.out.begin(), slow.out.end(), '\n'), 1) << slow.out;
    // The trial finds packings but must save none, so the box file stays alone in the folder.
    EXPECT_EQ(folder.Files(), std::vector<std::string>{"box.txt"});
}

// With --count it counts for a second and says how long the whole count would
// take on its threads, or what it counted: the strip's count, like its search,
// always within its trial.
TEST(TilmeraSolve, EstimateOfACountNamesItsThreads)
{
    TempFolder folder;
    std::ofstream(folder / "box.txt") << kStrip;
    const ProgramResult quick = Solve(folder / "", {"--count", "--estimate", "box.txt"});
    ASSERT_EQ(quick.status, 0) << quick.err;
    EXPECT_EQ(quick.out.rfind("counted to its end in ", 0), 0u) << quick.out;
    // A count speaks of packings where a search speaks of solutions, so this also shows that
    // --count changed what the estimate ran.
    EXPECT_NE(quick.out.find(" s: 8 packings\n"), std::string::npos) << quick.out;

    // Two threads are asked for by number, so that the expected ending does not depend on the
    // cores of the machine.
    const ProgramResult slow = Solve(
        folder / "", {"--count", "--estimate", "--threads", "2", "--set", "hexominoes", Example("hexomino-blob.txt")});
    ASSERT_EQ(slow.status, 0) << slow.err;
    EXPECT_EQ(slow.out.rfind("estimated to need ", 0), 0u) << slow.out;
    // Only the ending is fixed; the estimated time before it depends on the machine.
    EXPECT_TRUE(slow.out.ends_with(" on 2 threads\n")) << slow.out;
}

// --out - sends the solution file to standard output, where a pipe or a file
// takes it, and the count to standard error; never to a terminal.
TEST(TilmeraSolve, OutDashWritesTheFileToStandardOutput)
{
    TempFolder folder;
    std::ofstream(folder / "box.txt") << kStrip;
    // The limit of 5 is below the strip's 8 packings, so the bytes on standard output must be
    // those of a search that was stopped early.
    const ProgramResult piped = Solve(folder / "", {"--max", "5", "--out", "-", "box.txt"});
    ASSERT_EQ(piped.status, 0) << piped.err;
    const Bytes file = Solved(kStrip, 5, 5).FileBytes();
    // The string is built from a range and not from a pointer, because the file is binary and its
    // zero bytes would end a C string.
    EXPECT_EQ(piped.out, std::string(file.begin(), file.end()));
    // Standard output holds nothing but the file, so the line with the count has to go to the
    // other stream or it would spoil the file.
    EXPECT_EQ(piped.err, "5 solutions\n");

    // `script` gives the program a terminal for its output streams.
    const std::string command = ShellQuoted(TILMERA_SOLVE) + " --out - box.txt";
    const TempFolder streams;
    // The option -e makes script return the status of the program instead of its own, and -c gives
    // the command. /dev/null takes the record that script would otherwise write into the folder.
    const ProgramResult onTerminal = RunCaught(
        "cd " + ShellQuoted((folder / "").string()) + " && script -qec " + ShellQuoted(command) + " /dev/null", "/dev/null",
        streams / "out", streams / "err");
    EXPECT_EQ(onTerminal.status, 2);
    // On a terminal both output streams arrive together, so the message is looked for in the
    // caught standard output. The terminal may also change line ends, so the text is searched and
    // not compared whole.
    EXPECT_NE(onTerminal.out.find("tilmera-solve: --out - writes a binary solution file to standard output, which is a "
                                  "terminal"),
              std::string::npos)
        << onTerminal.out;
    // Also shows that neither run took the dash for the name of a file.
    EXPECT_EQ(folder.Files(), std::vector<std::string>{"box.txt"});
}

// Every case but one expects the strip's 8 packings. The one with --max 3 shows that options still
// work when the box comes from standard input.
INSTANTIATE_TEST_SUITE_P(
    Ways, BoxInput,
    testing::Values(InputCase{"ByteOrderMark", kMark + kStrip, "", {"box.txt"}, "8 solutions\n"},
                    InputCase{"StandardInput", "", kStrip, {"-"}, "8 solutions\n"},
                    InputCase{"LoneCarriageReturns", CarriageReturnsOnly(kStrip), "", {"box.txt"}, "8 solutions\n"},
                    InputCase{"CarriageReturnsAndLineFeeds", CarriageReturnsAndLineFeeds(kStrip), "", {"box.txt"}, "8 solutions\n"},
                    InputCase{"StandardInputWithByteOrderMark", "", kMark + kStrip, {"--max", "3", "-"}, "3 solutions\n"},
                    InputCase{"CountFromStandardInput", "", kStrip, {"--count", "--threads", "1", "-"},
                              "8 solutions\n2 distinct (up to the box's 4 symmetries)\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Every command checks at the end that its output reached standard output.
class FullOutput : public testing::TestWithParam<std::vector<std::string>> {};

// The files for all commands are made each time, so every command would succeed if its output
// could be written. Only the failing stream is left as a reason for status 2.
TEST_P(FullOutput, EndsWithAMessageAndStatus2)
{
    TempFolder folder;
    std::ofstream(folder / "box.txt") << kStrip;
    WriteFileBytes(folder / "good.tlm", Solved(kStrip, 5).FileBytes());
    // A complete part with a correct check value, so that --sum accepts it and gets as far as
    // printing. Its numbers fit as well: 8 packings and none kept, divided by 4 symmetries, give
    // 2.
    std::ofstream(folder / "part.txt") << Checked("8 solutions\nkept: 0 by the mirror left to right, 0 by the mirror "
                                                  "top to bottom, 0 by the half turn (up to the box's 4 symmetries)\n"
                                                  "part 1/1 of 0123456789abcdef in the kept-packings scheme\n");
    Redirect redirect;
    // Every write to /dev/full fails as on a full disk. Output this short stays in a buffer, so
    // the failure may appear only when the buffer is written out at the end.
    redirect.output = "/dev/full";
    const ProgramResult result = Solve(folder / "", GetParam(), redirect);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, "tilmera-solve: cannot write standard output: No space left on device\n");
}

// The last command writes its result piece by piece, so the error can also come in the middle of
// the output and must still give the same message.
INSTANTIATE_TEST_SUITE_P(Commands, FullOutput,
                         testing::Values(std::vector<std::string>{"--help"}, std::vector<std::string>{"--version"},
                                         std::vector<std::string>{"--open", "good.tlm", "--show", "2"},
                                         std::vector<std::string>{"box.txt"},
                                         std::vector<std::string>{"--count", "--threads", "1", "box.txt"},
                                         std::vector<std::string>{"--sum", "part.txt"},
                                         // A problem file, written while it is put out.
                                         std::vector<std::string>{"--each", "0-1", "--max", "3", "--out", "-", "box.txt"}),
                         [](const auto& info) {
                             // Tests are named after the first argument without its dashes, as in
                             // help or open. The box file alone gets the name search, since
                             // box.txt holds a dot, which a test name may not. Two commands with
                             // the same first argument would clash.
                             const std::string& first = info.param.front();
                             return first.starts_with("--") ? first.substr(2) : std::string("search");
                         });

// --set FILE.tlm: the set stored in a solution file, as stored. The pentominoes
// with only their first four orientations each lack mirror images; what the
// program prints and saves is compared with the same search run here.
class SetFromFile : public testing::Test {
protected:
    void SetUp() override
    {
        // A limit of 0 stores no packing. The file then holds just the box, the set and a count of
        // 0, which is all that --set reads from it.
        const Solved empty(RectanglePicture(6, 10), MakeTestSet(TestSet::PentominoesFirstFour), 0);
        WriteFileBytes(folder / "four.tlm", empty.FileBytes());
        std::ofstream(folder / "box.txt") << RectanglePicture(6, 10);
    }

    TempFolder folder;
};

// Compares the program's run with a search here on the same set. A program that filled in the
// missing orientations would find more packings and save another set record.
TEST_F(SetFromFile, SearchesAndSavesTheStoredSet)
{
    const ProgramResult result = Solve(folder / "", {"--set", "four.tlm", "--out", "found.tlm", "box.txt"});
    ASSERT_EQ(result.status, 0) << result.err;
    // No limit is given, since the program was given none either.
    const Solved here(RectanglePicture(6, 10), MakeTestSet(TestSet::PentominoesFirstFour));
    EXPECT_EQ(result.out, std::to_string(here.packer->GetSolutionCount()) + " solutions\n");
    const SolutionFile saved = LoadSolutionFile((folder / "found.tlm").string());
    EXPECT_EQ(saved.pieces->GetOrientationTotal(), 43);
    // Looks at the set by itself first. The comparison of whole files below would fail for a wrong
    // set too, but would not say that the set is the cause.
    EXPECT_EQ(SetRecordBytes(*saved.pieces), SetRecordBytes(*MakeTestSet(TestSet::PentominoesFirstFour)));
    EXPECT_EQ(ReadFileBytes(folder / "found.tlm"), here.FileBytes());
}

TEST_F(SetFromFile, CountsWithTheStoredSet)
{
    const ProgramResult result = Solve(folder / "", {"--count", "--threads", "1", "--set", "four.tlm", "box.txt"});
    ASSERT_EQ(result.status, 0) << result.err;
    const std::unique_ptr<Polyominoes> set = MakeTestSet(TestSet::PentominoesFirstFour);
    // The pattern and the set are the same as in the files that the program read. The callback
    // does nothing, since only the result matters here.
    const PackingCount count =
        CountPackings(*PatternFromPicture(RectanglePicture(6, 10)), *set, 1, [](const CountProgress&) {});
    // The text is cut before the bracket, so the two numbers are compared without repeating how
    // the program words the symmetries of a reduced set.
    EXPECT_EQ(result.out.substr(0, result.out.find('(')),
              CountText(count.packings) + " solutions\n" + CountText(count.distinct) + " distinct ");
}

TEST_F(SetFromFile, SetNameIsTheBuiltInSetEvenBesideAFileOfThatName)
{
    // The copy has exactly the name of the built-in set. Were the file preferred, the program
    // would search with 43 orientations instead of 63.
    std::filesystem::copy_file(folder / "four.tlm", folder / "pentominoes");
    const ProgramResult result = Solve(folder / "", {"--set", "pentominoes", "--out", "found.tlm", "--max", "5", "box.txt"});
    ASSERT_EQ(result.status, 0) << result.err;
    // The two sets have different records in a file, so equal bytes show that the built-in one was
    // used, even if the first five packings were the same.
    EXPECT_EQ(ReadFileBytes(folder / "found.tlm"), Solved(RectanglePicture(6, 10), 5, 5).FileBytes());
}

// An --out that cannot be written is refused before a search that would run for
// hours (the hexominoes in their example box), and nothing is created or changed.
struct OutputCase {
    const char* name;
    // The name as it is passed to --out, relative to the folder of the run. The test also looks at
    // how it begins, to tell which case needs another user's file.
    std::string out;
    const char* message;
};

void PrintTo(const OutputCase& c, std::ostream* out) { *out << c.name; }

class UnwritableOutput : public testing::TestWithParam<OutputCase> {};

// Builds one folder with every kind of target that cannot be written, tries one of them, and then
// checks that none of them changed. The set-up order matters: folders are filled before their
// permissions are taken away.
TEST_P(UnwritableOutput, IsRefusedBeforeTheSearch)
{
    TempFolder folder;
    std::filesystem::create_directory(folder / "locked");
    std::filesystem::create_directory(folder / "folder");
    WriteFileBytes(folder / "locked" / "old.tlm", Bytes(10, 1));
    WriteFileBytes(folder / "kept.tlm", Bytes(10, 2));
    // The folder around it stays writable, so a save that puts a new file in place of the old one
    // would work. The program has to respect the file's own permission bits.
    ASSERT_EQ(::chmod((folder / "kept.tlm").c_str(), 0444), 0);
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0644), 0);
    // The link itself exists but leads into a folder that does not, so the refusal has to name the
    // folder at the end of the link.
    std::filesystem::create_symlink("nowhere/out.tlm", folder / "away.tlm");
    std::filesystem::create_symlink("folder", folder / "dir.tlm");
    // A link to itself: following it never ends, and the system gives up with an error of its own.
    std::filesystem::create_symlink("loop.tlm", folder / "loop.tlm");
    std::filesystem::create_symlink("locked/old.tlm", folder / "into-locked.tlm");
    // Others may still list and enter this folder, but no file can be made, removed or renamed in
    // it. Set last, because old.tlm had to be written first.
    ASSERT_EQ(::chmod((folder / "locked").c_str(), 0555), 0);
    // Another user's file, writable by all, in a folder like the system's folder
    // for temporary files: sticky, writable by all, and not ours.
    std::filesystem::create_directory(folder / "sticky");
    WriteFileBytes(folder / "sticky" / "theirs.tlm", Bytes(10, 3));
    // Any number but the user running the test would do; the user needs no account for a file to
    // belong to it.
    constexpr uid_t kOtherUser = 65534;
    // Only root may give files away, so without root the case on this folder is skipped while the
    // other cases go on with a sticky folder of their own.
    if (geteuid() == 0) {
        ASSERT_EQ(::chown((folder / "sticky" / "theirs.tlm").c_str(), kOtherUser, kOtherUser), 0);
        ASSERT_EQ(::chown((folder / "sticky").c_str(), kOtherUser, kOtherUser), 0);
    } else if (GetParam().out.starts_with("sticky/")) {
        GTEST_SKIP() << "only root can give a file to another user";
    }
    // The file can be written by everybody, so its permission bits do not explain a refusal. Only
    // the sticky bit of the folder does, because replacing a file means removing the old name.
    ASSERT_EQ(::chmod((folder / "sticky" / "theirs.tlm").c_str(), 0666), 0);
    // The leading 1 is the sticky bit and 777 lets all users create files here.
    ASSERT_EQ(::chmod((folder / "sticky").c_str(), 01777), 0);
    std::filesystem::create_directory(folder / "closed");
    // Unlike the locked folder this one cannot even be entered, so the program cannot find out
    // whether the file exists.
    ASSERT_EQ(::chmod((folder / "closed").c_str(), 0), 0);
    const std::vector<std::string> before = folder.Files();

    Redirect redirect;
    // Far less than the search would take, so a program that looks at the output only when it
    // saves is killed and fails the check of the status.
    redirect.seconds = 20;
    // As root the program would be let into the locked and closed folders, and these cases could
    // not fail.
    redirect.asUser = true;
    const ProgramResult result =
        Solve(folder / "", {"--set", "hexominoes", "--out", GetParam().out, Example("hexomino-blob.txt")}, redirect);
    ::chmod((folder / "locked").c_str(), 0755);
    ::chmod((folder / "closed").c_str(), 0755);
    // A killed run does not end with status 2, which is what the message in the failure refers to.
    EXPECT_EQ(result.status, 2) << "still searching after 20 s";
    EXPECT_EQ(result.out, "");
    // Only a part of the message is looked for, so the very long file name need not be repeated in
    // full.
    EXPECT_NE(result.err.find(GetParam().message), std::string::npos) << result.err;
    EXPECT_EQ(folder.Files(), before);
    // The listing shows that no file came or went. These comparisons show that the files already
    // there were not opened for writing and emptied.
    EXPECT_EQ(ReadFileBytes(folder / "locked" / "old.tlm"), Bytes(10, 1));
    EXPECT_EQ(ReadFileBytes(folder / "kept.tlm"), Bytes(10, 2));
    EXPECT_EQ(ReadFileBytes(folder / "sticky" / "theirs.tlm"), Bytes(10, 3));
}

// Links are followed before a name is judged, so a case through a link expects the message about
// the place it leads to. For the name that is too long, 252 letters and .tlm make 256 bytes, one
// above the usual limit of 255.
INSTANTIATE_TEST_SUITE_P(
    Names, UnwritableOutput,
    testing::Values(
        OutputCase{"ReadOnlyFolder", "locked/new.tlm",
                   "cannot save to locked/new.tlm: no file can be created in the folder locked: Permission denied"},
        OutputCase{"LinkIntoReadOnlyFolder", "into-locked.tlm", "no file can be created in the folder locked: Permission denied"},
        OutputCase{"ReadOnlyFile", "kept.tlm", "cannot save to kept.tlm: the file is read-only: Permission denied"},
        OutputCase{"LinkIntoMissingFolder", "away.tlm", "cannot save to away.tlm: there is no folder nowhere"},
        OutputCase{"LinkToAFolder", "dir.tlm", "cannot save to dir.tlm: it is a folder"},
        OutputCase{"LinkInACircle", "loop.tlm", "cannot save to loop.tlm: its symbolic links go round in a circle"},
        OutputCase{"Pipe", "pipe", "cannot save to pipe: it is not a plain file"},
        OutputCase{"AnotherUsersFileInAStickyFolder", "sticky/theirs.tlm",
                   "cannot save to sticky/theirs.tlm: the file belongs to another user, and the folder sticky lets only "
                   "a file's owner replace it"},
        OutputCase{"NameTooLong", std::string(252, 'n') + ".tlm", ".tlm: File name too long"},
        OutputCase{"FolderThatMayNotBeEntered", "closed/new.tlm", "cannot save to closed/new.tlm: Permission denied"}),
    [](const auto& info) { return std::string(info.param.name); });

// The program is stopped in the middle of its search, before anything can be saved. An output file
// opened or emptied at the start would be lost here.
TEST(TilmeraSolve, InterruptedSearchLeavesTheOldFileAsItWas)
{
    TempFolder folder;
    WriteFileBytes(folder / "found.tlm", Bytes(10, 3));
    Redirect redirect;
    // The search has to outlast these two seconds; if it ended in time, the status below would be
    // 0.
    redirect.seconds = 2;
    const ProgramResult result =
        Solve(folder / "", {"--set", "hexominoes", "--out", "found.tlm", Example("hexomino-blob.txt")}, redirect);
    // 128 + 9 = 137, the status by which a run killed with SIGKILL is told. It proves that the
    // program did not stop by itself.
    EXPECT_EQ(result.status, 128 + SIGKILL) << result.err;
    // The ten bytes are no valid solution file, so any write by the program would change them.
    EXPECT_EQ(ReadFileBytes(folder / "found.tlm"), Bytes(10, 3));
    // SIGKILL leaves no chance to tidy up, so a temporary file made before the search would still
    // lie here.
    EXPECT_EQ(folder.Files(), std::vector<std::string>{"found.tlm"});
}

// A save killed at any moment leaves the old file or the whole new one, and no
// other file beside it but the one the program owns to.
class KilledSave : public testing::TestWithParam<KilledSaveCase> {};

TEST_P(KilledSave, LeavesTheOldFileOrTheWholeNewOne)
{
    // Skipped and not failed, since tracing may be forbidden where the tests run, as in some
    // containers.
    if (!StraceWorks()) {
        GTEST_SKIP() << "strace is missing or may not trace here";
    }
    const TempFolder folder;
    // The helper decides when the program is killed and what may be left. The lambda only has to
    // run the save once with the strace words that it is given.
    ExpectEveryKillToLeaveOneWholeFile(GetParam(), folder, "strip.tlm", [&](const std::string& strace) {
        Redirect redirect;
        // Put in front of the program and behind the other parts of the command, so strace follows
        // the program and not the shell.
        redirect.prefix = strace;
        return Solve(folder / "", {"--out", "strip.tlm", Example("pentomino-20x3.txt")}, redirect);
    });
}

INSTANTIATE_TEST_SUITE_P(AtEveryCall, KilledSave, testing::ValuesIn(KilledSaveCases()),
                         [](const auto& info) { return info.param.name; });

// A save that fails part way says why in the system's words, after the stream's
// own text, and leaves nothing behind. The faults come from the system itself: a
// limit on the size of files (the signal it raises ignored, so that the write
// fails with EFBIG), and, under strace, a disk that is full or fails when the file
// is synced (the first fsync is the save's; a sanitizer's runtime writes before
// the program does, so a write is not counted on).
struct SaveFailureCase {
    const char* name;
    // Runs in the same shell as the program, so a limit or an ignored signal set here is inherited
    // by it. It has to end with a semicolon, because the program's command follows directly.
    std::string setup;     // shell commands before the program
    std::string injection; // strace's faults; empty: no strace
    std::string message;
};

void PrintTo(const SaveFailureCase& c, std::ostream* out) { *out << c.name; }

class SaveFailure : public testing::TestWithParam<SaveFailureCase> {};

// Runs one save with one fault and compares the whole of standard error, so both the stream's text
// and the system's reason must be there exactly once.
TEST_P(SaveFailure, SaysTheSystemsReason)
{
    const SaveFailureCase& c = GetParam();
    // Only the cases with an injected fault need strace; the limit on the file size works without
    // it and is always tested.
    if (!c.injection.empty() && !StraceWorks()) {
        GTEST_SKIP() << "strace is missing or may not trace here";
    }
    TempFolder folder;
    Redirect redirect;
    redirect.setup = c.setup;
    // Without an injection the prefix stays empty and the program starts directly.
    redirect.prefix = c.injection.empty() ? "" : UnderStrace(c.injection);
    const ProgramResult result = Solve(folder / "", {"--out", "strip.tlm", Example("pentomino-20x3.txt")}, redirect);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "tilmera-solve: " + c.message + "\n");
    // The fault may strike after a temporary file was made, so an empty folder shows that the
    // failed save removed it.
    EXPECT_TRUE(folder.Files().empty());
}

// The strip's file has 488 bytes of box, 1364 of set, 4 for the number of solutions and 8 * 96 for
// the solutions, 2624 in all. Two blocks are 1024 or 2048 bytes, so the write fails under either
// size of block. The last case fails when the finished file is to get its name, after writing and
// syncing went well.
INSTANTIATE_TEST_SUITE_P(
    Faults, SaveFailure,
    testing::Values(
        // 2 blocks of 512 or 1024 bytes, as the shell counts them; the file has 2624.
        SaveFailureCase{"FileTooLarge", "trap '' XFSZ; ulimit -f 2; ", "",
                        "cannot save strip.tlm: Stream write error: File too large"},
        SaveFailureCase{"DiskFullAtTheSync", "", "-e inject=fsync:error=ENOSPC:when=1",
                        "cannot save strip.tlm: Stream write error: No space left on device"},
        SaveFailureCase{"DiskFailsAtTheSync", "", "-e inject=fsync:error=EIO:when=1",
                        "cannot save strip.tlm: Stream write error: Input/output error"},
        SaveFailureCase{"NameTakenAtTheLink", "", "-e inject=linkat:error=EACCES:when=1",
                        "Cannot create file strip.tlm: Permission denied"}),
    [](const auto& info) { return std::string(info.param.name); });

// Saving with --out follows links as the window's save does.
TEST(TilmeraSolve, SavesThroughARelativeLink)
{
    TempFolder folder;
    std::filesystem::create_directory(folder / "sub");
    // The old content is no solution file, so the comparison at the end can succeed only if it was
    // replaced.
    WriteFileBytes(folder / "sub" / "real.tlm", Bytes(10, 4));
    // The target of a relative link counts from the folder that holds the link, not from the
    // folder in which a program runs.
    std::filesystem::create_symlink("sub/real.tlm", folder / "link.tlm");
    const ProgramResult result = Solve(folder / "", {"--out", "link.tlm", Example("pentomino-20x3.txt")});
    ASSERT_EQ(result.status, 0) << result.err;
    // A save that renames its new file onto the name it was given would put a plain file in place
    // of the link and leave real.tlm as it was.
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.tlm"));
    // Compared with the whole search of the strip, so the file behind the link must be complete.
    EXPECT_EQ(ReadFileBytes(folder / "sub" / "real.tlm"), Solved(kStrip, 5).FileBytes());
}

// --pieces FILE [--one-sided]: the sets drawn in the example pieces files, in
// their example boxes. What the program prints is what the engine counts and
// stores for the same set run here.
struct PiecesCase {
    const char* name;
    std::string piecesFile;
    std::string boxFile;
    // Whether mirror images count as other pieces. It decides both the option passed to the
    // program and the way the pieces are read here, and the two must agree.
    bool oneSided;
};

void PrintTo(const PiecesCase& c, std::ostream* out) { *out << c.name; }

// The program's --one-sided corresponds to TurnOnly: a piece may be turned but not turned over.
// Without it pieces may be mirrored as well.
std::unique_ptr<Polyominoes> ExamplePieces(const PiecesCase& c)
{
    return ReadPiecesFile(Example(c.piecesFile), c.oneSided ? Turning::TurnOnly : Turning::TurnAndMirror);
}

// The same choice as in ExamplePieces, put as options for the command line. A case changed in one
// of the two functions only would compare different sets.
std::vector<std::string> PiecesOptions(const PiecesCase& c)
{
    std::vector<std::string> options = {"--pieces", Example(c.piecesFile)};
    if (c.oneSided) {
        options.push_back("--one-sided");
    }
    return options;
}

class DrawnSet : public testing::TestWithParam<PiecesCase> {};

// The program counts on two threads and the engine here on one. Equal numbers show both that the
// set was read alike and that the threads do not change the count.
TEST_P(DrawnSet, CountsWhatTheEngineCounts)
{
    const PiecesCase& c = GetParam();
    TempFolder folder;
    std::vector<std::string> arguments = PiecesOptions(c);
    arguments.insert(arguments.end(), {"--count", "--threads", "2", Example(c.boxFile)});
    const ProgramResult result = Solve(folder / "", arguments);
    ASSERT_EQ(result.status, 0) << result.err;

    const std::unique_ptr<Polyominoes> pieces = ExamplePieces(c);
    const PackingCount count =
        CountPackings(*PatternFromPicture(ExamplePicture(c.boxFile), pieces->GetSquareTotal()), *pieces, 1,
                      [](const CountProgress&) {});
    // Cut before the bracket, since the symmetries left to a one-sided set are worded by the
    // program and are not at issue here.
    EXPECT_EQ(result.out.substr(0, result.out.find('(')),
              CountText(count.packings) + " solutions\n" + CountText(count.distinct) + " distinct ");
}

// Both searches stop at 50, but the expected number is taken from the packer, so a box with fewer
// packings would work as well.
TEST_P(DrawnSet, StoresWhatTheEngineStores)
{
    const PiecesCase& c = GetParam();
    TempFolder folder;
    std::vector<std::string> arguments = PiecesOptions(c);
    arguments.insert(arguments.end(), {"--max", "50", Example(c.boxFile)});
    const ProgramResult result = Solve(folder / "", arguments);
    ASSERT_EQ(result.status, 0) << result.err;
    const Solved here(ExamplePicture(c.boxFile), ExamplePieces(c), 50);
    EXPECT_EQ(result.out, std::to_string(here.packer->GetSolutionCount()) + " solutions\n");
}

INSTANTIATE_TEST_SUITE_P(
    Examples, DrawnSet,
    testing::Values(PiecesCase{"OneSidedTetrominoes", "pieces-one-sided-tetrominoes.txt", "one-sided-tetrominoes-6x5.txt", true},
                    PiecesCase{"TwoTetrominoSets", "pieces-two-tetromino-sets.txt", "two-tetromino-sets-8x5.txt", false}),
    [](const auto& info) { return std::string(info.param.name); });

// A drawn set of one size saves and opens as the built-in sets do: the file is the
// one the window saves after the same search.
TEST(TilmeraSolve, DrawnSetOfOneSizeIsSavedAndOpened)
{
    TempFolder folder;
    // The only case here that combines a drawn set with --out, so the set record written must come
    // from the pieces file and not from a set known by name.
    const ProgramResult result = Solve(folder / "", {"--pieces", Example("pieces-one-sided-tetrominoes.txt"), "--one-sided",
                                              "--out", "found.tlm", Example("one-sided-tetrominoes-6x5.txt")});
    ASSERT_EQ(result.status, 0) << result.err;
    // TurnOnly matches --one-sided above; with mirror images allowed the set record and the
    // packings would differ.
    const Solved here(ExamplePicture("one-sided-tetrominoes-6x5.txt"),
                      ReadPiecesFile(Example("pieces-one-sided-tetrominoes.txt"), Turning::TurnOnly));
    EXPECT_EQ(result.out, std::to_string(here.packer->GetSolutionCount()) + " solutions\n");
    // Equal bytes include the order of the pieces in the file that drew them, which the set record
    // keeps.
    EXPECT_EQ(ReadFileBytes(folder / "found.tlm"), here.FileBytes());

    const ProgramResult opened = Solve(folder / "", {"--open", "found.tlm"});
    ASSERT_EQ(opened.status, 0) << opened.err;
    // The set has no name, so it is described by its numbers alone: 7 pieces, where the built-in
    // tetrominoes are 5.
    EXPECT_EQ(opened.out.substr(0, opened.out.find('\n')), "Piece set: 7 pieces of 4 squares");
}

// A set whose pieces differ in size, which no solution file holds, is saved in
// a problem file: a name of a solution file is refused before the search,
// naming the problem file's, and nothing is written; under that name it is
// saved, and opens again with every packing.
TEST(TilmeraSolve, PiecesOfSeveralSizesAreSavedInAProblemFile)
{
    TempFolder folder;
    // Shared by both runs, so that the name of the output is the only difference between the one
    // refused and the one accepted.
    const std::vector<std::string> pieces{"--pieces", Example("pieces-pentominoes-and-square.txt"), "--max", "20"};
    std::vector<std::string> arguments = pieces;
    arguments.insert(arguments.end(), {"--out", "found.tlm", Example("pentominoes-and-square-8x8.txt")});
    const ProgramResult refused = Solve(folder / "", arguments);
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err, "tilmera-solve: cannot save to found.tlm: this problem is saved as a problem file, since its "
                           "pieces differ in size: name it found.tlmx\n");
    EXPECT_EQ(refused.out, "");
    // Checked between the two runs: afterwards the second file would hide what the first run left.
    EXPECT_TRUE(folder.Files().empty());

    // Starts again from the shared options. Adding to the earlier list would give --out twice,
    // which is refused.
    arguments = pieces;
    arguments.insert(arguments.end(), {"--out", "found.tlmx", Example("pentominoes-and-square-8x8.txt")});
    const ProgramResult saved = Solve(folder / "", arguments);
    ASSERT_EQ(saved.status, 0) << saved.err;
    // The limit of 20 was reached, so the box has at least that many packings, and the file opened
    // below must show the same number.
    EXPECT_EQ(saved.out, "20 solutions\n");
    EXPECT_EQ(folder.Files(), std::vector<std::string>{"found.tlmx"});
    const ProgramResult opened = Solve(folder / "", {"--open", "found.tlmx"});
    ASSERT_EQ(opened.status, 0) << opened.err;
    // The box has 64 cells, as 1 * 4 + 12 * 5 = 64 squares need. The line of counts appears
    // because this is a problem file; a solution file has none.
    EXPECT_EQ(opened.out, "Piece set: 13 pieces (1 of 4 squares, 12 of 5 squares)\nCounts: each piece 1\n"
                          "Box: 64 cells, 8 x 8\nSolutions: 20\n");
}

// The built-in pieces with orientations left out are named with what is missing.
TEST_F(SetFromFile, OpenNamesTheBuiltInPiecesWithTheirOrientationsLeftOut)
{
    // The set in the file equals no built-in set, but its pieces do, so it still gets the name
    // together with 43 of 63.
    const ProgramResult result = Solve(folder / "", {"--open", "four.tlm"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out.substr(0, result.out.find('\n')),
              "Piece set: pentominoes with 43 of their 63 orientations (12 pieces of 5 squares)");
}


// A count run in parts, as separate machines run it: each part prints its
// packings, the packings each symmetry keeps, "part K/N of BOXSET in the
// SCHEME scheme" and "written by tilmera-solve VERSION, check C", the
// same on one thread and on two, and --sum of the saved outputs prints what
// the whole count prints.
struct PartsCase {
    // One count that is made whole and in parts. The options choose the set and the counts; the
    // scheme is the word that the part lines must then name.
    const char* name;
    std::string picture; // written to box.txt
    std::vector<std::string> options;
    // The plain problem's, or the cover search's for the others.
    std::string scheme = "kept-packings";
};

void PrintTo(const PartsCase& c, std::ostream* out) { *out << c.name; }

class CountInParts : public testing::TestWithParam<PartsCase> {
protected:
    // All files that the cases name are made in every run, so a case needs only its picture and
    // its options.
    void SetUp() override
    {
        const Solved empty(RectanglePicture(6, 10), MakeTestSet(TestSet::PentominoesFirstFour), 0);
        WriteFileBytes(folder / "four.tlm", empty.FileBytes());
        const std::string oneSided = TextOf(Example("pieces-one-sided-tetrominoes.txt"));
        // A blank line separates two pieces in a pieces file. The one added here keeps the last
        // piece of the first copy apart from the first piece of the second.
        std::ofstream(folder / "twice.txt") << oneSided << "\n" << oneSided;
        std::ofstream(folder / "box.txt") << GetParam().picture;
    }

    // Builds the command with the case's options first, then --count, then the arguments given,
    // then the box. It takes its list by value because it adds to it.
    ProgramResult Count(std::vector<std::string> arguments) const
    {
        arguments.insert(arguments.begin(), "--count");
        // Inserted at the front after --count was, and so it ends up before it. An option with a
        // value stays next to its value, as the whole list goes in at once.
        arguments.insert(arguments.begin(), GetParam().options.begin(), GetParam().options.end());
        arguments.push_back("box.txt");
        return Solve(folder / "", arguments);
    }

    TempFolder folder;
};

// Makes 1 + 2 + 3 + 7 = 13 parts in four divisions of the same count. Each output is checked line
// by line, saved to a file, and the files of a division are then given to --sum.
TEST_P(CountInParts, AddUpToTheWholeCount)
{
    const ProgramResult whole = Count({"--threads", "2"});
    ASSERT_EQ(whole.status, 0) << whole.err;
    const std::vector<std::string> wholeLines = LinesOf(whole.out);
    // Later lines take the second of these two apart, so a different number of lines ends the test
    // here.
    ASSERT_EQ(wholeLines.size(), 2u) << whole.out;

    std::string boxSet;
    // One part must already give the whole count, and 7 does not divide evenly into most numbers,
    // so the parts may be of unequal size.
    for (const int parts : {1, 2, 3, 7}) {
        std::vector<std::string> arguments{"--sum"};
        for (int part = 1; part <= parts; ++part) {
            const std::string partOfParts = std::to_string(part) + "/" + std::to_string(parts);
            const ProgramResult one = Count({"--threads", "1", "--part", partOfParts});
            ASSERT_EQ(one.status, 0) << one.err;
            // For a box that is ruled out each part gives the same reason as the whole count; for
            // the others both texts are empty.
            EXPECT_EQ(one.err, whole.err) << "the same reason, if any, for no packing";
            const std::vector<std::string> lines = LinesOf(one.out);
            // The four lines are the packings, the kept packings, the part and the check. The
            // indexes below rely on this order.
            ASSERT_EQ(lines.size(), 4u) << one.out;
            const std::string start = "part " + partOfParts + " of ";
            // The first part of the first division sets the value and every later one must repeat
            // it, so the box and set get the same 16 digits whatever the number of parts.
            boxSet = boxSet.empty() ? lines[2].substr(start.size(), 16) : boxSet;
            EXPECT_EQ(lines[2], start + boxSet + " in the " + GetParam().scheme + " scheme")
                << "the same box and set in every part";
            // Everything above the last line: the length of that line and 1 for its line feed are
            // taken off the end.
            const std::string counted = one.out.substr(0, one.out.size() - lines[3].size() - 1);
            // The check line is made anew from the other lines and the whole output compared, so a
            // wrong version fails as well as a wrong value.
            EXPECT_EQ(one.out, Checked(counted)) << "this version and the check value of the lines above";
            EXPECT_EQ(lines[1].rfind("kept: ", 0), 0u) << one.out;
            // Both lines end in the same words in brackets about the symmetries. Only the start
            // differs: kept packings in a part, distinct ones in the whole count.
            EXPECT_EQ(lines[1].substr(lines[1].find(" (")), wholeLines[1].substr(wholeLines[1].find(" (")))
                << "the words of the whole count";
            if (parts == 2) {
                // Tried for one division only, to save time. The output must be the same to the
                // last digit, the check value included, or parts from different machines could not
                // be compared.
                EXPECT_EQ(Count({"--threads", "2", "--part", partOfParts}).out, one.out) << "on two threads";
            }
            // The name holds both numbers, so the files of one division do not overwrite those of
            // another.
            const std::string name = "part-" + std::to_string(part) + "-of-" + std::to_string(parts) + ".txt";
            std::ofstream(folder / name) << one.out;
            arguments.push_back(name);
        }
        const ProgramResult sum = Solve(folder / "", arguments);
        ASSERT_EQ(sum.status, 0) << sum.err;
        // Equal to the whole count but for one added line, which names the number of parts and the
        // box and set they share.
        EXPECT_EQ(sum.out, whole.out + "sum of " + std::to_string(parts) + " parts of " + boxSet + "\n");
        EXPECT_EQ(sum.err, "");
    }
}

// The first line of RuledOut adds 1 cell to a row of 59, so the 60 cells fit the set and only a
// proof can refuse it. CellsThatMayStayEmpty has 4 cells to cover and 12 that may stay empty. In
// the last case 2 * 7 = 14 tetrominoes cover 14 * 4 = 56 squares, the 7 x 8 box.
INSTANTIATE_TEST_SUITE_P(
    Boxes, CountInParts,
    testing::Values(PartsCase{"Strip20x3", ExamplePicture("pentomino-20x3.txt"), {}},
                    PartsCase{"Rectangle6x10", ExamplePicture("pentomino-6x10.txt"), {}},
                    PartsCase{"SquareWithoutCentre", ExamplePicture("pentomino-8x8-hole.txt"), {}},
                    // A proof rules it out: every part has none and says why.
                    PartsCase{"RuledOut", "#.\n" + RectanglePicture(59, 1), {}},
                    // The set of a solution file, without mirror images.
                    PartsCase{"SetWithoutMirrorImages", RectanglePicture(6, 10), {"--set", "four.tlm"}},
                    // A set drawn in a pieces file, one-sided.
                    PartsCase{"OneSidedTetrominoes", ExamplePicture("one-sided-tetrominoes-6x5.txt"),
                              {"--pieces", Example("pieces-one-sided-tetrominoes.txt"), "--one-sided"}},
                    // The problems beyond the plain one, counted by the cover search: any
                    // number of each piece in a square with 8 symmetries, ranges of
                    // counts, a fixed piece, and cells that may stay empty.
                    PartsCase{"TetrominoesAnyNumber", RectanglePicture(4, 4), {"--set", "tetrominoes", "--each", "any"}, "cover"},
                    PartsCase{"Ranges", ExamplePicture("tetrominoes-ranges-6x6.txt"),
                              {"--pieces", Example("pieces-ranges.txt")}, "cover"},
                    PartsCase{"FixedPiece", ExamplePicture("pentomino-6x10-x-fixed.txt"), {}, "cover"},
                    PartsCase{"CellsThatMayStayEmpty", "++++\n+##+\n+##+\n++++\n",
                              {"--set", "tetrominoes", "--each", "0-1"}, "cover"},
                    PartsCase{"CoverRuledOut", "###\n###\n###\n", {"--set", "tetrominoes", "--each", "any"}, "cover"},
                    // Each one-sided tetromino twice: a count whose search runs
                    // long enough that its parts count by frontiers.
                    PartsCase{"OneSidedTetrominoesTwice", RectanglePicture(7, 8), {"--pieces", "twice.txt", "--one-sided"},
                              "frontier"}),
    [](const auto& info) { return std::string(info.param.name); });

// A count whose threads or tables the system will not give is refused in one
// line with the reason and exit status 2, as the user's mistakes are, never as
// an internal error: in an address space of 600 MB, room for the table of
// counts of 512 MB that the threads share and a few threads' stacks, the
// threads past those; in 100 MB, the table itself.
struct ResourceCase {
    const char* name;
    std::vector<std::string> arguments;
    const char* message;
    // The limit for most cases; a case that wants the table itself to fail gives a smaller one.
    int memoryMB = 600;
};

void PrintTo(const ResourceCase& c, std::ostream* out) { *out << c.name; }

class CountResources : public testing::TestWithParam<ResourceCase> {};

// The limit is on address space and not on memory in use, so a large table or a thread's stack is
// refused when it is asked for, before it is filled.
TEST_P(CountResources, MissingOnesAreRefusedInOneLine)
{
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer reserves a very large range of addresses at its start, so the program would
    // not even begin under such a limit.
    GTEST_SKIP() << "AddressSanitizer needs more address space than a limit that refuses a thread";
#endif
#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "ThreadSanitizer needs more address space than a limit that refuses a thread";
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
    // Asked in a condition of its own, nested in the check that the macro exists. A compiler
    // without it could not parse the two joined by &&.
    GTEST_SKIP() << "ThreadSanitizer needs more address space than a limit that refuses a thread";
#endif
#endif
    TempFolder folder;
    std::ofstream(folder / "box.txt") << TextOf(Example("pentomino-6x10.txt"));
    Redirect redirect;
    // The limit is handed to ulimit -v, which counts in kB: 600 MB become 614400.
    redirect.memoryKB = GetParam().memoryMB * 1024;
    // Guards against a count that waits forever for a thread that never started; such a run is
    // killed and fails the refusal below.
    redirect.seconds = 120;
    const ProgramResult result = Solve(folder / "", GetParam().arguments, redirect);
    // The beginning is the same for all cases, which give only the reason. In the thread cases the
    // text stops before the number of the thread, which depends on how many could start.
    ExpectRefusal(result, std::string("tilmera-solve: cannot count: ") + GetParam().message);
    // An error that nobody handled could also end in one line, so the words for it are ruled out
    // separately.
    EXPECT_EQ(result.err.find("internal error"), std::string::npos) << result.err;
}

// 1024 threads need far more room for their stacks than 600 MB leave beside the shared table. The
// three cases with threads cover the whole count, a part and an estimate. With 100 MB the table of
// 512 MB fails even for one thread.
INSTANTIATE_TEST_SUITE_P(
    Limits, CountResources,
    testing::Values(ResourceCase{"Thread", {"--count", "--threads", "1024", "box.txt"}, "the system would not start thread "},
                    ResourceCase{"ThreadOfAPart", {"--count", "--threads", "1024", "--part", "1/2", "box.txt"},
                                 "the system would not start thread "},
                    ResourceCase{"ThreadOfAnEstimate", {"--count", "--estimate", "--threads", "1024", "box.txt"},
                                 "the system would not start thread "},
                    ResourceCase{"TableOfCounts", {"--count", "--threads", "1", "box.txt"},
                                 "not enough memory for the table of counts", 100}),
    [](const auto& info) { return std::string(info.param.name); });

// The same for a count by frontiers (a part, so that it takes the frontier
// scheme before any search table is made): its arrays of the one-sided
// pentominoes in 6 x 15 need 1.2 GB. However many threads are asked for, it
// runs on at most one a core, so 1024 of them fail for the arrays too.
TEST(CountResourcesByFrontiers, MissingOnesAreRefusedInOneLine)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer needs more address space than a limit that refuses a thread";
#endif
    TempFolder folder;
    // The 90 cells are what the 18 one-sided pentominoes of 5 squares cover, so the box is a
    // proper one and only the memory is missing.
    std::ofstream(folder / "box.txt") << RectanglePicture(6, 15);
    Redirect redirect;
    // 200 MB is well below what the arrays need, yet enough for the program to start and to report
    // the failure.
    redirect.memoryKB = 200 * 1024;
    redirect.seconds = 120;
    // The common end of both command lines. The runs differ only in the number of threads that
    // stands before it.
    const std::vector<std::string> set{"--part", "1/1", "--pieces", Example("pieces-one-sided-pentominoes.txt"),
                                       "--one-sided", "box.txt"};
    std::vector<std::string> arguments{"--count", "--threads", "1"};
    arguments.insert(arguments.end(), set.begin(), set.end());
    // Not const, because the second run puts its result into the same variable.
    ProgramResult result = Solve(folder / "", arguments, redirect);
    ExpectRefusal(result, "tilmera-solve: cannot count: not enough memory for the counts of the box's frontiers");
    EXPECT_EQ(result.err.find("internal error"), std::string::npos) << result.err;
    arguments = {"--count", "--threads", "1024"};
    arguments.insert(arguments.end(), set.begin(), set.end());
    // With as many threads as in the cases above the message must still be about memory: a failed
    // thread start would give another one.
    result = Solve(folder / "", arguments, redirect);
    ExpectRefusal(result, "tilmera-solve: cannot count: not enough memory for the counts of the box's frontiers");
    EXPECT_EQ(result.err.find("internal error"), std::string::npos) << result.err;
}

// A part's share of the packings a symmetry keeps comes from a search tree of
// its own, dealt out apart from the packings' tree, so one part may hold more
// of them than of the packings: 18 dominoes in 6 x 6, part 113 of 128, has no
// packing but one that the mirror left to right keeps. --sum takes it, and
// the parts add up to the whole count.
// Threads past twice the cores: the search stops for the frontiers' plan
// rather than starve the plan's own thread, then counts by frontiers on one
// thread a core; the count is the published one.
TEST(TilmeraSolve, CountsOnFarMoreThreadsThanCores)
{
    TempFolder folder;
    std::ofstream(folder / "box.txt") << RectanglePicture(15, 6);
    // The library may answer 0 when it cannot tell the number of cores. Taking at least 1 keeps
    // the option at 4 or more, since 0 threads would be refused.
    const auto threads = std::to_string(4 * std::max(1u, std::thread::hardware_concurrency()));
    const ProgramResult result = Solve(folder / "", {"--count", "--threads", threads, "--pieces",
                                                     Example("pieces-one-sided-pentominoes.txt"), "--one-sided", "box.txt"});
    ASSERT_EQ(result.status, 0) << result.err;
    // 2567183 * 4 = 10268732, so every class has four packings, and no packing is kept by a turn
    // or mirror image of the box.
    EXPECT_EQ(result.out, "10268732 solutions\n2567183 distinct (up to the box's 4 symmetries)\n");
}

// Counts one box whole and in 128 parts, looks closely at a single part, and adds all of them up.
// One thread is used throughout.
TEST(TilmeraSolve, APartMayKeepMorePackingsThanItCounts)
{
    TempFolder folder;
    std::string dominoes;
    // Each round writes one domino and the blank line that ends it, so the file has 18 separate
    // pieces that look alike, 36 squares for the 36 cells.
    for (int k = 0; k < 18; ++k) {
        dominoes += "##\n\n";
    }
    std::ofstream(folder / "dominoes.txt") << dominoes;
    std::ofstream(folder / "box.txt") << RectanglePicture(6, 6);
    // Adds what differs between the runs in the middle: nothing for the whole count, --part with
    // its value for a part.
    const auto count = [&](std::vector<std::string> more) {
        std::vector<std::string> arguments{"--count", "--threads", "1", "--pieces", "dominoes.txt"};
        arguments.insert(arguments.end(), more.begin(), more.end());
        arguments.push_back("box.txt");
        return Solve(folder / "", arguments);
    };
    const ProgramResult whole = count({});
    ASSERT_EQ(whole.status, 0) << whole.err;
    // The check against fixed numbers comes first, so a wrong whole count is not taken as the
    // measure for the sum below. Equal dominoes are not told apart, or the number would be far
    // larger.
    ASSERT_EQ(whole.out, "6728 solutions\n930 distinct (up to the box's 8 symmetries)\n");
    constexpr int kParts = 128;
    std::vector<std::string> sum{"--sum"};
    for (int part = 1; part <= kParts; ++part) {
        const ProgramResult one = count({"--part", std::to_string(part) + "/" + std::to_string(kParts)});
        ASSERT_EQ(one.status, 0) << one.err;
        if (part == 113) {
            // Compares the first line and the start of the second, up to the next symmetry. The
            // part has 0 packings but 1 kept by the mirror, which a check that compared the two
            // within a part would wrongly refuse.
            EXPECT_EQ(one.out.substr(0, one.out.find(", 0 by the mirror top")),
                      "0 solutions\nkept: 1 by the mirror left to right");
        }
        // The list serves both as the command line of --sum and as the source of the file's name,
        // so the two cannot differ.
        sum.push_back("part-" + std::to_string(part) + ".txt");
        std::ofstream(folder / sum.back()) << one.out;
    }
    const ProgramResult added = Solve(folder / "", sum);
    ASSERT_EQ(added.status, 0) << added.err;
    // Only the beginning is compared, because --sum adds a line about the parts after the two
    // lines of the whole count.
    EXPECT_EQ(added.out.substr(0, whole.out.size()), whole.out);
}

// Works out the 16 digits of a part line from the bytes of a solution file. Then it checks what
// they must not depend on, such as the name and the path of the box, and what must change them:
// the set, the shape and the place of the box.
TEST(BoxSetFingerprint, IsFnv1aOfTheBoxAndSetRecordsAsAFileHoldsThem)
{
    // Tests the helper before relying on it. Without a byte its loop does not run, so the result
    // is the starting value; a single byte goes through both steps once.
    ASSERT_EQ(Fnv1a64({}), "cbf29ce484222325");
    ASSERT_EQ(Fnv1a64({'a'}), "af63dc4c8601ec8c");
    TempFolder folder;
    const Solved empty(RectanglePicture(6, 10), MakeTestSet(TestSet::PentominoesFirstFour), 0);
    WriteFileBytes(folder / "four.tlm", empty.FileBytes());
    std::ofstream(folder / "box.txt") << RectanglePicture(6, 10);
    const std::filesystem::path input = folder / "box.txt";
    // The same box under another name and in another folder, which must give the same digits.
    std::filesystem::create_directory(folder / "elsewhere");
    std::filesystem::copy_file(input, folder / "elsewhere" / "other-name.txt");
    // The same rectangle lying on its side: a turned box has the same packings up to the turn but
    // counts as another box.
    std::ofstream(folder / "turned.txt") << RectanglePicture(10, 6);
    // The empty first line moves all cells down by one row. The shape is the same, but the cells
    // in the record have other places.
    std::ofstream(folder / "moved.txt") << "\n" + RectanglePicture(6, 10);

    // Runs half of a count and cuts the digits out of its third line. Any part would do, since all
    // parts of a count carry the same digits.
    const auto fingerprint = [&](std::vector<std::string> arguments, const std::string& stdinFile = "/dev/null") {
        arguments.insert(arguments.begin(), {"--count", "--threads", "1", "--part", "1/2"});
        Redirect redirect;
        redirect.input = stdinFile;
        const ProgramResult result = Solve(folder / "", arguments, redirect);
        // EXPECT is used because ASSERT works only in functions that return nothing, and this
        // lambda returns a string.
        EXPECT_EQ(result.status, 0) << result.err;
        const std::vector<std::string> lines = LinesOf(result.out);
        EXPECT_EQ(lines.size(), 4u) << result.out;
        // The digits start 4 characters after the place where " of " is found. With fewer than
        // three lines an empty string is returned, so that the failed expectation above is
        // reported instead of a read past the end.
        return lines.size() < 3 ? std::string() : lines[2].substr(lines[2].find(" of ") + 4, 16);
    };
    // The box and set records are what a solution file holds before its solution count.
    const Bytes records = Solved(RectanglePicture(6, 10), 5, 0).FileBytes();
    const std::string pentominoes = fingerprint({"box.txt"});
    // The last 4 bytes are that count, here 0. They are left out, since the digits stand for the
    // box and the set and not for what was found.
    EXPECT_EQ(pentominoes, Fnv1a64(Bytes(records.begin(), records.end() - 4)));
    // Standard input has no file name at all, so a name that entered the digits would show here.
    EXPECT_EQ(fingerprint({"-"}, input.string()), pentominoes) << "from standard input";
    EXPECT_EQ(fingerprint({"elsewhere/other-name.txt"}), pentominoes) << "at another path";
    EXPECT_EQ(fingerprint({"--set", "pentominoes", "box.txt"}), pentominoes);

    const std::string withoutMirrorImages = fingerprint({"--set", "four.tlm", "box.txt"});
    const Bytes fourRecords = empty.FileBytes();
    // The same calculation on the other set's file, which shows that the digits follow the set as
    // it is stored and not the name of its pieces.
    EXPECT_EQ(withoutMirrorImages, Fnv1a64(Bytes(fourRecords.begin(), fourRecords.end() - 4)));
    EXPECT_NE(withoutMirrorImages, pentominoes) << "another set";
    EXPECT_EQ(fingerprint({"--set", "four.tlm", "-"}, input.string()), withoutMirrorImages);
    EXPECT_NE(fingerprint({"turned.txt"}), pentominoes) << "another box";
    EXPECT_NE(fingerprint({"moved.txt"}), pentominoes) << "the box on other grid rows";

    // The same drawn pieces, free and one-sided, are two sets.
    std::ofstream(folder / "tetrominoes.txt") << RectanglePicture(7, 4);
    const std::string drawn = Example("pieces-one-sided-tetrominoes.txt");
    // Two runs on the same two files that differ in one option. The one-sided set lacks the mirror
    // images and so has other orientations in its record.
    EXPECT_NE(fingerprint({"--pieces", drawn, "tetrominoes.txt"}),
              fingerprint({"--pieces", drawn, "--one-sided", "tetrominoes.txt"}));

    // Pieces of several sizes have no set record, but a fingerprint all the same
    // (in a strip that a proof rules out, so that nothing is searched).
    std::ofstream(folder / "strip.txt") << RectanglePicture(64, 1);
    // The strip has 64 cells, the 4 + 60 squares of the set, so it is refused by the proof and not
    // for its size.
    const std::string mixed = fingerprint({"--pieces", Example("pieces-pentominoes-and-square.txt"), "strip.txt"});
    EXPECT_EQ(mixed.size(), 16u);
    // With no record to compare against, the test can only ask that the digits have their full
    // length and stay the same when the box arrives by standard input.
    EXPECT_EQ(fingerprint({"--pieces", Example("pieces-pentominoes-and-square.txt"), "-"}, (folder / "strip.txt").string()),
              mixed);
}

// --sum refuses anything but every part of one count, each once, with one
// line on standard error and exit status 2, and prints nothing.
struct SumCase {
    const char* name;
    // Given to --sum in this order. Messages that compare two files name the later one first and
    // measure it against the earlier one.
    std::vector<std::string> files;
    const char* message;
};

void PrintTo(const SumCase& c, std::ostream* out) { *out << c.name; }

class BadSum : public testing::TestWithParam<SumCase> {};

// Writes about forty part outputs, each with one thing wrong, and then adds up only the files of
// the case. Most carry a correct check value, or they would be refused for the check before their
// own mistake is reached.
TEST_P(BadSum, ExitsWithStatus2AndOneLine)
{
    TempFolder folder;
    // Listed in the order in which the program expects the symmetries. Each count but the first is
    // 0, so the sums below stay easy to follow.
    const std::string kept = "kept: 4 by the mirror left to right, 0 by the mirror top to bottom, 0 by the half turn";
    const std::string words = " (up to the box's 4 symmetries)\n";
    // The first two lines of an ordinary part. 9356 packings and 4 kept make 9360, which the 4
    // symmetries divide.
    const std::string counts = "9356 solutions\n" + kept + words;
    const std::string scheme = " in the kept-packings scheme";
    // Each with this version's check line, so that only what the name says is wrong.
    const auto checked = [&](const std::string& name, const std::string& lines) {
        std::ofstream(folder / name) << Checked(lines);
    };
    // For mistakes in the third line only: the counts stay in order and the check value is worked
    // out for the line as given.
    const auto part = [&](const std::string& name, const std::string& last) { checked(name, counts + last + "\n"); };
    part("p1.txt", "part 1/3 of 0123456789abcdef" + scheme);
    part("p2.txt", "part 2/3 of 0123456789abcdef" + scheme);
    part("p3.txt", "part 3/3 of 0123456789abcdef" + scheme);
    part("half.txt", "part 1/2 of 0123456789abcdef" + scheme);
    // Names part 3/3 as p3.txt does, so together with the first two parts only the other box and
    // set can be at fault.
    part("other-box.txt", "part 3/3 of fedcba9876543210" + scheme);
    part("past-the-end.txt", "part 4/3 of 0123456789abcdef" + scheme);
    part("part-zero.txt", "part 0/3 of 0123456789abcdef" + scheme);
    // One more than the greatest number of parts that --part accepts.
    part("too-many-parts.txt", "part 1/100001 of 0123456789abcdef" + scheme);
    // 15 digits instead of 16; the file in upper case below has the right number but the wrong
    // letters.
    part("short-fingerprint.txt", "part 1/3 of 0123456789abcde" + scheme);
    part("upper-case.txt", "part 1/3 of 0123456789ABCDEF" + scheme);
    // The added line stands after a correct check line and is not covered by it, so the number of
    // lines has to be checked by itself.
    std::ofstream(folder / "extra-line.txt") << Checked(counts + "part 1/3 of 0123456789abcdef" + scheme + "\n") << "more\n";
    part("other-scheme.txt", "part 1/3 of 0123456789abcdef in the guessing scheme");
    part("frontier-p3.txt", "part 3/3 of 0123456789abcdef in the frontier scheme");
    part("no-scheme-word.txt", "part 1/3 of 0123456789abcdef in the kept-packings");
    // What an earlier version wrote: the first of each class counted in each part.
    std::ofstream(folder / "earlier.txt") << "9356 solutions\n2339 distinct (up to the box's 4 symmetries)\n"
                                          << "part 3/3 of 0123456789abcdef\n";
    // What the version before the check line wrote: the same three lines, no more.
    std::ofstream(folder / "unchecked.txt") << counts << "part 3/3 of 0123456789abcdef" << scheme << "\n";
    // Parts of this version changed after they were written: each number, the
    // box and set, the part and the words.
    const std::string p3 = Checked(counts + "part 3/3 of 0123456789abcdef" + scheme + "\n");
    // Changes p3 after its check value was worked out, as an edit by hand would, and leaves the
    // old value in place.
    const auto changed = [&](const std::string& name, const std::string& from, const std::string& to) {
        std::string text = p3;
        const std::size_t at = text.find(from);
        // If a text to be changed is not found, the file would not be written and the case would
        // fail for another reason. This names the missing text. The ASSERT leaves the lambda only
        // and not the test.
        ASSERT_NE(at, std::string::npos) << from;
        std::ofstream(folder / name) << text.replace(at, from.size(), to);
    };
    changed("changed-packings.txt", "9356 solutions", "9357 solutions");
    changed("changed-kept.txt", "4 by the mirror left", "40 by the mirror left");
    changed("changed-box-set.txt", "0123456789abcdef", "0123456789abcdee");
    // The new line would be a valid one for part 2, so nothing but the check value can tell that
    // it was changed.
    changed("changed-part.txt", "part 3/3", "part 2/3");
    // Puts a 0 before the 16 digits and so makes 17. The line no longer has the right form, so it
    // is refused for that and not as a wrong value.
    changed("changed-check.txt", ", check ", ", check 0");
    changed("changed-words.txt", "box's 4 symmetries", "box's 4 symmetrys");
    std::string otherCheck = p3;
    // The last character is the line feed, so the one before it is the last digit of the check
    // value. It becomes 0, or 1 if it was 0 already, and so always differs and stays a proper
    // digit.
    otherCheck[otherCheck.size() - 2] = otherCheck[otherCheck.size() - 2] == '0' ? '1' : '0';
    std::ofstream(folder / "other-check.txt") << otherCheck;
    // The check value fits the other version's text, so the file is sound in itself and only its
    // version is refused.
    std::ofstream(folder / "other-version.txt") << Checked(counts + "part 3/3 of 0123456789abcdef" + scheme + "\n", "1.9");
    // The digits have the right form but the version is missing, so the form of the line is at
    // fault before its value matters.
    std::ofstream(folder / "no-version.txt") << counts << "part 3/3 of 0123456789abcdef" << scheme
                                             << "\nwritten by tilmera-solve , check 0123456789abcdef\n";
    std::ofstream(folder / "no-check.txt") << counts << "part 3/3 of 0123456789abcdef" << scheme
                                           << "\nwritten by tilmera-solve " << kTilmeraVersion << "\n";
    std::ofstream(folder / "whole.txt") << counts;
    std::ofstream(folder / "empty.txt");
    checked("words.txt", "9356 solutions\n" + kept + " (up to 4 of the box's 8 symmetries, those that keep the piece set)\n"
                             + "part 3/3 of 0123456789abcdef" + scheme + "\n");
    // Three symmetries in the right order, fitting the 4 in the words, but not the same three as
    // in the other parts. Their counts cannot be added one to one.
    checked("other-kept.txt", "9356 solutions\nkept: 0 by the half turn, 4 by the mirror on the main diagonal, 0 by the quarter turn"
                                  + words + "part 3/3 of 0123456789abcdef" + scheme + "\n");
    // The names are all known, but the half turn comes first. A mirror after it is out of its
    // place, and the message names the first one that is.
    checked("out-of-order.txt", "9356 solutions\nkept: 0 by the half turn, 0 by the mirror left to right, 0 by the mirror top to bottom"
                                    + words + "part 3/3 of 0123456789abcdef" + scheme + "\n");
    checked("unknown-symmetry.txt", "9356 solutions\nkept: 0 by the twirl" + words + "part 3/3 of 0123456789abcdef" + scheme + "\n");
    // One symmetry and the identity make 2, while the words in brackets speak of 4.
    checked("too-few-kept.txt", "9356 solutions\nkept: 0 by the half turn" + words + "part 3/3 of 0123456789abcdef" + scheme + "\n");
    checked("bad-number.txt", "93x6 solutions\n" + kept + words + "part 1/3 of 0123456789abcdef" + scheme + "\n");
    checked("bad-kept-number.txt", "9356 solutions\nkept: 4x by the half turn (up to the box's 2 symmetries)\n"
                                       "part 1/3 of 0123456789abcdef" + scheme + "\n");
    checked("no-words.txt", "9356 solutions\n" + kept + " ()\npart 1/3 of 0123456789abcdef" + scheme + "\n");
    // The greatest number that 128 bits hold. As the packings of a single part it can be read;
    // adding the 9356 of another part goes past it.
    const std::string largest = "340282366920938463463374607431768211455"; // 2^128 - 1
    checked("huge.txt", largest + " solutions\n" + kept + words + "part 3/3 of 0123456789abcdef" + scheme + "\n");
    // Greater by one than the largest, so already reading the first line has to fail, before
    // anything is added.
    checked("past-128-bits.txt", "340282366920938463463374607431768211456 solutions\n" + kept + words
                                     + "part 1/3 of 0123456789abcdef" + scheme + "\n");
    // The carriage return and the line feed end one line together. Counted as two ends, the file
    // would seem to have a second, empty line.
    std::ofstream(folder / "crlf.txt") << "9356 solutions\r\n";
    // Two parts whose packings and kept packings add up to no whole number of classes.
    for (const char* name : {"odd-1.txt", "odd-2.txt"}) {
        // name[4] is the digit in odd-1.txt or odd-2.txt, which makes them parts 1/2 and 2/2.
        // Together they have 3 + 3 = 6 packings and 4 + 4 = 8 kept, 14 in all, and 14 / 4 leaves
        // 2.
        checked(name, "3 solutions\n" + kept + words + "part " + name[4] + "/2 of 0123456789abcdef" + scheme + "\n");
    }
    // A part whose half turn keeps more packings than the whole count has (4 +
    // 8 = 12 makes whole classes): what the packings kept by a symmetry read
    // as 4000001 instead of 9 gave, 1000781 distinct of 3106 packings.
    checked("kept-past-packings.txt", "4 solutions\nkept: 0 by the mirror left to right, 0 by the mirror top to bottom, "
                                      "8 by the half turn" + words + "part 1/1 of 0123456789abcdef" + scheme + "\n");
    // Numbers have one way to be written, so a zero in front is refused although the value would
    // be the same.
    checked("leading-zero.txt", "09356 solutions\n" + kept + words + "part 1/3 of 0123456789abcdef" + scheme + "\n");
    checked("leading-zero-part.txt", counts + "part 01/3 of 0123456789abcdef" + scheme + "\n");
    // The literal is split after \0 because \06 would be read as one character. The length is 3 +
    // 12 = 15, given since the string would otherwise end at the zero.
    std::ofstream(folder / "nul.txt") << std::string("93\0" "6 solutions\n", 15);
    // A part output is short, so a file of this size can be refused for its size before its number
    // is read.
    std::ofstream(folder / "large.txt") << std::string(5000, '1') << " solutions\n";
    std::filesystem::create_directory(folder / "folder.txt");
    part("locked.txt", "part 3/3 of 0123456789abcdef" + scheme);
    // Has an effect only because the run below gives up root's right to read any file.
    ASSERT_EQ(::chmod((folder / "locked.txt").c_str(), 0), 0);

    // A list with --sum first and only file names after it, in the order of the case.
    std::vector<std::string> arguments{"--sum"};
    arguments.insert(arguments.end(), GetParam().files.begin(), GetParam().files.end());
    ExpectRefusal(Solve(folder / "", arguments, AsUser()), GetParam().message);
}

// MissingPart and MissingParts differ in the grammar of the message as well as in the number of
// files. In RepeatedPart one file is given twice and so is named on both sides. SumTooLarge needs
// all three parts present, since otherwise the missing one would be reported.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, BadSum,
    testing::Values(
        SumCase{"MissingPart", {"p1.txt", "p3.txt"}, "part 2 of 3 is missing"},
        SumCase{"MissingParts", {"p2.txt"}, "parts 1 and 3 of 3 are missing"},
        SumCase{"RepeatedPart", {"p1.txt", "p2.txt", "p3.txt", "p2.txt"}, "part 2/3 is given twice: p2.txt and p2.txt"},
        SumCase{"OtherNumberOfParts", {"p1.txt", "p2.txt", "half.txt", "p3.txt"},
                "half.txt is part 1/2, but p1.txt is part 1/3: the parts of one count have the same N"},
        SumCase{"OtherBoxOrSet", {"p1.txt", "p2.txt", "other-box.txt"},
                "other-box.txt is a part of another count than p1.txt: box and set fedcba9876543210, not 0123456789abcdef"},
        SumCase{"OtherSymmetries", {"p1.txt", "p2.txt", "words.txt"}, "words.txt and p1.txt give other symmetries"},
        SumCase{"OtherKeptSymmetries", {"p1.txt", "p2.txt", "other-kept.txt"},
                "other-kept.txt and p1.txt list the packings kept by other symmetries of the same box and set: half turn, "
                "mirror on the main diagonal, quarter turn; mirror left to right, mirror top to bottom, half turn"},
        SumCase{"EarlierScheme", {"p1.txt", "p2.txt", "earlier.txt"},
                "earlier.txt is a part counted in the first-of-class scheme of an earlier tilmera-solve, which does not "
                "add up with this version's kept-packings, frontier and cover schemes: count every part again with this version"},
        SumCase{"MixedSchemes", {"p1.txt", "p2.txt", "frontier-p3.txt"},
                "frontier-p3.txt is a part counted in the frontier scheme, but p1.txt in the kept-packings scheme: "
                "parts of different schemes do not add up"},
        SumCase{"OtherScheme", {"other-scheme.txt"}, "other-scheme.txt is a part counted in the guessing scheme, which"},
        SumCase{"NoSchemeWord", {"no-scheme-word.txt"}, "line 3 is 'part 1/3 of 0123456789abcdef in the kept-packings', "
                                                        "not 'part K/N of BOXSET in the kept-packings scheme'"},
        SumCase{"SymmetriesOutOfOrder", {"out-of-order.txt"}, "line 2 names 'mirror left to right', not a turn or mirror"},
        SumCase{"UnknownSymmetry", {"unknown-symmetry.txt"}, "line 2 names 'twirl', not a turn or mirror image of the box"},
        SumCase{"TooFewKeptCounts", {"too-few-kept.txt"},
                "line 2 gives the packings kept by 1 symmetries besides the identity, but its words in brackets do not count 2"},
        SumCase{"MissingFile", {"p1.txt", "p2.txt", "none.txt"}, "cannot read part output none.txt: no such file"},
        SumCase{"Folder", {"folder.txt"}, "cannot read part output folder.txt: not a file"},
        SumCase{"Unreadable", {"p1.txt", "p2.txt", "locked.txt"}, "cannot read part output locked.txt: Permission denied"},
        SumCase{"WholeCount", {"whole.txt"},
                "whole.txt is not the output of a part of a count: it ends after line 2, without 'part K/N of BOXSET in the kept-packings scheme'"},
        SumCase{"EmptyFile", {"p1.txt", "empty.txt"}, "empty.txt is not the output of a part of a count: it is empty"},
        SumCase{"ExtraLine", {"extra-line.txt"}, "extra-line.txt is not the output of a part of a count: it has more than four lines"},
        SumCase{"BadNumber", {"bad-number.txt"}, "line 1 is '93x6 solutions', not 'P solutions'"},
        SumCase{"BadKeptNumber", {"bad-kept-number.txt"}, "line 2 is 'kept: 4x by the half turn (up to the box's 2 symmetries)', not 'kept: F by the SYMMETRY, ... (...)'"},
        SumCase{"NoWords", {"no-words.txt"}, "line 2 is 'kept: 4 by the mirror left to right, 0 by the mirror top to ...', not 'kept: F by the SYMMETRY, ... (...)'"},
        SumCase{"PastTheEnd", {"past-the-end.txt"}, "it is part 4/3, but part K of N runs from 1 to N"},
        SumCase{"PartZero", {"part-zero.txt"}, "it is part 0/3"},
        SumCase{"TooManyParts", {"too-many-parts.txt"}, "and N to 100000"},
        SumCase{"ShortFingerprint", {"short-fingerprint.txt"}, "line 3 is 'part 1/3 of 0123456789abcde in the kept-packings scheme', not 'part K/N of BOXSET"},
        SumCase{"UpperCaseFingerprint", {"upper-case.txt"}, "not 'part K/N of BOXSET in the kept-packings scheme'"},
        SumCase{"PastOneHundredTwentyEightBits", {"past-128-bits.txt"}, "line 1 is '340282366920938463463374607431768211456 solutions'"},
        SumCase{"CarriageReturnEndsALine", {"crlf.txt"}, "it ends after line 1, without 'part K/N of BOXSET in the kept-packings scheme'"},
        SumCase{"NoWholeNumberOfClasses", {"odd-1.txt", "odd-2.txt"},
                "the parts add up to 6 packings and 8 kept by the symmetries, 14 in all, which the 4 symmetries do not divide: they are not the parts of one count"},
        SumCase{"LeadingZero", {"leading-zero.txt"}, "line 1 is '09356 solutions', not 'P solutions'"},
        SumCase{"LeadingZeroInThePart", {"leading-zero-part.txt"}, "line 3 is 'part 01/3 of 0123456789abcdef"},
        SumCase{"NulInALine", {"nul.txt"}, "line 1 is '93\\x006 solutions', not 'P solutions'"},
        SumCase{"LargeFile", {"large.txt"}, "large.txt is not the output of a part of a count: it is too large"},
        SumCase{"SumTooLarge", {"p1.txt", "p2.txt", "huge.txt"},
                "the parts add up to more than 340282366920938463463374607431768211455 packings"},
        SumCase{"KeptPastThePackings", {"kept-past-packings.txt"},
                "the parts add up to 4 packings, but to 8 kept by the half turn, more than there are: they are not the "
                "parts of one count"},
        // Versions and check values.
        SumCase{"WithoutACheckLine", {"p1.txt", "p2.txt", "unchecked.txt"},
                "unchecked.txt has no line 'written by tilmera-solve VERSION, check C' after its part line: it was "
                "written by an earlier tilmera-solve, whose parts may not add up with this version's; count it again "
                "with this version"},
        SumCase{"OtherVersion", {"p1.txt", "p2.txt", "other-version.txt"},
                "other-version.txt was written by tilmera-solve 1.9, not by this version"},
        SumCase{"NoVersion", {"no-version.txt"}, "line 4 is 'written by tilmera-solve , check 0123456789abcdef', not "
                                                 "'written by tilmera-solve VERSION, check C'"},
        SumCase{"NoCheckValue", {"no-check.txt"}, "not 'written by tilmera-solve VERSION, check C'"},
        SumCase{"ChangedPackings", {"p1.txt", "p2.txt", "changed-packings.txt"},
                "changed-packings.txt has been changed since tilmera-solve wrote it: its check value does not match its lines"},
        SumCase{"ChangedKeptPackings", {"p1.txt", "p2.txt", "changed-kept.txt"}, "changed-kept.txt has been changed since"},
        SumCase{"ChangedBoxSet", {"changed-box-set.txt"}, "changed-box-set.txt has been changed since"},
        SumCase{"ChangedPart", {"changed-part.txt"}, "changed-part.txt has been changed since"},
        SumCase{"ChangedWords", {"changed-words.txt"}, "changed-words.txt has been changed since"},
        SumCase{"OtherCheckValue", {"other-check.txt"}, "other-check.txt has been changed since"},
        SumCase{"CheckValueTooLong", {"changed-check.txt"}, "line 4 is 'written by tilmera-solve"}),
    [](const auto& info) { return std::string(info.param.name); });

// Part outputs with any line ends add up, and words taken from them are printed
// as messages show them, never as raw control characters; counts past 2^64
// are added exactly.
// Parts counted by frontiers add up as the kept-packings scheme's do: the
// packings, and per symmetry the kept packings.
TEST(TilmeraSolve, SumAddsUpPartsOfTheFrontierScheme)
{
    TempFolder folder;
    const std::string words = " (up to the box's 2 symmetries)\n";
    // One part has a kept packing and the other has none, so the kept ones must be added apart
    // from the packings.
    std::ofstream(folder / "p1.txt") << Checked("3 solutions\nkept: 2 by the half turn" + words
                                                + "part 1/2 of 0123456789abcdef in the frontier scheme\n");
    std::ofstream(folder / "p2.txt") << Checked("7 solutions\nkept: 0 by the half turn" + words
                                                + "part 2/2 of 0123456789abcdef in the frontier scheme\n");
    const ProgramResult result = Solve(folder / "", {"--sum", "p1.txt", "p2.txt"});
    ASSERT_EQ(result.status, 0) << result.err;
    // 3 + 7 = 10 packings and 2 + 0 = 2 kept by the half turn give (10 + 2) / 2 = 6 distinct.
    EXPECT_EQ(result.out, "10 solutions\n6 distinct (up to the box's 2 symmetries)\nsum of 2 parts of 0123456789abcdef\n");
}

TEST(TilmeraSolve, SumReadsAnyLineEndsAndEscapesTheWordsItPrints)
{
    TempFolder folder;
    // Holds an escape sequence that would clear a terminal if it were printed as it stands. Both
    // parts have the same words, so they agree and get as far as being printed.
    const std::string words = "up to the box's 2 symmetries\x1b[2J";
    // The check value is of the lines, however they end.
    const auto ended = [](std::string text, const std::string& end) {
        // The search goes on behind the text just put in. With "\r\n" it would otherwise find the
        // new line feed again and never end.
        for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + end.size())) {
            text.replace(at, 1, end);
        }
        return text;
    };
    // Every line ends in a carriage return alone, while the check value inside was worked out with
    // line feeds.
    std::ofstream(folder / "p1.txt") << ended(Checked("5 solutions\nkept: 2 by the half turn (" + words
                                                      + ")\npart 1/2 of 0123456789abcdef in the kept-packings scheme\n"),
                                              "\r");
    // The number is 2^65 - 1, too large for 64 bits, so adding 5 shows whether the sum is kept
    // exactly.
    std::ofstream(folder / "p2.txt") << ended(Checked("36893488147419103231 solutions\nkept: 0 by the half turn (" + words
                                                      + ")\npart 2/2 of 0123456789abcdef in the kept-packings scheme\n"),
                                              "\r\n");
    const ProgramResult result = Solve(folder / "", {"--sum", "p1.txt", "p2.txt"});
    ASSERT_EQ(result.status, 0) << result.err;
    // The sum is 2^65 + 4. With the 2 kept ones it is 2^65 + 6, and half of that is 2^64 + 3 =
    // 18446744073709551619. The escape character comes out as the four characters \\x1b.
    EXPECT_EQ(result.out, "36893488147419103236 solutions\n18446744073709551619 distinct (up to the box's 2 symmetries\\x1b[2J)\n"
                          "sum of 2 parts of 0123456789abcdef\n");
}

} // namespace
