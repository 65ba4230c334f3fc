// What a count prints, and the saved output of one part of a count read back
// for --sum; the layout is described in cli/FORMAT.md.
#pragma once

#include "engine/tables/CountNumber.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// How the parts of a count are counted and added up; parts of different
// schemes do not add up. The part line names the scheme, but for the first,
// which wrote no name.
inline constexpr std::string_view kKeptPackingsScheme = "kept-packings";
// The packings counted by frontiers (engine/counting/FrontierCount.h), the
// states at a cut dealt out; the kept packings as in the kept-packings scheme.
inline constexpr std::string_view kFrontierScheme = "frontier";
inline constexpr std::string_view kFirstOfClassScheme = "first-of-class";
// The parts of a count of the problems beyond the plain one (counts other than
// exactly, cells that may stay empty, fixed pieces): the cover search's tree
// dealt out (engine/cover/CoverCount.h), packings and kept packings alike.
inline constexpr std::string_view kCoverScheme = "cover";

struct PartOutput {
    CountNumber packings = 0;
    // Per symmetry of the box that keeps the set, the identity left out: its
    // name ("half turn") and the packings of the part it keeps.
    std::vector<std::pair<std::string, CountNumber>> kept;
    std::string symmetries; // the words in brackets after the kept packings
    std::int64_t part = 0;
    std::int64_t parts = 0;
    std::string boxSet;
    std::string version; // of the tilmera-solve that wrote it: this one's, once read
    std::string scheme;  // kKeptPackingsScheme, kFrontierScheme or kCoverScheme, once read
};

// Part K of N parts of a count, as "K/N" on the command line and in a part
// output.
struct PartOfCount {
    std::uint64_t part = 0;
    std::uint64_t parts = 0;
};
// "K/N" read as two whole numbers written in digits; nothing when `text` is not
// of that form. The caller checks the range.
std::optional<PartOfCount> ParsePartOfCount(std::string_view text);

// "P solutions\nD distinct (WORDS)\n", as a whole count and a sum print them.
std::string CountLines(CountNumber packings, CountNumber distinct, const std::string& symmetries);
// "P solutions\nkept: F1 by the NAME1, ... (WORDS)\n", or "kept: none (WORDS)"
// for a box without symmetries: what a part prints before its part line.
std::string PartCountLines(CountNumber packings, const std::vector<std::pair<std::string, CountNumber>>& kept,
                           const std::string& symmetries);
// "part K/N of BOXSET in the SCHEME scheme\n".
std::string PartLine(std::int64_t part, std::int64_t parts, const std::string& boxSet,
                     std::string_view scheme = kKeptPackingsScheme);
// "written by tilmera-solve VERSION, check C\n", the last line of a part output
// whose lines before it are `lines` (each ended by a line feed), C checking them
// and the version (cli/FORMAT.md). It catches a number changed by hand or by
// damage, not a forgery: anyone can work a check value out.
std::string CheckLine(std::string_view lines, std::string_view version);

// The part output in `text`; `name` names it in messages. Raises UserError for
// anything that is not one, for a part of a scheme this version does not count
// in (neither kept-packings nor cover) or written by another version than
// `version`, and for one whose check value does not match it.
PartOutput ParsePartOutput(const std::string& name, const std::string& text, std::string_view version);
// The part output saved at `path`, written by this version of tilmera-solve;
// raises UserError for a file that cannot be read or as ParsePartOutput does.
PartOutput ReadPartOutput(const std::string& path);
