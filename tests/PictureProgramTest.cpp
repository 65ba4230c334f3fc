// tilmera-picture run as a program, with no display and no Qt platform named: the
// pictures it writes, its version, and mistakes that exit with status 2, one line
// on standard error and no picture written.
#include "ProgramRun.h"
#include "SolutionFileSupport.h"
#include "TilmeraVersion.h"

#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Runs the built tilmera-picture through a shell and judges it from outside, by exit status, the
// two captured streams and the files left in its working folder. Each test hands its arguments to
// Draw, which builds one quoted command line and returns a ProgramResult. GoogleTest makes a new
// fixture object for each test, so one test's pictures never show up in another's listing.
// PictureMistakes reuses the same helpers for a table of wrong command lines.
class PictureProgram : public testing::Test {
protected:
    // A solution file of the 8 packings of the 20 x 3 strip.
    static std::string Strip() { return std::string(TILMERA_FUZZ_SEEDS) + "/pentomino-20x3.tlm"; }

    // Runs tilmera-picture in `folder` with no display, its streams caught outside it.
    ProgramResult Draw(const std::vector<std::string>& arguments)
    {
        // The cd lets tests pass bare names such as first.png, which the program resolves inside
        // `folder`; the && keeps it from running anywhere else if the cd fails.
        std::string command = "cd " + ShellQuoted((folder / "").string()) + " && env -u DISPLAY -u WAYLAND_DISPLAY"
                              + " -u QT_QPA_PLATFORM " + ShellQuoted(TILMERA_PICTURE);
        for (const std::string& argument : arguments) {
            // Quoting each argument separately keeps it one shell word, even if the path from
            // Strip() contains spaces.
            command.append(1, ' ').append(ShellQuoted(argument));
        }
        // The captures go to `streams` because tests compare the complete listing of `folder`,
        // where two extra files would break them.
        return RunCaught(command, "/dev/null", streams / "out", streams / "err");
    }

    TempFolder folder;
    TempFolder streams;
};

TEST_F(PictureProgram, WritesAPngOfTheCellSizeAskedFor)
{
    // No --cell here, so the size checked below, 504 x 96, also pins the default cell size of 24.
    const ProgramResult standard = Draw({Strip(), "1", "first.png"});
    ASSERT_EQ(standard.status, 0) << standard.err;
    EXPECT_EQ(standard.out + standard.err, "");
    const ProgramResult small = Draw({"--cell", "10", Strip(), "8", "last.png"});
    ASSERT_EQ(small.status, 0) << small.err;
    EXPECT_EQ(folder.Files(), (std::vector<std::string>{"first.png", "last.png"}));

    // 20 x 3 cells and half a cell of margin on every side.
    EXPECT_EQ(QImage(QString::fromStdString((folder / "first.png").string())).size(), QSize(20 * 24 + 24, 3 * 24 + 24));
    // 20 * 10 + 10 by 3 * 10 + 10 is 210 x 40. An image that fails to load has size 0 x 0, so this
    // also shows that the file can be read.
    EXPECT_EQ(QImage(QString::fromStdString((folder / "last.png").string())).size(), QSize(20 * 10 + 10, 3 * 10 + 10));
}

TEST_F(PictureProgram, WritesAnSvgAndReplacesAnOldFile)
{
    {
        // The inner scope closes the stream, so the old content is on disk before the program
        // runs.
        std::ofstream old(folder / "strip.svg");
        old << "old";
    }
    const ProgramResult result = Draw({"--cell=30", Strip(), "2", "strip.svg"});
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string svg = TextOf(folder / "strip.svg");
    // rfind with position 0 can match only at the very start, making this a "starts with" test.
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    // With cells of 30, the width is 20 * 30 + 30 = 630 and the height 3 * 30 + 30 = 120.
    EXPECT_NE(svg.find("viewBox=\"0 0 630 120\""), std::string::npos) << svg.substr(0, 400);
}

