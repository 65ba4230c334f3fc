// libFuzzer target for the command line of tilmera-solve: the input is the
// arguments, each ended by a NUL byte (the last one may lack it). Any command
// line must either be refused with a UserError or parsed into one command
// whose values are in range: nothing else may be thrown, and nothing is run.
#include "cli/CommandLine.h"
#include "cli/UserError.h"

#include "engine/counting/PackingCount.h"
#include "engine/search/QuiloPacker.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

bool InRange(const CommandLine& line)
{
    switch (line.command) {
    case Command::Help:
    case Command::Version:
        return true;
    case Command::Sum:
        return !line.partFiles.empty();
    case Command::Open:
        return !line.openFile.empty() && line.show >= 0 && line.show <= QuiloPacker::MAX_SOLUTIONS
            && line.boxFile.empty();
    case Command::Solve:
    case Command::Count:
        break;
    }
    const bool part = line.parts == 0 ? line.part == 0
                                      : line.part >= 1 && line.part <= line.parts && line.parts <= kMaxCountParts;
    return !line.boxFile.empty() && line.show == 0 && part && line.threads >= 0 && line.threads <= 1024
        && line.maxSolutions >= 1 && line.maxSolutions <= QuiloPacker::MAX_SOLUTIONS && line.budget >= 1
        && (line.pieceSetFile.empty() || line.piecesFile.empty()) && (!line.oneSided || !line.piecesFile.empty())
        && (line.command == Command::Count || (line.threads == 0 && line.parts == 0));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> arguments;
    std::string argument;
    for (std::size_t k = 0; k < size; ++k) {
        if (data[k] == 0) {
            arguments.push_back(argument);
            argument.clear();
        } else {
            argument.push_back(static_cast<char>(data[k]));
        }
    }
    if (!argument.empty()) {
        arguments.push_back(argument);
    }
    CommandLine line;
    try {
        line = ParseCommandLine(arguments);
    } catch (const UserError&) {
        return 0;
    }
    if (!InRange(line)) {
        std::abort();
    }
    return 0;
}
