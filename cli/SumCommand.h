// tilmera-solve --sum FILE...: adds up the saved outputs of the parts of one
// count (cli/FORMAT.md) and prints the total as a whole count does, after
// checking that they are every part of the same count, each once.
#pragma once

#include <ostream>

struct CommandLine;

int RunSum(const CommandLine& line, std::ostream& out);
