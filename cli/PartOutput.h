// What a count prints, and the saved output of one part of a count read back
// for --sum; the layout is described in cli/FORMAT.md.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct PartOutput {
    std::uint64_t packings = 0;
    std::uint64_t distinct = 0;
    std::string symmetries; // the words in brackets after the distinct count
    std::int64_t part = 0;
    std::int64_t parts = 0;
    std::string boxSet;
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
std::string CountLines(std::uint64_t packings, std::uint64_t distinct, const std::string& symmetries);
// "part K/N of BOXSET\n".
std::string PartLine(std::int64_t part, std::int64_t parts, const std::string& boxSet);

// The part output in `text`; `name` names it in messages. Raises UserError for
// anything that is not one.
PartOutput ParsePartOutput(const std::string& name, const std::string& text);
// The part output saved at `path`; raises UserError for a file that cannot be
// read or is not one.
PartOutput ReadPartOutput(const std::string& path);
