// The options of tilmera-solve as the parser reads them, without running the
// program: each line accepted into its fields, each refused with its exact text.
#include "cli/CommandLine.h"
#include "cli/UserError.h"

#include "model/PieceCount.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

// The fields, so that a failure shows which one differs; beside CommandLine,
// where GoogleTest looks for it.
void PrintTo(const CommandLine& line, std::ostream* out)
{
    *out << "{command " << static_cast<int>(line.command) << ", size " << line.pieceSize << ", set '"
         << line.pieceSetFile << "', pieces '" << line.piecesFile << "', one-sided " << line.oneSided << ", each "
         << (line.each ? PieceCountText(*line.each) : "unset") << ", box '" << line.boxFile << "', out '"
         << line.outFile << "', max " << line.maxSolutions << ", budget " << line.budget << ", estimate "
         << line.estimateOnly << ", open '" << line.openFile << "', show " << line.show << ", threads "
         << line.threads << ", part " << line.part << "/" << line.parts << ", part files";
    // The files are printed in list order, each in quotes after a space, so {"a.txt", "b.txt"}
    // ends the text with part files 'a.txt' 'b.txt'}. An empty list leaves just "part files}",
    // while an empty name would still show as ''.
    for (const std::string& file : line.partFiles) {
        *out << " '" << file << "'";
    }
    *out << "}";
}

