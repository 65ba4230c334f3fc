// Checking that the part outputs given make one whole count, and adding them up.
#include "SumCommand.h"

#include "PartOutput.h"
#include "UserError.h"

#include "engine/counting/PackingCount.h"
#include "model/ShownText.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace {

// Missing parts named in the message before the rest are only counted.
constexpr std::size_t kMissingNamed = 10;

// Expects a non-empty list. With 2 and 5 missing of 6 the text is "parts 2 and 5 of 6 are
// missing"; with twelve missing, the first ten are joined by commas and " and 2 more" follows.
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

[[noreturn]] void TooMany()
{
    throw UserError("the parts add up to more than " + CountText(kMaxCountNumber)
                    + " packings, more than this program counts");
}

// Every addition to a total goes through here, so a sum AddCount refuses ends the command with an
// error instead of a wrong total.
void Add(CountNumber& total, CountNumber more)
{
    if (!AddCount(total, more)) {
        TooMany();
    }
}

// Joins the names only, not their counts, in the order the file gives them; the result serves both
// as the key for comparing two parts and as text in the message.
std::string KeptList(const PartOutput& output)
{
    std::string list;
    for (const auto& kept : output.kept) {
        list += (list.empty() ? "" : ", ") + kept.first;
    }
    return list.empty() ? "none" : list;
}

} // namespace

int RunSum(const SumOptions& options, std::ostream& out)
{
    std::vector<PartOutput> outputs;
    for (const std::string& file : options.partFiles) {
        outputs.push_back(ReadPartOutput(file));
    }
    const PartOutput& first = outputs.front();
    const std::string& firstFile = options.partFiles.front();
    std::map<std::int64_t, const std::string*> fileOfPart;
    for (std::size_t k = 0; k < outputs.size(); ++k) {
        const PartOutput& output = outputs[k];
        const std::string& file = options.partFiles[k];
        // Each scheme shares its own search tree out among the parts.
        if (output.scheme != first.scheme) {
            throw UserError(file + " is a part counted in the " + output.scheme + " scheme, but " + firstFile
                            + " in the " + first.scheme + " scheme: parts of different schemes do not add up");
        }
        if (output.boxSet != first.boxSet) {
            throw UserError(file + " is a part of another count than " + firstFile + ": box and set "
                            + output.boxSet + ", not " + first.boxSet);
        }
        if (output.parts != first.parts) {
            throw UserError(file + " is part " + std::to_string(output.part) + "/" + std::to_string(output.parts)
                            + ", but " + firstFile + " is part " + std::to_string(first.part) + "/"
                            + std::to_string(first.parts) + ": the parts of one count have the same N");
        }
        if (KeptList(output) != KeptList(first)) {
            throw UserError(file + " and " + firstFile + " list the packings kept by other symmetries of the same box and set: "
                            + KeptList(output) + "; " + KeptList(first));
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
    // Burnside's lemma on the sums: the packings and the kept packings of every
    // other symmetry, over the symmetries.
    CountNumber packings = 0;
    std::vector<FixedPackings> kept(first.kept.size());
    for (const PartOutput& output : outputs) {
        Add(packings, output.packings);
        for (std::size_t s = 0; s < kept.size(); ++s) {
            Add(kept[s].packings, output.kept[s].second);
        }
    }
    CountNumber all = packings;
    for (const FixedPackings& symmetry : kept) {
        Add(all, symmetry.packings);
    }
    const int symmetries = static_cast<int>(kept.size()) + 1;
    CountNumber distinct = 0;
    if (!ClassesOf(packings, kept, symmetries, distinct)) {
        throw UserError("the parts add up to " + CountText(packings) + " packings and " + CountText(all - packings)
                        + " kept by the symmetries, " + CountText(all) + " in all, which the "
                        + std::to_string(symmetries) + " symmetries do not divide: they are not the parts of one count");
    }
    // A symmetry keeps some of the packings or none, never more than there
    // are. A single part may hold more of them than of the packings (the two
    // are shares of different search trees), so only the sums tell.
    for (std::size_t s = 0; s < kept.size(); ++s) {
        if (kept[s].packings > packings) {
            throw UserError("the parts add up to " + CountText(packings) + " packings, but to "
                            + CountText(kept[s].packings) + " kept by the " + first.kept[s].first
                            + ", more than there are: they are not the parts of one count");
        }
    }
    // The words come from a file: shown as an error message would show them.
    out << CountLines(packings, distinct, EscapedText(first.symmetries));
    out << "sum of " << first.parts << " parts of " << first.boxSet << "\n";
    return 0;
}