TEST_F(PictureProgram, PrintsItsVersionAndHelp)
{
    const ProgramResult version = Draw({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("tilmera-picture ") + kTilmeraVersion + "\n");
    const ProgramResult help = Draw({"--help"});
    EXPECT_EQ(help.status, 0);
    // Only the first line of the help is fixed; the text after it may change freely.
    EXPECT_EQ(help.out.rfind("Usage: tilmera-picture [--cell N] FILE.tlm K OUT.svg|OUT.png\n", 0), 0u);
}

struct MistakeCase {
    const char* name;
    std::vector<std::string> arguments; // "STRIP" stands for the 20 x 3 solution file
    std::string message;                // after "tilmera-picture: "; "STRIP" as above
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const MistakeCase& c, std::ostream* out) { *out << c.name; }

// WithParamInterface adds only the parameter; TestWithParam would bring in a second testing::Test
// base beside the fixture's.
class PictureMistakes : public PictureProgram, public testing::WithParamInterface<MistakeCase> {};

TEST_P(PictureMistakes, ExitWithStatus2AndOneLineAndWriteNothing)
{
    const MistakeCase& c = GetParam();
    // Replaces the first "STRIP" only, 5 being its length, and returns other text unchanged.
    // Arguments and expected message both pass through it, so the path agrees in both.
    const auto withStrip = [](std::string text) {
        if (const std::size_t at = text.find("STRIP"); at != std::string::npos) {
            text.replace(at, 5, Strip());
        }
        return text;
    };
    std::vector<std::string> arguments;
    for (const std::string& argument : c.arguments) {
        arguments.push_back(withStrip(argument));
    }
    {
        // Written for every case, not just the one that reads it, so the listing at the end is the
        // same for all of them.
        std::ofstream text(folder / "notes.tlm");
        text << "not a solution file\n";
    }
    const ProgramResult result = Draw(arguments);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, "tilmera-picture: " + withStrip(c.message) + "\n");
    EXPECT_EQ(result.out, "");
    // Comparing the whole listing catches a picture under any name, even an empty one left by a
    // failed run.
    EXPECT_EQ(folder.Files(), std::vector<std::string>{"notes.tlm"});
}

// Numeric cases sit just outside their limits: 3 and 201 around 4 to 200, and solution 9 of 8. The
// names become test name suffixes, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Arguments, PictureMistakes,
    testing::Values(
        MistakeCase{"MissingFile", {"nothing.tlm", "1", "out.png"}, "Cannot open file nothing.tlm"},
        MistakeCase{"NotASolutionFile",
                    {"notes.tlm", "1", "out.png"},
                    "notes.tlm: not a valid solution file: the box record gives a capacity of 544501614 cells; a box has room "
                    "for 1 to 512"},
        MistakeCase{"SolutionBeyondTheFile", {"STRIP", "9", "out.png"}, "STRIP holds 8 solutions; there is no solution 9"},
        MistakeCase{"SolutionZero", {"STRIP", "0", "out.png"}, "the solution number needs to be a whole number from 1, not '0'"},
        MistakeCase{"SolutionNotANumber", {"STRIP", "first", "out.png"}, "the solution number needs to be a whole number from 1, not 'first'"},
        MistakeCase{"UnknownEnding", {"STRIP", "1", "out.jpg"}, "out.jpg: the picture file's name must end in .svg or .png"},
        MistakeCase{"CellTooSmall", {"--cell", "3", "STRIP", "1", "out.png"}, "--cell needs a whole number from 4 to 200, not '3'"},
        MistakeCase{"CellTooLarge", {"--cell=201", "STRIP", "1", "out.png"}, "--cell needs a whole number from 4 to 200, not '201'"},
        MistakeCase{"CellNotANumber", {"--cell", "big", "STRIP", "1", "out.png"}, "--cell needs a whole number from 4 to 200, not 'big'"},
        MistakeCase{"CellWithoutValue", {"STRIP", "1", "out.png", "--cell"}, "--cell needs a value"},
        MistakeCase{"OutputFolderMissing", {"STRIP", "1", "missing/out.png"}, "Cannot create file missing/out.png"},
        MistakeCase{"TooFewOperands", {"STRIP", "1"}, "give a solution file, a solution number and a picture file (see tilmera-picture --help)"},
        MistakeCase{"UnknownOption", {"--colour", "STRIP", "1", "out.png"}, "unknown option --colour (see tilmera-picture --help)"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