namespace {

// Stands for the open upper end of a count: "--each=1+" is expected as PieceCount{1, kNoBound},
// while "0-2" has both ends given.
constexpr std::int32_t kNoBound = PieceCount::kNoBound;

// One row of the accepted table. A row names the fields its arguments change and no others, so a
// field the parser sets by mistake shows up as a difference from the defaults.
struct Accepted {
    // Becomes the last part of the test's name through the lambda that closes the table.
    // GoogleTest wants these names unique within the suite and made of letters, digits and
    // underscores, so a new row needs a name of that form.
    const char* name;
    // One element per argument, without the program name: "--set", "tetrominoes" are two elements,
    // "--set=hexominoes" is one.
    std::vector<std::string> arguments;
    // The fields that differ from a plain search's defaults.
    std::function<void(CommandLine&)> expect;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the same
// namespace as Accepted. Without it a failing row would be printed as the raw bytes of the struct.
void PrintTo(const Accepted& c, std::ostream* out) { *out << c.name; }

class AcceptedLine : public testing::TestWithParam<Accepted> {};

// Runs once for each row of the table. A row that the parser refuses throws out of the body, which
// GoogleTest reports as a failure of that row before going on with the next.
TEST_P(AcceptedLine, IsParsedIntoItsFields)
{
    // Starts from the defaults of CommandLine itself rather than from values written out here. A
    // default changed there changes this side too, so these rows do not pin what the defaults are.
    CommandLine expected;
    GetParam().expect(expected);
    // Compares the whole object in one step; on a mismatch both sides are written by PrintTo
    // above, and the differing field can be read off.
    EXPECT_EQ(ParseCommandLine(GetParam().arguments), expected);
}

// The rows cover both spellings of a value, options before and after the box file, and the largest
// numbers allowed. A known set name ends up as a size (tetrominoes 4, hexominoes 6), while
// saved.tlm goes to pieceSetFile. After --help the rest of the line is not judged, so the unknown
// option behind it is no error.
INSTANTIATE_TEST_SUITE_P(
    Options, AcceptedLine,
    testing::Values(
        Accepted{"BoxAlone", {"box.txt"}, [](CommandLine& l) { l.boxFile = "box.txt"; }},
        Accepted{"BoxOnStandardInput", {"-"}, [](CommandLine& l) { l.boxFile = "-"; }},
        Accepted{"SetByName", {"--set", "tetrominoes", "box.txt"},
                 [](CommandLine& l) { l.pieceSize = 4; l.boxFile = "box.txt"; }},
        Accepted{"SetByNameAfterEquals", {"box.txt", "--set=hexominoes"},
                 [](CommandLine& l) { l.pieceSize = 6; l.boxFile = "box.txt"; }},
        Accepted{"SetFromAFile", {"--set", "saved.tlm", "box.txt"},
                 [](CommandLine& l) { l.pieceSetFile = "saved.tlm"; l.boxFile = "box.txt"; }},
        Accepted{"OneSidedPieces", {"--pieces", "p.txt", "--one-sided", "box.txt"},
                 [](CommandLine& l) { l.piecesFile = "p.txt"; l.oneSided = true; l.boxFile = "box.txt"; }},
        Accepted{"EachRange", {"--each", "0-2", "box.txt"},
                 [](CommandLine& l) { l.each = PieceCount{0, 2}; l.boxFile = "box.txt"; }},
        Accepted{"EachAtLeast", {"--each=1+", "box.txt"},
                 [](CommandLine& l) { l.each = PieceCount{1, kNoBound}; l.boxFile = "box.txt"; }},
        Accepted{"SearchOptions", {"--out", "a.tlm", "--max", "5", "--budget=7", "box.txt"},
                 [](CommandLine& l) { l.outFile = "a.tlm"; l.maxSolutions = 5; l.budget = 7; l.boxFile = "box.txt"; }},
        Accepted{"MostSolutions", {"--max", "10000", "box.txt"},
                 [](CommandLine& l) { l.maxSolutions = 10000; l.boxFile = "box.txt"; }},
        Accepted{"OutToStandardOutput", {"--out", "-", "box.txt"},
                 [](CommandLine& l) { l.outFile = "-"; l.boxFile = "box.txt"; }},
        Accepted{"SearchEstimate", {"--estimate", "box.txt"},
                 [](CommandLine& l) { l.estimateOnly = true; l.boxFile = "box.txt"; }},
        Accepted{"Count", {"--count", "box.txt"},
                 [](CommandLine& l) { l.command = Command::Count; l.boxFile = "box.txt"; }},
        Accepted{"CountPartOnThreads", {"--count", "--threads", "1024", "--part", "2/3", "box.txt"},
                 [](CommandLine& l) {
                     // "2/3" is split into part 2 and parts 3, counted from 1, since 0/2 is
                     // refused below. 1024 is the top of the thread range; the refused table tries
                     // 1025.
                     l.command = Command::Count; l.threads = 1024; l.part = 2; l.parts = 3; l.boxFile = "box.txt";
                 }},
        Accepted{"CountEstimateOfAChosenSet", {"--estimate", "--count", "--set", "tetrominoes", "--each", "any", "b"},
                 [](CommandLine& l) {
                     // "any" is expected as an explicit kAnyNumber, which differs from leaving
                     // --each out, where the field stays unset. The row also shows that --estimate
                     // goes with --count, in whichever order; only together with --part is it
                     // refused.
                     l.command = Command::Count; l.estimateOnly = true; l.pieceSize = 4,
                     l.each = kAnyNumber; l.boxFile = "b";
                 }},
        Accepted{"Sum", {"--sum", "a.txt", "b.txt"},
                 [](CommandLine& l) { l.command = Command::Sum; l.partFiles = {"a.txt", "b.txt"}; }},
        Accepted{"Open", {"--open", "s.tlm"}, [](CommandLine& l) { l.command = Command::Open; l.openFile = "s.tlm"; }},
        Accepted{"OpenAndShow", {"--show", "3", "--open=s.tlmx"},
                 [](CommandLine& l) { l.command = Command::Open; l.openFile = "s.tlmx"; l.show = 3; }},
        Accepted{"HelpEndsTheLine", {"--help", "--no-such-option"}, [](CommandLine& l) { l.command = Command::Help; }},
        Accepted{"ShortHelp", {"-h"}, [](CommandLine& l) { l.command = Command::Help; }},
        Accepted{"Version", {"--version"}, [](CommandLine& l) { l.command = Command::Version; }}),
    [](const auto& info) { return std::string(info.param.name); });

// One row of the refused table. It has no expected fields, because a refused line yields no
// CommandLine, only the text of the error.
struct Refused {
    const char* name;
    // Best kept to a single mistake, so that the message does not hang on which check comes first.
    // That is why the rows with a bad thread or part value also carry --count: without it,
    // --threads and --part are refused for another reason. An empty list is a valid row and stands
    // for a call without arguments.
    std::vector<std::string> arguments;
    // The complete text, compared character by character, so rewording a message in the parser
    // means changing its row here.
    std::string message;
};

void PrintTo(const Refused& c, std::ostream* out) { *out << c.name; }

// A fixture of its own, since TestWithParam is bound to one parameter type and Accepted rows
// cannot feed it.
class RefusedLine : public testing::TestWithParam<Refused> {};

TEST_P(RefusedLine, IsRefusedWithItsReason)
{
    // Written as try and catch because EXPECT_THROW would check the type of the exception but not
    // its text. An exception of another type passes the handler by and is reported by GoogleTest
    // as a failure.
    try {
        ParseCommandLine(GetParam().arguments);
        // Reached only when the parser returned normally. Without this line a wrongly accepted row
        // would pass, as no check would have run.
        ADD_FAILURE() << "accepted";
    } catch (const UserError& error) {
        // The message being a std::string makes this a comparison of contents; two plain character
        // pointers would be compared by address.
        EXPECT_EQ(error.what(), GetParam().message);
    }
}

// Shared start of the message for four rows, each adding the quoted value as typed. They break the
// rule in turn: 3/2 has K above N, 0/2 has K below 1, 1/100001 has N above its limit, and 2 has no
// slash.
const std::string kPartRule = "--part needs K/N, part K of N parts, with 1 <= K <= N <= 100000, not ";

// Numbers are tried just outside their range, such as 0 and 10001 for --max. Repeating an option
// is refused even with the same value, as with --open a.tlm twice. In a conflict the order of the
// names is not always the typed one: "--max 3 --count" is reported as --count not going with
// --max.
INSTANTIATE_TEST_SUITE_P(
    Options, RefusedLine,
    testing::Values(
        // Given twice, however spelt.
        Refused{"OutTwice", {"--out", "a.tlm", "--out", "b.tlm", "box.txt"}, "--out is given twice; each option goes once"},
        Refused{"MaxTwiceWithAndWithoutEquals", {"--max=5", "--max", "6", "box.txt"},
                "--max is given twice; each option goes once"},
        Refused{"CountTwice", {"--count", "--count", "box.txt"}, "--count is given twice; each option goes once"},
        Refused{"OpenTwice", {"--open", "a.tlm", "--open", "a.tlm"}, "--open is given twice; each option goes once"},
        // Unknown, without its value, with a value it does not take, or an empty one.
        Refused{"UnknownOption", {"--frobnicate", "box.txt"}, "unknown option --frobnicate (see tilmera-solve --help)"},
        Refused{"ValueMissingAtTheEnd", {"box.txt", "--out"}, "--out needs a value"},
        Refused{"OneSidedWithAValue", {"--pieces", "p.txt", "--one-sided=yes", "box.txt"},
                "--one-sided takes no value"},
        Refused{"CountWithAValue", {"--count=1", "box.txt"}, "--count takes no value"},
        Refused{"EstimateWithAValue", {"--estimate=yes", "box.txt"}, "--estimate takes no value"},
        Refused{"SumWithAValue", {"--sum=a.txt"}, "--sum takes no value, but the part outputs after it"},
        Refused{"EmptySet", {"--set=", "box.txt"}, "--set needs a piece set name or a solution file"},
        Refused{"EmptyPieces", {"--pieces=", "box.txt"}, "--pieces needs a pieces file"},
        Refused{"EmptyOut", {"--out=", "box.txt"}, "--out needs a file name"},
        Refused{"EmptyOpen", {"--open="}, "--open needs a file name"},
        // Numbers out of their range or no numbers.
        Refused{"NoThreads", {"--count", "--threads", "0", "box.txt"},
                "--threads needs a whole number from 1 to 1024, not '0'"},
        Refused{"TooManyThreads", {"--count", "--threads=1025", "box.txt"},
                "--threads needs a whole number from 1 to 1024, not '1025'"},
        Refused{"ThreadsNotANumber", {"--count", "--threads", "4x", "box.txt"},
                "--threads needs a whole number from 1 to 1024, not '4x'"},
        Refused{"NoSolutions", {"--max", "0", "box.txt"}, "--max needs a whole number from 1 to 10000, not '0'"},
        Refused{"TooManySolutions", {"--max", "10001", "box.txt"},
                "--max needs a whole number from 1 to 10000, not '10001'"},
        Refused{"NegativeBudget", {"--budget", "-5", "box.txt"},
                "--budget needs a whole number from 1 to 2147483647, not '-5'"},
        Refused{"ShowNothing", {"--open", "s.tlm", "--show", "0"},
                "--show needs a whole number from 1 to 10000, not '0'"},
        Refused{"PartPastItsParts", {"--count", "--part", "3/2", "box.txt"}, kPartRule + "'3/2'"},
        Refused{"PartZero", {"--count", "--part", "0/2", "box.txt"}, kPartRule + "'0/2'"},
        Refused{"TooManyParts", {"--count", "--part", "1/100001", "box.txt"}, kPartRule + "'1/100001'"},
        Refused{"PartNotAFraction", {"--count", "--part", "2", "box.txt"}, kPartRule + "'2'"},
        Refused{"EachEndsSwapped", {"--each", "2-1", "box.txt"},
                "--each needs a count: the range 2-1 has its ends swapped"},
        Refused{"EachNotACount", {"--each", "two", "box.txt"},
                "--each needs a count: 'two' is no count; write a number (2), a range (0-2), 'any' or a least "
                "number and '+' (1+)"},
        // Options that do not go together.
        Refused{"SetWithPieces", {"--set", "tetrominoes", "--pieces", "p.txt", "box.txt"},
                "--set does not go with --pieces: one piece set at a time"},
        Refused{"OneSidedWithoutPieces", {"--one-sided", "box.txt"}, "--one-sided needs --pieces FILE"},
        Refused{"ThreadsWithoutCount", {"--threads", "2", "box.txt"}, "--threads needs --count"},
        Refused{"PartWithoutCount", {"--part", "1/2", "box.txt"}, "--part needs --count"},
        Refused{"CountWithOut", {"--count", "--out", "a.tlm", "box.txt"}, "--count does not go with --out"},
        Refused{"CountWithMax", {"--max", "3", "--count", "box.txt"}, "--count does not go with --max"},
        Refused{"CountWithOpen", {"--open", "s.tlm", "--count"}, "--open does not go with --count"},
        Refused{"EstimateOfAPart", {"--count", "--part", "1/2", "--estimate", "box.txt"},
                "--estimate does not go with --part: it estimates the whole count"},
        Refused{"EstimateWithOut", {"--estimate", "--out", "a.tlm", "box.txt"}, "--estimate does not go with --out"},
        Refused{"EstimateWithMax", {"--estimate", "--max", "3", "box.txt"}, "--estimate does not go with --max"},
        Refused{"OpenWithASearchOption", {"--open", "s.tlm", "--set", "tetrominoes"}, "--open does not go with --set"},
        Refused{"OpenWithABox", {"--open", "s.tlm", "box.txt"}, "--open does not go with a box file (box.txt)"},
        Refused{"ShowWithoutOpen", {"--show", "1", "box.txt"}, "--show needs --open FILE.tlm"},
        Refused{"SumWithAnotherOption", {"--sum", "--count", "a.txt"}, "--sum does not go with --count"},
        Refused{"SumOfNothing", {"--sum"}, "--sum needs the saved outputs of the parts to add up"},
        // The box file: one, and not none.
        Refused{"NoBox", {}, "no box file given (see tilmera-solve --help)"},
        Refused{"TwoBoxes", {"a.txt", "b.txt"}, "one box file at a time, not both a.txt and b.txt"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
