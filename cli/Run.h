// tilmera-solve as a function of its arguments: dispatches to the command and
// turns every error, a failed write of `out` at the end included, into one line
// on `err` (control characters escaped) and an exit status.
#pragma once

#include <ostream>
#include <string>
#include <vector>

// Whether the program's output streams are terminals: progress goes only to a
// terminal, and a binary file never.
struct Terminals {
    bool out = false;
    bool err = false;
};

int RunTilmeraSolve(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                    Terminals terminals);
