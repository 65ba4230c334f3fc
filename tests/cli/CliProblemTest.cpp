// tilmera-solve on the problems beyond the plain one: pieces used any number of
// times or within ranges (--each, count lines, the set of a problem file),
// cells that may stay empty and pieces fixed in place. Known counts, the same
// count by the plain search and by the cover search where both apply, problem
// files saved, opened and drawn in letters, estimates, and parts in the cover
// scheme that add up and do not mix with the plain scheme's.
#include "tests/cli/CliRun.h"
#include "tests/support/BoxPictures.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

struct ProblemCase {
    const char* name;
    std::string picture; // written to box.txt
    std::vector<std::string> options;
    const char* printed; // by --count
    int stored;          // solutions the search stores, up to `max`
    const char* max = nullptr;
};

void PrintTo(const ProblemCase& c, std::ostream* out) { *out << c.name; }

class Problem : public testing::TestWithParam<ProblemCase> {
protected:
    void SetUp() override
    {
        std::ofstream(folder / "box.txt") << GetParam().picture;
        std::ofstream(folder / "small.tlmx") << kSmallProblemFile;
        std::ofstream(folder / "counted.txt") << "count 2\n##\n\n#\n";
    }

    ProgramResult Run(std::vector<std::string> arguments) const
    {
        arguments.insert(arguments.begin(), GetParam().options.begin(), GetParam().options.end());
        arguments.push_back("box.txt");
        return Solve(folder / "", arguments);
    }

    TempFolder folder;
};

TEST_P(Problem, CountsEveryPackingAndTheDistinctOnes)
{
    for (const char* threads : {"1", "2"}) {
        const ProgramResult result = Run({"--count", "--threads", threads});
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out, GetParam().printed) << threads << " threads";
        EXPECT_EQ(result.err, "");
    }
}

// The search stores what it finds in a problem file, which --open reads back,
// and --out - writes the same file to standard output.
TEST_P(Problem, SavesAProblemFileThatOpensAgain)
{
    const std::string stored = std::to_string(GetParam().stored);
    std::vector<std::string> limit;
    if (GetParam().max != nullptr) {
        limit = {"--max", GetParam().max};
    }
    const auto search = [&](const std::string& out) {
        std::vector<std::string> arguments = limit;
        arguments.insert(arguments.end(), {"--out", out});
        return Run(arguments);
    };
    const ProgramResult result = search("found.tlmx");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, stored + " solutions\n");
    EXPECT_EQ(result.err, "");
    const ProgramResult opened = Solve(folder / "", {"--open", "found.tlmx"});
    ASSERT_EQ(opened.status, 0) << opened.err;
    EXPECT_TRUE(opened.out.ends_with("\nSolutions: " + stored + "\n")) << opened.out;

    const ProgramResult piped = search("-");
    ASSERT_EQ(piped.status, 0) << piped.err;
    EXPECT_EQ(piped.out, TextOf(folder / "found.tlmx"));
    EXPECT_EQ(piped.err, stored + " solutions\n");
}

const std::string kRectangle6x10 = ExamplePicture("pentomino-6x10.txt");

INSTANTIATE_TEST_SUITE_P(
    Examples, Problem,
    testing::Values(
        ProblemCase{"TetrominoesAnyNumberIn4x4", RectanglePicture(4, 4), {"--set", "tetrominoes", "--each", "any"},
                    "117 solutions\n22 distinct (up to the box's 8 symmetries)\n", 117},
        // README's example: 19077209438 tilings of the 8 x 8 square, in a blink.
        ProblemCase{"TetrominoesAnyNumberIn8x8", ExamplePicture("tetrominoes-any-8x8.txt"),
                    {"--set", "tetrominoes", "--each", "any"},
                    "19077209438 solutions\n2384735766 distinct (up to the box's 8 symmetries)\n", 50, "50"},
        ProblemCase{"RangesOfAPiecesFile", ExamplePicture("tetrominoes-ranges-6x6.txt"),
                    {"--pieces", Example("pieces-ranges.txt")},
                    "3704 solutions\n463 distinct (up to the box's 8 symmetries)\n", 100, "100"},
        ProblemCase{"FixedPiece", ExamplePicture("pentomino-6x10-x-fixed.txt"), {},
                    "262 solutions\n262 distinct (the box has no symmetry but the identity)\n", 262},
        // Each pentomino at most once in 60 cells is each once: the cover search
        // counts what the plain count counts.
        ProblemCase{"AtMostOnceIsOnceWhereAllAreNeeded", kRectangle6x10, {"--each", "0-1"},
                    "9356 solutions\n2339 distinct (up to the box's 4 symmetries)\n", 10, "10"},
        ProblemCase{"SetOfAProblemFile", "####\n####\n", {"--set", "small.tlmx"},
                    "58 solutions\n17 distinct (up to the box's 4 symmetries)\n", 58},
        // Each piece used exactly, two dominoes and a monomino: the plain search
        // on the set of copies, whose packings a problem file holds.
        ProblemCase{"CopiesOfPiecesOfSeveralSizes", "#####\n", {"--pieces", "counted.txt"},
                    "3 solutions\n2 distinct (up to the box's 4 symmetries)\n", 3}),
    [](const auto& info) { return std::string(info.param.name); });

