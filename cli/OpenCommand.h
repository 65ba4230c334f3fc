// tilmera-solve --open FILE.tlm [--show K]: what a solution file holds, and one of
// its solutions drawn in letters.
#pragma once

#include <ostream>

struct CommandLine;

int RunOpen(const CommandLine& line, std::ostream& out);
