// tilmera-solve run as a program from the tests: its streams caught in files,
// the example files, and what a user's mistake and a part output look like.
#pragma once

#include "TilmeraVersion.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/SolutionFileSupport.h"

#include <filesystem>
#include <string>
#include <vector>

// Where the program's standard streams go, and how it runs.
struct Redirect {
    std::string input = "/dev/null";
    std::string output; // empty: caught in a file
    // Killed after this many seconds, for a run that must end long before the
    // search would.
    int seconds = 0;
    // Run as root, the program could write into read-only folders; without the
    // capabilities that allow it, it meets the permission bits as a user does.
    bool asUser = false;
    // The address space the program may take, in kB (ulimit -v); 0: no limit.
    long memoryKB = 0;
    // Shell commands run first, such as a limit on the size of files.
    std::string setup;
    // Words before the program, such as strace with its faults.
    std::string prefix;
};

// Runs tilmera-solve in `folder` with its output streams caught in files outside it.
ProgramResult Solve(const std::filesystem::path& folder, const std::vector<std::string>& arguments,
                    const Redirect& redirect = {});

// The path of a file in examples/.
std::string Example(const std::string& name);

// A user's mistake: exit status 2, nothing on standard output, and one line on
// standard error that starts "tilmera-solve: " and holds `message`.
void ExpectRefusal(const ProgramResult& result, const std::string& message);

// Run without root's capabilities, so that a file's permission bits apply.
Redirect AsUser();

// FNV-1a with 64 bits, as cli/FORMAT.md gives it, as 16 hex digits.
std::string Fnv1a64(const Bytes& bytes);

// The lines of a part output (each ended by a line feed) with the last line
// that cli/FORMAT.md gives them: the version that wrote them and their check
// value, worked out here as the format says.
std::string Checked(const std::string& lines, const std::string& version = kTilmeraVersion);

// The lines of a text, without their line feeds.
std::vector<std::string> LinesOf(const std::string& text);

// The problem file that engine/problemfile/FORMAT.md shows: a monomino (0-2), a
// domino (any), the L tromino and a copy of it (1 and 0-1), the L fixed, in a
// box of 8 cells to cover and 1 that may stay empty, with 2 packings.
extern const char* const kSmallProblemFile;