// --each 1 is the plain problem: today's count, and today's solution file.
TEST(ProblemRouting, EachOnceIsThePlainProblem)
{
    TempFolder folder;
    const ProgramResult count = Solve(folder / "", {"--count", "--each", "1", Example("pentomino-6x10.txt")});
    ASSERT_EQ(count.status, 0) << count.err;
    EXPECT_EQ(count.out, "9356 solutions\n2339 distinct (up to the box's 4 symmetries)\n");
    ASSERT_EQ(Solve(folder / "", {"--each", "1", "--max", "7", "--out", "each.tlm", Example("pentomino-20x3.txt")}).status, 0);
    ASSERT_EQ(Solve(folder / "", {"--max", "7", "--out", "plain.tlm", Example("pentomino-20x3.txt")}).status, 0);
    EXPECT_EQ(ReadFileBytes(folder / "each.tlm"), ReadFileBytes(folder / "plain.tlm"));
}

// What --open says of a problem file and how --show draws a packing: a letter
// per piece, the fixed pieces in lower case, '+' for a cell left empty and '.'
// for no cell.
TEST(ProblemFile, OpenDescribesItAndShowDrawsAPacking)
{
    TempFolder folder;
    std::ofstream(folder / "box.txt") << "######+\n" << TextOf(Example("pentomino-6x10-x-fixed.txt")).substr(7);
    const ProgramResult saved = Solve(folder / "", {"--max", "2", "--out", "x.tlmx", "box.txt"});
    ASSERT_EQ(saved.status, 0) << saved.err;
    const ProgramResult shown = Solve(folder / "", {"--open", "x.tlmx", "--show", "1"});
    ASSERT_EQ(shown.status, 0) << shown.err;
    EXPECT_EQ(shown.out, "Piece set: pentominoes (12 pieces of 5 squares)\n"
                         "Counts: each piece 1\n"
                         "Box: 61 cells, 7 x 10, 1 that may stay empty, 1 fixed piece\n"
                         "Solutions: 2\n"
                         "\n"
                         "Solution 1:\n"
                         "YIIIII+\n"
                         "YYxUUL.\n"
                         "YxxxUL.\n"
                         "YFxUUL.\n"
                         "FFNNLL.\n"
                         "TFFNNN.\n"
                         "TTTVVV.\n"
                         "TWWZZV.\n"
                         "WWPPZV.\n"
                         "WPPPZZ.\n");
    std::ofstream(folder / "small.tlmx") << kSmallProblemFile;
    const ProgramResult small = Solve(folder / "", {"--open", "small.tlmx", "--show", "1"});
    ASSERT_EQ(small.status, 0) << small.err;
    EXPECT_EQ(small.out, "Piece set: 4 pieces (1 of 1 squares, 1 of 2 squares, 2 of 3 squares)\n"
                         "Counts: A 0-2, B any, C 1, D 0-1\n"
                         "Box: 12 cells, 4 x 3, 1 that may stay empty, 1 fixed piece\n"
                         "Solutions: 2\n"
                         "\n"
                         "Solution 1:\n"
                         "BBB+\n"
                         "BcDA\n"
                         "ccDD\n");
    // Under another name it is told by its text, a JSON object.
    std::filesystem::copy_file(folder / "small.tlmx", folder / "small.json");
    const ProgramResult byContent = Solve(folder / "", {"--open", "small.json", "--show", "1"});
    ASSERT_EQ(byContent.status, 0) << byContent.err;
    EXPECT_EQ(byContent.out, small.out);
}

// A box that a proof rules out ends at once with no packing, and the reason
// on standard error, as plain boxes do.
TEST(ProblemProof, EndsAtOnceWithTheReasonOnStandardError)
{
    TempFolder folder;
    std::ofstream(folder / "box.txt") << RectanglePicture(3, 3);
    const std::string reason = "No packing exists: on a chessboard colouring";
    const ProgramResult search = Solve(folder / "", {"--set", "tetrominoes", "--each", "any", "box.txt"});
    EXPECT_EQ(search.status, 0);
    EXPECT_EQ(search.out, "0 solutions\n");
    EXPECT_EQ(search.err.rfind(reason, 0), 0u) << search.err;
    const ProgramResult count = Solve(folder / "", {"--count", "--set", "tetrominoes", "--each", "any", "box.txt"});
    EXPECT_EQ(count.status, 0);
    EXPECT_EQ(count.out, "0 solutions\n0 distinct (up to the box's 8 symmetries)\n");
    EXPECT_EQ(count.err.rfind(reason, 0), 0u) << count.err;
}

