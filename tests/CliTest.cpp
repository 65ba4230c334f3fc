// tilmera-solve run as a program: known counts, files that open again and match
// what the window saves after the same search, and user errors that exit with
// status 2, one line on standard error and nothing written.
#include "SolutionFileSupport.h"

#include "engine/SolutionFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace {

// What one run of the program left behind. The status stays -1 when no exit code could be had;
// real exit codes lie between 0 and 255, so -1 can never pass for an expected 0 or 2.
struct Result {
    int status = -1;
    std::string out;
    std::string err;
};

// Makes one shell word of any text. Within single quotes the shell takes every character literally
// except the quote itself, which is written as: close the quotes, an escaped quote, open them
// again. So it's becomes 'it'\''s'.
std::string Quoted(const std::string& text)
{
    std::string quoted = "'";
    for (char ch : text) {
        quoted += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
    }
    return quoted + "'";
}

// Reads a whole file into a string. A file that cannot be opened gives an empty string rather than
// an error, so a wrong path shows up only in the checks that follow.
std::string TextOf(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs tilmera-solve in `folder` with its output streams caught in files outside it.
Result Solve(const std::filesystem::path& folder, const std::vector<std::string>& arguments)
{
    // One folder serves every call. That works because std::system waits for the command to end,
    // each run's redirection empties both files first, and they are read back before returning.
    // Being outside the test's folder, they do not appear in its list of files.
    static const TempFolder streams;
    // The change of folder happens in the shell, not in the test process, so relative names among
    // the arguments are looked up in the test's folder while this process stays where it was.
    std::string command = "cd " + Quoted(folder.string()) + " && " + Quoted(TILMERA_SOLVE);
    for (const std::string& argument : arguments) {
        command.append(1, ' ').append(Quoted(argument));
    }
    command.append(" >").append(Quoted((streams / "out").string()));
    // These paths are opened after the cd, so they must not depend on the current folder. With
    // /dev/null as its input, a program that reads standard input meets the end at once instead of
    // waiting for a terminal.
    command.append(" 2>").append(Quoted((streams / "err").string())).append(" </dev/null");
    const int raw = std::system(command.c_str());
    Result result;
    // std::system returns a wait status, not an exit code, so it has to be unpacked. A failure to
    // start the shell, which returns -1, does not count as an exit either and keeps -1.
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.out = TextOf(streams / "out");
    result.err = TextOf(streams / "err");
    return result;
}

// The result is used both by this process, through TextOf, and by the program after its cd, so
// TILMERA_EXAMPLES has to name the same folder from either place.
std::string Example(const std::string& name)
{
    return std::string(TILMERA_EXAMPLES) + "/" + name;
}

// Skips the newlines at the end, then cuts after the newline before them. For "a\n8 solutions\n",
// end is 12 and start is 1, so 11 characters are taken from position 2. With no earlier newline
// the cut starts at 0, and an empty text gives an empty line because npos + 1 wraps to 0.
std::string LastLine(const std::string& text)
{
    const std::size_t end = text.find_last_not_of('\n');
    const std::size_t start = text.rfind('\n', end);
    return text.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1) + 1);
}

struct BoxCase {
    const char* name;
    std::string example;
    std::vector<std::string> options;
    // The count the program must report and store. It is also handed to Solved, so a case limited
    // with --max is compared with a search given the same number.
    int solutions;
    // Build the same search here and compare the saved file byte for byte.
    int pieceSizeToCompare;
};

// GoogleTest finds this overload by the argument's type and shows the case's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const BoxCase& c, std::ostream* out) { *out << c.name; }

class SolveBox : public testing::TestWithParam<BoxCase> {};

TEST_P(SolveBox, PrintsTheCountAndSavesWhatTheWindowSaves)
{
    const BoxCase& c = GetParam();
    TempFolder folder;
    std::vector<std::string> arguments = c.options;
    arguments.insert(arguments.end(), {"--out", "found.tlm", Example(c.example)});
    const Result result = Solve(folder / "", arguments);
    // An assertion, not an expectation: after a failed run there may be no file to load below.
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(LastLine(result.out), std::to_string(c.solutions) + " solutions");
    EXPECT_EQ(result.err, "") << "no progress when standard error is not a terminal";
    EXPECT_EQ(folder.Files(), std::vector<std::string>{"found.tlm"});

    const SolutionFile file = LoadSolutionFile((folder / "found.tlm").string());
    // The loop below asks for solutions by index, so a wrong count must end the test here.
    ASSERT_EQ(file.packer->GetSolutionCount(), c.solutions);
    if (c.pieceSizeToCompare == 0) {
        return;
    }
    const Solved here(TextOf(Example(c.example)), c.pieceSizeToCompare, c.solutions);
    // Only an expectation, so that after a difference in the bytes the loop still runs and names
    // the first solution that differs.
    EXPECT_EQ(ReadFileBytes(folder / "found.tlm"), here.FileBytes());
    for (int k = 0; k < c.solutions; ++k) {
        ASSERT_EQ(SolutionOf(*file.packer, k), SolutionOf(*here.packer, k)) << "solution " << k + 1;
    }
}

