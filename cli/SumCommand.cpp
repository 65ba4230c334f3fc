// Checking that the part outputs given make one whole count, and adding them up.
#include "SumCommand.h"

#include "CommandLine.h"
#include "PartOutput.h"
#include "UserError.h"

#include "model/ShownText.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace {

// Missing parts named in the message before the rest are only counted.
constexpr std::size_t kMissingNamed = 10;

std::string MissingParts(const std::vector<std::int64_t>& missing, std::int64_t parts)
{
    const std::string of = " of " + std::to_string(parts);
    if (missing.size() == 1) {
        return "part " + std::to_string(missing.front()) + of + " is missing";
    }
    std::string named;
    const std::size_t shown = std::min(missing.size(), kMissingNamed);
    for (std::size_t k = 0; k < shown; ++k) {
        named += (k == 0 ? "" : (k + 1 == missing.size() ? " and " : ", ")) + std::to_string(missing[k]);
    }
    if (shown < missing.size()) {
        named += " and " + std::to_string(missing.size() - shown) + " more";
    }
    return "parts " + named + of + " are missing";
}

void Add(std::uint64_t& total, std::uint64_t more)
{
    if (more > std::numeric_limits<std::uint64_t>::max() - total) {
        throw UserError("the parts add up to more than " + std::to_string(std::numeric_limits<std::uint64_t>::max())
                        + " packings, more than this program counts");
    }
    total += more;
}

} // namespace

int RunSum(const CommandLine& line, std::ostream& out)
{
    std::vector<PartOutput> outputs;
    for (const std::string& file : line.partFiles) {
        outputs.push_back(ReadPartOutput(file));
    }
    const PartOutput& first = outputs.front();
    const std::string& firstFile = line.partFiles.front();
    std::map<std::int64_t, const std::string*> fileOfPart;
    for (std::size_t k = 0; k < outputs.size(); ++k) {
        const PartOutput& output = outputs[k];
        const std::string& file = line.partFiles[k];
        if (output.boxSet != first.boxSet) {
            throw UserError(file + " is a part of another count than " + firstFile + ": box and set "
                            + output.boxSet + ", not " + first.boxSet);
        }
        if (output.parts != first.parts) {
            throw UserError(file + " is part " + std::to_string(output.part) + "/" + std::to_string(output.parts)
                            + ", but " + firstFile + " is part " + std::to_string(first.part) + "/"
                            + std::to_string(first.parts) + ": the parts of one count have the same N");
        }
        if (output.symmetries != first.symmetries) {
            throw UserError(file + " and " + firstFile + " give other symmetries for the same box and set: ("
                            + EscapedText(output.symmetries) + "), (" + EscapedText(first.symmetries) + ")");
        }
        const auto [known, added] = fileOfPart.emplace(output.part, &file);
        if (!added) {
            throw UserError("part " + std::to_string(output.part) + "/" + std::to_string(output.parts)
                            + " is given twice: " + *known->second + " and " + file);
        }
    }
    std::vector<std::int64_t> missing;
    for (std::int64_t part = 1; part <= first.parts; ++part) {
        if (!fileOfPart.contains(part)) {
            missing.push_back(part);
        }
    }
    if (!missing.empty()) {
        throw UserError(MissingParts(missing, first.parts));
    }
    std::uint64_t packings = 0;
    std::uint64_t distinct = 0;
    for (const PartOutput& output : outputs) {
        Add(packings, output.packings);
        Add(distinct, output.distinct);
    }
    // The words come from a file: shown as an error message would show them.
    out << CountLines(packings, distinct, EscapedText(first.symmetries));
    out << "sum of " << first.parts << " parts of " << first.boxSet << "\n";
    return 0;
}