// --estimate of a search and of a count, each ended within its trial for a
// small problem and estimated for a large one.
TEST(ProblemEstimate, SaysHowLongTheSearchAndTheCountWouldTake)
{
    TempFolder folder;
    const std::string fixed = Example("pentomino-6x10-x-fixed.txt");
    const ProgramResult search = Solve(folder / "", {"--estimate", fixed});
    ASSERT_EQ(search.status, 0) << search.err;
    EXPECT_EQ(search.out.rfind("searched to its end in ", 0), 0u) << search.out;
    EXPECT_TRUE(search.out.ends_with(" s: 262 solutions\n")) << search.out;
    const ProgramResult count = Solve(folder / "", {"--count", "--estimate", fixed});
    ASSERT_EQ(count.status, 0) << count.err;
    EXPECT_EQ(count.out.rfind("counted to its end in ", 0), 0u) << count.out;
    EXPECT_TRUE(count.out.ends_with(" s: 262 packings\n")) << count.out;

    const ProgramResult slow = Solve(
        folder / "", {"--count", "--estimate", "--threads", "2", Example("pentominoes-8x8-four-spare.txt")});
    ASSERT_EQ(slow.status, 0) << slow.err;
    EXPECT_EQ(slow.out.rfind("estimated to need ", 0), 0u) << slow.out;
    EXPECT_TRUE(slow.out.ends_with(" on 2 threads\n")) << slow.out;
}

// Parts of different schemes, or of problems that differ only in their counts,
// never add up.
TEST(ProblemParts, DoNotAddUpWithPartsOfAnotherSchemeOrProblem)
{
    TempFolder folder;
    const std::string box = Example("pentomino-20x3.txt");
    const auto part = [&](const std::string& name, std::vector<std::string> arguments) {
        arguments.push_back(box);
        const ProgramResult result = Solve(folder / "", arguments);
        ASSERT_EQ(result.status, 0) << result.err;
        std::ofstream(folder / name) << result.out;
    };
    part("plain-1.txt", {"--count", "--part", "1/2"});
    part("cover-2.txt", {"--count", "--each", "0-1", "--part", "2/2"});
    part("cover-1.txt", {"--count", "--each", "0-1", "--part", "1/2"});
    part("other-1.txt", {"--count", "--each", "0-2", "--part", "1/2"});
    ExpectRefusal(Solve(folder / "", {"--sum", "plain-1.txt", "cover-2.txt"}),
                  "cover-2.txt is a part counted in the cover scheme, but plain-1.txt in the kept-packings scheme: parts "
                  "of different schemes do not add up");
    ExpectRefusal(Solve(folder / "", {"--sum", "other-1.txt", "cover-2.txt"}),
                  "cover-2.txt is a part of another count than other-1.txt: box and set ");
    const ProgramResult sum = Solve(folder / "", {"--sum", "cover-1.txt", "cover-2.txt"});
    ASSERT_EQ(sum.status, 0) << sum.err;
    EXPECT_EQ(sum.out.substr(0, sum.out.find("sum of")), "8 solutions\n2 distinct (up to the box's 4 symmetries)\n");
}

// --out - sends a problem file to standard output as it sends a solution
// file, never to a terminal: `script` gives the program one.
TEST(ProblemFile, IsNeverWrittenToATerminal)
{
    TempFolder folder;
    const std::string command = ShellQuoted(TILMERA_SOLVE) + " --each any --set tetrominoes --max 1 --out - "
        + ShellQuoted(Example("tetrominoes-any-8x8.txt"));
    const TempFolder streams;
    const ProgramResult onTerminal = RunCaught("cd " + ShellQuoted((folder / "").string()) + " && script -qec "
                                                   + ShellQuoted(command) + " /dev/null",
                                               "/dev/null", streams / "out", streams / "err");
    EXPECT_EQ(onTerminal.status, 2);
    EXPECT_NE(onTerminal.out.find("tilmera-solve: --out - writes a problem file to standard output, which is a "
                                  "terminal; send it to a file or a pipe"),
              std::string::npos)
        << onTerminal.out;
    EXPECT_TRUE(folder.Files().empty());
}

} // namespace