// The last argument makes the test names from the cases, so each name must be unique within its
// suite and hold only letters, digits and underscores. The options are given both as two words and
// joined with '='.
INSTANTIATE_TEST_SUITE_P(
    Examples, SolveBox,
    testing::Values(BoxCase{"Strip20x3", "pentomino-20x3.txt", {}, 8, 5},
                    BoxCase{"Rectangle6x10", "pentomino-6x10.txt", {}, 9356, 0},
                    BoxCase{"Rectangle6x10FirstHundred", "pentomino-6x10.txt", {"--max", "100", "--budget", "7"}, 100, 5},
                    BoxCase{"HexominoFirst", "hexomino-blob.txt", {"--set", "hexominoes", "--max=1"}, 1, 6}),
    [](const auto& info) { return std::string(info.param.name); });

struct CountCase {
    const char* name;
    std::string example;
    std::vector<std::string> options;
    // The whole of standard output, not just its last line. In each case below the distinct count
    // times the symmetries gives the total: 2339 x 4 = 9356, 65 x 8 = 520, 2 x 4 = 8.
    const char* printed;
};

void PrintTo(const CountCase& c, std::ostream* out) { *out << c.name; }

class CountBox : public testing::TestWithParam<CountCase> {};

TEST_P(CountBox, PrintsEveryPackingAndTheDistinctOnesAndWritesNothing)
{
    const CountCase& c = GetParam();
    TempFolder folder;
    std::vector<std::string> arguments = c.options;
    arguments.insert(arguments.end(), {"--count", Example(c.example)});
    const Result result = Solve(folder / "", arguments);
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

TEST(TilmeraSolve, OpenDescribesTheFileAndDrawsASolution)
{
    TempFolder folder;
    const Solved strip(TextOf(Example("pentomino-20x3.txt")), 5);
    // The file is written by the library in this process, so the program is tested on reading
    // alone.
    SaveSolutionFile((folder / "strip.tlm").string(), *strip.pattern, *strip.pieces, *strip.packer);
    const Result result = Solve(folder / "", {"--open", "strip.tlm", "--show", "1"});
    ASSERT_EQ(result.status, 0) << result.err;
    // Compared in full. The drawing has 3 rows of 20 letters, in which each of the 12 letters
    // appears 5 times.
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

struct BadCase {
    const char* name;
    std::vector<std::string> arguments;
    // A part of the error line, not all of it.
    const char* message;
};

void PrintTo(const BadCase& c, std::ostream* out) { *out << c.name; }

class BadInput : public testing::TestWithParam<BadCase> {};

TEST_P(BadInput, ExitsWithStatus2AndOneLineAndWritesNothing)
{
    TempFolder folder;
    std::ofstream(folder / "box.txt") << TextOf(Example("pentomino-20x3.txt"));
    // One cell short of the 60 that 12 pieces of 5 squares cover.
    std::ofstream(folder / "box59.txt") << std::string(59, '#') << "\n";
    std::ofstream(folder / "odd.txt") << "##Q#\n";
    const Bytes good = Solved(RectanglePicture(6, 10), 5, 8).FileBytes();
    WriteFileBytes(folder / "good.tlm", good);
    // Dropping the last 10 bytes makes the file end inside a record.
    WriteFileBytes(folder / "cut.tlm", Bytes(good.begin(), good.end() - 10));
    Ints spoiled = ToInts(good);
    // The index comes to 2 + 120 + 341 + 1 = 464. Orientations count from 0, so 62 is the last
    // valid one; the file keeps its length, and only this value can be the reason for refusing it.
    spoiled[2 + 2 * 60 + 1364 / 4 + 1] = 63; // first placement index, past the set's 63 orientations
    WriteFileBytes(folder / "spoiled.tlm", ToBytes(spoiled));
    std::filesystem::create_directory(folder / "folder.tlm");
    // Taken after all the inputs are in place, so any name added or removed later is the program's
    // doing.
    const std::vector<std::string> before = folder.Files();

    const Result result = Solve(folder / "", GetParam().arguments);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err.find("tilmera-solve: "), 0u) << result.err;
    // The first newline must also be the last character. An empty text is caught by the prefix
    // check above, not here, where both sides would be npos.
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << "one line: " << result.err;
    EXPECT_NE(result.err.find(GetParam().message), std::string::npos) << result.err;
    EXPECT_EQ(folder.Files(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Mistakes, BadInput,
    testing::Values(
        BadCase{"MissingBoxFile", {"--out", "out.tlm", "missing.txt"}, "cannot read box file missing.txt: no such file"},
        BadCase{"WrongNumberOfCells", {"--out", "out.tlm", "box59.txt"}, "box59.txt has 59 box cells, but the pentominoes"},
        BadCase{"WrongSetForTheBox", {"--set", "hexominoes", "--out", "out.tlm", "box.txt"}, "need 210"},
        BadCase{"StrangeCharacter", {"odd.txt"}, "odd.txt: unexpected character 'Q' at line 1, column 3"},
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
        BadCase{"CountAFile", {"--count", "--open", "good.tlm"}, "--open does not go with --count"},
        BadCase{"CountWithAValue", {"--count=yes", "box.txt"}, "--count takes no value"},
        BadCase{"ThreadsWithoutCount", {"--threads", "2", "box.txt"}, "--threads needs --count"},
        BadCase{"NoThreads", {"--count", "--threads", "0", "box.txt"}, "--threads needs a whole number from 1"},
        BadCase{"CountWrongNumberOfCells", {"--count", "box59.txt"}, "box59.txt has 59 box cells"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
