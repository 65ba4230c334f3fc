// A save run as a program and killed as it enters one of its system calls, at
// every call of that kind in turn: what the folder of the saved file may hold
// afterwards. Shared by the tests of tilmera-solve --out and of tilmera-picture.
#pragma once

#include "tests/support/ProgramRun.h"
#include "tests/support/SolutionFileSupport.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

struct KilledSaveCase {
    std::string name;
    std::string syscall;      // the call the program is killed at
    bool overAnOldFile;       // a file of the saved name is there before
    bool withoutUnnamedFiles; // the file system is made to refuse unnamed files (O_TMPFILE)
};

void PrintTo(const KilledSaveCase& c, std::ostream* out);

// Every call a save makes, to a new name and over an old file, with unnamed
// files and without.
std::vector<KilledSaveCase> KilledSaveCases();

// Runs `save`, which saves the file `name` into `folder` with the given strace
// words before the program, first whole and then killed at every call of the
// case's kind in turn, and checks each time that the folder holds the old file
// or the whole new one and nothing else. The only exceptions are the ones the
// program owns to: the new file, whole, under a hidden name beside an old file
// it was about to be renamed over; and, where there are no unnamed files, the
// new file under that name while it is written.
void ExpectEveryKillToLeaveOneWholeFile(const KilledSaveCase& c, const TempFolder& folder, const std::string& name,
                                        const std::function<ProgramResult(const std::string& strace)>& save);
