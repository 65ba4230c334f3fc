// tilmera-solve --sum FILE...: adds up the saved outputs of the parts of one
// count (cli/FORMAT.md) and prints the total as a whole count does, after
// checking that they are every part of the same count, each once.
#pragma once

#include <ostream>
#include <string>
#include <vector>

struct SumOptions {
    std::vector<std::string> partFiles; // the saved outputs of the parts, at least one
};

int RunSum(const SumOptions& options, std::ostream& out);
