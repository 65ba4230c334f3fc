// tilmera-picture run as a program, with no display and no Qt platform named: the
// pictures it writes, its version, and mistakes that exit with status 2, one line
// on standard error and no picture written.
#include "TilmeraVersion.h"
#include "tests/support/KilledSave.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/SolutionFileSupport.h"

#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sys/stat.h>

namespace {

class PictureProgram : public testing::Test {
protected:
    // A solution file of the 8 packings of the 20 x 3 strip.
    static std::string Strip() { return std::string(TILMERA_FUZZ_SEEDS) + "/pentomino-20x3.tlm"; }

    // Runs tilmera-picture in `folder` with no display, its streams caught outside
    // it, after the shell commands `setup` and with the words `prefix` before it.
    ProgramResult Draw(const std::vector<std::string>& arguments, const std::string& prefix = "",
                       const std::string& setup = "")
    {
        std::string command = "cd " + ShellQuoted((folder / "").string()) + " && " + setup
                              + "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " + prefix
                              + ShellQuoted(TILMERA_PICTURE);
        for (const std::string& argument : arguments) {
            command.append(1, ' ').append(ShellQuoted(argument));
        }
        return RunCaught(command, "/dev/null", streams / "out", streams / "err");
    }

    TempFolder folder;
    TempFolder streams;
};

TEST_F(PictureProgram, WritesAPngOfTheCellSizeAskedFor)
{
    const ProgramResult standard = Draw({Strip(), "1", "first.png"});
    ASSERT_EQ(standard.status, 0) << standard.err;
    EXPECT_EQ(standard.out + standard.err, "");
    const ProgramResult small = Draw({"--cell", "10", Strip(), "8", "last.png"});
    ASSERT_EQ(small.status, 0) << small.err;
    EXPECT_EQ(folder.Files(), (std::vector<std::string>{"first.png", "last.png"}));

    // 20 x 3 cells and half a cell of margin on every side.
    EXPECT_EQ(QImage(QString::fromStdString((folder / "first.png").string())).size(), QSize(20 * 24 + 24, 3 * 24 + 24));
    EXPECT_EQ(QImage(QString::fromStdString((folder / "last.png").string())).size(), QSize(20 * 10 + 10, 3 * 10 + 10));
}

TEST_F(PictureProgram, WritesAnSvgAndReplacesAnOldFile)
{
    {
        std::ofstream old(folder / "strip.svg");
        old << "old";
    }
    const ProgramResult result = Draw({"--cell=30", Strip(), "2", "strip.svg"});
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string svg = TextOf(folder / "strip.svg");
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    EXPECT_NE(svg.find("viewBox=\"0 0 630 120\""), std::string::npos) << svg.substr(0, 400);
}

TEST_F(PictureProgram, PrintsItsVersionAndHelp)
{
    const ProgramResult version = Draw({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("tilmera-picture ") + kTilmeraVersion + "\n");
    const ProgramResult help = Draw({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage: tilmera-picture [--cell N] FILE.tlm K OUT.svg|OUT.png\n", 0), 0u);
}

struct MistakeCase {
    const char* name;
    std::vector<std::string> arguments; // "STRIP" stands for the 20 x 3 solution file
    std::string message;                // after "tilmera-picture: "; "STRIP" as above
};

void PrintTo(const MistakeCase& c, std::ostream* out) { *out << c.name; }

class PictureMistakes : public PictureProgram, public testing::WithParamInterface<MistakeCase> {};

TEST_P(PictureMistakes, ExitWithStatus2AndOneLineAndWriteNothing)
{
    const MistakeCase& c = GetParam();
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
        std::ofstream text(folder / "notes.tlm");
        text << "not a solution file\n";
    }
    const ProgramResult result = Draw(arguments);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, "tilmera-picture: " + withStrip(c.message) + "\n");
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(folder.Files(), std::vector<std::string>{"notes.tlm"});
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, PictureMistakes,
    testing::Values(
        MistakeCase{"MissingFile", {"nothing.tlm", "1", "out.png"}, "Cannot open file nothing.tlm: no such file"},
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
        MistakeCase{"OutputFolderMissing", {"STRIP", "1", "missing/out.png"},
                    "Cannot create file missing/out.png: No such file or directory"},
        MistakeCase{"TooFewOperands", {"STRIP", "1"}, "give a solution file, a solution number and a picture file (see tilmera-picture --help)"},
        MistakeCase{"UnknownOption", {"--colour", "STRIP", "1", "out.png"}, "unknown option --colour (see tilmera-picture --help)"}),
    [](const auto& info) { return std::string(info.param.name); });

// A picture that cannot be written says why in the system's words, and leaves
// nothing behind. The faults are the system's own: names that are no file to
// write, a limit on the size of files (its signal ignored, so that the write
// fails with EFBIG), and, under strace, a full disk.
struct FailureCase {
    const char* name;
    std::vector<std::string> arguments; // "STRIP" as in MistakeCase
    std::string setup;                  // shell commands before the program
    std::string injection;              // strace's faults; empty: no strace
    std::string message;                // after "tilmera-picture: "
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class PictureFailure : public PictureProgram, public testing::WithParamInterface<FailureCase> {};

TEST_P(PictureFailure, SaysTheSystemsReasonAndLeavesNothing)
{
    const FailureCase& c = GetParam();
    if (!c.injection.empty() && !StraceWorks()) {
        GTEST_SKIP() << "strace is missing or may not trace here";
    }
    std::filesystem::create_directory(folder / "folder.png");
    ASSERT_EQ(::mkfifo((folder / "pipe.png").c_str(), 0644), 0);
    ASSERT_EQ(::mkfifo((folder / "pipe.tlm").c_str(), 0644), 0);
    const std::vector<std::string> before = folder.Files();
    std::vector<std::string> arguments;
    for (const std::string& argument : c.arguments) {
        arguments.push_back(argument == "STRIP" ? Strip() : argument);
    }
    const ProgramResult result = Draw(arguments, c.injection.empty() ? "" : UnderStrace(c.injection), c.setup);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, "tilmera-picture: " + c.message + "\n");
    EXPECT_EQ(folder.Files(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, PictureFailure,
    testing::Values(
        FailureCase{"PictureIsAFolder", {"STRIP", "1", "folder.png"}, "", "", "Cannot create file folder.png: Is a directory"},
        FailureCase{"PictureIsAPipe", {"STRIP", "1", "pipe.png"}, "", "", "Cannot create file pipe.png: not a file"},
        FailureCase{"SolutionFileIsAPipe", {"pipe.tlm", "1", "out.png"}, "", "", "Cannot open file pipe.tlm: not a file"},
        // 2 blocks of 512 or 1024 bytes, as the shell counts them; the picture has
        // some 27000.
        FailureCase{"FileTooLarge", {"STRIP", "1", "big.svg"}, "trap '' XFSZ; ulimit -f 2; ", "",
                    "Cannot write file big.svg: File too large"},
        // The first fsync is the save's.
        FailureCase{"DiskFull", {"STRIP", "1", "full.png"}, "", "-e inject=fsync:error=ENOSPC:when=1",
                    "Cannot write file full.png: No space left on device"}),
    [](const auto& info) { return std::string(info.param.name); });

// A picture killed at any moment of its save leaves the old file or the whole
// new one, and no other file beside it but the one the program owns to.
class KilledPicture : public PictureProgram, public testing::WithParamInterface<KilledSaveCase> {};

TEST_P(KilledPicture, LeavesTheOldFileOrTheWholeNewOne)
{
    if (!StraceWorks()) {
        GTEST_SKIP() << "strace is missing or may not trace here";
    }
    ExpectEveryKillToLeaveOneWholeFile(GetParam(), folder, "strip.png",
                                       [&](const std::string& strace) { return Draw({Strip(), "1", "strip.png"}, strace); });
}

INSTANTIATE_TEST_SUITE_P(AtEveryCall, KilledPicture, testing::ValuesIn(KilledSaveCases()),
                         [](const auto& info) { return info.param.name; });

// A packing of a problem file: a domino fixed in place (hatched over its fill
// with lines of the outline's colour), a cell the packing leaves empty (white),
// and a domino and a monomino laid by the search (each filled plain). Three
// cells by two, 40 pixels each, in a margin of 20:
//
//     +ff     the fixed domino f, the empty cell +
//     ddm     the domino d and the monomino m
TEST_F(PictureProgram, DrawsAProblemFileWithItsFixedPiecesHatchedAndItsEmptyCellsWhite)
{
    std::ofstream(folder / "small.tlmx")
        << "{\"format\": \"tilmera-problem\", \"version\": 1,\n"
           " \"pieces\": [{\"squares\": 1, \"count\": \"0-1\", \"orientations\": [[0]]},\n"
           "            {\"squares\": 2, \"count\": \"any\", \"orientations\": [[0, 1], [0, 2]]}],\n"
           " \"box\": {\"cells\": [[0, 1], [1, 1], [2, 1]], \"may stay empty\": [[0, 0]]},\n"
           " \"fixed pieces\": [{\"piece\": 2, \"orientation\": 1, \"anchor\": [1, 0]}],\n"
           " \"packings\": [[[2, 1, 0, 1], [1, 1, 2, 1]]]}\n";
    const ProgramResult result = Draw({"--cell", "40", "small.tlmx", "1", "small.png"});
    ASSERT_EQ(result.status, 0) << result.err;
    const QImage image(QString::fromStdString((folder / "small.png").string()));
    ASSERT_EQ(image.size(), QSize(3 * 40 + 40, 2 * 40 + 40));

    // The colours inside a cell, away from its outline.
    const auto colours = [&](int column, int row) {
        std::set<QRgb> inside;
        for (int y = 20 + row * 40 + 5; y < 20 + (row + 1) * 40 - 5; ++y) {
            for (int x = 20 + column * 40 + 5; x < 20 + (column + 1) * 40 - 5; ++x) {
                inside.insert(image.pixel(x, y) & 0xFFFFFF);
            }
        }
        return inside;
    };
    EXPECT_EQ(colours(0, 0), std::set<QRgb>{0xFFFFFF}) << "the cell left empty is white";
    for (const int column : {1, 2}) {
        const std::set<QRgb> fixed = colours(column, 0);
        EXPECT_EQ(fixed.size(), 2u) << "the fixed piece's fill and its hatch, column " << column;
        EXPECT_TRUE(fixed.contains(0x333333)) << "the hatch in the outline's colour, column " << column;
    }
    for (const int column : {0, 1, 2}) {
        const std::set<QRgb> laid = colours(column, 1);
        ASSERT_EQ(laid.size(), 1u) << "a piece laid by the search is filled plain, column " << column;
        EXPECT_NE(*laid.begin(), 0xFFFFFFu);
    }

    const ProgramResult past = Draw({"small.tlmx", "2", "none.png"});
    EXPECT_EQ(past.status, 2);
    EXPECT_EQ(past.err, "tilmera-picture: small.tlmx holds 1 solutions; there is no solution 2\n");
}

} // namespace
