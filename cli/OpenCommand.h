// tilmera-solve --open FILE.tlm|FILE.tlmx [--show K]: what a solution file or a
// problem file holds, and one of its solutions drawn in letters.
#pragma once

#include <ostream>

struct CommandLine;

int RunOpen(const CommandLine& line, std::ostream& out);
